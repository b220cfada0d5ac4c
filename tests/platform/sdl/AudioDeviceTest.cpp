// The SDL sound device on SDL's dummy driver, which plays in real time: clips made with
// espeak-ng and sox, channels per source, delays on the device clock, silence for what does
// not decode, and the fallback when the configured driver does not open.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

// Log lines that mention `text` (Capture matches whole lines).
size_t mentions(const log::Capture& log, std::string_view text) {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

bool haveTools() { return std::system("command -v espeak-ng sox >/dev/null 2>&1") == 0; }

// Made once for the whole program: speech as WAV and OGG, and a short tone for timing.
struct Clips {
    test::TempDir dir;
    fs::path speechWav = dir.path() / "hello.wav";
    fs::path speechOgg = dir.path() / "hello.ogg";
    fs::path tone = dir.path() / "tone.wav";
    bool made = false;

    Clips() {
        if (!haveTools()) return;
        const std::string d = dir.path().string();
        made = std::system(("espeak-ng -v en-gb -w '" + d + "/hello.wav' 'Hello there'").c_str()) == 0 &&
               std::system(("sox '" + d + "/hello.wav' '" + d + "/hello.ogg'").c_str()) == 0 &&
               std::system(("sox -n -r 22050 -c 1 -b 16 '" + d + "/tone.wav' synth 0.3 sine 440").c_str()) == 0;
    }
};

const Clips& clips() {
    static Clips c;
    return c;
}

// The volume the mixer holds for the one channel sounding now (-1 when not exactly one).
int soundingVolume() {
    int found = -1, count = 0;
    for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c)
        if (Mix_Playing(c)) {
            found = Mix_Volume(c, -1);
            ++count;
        }
    return count == 1 ? found : -1;
}

struct AudioDeviceTest : ::testing::Test {
    log::Capture logged;
    std::unique_ptr<SdlAudioDevice> device;  // before the world: sources stop on it as the world goes
    World world;

    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        log::setConsole(false);
        if (!clips().made) GTEST_SKIP() << "espeak-ng and sox are needed to make the clips";
        open();
    }
    void TearDown() override { log::setConsole(true); }

    void open() {
        world.provide<AudioDevice>(nullptr);
        device.reset();
        device = std::make_unique<SdlAudioDevice>();
        world.provide<AudioDevice>(device.get());
    }
    AudioSource* source(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = world.create(name)->add<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // Lets the dummy driver play for `seconds` of wall time, the device clock following it.
    void sound(double seconds) {
        const auto end = Wall::now() + std::chrono::duration<double>(seconds);
        auto last = Wall::now();
        while (Wall::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Wall::now();
            device->advance(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }
    // Wall time until the source stops playing, giving up after `limit` seconds.
    double untilQuiet(const AudioSource& s, double limit) {
        const auto start = Wall::now();
        auto last = start;
        while (s.isPlaying() && Wall::now() - start < std::chrono::duration<double>(limit)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Wall::now();
            device->advance(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return std::chrono::duration<double>(Wall::now() - start).count();
    }
};

TEST_F(AudioDeviceTest, DecodedLengthsMatchTheHeaders) {
    EXPECT_EQ(device->driver(), "dummy");
    EXPECT_TRUE(mentions(logged, "\"dummy\" audio driver"));
    for (const fs::path& file : {clips().speechWav, clips().speechOgg, clips().tone}) {
        auto clip = loadAudioClip(file);
        EXPECT_GT(clip->length, 0.25) << file;
        EXPECT_NEAR(device->decodedLength(*clip), clip->length, 0.010) << file;
    }
    for (const auto& line : logged.lines()) EXPECT_FALSE(line.isError) << line.text;
}

// A clip prepared ahead is decoded on the device's own thread: playing it then finds it
// decoded, at the length the header gives; one whose file is gone still says so once.
TEST_F(AudioDeviceTest, APreparedClipIsDecodedAheadAndPlaysTheSame) {
    auto ogg = loadAudioClip(clips().speechOgg);
    const fs::path gone = clips().dir.path() / "gone-ahead.wav";
    fs::copy_file(clips().speechWav, gone, fs::copy_options::overwrite_existing);
    auto missing = loadAudioClip(gone);
    fs::remove(gone);
    device->prepare(*ogg);
    device->prepare(*ogg);  // asked twice, decoded once
    device->prepare(*missing);
    AudioSource* s = source("narrator", ogg);
    s->play();
    EXPECT_NEAR(device->decodedLength(*ogg), ogg->length, 0.010);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 1);
    EXPECT_EQ(device->decodedLength(*missing), 0);
    EXPECT_EQ(mentions(logged, gone.string()), 1u);
}

// Decoded during its delay on the decoding thread, a delayed clip starts as one played at once.
TEST_F(AudioDeviceTest, ADelayedClipIsDecodedDuringItsDelay) {
    auto ogg = loadAudioClip(clips().speechOgg);
    const fs::path gone = clips().dir.path() / "gone-later.wav";
    fs::copy_file(clips().speechWav, gone, fs::copy_options::overwrite_existing);
    auto missing = loadAudioClip(gone);
    fs::remove(gone);
    AudioSource* s = source("narrator", ogg);
    AudioSource* m = source("missing", missing);
    s->playDelayed(0.5);
    m->playDelayed(0.5);
    device->advance(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 0);
    EXPECT_EQ(mentions(logged, gone.string()), 0u);
    device->advance(0.25f);
    EXPECT_EQ(device->soundingChannels(), 1);
    EXPECT_NEAR(device->decodedLength(*ogg), ogg->length, 0.010);
    EXPECT_EQ(mentions(logged, gone.string()), 1u);  // at its start, once
    EXPECT_TRUE(m->isPlaying());                     // as silence, for its header's length
}

TEST_F(AudioDeviceTest, AClipPlaysForAboutItsLength) {
    for (const fs::path& file : {clips().speechWav, clips().speechOgg}) {
        auto clip = loadAudioClip(file);
        AudioSource* s = source(file.filename().string(), clip);
        s->play();
        EXPECT_TRUE(s->isPlaying()) << file;
        EXPECT_EQ(device->soundingChannels(), 1) << file;
        // Halfway through it still sounds; it ends on its own (generous limits: a busy
        // machine's real time can only run late).
        sound(clip->length * 0.5);
        EXPECT_TRUE(s->isPlaying()) << file;
        untilQuiet(*s, clip->length + 3.0);
        device->advance(0.01f);
        EXPECT_FALSE(s->isPlaying()) << file;
        EXPECT_EQ(device->soundingChannels(), 0) << file;
    }
}

TEST_F(AudioDeviceTest, StopCutsAtOnceAndTheChannelServesAgain) {
    AudioSource* s = source("narrator", loadAudioClip(clips().speechWav));
    s->play();
    sound(0.1);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 0);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 1);
}

TEST_F(AudioDeviceTest, DelayedPlayStartsOnTheDeviceClock) {
    auto tone = loadAudioClip(clips().tone);
    AudioSource* s = source("prompt", tone);
    s->playDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    device->advance(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 0);
    for (int i = 0; i < 8; ++i) device->advance(1.0f / 32);
    EXPECT_EQ(device->soundingChannels(), 1);
    EXPECT_TRUE(s->isPlaying());

    // Stopped during its delay, it never sounds.
    AudioSource* other = source("other", tone);
    other->playDelayed(0.2f);
    other->stop();
    device->advance(0.5f);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 1);
}

TEST_F(AudioDeviceTest, EverySourceHasAChannelOfItsOwn) {
    auto tone = loadAudioClip(clips().tone);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) sources.push_back(source("s" + std::to_string(i), tone));
    for (AudioSource* s : sources) s->play();
    EXPECT_EQ(device->soundingChannels(), 20);
    sources[3]->play();  // restarts on its own channel, cutting only itself
    device->advance(0.01f);
    EXPECT_EQ(device->soundingChannels(), 20);
    world.destroy(&sources[5]->object());
    device->advance(0.01f);
    EXPECT_EQ(device->soundingChannels(), 19);
    for (AudioSource* s : sources) s->stop();
    EXPECT_EQ(device->soundingChannels(), 0);
}

TEST_F(AudioDeviceTest, LoopAndVolumeFollowTheSourceWhileItPlays) {
    auto tone = loadAudioClip(clips().tone);  // 0.3 s
    AudioSource* s = source("music", tone);
    s->loop = true;
    s->play();
    EXPECT_EQ(soundingVolume(), MIX_MAX_VOLUME);
    sound(0.8);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 1);
    s->volume = 0.5f;
    device->advance(0.01f);
    EXPECT_EQ(soundingVolume(), MIX_MAX_VOLUME / 2);

    // Looping switched off: the repetition sounding finishes, then it stops.
    s->loop = false;
    device->advance(0.01f);
    untilQuiet(*s, 3.0);
    EXPECT_FALSE(s->isPlaying());

    // Switched on during a single play: it goes round.
    s->play();
    s->loop = true;
    sound(0.8);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->soundingChannels(), 1);
}

TEST_F(AudioDeviceTest, PausedEverySoundHoldsAndGoesOnFromWhereItWas) {
    auto tone = loadAudioClip(clips().tone);  // 0.3 s
    AudioSource* first = source("narrator", tone);
    first->play();
    sound(0.1);
    device->pause(true);
    AudioSource* second = source("music", tone);
    second->play();
    // Longer than the clip: only a paused channel still holds it.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    device->advance(0);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(Mix_Paused(-1), 2);

    device->pause(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // The one started while paused sounds whole (generous upper limit: a busy machine's real
    // time can only run late).
    const double left = untilQuiet(*second, 3.0);
    EXPECT_GT(left, 0.2);
    EXPECT_LT(left, 2.0);
    EXPECT_FALSE(first->isPlaying());
}

TEST_F(AudioDeviceTest, AClipThatDoesNotDecodeIsSilentForItsLength) {
    const fs::path gone = clips().dir.path() / "gone.wav";
    fs::copy_file(clips().speechWav, gone, fs::copy_options::overwrite_existing);
    auto clip = loadAudioClip(gone);
    fs::remove(gone);
    ASSERT_GT(clip->length, 0.5);

    AudioSource* s = source("narrator", clip);
    for (int round = 0; round < 2; ++round) {
        s->play();
        EXPECT_EQ(device->soundingChannels(), 0);
        device->advance(static_cast<float>(clip->length - 0.05));
        EXPECT_TRUE(s->isPlaying());
        device->advance(0.1f);
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_EQ(mentions(logged, gone.string()), 1u);
}

TEST_F(AudioDeviceTest, ClosingHaltsEverythingAndOnlyOneDeviceOwnsTheMixer) {
    auto tone = loadAudioClip(clips().tone);
    source("a", tone)->play();
    EXPECT_EQ(device->soundingChannels(), 1);

    {
        SdlAudioDevice second;
        EXPECT_TRUE(mentions(logged, "already open"));
        EXPECT_EQ(second.driver(), "");
        EXPECT_EQ(second.decodedLength(*tone), 0);
    }
    // The second one going leaves the first playing.
    EXPECT_EQ(device->soundingChannels(), 1);

    world.provide<AudioDevice>(nullptr);
    device.reset();
    int frequency = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioDeviceTest, FallsBackToTheDummyDriverWhenTheConfiguredOneFails) {
    world.provide<AudioDevice>(nullptr);
    device.reset();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    open();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(device->driver(), "dummy");
    EXPECT_TRUE(mentions(logged, "falling back to SDL's dummy audio driver"));
    source("a", loadAudioClip(clips().tone))->play();
    EXPECT_EQ(device->soundingChannels(), 1);
}

}  // namespace
}  // namespace pb
