#pragma once
// Music, effects and the manager's own voice channel, with the three sound switches kept in the
// settings store ("BGMVolume", "EffectVolume", "VoiceVolume": the default while on, 0 while off; a
// stored value other than the default means off). Long-lived: the first manager wins.
// Effects and voices play on growing pools of reusable sources; a one-shot frees its entry once its
// clip has had time to finish (timers run on the manager itself, on scaled time).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioData.h"
#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"

namespace lh {

class AudioManager : public Singleton<AudioManager> {
public:
    // Scene setting: when set, the voice switch is forced off.
    bool muteVoiceForever = false;

    static constexpr float defaultBGMVolume = 0.4f;
    static constexpr float defaultEffectVolume = 1.0f;
    static constexpr float defaultVoiceVolume = 1.0f;

    AudioSource* PlayBGM(const std::string& bgmName);
    AudioSource* PlayEffect(const std::string& effectName, bool loop = false);
    AudioSource* PlayVoice(const std::string& voiceName);
    bool StopEffect(const std::string& effectName);
    void StopAllEffectAndVoice();

    void MuteBGM();
    void RecoverBGM();
    void OnClickBGM();
    bool IsMuteBGM() const { return muteBGM; }
    void MuteEffect();
    void RecoverEffect();
    void OnClickEffect();
    bool IsMuteEffect() const { return muteEffect; }
    void MuteVoice();
    void RecoverVoice();
    void OnClickVoice();
    bool IsMuteVoice() const { return muteVoice; }

    // Inspection.
    const std::vector<AudioData>& effectPool() const { return listEffectPool; }
    const std::vector<AudioData>& voicePool() const { return listVoicePool; }
    GameObject* bgmObject() const { return objBGM.get(); }
    size_t CachedClipCount() const { return dicAudio.size(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<AudioClip> GetClip(const std::string& folder, const std::string& name);
    AudioSource* PlayPooled(std::vector<AudioData>& pool, const std::shared_ptr<AudioClip>& clip,
                            const char* volumeKey, bool loop, const char* channel);
    Routine InitEffectAudio(double seconds, AudioData entry, uint64_t play);
    static void SetPoolVolume(std::vector<AudioData>& pool, float volume);

    std::map<std::string, std::shared_ptr<AudioClip>> dicAudio;
    Ref<GameObject> objBGM;
    std::vector<AudioData> listEffectPool;
    std::vector<AudioData> listVoicePool;
    bool muteBGM = false;
    bool muteEffect = false;
    bool muteVoice = false;
};

}  // namespace lh
