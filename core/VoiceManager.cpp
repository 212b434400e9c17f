/*
 * Indexes the recordings by name in Awake, then plays single lines or lists through one audio
 * source, picking each recording by the current language and loading its samples on demand. A list
 * advances by coroutine: PlayList speaks the line at the shared position, and NextLine waits out
 * its length, moves the position on and calls PlayList again until the position passes the end.
 */
#include "core/VoiceManager.h"

#include "core/LanguageLocalization.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/base/Trace.h"

namespace lh {

void VoiceManager::Awake() {
    // A second copy destroys its own object and returns before indexing, so the first manager
    // stays the held one.
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    AudioSource* src = gameObject()->GetComponent<AudioSource>();
    if (!src) src = gameObject()->AddComponent<AudioSource>();
    _voiceSource = src;
    auto find = [](const char* folder, std::map<std::string, VoiceClip>& into) {
        for (const auto& path : Resources::ListFolder(folder, {".wav", ".ogg"})) {
            std::string why;
            auto info = AudioFileInfo::Probe(Resources::ResolvePath(path, {".wav", ".ogg"}), &why);
            if (!info) {
                Log::Warning("voice " + path + " cannot be read: " + why);
                continue;
            }
            // The key is the part after the last slash, so "Audio/Voices/a" and
            // "Audio/Voices/English/a" are both "a", each in its own map.
            into[path.substr(path.find_last_of('/') + 1)] = VoiceClip{path, info->length, nullptr};
        }
    };
    find("Audio/Voices", _voiceDictionary);
    find("Audio/Voices/English", _englishDictionary);
}

VoiceManager::VoiceClip* VoiceManager::Recording(const std::string& voiceName, bool* english) {
    auto it = _voiceDictionary.find(voiceName);
    // The Chinese map decides which names exist: a recording found only in the English folder
    // counts as unknown in either language.
    if (it == _voiceDictionary.end()) return nullptr;
    if (!LanguageLocalization::IsChinese) {
        auto en = _englishDictionary.find(voiceName);
        if (en != _englishDictionary.end()) {
            if (english) *english = true;
            return &en->second;
        }
    }
    if (english) *english = false;
    return &it->second;
}

const VoiceManager::VoiceClip* VoiceManager::Recording(const std::string& voiceName) const {
    return const_cast<VoiceManager*>(this)->Recording(voiceName, nullptr);
}

std::shared_ptr<AudioClip> VoiceManager::Clip(const std::string& voiceName, bool* english) {
    VoiceClip* rec = Recording(voiceName, english);
    if (!rec) return nullptr;
    // The record lives in the map, so the clip stays cached for later calls; a failed load leaves
    // it null and is tried again next time.
    if (!rec->clip) rec->clip = AudioClips::Load(rec->path);
    return rec->clip;
}

double VoiceManager::ClipLength(const std::string& voiceName) const {
    const VoiceClip* rec = Recording(voiceName);
    return rec ? rec->length : -1;
}

void VoiceManager::Speak(const std::string& voiceName, const std::shared_ptr<AudioClip>& clip, bool english) {
    _voiceSource->SetClip(clip);
    _voiceSource->Play();
    if (!Trace::IsOpen()) return;
    TraceFields f = {
        {"channel", "voices"}, {"name", voiceName}, {"action", "play"}, {"lang", english ? "en" : "zh"}};
    if (_voiceSource->mute()) f.emplace_back("muted", true);
    Trace::Emit("sound", f);
}

void VoiceManager::Start() {
    if (!_voiceSource) return;
    _voiceSource->SetLoop(false);
}

std::shared_ptr<AudioClip> VoiceManager::PlayVoices(const std::string& voiceName) {
    if (!_voiceSource) return nullptr;
    bool english = false;
    auto clip = Clip(voiceName, &english);
    if (!clip) return nullptr;
    Speak(voiceName, clip, english);
    return clip;
}

void VoiceManager::PlayVoices(const std::vector<std::string>& voiceNames) {
    PlayList(voiceNames);
}

void VoiceManager::PlayList(const std::vector<std::string>& voiceNames) {
    if (voiceNames.empty()) return;
    // The stop mark must become 0 before the range test, or 1000 would count as past the end of a
    // short list. A two-line list speaks at 0 and 1; at 2 it ends and the mark returns.
    if (_index == kStopped) _index = 0;
    if (_index < 0 || static_cast<size_t>(_index) >= voiceNames.size()) {
        IsFinishEffect = true;
        StopDelayCallVoices();
        return;
    }
    const std::string& name = voiceNames[static_cast<size_t>(_index)];
    bool english = false;
    auto clip = _voiceSource ? Clip(name, &english) : nullptr;
    if (!clip) return;
    Speak(name, clip, english);
    IsFinishEffect = false;
    StartCoroutine(NextLine(clip->length(), voiceNames));
}

// The list is taken by value because the coroutine outlives the call that started it, when the
// caller's vector may be gone.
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

// Leaves the position and a waiting NextLine alone, so a running list still speaks its next line
// when the wait is over.
void VoiceManager::StopVoice() {
    if (!_voiceSource) return;
    _voiceSource->Stop();
    _voiceSource->SetClip(std::shared_ptr<AudioClip>());
}

void VoiceManager::ChangeVoiceMuteState(bool state) {
    if (_voiceSource) _voiceSource->SetMute(state);
}

}  // namespace lh
