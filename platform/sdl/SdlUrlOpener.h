// SdlUrlOpener: opens web addresses in the user's browser through SDL_OpenURL. Only what
// isWebAddress accepts is handed to the system; refusals and failures go to the log.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/UrlOpener.h"

namespace pb {

class SdlUrlOpener : public UrlOpener {
public:
    // What hands an accepted address to the system: 0 on success, otherwise negative with the
    // reason in SDL_GetError(), as SDL_OpenURL does.
    using Launcher = std::function<int(const char* url)>;

    SdlUrlOpener();
    // Another launcher (tests, which must not start a browser).
    explicit SdlUrlOpener(Launcher launcher);

    bool open(std::string_view url) override;

private:
    Launcher launch_;
};

}  // namespace pb
