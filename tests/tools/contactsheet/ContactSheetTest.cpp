// The contact sheet: a folder of two pages gives one sheet of two cells, each showing its page
// (a page waiting to fade in shows all the same); a missing folder is an error; one SVG is
// drawn at the size asked for.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/RgbaImage.h"
#include "tests/support/Harness.h"
#include "tools/contactsheet/ContactSheet.h"
#include "tools/contactsheet/SvgPreview.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Reads a written PNG back from disk, so that the checks look at the saved file and not at the
// renderer's memory.
struct Png {
    FramePixels s;
    explicit Png(const fs::path& p) : s(RgbaImage::png(p).pixels()) {}
    // 0xRRGGBB at x, y from the top-left.
    uint32_t at(int x, int y) const {
        // Rows are packed without padding, four bytes a pixel: in an image 10 wide, (2, 1) starts
        // at byte (10 + 2) * 4 = 48.
        const auto* p = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
        // Alpha is left out, so a comparison says nothing about how opaque the pixel is.
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Writes a page whose root group has the given alpha, with a picture stretched over the whole page
// and a 300 unit square of the given colour on top in the middle. On a page 150 pixels wide the
// scale is 0.1, so the square is 30 pixels across. The doubled backslash is JSON escaping for a
// single one in the picture key.
void writePage(const fs::path& dir, const char* file, const char* colour, float alpha) {
    std::ofstream(dir / file) << R"({"objects": [{"name": "Page", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, "components": [{"type": "WidgetGroup", "fields": {"alpha": )"
                              << alpha << R"(}}], "children": [
        {"name": "Art", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image", "fields": {"picture": "pics\\sky"}}]},
        {"name": "Dot", "rect": {"sizeDelta": [300, 300]},
         "components": [{"type": "Image", "fields": {"color": ")"
                              << colour << R"("}}]}]}]})";
}

// The second page is written with alpha 0, so its colours can turn up on the sheet only if the
// writer raises the group's alpha.
TEST(ContactSheet, TwoPagesGiveTwoCellsShowingTheirPages) {
    log::setConsole(false);
    test::TempDir content;
    fs::create_directories(content.path() / "pages");
    fs::create_directories(content.path() / "pics");
    // 150 x 84 has the proportions of a 1500 x 840 page, so the blue reaches the page's corners,
    // where it is sampled below.
    std::ofstream(content.path() / "pics" / "sky.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="150"
        height="84"><rect width="150" height="84" fill="#3366cc"/></svg>)";
    writePage(content.path() / "pages", "001.json", "#ff0000", 1);
    writePage(content.path() / "pages", "002.json", "#00ff00", 0);

    const fs::path out = content.path() / "sheet.png";
    ContactSheet sheet({.contentRoots = {content.path()}, .pagesKey = "pages", .out = out, .columns = 4,
                        .pageWidth = 150});
    ASSERT_TRUE(sheet.write()) << sheet.error();
    EXPECT_EQ(sheet.pages(), 2);
    // One sheet is enough for two pages, so the file keeps the plain name without a number.
    ASSERT_EQ(sheet.written(), std::vector<fs::path>{out});

    // Worked out from the same numbers the writer uses, to know where each cell lies in the file.
    const SheetLayout layout = SheetLayout::of(2, 4, 150);
    EXPECT_EQ(layout.columns, 2);  // no empty columns
    Png png(out);
    ASSERT_FALSE(png.s.empty());
    EXPECT_EQ(png.s.width, layout.width);
    EXPECT_EQ(png.s.height, layout.height);
    EXPECT_GE(layout.width, 2 * 150);
    EXPECT_EQ(layout.page(0).h, 84);
    const uint32_t dots[] = {0xff0000, 0x00ff00};
    for (int i = 0; i < 2; ++i) {
        const SheetLayout::Box p = layout.page(i);
        // Four pixels in from the corner is clear of the square, which covers 60 to 90 across and
        // 27 to 57 down; the next check hits its middle.
        EXPECT_EQ(png.at(p.x + 4, p.y + 4), 0x3366ccu) << "page " << i + 1;
        EXPECT_EQ(png.at(p.x + p.w / 2, p.y + p.h / 2), dots[i]) << "page " << i + 1;
    }
    // The gap between the cells is the sheet, not a page.
    EXPECT_NE(png.at(layout.page(1).x - 2, layout.page(1).y + 4), 0x3366ccu);
}

// The error must name the folder key that was asked for, and a failed run must leave no output
// file behind.
TEST(ContactSheet, AFolderWithoutPagesIsAnError) {
    log::setConsole(false);
    test::TempDir content;
    ContactSheet sheet({.contentRoots = {content.path()}, .pagesKey = "nothing", .out = content.path() / "x.png"});
    EXPECT_FALSE(sheet.write());
    EXPECT_NE(sheet.error().find("nothing"), std::string::npos) << sheet.error();
    EXPECT_FALSE(fs::exists(content.path() / "x.png"));
}

// Only the width is given, so the height has to follow from the SVG's own 20 x 10: 200 * 10 / 20 =
// 100.
TEST(ContactSheet, OneSvgIsDrawnAtTheSizeAskedFor) {
    log::setConsole(false);
    test::TempDir dir;
    const fs::path svg = dir.path() / "half.svg";
    // The left half opaque, the right half transparent: the background shows there.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
        <rect width="10" height="10" fill="#ff8000"/></svg>)";
    std::string error;
    ASSERT_TRUE(writeSvgPreview({.svg = svg, .width = 200, .out = dir.path() / "p.png",
                                 .background = Color{0, 0, 1, 1}},
                                error))
        << error;
    Png png(dir.path() / "p.png");
    ASSERT_FALSE(png.s.empty());
    EXPECT_EQ(png.s.width, 200);
    EXPECT_EQ(png.s.height, 100);
    // x = 50 is in the painted left half and x = 150 in the empty right half, where the blue
    // background must come through.
    EXPECT_EQ(png.at(50, 50), 0xff8000u);
    EXPECT_EQ(png.at(150, 50), 0x0000ffu);
    EXPECT_FALSE(
        writeSvgPreview({.svg = dir.path() / "none.svg", .width = 10, .out = dir.path() / "n.png", .background = {}},
                        error));
}

}  // namespace
}  // namespace pb
