// Every label of every scene holds its real texts inside its rect, in all five languages: the
// menu's labels as the language manager and the localised labels write them, each story
// scene's own labels, its page texts and its quest instructions (with a name in front). A text
// is measured with the font the book draws with, wrapped as a wrapping label wraps; a label
// that shrinks to fit is left out, as it always fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "localisation/LocalisedLabel.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TrueTypeFont.h"
#include "story/FadeControl.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

class Measure {
public:
    // Lines of `text` as a label of `width` units wraps them (at spaces and line breaks).
    std::vector<std::string> lines(const std::string& text, int size, float width, bool wrap) {
        std::vector<std::string> out;
        std::istringstream paragraphs(text);
        for (std::string paragraph; std::getline(paragraphs, paragraph);) {
            if (!wrap) {
                out.push_back(paragraph);
                continue;
            }
            std::string line;
            std::istringstream words(paragraph);
            for (std::string word; words >> word;) {
                const std::string longer = line.empty() ? word : line + " " + word;
                if (!line.empty() && font(size).width(longer) > width) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            out.push_back(line);
        }
        if (!text.empty() && text.back() == '\n') out.emplace_back();
        return out;
    }

    // Why the text does not fit, or empty when it does.
    std::string misfit(const TextLabel& label, const std::string& text) {
        const int size = static_cast<int>(std::lround(label.fontSize));
        const Vec2 rect = label.object().localRect().size;
        const auto ls = lines(text, size, rect.x, label.wrap);
        int widest = 0;
        for (const auto& l : ls) widest = std::max(widest, font(size).width(l));
        const int height = static_cast<int>(ls.size()) * font(size).lineSkip();
        // Half a pixel per line of slack for the rounding of glyph advances.
        if (widest <= rect.x + 1 && height <= rect.y + 1) return {};
        std::ostringstream why;
        why << label.object().name() << " (" << rect.x << " x " << rect.y << ", size " << size << "): \"" << text
            << "\" takes " << widest << " x " << height << " in " << ls.size() << " line(s)";
        return why.str();
    }

private:
    TrueTypeFont& font(int size) {
        auto& f = fonts_[size];
        if (!f) f = std::make_unique<TrueTypeFont>(TextCache::kDefaultFont, size);
        return *f;
    }
    std::map<int, std::unique_ptr<TrueTypeFont>> fonts_;
};

template <typename Fn>
void eachObject(Object& o, const Fn& fn) {
    fn(o);
    for (const auto& c : o.children()) eachObject(*c, fn);
}

struct LabelFitTest : ContentTest {
    Measure measure;
    std::vector<std::string> misfits;

    void check(const TextLabel& label, const std::string& text) {
        if (label.shrinkToFit || text.empty()) return;
        if (std::string why = measure.misfit(label, text); !why.empty()) misfits.push_back(why);
    }

    // Every label of the loaded scene with the text it shows in `language`.
    void checkScene(Harness& run, int language) {
        for (const auto& root : run.world().roots())
            eachObject(*root, [&](Object& o) {
                const auto* label = o.get<TextLabel>();
                if (!label) return;
                const auto* localised = o.get<LocalisedLabel>();
                const std::string* text = localised ? localised->textFor(language) : nullptr;
                check(*label, text ? *text : label->text);
            });
    }
};

TEST_F(LabelFitTest, EveryMenuLabelFitsInEveryLanguage) {
    for (int language = 1; language <= 5; ++language) {
        SCOPED_TRACE(language);
        SetUp();
        Harness run{contentOptions()};
        Settings& store = run.engine().settings();
        store.setInt("LanguageEnteredCheck", 1);
        store.setInt("NameEnteredCheck", 1);
        store.setInt("LangIndexNumber", language);
        store.setString("PlayerName", "Anna");
        ASSERT_TRUE(run.engine().scenes().loadScene(0));
        run.frames(2);
        checkScene(run, language);
    }
    EXPECT_EQ(misfits, std::vector<std::string>{});
}

TEST_F(LabelFitTest, EveryStoryLabelPageAndInstructionFits) {
    // The story scenes by build index, and the scene of each language's narration.
    struct Scene {
        int index;
        int language;
    };
    const Scene scenes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}, {7, 2}, {8, 4}, {11, 1}};
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.index);
        SetUp();
        MenuLanguage::languageIndex = s.language;
        UIManager::pName = "Anna";
        Harness run{contentOptions()};
        ASSERT_TRUE(run.engine().scenes().loadScene(s.index));
        run.frames(2);
        checkScene(run, s.language);
        Object* book = run.world().find("FlipPagesBook");
        auto* story = book ? book->get<FadeControl>() : nullptr;
        if (!story) continue;
        // The lists are filled by the start button.
        run.tap("StartJourneyButton");
        run.frames(2);
        const TextLabel* page = run.world().find("PageText") ? run.get("PageText").get<TextLabel>() : nullptr;
        ASSERT_NE(page, nullptr);
        for (const auto& text : story->SceneParagraphs) check(*page, text);
        if (const TextLabel* quest = story->GameSceneTMProTxt.get())
            for (size_t q = 0; q < story->QuestGoalsParagraph.size(); ++q)
                check(*quest, "Anna" + std::string(q >= 1 ? "," : "") + story->QuestGoalsParagraph[q]);
    }
    EXPECT_EQ(misfits, std::vector<std::string>{});
}

}  // namespace
}  // namespace pb::test
