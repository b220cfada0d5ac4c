/*
 * Draws one picture file to a PNG through the same renderer that draws the game's worlds. The
 * output size is settled first, then a small world with a camera, a canvas and one image is set up
 * so that the picture fills the target exactly. Each failure returns false with its reason in the
 * error text, and the file is saved only after the picture is known to have been drawn.
 */
#include "tools/contactsheet/SvgPreview.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

namespace pb {

namespace {

constexpr int kCheck = 16;  // pixels
constexpr int kMaxSide = 8192;

void drawChecks(OffscreenTarget& target, int w, int h) {
    target.clear(rgb8(236, 236, 236));
    // Every second row starts one square in, and the skipped squares keep the light clear colour:
    // row 0 has dark squares at x = 0, 32, 64 and row 1 at 16, 48, 80.
    for (int y = 0; y < h; y += kCheck)
        for (int x = (y / kCheck % 2) * kCheck; x < w; x += 2 * kCheck)
            target.fill({x, y, kCheck, kCheck}, rgb8(204, 204, 204));
}

}  // namespace

bool writeSvgPreview(const PreviewOptions& o, std::string& error) {
    // Has to exist before the picture is read and drawn, since its lines are searched for the
    // cause at the end.
    const log::Capture failures;
    auto picture = readPictureFile(o.svg);
    if (!picture) {
        error = fmt::format("{} is not a picture that can be read", o.svg.string());
        return false;
    }
    picture->key = o.svg.filename().string();
    int w = o.width, h = o.height;
    // Only a missing height is derived, never a missing width. A very flat picture can round to 0
    // and is then refused below.
    if (h <= 0 && picture->hasSize() && w > 0) h = int(std::lround(float(w) * picture->size().y / picture->size().x));
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = fmt::format("the size {} x {} cannot be drawn (1 to {} pixels a side; give both sides for a "
                            "picture that states no size)",
                            o.width, o.height, kMaxSide);
        return false;
    }

    OffscreenTarget target(w, h);
    if (!target.ok()) {
        error = fmt::format("no surface of {} x {} pixels: {}", w, h, target.error());
        return false;
    }
    Painter painter(target.renderer());
    PictureCache pictures(target.renderer());
    TextCache texts(target.renderer());
    WorldRenderer renderer(painter, pictures, texts);

    // An image of w x h pixels in the middle of a view of the camera's aspect around it.
    World world;
    world.create("Main Camera")->add<Camera>();
    Object* canvas = world.create("Canvas");
    canvas->add<Canvas>();
    Screen viewport;
    // Grows the view until it covers the image on both sides while keeping the camera's aspect. If
    // that were 2, an image of 200 x 50 would get a view of 200 x 100 at offset (0, -25).
    viewport.height = std::max(h, int(std::ceil(float(w) / Camera::kDefaultAspect)));
    viewport.width = int(std::lround(float(viewport.height) * Camera::kDefaultAspect));
    viewport.offset = {float(w - viewport.width) / 2, float(h - viewport.height) / 2};
    // The view's height stands for the canvas's reference height, so w and h times this factor
    // cover w and h pixels.
    const float unitsPerPixel = Canvas::kReferenceSize.y / float(viewport.height);
    Object* shown = world.create("Picture", canvas);
    shown->makeWidget().sizeDelta = {float(w) * unitsPerPixel, float(h) * unitsPerPixel};
    shown->add<Image>()->picture = picture;

    if (o.background) {
        // The background's own alpha is ignored; the picture is laid on an opaque colour.
        target.clear({o.background->r, o.background->g, o.background->b, 1});
    } else {
        drawChecks(target, w, h);
    }
    renderer.render(world, viewport, h, 0);
    const FramePixels drawn = target.pixels();
    // No texture means the picture never reached the target, which holds just the background.
    if (pictures.textureCount() == 0) {
        error = fmt::format("{} could not be drawn", o.svg.string());
        // The last captured error replaces the general message; without one, that message stays.
        for (const auto& line : failures.lines())
            if (line.isError) error = line.text;
        return false;
    }
    if (!savePng(drawn, o.out)) {
        error = fmt::format("{} could not be written", o.out.string());
        return false;
    }
    return true;
}

}  // namespace pb
