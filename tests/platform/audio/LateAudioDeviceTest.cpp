// The late-opening device: time and "playing?" before the real device opens, and what it
// hands over when it does.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/audio/LateAudioDevice.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace pb {
namespace {

std::shared_ptr<AudioClip> clipOf(const char* key, double length) {
    auto c = std::make_shared<AudioClip>();
    c->key = key;
    c->length = length;
    return c;
}

TEST(LateAudioDevice, KeepsTimeThenHandsOverWhatIsStillMeantToSound) {
    World world;
    HeadlessAudioDevice* real = nullptr;
    // The opener keeps a plain pointer to the device before giving up ownership. It stays null
    // until the opener has run, so it also tells whether that happened.
    LateAudioDevice late([&] {
        auto d = std::make_unique<HeadlessAudioDevice>();
        real = d.get();
        return d;
    });
    world.provide<AudioDevice>(&late);
    auto* tap = world.create("tap")->add<AudioSource>();
    auto* music = world.create("music")->add<AudioSource>();
    auto* later = world.create("later")->add<AudioSource>();
    tap->clip = clipOf("tap", 0.05);
    music->clip = clipOf("music", 30);
    music->loop = true;
    later->clip = clipOf("chime", 1);

    tap->play();
    music->play();
    later->playDelayed(0.5);
    EXPECT_TRUE(tap->isPlaying());
    // The step outlasts the 0.05 s tap, so that sound is dropped, and it leaves 0.4 s of the
    // chime's 0.5 s delay.
    late.advance(0.1f);
    EXPECT_FALSE(tap->isPlaying());  // over before anyone could hear it
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(later->isPlaying());  // playing? holds during the delay

    late.open();
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(late.isOpen());
    // A step of zero leaves the device's time where it is, so only the music can have started; the
    // chime is still 0.4 s away.
    real->advance(0.0f);
    ASSERT_EQ(real->played().size(), 1u);
    EXPECT_EQ(real->played()[0].clip, "music");  // from its beginning
    // After the opening, time given to the late device reaches the real one. 0.1 s before and 0.4
    // s after make up the chime's 0.5 s delay, so the time already waited is not lost.
    late.advance(0.4f);
    ASSERT_EQ(real->played().size(), 2u);
    EXPECT_EQ(real->played()[1].clip, "chime");  // at the time it was meant to start
    late.open();                                 // once only
    EXPECT_EQ(real->played().size(), 2u);
}

TEST(LateAudioDevice, PausedBeforeTheRealDeviceOpensItKeepsStillAndOpensPaused) {
    World world;
    HeadlessAudioDevice* real = nullptr;
    LateAudioDevice late([&] {
        auto d = std::make_unique<HeadlessAudioDevice>();
        real = d.get();
        return d;
    });
    world.provide<AudioDevice>(&late);
    auto* voice = world.create("voice")->add<AudioSource>();
    voice->clip = clipOf("voice", 1);
    voice->play();
    late.pause(true);
    // Five seconds would finish the 1 s clip if time ran on. The voice still counts as playing
    // because a paused device does not move its time.
    late.advance(5.0f);
    EXPECT_TRUE(voice->isPlaying());
    late.open();
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->paused());
    // Once open, pausing is passed on to the real device at once.
    late.pause(false);
    EXPECT_FALSE(real->paused());
}

TEST(LateAudioDevice, OpensInTheBackgroundWhileTheFramesGoOn) {
    World world;
    // The promise holds the opener back until the frames below have run, so "not open yet" is
    // certain rather than a matter of timing. What the opener captures is declared before the late
    // device and so outlives it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    HeadlessAudioDevice* real = nullptr;
    std::thread::id openedOn;
    LateAudioDevice late([&] {
        openedOn = std::this_thread::get_id();
        released.wait();
        log::info("sound device opened");
        auto d = std::make_unique<HeadlessAudioDevice>();
        real = d.get();
        return d;
    });
    world.provide<AudioDevice>(&late);
    auto* music = world.create("music")->add<AudioSource>();
    music->clip = clipOf("music", 30);
    music->loop = true;

    log::Capture log;
    late.openInBackground();  // returns while the opener waits
    music->play();
    // The three steps run while the other thread is still held in the opener, which shows that
    // neither playing nor advancing waits for it.
    for (int frame = 0; frame < 3; ++frame) late.advance(1 / 30.0f);
    EXPECT_FALSE(late.isOpen());
    EXPECT_TRUE(music->isPlaying());

    // The checks above are EXPECTs, which carry on after a failure, so the opener gets released
    // even then.
    release.set_value();
    // This waits for the opener and completes the hand-over on this thread; no advance() is needed
    // in between. Only from here on are real and openedOn read, since the other thread writes
    // them.
    late.finishOpening();
    ASSERT_TRUE(late.isOpen());
    EXPECT_NE(openedOn, std::this_thread::get_id());
    // Its log line is written here, on this thread.
    EXPECT_TRUE(log.contains("sound device opened"));
    real->advance(0.0f);
    ASSERT_EQ(real->played().size(), 1u);
    EXPECT_EQ(real->played()[0].clip, "music");
    late.openInBackground();  // once only
    late.open();
    EXPECT_EQ(late.real(), real);
}

TEST(LateAudioDevice, TheFirstAdvanceAfterTheOpeningHandsOver) {
    LateAudioDevice late([] { return std::make_unique<HeadlessAudioDevice>(); });
    late.openInBackground();
    // The opener may finish at any moment on its own thread, but the late device counts as open
    // only once an advance() here has taken the result over. Yielding gives the other thread room
    // to get there.
    while (!late.isOpen()) {
        late.advance(1 / 30.0f);
        std::this_thread::yield();
    }
    EXPECT_NE(late.real(), nullptr);
}

// A device that decodes what it is asked for ahead until told it is done.
class DecodingDevice : public HeadlessAudioDevice {
public:
    // Nothing is decoded: the request is only noted, in order, and one flag answers for every
    // clip, so the test decides when decoding is done.
    void prepare(const AudioClip& clip) override { asked.push_back(clip.key); }
    bool prepared(const AudioClip&) const override { return decoded; }
    std::vector<std::string> asked;
    // Atomic, so it can be changed on one thread while another reads it.
    std::atomic<bool> decoded = false;
};

TEST(LateAudioDevice, HandsOverOnlyOnceWhatWaitsToPlayIsDecoded) {
    World world;
    // Atomic because the opening thread sets it while the loop below polls it; the plain pointers
    // in the other tests are read only after the opening has finished.
    std::atomic<DecodingDevice*> made = nullptr;
    LateAudioDevice late([&] {
        auto d = std::make_unique<DecodingDevice>();
        made = d.get();
        return d;
    });
    world.provide<AudioDevice>(&late);
    auto* music = world.create("music")->add<AudioSource>();
    music->clip = clipOf("music", 30);
    music->loop = true;

    late.openInBackground();
    music->play();  // after the opening thread took what waited
    // Waits until the new device has been asked to prepare something. If it opens without asking,
    // the loop ends as well, and the checks below fail instead of the test spinning on. Testing
    // made first keeps the null pointer from being read.
    while (!made || (made.load()->asked.empty() && !late.isOpen())) {
        late.advance(1 / 60.0f);
        std::this_thread::yield();
    }
    DecodingDevice* real = made;
    // Asked for once, however many frames the loop took.
    EXPECT_EQ(real->asked, std::vector<std::string>{"music"});
    late.advance(1 / 60.0f);
    EXPECT_FALSE(late.isOpen());  // a frame would wait for the music's decoding
    EXPECT_TRUE(music->isPlaying());
    late.prepare(*clipOf("narration", 3));  // asked for meanwhile: goes to the new device
    EXPECT_EQ(real->asked.back(), "narration");

    real->decoded = true;
    // The first frame after decoding is done opens the device and hands the music over.
    late.advance(1 / 60.0f);
    ASSERT_TRUE(late.isOpen());
    real->advance(0.0f);
    ASSERT_EQ(real->played().size(), 1u);
    EXPECT_EQ(real->played()[0].clip, "music");
}

}  // namespace
}  // namespace pb
