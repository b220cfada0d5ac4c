/*
 * Keeps the music and voice levels in step between the stored settings, the mixer and the page. On
 * creation the stored values are read into the members and applied. After that each change handler
 * follows one path: alter the member, store it, call apply to push the members out, then play the
 * tap sound. The members are the state in use, so the controls still work for the run when there
 * is no store.
 */
#include "shell/SoundSettings.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Settings.h"
#include "platform/ui/Slider.h"

namespace {

constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kVoiceVolume = "VoiceVolume";
constexpr const char* kMusicOn = "MusicOn";

// Holds a level within 0 to 100, both for values read from the store and for steps: 100 + 20 stays
// 100, and a stored -5 becomes 0.
int level(int stored) { return std::clamp(stored, 0, 100); }

}  // namespace

void SoundSettings::onCreated() {
    // The rules are added before apply sets the group gains at the end of this method.
    if (auto* mixer = world().service<pb::AudioMixer>()) {
        // Everything the narration tool speaks, and the two tunes of the menu.
        mixer->addRule("_vos\\", pb::AudioGroup::Voice);
        mixer->addRule("_audio\\menu", pb::AudioGroup::Music);
        mixer->addRule("_audio\\intro", pb::AudioGroup::Music);
    }
    if (auto* store = world().service<pb::Settings>()) {
        music_ = level(store->getInt(kMusicVolume, 100));
        voices_ = level(store->getInt(kVoiceVolume, 100));
        musicOn_ = store->getInt(kMusicOn, 1) != 0;
    }
    apply();
}

// Pushes the whole state each time, so a caller needs only to change the members first. Each
// target is optional, and a missing one does not hold up the others.
void SoundSettings::apply() {
    if (auto* mixer = world().service<pb::AudioMixer>()) {
        // Switching off sends gain 0 but leaves music_ alone: at level 60 the gain goes from 0.6
        // to 0 and back to 0.6. The slider below keeps showing 0.6 meanwhile.
        mixer->setGain(pb::AudioGroup::Music, musicOn_ ? music_ / 100.0f : 0.0f);
        mixer->setGain(pb::AudioGroup::Voice, voices_ / 100.0f);
    }
    if (musicLevel) musicLevel->setValue(music_ / 100.0f);
    if (voiceLevel) voiceLevel->setValue(voices_ / 100.0f);
    if (musicOnMark) musicOnMark->setActive(musicOn_);
    if (musicOffMark) musicOffMark->setActive(!musicOn_);
}

void SoundSettings::tap() {
    if (tapSFX) tapSFX->play();
}

void SoundSettings::OpenSoundSettings() {
    if (settingsPage) settingsPage->setActive(false);
    if (page) page->setActive(true);
    apply();
    tap();
}

void SoundSettings::CloseSoundSettings() {
    if (page) page->setActive(false);
    if (settingsPage) settingsPage->setActive(true);
    tap();
}

void SoundSettings::changeMusic(int by) {
    music_ = level(music_ + by);
    // Turning the music up means wanting to hear it.
    if (by > 0) musicOn_ = true;
    if (auto* store = world().service<pb::Settings>()) {
        store->setInt(kMusicVolume, music_);
        // The switch is stored with the level because a step up may just have turned the music on;
        // a step down leaves the switch as it was.
        store->setInt(kMusicOn, musicOn_ ? 1 : 0);
    }
    apply();
    tap();
}

void SoundSettings::changeVoices(int by) {
    voices_ = level(voices_ + by);
    if (auto* store = world().service<pb::Settings>()) store->setInt(kVoiceVolume, voices_);
    apply();
    tap();
}

void SoundSettings::SwitchMusic() {
    musicOn_ = !musicOn_;
    if (auto* store = world().service<pb::Settings>()) store->setInt(kMusicOn, musicOn_ ? 1 : 0);
    apply();
    tap();
}

namespace {
const auto reg = pb::registerComponent<SoundSettings>("SoundSettings")
                     .field("page", &SoundSettings::page)
                     .field("settingsPage", &SoundSettings::settingsPage)
                     .field("tapSFX", &SoundSettings::tapSFX)
                     .field("musicLevel", &SoundSettings::musicLevel)
                     .field("voiceLevel", &SoundSettings::voiceLevel)
                     .field("musicOnMark", &SoundSettings::musicOnMark)
                     .field("musicOffMark", &SoundSettings::musicOffMark)
                     .handler("OpenSoundSettings", &SoundSettings::OpenSoundSettings)
                     .handler("CloseSoundSettings", &SoundSettings::CloseSoundSettings)
                     .handler("MusicLouder", &SoundSettings::MusicLouder)
                     .handler("MusicQuieter", &SoundSettings::MusicQuieter)
                     .handler("VoicesLouder", &SoundSettings::VoicesLouder)
                     .handler("VoicesQuieter", &SoundSettings::VoicesQuieter)
                     .handler("SwitchMusic", &SoundSettings::SwitchMusic);
}
