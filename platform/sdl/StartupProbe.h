// StartupProbe: facts about SDL's video that the program reports. First, what the bare
// minimum of showing a picture costs on this machine: SDL's video, a window and a renderer
// made with the same settings as SdlVideo's, one clear and one present, then everything
// closed again. The program's --stats compares its own start-up with this figure, measured in
// the same run. Headless, the bare minimum is the offscreen surface and software renderer
// that SdlVideo uses there.
#pragma once

#include <string>

#include "platform/sdl/SdlVideo.h"

namespace pb {

struct BareStartup {
    bool ok = false;
    double seconds = 0;       // from SDL's video start to the first present
    std::string description;  // the video driver and renderer used
    std::string error;        // why it could not be measured
};

BareStartup measureBareStartup(const VideoOptions& options);

// The name of SDL's video driver while video is started ("x11", "wayland", "offscreen",
// "dummy"...); empty when it is not. With no display SDL falls back to drivers that show
// nothing, which a program that was asked for a window wants to know.
std::string currentVideoDriver();
bool showsNothing(const std::string& videoDriver);

}  // namespace pb
