/*
 * Starts picture decoding and text layout for the first frame before the renderer exists. The
 * constructor requests the jobs remembered in the picture cache, ask adds what the world's view
 * needs, and take hands the worker and texts over. The mutex guards ask against take, and once
 * taken_ is set, ask adds nothing more. Without a worker, texts are still laid out.
 */
#include "platform/sdl/FirstFrameAhead.h"

#include <algorithm>

#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorldView.h"
#include "platform/ui/Camera.h"

namespace pb {

namespace {

// A height of 0 is estimated as a square: 200 x 0 counts as 40000 pixels.
size_t pixels(const PictureWorker::Job& j) { return size_t(j.width) * size_t(j.height > 0 ? j.height : j.width); }

bool holds(const std::vector<PictureWorker::Job>& jobs, const PictureWorker::Job& job) {
    return std::any_of(jobs.begin(), jobs.end(), [&](const auto& j) { return j.same(job.path, job.width, job.height); });
}

}  // namespace

FirstFrameAhead::FirstFrameAhead(const VideoOptions& options) {
    if (options.headless) return;
    if (!options.fullscreen) {
        width_ = std::max(options.width, 1);
        height_ = std::max(options.height, 1);
    }
    const int threads = SdlVideo::pictureThreads(options);
    if (threads < 1 || options.pictureCache.empty()) return;
    // For the accelerated renderer that is about to be made.
    PictureCache::FirstFrame first = PictureCache::firstFrame(options.pictureCache, PictureCache::kAcceleratedOrder);
    textureBytes_ = first.textureBytes;
    disk_ = std::move(first.disk);
    worker_ = std::make_unique<PictureWorker>(threads);
    if (!worker_->running()) {
        // From here on a null worker means that no pictures are made ahead; askPictures and take
        // both test for it.
        worker_.reset();
        return;
    }
    for (auto& job : first.jobs) {
        // Requested before the move below empties the job; jobs_ remembers it so that askPictures
        // does not request it again.
        worker_->request(job, true);
        jobs_.push_back(std::move(job));
    }
}

FirstFrameAhead::~FirstFrameAhead() = default;
FirstFrameAhead::Taken::Taken() = default;
FirstFrameAhead::Taken::Taken(Taken&&) noexcept = default;
FirstFrameAhead::Taken& FirstFrameAhead::Taken::operator=(Taken&&) noexcept = default;
FirstFrameAhead::Taken::~Taken() = default;

void FirstFrameAhead::ask(World& world) {
    if (width_ < 1) return;
    const Camera* camera = Camera::main(world);
    const Screen viewport = SdlVideo::letterbox(width_, height_, camera ? camera->aspect : SdlVideo::kAspect);
    const WorldView view = WorldView::of(world, viewport);
    std::lock_guard lock(mutex_);
    // After take the texts and worker are gone; going on would fill a new TextCache that nobody
    // collects.
    if (taken_) return;
    askPictures(world, view);
    // Laid out in memory: the textures are made with the renderer.
    if (!texts_) texts_ = std::make_unique<TextCache>();
    std::vector<TextUse> uses;
    textUses(view, world, uses);
    for (const TextUse& u : uses) texts_->get(*u.label, u.raster.pixelSize, u.raster.wrapPixels);
}

// Called with mutex_ held, since it changes jobs_.
void FirstFrameAhead::askPictures(World& world, const WorldView& view) {
    if (!worker_) return;
    std::vector<PictureUse> uses;
    pictureUses(view, world, uses);
    std::vector<PictureWorker::Job> wanted;
    for (const PictureUse& u : uses) {
        auto job = PictureCache::windowJob(*u.picture, u.pixels, disk_);
        // Checked against earlier requests and against this batch, so a picture used twice at one
        // size is decoded once.
        if (job && !holds(jobs_, *job) && !holds(wanted, *job)) wanted.push_back(std::move(*job));
    }
    // The largest take longest: begun first, they end about when the rest do.
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return pixels(a) > pixels(b); });
    for (auto& job : wanted) {
        worker_->request(job, true);
        jobs_.push_back(std::move(job));
    }
}

FirstFrameAhead::Taken FirstFrameAhead::take() {
    std::lock_guard lock(mutex_);
    taken_ = true;
    Taken t;
    t.texts = std::move(texts_);
    if (!worker_) return t;
    // Counts every job requested, those from the constructor included; with no worker this is not
    // set.
    t.jobs = jobs_.size();
    t.worker = std::move(worker_);
    return t;
}

}  // namespace pb
