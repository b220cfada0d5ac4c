// The sound library's complaints about a missing sound card reach the log, never the terminal.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/AlsaMessages.h"

namespace pb {
namespace {

TEST(AlsaMessages, OpeningTheAlsaDeviceWritesNothingToTheTerminal) {
    routeAlsaMessagesToLog();
    log::Capture captured;
    testing::internal::CaptureStderr();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        if (const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0)) SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
    const std::string terminal = testing::internal::GetCapturedStderr();
    if (!started) GTEST_SKIP() << "no ALSA driver here: " << SDL_GetError();
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
    // Where the machine has no card, what ALSA said is in the log instead.
    for (const auto& line : captured.lines()) EXPECT_FALSE(line.isError) << line.text;
}

}  // namespace
}  // namespace pb
