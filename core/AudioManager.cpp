/*
 * Turns a sound name into a playing source: the clip comes from a cache or from the audio
 * resources, then goes to the single music object or to a pooled one. Volume is read from the
 * settings when a play starts, so the mute and recover calls write the setting for later plays and
 * push the same value to the sources that already exist. Awake restores the switch flags from
 * those settings, and the click handlers toggle from these flags.
 */
#include "core/AudioManager.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/store/Prefs.h"

namespace lh {

namespace {
// Reads a switch: writes the default when missing; off when the stored value differs from it.
bool RestoreOff(const char* key, float defaultValue) {
    if (!Prefs::HasKey(key)) Prefs::SetFloat(key, defaultValue);
    // With a default of 0.4, a stored 0.4 means on, while 0 or even 0.2 means off.
    return Prefs::GetFloat(key, defaultValue) != defaultValue;
}

void TracePlay(const char* channel, const std::string& name) {
    Trace::Emit("sound", {{"channel", channel}, {"name", name}, {"action", "play"}});
}
}  // namespace

void AudioManager::Awake() {
    // A copy that is not kept leaves here, before it reads or writes any setting.
    if (!KeepFirstCopy()) return;
    muteBGM = RestoreOff("BGMVolume", defaultBGMVolume);
    muteEffect = RestoreOff("EffectVolume", defaultEffectVolume);
    muteVoice = RestoreOff("VoiceVolume", defaultVoiceVolume);
    if (muteVoiceForever) MuteVoice();
}

std::shared_ptr<AudioClip> AudioManager::GetClip(const std::string& folder, const std::string& name) {
    // The key is the bare name without its folder, so clip names must differ across music, effects
    // and voices. A failed load is not cached and is tried again on the next call.
    auto it = dicAudio.find(name);
    if (it != dicAudio.end()) return it->second;
    auto clip = AudioClips::Load(folder + name);
    if (!clip) {
        Log::Warning("找不到音频文件" + name);
        return nullptr;
    }
    dicAudio.emplace(name, clip);
    return clip;
}

AudioSource* AudioManager::PlayBGM(const std::string& bgmName) {
    auto clip = GetClip("Audio/BGM/", bgmName);
    if (!clip) return nullptr;
    if (!objBGM) {
        GameObject* go = GameObject::Create(bgmName);
        go->AddComponent<AudioSource>();
        objBGM = go;
    }
    objBGM->SetName(bgmName);
    auto* src = objBGM->GetComponent<AudioSource>();
    src->SetClip(clip);
    src->SetLoop(true);
    src->SetMusic(true);
    // Muted music still plays, at volume 0, so RecoverBGM only has to raise the volume.
    src->SetVolume(Prefs::GetFloat("BGMVolume", defaultBGMVolume));
    src->Play();
    DontDestroyOnLoad(objBGM.get());
    Log::Debug(clip->name());
    TracePlay("bgm", bgmName);
    return src;
}

AudioSource* AudioManager::PlayEffect(const std::string& effectName, bool loop) {
    if (effectName.empty()) return nullptr;
    auto clip = GetClip("Audio/Effect/", effectName);
    if (!clip) return nullptr;
    return PlayPooled(listEffectPool, clip, "EffectVolume", loop, "effect");
}

AudioSource* AudioManager::PlayVoice(const std::string& voiceName) {
    if (voiceName.empty()) return nullptr;
    auto clip = GetClip("Audio/Voice/", voiceName);
    if (!clip) return nullptr;
    return PlayPooled(listVoicePool, clip, "VoiceVolume", false, "voice");
}

AudioSource* AudioManager::PlayPooled(std::vector<AudioData>& pool, const std::shared_ptr<AudioClip>& clip,
                                      const char* volumeKey, bool loop, const char* channel) {
    Log::Debug(clip->name());
    AudioData* entry = nullptr;
    // Takes the first inactive entry whose object and source both exist. Otherwise the pool grows
    // by one: three overlapping effects leave three entries, and a later one reuses whichever is
    // free.
    for (auto& e : pool)
        if (e.obj && e.audio && !e.obj->activeSelf()) {
            entry = &e;
            break;
        }
    if (entry) {
        entry->obj->SetActive(true);
        entry->obj->SetName(clip->name());
    } else {
        GameObject* go = GameObject::Create(clip->name());
        AudioData fresh;
        fresh.obj = go;
        fresh.audio = go->AddComponent<AudioSource>();
        DontDestroyOnLoad(go);
        pool.push_back(fresh);
        // This pointer holds only until the next push_back, which may move the entries, so the
        // timer below gets a copy.
        entry = &pool.back();
    }
    AudioSource* src = entry->audio.get();
    src->SetClip(clip);
    src->SetVolume(Prefs::GetFloat(volumeKey, 1));
    src->SetLoop(loop);
    src->Play();
    TracePlay(channel, clip->name());
    // Loops are counted too, so an older one-shot's timer cannot cut off a loop that took over its
    // entry.
    const uint64_t play = ++*entry->plays;
    // A loop gets no timer and keeps its entry busy until it is stopped explicitly.
    if (!loop) StartCoroutine(InitEffectAudio(clip->length(), *entry, play));
    return src;
}

Routine AudioManager::InitEffectAudio(double seconds, AudioData entry, uint64_t play) {
    co_await Wait(seconds);
    // If play 1 is stopped early and play 2 reuses the entry, the first timer wakes with 1 against
    // a count of 2 and leaves.
    if (*entry.plays != play) co_return;  // the entry was stopped early and plays another sound now
    if (entry.audio) entry.audio->Stop();
    if (entry.obj) entry.obj->SetActive(false);
}

bool AudioManager::StopEffect(const std::string& effectName) {
    for (auto& e : listEffectPool) {
        if (!e.obj || e.obj->name() != effectName) continue;
        if (e.audio) e.audio->Stop();
        e.obj->SetActive(false);
        return true;
    }
    return false;
}

// Pending timers need no cancelling: one whose entry was not reused merely repeats the stop.
void AudioManager::StopAllEffectAndVoice() {
    for (auto* pool : {&listEffectPool, &listVoicePool})
        for (auto& e : *pool) {
            if (e.audio) e.audio->Stop();
            if (e.obj) e.obj->SetActive(false);
        }
}

void AudioManager::SetPoolVolume(std::vector<AudioData>& pool, float volume) {
    for (auto& e : pool)
        if (e.audio) e.audio->SetVolume(volume);
}

void AudioManager::MuteBGM() {
    if (muteBGM) return;
    muteBGM = true;
    if (objBGM)
        if (auto* src = objBGM->GetComponent<AudioSource>()) src->SetVolume(0);
    Prefs::SetFloat("BGMVolume", 0);
}

void AudioManager::RecoverBGM() {
    muteBGM = false;
    if (objBGM)
        if (auto* src = objBGM->GetComponent<AudioSource>()) src->SetVolume(defaultBGMVolume);
    Prefs::SetFloat("BGMVolume", defaultBGMVolume);
}

void AudioManager::OnClickBGM() {
    if (muteBGM)
        RecoverBGM();
    else
        MuteBGM();
}

void AudioManager::MuteEffect() {
    if (muteEffect) return;
    muteEffect = true;
    SetPoolVolume(listEffectPool, 0);
    Prefs::SetFloat("EffectVolume", 0);
}

void AudioManager::RecoverEffect() {
    muteEffect = false;
    SetPoolVolume(listEffectPool, defaultEffectVolume);
    Prefs::SetFloat("EffectVolume", defaultEffectVolume);
}

void AudioManager::OnClickEffect() {
    if (muteEffect)
        RecoverEffect();
    else
        MuteEffect();
}

void AudioManager::MuteVoice() {
    if (muteVoice) return;
    muteVoice = true;
    SetPoolVolume(listVoicePool, 0);
    Prefs::SetFloat("VoiceVolume", 0);
}

void AudioManager::RecoverVoice() {
    muteVoice = false;
    SetPoolVolume(listVoicePool, defaultVoiceVolume);
    Prefs::SetFloat("VoiceVolume", defaultVoiceVolume);
}

void AudioManager::OnClickVoice() {
    if (muteVoice)
        RecoverVoice();
    else
        MuteVoice();
    // With the flag set, a click while muted stores 1 in RecoverVoice and then 0 again here, so
    // the switch ends up off.
    if (muteVoiceForever) MuteVoice();
}

}  // namespace lh
