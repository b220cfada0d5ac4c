/*
 * Reads frames and surfaces into tightly packed RGBA rows and writes such pixels as PNG files. A
 * read that fails leaves the result empty, and both ways of saving refuse an empty picture.
 * savePng does all its work on the calling thread, while ScreenshotWriter opens the file there and
 * leaves encoding and writing to one background thread. That thread takes the jobs in order, and
 * finish waits for it and reports what failed.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log/Log.h"
#include "platform/sdl/PngEncoder.h"

namespace pb {

Color FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes a pixel with no padding between rows: in a picture 4 wide, the pixel at x 1, y 2
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

FramePixels readFrame(SDL_Renderer& renderer) {
    FramePixels out;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        log::error("the frame cannot be read: {}", SDL_GetError());
        return out;
    }
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    // The whole output: the viewport is never narrowed (letterboxing clips instead).
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        log::error("the frame cannot be read: {}", SDL_GetError());
        // Cleared so that a failed read gives an empty result and not a buffer of zeros; the size
        // is set only after success.
        out.rgba.clear();
        return out;
    }
    out.width = w;
    out.height = h;
    return out;
}

FramePixels readSurface(const SDL_Surface& surface) {
    FramePixels out;
    if (surface.w <= 0 || surface.h <= 0) return out;
    out.rgba.resize(size_t(surface.w) * size_t(surface.h) * 4);
    const Uint32 format = surface.format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        // SDL's conversion takes a general path, many times slower than this loop, which swaps
        // red and blue a whole pixel at a time (bytes B, G, R, A become R, G, B, A).
        static_assert(std::endian::native == std::endian::little);
        // RGB888 has an unused top byte that may hold anything, so alpha is forced to 255 there.
        // The pixel 0x00112233 becomes 0xff332211, which lies in memory as 11 22 33 ff.
        const Uint32 opaque = format == SDL_PIXELFORMAT_ARGB8888 ? 0 : 0xff000000u;
        for (int y = 0; y < surface.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface.pixels) +
                                                              size_t(y) * size_t(surface.pitch));
            uint8_t* to = &out.rgba[size_t(y) * size_t(surface.w) * 4];
            for (int x = 0; x < surface.w; ++x) {
                const Uint32 p = row[x];
                const Uint32 swapped = (p >> 16 & 0xff) | (p & 0xff00ff00u) | (p & 0xff) << 16 | opaque;
                std::memcpy(to + 4 * x, &swapped, 4);
            }
        }
    } else if (SDL_ConvertPixels(surface.w, surface.h, format, surface.pixels, surface.pitch, SDL_PIXELFORMAT_RGBA32,
                                 out.rgba.data(), surface.w * 4) != 0) {
        log::error("the frame cannot be read: {}", SDL_GetError());
        out.rgba.clear();
        return out;
    }
    out.width = surface.w;
    out.height = surface.h;
    return out;
}

namespace {

// Bands of a screenshot compressed side by side.
constexpr int kEncodingThreads = 4;

bool allOpaque(const FramePixels& pixels) {
    // Looks at the alpha bytes alone, at 3, 7, 11 and so on, and stops at the first one below 255.
    for (size_t i = 3; i < pixels.rgba.size(); i += 4)
        if (pixels.rgba[i] != 255) return false;
    return true;
}

// Opens the file for writing, creating its folder; null with the reason on failure.
std::FILE* create(const std::filesystem::path& file, std::string& why) {
    if (file.has_parent_path()) {
        std::error_code ec;
        // An error here is not reported by itself: if the folder is missing, opening the file
        // fails and gives the reason.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) why = std::strerror(errno);
    return out;
}

// Writes and closes; false (the file removed) with the reason on failure.
bool write(const FramePixels& pixels, std::FILE* out, const std::filesystem::path& file, std::string& why) {
    // A frame on screen is opaque: three bytes a pixel are enough.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kEncodingThreads);
    // A single pixel that is not opaque keeps the alpha channel for the whole picture.
    const PngBytes png = encodePng(pixels.rgba.data(), pixels.width, pixels.height, !allOpaque(pixels), threads);
    why = png.error;
    bool ok = !png.bytes.empty() && std::fwrite(png.bytes.data(), 1, png.bytes.size(), out) == png.bytes.size();
    // fclose stands first so that the file is closed even after a short write. It also writes out
    // what is still buffered, so a full disk may show only here.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        // The encoder's own message is kept; errno is asked only when the encoding worked and the
        // file did not.
        if (why.empty()) why = std::strerror(errno);
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    return ok;
}

}  // namespace

bool savePng(const FramePixels& pixels, const std::filesystem::path& file) {
    if (pixels.empty()) {
        log::error("screenshot {} not written: there is no frame", file.string());
        return false;
    }
    std::string why;
    std::FILE* out = create(file, why);
    if (out && write(pixels, out, file, why)) return true;
    log::error("screenshot {} not written: {}", file.string(), why);
    return false;
}

// What the caller's thread and the writing thread share. It lives on the heap apart from the
// writer, and the mutex guards every member below it.
struct ScreenshotWriter::Shared {
    struct Job {
        FramePixels pixels;
        std::filesystem::path file;
        // Open already; the job owns it until write() closes it.
        std::FILE* out;
    };
    std::mutex mutex;
    std::condition_variable wake;  // a job came, or the writer ends
    std::condition_variable done;  // a job was written
    std::deque<Job> jobs;
    bool busy = false;
    bool ending = false;
    std::vector<std::string> failures;  // logged by finish(), on the caller's thread

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return ending || !jobs.empty(); });
            // Tests the queue and not the flag, so jobs still waiting when the writer ends are
            // written before the thread returns.
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            // Set under the same lock that took the job out. Otherwise finish() could see an empty
            // queue and no work while a file is still to be written.
            busy = true;
            lock.unlock();
            std::string why;
            // Runs without the lock, so save() can queue another picture during a slow write.
            const bool ok = write(job.pixels, job.out, job.file, why);
            lock.lock();
            if (!ok) failures.push_back(fmt::format("screenshot {} not written: {}", job.file.string(), why));
            busy = false;
            done.notify_all();
        }
    }
};

ScreenshotWriter::ScreenshotWriter() : shared_(std::make_unique<Shared>()) {
    // The thread holds a plain pointer to the shared state, which stays valid because the
    // destructor joins the thread before shared_ is destroyed.
    thread_ = std::thread([s = shared_.get()] { s->run(); });
}

ScreenshotWriter::~ScreenshotWriter() {
    // Waits for the open jobs and logs their failures, which nobody would report once the thread
    // is gone.
    finish();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ending = true;
    }
    shared_->wake.notify_all();
    thread_.join();
}

// True means that the file was opened and the job queued, not that the picture is written. A path
// that cannot be opened is reported at once, while later failures come out of finish().
bool ScreenshotWriter::save(FramePixels pixels, const std::filesystem::path& file) {
    if (pixels.empty()) {
        log::error("screenshot {} not written: there is no frame", file.string());
        return false;
    }
    std::string why;
    std::FILE* out = create(file, why);
    if (!out) {
        log::error("screenshot {} not written: {}", file.string(), why);
        return false;
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({std::move(pixels), file, out});
    }
    shared_->wake.notify_one();
    return true;
}

bool ScreenshotWriter::finish() {
    std::vector<std::string> failures;
    {
        std::unique_lock lock(shared_->mutex);
        // An empty queue is not enough, because the last job leaves it before its file is written.
        shared_->done.wait(lock, [&] { return shared_->jobs.empty() && !shared_->busy; });
        // Taking the list empties it, so each failure is logged once and the next finish() answers
        // only for later jobs.
        failures = std::exchange(shared_->failures, {});
    }
    for (const std::string& f : failures) log::error("{}", f);
    return failures.empty();
}

}  // namespace pb
