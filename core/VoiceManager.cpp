/*
 * Speaks voice lines singly or as a list. A list runs as a chain: PlayList starts the line at
 * `_index`, NextLine waits out the clip's length, advances `_index` and calls PlayList again,
 * until the index passes the end. A single line bypasses `_index` and leaves a waiting chain
 * running.
 */
#include "core/VoiceManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Trace.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioSource.h"

namespace lh {

void VoiceManager::Awake() {
    // A second manager removes its own object, so the first keeps its clips and position.
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    AudioSource* src = gameObject()->GetComponent<AudioSource>();
    if (!src) src = gameObject()->AddComponent<AudioSource>();
    _voiceSource = src;
    for (const auto& path : Resources::ListFolder("Audio/Voices", {".wav", ".ogg"})) {
        std::string why;
        auto info = AudioFileInfo::Probe(Resources::ResolvePath(path, {".wav", ".ogg"}), &why);
        if (!info) {
            Log::Warning("voice " + path + " cannot be read: " + why);
            continue;
        }
        // The key is what follows the last slash: a path ending in "/hi" is stored under "hi".
        _voiceDictionary[path.substr(path.find_last_of('/') + 1)] = VoiceClip{path, info->length, nullptr};
    }
}

std::shared_ptr<AudioClip> VoiceManager::Clip(const std::string& voiceName) {
    auto it = _voiceDictionary.find(voiceName);
    if (it == _voiceDictionary.end()) return nullptr;
    // A failed load leaves the clip null, so the next request tries again.
    if (!it->second.clip) it->second.clip = AudioClips::Load(it->second.path);
    return it->second.clip;
}

double VoiceManager::ClipLength(const std::string& voiceName) const {
    auto it = _voiceDictionary.find(voiceName);
    return it == _voiceDictionary.end() ? -1 : it->second.length;
}

void VoiceManager::Start() {
    // Empty in a duplicate that Awake turned away before setting the source.
    if (!_voiceSource) return;
    _voiceSource->SetLoop(false);
}

std::shared_ptr<AudioClip> VoiceManager::PlayVoices(const std::string& voiceName) {
    if (!_voiceSource) return nullptr;
    auto clip = Clip(voiceName);
    if (!clip) return nullptr;
    _voiceSource->SetClip(clip);
    _voiceSource->Play();
    Trace::Emit("sound", {{"channel", "voices"}, {"name", voiceName}, {"action", "play"}});
    return clip;
}

void VoiceManager::PlayVoices(const std::vector<std::string>& voiceNames) {
    PlayList(voiceNames);
}

void VoiceManager::PlayList(const std::vector<std::string>& voiceNames) {
    if (voiceNames.empty()) return;
    // Only the stopped mark rewinds: a list begun while `_index` is 2 starts at its third line.
    if (_index == kStopped) _index = 0;
    // With three lines, index 3 ends the list; the stop then restores 1000, so the next list
    // starts at 0.
    if (_index < 0 || static_cast<size_t>(_index) >= voiceNames.size()) {
        IsFinishEffect = true;
        StopDelayCallVoices();
        return;
    }
    const std::string& name = voiceNames[static_cast<size_t>(_index)];
    auto clip = _voiceSource ? Clip(name) : nullptr;
    if (!clip) return;
    _voiceSource->SetClip(clip);
    _voiceSource->Play();
    Trace::Emit("sound", {{"channel", "voices"}, {"name", name}, {"action", "play"}});
    IsFinishEffect = false;
    StartCoroutine(NextLine(clip->length(), voiceNames));
}

// Takes the names by value, since the caller's vector may be gone when the wait ends.
Routine VoiceManager::NextLine(double seconds, std::vector<std::string> voiceNames) {
    co_await Wait(seconds);
    ++_index;
    PlayList(voiceNames);
}

void VoiceManager::StopDelayCallVoices() {
    if (_voiceSource) {
        _voiceSource->Stop();
        _voiceSource->SetClip(std::shared_ptr<AudioClip>());
    }
    _index = kStopped;
    StopAllCoroutines();
}

void VoiceManager::StopVoice() {
    // Leaves `_index` and a waiting NextLine alone, so a running list still goes on to its next
    // line.
    if (!_voiceSource) return;
    _voiceSource->Stop();
    _voiceSource->SetClip(std::shared_ptr<AudioClip>());
}

void VoiceManager::ChangeVoiceMuteState(bool state) {
    if (_voiceSource) _voiceSource->SetMute(state);
}

}  // namespace lh
