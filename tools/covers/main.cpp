// covers: draws the five language versions of one story's cover. The illustration (an SVG
// without text) is rasterised, a banner is laid across its lower part and the story's title is
// written on it in DejaVu Sans Bold, shrunk or split over two lines until it fits.
//
//   covers STORY ART.svg BANNER.svg FONT.ttf OUT_PREFIX
//
// STORY is the menu's story number (1 Little Mermaid ... 5 Snow White); the pictures are
// OUT_PREFIX_eng.png, _ger, _esp, _cro and _hun. The titles are the texts of the story list's
// labels in the language manager's table, so every title is written in one place only.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localisation/MenuTexts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 960;
// The banner's box on the cover, and the part of it that text may use.
constexpr SDL_Rect kBanner{20, 748, 680, 196};
constexpr SDL_Rect kTextBox{104, 780, 512, 128};
constexpr SDL_Color kInk{59, 53, 97, 255};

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

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadSvg(const fs::path& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    Surface s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!s) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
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
        TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), size);
        if (!font) return {};
        const int lineHeight = TTF_FontLineSkip(font);
        for (const auto& lines : options) {
            // A single line is preferred down to a middling size before splitting.
            if (lines.size() == 2 && size > 52) continue;
            bool fits = int(lines.size()) * lineHeight <= kTextBox.h + 8;
            for (const auto& l : lines) fits = fits && textWidth(font, l) <= kTextBox.w;
            if (fits) {
                TTF_CloseFont(font);
                return {lines, size};
            }
        }
        TTF_CloseFont(font);
    }
    return {};
}

bool drawCover(const Surface& art, const Surface& banner, const fs::path& fontFile, const std::string& title,
               const fs::path& out) {
    Surface cover(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!cover) return false;
    SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(art.get(), nullptr, cover.get(), nullptr);
    SDL_Rect b = kBanner;
    SDL_SetSurfaceBlendMode(banner.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(banner.get(), nullptr, cover.get(), &b);

    const Layout layout = layoutTitle(fontFile, title);
    if (layout.lines.empty()) {
        std::fprintf(stderr, "covers: \"%s\" does not fit the banner\n", title.c_str());
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), layout.size);
    if (!font) return false;
    const int lineHeight = TTF_FontLineSkip(font);
    int y = kTextBox.y + (kTextBox.h - int(layout.lines.size()) * lineHeight) / 2;
    for (const auto& line : layout.lines) {
        Surface text(TTF_RenderUTF8_Blended(font, line.c_str(), kInk));
        if (!text) {
            TTF_CloseFont(font);
            return false;
        }
        SDL_Rect at{kTextBox.x + (kTextBox.w - text->w) / 2, y, text->w, text->h};
        SDL_BlitSurface(text.get(), nullptr, cover.get(), &at);
        y += lineHeight;
    }
    TTF_CloseFont(font);
    return IMG_SavePNG(cover.get(), out.string().c_str()) == 0;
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

    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "covers: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        const Surface picture = loadSvg(art, kWidth, kHeight);
        const Surface banner = loadSvg(bannerFile, kBanner.w, kBanner.h);
        if (!picture || !banner) {
            std::fprintf(stderr, "covers: cannot draw %s or %s: %s\n", art.string().c_str(),
                         bannerFile.string().c_str(), SDL_GetError());
            status = 1;
        }
        for (size_t i = 0; status == 0 && i < kLanguages.size(); ++i) {
            const fs::path out = prefix.string() + "_" + kLanguages[i] + ".png";
            if (!drawCover(picture, banner, font, std::string((*names)[i]), out)) {
                std::fprintf(stderr, "covers: cannot write %s: %s\n", out.string().c_str(), SDL_GetError());
                status = 1;
            }
        }
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
