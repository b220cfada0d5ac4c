/*
 * Turns the world as the camera sees it into two lists for one frame: the pictures and the texts
 * it would draw, with their sizes in pixels. WorldView::of() must come first, since the measuring
 * methods read the view, clip and scale it fills in. Both walks then go down the tree parents
 * first, multiplying local matrices into world matrices on the way, and project rects to screen
 * quads to decide what belongs in the list. Nothing is drawn or loaded here.
 */
#include "platform/sdl/WorldView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"

namespace pb {

namespace {

// Elements 4 to 6 are the matrix's second column, the image of the local y axis, so its length is
// the scale along y even when the object is rotated.
Vec3 yAxis(const Mat4& m) { return {m.m[4], m.m[5], m.m[6]}; }

}  // namespace

bool drawable(const Object& o) { return o.activeSelf() && !o.destroyed(); }

WorldView WorldView::of(World& world, const Screen& viewport) {
    const Camera* cam = Camera::main(world);
    WorldView v;
    v.view = cam ? cam->view() : Camera::defaultView();
    v.viewport = viewport;
    v.clip = {viewport.offset, {float(viewport.width), float(viewport.height)}};
    // A viewport 800 pixels high showing 10 world units gives 80. A view without height gives 0,
    // which makes every text size round to 0 and so drops the texts instead of dividing by zero.
    v.pixelsPerWorldUnit = v.view.size.y > 0 ? float(viewport.height) / v.view.size.y : 0;
    return v;
}

Vec2 WorldView::toScreen(Vec3 worldPos) const { return Camera::worldToScreen(worldPos, view, viewport); }

// The corners go round the rect (low, right, high, left), and each is transformed by itself, so
// rotation and shear survive.
Quad WorldView::quad(const Mat4& m, const Rect& local) const {
    const Vec2 lo = local.min, hi = local.max();
    return {{toScreen(m.point({lo, 0})), toScreen(m.point({hi.x, lo.y, 0})), toScreen(m.point({hi, 0})),
             toScreen(m.point({lo.x, hi.y, 0}))}};
}

// Compares the quad's bounding box, so a rotated quad can count while only its box's corner
// overlaps. The comparisons are strict: touching an edge is not visible.
bool WorldView::visible(const Quad& q) const {
    const Rect b = q.bounds();
    const Vec2 bMax = b.max(), cMax = clip.max();
    return b.min.x < cMax.x && b.min.y < cMax.y && bMax.x > clip.min.x && bMax.y > clip.min.y;
}

bool WorldView::nearView(const Quad& q) const {
    const Rect b = q.bounds();
    const Vec2 margin = clip.size * 0.5f;
    const Vec2 lo = clip.min - margin, hi = clip.max() + margin;
    const Vec2 bMax = b.max();
    return b.min.x < hi.x && b.min.y < hi.y && bMax.x > lo.x && bMax.y > lo.y;
}

float WorldView::pixelsPerUnit(const Mat4& m) const { return yAxis(m).length() * pixelsPerWorldUnit; }

Vec2 WorldView::wholePictureSize(const Quad& q, Vec2 uv0, Vec2 uv1) {
    // A quad 100 pixels wide showing u from 0.25 to 0.75 means a whole picture 200 wide. The floor
    // avoids dividing by an empty or reversed span.
    const Vec2 span{std::max(uv1.x - uv0.x, 1e-3f), std::max(uv1.y - uv0.y, 1e-3f)};
    const Vec2 ext = q.extent();
    return {ext.x / span.x, ext.y / span.y};
}

void pictureUses(const WorldView& view, const Object& o, const Mat4& parentWorld, std::vector<PictureUse>& out) {
    if (!drawable(o)) return;
    const Mat4 m = parentWorld * o.localMatrix();
    const auto use = [&](const std::shared_ptr<Picture>& picture, const Quad& q, float opacity, Vec2 uv0 = {0, 0},
                         Vec2 uv1 = {1, 1}) {
        if (picture && view.visible(q)) out.push_back({picture.get(), WorldView::wholePictureSize(q, uv0, uv1), opacity});
    };
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (auto* image = dynamic_cast<Image*>(comp)) {
            // Beside an enabled slider the image is the slider's track; the Slider branch lists it
            // over the full rect, so listing it here too would count it twice.
            const Slider* slider = o.get<Slider>();
            if (image->color.a > 0 && !(slider && slider->enabled()))
                use(image->picture, view.quad(m, image->drawRect()), image->drawColor().a, image->uvMin, image->uvMax);
        } else if (dynamic_cast<Slider*>(comp)) {
            const Image* track = o.get<Image>();
            if (track && track->enabled() && track->color.a > 0)
                use(track->picture, view.quad(m, o.localRect()), track->drawColor().a);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(comp)) {
            if (sprite->tint.a > 0)
                use(sprite->picture, view.quad(m, {sprite->size * -0.5f, sprite->size}), sprite->tint.a);
        } else if (auto* effect = dynamic_cast<ParticleEffect*>(comp)) {
            // Particles spread away from their object, so no visibility test is made: an object
            // outside the view may still send some into it.
            const float px = effect->size * view.pixelsPerUnit(m);
            if (effect->picture && px > 0) out.push_back({effect->picture.get(), {px, px}});
        }
    }
    for (const auto& child : o.children()) pictureUses(view, *child, m, out);
}

void pictureUses(const WorldView& view, World& world, std::vector<PictureUse>& out) {
    out.clear();
    const Mat4 identity;
    for (const auto& root : world.roots()) pictureUses(view, *root, identity, out);
}

bool showsText(const TextLabel& label) { return !label.text.empty() && label.drawColor().a > 0 && label.fontSize > 0; }

TextRaster textRaster(const WorldView& view, const TextLabel& label, const Mat4& m) {
    const Object& o = label.object();
    // Rasterised at the canvas's scale, not the label's own: a label that pops (a scale
    // tween) stretches its texture instead of being rasterised again every frame.
    const Canvas* canvas = o.getInParent<Canvas>();
    const float scale = canvas ? view.pixelsPerUnit(canvas->object().worldMatrix()) : view.pixelsPerUnit(m);
    TextRaster r;
    r.pixelSize = static_cast<int>(std::lround(label.fontSize * scale));
    if (r.pixelSize < 1) return {};
    // Taken from the rounded size so that wrapping matches the glyphs: font size 20 at scale 1.33
    // gives 27 pixels and a raster scale of 1.35, and a rect 200 wide wraps at 270.
    r.rasterScale = float(r.pixelSize) / label.fontSize;
    r.wrapPixels = o.isWidget() ? static_cast<int>(std::lround(o.localRect().size.x * r.rasterScale)) : 0;
    return r;
}

namespace {

void textUses(const WorldView& view, const Object& o, const Mat4& parentWorld, std::vector<TextUse>& out) {
    if (!drawable(o)) return;
    const Mat4 m = parentWorld * o.localMatrix();
    for (const auto& c : o.components()) {
        const auto* label = dynamic_cast<const TextLabel*>(c.get());
        if (!label || !label->enabled() || !showsText(*label)) continue;
        // Only widgets are tested by their rect; a label on any other object is kept wherever it
        // is.
        if (o.isWidget() && !view.nearView(view.quad(m, o.localRect()))) continue;
        const TextRaster r = textRaster(view, *label, m);
        if (r.pixelSize >= 1) out.push_back({label, r});
    }
    for (const auto& child : o.children()) textUses(view, *child, m, out);
}

}  // namespace

void textUses(const WorldView& view, World& world, std::vector<TextUse>& out) {
    out.clear();
    const Mat4 identity;
    for (const auto& root : world.roots()) textUses(view, *root, identity, out);
}

}  // namespace pb
