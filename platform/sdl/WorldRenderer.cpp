/*
 * Draws a tree of objects in two steps. prepare() fixes the view and the time and gets pictures
 * and texts ready in their caches; drawPrepared() then walks the tree from its roots, turns
 * enabled components into quads, lines or discs on the screen and hands them to the painter.
 * Drawing reads the view and time that prepare() left, so prepare() must come first; render() does
 * both without a time limit. Between frames the renderer remembers when each particle effect began
 * to play and which pictures prepare() found missing.
 */
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/World.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineWidget.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {

// A slider's track is its fill colour, faint: it shows on light and dark pages alike.
constexpr float kTrackOpacity = 0.4f;

// Scales the colour's own alpha rather than replacing it: 0.5 with 0.4 gives 0.2.
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

WorldRenderer::WorldRenderer(Painter& painter, PictureCache& pictures, TextCache& texts)
    : painter_(painter), pictures_(pictures), texts_(texts) {}

// True means the frame can be drawn now; false asks the caller to try again, with what was made so
// far already done. Without a budget the answer is true, and pictures not ready are left to
// drawing.
bool WorldRenderer::prepare(World& world, const Screen& viewport, int outputHeight, double timeSeconds,
                            std::optional<double> budgetSeconds) {
    const auto started = Clock::now();
    look(world, viewport);
    time_ = timeSeconds;
    painter_.setOutputHeight(outputHeight);
    // Pictures a frame needs that are not ready (the first frame's, a panel just opened) are
    // decoded side by side: all are asked of the workers first, and drawing takes back (and
    // decodes itself) what they have not started.
    missing_.clear();
    // Without a worker missing_ stays empty, so the budget below is spent on texts alone.
    if (pictures_.hasWorker()) {
        collectUses(world);
        for (const PictureUse& u : uses_)
            if (pictures_.warm(*u.picture, u.pixels, true)) missing_.push_back(u);
    }
    if (!budgetSeconds) {
        prepareTexts(world);
        return true;
    }
    const auto until = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*budgetSeconds));
    bool ready = true;
    // One texture at least, so that each try gets nearer.
    const uint64_t madeBefore = pictures_.work().uploads;
    for (const PictureUse& u : missing_) {
        // A faint one may come a frame late, as drawing it would.
        if (u.opacity < kFaint) continue;
        // The deadline counts once something has been uploaded. A picture not yet decoded does not
        // stop the loop, as those behind it may be ready.
        if (pictures_.work().uploads != madeBefore && Clock::now() >= until) return false;
        if (!pictures_.makeIfDecoded(*u.picture, u.pixels)) ready = false;
    }
    const double textBefore = texts_.rasteriseSeconds();
    if (!prepareTexts(world, &until)) return false;
    // A frame that spent most of its budget making things is drawn by the next one, which
    // finds them made: making and drawing together would be a long frame.
    const bool made = pictures_.work().uploads != madeBefore || texts_.rasteriseSeconds() != textBefore;
    // With a budget of 8 ms, a try that made something and took 5 ms returns false; one that took
    // 3 ms goes on to be drawn if all was ready.
    if (made && Clock::now() - started > (until - started) / 2) return false;
    return ready;
}

void WorldRenderer::look(World& world, const Screen& viewport) { view_ = WorldView::of(world, viewport); }

// Asks for the pictures ahead of a frame, without drawing. It also replaces view_, which stays in
// force until the next prepare() or call of this.
void WorldRenderer::warmPictures(World& world, const Screen& viewport) {
    if (!pictures_.hasWorker()) return;
    look(world, viewport);
    collectUses(world);
    for (const PictureUse& u : uses_) pictures_.warm(*u.picture, u.pixels);
}

void WorldRenderer::collectUses(World& world) { pb::pictureUses(view_, world, uses_); }

// Works on the list the last prepare() left, so it belongs between that call and the next. Unlike
// the budgeted loop it takes faint pictures too and skips just the wholly transparent.
void WorldRenderer::makeMissing() {
    for (const PictureUse& u : missing_)
        if (u.opacity > 0) pictures_.made(*u.picture, u.pixels);
}

void WorldRenderer::drawPrepared(World& world) {
    const Mat4 identity;
    for (const auto& root : world.roots()) draw(*root, identity);
    forgetGoneEffects();
}

void WorldRenderer::render(World& world, const Screen& viewport, int outputHeight, double timeSeconds) {
    prepare(world, viewport, outputHeight, timeSeconds);
    drawPrepared(world);
}

// An object that is not drawable hides its whole subtree. Its components go to the painter in
// their order and before its children, and each child with its subtree before the next child.
void WorldRenderer::draw(const Object& o, const Mat4& parentWorld) {
    if (!drawable(o)) return;
    const Mat4 m = parentWorld * o.localMatrix();
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (auto* image = dynamic_cast<Image*>(comp))
            drawImage(*image, m);
        else if (auto* text = dynamic_cast<TextLabel*>(comp))
            drawText(*text, m);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(comp))
            drawSprite(*sprite, m);
        else if (auto* line = dynamic_cast<LineWidget*>(comp))
            drawLine(*line, parentWorld);
        else if (auto* slider = dynamic_cast<Slider*>(comp))
            drawSlider(*slider, m);
        else if (auto* effect = dynamic_cast<ParticleEffect*>(comp))
            drawParticles(*effect, m);
    }
    for (const auto& child : o.children()) draw(*child, m);
}

void WorldRenderer::drawPicture(const Picture* picture, const Quad& q, Color c, Vec2 uv0, Vec2 uv1) {
    if (!picture || !(c.a > 0)) return;
    const Vec2 size = WorldView::wholePictureSize(q, uv0, uv1);
    if (!view_.visible(q)) {
        // Parked just outside the view, it may slide in (a banner, a panel): have it ready.
        if (view_.nearView(q)) pictures_.warm(*picture, size);
        return;
    }
    SDL_Texture* tex = c.a < kFaint ? pictures_.textureIfReady(*picture, size) : pictures_.texture(*picture, size);
    if (tex) painter_.texture(tex, q, c, uv0, uv1);
}

void WorldRenderer::pictureUses(const Object& tree, const Mat4& parentWorld, std::vector<PictureUse>& out) const {
    pb::pictureUses(view_, tree, parentWorld, out);
}

void WorldRenderer::drawSprite(const SpriteRenderer& s, const Mat4& m) {
    if (!s.picture) return;
    // Centred on the object's origin: a size of 4 by 2 starts at (-2, -1).
    drawPicture(s.picture.get(), view_.quad(m, {s.size * -0.5f, s.size}), s.tint);
}

void WorldRenderer::drawImage(const Image& image, const Mat4& m) {
    // A slider draws its own image as its track and fill.
    if (const Slider* slider = image.object().get<Slider>(); slider && slider->enabled()) return;
    const Color c = image.drawColor();
    if (!(c.a > 0)) {
        // Hidden only by its groups' opacity: about to fade in, so its picture is wanted soon.
        if (image.picture && image.color.a > 0) {
            const Quad q = view_.quad(m, image.drawRect());
            if (view_.visible(q)) pictures_.warm(*image.picture, WorldView::wholePictureSize(q, image.uvMin, image.uvMax), true);
        }
        return;
    }
    const Quad q = view_.quad(m, image.drawRect());
    if (image.picture)
        drawPicture(image.picture.get(), q, c, image.uvMin, image.uvMax);
    else if (view_.visible(q))
        painter_.fill(q, c);
}

bool WorldRenderer::prepareTexts(World& world, const Clock::time_point* until) {
    textUses(view_, world, textUses_);
    for (const TextUse& u : textUses_) {
        // Past the deadline, labels already laid out still pass and the first that is not ends the
        // call. With a null until there is no limit.
        if (until && Clock::now() >= *until && !texts_.laidOut(*u.label, u.raster.pixelSize, u.raster.wrapPixels))
            return false;
        texts_.get(*u.label, u.raster.pixelSize, u.raster.wrapPixels);
    }
    return true;
}

void WorldRenderer::drawText(const TextLabel& label, const Mat4& m) {
    if (!showsText(label)) return;
    const Color c = label.drawColor();
    const Object& o = label.object();
    const TextRaster raster = textRaster(view_, label, m);
    if (raster.pixelSize < 1) return;
    const float rasterScale = raster.rasterScale;  // raster pixels per local unit
    const Rect rect = o.localRect();
    const TextCache::Text* text = texts_.get(label, raster.pixelSize, raster.wrapPixels);
    if (!text) return;
    // Raster pixels back into local units: 200 pixels at a scale of 2 are 100 units.
    Vec2 block = Vec2{float(text->width), float(text->height)} / rasterScale;
    // Shrinks both sides by the tighter ratio and does not enlarge: a block of 100 by 20 in a rect
    // of 50 by 20 becomes 50 by 10.
    if (label.shrinkToFit && block.x > 0 && block.y > 0 && rect.size.x > 0 && rect.size.y > 0)
        block = block * std::min({1.0f, rect.size.x / block.x, rect.size.y / block.y});
    // The factor shares out the spare room: 0 puts the block at the rect's minimum, 0.5 in the
    // middle and 1 at the far edge.
    const Vec2 at{rect.min.x + (rect.size.x - block.x) * alignX(label.alignment),
                  rect.min.y + (rect.size.y - block.y) * alignY(label.alignment)};
    const Quad q = view_.quad(m, {at, block});
    if (!view_.visible(q)) return;
    if (text->glyphs.empty()) {
        painter_.texture(text->texture, q, c, {0, 0}, {1, 1}, true);
        // Emoji keep their own colours; only the label's opacity reaches them.
        if (text->colour) painter_.texture(text->colour, q, {1, 1, 1, c.a}, {0, 0}, {1, 1}, true);
        if (!label.hasHighlight()) return;
        // The highlighted glyphs again, in their colour, from the same texture.
        const Color hc = withAlpha(label.highlightColor, c.a);
        const float w = float(text->width), h = float(text->height);
        // Spans count pixels down from the raster's top while texture coordinates rise from its
        // bottom: in a raster 40 high, a span at y 0 and 20 high covers v from 0.5 to 1. The same
        // fractions place the quad in the block, so the coloured glyphs land on those drawn
        // before.
        for (const TextCache::Span& s : texts_.highlight(label)) {
            const Vec2 uv0{float(s.x) / w, std::max(0.0f, 1 - float(s.y + s.height) / h)};
            const Vec2 uv1{float(s.x + s.width) / w, 1 - float(s.y) / h};
            const Vec2 lo = at + Vec2{block.x * uv0.x, block.y * uv0.y};
            const Vec2 hi = at + Vec2{block.x * uv1.x, block.y * uv1.y};
            painter_.texture(text->texture, view_.quad(m, {lo, hi - lo}), hc, uv0, uv1);
        }
        return;
    }
    // Glyph images: pixels of the text's raster (y down from its top) into local units.
    const Vec2 unit{block.x / float(text->width), block.y / float(text->height)};
    for (const TextCache::GlyphQuad& g : text->glyphs) {
        int pw = 0, ph = 0;
        SDL_QueryTexture(g.page, nullptr, nullptr, &pw, &ph);
        const Vec2 size{float(g.src.w) * unit.x, float(g.src.h) * unit.y};
        // The lower corner, as y points up in local space: in a block 40 high with one unit per
        // pixel, a glyph 5 from the top and 10 high starts 25 above the bottom.
        const Vec2 corner{at.x + float(g.x) * unit.x, at.y + block.y - float(g.y) * unit.y - size.y};
        const Vec2 uv0{float(g.src.x) / float(pw), 1 - float(g.src.y + g.src.h) / float(ph)};
        const Vec2 uv1{float(g.src.x + g.src.w) / float(pw), 1 - float(g.src.y) / float(ph)};
        painter_.texture(g.page, view_.quad(m, {corner, size}), c, uv0, uv1);
    }
}

// Points are in the parent's space: the matrix passed in is the parent's, and the object's own
// transform does not move the line. The width scales with the view but stays at least one pixel.
void WorldRenderer::drawLine(const LineWidget& line, const Mat4& parentWorld) {
    if (line.points.empty()) return;
    const Color c = withAlpha(line.color, effectiveAlpha(line.object()));
    if (!(c.a > 0)) return;
    std::vector<Vec2> pts;
    pts.reserve(line.points.size());
    for (Vec2 p : line.points) pts.push_back(view_.toScreen(parentWorld.point({p, 0})));
    painter_.polyline(pts, std::max(1.0f, line.width * view_.pixelsPerUnit(parentWorld)), c);
}

void WorldRenderer::drawSlider(const Slider& slider, const Mat4& m) {
    const Object& o = slider.object();
    const Rect rect = o.localRect();
    if (!(rect.size.x > 0 && rect.size.y > 0)) return;
    const Image* image = o.get<Image>();
    if (image && !image->enabled()) image = nullptr;
    const Color fill = image ? image->drawColor() : withAlpha(kFill, effectiveAlpha(o));
    const Color track = image ? withAlpha(fill, kTrackOpacity) : withAlpha(kTrack, effectiveAlpha(o));
    const float v = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const Quad whole = view_.quad(m, rect);
    const Quad part = view_.quad(m, {rect.min, {rect.size.x * v, rect.size.y}});
    if (image && image->picture) {
        drawPicture(image->picture.get(), whole, track);
        // Cut, not squeezed: at a value of 0.25 the left quarter of the picture fills the left
        // quarter of the track, so the fill matches the picture beneath it.
        if (v > 0) drawPicture(image->picture.get(), part, fill, {0, 0}, {v, 1});
        return;
    }
    if (!view_.visible(whole)) return;
    painter_.fill(whole, track);
    if (v > 0) painter_.fill(part, fill);
}

void WorldRenderer::drawParticles(const ParticleEffect& effect, const Mat4& m) {
    if (!effect.isPlaying()) return;
    const auto& life = effect.object().life();
    Play& play = plays_[&effect];
    // An effect is known by its address, which a new one may reuse, so its life is compared too.
    // The age starts again at 0 when the life or the play count has changed, or when the time has
    // gone back behind the start, which would give a negative age.
    if (play.life != life || play.plays != effect.plays() || time_ < play.start)
        play = {life, effect.plays(), time_};
    sparklesAt(effect, time_ - play.start, play.plays, sparkles_);
    if (sparkles_.empty()) return;
    const Color base = withAlpha(effect.color, effectiveAlpha(effect.object()));
    const float ppu = view_.pixelsPerUnit(m);
    SDL_Texture* tex = nullptr;
    if (effect.picture) {
        // One texture at the particles' full size; shrinking ones scale it down.
        const float px = effect.size * ppu;
        tex = pictures_.texture(*effect.picture, {px, px});
        if (!tex) return;
    }
    for (const Sparkle& s : sparkles_) {
        const Color c = withAlpha(base, s.alpha);
        if (tex) {
            const Vec2 half{s.size * 0.5f, s.size * 0.5f};
            const Quad q = view_.quad(m, {s.offset - half, half * 2.0f});
            if (view_.visible(q)) painter_.texture(tex, q, c);
        } else {
            // Dots stay visible however small the effect is authored.
            painter_.disc(view_.toScreen(m.point({s.offset, 0})), std::max(1.0f, s.size * 0.5f * ppu), c);
        }
    }
}

void WorldRenderer::forgetGoneEffects() {
    // The key may be the address of an effect that no longer exists, so the kept life is looked at
    // instead. Without this, entries of destroyed effects would pile up from frame to frame.
    std::erase_if(plays_, [](const auto& kv) { return !kv.second.life || !kv.second.life->object; });
}

}  // namespace pb
