// Label textures: shaped text rasterised again only when the glyphs change, fonts that cannot be opened,
// and the letters of the five languages.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "platform/core/World.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

using namespace pb::test;

// The tests put labels through a TextCache on a software renderer and watch its rasterisation
// counter, which tells reused text from text made again. A label is changed in place and passed to
// get with a pixel size and a wrap width; get returns the text's size with its texture or glyph
// quads, or null when there is nothing to draw. The highlight's spans are asked for after get. The
// cache borrows the target's renderer, so the target is declared first and destroyed last.
struct TextCacheTest : ::testing::Test {
    log::Capture log;
    World world;
    SoftwareTarget target;
    SDL_Renderer* renderer = target.renderer;
    std::unique_ptr<TextCache> cache = std::make_unique<TextCache>(*renderer);
    // Each call adds a new object to the fixture's world, so labels with equal text are still
    // separate labels to the cache.
    TextLabel* label(std::string text) {
        auto* t = world.create("label")->add<TextLabel>();
        t->text = std::move(text);
        return t;
    }
};

// A highlighting label: moving the highlight measures and rasterises nothing; a range over a
// line break is one span per line, each inside the texture.
TEST_F(TextCacheTest, AHighlightMovesWithoutRasterising) {
    TextLabel* t = label("The fish swam home. The crab laughed and laughed.");
    t->highlightColor = {1, 0, 0, 1};
    t->alignment = TextAlign::Center;
    const TextCache::Text* text = cache->get(*t, 24, 260);
    ASSERT_NE(text, nullptr);
    // With a highlight colour but no range set yet, there is nothing to mark.
    EXPECT_TRUE(cache->highlight(*t).empty());
    const uint64_t once = cache->rasterisations();
    struct Range {
        size_t begin, end;
        size_t spans;
    };
    // The text has 49 characters: the first sentence is 0 to 19 and the second starts at 20. At
    // 260 pixels it wraps to three lines, the first sentence filling one and the second two. An
    // end of 50 lies past the text and must be tolerated.
    for (const Range r : {Range{0, 19, 1}, Range{20, 50, 2}, Range{0, 50, 3}}) {
        t->highlightBegin = r.begin;
        t->highlightEnd = r.end;
        ASSERT_NE(cache->get(*t, 24, 260), nullptr);
        const auto& spans = cache->highlight(*t);
        ASSERT_EQ(spans.size(), r.spans) << r.begin;
        for (const auto& s : spans) {
            EXPECT_GT(s.width, 0);
            EXPECT_GE(s.x, 0);
            // The size is the one from the first get, since moving the highlight leaves the
            // texture as it was.
            EXPECT_LE(s.x + s.width, text->width);
            EXPECT_LE(s.y + s.height, text->height + 4);
        }
    }
    EXPECT_EQ(cache->rasterisations(), once);
    t->clearHighlight();
    EXPECT_TRUE(cache->highlight(*t).empty());
}

TEST_F(TextCacheTest, RasterisedAgainOnlyWhenTheGlyphsChange) {
    TextLabel* t = label("פעם אחת היה שועל קטן ועוד שועל");
    const TextCache::Text* first = cache->get(*t, 24, 2000);
    ASSERT_NE(first, nullptr);
    // Kept as a number, because the steps below change what this label's text measures.
    const int oneLine = first->height;

    struct Step {
        const char* what;
        std::function<void()> change;
        int pixelSize, wrap;
        bool rasterises;
    };
    // The steps run in order on one label and each starts from what the last one left. The final
    // step needs the wrap = false before it: only then does going from 1500 to 900 change no
    // glyphs.
    const Step steps[] = {
        {"nothing", [] {}, 24, 2000, false},
        {"colour", [&] { t->color = {1, 0, 0, 1}; }, 24, 2000, false},
        {"same text again", [&] { t->text = "פעם אחת היה שועל קטן ועוד שועל"; }, 24, 2000, false},
        {"vertical alignment only", [&] { t->alignment = TextAlign::BottomLeft; }, 24, 2000, false},
        {"line alignment", [&] { t->alignment = TextAlign::Center; }, 24, 2000, true},
        {"text", [&] { t->text = "הסוף"; }, 24, 2000, true},
        {"pixel size", [] {}, 30, 2000, true},
        {"wrap width", [] {}, 30, 1500, true},
        {"no wrapping", [&] { t->wrap = false; }, 30, 1500, true},
        {"width while not wrapping", [] {}, 30, 900, false},
    };
    for (const Step& s : steps) {
        // The counter only grows, so each step is judged by the difference, and a change must cost
        // exactly one rasterisation.
        const uint64_t before = cache->rasterisations();
        s.change();
        ASSERT_NE(cache->get(*t, s.pixelSize, s.wrap), nullptr) << s.what;
        EXPECT_EQ(cache->rasterisations() - before, s.rasterises ? 1u : 0u) << s.what;
    }

    // Wrapping narrower makes more lines.
    TextLabel* wrapped = label("פעם אחת היה שועל קטן ועוד שועל");
    // A single line at 2000 becomes taller than two lines at 150.
    EXPECT_GT(cache->get(*wrapped, 24, 150)->height, 2 * oneLine);
    // Empty text gives null, the same answer as a font that can't be opened.
    EXPECT_EQ(cache->get(*label(""), 24, 100), nullptr);
}

// A start lays its first frame's text out before there is a renderer: the textures are made
// when each label is next asked for with one, as they would have been, rasterising nothing.
TEST_F(TextCacheTest, TextLaidOutBeforeThereIsARendererIsDrawnWithoutRasterisingAgain) {
    TextLabel* glyphs = label("12:30");
    TextLabel* shaped = label("פעם אחת היה שועל קטן");
    TextLabel* lines = label("The fish swam home. The crab laughed and laughed.");
    lines->highlightColor = {1, 0, 0, 1};
    TextCache ahead;
    for (TextLabel* t : {glyphs, shaped, lines}) ahead.get(*t, 24, 260);
    const uint64_t laidOut = ahead.rasterisations();
    // Three labels cost more than three rasterisations, so at least one of them takes several.
    EXPECT_GT(laidOut, 3u);
    EXPECT_EQ(ahead.rasteriseSeconds(), 0);  // not the drawing thread's time

    ahead.useRenderer(*renderer);
    // Draws a texture stretched over the cleared target and returns the surface's bytes. Both
    // caches' textures pass through the same surface, so equal pictures give equal bytes, row
    // padding included.
    const auto pixels = [&](SDL_Texture* t) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        const auto* p = static_cast<const uint8_t*>(target.surface->pixels);
        return std::vector<uint8_t>(p, p + target.surface->pitch * target.surface->h);
    };
    for (TextLabel* t : {glyphs, shaped, lines}) {
        const TextCache::Text* late = ahead.get(*t, 24, 260);
        const TextCache::Text* now = cache->get(*t, 24, 260);
        ASSERT_NE(late, nullptr) << t->text;
        ASSERT_NE(now, nullptr) << t->text;
        EXPECT_EQ(late->width, now->width) << t->text;
        EXPECT_EQ(late->height, now->height) << t->text;
        ASSERT_EQ(late->glyphs.size(), now->glyphs.size()) << t->text;
        // Quads laid out without a renderer had no texture to point at; each must have its page by
        // now.
        for (const TextCache::GlyphQuad& q : late->glyphs) EXPECT_NE(q.page, nullptr) << t->text;
        // A label made only of glyph quads has no texture to compare, so its quad count and pages
        // stand for it.
        if (now->texture) {
            ASSERT_NE(late->texture, nullptr) << t->text;
            EXPECT_EQ(pixels(late->texture), pixels(now->texture)) << t->text;
        }
    }
    EXPECT_EQ(ahead.rasterisations(), laidOut);
    // Characters 4 up to but not including 8 are "fish", on one line and so one span. The layout
    // made ahead has to be enough to place it.
    lines->highlightBegin = 4;
    lines->highlightEnd = 8;
    EXPECT_EQ(ahead.highlight(*lines).size(), 1u);
}

TEST_F(TextCacheTest, EachLabelHasItsOwnTexture) {
    TextLabel* a = label("אחד");
    TextLabel* b = label("אחד");
    SDL_Texture* ta = cache->get(*a, 20, 100)->texture;
    SDL_Texture* tb = cache->get(*b, 20, 100)->texture;
    EXPECT_NE(ta, tb);
    // Asking for b in between must not have replaced a's texture. Three gets, two rasterisations.
    EXPECT_EQ(cache->get(*a, 20, 100)->texture, ta);
    EXPECT_EQ(cache->rasterisations(), 2u);
}

TEST_F(TextCacheTest, AMissingFontIsLoggedOnceAndDrawsNothing) {
    TextCache noFont(*renderer, "/nonexistent/font.ttf");
    // Ten gets with ten new labels and two pixel sizes still log one line, so the failure has to
    // be remembered for the font and not for a label or a size.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(noFont.get(*label("a"), 20, 100), nullptr);
        EXPECT_EQ(noFont.get(*label("b"), 32, 100), nullptr);
    }
    EXPECT_EQ(mentions(log, "/nonexistent/font.ttf"), 1u);
    EXPECT_EQ(noFont.rasterisations(), 0u);
}

TEST_F(TextCacheTest, TheFontHasTheLettersOfEveryLanguage) {
    // SDL_ttf counts its initialisations, so the TTF_Quit below undoes only this one. The font
    // must be closed before it.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(TextCache::kDefaultFont, 20);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Unicode code points, such as 0x10D for č, 0x151 for ő and 0x1E9E for ẞ.
    for (Uint32 cp : {0x10Du, 0x107u, 0x111u, 0x161u, 0x17Eu, 0x151u, 0x171u, 0xFCu, 0xF1u, 0xA1u, 0x1E9Eu, 0x10Cu})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << std::hex << cp;
    TTF_CloseFont(font);
    TTF_Quit();
    EXPECT_NE(cache->get(*label("¡Ñandú! Čudo, ẞ"), 24, 1000), nullptr);
}

}  // namespace
}  // namespace pb
