#include "platform/sdl/PictureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/sdl/RasterCache.h"
#include "platform/ui/Picture.h"

namespace pb {

namespace {

// How often the cache looks for textures to free, in frames.
constexpr uint64_t kSweepEvery = 30;

bool isSvgPath(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// Every pixel fully opaque (backgrounds usually are).
bool isOpaque(const SDL_Surface& s) {
    if (!s.format->Amask) return true;
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer& renderer) : renderer_(&renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min({kMaxSide, info.max_texture_width, info.max_texture_height});
}

void PictureCache::useDiskCache(const std::filesystem::path& folder) {
    disk_ = folder.empty() ? nullptr : std::make_unique<RasterCache>(folder);
}

PictureCache::~PictureCache() {
    for (auto& [path, file] : files_)
        for (Entry& e : file.sizes) SDL_DestroyTexture(e.texture);
}

int PictureCache::svgStep(float pixels) {
    // A hair over a whole number is float noise (1280.0001 from 1920 * 2/3), not a pixel more.
    const int px = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    const int step = std::max(16, static_cast<int>(std::bit_ceil(static_cast<unsigned>(px))) / 8);
    return (px + step - 1) / step * step;
}

size_t PictureCache::textureCount() const {
    size_t n = 0;
    for (const auto& [path, file] : files_) n += file.sizes.size();
    return n;
}

SDL_Texture* PictureCache::texture(const Picture& picture, Vec2 drawnPixels) {
    const std::string& path = picture.path;
    if (path.empty()) {
        if (failed_.insert(picture.key).second)
            log::error("picture \"{}\" has no file; it is not drawn", picture.key);
        return nullptr;
    }
    if (failed_.contains(path)) return nullptr;
    if (!(drawnPixels.x >= 0.5f && drawnPixels.y >= 0.5f)) return nullptr;

    auto it = files_.find(std::string_view(path));
    if (it == files_.end()) it = files_.emplace(path, File{isSvgPath(path), {}}).first;
    File& file = it->second;

    int width = 0, height = 0;
    if (file.svg) {
        const float side = static_cast<float>(maxSide_);
        if (picture.hasSize()) {
            // The larger of the two scales: a picture stretched out of its proportions is still
            // sharp along its longer stretch (the rasteriser keeps the picture's proportions).
            const Vec2 own = picture.size();
            const float scale = std::max(drawnPixels.x / own.x, drawnPixels.y / own.y);
            const float limit = side / std::max(own.x, own.y);
            width = std::min(svgStep(own.x * std::min(scale, limit)), maxSide_);
        } else {
            width = std::min(svgStep(std::min(drawnPixels.x, side)), maxSide_);
            height = std::min(svgStep(std::min(drawnPixels.y, side)), maxSide_);
        }
    }
    for (Entry& e : file.sizes)
        if (e.width == width && e.height == height) {
            e.lastUsed = frame_;
            return e.texture;
        }
    return load(picture, file, width, height);
}

SDL_Texture* PictureCache::load(const Picture& picture, File& file, int width, int height) {
    const std::string& path = picture.path;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        fail(path, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    bool fromDisk = false;
    if (file.svg && disk_) {
        surface = disk_->load(path, width, height);
        fromDisk = surface != nullptr;
    }
    if (fromDisk) {
        SDL_RWclose(rw);
    } else if (file.svg) {
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface) {
        fail(path, IMG_GetError());
        return nullptr;
    }
    // SVGs come as ABGR; SDL's software blitter has its fast blending path for ARGB only.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_FreeSurface(surface);
            surface = argb;
        }
    }
    if (file.svg && disk_ && !fromDisk) disk_->store(path, width, height, *surface);
    const bool opaque = isOpaque(*surface);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        fail(path, SDL_GetError());
        return nullptr;
    }
    // Copying without blending is several times faster for the software renderer; the painter
    // blends an opaque picture only when it is drawn translucent.
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++rasterisations_;
    file.sizes.push_back({width, height, tex, frame_});
    return tex;
}

void PictureCache::fail(const std::string& path, const std::string& why) {
    if (!failed_.insert(path).second) return;
    log::error("picture {} cannot be drawn: {}", path, why.empty() ? "unreadable" : why);
}

void PictureCache::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = files_.begin(); it != files_.end();) {
        auto& sizes = it->second.sizes;
        std::erase_if(sizes, [&](const Entry& e) {
            if (e.lastUsed + kKeepFrames >= frame_) return false;
            SDL_DestroyTexture(e.texture);
            return true;
        });
        it = sizes.empty() ? files_.erase(it) : std::next(it);
    }
}

}  // namespace pb
