// ContactSheet: the pages of a story's page folder drawn small, side by side, on one or a few
// PNG sheets, so that a reviewer sees the whole book at once. Each page is a copy of its
// template in a page area of the book's size (1500 x 840 canvas units), run for a moment of
// game time (entrance tweens settle) and drawn by the game's own renderer, with its page
// number underneath. Transparent parts of a page show the dark backing of its cell.
//
//   ContactSheet sheet({.contentRoots = {content, generated}, .pagesKey = "_scenes\\_lm_s_eng",
//                       .out = "lm.png"});
//   if (!sheet.write()) std::fprintf(stderr, "%s\n", sheet.error().c_str());
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pb {

struct SheetOptions {
    std::vector<std::filesystem::path> contentRoots;
    std::string pagesKey;  // a folder key of page templates
    std::filesystem::path out;
    int columns = 8;
    int pageWidth = 300;    // pixels across one page
    int pagesPerSheet = 0;  // 0: as many as fit a sheet of kMaxSheetPixels
    float seconds = 1;      // game time each copy runs before it is drawn
    std::filesystem::path pictureCache{};  // SVG rasterisations kept between runs; empty: none
};

// Where things go on a sheet, in pixels from its top-left corner.
struct SheetLayout {
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    static constexpr float kPageUnits[2] = {1500, 840};
    static constexpr float kCaptionUnits = 120;  // the strip under a page, canvas units
    static constexpr float kGapUnits = 60;       // between cells and around them

    int columns = 1;
    int rows = 1;
    int pageWidth = 0;
    int pageHeight = 0;
    int captionHeight = 0;
    int gap = 0;
    int width = 0;
    int height = 0;

    // The layout of `pages` pages (at least one) in `columns` columns, pages `pageWidth` wide.
    static SheetLayout of(int pages, int columns, int pageWidth);
    // Pixels per canvas unit.
    float scale() const;
    // The i-th page of the sheet and the strip under it.
    Box page(int i) const;
    Box caption(int i) const;
};

class ContactSheet {
public:
    // Sheets are kept below this many pixels; more pages go on further sheets.
    static constexpr long kMaxSheetPixels = 48L * 1000 * 1000;

    explicit ContactSheet(SheetOptions options);

    // Draws every page and writes the sheets: `out` itself when one is enough, else
    // out-1.png, out-2.png... False, with error(), when nothing could be drawn or written.
    bool write();

    const std::vector<std::filesystem::path>& written() const { return written_; }
    int pages() const { return pages_; }
    const std::string& error() const { return error_; }

private:
    SheetOptions options_;
    std::vector<std::filesystem::path> written_;
    int pages_ = 0;
    std::string error_;
};

}  // namespace pb
