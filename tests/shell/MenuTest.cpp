// The main menu: which page the start-up opens, the page handlers' show/hide table, the
// confirmations and what they store, the begin handlers by language, and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/TrimWhiteSpace.h"
#include "tests/shell/ShellFixture.h"

namespace shelltest {
namespace {

using pb::test::Harness;

// Opens the menu scene with openMenu, calls handlers by registered name, and compares the
// thirteen-letter string from pages(), the cover keys, the static fields and the settings store
// with expected values. State lives in two places: the statics of UIManager and LanguageManager,
// which outlast a Harness within one process, and the store, which start-up reads. Stored values
// must therefore be in place before openMenu, while a language index set by hand must come after
// it. Tests that build several harnesses reset the statics between them; ShellTest does the same
// around each test.
struct MenuTest : ShellTest {};

// The name must belong to a root object that carries a TextLabel, because the result is
// dereferenced at once. root() finds inactive objects too, so a label can be read or typed into
// while it is hidden.
pb::TextLabel& label(Harness& h, std::string_view name) { return *root(h.world(), name)->get<pb::TextLabel>(); }
LanguageManager& languageManager(Harness& h) { return *root(h.world(), "LanguageManager")->get<LanguageManager>(); }

// The key of the picture on every cover, in the order of UIManager's cover fields.
std::vector<std::string> coverKeys(Harness& h) {
    // Eleven keys in a fixed order that coversOf() has to mirror: two for LM, three for C, then
    // two each for UD, PB and SW. Index 6 is therefore udPage and index 7 pbList, which the last
    // test relies on.
    std::vector<std::string> out;
    for (const char* name : {"lmList", "lmPage", "cList", "cPage", "cSuggested", "udList", "udPage", "pbList", "pbPage",
                             "swList", "swPage"}) {
        auto* image = root(h.world(), name)->get<pb::Image>();
        // A cover without a picture still takes its place in the list, so the indices after it do
        // not shift.
        out.push_back(image->picture ? image->picture->key : "none");
    }
    return out;
}

std::vector<std::string> coversOf(int language) {
    // coversOf(3) gives LM-3 twice, C-3 three times, then UD-3, PB-3 and SW-3 twice each. These
    // are the keys fillCovers() makes for languages 1 to 5, so a language outside that range
    // matches no cover.
    std::vector<std::string> out;
    for (const char* story : {"LM", "LM", "C", "C", "C", "UD", "UD", "PB", "PB", "SW", "SW"})
        out.push_back(std::string(story) + "-" + std::to_string(language));
    return out;
}

// What a first start shows: the language page with the chime, empty name, English.
void expectFirstStart(Harness& h) {
    EXPECT_EQ(pages(h.world()), "SHHHHHHHHHSSS");
    EXPECT_TRUE(root(h.world(), "Chimes")->activeSelf());
    EXPECT_EQ(UIManager::isTheNameEntered, 0);
    EXPECT_EQ(UIManager::isTheLanguageChosen, 0);
    // An optional that holds an empty string is not equal to an empty optional, so this also
    // requires that a name value is present.
    EXPECT_EQ(UIManager::pName, std::optional<std::string>(""));
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    EXPECT_EQ(coverKeys(h), coversOf(1));
    // The trailing space belongs to the greeting; the empty name is joined on after it.
    EXPECT_EQ(label(h, "Hello").text, "Hello there ");
}

TEST_F(MenuTest, FirstStartShowsTheLanguagePageWithTheChime) {
    Harness h(options());
    ASSERT_NE(openMenu(h), nullptr);
    // The sub-pages are the scene's business at start-up.
    expectFirstStart(h);

    // The three state lines, one after another.
    const auto lines = h.log().texts();
    const std::vector<std::string> expected = {"False", "0", "0"};
    // std::search wants the three lines next to each other and in this order, while other log
    // lines may come before or after. Looking for them one by one would also accept them scattered
    // or swapped.
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
}

TEST_F(MenuTest, StartUpPageFollowsTheStoredState) {
    struct Case {
        const char* what;
        bool finished;
        int languageFlag, nameFlag;  // -1: not stored
        const char* pages;
        bool chime;
    };
    // With both flags at 1, start-up arranges the pages: the story list at position 2, or the
    // suggestions at position 9 when a story was finished. In the four other combinations all
    // thirteen pages read as shown and the chime stays off, even where the story counts as
    // finished. The case with nothing stored and no finished story is the first start, tested
    // above.
    const Case cases[] = {
        {"both confirmed", false, 1, 1, "HHSHHHHHHHSSS", true},
        {"finished story", true, 1, 1, "HHHHHHHHHSSSS", true},
        {"language without name", false, 1, 0, "SSSSSSSSSSSSS", false},
        {"language flag only", false, 1, -1, "SSSSSSSSSSSSS", false},
        {"finished before the name", true, -1, -1, "SSSSSSSSSSSSS", false},
        {"name without language", false, 0, 1, "SSSSSSSSSSSSS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The statics outlive the previous row's harness. The reset has to come before
        // isTheStoryFinished is set, or it would wipe the value under test.
        resetStatics();
        UIManager::isTheStoryFinished = c.finished;
        Harness h(options());
        // A negative number skips the write, so the key is truly absent. That keeps "not stored"
        // apart from a stored 0.
        if (c.languageFlag >= 0) h.engine().settings().setInt("LanguageEnteredCheck", c.languageFlag);
        if (c.nameFlag >= 0) h.engine().settings().setInt("NameEnteredCheck", c.nameFlag);
        ASSERT_NE(openMenu(h), nullptr);
        EXPECT_EQ(pages(h.world()), c.pages);
        EXPECT_EQ(root(h.world(), "Chimes")->activeSelf(), c.chime);
        EXPECT_EQ(UIManager::isTheStoryFinished, c.finished);
        // The covers follow the language in every case.
        EXPECT_EQ(coverKeys(h), coversOf(1));
    }
}

TEST_F(MenuTest, FinishedStoryOpensTheSuggestionsInTheCurrentLanguage) {
    Harness h(options());
    auto& store = h.engine().settings();
    store.setInt("LanguageEnteredCheck", 1);
    store.setInt("NameEnteredCheck", 1);
    // The language number is read back at start-up, so 2 has to show in both the suggested cover
    // (C-2) and the greeting ("Hallo").
    store.setInt("LangIndexNumber", 2);
    store.setString("PlayerName", "Ana");
    UIManager::isTheStoryFinished = true;
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);

    EXPECT_EQ(pages(h.world()), "HHHHHHHHHSSSS");
    EXPECT_EQ(root(h.world(), "cSuggested")->get<pb::Image>()->picture->key, "C-2");
    EXPECT_EQ(UIManager::pName, std::optional<std::string>("Ana"));
    EXPECT_EQ(label(h, "Hello").text, "Hallo Ana");
    EXPECT_TRUE(UIManager::isTheStoryFinished);

    // Leaving the suggestions is what clears the finished flag; start-up has only read it, as the
    // check above shows.
    call(*ui, "BackToStorySelection");
    EXPECT_EQ(pages(h.world()), "HHSHHHHHHHSSS");
    EXPECT_FALSE(UIManager::isTheStoryFinished);
    // Counted since the harness began, so this also shows that start-up itself plays no tap.
    EXPECT_EQ(playsOf(h, "Tap"), 1);
}

TEST_F(MenuTest, ConfirmingTheLanguageAndTheNameStoresThem) {
    Harness h(options());
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    auto& store = h.engine().settings();

    call(languageManager(h), "ChangeLanguageEsp");
    // The language button changes the index in memory; the number reaches the store when the
    // choice is confirmed with the next call.
    EXPECT_FALSE(store.has("LangIndexNumber"));
    call(*ui, "ContinuteToCostumize");
    EXPECT_EQ(UIManager::isTheLanguageChosen, 1);
    EXPECT_EQ(store.getInt("LanguageEnteredCheck", -1), 1);
    // Asking with -1 as the fallback tells a missing key from a stored number.
    EXPECT_EQ(store.getInt("LangIndexNumber", -1), 3);
    EXPECT_EQ(pages(h.world()), "HSHHHHHHHHSSS");
    EXPECT_EQ(coverKeys(h), coversOf(3));

    // Two spaces before, a space and a tab after: the static, the store and the greeting must all
    // get the trimmed "Ana".
    label(h, "NameInput").text = "  Ana \t";
    call(*ui, "ContinuteToStorySelection");
    EXPECT_EQ(UIManager::isTheNameEntered, 1);
    EXPECT_EQ(store.getInt("NameEnteredCheck", -1), 1);
    EXPECT_EQ(UIManager::pName, std::optional<std::string>("Ana"));
    EXPECT_EQ(store.getString("PlayerName", "absent"), "Ana");
    EXPECT_EQ(label(h, "Hello").text, "Hola Ana");
    EXPECT_EQ(pages(h.world()), "HHSHHHHHHHSSS");
    // The language button, then the two confirmations.
    EXPECT_EQ(playsOf(h, "Tap"), 3);
}

TEST_F(MenuTest, ConfirmedNamesAreTrimmed) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n ", ""},
        {"Ana Marija", "Ana Marija"},
        {"\u00A0\u3000Ana Marija\u2028\u0085", "Ana Marija"},
        {"\u2029\u202F\u200AÉva\u2007\v\f", "Éva"},
    };
    Harness h(options());
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    // One menu serves every row, so each confirmation has to overwrite the name left by the row
    // before. The fallback "absent" differs from "", which shows that an empty name is really
    // written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        label(h, "NameInput").text = c.typed;
        call(*ui, "ContinuteToStorySelection");
        EXPECT_EQ(UIManager::pName, std::optional<std::string>(c.stored));
        EXPECT_EQ(h.engine().settings().getString("PlayerName", "absent"), c.stored);
    }
}

// A plain TEST, because trimWhiteSpace works on a string alone and needs neither the engine nor
// the statics.
TEST(TrimWhiteSpace, KeepsTextAndBrokenBytes) {
    struct Case {
        std::string in, out;
    };
    // The last four rows turn on complete sequences. A lone \xc2 is a lead byte without its
    // continuation and stays, while \xc2\xa0 is a whole no-break space and goes. \xe2\x80 is the
    // start of a three-byte character, the same two bytes that begin U+2028, and stays because the
    // third is missing.
    const Case cases[] = {
        {"   ", ""},
        {"\u0085Luka\u0085", "Luka"},
        // Not white space: zero-width space (a format character), word joiner.
        {" \u200BAna\u2060 ", "\u200BAna\u2060"},
        // Invalid UTF-8 counts as text, so nothing around it is lost.
        {" \xff Ana \xff ", "\xff Ana \xff"},
        {"\xc2", "\xc2"},
        {" \xc2\xa0", ""},
        {"Ana\xe2\x80", "Ana\xe2\x80"},
    };
    // PrintToString escapes the unprintable bytes, so a failing row can be told from its
    // neighbours.
    for (const auto& c : cases) EXPECT_EQ(trimWhiteSpace(c.in), c.out) << "input: " << testing::PrintToString(c.in);
}

TEST_F(MenuTest, PageHandlersShowAndHideTheirPages) {
    struct Row {
        const char* handler;
        const char* pages;  // L N S LM C UD PB SW Set Sug, sub-pages language, name, terms; '-' unchanged
        int taps;
        bool clearsFinished;
    };
    // Handlers differ in which pages they leave alone, and '-' records that. OpenSettings, for
    // example, does not touch the suggestions at position 9, whereas OpenSubSettingsCostumizePage
    // changes just four positions: 8, 10, 11 and 12.
    const Row rows[] = {
        {"ContinuteToCostumize", "HSHHHHHHH----", 1, false},
        {"ContinuteToStorySelection", "HHSHHHHHHH---", 1, true},
        {"BackToStorySelection", "HHSHHHHHHH---", 1, true},
        {"OpenLittleMermaidPage", "HHHSHHHHH----", 1, false},
        {"OpenCinderellaPage", "HHHHSHHHHH---", 1, false},
        {"OpenTheUglyDucklingPage", "HHHHHSHHH----", 1, false},
        {"OpenPussInBootsPage", "HHHHHHSHH----", 1, false},
        {"OpenSnowWhitePage", "HHHHHHHSH----", 1, false},
        {"OpenSettings", "HHHHHHHHS-HHH", 1, false},
        {"OpenSubSettingsLangPage", "HHHHHHHHH-SHH", 1, false},
        {"OpenSubSettingsCostumizePage", "--------H-HSH", 1, false},
        {"SaveLanguageAndBackToSettings", "HHHHHHHHS-HHH", 2, false},
        {"SaveNameAndBackToSettings", "--------S--H-", 1, false},
        {"Empty", "-------------", 1, false},
        {"SetAgeIndex57", "-------------", 0, false},
        {"SetStoryIndexC", "-------------", 0, false},
        {"OpenSubSettingsProjWeb", "-------------", 0, false},
        {"OpenSubSettingsTermsAndCond", "-------------", 0, false},
        {"ResetStaticVariables", "-------------", 0, false},
    };
    Harness h(options());
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    for (const auto& row : rows) {
        // One starting state could not tell a page that was set from one that was left alone. From
        // all shown, OpenSettings must give HHHHHHHHSSHHH; from all hidden, HHHHHHHHSHHHH. The two
        // differ at position 9, where the row has '-'.
        for (bool shown : {true, false}) {
            SCOPED_TRACE(std::string(row.handler) + (shown ? " from all shown" : " from all hidden"));
            std::string expected = row.pages;
            for (char& c : expected)
                if (c == '-') c = shown ? 'S' : 'H';
            setPages(h.world(), shown);
            // Set again before every call, since some rows clear it and a flag already false could
            // not show the clearing.
            UIManager::isTheStoryFinished = true;
            // The harness is shared by all rows and its list of played clips keeps growing, so the
            // difference is what counts.
            const int before = playsOf(h, "Tap");
            call(*ui, row.handler);
            EXPECT_EQ(pages(h.world()), expected);
            EXPECT_EQ(playsOf(h, "Tap") - before, row.taps);
            EXPECT_EQ(UIManager::isTheStoryFinished, !row.clearsFinished);
        }
    }
}

TEST_F(MenuTest, ChoiceHandlersSetTheirIndex) {
    struct Row {
        const char* handler;
        int age, story;
    };
    const Row rows[] = {
        {"SetAgeIndex34", 1, 0},   {"SetAgeIndex45", 2, 0},    {"SetAgeIndex57", 3, 0},
        {"SetAgeIndex7P", 4, 0},   {"SetStoryIndexLM", 0, 1},  {"SetStoryIndexC", 0, 2},
        {"SetStoryIndexUD", 0, 3}, {"SetStoryIndexPIB", 0, 4}, {"SetStoryIndexSW", 0, 5},
    };
    Harness h(options());
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.handler);
        // Both indices go back to 0 so that the one the handler should not touch is checked as
        // well, and no value carries over from the row before.
        UIManager::ageIndex = 0;
        UIManager::storyIndex = 0;
        call(*ui, row.handler);
        EXPECT_EQ(UIManager::ageIndex, row.age);
        EXPECT_EQ(UIManager::storyIndex, row.story);
    }
}

TEST_F(MenuTest, BeginHandlersLoadTheStoryOfTheLanguage) {
    struct Row {
        const char* handler;
        int language;
        const char* scene;  // the scene open afterwards
        int taps;
    };
    // The Little Mermaid has a scene for each language from 1 to 5. Cinderella opens the English
    // scene for 3 and 5. A number outside 1 to 5 loads nothing and the menu stays open, yet the
    // tap still sounds.
    const Row rows[] = {
        {"BeginLittleMermaidStoryMASTER", 1, "LittleMermaidEng", 1},
        {"BeginLittleMermaidStoryMASTER", 2, "LittleMermaidGer", 1},
        {"BeginLittleMermaidStoryMASTER", 3, "LittleMermaidEsp", 1},
        {"BeginLittleMermaidStoryMASTER", 4, "LittleMermaidCro", 1},
        {"BeginLittleMermaidStoryMASTER", 5, "LittleMermaidHun", 1},
        {"BeginLittleMermaidStoryMASTER", 0, "Menu", 1},
        {"BeginLittleMermaidStoryMASTER", 6, "Menu", 1},
        {"BeginCStoryMASTER", 1, "CinderellaEng", 1},
        {"BeginCStoryMASTER", 2, "CinderellaGer", 1},
        {"BeginCStoryMASTER", 3, "CinderellaEng", 1},
        {"BeginCStoryMASTER", 4, "CinderellaCro", 1},
        {"BeginCStoryMASTER", 5, "CinderellaEng", 1},
        {"BeginCStoryMASTER", -1, "Menu", 1},
        {"BeginCStoryMASTER", 9, "Menu", 1},
        {"BeginLittleMermaidStoryAgeThreeFourDummy", 3, "LittleMermaidEng", 1},
        {"BeginDummy57scene", 1, "57DummyScene", 0},
        {"GoToTestingGround", 1, "LittleMermaidHun", 0},
        {"Empty", 2, "Menu", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.handler) + " in language " + std::to_string(row.language));
        resetStatics();
        // A new harness for each row, because a successful begin handler replaces the menu scene
        // that ui belongs to.
        Harness h(options());
        UIManager* ui = openMenu(h);
        ASSERT_NE(ui, nullptr);
        // This has to follow openMenu: start-up reads the language from the store and would
        // overwrite the number.
        LanguageManager::languageIndex = row.language;
        call(*ui, row.handler);
        EXPECT_EQ(playsOf(h, "Tap"), row.taps);
        // Gives a requested load time to take effect before the name of the open scene is read.
        h.frames(2);
        EXPECT_EQ(h.engine().scenes().activeSceneName(), row.scene);
    }
}

TEST_F(MenuTest, ResetThenRestartIsAFirstStart) {
    // Declared outside the blocks so that the settings file lasts through all three harnesses.
    // Each block stands for one run of the program: its harness is gone before the next opens the
    // same file.
    pb::test::TempDir dir;
    const auto file = dir.path() / "settings.db";
    {
        Harness h(options(file));
        UIManager* ui = openMenu(h);
        ASSERT_NE(ui, nullptr);
        call(languageManager(h), "ChangeLanguageGer");
        call(*ui, "ContinuteToCostumize");
        label(h, "NameInput").text = "Ana";
        call(*ui, "ContinuteToStorySelection");
        UIManager::ageIndex = 3;
        UIManager::storyIndex = 2;
    }
    // Without this the second run could find the name and language in the statics left by the
    // first, and would prove nothing about the file.
    resetStatics();
    {
        Harness h(options(file));
        UIManager* ui = openMenu(h);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(pages(h.world()), "HHSHHHHHHHSSS");
        EXPECT_EQ(UIManager::pName, std::optional<std::string>("Ana"));
        EXPECT_EQ(LanguageManager::languageIndex, 2);
        // Despite its name, the handler empties the store and leaves the statics as they are.
        call(*ui, "ResetStaticVariables");
        // The statics stay until the next start reads the emptied store.
        EXPECT_EQ(UIManager::isTheNameEntered, 1);
        EXPECT_EQ(UIManager::pName, std::optional<std::string>("Ana"));
        EXPECT_FALSE(h.engine().settings().has("PlayerName"));
    }
    resetStatics();
    {
        Harness h(options(file));
        ASSERT_NE(openMenu(h), nullptr);
        // With the store emptied and the statics reset, nothing of Ana or of language 2 may
        // remain.
        expectFirstStart(h);
    }
}

TEST_F(MenuTest, ReturningToTheMenuRereadsTheStore) {
    // A reload in the same run keeps the statics but the stored values win.
    Harness h(options());
    h.engine().settings().setInt("LanguageEnteredCheck", 1);
    h.engine().settings().setInt("NameEnteredCheck", 1);
    h.engine().settings().setString("PlayerName", "Ana");
    ASSERT_NE(openMenu(h), nullptr);
    // Values that disagree with the store, so that the second start shows which side wins. No
    // language number is stored, so the index has to fall back from 5 to 1.
    UIManager::pName = "typed but not saved";
    LanguageManager::languageIndex = 5;
    UIManager::ageIndex = 2;
    // The reload builds a new scene, so the pointer has to be fetched again.
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(UIManager::pName, std::optional<std::string>("Ana"));
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    // Start-up does not reread the age, so the static survives the reload.
    EXPECT_EQ(UIManager::ageIndex, 2);
    EXPECT_EQ(pages(h.world()), "HHSHHHHHHHSSS");
}

TEST_F(MenuTest, MissingPagesStopTheHandlerWithoutACrash) {
    Harness h(options());
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    // root() skips destroyed objects, so pages() shows '?' at position 2 from here on, and
    // setPages passes over it.
    h.world().destroy(root(h.world(), "Stories"));
    setPages(h.world(), true);
    const int before = playsOf(h, "Tap");
    call(*ui, "OpenCinderellaPage");
    // Language and name pages hidden, then the missing story list stops it: no tap.
    EXPECT_EQ(pages(h.world()), "HH?SSSSSSSSSS");
    EXPECT_EQ(playsOf(h, "Tap"), before);
    // The next event works.
    call(*ui, "OpenSettings");
    // OpenSettings meets the same missing page after the first two, so nothing further changes,
    // not even the settings page.
    EXPECT_EQ(pages(h.world()), "HH?SSSSSSSSSS");
    // Leaves PB-1 and PB-2, while language 4 needs the fourth picture. The covers handled earlier
    // have already changed, so index 6 (udPage) shows UD-4, and index 7 (pbList) keeps PB-1 from
    // start-up.
    ui->CoverImagesPuss.resize(2);
    LanguageManager::languageIndex = 4;
    call(*ui, "CheckIndexForCovers");
    EXPECT_EQ(coverKeys(h)[6], "UD-4");
    EXPECT_EQ(coverKeys(h)[7], "PB-1");
}

}  // namespace
}  // namespace shelltest
