/*
 * Loads the page templates of a folder and draws them cell by cell on offscreen targets, saving
 * each as a PNG. One world with a camera, a canvas, a page area and a number label serves the
 * whole run: each page is copied into the area, run for some frames, drawn with the viewport moved
 * over its cell, and destroyed before the next. SheetLayout supplies the pixel geometry, counted
 * from the top, while the viewport is placed from the bottom.
 */
#include "tools/contactsheet/ContactSheet.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace fs = std::filesystem;

namespace {

constexpr Color kSheet = rgb8(32, 32, 38);
constexpr Color kBacking = rgb8(58, 58, 68);
constexpr Color kCaptionInk{0.91f, 0.91f, 0.94f, 1};
// Sits in a caption strip of 120 units; on a page 300 pixels wide, a scale of 0.2, it comes to 16
// pixels.
constexpr float kCaptionFont = 80;  // canvas units
constexpr int kFramesPerSecond = 30;

// A folder of its own for the engine's settings file, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the final name over the X characters, so it needs a writable string. On
        // failure path_ stays empty.
        std::string pattern = (fs::temp_directory_path() / "pb-contactsheet-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would be a second owner that removes the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

Object* widget(World& w, Object* parent, const char* name, Vec2 pos, Vec2 size) {
    Object* o = w.create(name, parent);
    WidgetRect& r = o->makeWidget();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

// sheet.png with n = 2 becomes sheet-2.png in the same folder.
fs::path numbered(const fs::path& out, int n) {
    fs::path p = out;
    p.replace_filename(fmt::format("{}-{}{}", out.stem().string(), n, out.extension().string()));
    return p;
}

}  // namespace

// Ten pages in 4 columns at 300 pixels: 3 rows, scale 0.2, pages 168 high, captions 24, gaps 12.
// The sheet is then 4 * 300 + 5 * 12 = 1260 wide and 3 * 192 + 4 * 12 = 624 high.
SheetLayout SheetLayout::of(int pages, int columns, int pageWidth) {
    SheetLayout l;
    // Must come before the clamp, whose upper bound may not be below its lower bound of 1.
    pages = std::max(pages, 1);
    l.columns = std::clamp(columns, 1, pages);
    l.rows = (pages + l.columns - 1) / l.columns;
    l.pageWidth = std::max(pageWidth, 16);
    const float s = l.scale();
    l.pageHeight = int(std::lround(kPageUnits[1] * s));
    // The floors of 8 and 4 pixels keep captions and gaps present on tiny pages, where the scaled
    // sizes would round to almost nothing.
    l.captionHeight = std::max(8, int(std::lround(kCaptionUnits * s)));
    l.gap = std::max(4, int(std::lround(kGapUnits * s)));
    l.width = l.columns * l.pageWidth + (l.columns + 1) * l.gap;
    l.height = l.rows * (l.pageHeight + l.captionHeight) + (l.rows + 1) * l.gap;
    return l;
}

float SheetLayout::scale() const { return float(pageWidth) / kPageUnits[0]; }

// i counts from 0 within one sheet, row by row. With the sizes above, page 5 is column 1, row 1,
// at x = 12 + 312 = 324 and y = 12 + 204 = 216.
SheetLayout::Box SheetLayout::page(int i) const {
    const int col = i % columns, row = i / columns;
    return {gap + col * (pageWidth + gap), gap + row * (pageHeight + captionHeight + gap), pageWidth, pageHeight};
}

SheetLayout::Box SheetLayout::caption(int i) const {
    const Box p = page(i);
    return {p.x, p.y + p.h, p.w, captionHeight};
}

ContactSheet::ContactSheet(SheetOptions options) : options_(std::move(options)) {}

// Stops at the first sheet that fails; sheets saved before it stay on disk and in written().
bool ContactSheet::write() {
    written_.clear();
    error_.clear();
    if (options_.out.empty()) {
        error_ = "no output file given";
        return false;
    }
    // Declared before the engine so that it is destroyed after it: the folder has to outlive the
    // engine whose settings file lies in it.
    ScratchFolder scratch;
    EngineOptions eo;
    eo.contentRoots = options_.contentRoots;
    eo.settingsFile = scratch.path().empty() ? fs::path() : scratch.path() / "settings.db";
    Engine engine(std::move(eo));
    const auto pages = engine.resources().loadAll<Template>(options_.pagesKey);
    pages_ = int(pages.size());
    if (pages.empty()) {
        error_ = fmt::format("no page templates in the folder \"{}\" of the content roots", options_.pagesKey);
        return false;
    }

    // The book's page area on a canvas, and the page number under it: the cell is centred.
    World& world = engine.world();
    world.create("Main Camera")->add<Camera>();
    Object* canvas = world.create("Canvas");
    canvas->add<Canvas>();
    const Vec2 pageUnits{SheetLayout::kPageUnits[0], SheetLayout::kPageUnits[1]};
    // Raised by half a caption, the area spans -360 to 480 and the number strip -480 to -360.
    // Together they are 960 units centred on 0, which lets the drawing below aim the viewport's
    // middle at the cell's middle.
    Object* area = widget(world, canvas, "PageArea", {0, SheetLayout::kCaptionUnits / 2}, pageUnits);
    auto* number = widget(world, canvas, "PageNumber", {0, -pageUnits.y / 2},
                          {pageUnits.x, SheetLayout::kCaptionUnits})
                       ->add<TextLabel>();
    number->fontSize = kCaptionFont;
    number->color = kCaptionInk;
    number->alignment = TextAlign::Center;
    number->wrap = false;

    // Pages per sheet: whole rows, below the pixel limit.
    int perSheet = options_.pagesPerSheet > 0 ? options_.pagesPerSheet : pages_;
    const int columns = std::max(options_.columns, 1);
    // Each pass drops to the next smaller count of whole rows: with 4 columns, 10 pages go to 8
    // and then 4. A single row is the least, and is kept even when it is over the limit.
    while (perSheet > columns) {
        const SheetLayout l = SheetLayout::of(perSheet, columns, options_.pageWidth);
        // Widened before multiplying, as the product of two large sides may not fit an int.
        if (long(l.width) * long(l.height) <= kMaxSheetPixels) break;
        perSheet = std::max(columns, (perSheet - 1) / columns * columns);
    }
    const int sheets = (pages_ + perSheet - 1) / perSheet;

    for (int sheet = 0; sheet < sheets; ++sheet) {
        const int first = sheet * perSheet;
        const int count = std::min(perSheet, pages_ - first);
        // Laid out for the pages it really holds, so a last sheet with fewer pages comes out
        // smaller.
        const SheetLayout layout = SheetLayout::of(count, columns, options_.pageWidth);
        OffscreenTarget target(layout.width, layout.height);
        if (!target.ok()) {
            error_ = fmt::format("no sheet of {} x {} pixels: {}", layout.width, layout.height, target.error());
            return false;
        }
        // Painter and caches belong to this target's renderer, so they are made anew for each
        // sheet.
        Painter painter(target.renderer());
        PictureCache pictures(target.renderer());
        if (!options_.pictureCache.empty()) pictures.useDiskCache(options_.pictureCache);
        TextCache texts(target.renderer());
        WorldRenderer renderer(painter, pictures, texts);
        target.clear(kSheet);

        const float s = layout.scale();
        Screen viewport;
        viewport.width = int(std::lround(Canvas::kReferenceSize.x * s));
        viewport.height = int(std::lround(Canvas::kReferenceSize.y * s));
        for (int i = 0; i < count; ++i) {
            // Counts from 1 across all sheets: with 8 pages a sheet, the second sheet starts at 9.
            const int n = first + i + 1;
            // A page the store could not load stays a blank cell with its number.
            const auto& tpl = pages[size_t(n - 1)];
            Object* copy = tpl && tpl->root ? world.instantiate(*tpl->root, area) : nullptr;
            // Pages wait to fade in; here they show at once.
            if (auto* group = copy ? copy->get<WidgetGroup>() : nullptr) group->alpha = 1;
            number->text = std::to_string(n);
            // At least one frame runs, even for zero seconds, so that the new copy and number are
            // processed before drawing.
            const int frames = std::max(1, int(std::lround(options_.seconds * kFramesPerSecond)));
            for (int f = 0; f < frames; ++f) engine.frame();

            const SheetLayout::Box page = layout.page(i), caption = layout.caption(i);
            const float centreX = float(page.x) + float(page.w) / 2;
            // Turns the cell's middle from top-down to bottom-up. On a sheet 624 high, a first-row
            // cell at y = 12 and 192 high is centred at 624 - 108 = 516.
            const float centreY = float(layout.height) - (float(page.y) + float(page.h + caption.h) / 2);
            viewport.offset = {centreX - float(viewport.width) / 2, centreY - float(viewport.height) / 2};
            engine.screen() = viewport;
            // Cuts off whatever a page draws beyond its cell, which would otherwise cover its
            // neighbours.
            target.clip(PixelRect{page.x, page.y, page.w, page.h + caption.h});
            target.fill({page.x, page.y, page.w, page.h}, kBacking);
            renderer.render(world, viewport, layout.height, engine.clock().time());
            target.clip(std::nullopt);
            pictures.endFrame();
            texts.endFrame();

            // All pages share one area, so this copy has to go before the next is made, or both
            // would be drawn in the next cell.
            if (copy) world.destroy(copy);
            engine.frame();
        }
        const fs::path file = sheets == 1 ? options_.out : numbered(options_.out, sheet + 1);
        if (!savePng(target.pixels(), file)) {
            error_ = fmt::format("the sheet {} could not be written", file.string());
            return false;
        }
        written_.push_back(file);
    }
    return true;
}

}  // namespace pb
