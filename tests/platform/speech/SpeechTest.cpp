// Speaking at run time with the speech library: a name into samples and a WAV file, what gives
// no sound, and the worker that keeps it off the frame loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/speech/Speech.h"
#include "platform/speech/SpeechWorker.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

TEST(SpeechTest, ANameInEveryVoiceIsShortSpeechWithItsSilenceTrimmed) {
    const std::pair<const char*, const char*> names[] = {
        {"Anna", "en-gb"}, {"Jürgen", "de"}, {"Begoña", "es"}, {"Ivana", "hr"}, {"Zsófia", "hu"}};
    for (auto [name, voice] : names) {
        SCOPED_TRACE(voice);
        const auto speech = speak(name, voice, 145);
        ASSERT_TRUE(speech);
        EXPECT_EQ(speech->sampleRate, 22050);
        EXPECT_GT(speech->seconds(), 0.2);
        EXPECT_LT(speech->seconds(), 1.5);
        // At most the 20 ms margin of quiet on either side.
        const auto loud = [](int16_t v) { return std::abs(int(v)) > 100; };
        const auto& s = speech->samples;
        EXPECT_LE(std::find_if(s.begin(), s.end(), loud) - s.begin(), 441);
        EXPECT_LE(std::find_if(s.rbegin(), s.rend(), loud) - s.rbegin(), 441);
    }
}

TEST(SpeechTest, NoVoiceOrNoTextGivesNoSpeech) {
    EXPECT_FALSE(speak("Anna", "no-such-voice", 145));
    EXPECT_FALSE(speak("", "en-gb", 145));
    // The library still works after a failure.
    EXPECT_TRUE(speak("Anna", "en-gb", 145));
}

TEST(SpeechTest, AWavFileHoldsTheSpeechAndAppearsWhole) {
    test::TempDir dir;
    const auto speech = speak("Anna", "en-gb", 145);
    ASSERT_TRUE(speech);
    const auto file = dir.path() / "anna.wav";
    ASSERT_TRUE(writeWav(*speech, file));
    const auto clip = loadAudioClip(file);
    EXPECT_NEAR(clip->length, speech->seconds(), 1e-6);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 1);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"anna.wav"});

    EXPECT_FALSE(writeWav(*speech, dir.path() / "no-such-folder" / "anna.wav"));
}

TEST(SpeechTest, TheWorkerRunsJobsInOrderOffTheCallingThread) {
    std::vector<int> done;
    std::vector<std::thread::id> threads;
    {
        SpeechWorker worker;
        for (int k = 0; k < 3; ++k)
            worker.post([&, k] {
                done.push_back(k);
                threads.push_back(std::this_thread::get_id());
            });
        worker.wait();
        EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
        // Jobs posted just before the end still run.
        worker.post([&] { done.push_back(3); });
    }
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3}));
    for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace pb
