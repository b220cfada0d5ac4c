#include "platform/sdl/PictureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/sdl/DecodedPicture.h"
#include "platform/sdl/PictureWorker.h"
#include "platform/sdl/RasterCache.h"
#include "platform/ui/Picture.h"

namespace pb {

namespace {

// How often the cache looks for textures to free, in frames.
constexpr uint64_t kSweepEvery = 30;

// Compares the last four characters without regard to case, so "A.SVG" counts. The cast to
// unsigned char matters, because std::tolower is undefined for negative values.
bool isSvgPath(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// The texture takes the surface's own pixel format, so the update copies rows without converting
// them. A failed update destroys the texture, so the caller has just one failure to handle:
// nullptr.
SDL_Texture* streamingTexture(SDL_Renderer& renderer, const SDL_Surface& s) {
    SDL_Texture* t = SDL_CreateTexture(&renderer, s.format->format, SDL_TEXTUREACCESS_STREAMING, s.w, s.h);
    if (t && SDL_UpdateTexture(t, nullptr, s.pixels, s.pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

// A hair over a whole number is float noise (1280.0001 from 1920 * 2/3), not a pixel more.
int wholePixels(float pixels) { return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f))); }

}  // namespace

// Width and height are the size asked for, which is the key it is found by, not the decoded
// picture's dimensions; both are 0 for a PNG.
struct PictureCache::Ready {
    std::string path;
    int width = 0;
    int height = 0;
    DecodedPicture picture;
};

PictureCache::PictureCache(SDL_Renderer& renderer) : renderer_(&renderer) {
    SDL_RendererInfo info;
    // If the query fails, the member defaults stand: kMaxSide, not software, ARGB.
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
    // A renderer may report 0 for "no limit"; taken into the minimum, it would shrink every SVG to
    // nothing.
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min({kMaxSide, info.max_texture_width, info.max_texture_height});
    software_ = std::string_view(info.name) == "software";
    order_ = software_ ? PixelOrder::Argb : kAcceleratedOrder;
}

void PictureCache::useDiskCache(const std::filesystem::path& folder) {
    // Jobs already handed out hold their own shared pointer, so replacing the cache here does not
    // pull it from under a decoding thread.
    disk_ = folder.empty() ? nullptr : std::make_shared<RasterCache>(folder);
    diskFolder_ = folder;
}

// Reads what noteFirstFrame() wrote: a line such as "bytes 1048576", then lines such as "320 0
// ui/card.svg" (width, height, path). A missing list gives no jobs, and malformed lines are
// skipped.
PictureCache::FirstFrame PictureCache::firstFrame(const std::filesystem::path& folder, PixelOrder order) {
    FirstFrame first;
    std::ifstream in(folder / kFirstFrameList);
    first.disk = std::make_shared<const RasterCache>(folder);
    std::error_code ec;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        if (line.starts_with(kBytesLine)) {
            fields.ignore(std::string_view(kBytesLine).size());
            if (!(fields >> first.textureBytes)) first.textureBytes = 0;
            continue;
        }
        PictureWorker::Job job;
        // get() takes the single separating space and getline the rest of the line, so a path
        // containing spaces comes through whole.
        if (!(fields >> job.width >> job.height) || fields.get() != ' ' || !std::getline(fields, job.path)) continue;
        if (job.path.empty() || !std::filesystem::is_regular_file(job.path, ec)) continue;
        job.svg = isSvgPath(job.path);
        job.disk = first.disk;
        job.order = order;
        first.jobs.push_back(std::move(job));
    }
    return first;
}

void PictureCache::adoptWorker(std::unique_ptr<PictureWorker> worker, size_t jobs) {
    if (worker_ || !worker || !worker->running()) return;
    worker_ = std::move(worker);
    // collect() subtracts one for each finished job, so the jobs given out earlier must be counted
    // here or the unsigned asked_ would wrap below zero.
    asked_ += jobs;
}

void PictureCache::startWorker(int threads) {
    if (worker_) return;
    auto worker = std::make_unique<PictureWorker>(threads);
    // Without threads every picture is decoded as it is drawn, as before.
    if (worker->running()) worker_ = std::move(worker);
}

PictureCache::~PictureCache() {
    // The worker goes first: its threads may still be decoding.
    worker_.reset();
    // SDL textures belong to their renderer, so the renderer has to outlive this cache.
    for (auto& [path, file] : files_)
        for (Entry& e : file.sizes) SDL_DestroyTexture(e.texture);
}

// For 300 pixels the power of two is 512, the step 64 and the result 320. For 20 the step would be
// 4, so the minimum of 16 applies and gives 32.
int PictureCache::svgStep(float pixels) {
    const int px = wholePixels(pixels);
    const int step = std::max(16, static_cast<int>(std::bit_ceil(static_cast<unsigned>(px))) / 8);
    return (px + step - 1) / step * step;
}

// With a known picture size the width alone decides and the height stays 0. A 100 x 200 picture
// drawn at 150 x 240 has scales 1.5 and 1.2; 1.5 gives width 150, which the step rounds up to 160,
// or leaves at 150 for stills.
std::pair<int, int> PictureCache::svgRaster(const Picture& picture, Vec2 drawnPixels, int maxSide, bool stills) {
    const auto rasterSide = [&](float pixels) { return std::min(stills ? wholePixels(pixels) : svgStep(pixels), maxSide); };
    const float side = static_cast<float>(maxSide);
    // The float is capped before it becomes an int, since converting one beyond int's range is
    // undefined. rasterSide caps again because rounding up to a step can pass the limit.
    if (!picture.hasSize()) return {rasterSide(std::min(drawnPixels.x, side)), rasterSide(std::min(drawnPixels.y, side))};
    // The larger of the two scales: a picture stretched out of its proportions is still sharp
    // along its longer stretch (the rasteriser keeps the picture's proportions).
    const Vec2 own = picture.size();
    const float scale = std::max(drawnPixels.x / own.x, drawnPixels.y / own.y);
    // The limit is set by the longer side: a 100 x 200 picture with maxSide 4096 stops at scale
    // 20.48, which is 2048 wide and 4096 high.
    const float limit = side / std::max(own.x, own.y);
    return {rasterSide(own.x * std::min(scale, limit)), 0};
}

std::optional<PictureWorker::Job> PictureCache::windowJob(const Picture& picture, Vec2 drawnPixels,
                                                          std::shared_ptr<const RasterCache> disk) {
    // Written as a negated "at least" so that NaN sizes are turned away too.
    if (picture.path.empty() || !(drawnPixels.x >= 0.5f && drawnPixels.y >= 0.5f)) return std::nullopt;
    PictureWorker::Job job{picture.path, isSvgPath(picture.path), 0, 0, std::move(disk), kAcceleratedOrder};
    // The size must come out as find() computes it for a window, or the finished picture would not
    // match the later lookup. Hence the same svgRaster, with kMaxSide and with stepping on.
    if (job.svg) std::tie(job.width, job.height) = svgRaster(picture, drawnPixels, kMaxSide, false);
    return job;
}

size_t PictureCache::textureCount() const {
    size_t n = 0;
    for (const auto& [path, file] : files_) n += file.sizes.size();
    return n;
}

// collect() moves a picture from one count to the other, so the sum changes only when a job is
// added, withdrawn, adopted or dropped.
size_t PictureCache::warming() const { return asked_ + ready_.size(); }

// Every lookup has effects: it creates the file's record if there is none and marks a texture it
// finds as used in this frame. The returned entry points into a vector, so it is good only until
// adopt() adds another size of that file.
PictureCache::Lookup PictureCache::find(const Picture& picture, Vec2 drawnPixels) {
    const std::string& path = picture.path;
    if (path.empty()) {
        // There is no path to remember, so the key stands in for it in failed_ and the message
        // appears once.
        if (failed_.insert(picture.key).second)
            log::error("picture \"{}\" has no file; it is not drawn", picture.key);
        return {};
    }
    if (failed_.contains(path)) return {};
    if (!(drawnPixels.x >= 0.5f && drawnPixels.y >= 0.5f)) return {};

    auto it = files_.find(std::string_view(path));
    if (it == files_.end()) it = files_.emplace(path, File{isSvgPath(path), {}}).first;
    Lookup at{&it->second};
    if (at.file->svg) {
        const auto [w, h] = svgRaster(picture, drawnPixels, maxSide_, stills_);
        at.width = w;
        at.height = h;
    }
    for (Entry& e : at.file->sizes)
        if (e.width == at.width && e.height == at.height) {
            e.lastUsed = frame_;
            at.entry = &e;
            break;
        }
    return at;
}

SDL_Texture* PictureCache::texture(const Picture& picture, Vec2 drawnPixels) {
    const Lookup at = find(picture, drawnPixels);
    if (!at.file) return nullptr;
    // Noted before the hit is returned, so pictures already made count too. warm(), made() and
    // textureIfReady() with a worker bypass this, so the list holds what texture() was asked to
    // draw.
    if (frame_ == 1 && listFirstFrame_ && worker_ && !diskFolder_.empty()) {
        const bool noted = std::any_of(firstFrame_.begin(), firstFrame_.end(),
                                       [&](const auto& j) { return j.same(picture.path, at.width, at.height); });
        if (!noted) firstFrame_.push_back({picture.path, at.file->svg, at.width, at.height, nullptr});
    }
    if (at.entry) return at.entry->texture;
    if (SDL_Texture* t = standIn(picture, drawnPixels, at)) return t;
    return load(picture, at);
}

SDL_Texture* PictureCache::made(const Picture& picture, Vec2 drawnPixels) {
    const Lookup at = find(picture, drawnPixels);
    if (!at.file) return nullptr;
    return at.entry ? at.entry->texture : load(picture, at);
}

SDL_Texture* PictureCache::standIn(const Picture& picture, Vec2 drawnPixels, const Lookup& at) {
    if (!worker_ || at.file->sizes.empty()) return nullptr;
    collect();
    if (SDL_Texture* t = adoptReady(picture.path, at.width, at.height)) return t;
    // The nearest size at or above the one wanted, else the largest.
    Entry* best = nullptr;
    // Only widths are compared. With 128, 256 and 512 at hand, a wanted 200 picks 256 and a wanted
    // 600 picks 512.
    for (Entry& e : at.file->sizes) {
        const bool above = e.width >= at.width, bestAbove = best && best->width >= at.width;
        if (!best || (above && (!bestAbove || e.width < best->width)) || (!above && !bestAbove && e.width > best->width))
            best = &e;
    }
    warm(picture, drawnPixels, true);
    best->lastUsed = frame_;
    return best->texture;
}

SDL_Texture* PictureCache::textureIfReady(const Picture& picture, Vec2 drawnPixels) {
    if (!worker_) return texture(picture, drawnPixels);
    const Lookup at = find(picture, drawnPixels);
    if (!at.file) return nullptr;
    if (at.entry) return at.entry->texture;
    collect();
    if (SDL_Texture* t = adoptReady(picture.path, at.width, at.height)) return t;
    warm(picture, drawnPixels, true);
    return nullptr;
}

bool PictureCache::makeIfDecoded(const Picture& picture, Vec2 drawnPixels) {
    // A nullptr here means either "still decoding" or "cannot be drawn"; the second lookup tells
    // them apart, because an undrawable picture has no file.
    if (!worker_ || textureIfReady(picture, drawnPixels)) return true;
    // Nothing to draw, or drawn meanwhile from another size of it.
    const Lookup at = find(picture, drawnPixels);
    return !at.file || !at.file->sizes.empty();
}

bool PictureCache::warm(const Picture& picture, Vec2 drawnPixels, bool urgent) {
    if (!worker_) return false;
    const Lookup at = find(picture, drawnPixels);
    if (!at.file || at.entry) return false;
    const std::string& path = picture.path;
    // A picture that is decoded but not yet uploaded is no longer with the worker, so ready_ has
    // to be searched as well to avoid asking twice.
    for (const Ready& r : ready_)
        if (r.path == path && r.width == at.width && r.height == at.height) return true;
    if (worker_->pending(path, at.width, at.height)) {
        if (urgent) worker_->promote(path, at.width, at.height);
        return true;
    }
    worker_->request({path, at.file->svg, at.width, at.height, disk_, order_, software_}, urgent);
    // Balanced by collect() when the job finishes, or by load() when it takes the job back.
    ++asked_;
    return true;
}

SDL_Texture* PictureCache::load(const Picture& picture, const Lookup& at) {
    const std::string& path = picture.path;
    const auto started = std::chrono::steady_clock::now();
    const auto decoded = [&] {
        ++work_.decodes;
        work_.decodeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    if (worker_) {
        // Asked for earlier: never decode it twice.
        collect();
        if (SDL_Texture* t = adoptReady(path, at.width, at.height)) return t;
        // A withdrawn job will not come back through collect(), so it is uncounted here and the
        // picture is decoded below on this thread.
        if (worker_->withdraw(path, at.width, at.height)) {
            --asked_;
        } else {
            // Being decoded, or finished since it was last looked for.
            worker_->waitFor(path, at.width, at.height);
            collect();
            if (SDL_Texture* t = adoptReady(path, at.width, at.height)) {
                // Counts the time spent waiting for the worker as decoding time; a picture found
                // ready above costs nothing here.
                decoded();
                return t;
            }
        }
        // If the worker's attempt failed, adopt() has recorded it, and decoding the same file
        // again would be wasted.
        if (failed_.contains(path)) return nullptr;
    }
    DecodedPicture pixels = DecodedPicture::decode(path, at.file->svg, at.width, at.height, disk_.get(), order_);
    decoded();
    return adopt(path, at.width, at.height, pixels);
}

SDL_Texture* PictureCache::adopt(const std::string& path, int width, int height, DecodedPicture& decoded) {
    if (!decoded.ok()) {
        fail(path, decoded.error());
        return nullptr;
    }
    auto it = files_.find(std::string_view(path));
    // The file may have been swept since the picture was asked for.
    if (it == files_.end()) it = files_.emplace(path, File{isSvgPath(path), {}}).first;
    // If this size was made in the meantime, the existing texture is kept and the new pixels are
    // dropped.
    for (Entry& e : it->second.sizes)
        if (e.width == width && e.height == height) return e.texture;
    const auto started = std::chrono::steady_clock::now();
    SDL_Texture* tex = stills_ ? streamingTexture(*renderer_, *decoded.surface())
                               : SDL_CreateTextureFromSurface(renderer_, decoded.surface());
    ++work_.uploads;
    work_.uploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!tex) {
        fail(path, SDL_GetError());
        return nullptr;
    }
    // Copying without blending is several times faster for the software renderer; the painter
    // blends an opaque picture only when it is drawn translucent.
    SDL_SetTextureBlendMode(tex, decoded.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++rasterisations_;
    // The entry's bytes are the same figure added to bytes_, so the sweep can subtract exactly
    // what was added. Starting at the current frame gives a warmed texture its full time to be
    // drawn.
    it->second.sizes.push_back({width, height, tex, frame_, decoded.bytes()});
    bytes_ += decoded.bytes();
    return tex;
}

void PictureCache::collect() {
    if (!worker_) return;
    for (PictureWorker::Done& d : worker_->takeFinished()) {
        --asked_;
        ready_.push_back({std::move(d.job.path), d.job.width, d.job.height, std::move(d.picture)});
    }
}

SDL_Texture* PictureCache::adoptReady(const std::string& path, int width, int height) {
    auto it = std::find_if(ready_.begin(), ready_.end(),
                           [&](const Ready& r) { return r.path == path && r.width == width && r.height == height; });
    if (it == ready_.end()) return nullptr;
    // Moved out before erasing because callers pass ready_.front().path by reference; after this
    // line `path` may be empty or gone, so only r is used.
    Ready r = std::move(*it);
    ready_.erase(it);
    return adopt(r.path, r.width, r.height, r.picture);
}

// The loop ends even when pictures fail, since adoptReady() removes the entry before trying to
// make its texture.
void PictureCache::finishWarming() {
    if (!worker_) return;
    worker_->waitIdle();
    collect();
    while (!ready_.empty()) adoptReady(ready_.front().path, ready_.front().width, ready_.front().height);
}

void PictureCache::noteFirstFrame() {
    // Written beside and renamed: another start may be reading it.
    std::string text = fmt::format("{}{}\n", kBytesLine, bytes_);
    for (const PictureWorker::Job& j : firstFrame_) text += fmt::format("{} {} {}\n", j.width, j.height, j.path);
    firstFrame_.clear();
    const auto list = diskFolder_ / kFirstFrameList;
    // The address in the name keeps two caches in one process from writing the same part file.
    const auto part = diskFolder_ / fmt::format("{}.{}.part", kFirstFrameList, fmt::ptr(this));
    std::error_code ec;
    std::filesystem::create_directories(diskFolder_, ec);
    {
        // The inner block closes the old list before the rename, which Windows may refuse while
        // the file is open. An unchanged list is left untouched.
        std::ifstream old(list);
        const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (before == text) return;
    }
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // rename.
    std::ofstream(part) << text;
    std::filesystem::rename(part, list, ec);
    if (ec) std::filesystem::remove(part, ec);
}

void PictureCache::fail(const std::string& path, const std::string& why) {
    if (!failed_.insert(path).second) return;
    log::error("picture {} cannot be drawn: {}", path, why.empty() ? "unreadable" : why);
}

void PictureCache::endFrame(double uploadSeconds) {
    if (worker_ && stills_) {
        // Only screenshots are drawn: what one did not draw (a size an animation passed
        // through on its way) is not kept for later.
        collect();
        // asked_ was already lowered by collect(), so dropping the pictures leaves the counts
        // right.
        ready_.clear();
    } else if (worker_ && frame_ > 1 && uploadSeconds > 0) {
        // The first frame goes out as soon as it is drawn; what was warmed comes with the next.
        collect();
        // A few textures a frame, so that warming never makes a frame long.
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double>(std::min(uploadSeconds, kUploadSeconds));
        bool first = true;
        // The clock is checked between textures, so at least one is made however small the
        // allowance, and the last may run past it.
        while (!ready_.empty() && (first || Clock::now() < until)) {
            adoptReady(ready_.front().path, ready_.front().width, ready_.front().height);
            first = false;
        }
    }
    // Must come before frame_ advances, and after the drawing, so that bytes_ covers the first
    // frame's textures.
    if (frame_ == 1 && !firstFrame_.empty()) noteFirstFrame();
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = files_.begin(); it != files_.end();) {
        auto& sizes = it->second.sizes;
        std::erase_if(sizes, [&](const Entry& e) {
            // Added rather than subtracted, because frame_ - kKeepFrames would wrap during the
            // first 300 frames. A texture last used in frame 10 is kept up to frame 310, so the
            // sweep at 330 frees it.
            if (e.lastUsed + kKeepFrames >= frame_) return false;
            SDL_DestroyTexture(e.texture);
            bytes_ -= e.bytes;
            return true;
        });
        // This also drops records whose picture is still being decoded; adopt() creates them again
        // when it arrives.
        it = sizes.empty() ? files_.erase(it) : std::next(it);
    }
}

}  // namespace pb
