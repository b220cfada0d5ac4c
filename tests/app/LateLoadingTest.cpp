// What only sound needs is loaded when the sound device opens (after the first frame), not
// when the program starts: this test program is linked as picturebook is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/sdl/SdlAudioDevice.h"

namespace pb {
namespace {

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return all.find(library) != std::string::npos;
}

TEST(LateLoading, TheMixerIsLoadedWithTheFirstSoundDevice) {
    EXPECT_FALSE(mapped("libSDL2_mixer"));
    EXPECT_FALSE(mapped("libfluidsynth"));
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = makeSdlAudioDevice();
    EXPECT_TRUE(mapped("libSDL2_mixer"));
    EXPECT_EQ(static_cast<SdlAudioDevice&>(*device).driver(), "dummy");
}

}  // namespace
}  // namespace pb
