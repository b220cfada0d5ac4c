#include "platform/sdl/Painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/sdl/SurfaceBlend.h"

namespace pb {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Values above 1 are shown as fully opaque, as the game expects of fades that overshoot.
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Where solid colour samples the white texel (ignored when drawn untextured).
constexpr SDL_FPoint kTexel{0.5f, 0.5f};

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// Lower edge level and left edge upright: the quad is a rectangle on screen (possibly mirrored).
bool upright(const Quad& q) {
    constexpr float kFlat = 0.01f;
    return near(q.p[0].y, q.p[1].y, kFlat) && near(q.p[2].y, q.p[3].y, kFlat) && near(q.p[0].x, q.p[3].x, kFlat) &&
           near(q.p[1].x, q.p[2].x, kFlat);
}

// An opaque texture (drawn without blending) blends while it is drawn translucent.
class BlendWhileTranslucent {
public:
    BlendWhileTranslucent(SDL_Texture* t, Uint8 alpha) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (alpha < 255 && SDL_GetTextureBlendMode(t, &mode) == 0 && mode == SDL_BLENDMODE_NONE) {
            texture_ = t;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
    }
    ~BlendWhileTranslucent() {
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    BlendWhileTranslucent(const BlendWhileTranslucent&) = delete;
    BlendWhileTranslucent& operator=(const BlendWhileTranslucent&) = delete;

private:
    SDL_Texture* texture_ = nullptr;
};

}  // namespace

Rect Quad::bounds() const {
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& c : p) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

Vec2 Quad::extent() const { return {(p[1] - p[0]).length(), (p[3] - p[0]).length()}; }

// Whole pixels: edges rounded, so that a picture drawn at its own size is copied, not
// resampled (which costs the software renderer several times as much).
SDL_Rect Painter::pixelRect(const Quad& q) const {
    const Rect b = q.bounds();
    const int x0 = int(std::lround(b.min.x)), x1 = int(std::lround(b.max().x));
    const int top = int(std::lround(float(outputHeight_) - b.max().y));
    const int bottom = int(std::lround(float(outputHeight_) - b.min.y));
    return {x0, top, x1 - x0, bottom - top};
}

Painter::Painter(SDL_Renderer& renderer) : renderer_(&renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A software GL (llvmpipe) compiles a pipeline for each kind of draw the first time it
    // meets one, 5 to 6 ms each in the first frame. Solid colour drawn as a tinted white texel
    // is the kind every picture and text is; the software renderer fills faster untextured.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::string_view(info.name) == "software") return;
    solid_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xffffffffu;
    if (solid_ && SDL_UpdateTexture(solid_, nullptr, &white, 4) == 0) {
        SDL_SetTextureBlendMode(solid_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(solid_, SDL_ScaleModeLinear);
    } else {
        SDL_DestroyTexture(solid_);
        solid_ = nullptr;
    }
}

Painter::~Painter() { SDL_DestroyTexture(solid_); }

void Painter::copyPicturesInto(SDL_Surface* surface) {
    const bool blendable = surface && (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                                       surface->format->format == SDL_PIXELFORMAT_ARGB8888);
    surface_ = blendable ? surface : nullptr;
}

void Painter::fill(const Quad& q, Color c) {
    const SDL_Color col = toSdl(c);
    if (col.a == 0) return;
    if (upright(q)) {
        // Rectangles are most of what is drawn; SDL fills them far faster than triangles.
        const SDL_Rect r = pixelRect(q);
        if (solid_) {
            SDL_SetTextureColorMod(solid_, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(solid_, col.a);
            SDL_RenderCopy(renderer_, solid_, nullptr, &r);
            // Shapes drawn with it are tinted by their vertices alone.
            SDL_SetTextureColorMod(solid_, 255, 255, 255);
            SDL_SetTextureAlphaMod(solid_, 255);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{q.p[i].x, float(outputHeight_) - q.p[i].y}, col, kTexel};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, solid_, v, 4, idx, 6);
}

void Painter::texture(SDL_Texture* t, const Quad& q, Color c, Vec2 uv0, Vec2 uv1, bool pixelExact) {
    const SDL_Color col = toSdl(c);
    if (!t || col.a == 0) return;
    const BlendWhileTranslucent blend(t, col.a);
    if (pixelExact && uv0 == Vec2{0, 0} && uv1 == Vec2{1, 1} && exactCopy(t, q, c)) return;
    if (upright(q) && copyRect(t, q, col, uv0, uv1)) return;
    // Texture rows run top-down, so v = 1 (the top of the picture) is row 0.
    const Vec2 uv[4] = {{uv0.x, 1 - uv0.y}, {uv1.x, 1 - uv0.y}, {uv1.x, 1 - uv1.y}, {uv0.x, 1 - uv1.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{q.p[i].x, float(outputHeight_) - q.p[i].y}, col, {uv[i].x, uv[i].y}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

bool Painter::copyRect(SDL_Texture* t, const Quad& q, SDL_Color col, Vec2 uv0, Vec2 uv1) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(t, &format, &access, &tw, &th) != 0) return false;
    // Texel rows run top-down: v = 1 (the top of the picture) is row 0.
    const int x0 = int(std::lround(uv0.x * float(tw))), x1 = int(std::lround(uv1.x * float(tw)));
    const int y0 = int(std::lround((1 - uv1.y) * float(th))), y1 = int(std::lround((1 - uv0.y) * float(th)));
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    const SDL_Rect dst = pixelRect(q);
    if (dst.w <= 0 || dst.h <= 0) return true;
    // A picture rasterised a pixel over its drawn size (the rasteriser rounds up) loses that
    // pixel rather than being resampled, which costs the software renderer three times a copy.
    if (src.w - dst.w >= 0 && src.w - dst.w <= 1 && src.h - dst.h >= 0 && src.h - dst.h <= 1) {
        src.w = dst.w;
        src.h = dst.h;
    }
    int flip = SDL_FLIP_NONE;
    if (q.p[1].x < q.p[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (q.p[3].y < q.p[0].y) flip |= SDL_FLIP_VERTICAL;
    if (surface_ && flip == SDL_FLIP_NONE && src.w == dst.w && src.h == dst.h && format == SDL_PIXELFORMAT_ARGB8888 &&
        access == SDL_TEXTUREACCESS_STREAMING && copyIntoSurface(t, src, dst, col))
        return true;
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, t, &src, &dst);
    else
        SDL_RenderCopyEx(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

bool Painter::copyIntoSurface(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color c) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetTextureBlendMode(t, &mode) != 0 || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND))
        return false;
    SDL_Rect area{0, 0, surface_->w, surface_->h}, clip;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_Rect to;
    if (!SDL_IntersectRect(&dst, &area, &to)) return true;
    // A streaming texture of the software renderer is a surface: locking it gives its pixels.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer_);
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                         size_t(src.y + to.y - dst.y) * size_t(pitch)) +
                       (src.x + to.x - dst.x);
    blendInto(*surface_, to.x, to.y, from, pitch, to.w, to.h, {c.r, c.g, c.b, c.a}, mode == SDL_BLENDMODE_BLEND);
    SDL_UnlockTexture(t);
    ++copied_;
    return true;
}

bool Painter::exactCopy(SDL_Texture* t, const Quad& q, Color c) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
    constexpr float kSlack = 2.0f;
    if (!upright(q) || q.p[1].x <= q.p[0].x || q.p[3].y <= q.p[0].y) return false;
    const Vec2 size = q.p[2] - q.p[0];
    if (!near(size.x, float(tw), kSlack) || !near(size.y, float(th), kSlack)) return false;
    const Vec2 centre = (q.p[0] + q.p[2]) * 0.5f;
    const SDL_Rect dst{int(std::lround(centre.x - float(tw) / 2)),
                       int(std::lround(float(outputHeight_) - centre.y - float(th) / 2)), tw, th};
    const SDL_Color col = toSdl(c);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void Painter::polyline(std::span<const Vec2> points, float width, Color c) {
    const SDL_Color col = toSdl(c);
    if (points.empty() || col.a == 0 || !(width > 0)) return;
    const float half = width * 0.5f;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(points.size() * 4);
    idx.reserve(points.size() * 6);
    auto sdl = [&](Vec2 p) { return SDL_FPoint{p.x, float(outputHeight_) - p.y}; };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const Vec2 d = b - a;
        const float len = d.length();
        if (len <= 0) continue;
        const Vec2 n{-d.y / len * half, d.x / len * half};
        const int base = static_cast<int>(v.size());
        for (Vec2 p : {a + n, b + n, b - n, a - n}) v.push_back({sdl(p), col, kTexel});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!v.empty())
        SDL_RenderGeometry(renderer_, solid_, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    // Round joints close the wedges between segments; a thin line needs none.
    if (width >= 3)
        for (Vec2 p : points) disc(p, half, c);
}

void Painter::disc(Vec2 centre, float radius, Color c) {
    const SDL_Color col = toSdl(c);
    if (col.a == 0 || !(radius > 0)) return;
    const int sides = std::clamp(static_cast<int>(radius), 8, 32);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(static_cast<size_t>(sides) + 1);
    const SDL_FPoint mid{centre.x, float(outputHeight_) - centre.y};
    v.push_back({mid, col, kTexel});
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * float(i) / float(sides);
        v.push_back({{mid.x + radius * std::cos(a), mid.y + radius * std::sin(a)}, col, kTexel});
        for (int k : {0, 1 + i, 1 + (i + 1) % sides}) idx.push_back(k);
    }
    SDL_RenderGeometry(renderer_, solid_, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

}  // namespace pb
