#pragma once
// The voice sequencer: the spoken lines of the app on one audio source, kept across scene loads.
// Every clip under "Audio/Voices" is found at creation, with its length read from the file's header; its
// samples are loaded when it is first spoken (so creation stays quick with a sound device). A list is spoken
// line after line; the position
// `_index` belongs to the manager (1000 marks "stopped"), so lists started on top of each other share it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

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
    size_t ClipCount() const { return _voiceDictionary.size(); }
    // Length of a known line in seconds (-1 for an unknown name), without loading it.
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
    // The loaded clip of a line; nullptr for an unknown name or a clip that cannot be loaded.
    std::shared_ptr<AudioClip> Clip(const std::string& voiceName);
    void PlayList(const std::vector<std::string>& voiceNames);
    Routine NextLine(double seconds, std::vector<std::string> voiceNames);

    static inline Ref<VoiceManager> instance_;
    std::map<std::string, VoiceClip> _voiceDictionary;
    Ref<AudioSource> _voiceSource;
    int _index = 0;
};

}  // namespace lh
