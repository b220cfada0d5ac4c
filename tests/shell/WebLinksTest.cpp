// The web addresses of app.json: read once per world, and a missing or bad file opens nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/UrlOpener.h"
#include "shell/WebLinks.h"
#include "tests/shell/ShellFixture.h"

namespace shelltest {
namespace {

using pb::test::Harness;

// Each test writes an app.json into a temporary folder, starts a harness whose content root is
// that folder, and asks webLinks for the addresses of the harness's world. The answer is judged by
// three strings and by the error lines in the world's log. Because the links are kept per world,
// the file must be written before the first webLinks call, and a new case needs a new harness.
pb::test::HarnessOptions contentAt(const std::filesystem::path& dir) {
    auto o = options();
    o.contentRoots = {dir};
    return o;
}

struct WebLinksTest : ShellTest {
    pb::test::TempDir dir;
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
    // next statement reads it.
    void write(const std::string& text) { std::ofstream(dir.path() / "app.json", std::ios::binary) << text; }
    // Counts by adding isError as 0 or 1, over the whole log of the harness since its start.
    size_t errors(Harness& h) {
        size_t n = 0;
        for (const auto& line : h.log().lines()) n += line.isError;
        return n;
    }
};

TEST_F(WebLinksTest, ReadsTheThreeAddressesOnce) {
    write(R"({"projectWebsite": "https://a.example/", "privacyPolicy": "https://a.example/p",
              "termsAndConditions": "https://a.example/t"})");
    // Two worlds live side by side: this one reads the fixture's usual content, the other the
    // temporary folder. A cache shared between worlds would give both the same addresses.
    Harness h(options());
    Harness other(contentAt(dir.path()));
    const WebLinks& links = webLinks(other.world());
    EXPECT_EQ(links.projectWebsite, "https://a.example/");
    EXPECT_EQ(links.privacyPolicy, "https://a.example/p");
    EXPECT_EQ(links.termsAndConditions, "https://a.example/t");
    // Changing the file later changes nothing in this run.
    write(R"({"projectWebsite": "https://b.example/"})");
    // The same object must come back, not an equal copy, so the reference taken before the rewrite
    // stays good.
    EXPECT_EQ(&webLinks(other.world()), &links);
    EXPECT_EQ(webLinks(other.world()).projectWebsite, "https://a.example/");
    // Each world reads its own content.
    EXPECT_EQ(webLinks(h.world()).projectWebsite, "https://picturebook.example/");
}

TEST_F(WebLinksTest, MissingOrBadFilesOpenNothing) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "app.json is not in the content roots"},
        {"not JSON", "{\"projectWebsite\": ", "not a JSON object"},
        {"not an object", "[\"https://a.example/\"]", "not a JSON object"},
        {"empty", "", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is shared by the cases, so the file of the previous one goes first; removing
        // a file that is not there is no error.
        std::filesystem::remove(dir.path() / "app.json");
        if (c.text) write(c.text);
        Harness h(contentAt(dir.path()));
        const WebLinks& links = webLinks(h.world());
        // Asked a second time on purpose: a failed read must be remembered too, or the error count
        // below would be 2.
        webLinks(h.world());
        EXPECT_EQ(links.projectWebsite, "");
        EXPECT_EQ(links.privacyPolicy, "");
        EXPECT_EQ(links.termsAndConditions, "");
        // One clear error, however often the links are asked for.
        EXPECT_EQ(errors(h), 1u);
        EXPECT_EQ(linesWith(h, c.message), 1u);
    }
}

TEST_F(WebLinksTest, BadAddressesAreLeftEmptyAndTheOthersKept) {
    // The raw string needs its delimiter j, since the address ends in a bracket and a quote, which
    // would close a plain raw string.
    write(R"j({"projectWebsite": "javascript:alert(1)", "privacyPolicy": 42,
               "termsAndConditions": "https://a.example/t"})j");
    Harness h(contentAt(dir.path()));
    h.scene(R"({"objects": [{"name": "UIManager", "components": [{"type": "UIManager"}]}]})");
    auto* ui = h.get("UIManager").get<UIManager>();
    call(*ui, "OpenSubSettingsProjWeb");
    call(*ui, "OpenSubSettingsPrivPol");
    call(*ui, "OpenSubSettingsTermsAndCond");
    EXPECT_EQ(h.urls().opened(), std::vector<std::string>{"https://a.example/t"});
    // An empty refused list shows that the bad addresses were dropped when the file was read and
    // did not get as far as the opener.
    EXPECT_TRUE(h.urls().refused().empty());
    EXPECT_EQ(errors(h), 2u);
    EXPECT_EQ(linesWith(h, "\"projectWebsite\" is not an http or https address"), 1u);
    EXPECT_EQ(linesWith(h, "\"privacyPolicy\" must be a text"), 1u);
}

TEST_F(WebLinksTest, TheShippedFileHasTheThreeAddresses) {
    Harness h(contentAt(std::filesystem::path(PB_TEST_DATA).parent_path().parent_path() / "content"));
    const WebLinks& links = webLinks(h.world());
    EXPECT_EQ(errors(h), 0u);
    for (const auto* address : {&links.projectWebsite, &links.privacyPolicy, &links.termsAndConditions})
        EXPECT_TRUE(pb::isWebAddress(*address)) << *address;
}

}  // namespace
}  // namespace shelltest
