// Which addresses may reach the browser.
#include <gtest/gtest.h>

#include "platform/core/UrlOpener.h"

namespace pb {
namespace {

// Each address goes through both the plain check and the opener, which must give the same verdict.
// The scheme may be in any case, a host must remain once user and port are set aside, and a port
// may be empty but not contain letters. Spaces and control characters are refused, while letters
// outside ASCII pass.
TEST(UrlOpenerTest, OnlyWebAddressesWithAHostAreAccepted) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org", true},
        {"http://example.org/privacy-policy?lang=hr#top", true},
        {"HTTPS://Example.org/Terms", true},
        {"https://user@example.org:8443/", true},
        {"http://[2001:db8::1]:80/x", true},
        {"https://example.org:/", true},
        {"https://bajke.hr/čarobnjak", true},
        {"", false},
        {"example.org", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https:example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:443", false},
        {"https://example.org:44a3/", false},
        {"http://[::1", false},
        {"http://[]/", false},
        {"https://example.org/a b", false},
        {" https://example.org", false},
        {"https://example.org/\n", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {"--help https://example.org", false},
    };
    RecordingUrlOpener opener;
    // Filled in table order, so the comparison below also checks that the opener keeps the order
    // of its calls.
    std::vector<std::string> opened, refused;
    for (const auto& c : cases) {
        EXPECT_EQ(isWebAddress(c.url), c.ok) << '"' << c.url << '"';
        EXPECT_EQ(opener.open(c.url), c.ok) << '"' << c.url << '"';
        (c.ok ? opened : refused).push_back(c.url);
    }
    EXPECT_EQ(opener.opened(), opened);
    EXPECT_EQ(opener.refused(), refused);
    opener.clear();
    EXPECT_TRUE(opener.opened().empty() && opener.refused().empty());
}

TEST(UrlOpenerTest, EmbeddedNulIsRefused) {
    // The length is given because a view made from the bare literal would end at the NUL, leaving
    // 19 characters that form an acceptable address. 19 + 1 for the NUL + 5 after it make 25.
    EXPECT_FALSE(isWebAddress(std::string_view("https://example.org\0.evil", 25)));
}

}  // namespace
}  // namespace pb
