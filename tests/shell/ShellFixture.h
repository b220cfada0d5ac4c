// Shared by the shell tests: a harness over tests/data/shell (a build table of placeholder
// scenes, the menu scene, app.json), the statics back at their start values, and helpers
// that read the menu the way a person would see it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "localisation/LanguageManager.h"
#include "platform/ui/Picture.h"
#include "shell/UIManager.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"

namespace shelltest {

inline const std::filesystem::path kData = std::filesystem::path(PB_TEST_DATA) / "shell";

// What a fresh process starts with.
inline void resetStatics() { pb::test::resetGlobalState(); }

inline pb::test::HarnessOptions options(std::filesystem::path settingsFile = {}) {
    pb::test::HarnessOptions o;
    o.contentRoots = {kData};
    o.settingsFile = std::move(settingsFile);
    return o;
}

// A root object by name, active or not.
inline pb::Object* root(pb::World& w, std::string_view name) {
    for (const auto& r : w.roots())
        if (r->name() == name && !r->destroyed()) return r.get();
    return nullptr;
}

// One picture per story and language, keyed "<story>-<language number>".
inline std::shared_ptr<pb::Picture> cover(const std::string& story, int language) {
    auto p = std::make_shared<pb::Picture>();
    p->key = story + "-" + std::to_string(language);
    return p;
}

inline void fillCovers(UIManager& ui) {
    const std::pair<std::vector<std::shared_ptr<pb::Picture>> UIManager::*, const char*> arrays[] = {
        {&UIManager::CoverImagesLittleMermaid, "LM"}, {&UIManager::CoverImagesCinderella, "C"},
        {&UIManager::CoverImagesUglyD, "UD"},         {&UIManager::CoverImagesPuss, "PB"},
        {&UIManager::CoverImagesSnowW, "SW"},
    };
    for (auto [field, story] : arrays) {
        auto& list = ui.*field;
        list.clear();
        for (int language = 1; language <= 5; ++language) list.push_back(cover(story, language));
    }
}

// Loads the menu scene (build index 0) and runs its start-up, with the covers filled in
// between, as the scene author would have.
inline UIManager* openMenu(pb::test::Harness& h) {
    EXPECT_TRUE(h.engine().scenes().loadScene(0));
    h.frames(1);
    pb::Object* o = h.world().find("UIManager");
    UIManager* ui = o ? o->get<UIManager>() : nullptr;
    EXPECT_NE(ui, nullptr) << "the menu scene did not load";
    if (!ui) return nullptr;
    fillCovers(*ui);
    h.frames(1);
    return ui;
}

// The pages in the order L N S LM C UD PB SW Set Sug, then the settings sub-pages
// (language, name, terms): 'S' shown, 'H' hidden.
inline constexpr const char* kPageNames[] = {"Language",    "Name",     "Stories",          "LittleMermaid",
                                             "Cinderella",  "UglyDuckling", "PussInBoots", "SnowWhite",
                                             "Settings",    "Suggested", "SettingsLanguage", "SettingsName",
                                             "SettingsTerms"};

inline std::string pages(pb::World& w) {
    std::string out;
    for (const char* name : kPageNames) {
        pb::Object* o = root(w, name);
        out += !o ? '?' : o->activeSelf() ? 'S' : 'H';
    }
    return out;
}

inline void setPages(pb::World& w, bool shown) {
    for (const char* name : kPageNames)
        if (pb::Object* o = root(w, name)) o->setActive(shown);
}

// Clips started by the object named `source`.
inline int playsOf(pb::test::Harness& h, std::string_view source) {
    int n = 0;
    for (const auto& p : h.audio().played()) n += p.source == source;
    return n;
}

// Log lines that contain `text`.
inline size_t linesWith(pb::test::Harness& h, std::string_view text) {
    size_t n = 0;
    for (const auto& line : h.log().lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// Calls a handler by its registered name, as a wired button does.
inline void call(pb::Component& c, std::string_view handler) {
    const pb::Handler* fn = c.classInfo().handler(handler);
    ASSERT_NE(fn, nullptr) << "no handler " << handler;
    (*fn)(c);
}

struct ShellTest : ::testing::Test {
    void SetUp() override { resetStatics(); }
    void TearDown() override { resetStatics(); }
};

}  // namespace shelltest
