// The desktop URL opener: what reaches the system, and what the log says when it does not.
// A launcher stands in for the browser.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sdl/SdlUrlOpener.h"

namespace pb {
namespace {

// Log lines that mention `text` (Capture matches whole lines).
size_t mentions(const log::Capture& log, std::string_view text) {
    size_t n = 0;
    // The comparison adds 0 or 1, so a line counts once however often it holds the text.
    for (const auto& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// The opener gets a launcher that notes each address in `launched` and returns `result`. A test
// sets `result` to a nonzero value to play a failed launch.
struct UrlOpenerTest : ::testing::Test {
    log::Capture logged;
    std::vector<std::string> launched;
    int result = 0;
    SdlUrlOpener opener{[this](const char* url) {
        launched.emplace_back(url);
        // Set before returning, as a failing SDL call would, so that the opener has a reason to
        // log.
        if (result != 0) SDL_SetError("no browser here");
        return result;
    }};

    void SetUp() override { log::setConsole(false); }
    // The console setting isn't part of the fixture and would last into later tests.
    void TearDown() override { log::setConsole(true); }
};

TEST_F(UrlOpenerTest, RefusedAddressesNeverReachTheSystem) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "https://",
                             "mailto:hello@example.com", "https://exa mple.com", "http://example.com\n/x"};
    for (const char* url : refused) {
        // Emptied for each address, so that the single line expected below belongs to this one.
        logged.clear();
        EXPECT_FALSE(opener.open(url)) << url;
        ASSERT_EQ(logged.lines().size(), 1u) << url;
        EXPECT_TRUE(logged.lines()[0].isError) << url;
        EXPECT_NE(logged.lines()[0].text.find("refused"), std::string::npos) << url;
        // One address holds a line break, which must not reach the log as it is, or one entry
        // would read as two.
        EXPECT_EQ(logged.lines()[0].text.find('\n'), std::string::npos) << url;
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(UrlOpenerTest, AcceptedAddressesAreLaunchedAndFailuresLogged) {
    EXPECT_TRUE(opener.open("https://example.com/privacy?lang=hr"));
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/privacy?lang=hr"}));

    result = -1;
    EXPECT_FALSE(opener.open("http://example.com:8080/"));
    // The failed address was handed over too: the count includes both launches.
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_TRUE(mentions(logged, "no browser here"));
    EXPECT_TRUE(mentions(logged, "http://example.com:8080/"));
}

}  // namespace
}  // namespace pb
