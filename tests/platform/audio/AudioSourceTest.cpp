// Audio sources on the headless device: what sounds, when, and for how long.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/HandlerCall.h"
#include "platform/core/World.h"

namespace pb {
namespace {

using Played = HeadlessAudioDevice::Played;

// Only the key and the length in seconds are set, which is all these tests use: the key comes back
// in the device's record, and the length decides when isPlaying() turns false.
std::shared_ptr<AudioClip> clipOf(const char* key, double length) {
    auto c = std::make_shared<AudioClip>();
    c->key = key;
    c->length = length;
    return c;
}


// Sources made here find the device through the world, which SetUp provides with it. Sound time
// moves only inside run(), so a start recorded between two runs carries exactly the time run so
// far.
struct AudioSourceTest : ::testing::Test {
    World world;
    HeadlessAudioDevice device;
    std::shared_ptr<AudioClip> hello = clipOf("hello", 1.0);
    std::shared_ptr<AudioClip> tap = clipOf("tap", 0.2);

    void SetUp() override { world.provide<AudioDevice>(&device); }
    // The clip goes straight into the field instead of through setClip(), so nothing is cut or
    // started here. The world owns the source, and the returned pointer is good only until its
    // object is destroyed and freed.
    AudioSource* source(const char* name, std::shared_ptr<AudioClip> clip) {
        auto* s = world.create(name)->add<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // The record as "clip source start", the start to the hundredth of a second.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const Played& p : device.played()) {
            char at[32];
            // Time is a sum of float steps of 1/30, so fifteen steps may land a hair off 0.5. Two
            // decimals make that "0.50" and let the tests compare text.
            std::snprintf(at, sizeof at, "%.2f", p.at);
            out.push_back(p.clip + " " + p.source + " " + at);
        }
        return out;
    }
    // Frames of the fixed headless step.
    void run(double seconds) {
        // Rounding keeps a product that falls just below a whole number from losing a frame:
        // run(0.9) is 27 frames and run(0.2) is 6.
        for (int i = 0, n = int(std::lround(seconds * 30)); i < n; ++i) {
            world.runFirstRuns();
            world.runFrame();
            // Sound moves after the frame hooks and before endFrame(), which frees destroyed
            // objects. A source destroyed between frames therefore still exists during this step.
            device.advance(1.0f / 30);
            world.endFrame();
        }
    }
};

TEST_F(AudioSourceTest, ClipPlaysForItsLength) {
    AudioSource* s = source("Narrator", hello);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // A play without delay is recorded at once, before the device has advanced at all.
    EXPECT_EQ(heard(), (std::vector<std::string>{"hello Narrator 0.00"}));
    run(0.9);
    EXPECT_TRUE(s->isPlaying());
    // 27 frames left the 1.0 s clip sounding at 0.9 s; these 6 more bring it to 1.1 s, past its
    // end.
    run(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayStartsLaterAndCountsAsPlaying) {
    AudioSource* s = source("Prompt", tap);
    // Starting from 1 s rather than 0 shows that the record holds device time: the expected 3.00
    // is 1 + 2, not the bare delay.
    run(1);
    s->playDelayed(2);
    EXPECT_TRUE(s->isPlaying());
    // This reaches 2.9 s, just short of the start. The next run reaches 3.1 s, and the last one
    // 3.3 s, past the clip's end at 3.2 s.
    run(1.9);
    EXPECT_TRUE(device.played().empty());
    run(0.2);
    EXPECT_EQ(heard(), (std::vector<std::string>{"tap Prompt 3.00"}));
    run(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopCuts) {
    AudioSource* s = source("Narrator", hello);
    s->play();
    run(0.5);
    s->play();
    // Now at 1.4 s. The first play would have ended at 1.0 s, while the restart at 0.5 s lasts
    // until 1.5 s.
    run(0.9);
    EXPECT_TRUE(s->isPlaying());  // the restart runs its full length
    run(0.2);
    EXPECT_FALSE(s->isPlaying());

    s->playDelayed(1);
    run(0.5);
    s->stop();  // cut during the delay: never heard
    EXPECT_FALSE(s->isPlaying());
    // The play was asked for at 1.6 s and due at 2.6 s; this run goes from 2.1 s to 3.1 s, so a
    // start that survived stop() would appear in the record.
    run(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"hello Narrator 0.00", "hello Narrator 0.50"}));
}

TEST_F(AudioSourceTest, SourcesHaveTheirOwnChannels) {
    AudioSource* a = source("Narrator", hello);
    AudioSource* b = source("Tap", tap);
    a->play();
    run(0.1);
    b->play();
    // At 0.4 s the tap, which sounded from 0.1 s to 0.3 s, is over, and the narrator still has 0.6
    // s to go. Neither play cut the other.
    run(0.3);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(heard(), (std::vector<std::string>{"hello Narrator 0.00", "tap Tap 0.10"}));
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    AudioSource* s = source("Music", tap);
    s->loop = true;
    s->play();
    // Five times the clip's 0.2 s, so without the loop it would be long over.
    run(1);
    EXPECT_TRUE(s->isPlaying());
    s->loop = false;  // ends with the repetition now sounding
    run(0.2);
    EXPECT_FALSE(s->isPlaying());
    // Repetitions add no records; the whole loop counts as one play.
    EXPECT_EQ(device.played().size(), 1u);
}

TEST_F(AudioSourceTest, NothingToPlayDoesNothing) {
    AudioSource* none = source("NoClip", nullptr);
    none->play();
    EXPECT_FALSE(none->isPlaying());

    // Playing without a clip still cuts what was playing.
    AudioSource* s = source("Narrator", hello);
    s->play();
    s->setClip(nullptr);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying());

    // With no device provided, play() and stop() must both pass quietly and the source must report
    // that it is not playing.
    World silent;  // no device
    auto* quiet = silent.create("Quiet")->add<AudioSource>();
    quiet->clip = hello;
    quiet->play();
    EXPECT_FALSE(quiet->isPlaying());
    quiet->stop();
    // The one record is Narrator's first play; the sources without a clip or a device left none.
    EXPECT_EQ(device.played().size(), 1u);
}

TEST_F(AudioSourceTest, ChangingTheClipCutsTheOldOne) {
    AudioSource* s = source("Narrator", hello);
    s->play();
    s->setClip(hello);  // same clip: no change
    EXPECT_TRUE(s->isPlaying());
    s->setClip(tap);
    // Setting a new clip only cuts the old one. It does not start the new one, so a caller has to
    // call play() again.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip, tap);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivation) {
    Object* prompt = world.create("WinPrompt");
    // The object goes inactive before the source is added, so clip and playOnAwake can still be
    // set before the activation that reads them.
    prompt->setActive(false);
    auto* s = prompt->add<AudioSource>();
    s->clip = hello;
    s->playOnAwake = true;
    s->play();  // inactive: does not start
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.played().empty());

    prompt->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    run(0.5);
    prompt->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Each activation plays from the beginning again, hence a second record at 0.50 rather than a
    // resumed first one.
    prompt->setActive(true);
    EXPECT_EQ(heard(), (std::vector<std::string>{"hello WinPrompt 0.00", "hello WinPrompt 0.50"}));

    // Switching off the component alone is enough to cut the sound, though its object stays
    // active.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceStops) {
    Object* quest = world.create("Quest");
    Object* voice = world.create("Voice", quest);
    auto* s = voice->add<AudioSource>();
    s->clip = hello;
    // The delay leaves the sound pending when its object goes, and destroying the parent must
    // cancel it for the child too.
    s->playDelayed(0.5);
    world.destroy(quest);
    // The device itself is asked here. The source may still be passed because destroy() has not
    // freed it yet; after the run below, s must not be used.
    EXPECT_FALSE(device.playing(*s));
    run(1);  // the object is freed at the end of the first frame
    EXPECT_TRUE(device.played().empty());
}

TEST_F(AudioSourceTest, TemplateCopyKeepsItsFieldsAndWiredPlay) {
    Object* source = world.create("Cheer");
    // Inactive, so that playOnAwake does not sound for the original. Both records below come from
    // the copy, which keeps the name "Cheer".
    source->setActive(false);
    auto* s = source->add<AudioSource>();
    s->clip = tap;
    s->playOnAwake = true;
    s->volume = 0.5f;

    Object* copy = world.instantiate(*source);
    copy->setActive(true);
    auto* c = copy->get<AudioSource>();
    ASSERT_NE(c, s);
    EXPECT_EQ(c->clip, tap);
    EXPECT_EQ(c->volume, 0.5f);
    EXPECT_TRUE(c->isPlaying());

    // This outlasts the 0.2 s tap, so the playing seen after the handler call can only come from
    // that call.
    run(0.5);
    // Buttons reach the source through the registry.
    EXPECT_TRUE((HandlerCall{copy, "AudioSource", "play"}.invoke()));
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE((HandlerCall{copy, "AudioSource", "stop"}.invoke()));
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(heard(), (std::vector<std::string>{"tap Cheer 0.00", "tap Cheer 0.50"}));
}

}  // namespace
}  // namespace pb
