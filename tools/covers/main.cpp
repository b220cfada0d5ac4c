// covers: draws the five language versions of one story's cover. The illustration (an SVG
// without text) is rasterised, a banner is laid across its lower part and the story's title is
// written on it in DejaVu Sans Bold, shrunk or split over two lines until it fits.
//
//   covers STORY ART.svg BANNER.svg FONT.ttf OUT_PREFIX
//
// STORY is the menu's story number (1 Little Mermaid ... 5 Snow White); the pictures are
// OUT_PREFIX_eng.png, _ger, _esp, _cro and _hun. The titles are the texts of the story list's
// labels in the language manager's table, so every title is written in one place only.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "localisation/MenuTexts.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/TrueTypeFont.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 960;
// The banner's box on the cover, and the part of it that text may use.
constexpr pb::PixelRect kBanner{20, 748, 680, 196};
constexpr pb::PixelRect kTextBox{104, 780, 512, 128};
constexpr pb::Color kInk = pb::rgb8(59, 53, 97);

constexpr std::array<const char*, 5> kLanguages{"eng", "ger", "esp", "cro", "hun"};
constexpr std::array<const char*, 5> kTitleFields{"LittleMermaidTitleTxt", "CinderellaTitleTxt",
                                                  "TheUglyDucklingTitleTxt", "PussInBootsTitleTxt",
                                                  "SnowWhiteTitleTxt"};

// The title in each language, from the language manager's table, or nothing when it has none.
std::optional<LanguageTexts> titles(int story) {
    const std::string_view field = kTitleFields[size_t(story - 1)];
    for (const MenuText& row : menuTexts())
        if (row.label == field) return row.texts;
    std::fprintf(stderr, "covers: the language manager has no label \"%s\"\n", std::string(field).c_str());
    return std::nullopt;
}

// The title as one or two lines and the font size at which they fit the text box.
struct Layout {
    std::vector<std::string> lines;
    int size = 0;
};

Layout layoutTitle(const fs::path& fontFile, const std::string& title) {
    std::vector<std::vector<std::string>> options{{title}};
    // Two-line splits, the most balanced first.
    std::vector<std::pair<size_t, size_t>> spaces;
    for (size_t i = 0; i < title.size(); ++i)
        if (title[i] == ' ') spaces.push_back({i > title.size() / 2 ? i - title.size() / 2 : title.size() / 2 - i, i});
    std::sort(spaces.begin(), spaces.end());
    for (const auto& [_, at] : spaces) options.push_back({title.substr(0, at), title.substr(at + 1)});

    for (int size = 72; size >= 30; size -= 2) {
        const pb::TrueTypeFont font(fontFile, size);
        if (!font.ok()) return {};
        const int lineHeight = font.lineSkip();
        for (const auto& lines : options) {
            // A single line is preferred down to a middling size before splitting.
            if (lines.size() == 2 && size > 52) continue;
            bool fits = int(lines.size()) * lineHeight <= kTextBox.h + 8;
            for (const auto& l : lines) fits = fits && font.width(l) <= kTextBox.w;
            if (fits) return {lines, size};
        }
    }
    return {};
}

bool drawCover(const pb::RgbaImage& art, const pb::RgbaImage& banner, const fs::path& fontFile,
               const std::string& title, const fs::path& out) {
    pb::RgbaImage cover = pb::RgbaImage::blank(kWidth, kHeight);
    if (cover.empty()) return false;
    cover.draw(art, 0, 0, false);
    cover.draw(banner, kBanner.x, kBanner.y);

    const Layout layout = layoutTitle(fontFile, title);
    if (layout.lines.empty()) {
        std::fprintf(stderr, "covers: \"%s\" does not fit the banner\n", title.c_str());
        return false;
    }
    const pb::TrueTypeFont font(fontFile, layout.size);
    if (!font.ok()) return false;
    const int lineHeight = font.lineSkip();
    int y = kTextBox.y + (kTextBox.h - int(layout.lines.size()) * lineHeight) / 2;
    for (const auto& line : layout.lines) {
        const pb::RgbaImage text = font.render(line, kInk);
        if (text.empty()) return false;
        cover.draw(text, kTextBox.x + (kTextBox.w - text.width()) / 2, y);
        y += lineHeight;
    }
    return cover.savePng(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: covers STORY ART.svg BANNER.svg FONT.ttf OUT_PREFIX\n");
        return 2;
    }
    const int story = std::atoi(argv[1]);
    const fs::path art = argv[2], bannerFile = argv[3], font = argv[4], prefix = argv[5];
    if (story < 1 || story > 5) {
        std::fprintf(stderr, "covers: the story number is 1 to 5, not \"%s\"\n", argv[1]);
        return 2;
    }
    std::error_code ec;
    fs::create_directories(prefix.parent_path(), ec);

    const auto names = titles(story);
    if (!names) return 1;

    const pb::RgbaImage picture = pb::RgbaImage::svg(art, kWidth, kHeight);
    const pb::RgbaImage banner = pb::RgbaImage::svg(bannerFile, kBanner.w, kBanner.h);
    if (picture.empty() || banner.empty()) {
        std::fprintf(stderr, "covers: cannot draw %s or %s: %s\n", art.string().c_str(), bannerFile.string().c_str(),
                     pb::sdlError().c_str());
        return 1;
    }
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        const fs::path out = prefix.string() + "_" + kLanguages[i] + ".png";
        if (!drawCover(picture, banner, font, std::string((*names)[i]), out)) {
            std::fprintf(stderr, "covers: cannot write %s: %s\n", out.string().c_str(), pb::sdlError().c_str());
            return 1;
        }
    }
    return 0;
}
