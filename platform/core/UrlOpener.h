// Opening a web address in the user's browser. Only http and https addresses with a host
// are opened: the address is handed to the system (which would also run other schemes,
// such as file: or custom handlers), so everything else is refused.
//
// UrlOpener is the service the game calls; RecordingUrlOpener is the headless one, which
// records what it was asked. The desktop opener lives in the SDL backend and logs refusals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

// http:// or https:// (any case), a non-empty host, an optional numeric port, and no spaces
// or control characters anywhere.
bool isWebAddress(std::string_view url);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address is refused or could not be opened.
    virtual bool open(std::string_view url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
public:
    bool open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }
    void clear() {
        opened_.clear();
        refused_.clear();
    }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace pb
