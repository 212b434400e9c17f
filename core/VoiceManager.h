#pragma once
// The voice sequencer: the spoken lines of the app on one audio source, kept across scene loads.
// Every clip under "Audio/Voices" (the Chinese recordings) and "Audio/Voices/English" (the English ones,
// by the same names) is found at creation, with its length read from the file's header; its samples are
// loaded when it is first spoken (so creation stays quick with a sound device). A line is spoken in the
// current language's recording; a line with no English recording falls back to the Chinese one. A list is
// spoken line after line; the position `_index` belongs to the manager (1000 marks "stopped"), so lists
// started on top of each other share it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class AudioSource;

class VoiceManager : public Behaviour {
public:
    static constexpr int kStopped = 1000;

    // The one manager (nullptr before the first one was created).
    static VoiceManager* Instance() { return instance_.get(); }

    // True once a list has been spoken to its end; false again when a list starts a line.
    bool IsFinishEffect = false;

    // One line at once, replacing whatever plays; the clip, or nullptr when there is none of that name.
    std::shared_ptr<AudioClip> PlayVoices(const std::string& voiceName);
    // Speaks the list in order, from the shared position.
    void PlayVoices(const std::vector<std::string>& voiceNames);
    // Stops speaking and cancels the running list (the next list starts at its first line).
    void StopDelayCallVoices();
    // Stops the source and clears its clip.
    void StopVoice();
    void ChangeVoiceMuteState(bool state);

    int index() const { return _index; }
    // The number of lines (Chinese recordings) and of English recordings.
    size_t ClipCount() const { return _voiceDictionary.size(); }
    size_t EnglishClipCount() const { return _englishDictionary.size(); }
    // Length in seconds of a known line in the recording the current language plays (-1 for an unknown
    // name), without loading it.
    double ClipLength(const std::string& voiceName) const;
    AudioSource* voiceSource() const { return _voiceSource.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    struct VoiceClip {
        std::string path;
        double length = 0;
        std::shared_ptr<AudioClip> clip;  // loaded on first use
    };
    // The recording of a line the current language plays (nullptr for an unknown name), and whether it is
    // the English one.
    VoiceClip* Recording(const std::string& voiceName, bool* english = nullptr);
    const VoiceClip* Recording(const std::string& voiceName) const;
    // The loaded clip of a line; nullptr for an unknown name or a clip that cannot be loaded.
    std::shared_ptr<AudioClip> Clip(const std::string& voiceName, bool* english);
    // Puts the clip on the source, plays it and traces which recording played.
    void Speak(const std::string& voiceName, const std::shared_ptr<AudioClip>& clip, bool english);
    void PlayList(const std::vector<std::string>& voiceNames);
    Routine NextLine(double seconds, std::vector<std::string> voiceNames);

    static inline Ref<VoiceManager> instance_;
    std::map<std::string, VoiceClip> _voiceDictionary;
    std::map<std::string, VoiceClip> _englishDictionary;
    Ref<AudioSource> _voiceSource;
    int _index = 0;
};

}  // namespace lh
