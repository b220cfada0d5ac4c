// SoundSettings: the parent's sound controls, a sub-page of the settings. The music and the
// voices (narration, instructions, the quests' spoken words and cheers) each have a level from
// 0 to 100 in steps of 20, and the music can be switched off without losing its level. The
// levels live in the stored settings ("MusicVolume", "VoiceVolume", "MusicOn"; a store without
// them plays everything at full volume) and go to the world's mixer when the component is
// created, so they hold for the whole run, in the stories too.
//
// It sits on an object of the menu scene that is active from the start (the page itself is
// shown and hidden).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
class Slider;
class AudioSource;
}  // namespace pb

class SoundSettings : public pb::Component {
public:
    static constexpr int kStep = 20;

    pb::Ref<pb::Object> page;
    pb::Ref<pb::Object> settingsPage;
    pb::Ref<pb::AudioSource> tapSFX;
    pb::Ref<pb::Slider> musicLevel;
    pb::Ref<pb::Slider> voiceLevel;
    // Shown while the music is on, and while it is off.
    pb::Ref<pb::Object> musicOnMark;
    pb::Ref<pb::Object> musicOffMark;

    void onCreated() override;

    void OpenSoundSettings();
    void CloseSoundSettings();
    void MusicLouder() { changeMusic(kStep); }
    void MusicQuieter() { changeMusic(-kStep); }
    void VoicesLouder() { changeVoices(kStep); }
    void VoicesQuieter() { changeVoices(-kStep); }
    void SwitchMusic();

private:
    void changeMusic(int by);
    void changeVoices(int by);
    // Levels to the mixer and the page.
    void apply();
    void tap();

    int music_ = 100;
    int voices_ = 100;
    bool musicOn_ = true;
};
