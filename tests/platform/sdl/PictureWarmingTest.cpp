// Pictures decoded ahead on the cache's worker: each decoded once whoever asks first, faint
// pictures drawn once ready, copies waiting to fade in prepared while hidden, and the pages
// around a template's live copy warmed before they are spawned.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/scene/SceneLoader.h"
#include "platform/sdl/FirstFrameAhead.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PictureWorker.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetGroup.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

using namespace pb::test;

struct PictureWarmingTest : ::testing::Test {
    log::Capture log;
    TempDir dir;
    SoftwareTarget target;
    PictureCache cache{*target.renderer};
};

TEST_F(PictureWarmingTest, TheFirstFramesPicturesAreDecodedBeforeTheNextStartHasARenderer) {
    const auto folder = dir.path() / "cache";
    auto wide = picture(writeSvg(dir.path(), "wide.svg", 100, 50, "#00ff00"));
    auto dot = picture(writePng(dir.path(), "dot.png", 5, 3, {255, 0, 0, 255}));
    auto later = picture(writeSvg(dir.path(), "later.svg", 10, 10, "#0000ff"));
    cache.startWorker();
    cache.useDiskCache(folder);
    cache.keepFirstFrameList();
    ASSERT_NE(cache.texture(*wide, {300, 150}), nullptr);
    ASSERT_NE(cache.texture(*wide, {300, 150}), nullptr);  // drawn twice, noted once
    ASSERT_NE(cache.texture(*dot, {50, 30}), nullptr);
    cache.endFrame();
    ASSERT_NE(cache.texture(*later, {10, 10}), nullptr);  // the second frame is not noted
    cache.endFrame();

    const PictureCache::FirstFrame first = PictureCache::firstFrame(folder, PixelOrder::Argb);
    EXPECT_EQ(first.textureBytes, size_t(320 * 160 + 5 * 3) * 4);
    auto jobs = first.jobs;
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(jobs[0].same(wide->path, 320, 0));
    EXPECT_TRUE(jobs[0].svg);
    EXPECT_TRUE(jobs[1].same(dot->path, 0, 0));
    EXPECT_FALSE(jobs[1].svg);

    // The next start: a worker decodes them before the cache exists.
    auto worker = std::make_unique<PictureWorker>(1);
    for (auto job : jobs) worker->request(std::move(job), true);
    SoftwareTarget next;
    PictureCache started(*next.renderer);
    started.adoptWorker(std::move(worker), 2);
    started.useDiskCache(folder);
    started.finishWarming();
    EXPECT_EQ(started.textureCount(), 2u);
    ASSERT_NE(started.texture(*wide, {300, 150}), nullptr);
    ASSERT_NE(started.texture(*dot, {50, 30}), nullptr);
    EXPECT_EQ(started.rasterisations(), 2u);  // nothing decoded as it was drawn

    // A picture deleted since is not asked for.
    std::filesystem::remove(dot->path);
    EXPECT_EQ(PictureCache::firstFrame(folder, PixelOrder::Argb).jobs.size(), 1u);
}

TEST_F(PictureWarmingTest, AWarmedPictureIsDecodedOnceWhoeverAsksFirst) {
    cache.startWorker();
    struct Case {
        const char* name;
        bool finishFirst;  // the worker is done before the texture is asked for
    };
    for (const Case& c : {Case{"finished.svg", true}, Case{"unfinished.svg", false}}) {
        auto pic = picture(writeSvg(dir.path(), c.name, 100, 50, "#00ff00"));
        const uint64_t before = cache.rasterisations();
        cache.warm(*pic, {300, 150});
        cache.warm(*pic, {310, 155});  // the same step: already asked for
        if (c.finishFirst) {
            cache.finishWarming();
            EXPECT_EQ(cache.warming(), 0u) << c.name;
            EXPECT_EQ(cache.rasterisations(), before + 1) << c.name;
        }
        SDL_Texture* t = cache.texture(*pic, {300, 150});
        ASSERT_NE(t, nullptr) << c.name;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 320) << c.name;
        EXPECT_EQ(h, 160) << c.name;
        cache.finishWarming();
        EXPECT_EQ(cache.rasterisations(), before + 1) << c.name;
        EXPECT_EQ(cache.texture(*pic, {300, 150}), t) << c.name;
    }
    EXPECT_EQ(cache.textureBytes(), 2u * 320 * 160 * 4);
}

// A frame that is long already (a page just turned) leaves warmed pictures for a later one.
TEST_F(PictureWarmingTest, WarmedPicturesBecomeTexturesOnlyAtTheEndOfAFrameWithTimeLeft) {
    cache.startWorker();
    cache.endFrame();  // the first frame makes none
    auto pic = picture(writeSvg(dir.path(), "later.svg", 10, 10, "#00ff00"));
    cache.warm(*pic, {40, 40});
    using namespace std::chrono_literals;
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(10ms);
        cache.endFrame(0);
    }
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(cache.warming(), 1u);
    for (int i = 0; i < 200 && cache.textureCount() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        cache.endFrame(0.001);
    }
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.warming(), 0u);
}

TEST_F(PictureWarmingTest, InStillFramesAPictureTheFrameDidNotDrawIsNotKept) {
    // Headless, what a screenshot will show is warmed while an animation passes through sizes
    // on its way; only the sizes the screenshot draws become textures.
    cache.forStillFrames();
    cache.startWorker();
    auto pic = picture(writeSvg(dir.path(), "title.svg", 100, 50, "#00ff00"));
    cache.warm(*pic, {200, 100});
    cache.warm(*pic, {300, 150});
    ASSERT_NE(cache.made(*pic, {300, 150}), nullptr);
    cache.endFrame();
    for (int i = 0; i < 400 && cache.warming() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cache.endFrame();
    }
    EXPECT_EQ(cache.warming(), 0u);
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.rasterisations(), 1u);
    ASSERT_NE(cache.made(*pic, {200, 100}), nullptr);  // decoded again when it is drawn after all
    EXPECT_EQ(cache.rasterisations(), 2u);
}

// The worker is held on a job whose file is a pipe nobody writes to yet; the jobs asked for
// meanwhile then run urgent ones first, each kind in the order asked for.
// An OpenGL renderer takes R, G, B, A bytes fastest, the software renderer ARGB words; the
// colours and the opacity note are the same either way.
TEST(DecodedPictureOrder, EitherByteOrderHoldsTheSameColours) {
    TempDir dir;
    const std::string files[] = {writeSvg(dir.path(), "green.svg", 8, 8, "#20c040"),
                                 writePng(dir.path(), "red.png", 4, 4, {200, 10, 30, 128})};
    for (const std::string& file : files) {
        const bool svg = file.ends_with(".svg");
        const DecodedPicture argb = DecodedPicture::decode(file, svg, 8, 8, nullptr, PixelOrder::Argb);
        const DecodedPicture abgr = DecodedPicture::decode(file, svg, 8, 8, nullptr, PixelOrder::Abgr);
        ASSERT_TRUE(argb.ok() && abgr.ok()) << file;
        EXPECT_EQ(argb.surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(abgr.surface()->format->format, SDL_PIXELFORMAT_ABGR8888);
        EXPECT_EQ(argb.opaque(), abgr.opaque()) << file;
        const auto colour = [](const DecodedPicture& d) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(*static_cast<const Uint32*>(d.surface()->pixels), d.surface()->format, &r, &g, &b, &a);
            return std::array<int, 4>{r, g, b, a};
        };
        EXPECT_EQ(colour(argb), colour(abgr)) << file;
    }
    EXPECT_TRUE(DecodedPicture::decode(files[0], true, 8, 8, nullptr, PixelOrder::Abgr).opaque());
    EXPECT_FALSE(DecodedPicture::decode(files[1], false, 0, 0, nullptr, PixelOrder::Abgr).opaque());
}

TEST(PictureWorkerOrder, UrgentJobsGoFirstInTheOrderAsked) {
    TempDir dir;
    const auto hold = dir.path() / "hold.svg";
    ASSERT_EQ(mkfifo(hold.c_str(), 0600), 0);
    PictureWorker worker(1);
    const auto job = [&](const char* name) { return PictureWorker::Job{(dir.path() / name).string(), true, 8, 8, {}}; };
    worker.request({hold.string(), true, 8, 8, {}}, true);
    worker.request(job("b.svg"));
    worker.request(job("e.svg"));
    worker.request(job("c.svg"), true);
    worker.request(job("d.svg"), true);
    worker.promote(job("e.svg").path, 8, 8);
    EXPECT_TRUE(worker.withdraw(job("b.svg").path, 8, 8));
    worker.request(job("b.svg"));
    EXPECT_FALSE(worker.withdraw(job("z.svg").path, 8, 8));
    std::ofstream(hold) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>";  // lets it go on
    worker.waitIdle();
    std::vector<std::string> order;
    for (const auto& d : worker.takeFinished()) order.push_back(std::filesystem::path(d.job.path).stem().string());
    EXPECT_EQ(order, (std::vector<std::string>{"hold", "c", "d", "e", "b"}));
    EXPECT_EQ(worker.unfinished(), 0u);
}

TEST_F(PictureWarmingTest, FaintPicturesWaitForTheWorkerAndOthersDoNot) {
    auto pic = picture(writeSvg(dir.path(), "p.svg", 10, 10, "#ffffff"));
    // Without a worker every picture is there at once.
    EXPECT_NE(cache.textureIfReady(*pic, {10, 10}), nullptr);
    cache.startWorker();
    EXPECT_EQ(cache.textureIfReady(*pic, {40, 40}), nullptr);
    EXPECT_EQ(cache.warming(), 1u);
    cache.finishWarming();
    EXPECT_NE(cache.textureIfReady(*pic, {40, 40}), nullptr);
    // Warming with no worker, or of what cannot be drawn, asks for nothing.
    PictureCache plain(*target.renderer);
    plain.warm(*pic, {80, 80});
    EXPECT_EQ(plain.warming(), 0u);
    EXPECT_EQ(plain.rasterisations(), 0u);
}

TEST_F(PictureWarmingTest, APictureDrawnAtANewSizeShowsTheSizeItHasUntilTheNewOneIsMade) {
    cache.startWorker();
    auto pic = picture(writeSvg(dir.path(), "grows.svg", 10, 10, "#ffffff"));
    const auto widthOf = [](SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    };
    SDL_Texture* small = cache.texture(*pic, {100, 100});  // nothing to show meanwhile: made here
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(cache.texture(*pic, {300, 300}), small);
    EXPECT_EQ(cache.work().decodes, 1u);
    cache.finishWarming();
    SDL_Texture* large = cache.texture(*pic, {300, 300});
    EXPECT_NE(large, small);
    EXPECT_EQ(widthOf(large), PictureCache::svgStep(300));
    // Of two sizes, the nearest above is shown: shrinking, not stretched up.
    EXPECT_EQ(cache.texture(*pic, {90, 90}), small);
    EXPECT_EQ(cache.texture(*pic, {200, 200}), large);
    cache.finishWarming();
    EXPECT_EQ(cache.work().decodes, 1u);
    EXPECT_EQ(cache.rasterisations(), 4u);
}

TEST_F(PictureWarmingTest, AFailureOnTheWorkerIsLoggedOnceAndDrawsNothing) {
    cache.startWorker();
    Picture missing;
    missing.key = "pics\\gone";
    missing.path = (dir.path() / "gone.svg").string();
    cache.warm(missing, {20, 20});
    cache.finishWarming();
    EXPECT_EQ(cache.texture(missing, {20, 20}), nullptr);
    cache.warm(missing, {40, 40});
    EXPECT_EQ(cache.warming(), 0u);
    EXPECT_EQ(mentions(log, "gone.svg"), 1u);
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(PictureWarmingTest, TextureBytesFollowWhatIsKept) {
    auto a = picture(writeSvg(dir.path(), "a.svg", 32, 32, "#ff0000"));
    auto b = picture(writePng(dir.path(), "b.png", 5, 3, {0, 0, 255, 255}));
    cache.texture(*a, {32, 32});
    cache.texture(*b, {5, 3});
    EXPECT_EQ(cache.textureBytes(), size_t(32 * 32 * 4 + 5 * 3 * 4));
    for (uint64_t i = 0; i < PictureCache::kKeepFrames + 60; ++i) {
        cache.texture(*b, {5, 3});
        cache.endFrame();
    }
    EXPECT_EQ(cache.textureBytes(), size_t(5 * 3 * 4));
}

// Keeps a video's only picture worker reading a pipe nobody writes to yet, so that no picture
// asked for meanwhile can be ready, however the threads run; release() (or the end) lets it go.
class HeldWorker {
public:
    HeldWorker(SdlVideo& video, const std::filesystem::path& folder) : pipe_(folder / "hold.svg") {
        if (mkfifo(pipe_.c_str(), 0600) != 0) return;
        picture_.path = pipe_.string();
        video.pictures().warm(picture_, {8, 8}, true);
        holding_ = true;
    }
    ~HeldWorker() { release(); }
    bool holding() const { return holding_; }
    void release() {
        if (std::exchange(holding_, false))
            std::ofstream(pipe_) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>";
    }

private:
    std::filesystem::path pipe_;
    Picture picture_;
    bool holding_ = false;
};

// In a window: a faint image shows once its picture is ready; an image hidden by its group's
// opacity has its picture prepared, and is drawn without decoding when it shows. A frame drawn
// to be looked at (a screenshot's) waits for the faint picture too.
TEST(PictureWarmingRender, HiddenAndFaintPicturesAreNotWaitedFor) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    Harness h;
    TempDir dir;
    SdlVideo video({.width = 320, .height = 200, .title = "test", .pictureThreads = 1});
    ASSERT_TRUE(video.windowed());
    Object* canvas = canvasWorld(h.world());
    Object* group = widget(h.world(), canvas, "group", {-480, 0}, {960, 1200});
    auto* hidden = group->add<WidgetGroup>();
    hidden->alpha = 0;
    widget(h.world(), group, "hidden", {}, {960, 1200})->add<Image>()->picture =
        picture(writeSvg(dir.path(), "red.svg", 10, 10, "#ff0000"));
    auto* faint = widget(h.world(), canvas, "faint", {480, 0}, {960, 1200})->add<Image>();
    faint->picture = picture(writeSvg(dir.path(), "white.svg", 10, 10, "#ffffff"));
    faint->color = {1, 1, 1, 0.1f};

    const auto right = [&] { return video.capture().at(240, 100); };
    HeldWorker worker(video, dir.path());
    ASSERT_TRUE(worker.holding());
    video.render(h.world(), 0, true);
    EXPECT_TRUE(near(right(), {0, 0, 0, 1})) << show(right());
    worker.release();
    video.pictures().finishWarming();
    EXPECT_EQ(video.pictures().textureCount(), 3u);  // the worker's pipe too

    video.render(h.world(), 0, true);
    EXPECT_TRUE(near(right(), {0.1f, 0.1f, 0.1f, 1})) << show(right());
    hidden->alpha = 1;
    video.render(h.world(), 0, true);
    EXPECT_TRUE(near(video.capture().at(80, 100), {1, 0, 0, 1}));
    EXPECT_EQ(video.stats().pictureRasterisations, 3u);

    faint->picture = picture(writeSvg(dir.path(), "green.svg", 10, 10, "#00ff00"));
    video.render(h.world(), 0);
    EXPECT_TRUE(near(right(), {0, 0.1f, 0, 1})) << show(right());
}

// In a window, a frame whose pictures are still being decoded is not drawn: the last one stays
// on screen, and the next frames draw it once its pictures are there, without waiting.
// A first start has no list of the first frame's pictures: they are asked for once the
// engine's first frame has run, before the window's renderer exists, at the sizes it draws.
TEST(PictureWarmingRender, AFirstStartDecodesWhatTheEnginesFirstFrameShowsBeforeTheRenderer) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    Harness h;
    TempDir dir;
    Object* canvas = canvasWorld(h.world());
    const auto image = [&](const char* name, Vec2 pos, Vec2 size, std::shared_ptr<Picture> p) {
        widget(h.world(), canvas, name, pos, size)->add<Image>()->picture = std::move(p);
    };
    image("bg", {}, {1920, 1200}, picture(writeSvg(dir.path(), "bg.svg", 160, 100, "#00ff00")));
    image("star", {300, 200}, {64, 64}, picture(writeSvg(dir.path(), "star.svg", 10, 10, "#ffff00")));
    image("dot", {-300, 200}, {50, 30}, picture(writePng(dir.path(), "dot.png", 5, 3, {255, 0, 0, 255})));
    image("away", {9000, 0}, {64, 64}, picture(writeSvg(dir.path(), "away.svg", 10, 10, "#0000ff")));

    VideoOptions options{.width = 320, .height = 200, .title = "test", .pictureCache = dir.path() / "cache",
                         .pictureThreads = 1};
    FirstFrameAhead fullscreen(VideoOptions{.fullscreen = true, .pictureCache = options.pictureCache});
    fullscreen.ask(h.world());  // of a size not known yet
    EXPECT_EQ(fullscreen.take().jobs, 0u);

    options.firstFrame = std::make_shared<FirstFrameAhead>(options);
    options.firstFrame->ask(h.world());
    options.firstFrame->ask(h.world());  // nothing asked twice
    SdlVideo video(options);
    ASSERT_TRUE(video.windowed());
    video.pictures().finishWarming();
    EXPECT_EQ(video.pictures().rasterisations(), 3u);  // not the one outside the view
    options.firstFrame->ask(h.world());              // the video has them now
    EXPECT_EQ(video.pictures().warming(), 0u);

    video.render(h.world(), 0);
    EXPECT_EQ(video.stats().pictureRasterisations, 3u);  // each made at the size it is drawn
    EXPECT_EQ(video.stats().picturesDecodedAsDrawn, 0u);
    EXPECT_TRUE(near(video.capture().at(160, 100), {0, 1, 0, 1}));
}

TEST(PictureWarmingRender, AFrameWhosePicturesAreNotMadeIsHeldBack) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    Harness h;
    TempDir dir;
    SdlVideo video({.width = 320, .height = 200, .title = "test", .pictureThreads = 1});
    ASSERT_TRUE(video.windowed());
    Object* canvas = canvasWorld(h.world());
    widget(h.world(), canvas, "bg", {}, {1920, 1200})->add<Image>()->color = {0, 0, 1, 1};
    video.render(h.world(), 0, true);
    EXPECT_FALSE(video.held());  // the first frame always is drawn
    video.present();

    HeldWorker worker(video, dir.path());
    ASSERT_TRUE(worker.holding());
    widget(h.world(), canvas, "art", {}, {1920, 1200})->add<Image>()->picture =
        picture(writeSvg(dir.path(), "art.svg", 1920, 1200, "#ff0000"));
    video.render(h.world(), 0, true);
    EXPECT_TRUE(video.held());
    EXPECT_TRUE(video.capture().empty());
    worker.release();
    int frames = 1;
    for (; video.held() && frames <= SdlVideo::kMostFramesHeld; ++frames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time for the worker, on a busy machine too
        video.render(h.world(), 0, true);
    }
    ASSERT_FALSE(video.held());
    EXPECT_TRUE(near(video.capture().at(160, 100), {1, 0, 0, 1})) << show(video.capture().at(160, 100));
    EXPECT_EQ(video.stats().framesHeld, uint64_t(frames - 1));
    EXPECT_EQ(video.stats().picturesDecodedAsDrawn, 0u);
    // Without holding (a screenshot's frame) it is drawn whatever is missing.
    widget(h.world(), canvas, "more", {}, {1920, 1200})->add<Image>()->picture =
        picture(writeSvg(dir.path(), "more.svg", 1920, 1200, "#00ff00"));
    video.render(h.world(), 0);
    EXPECT_FALSE(video.held());
    EXPECT_TRUE(near(video.capture().at(160, 100), {0, 1, 0, 1}));
}

// Pictures parked just outside the view are warmed, those far from it are not.
TEST(PictureWarmingRender, PicturesJustOutsideTheViewAreWarmed) {
    Harness h;
    TempDir dir;
    SdlVideo video({.headless = true, .width = 320, .height = 200, .pictureThreads = 1});
    Object* canvas = canvasWorld(h.world());
    widget(h.world(), canvas, "banner", {0, 800}, {1000, 200})->add<Image>()->picture =
        picture(writeSvg(dir.path(), "banner.svg", 100, 20, "#ff0000"));
    widget(h.world(), canvas, "far", {0, 3000}, {1000, 200})->add<Image>()->picture =
        picture(writeSvg(dir.path(), "far.svg", 100, 20, "#00ff00"));
    video.render(h.world(), 0);
    video.pictures().finishWarming();
    EXPECT_EQ(video.pictures().textureCount(), 1u);
    h.get("banner").widget()->anchoredPosition = {0, 0};
    video.render(h.world(), 0);
    EXPECT_EQ(video.stats().pictureRasterisations, 1u);
    EXPECT_TRUE(near(video.capture().at(160, 100), {1, 0, 0, 1}));
}

// A folder of templates named NAME1, NAME2... each showing its own picture over its parent.
void writeTemplates(const std::filesystem::path& root, const std::string& folder, const std::string& name, int n) {
    std::filesystem::create_directories(root / folder);
    std::filesystem::create_directories(root / "pics");
    for (int i = 1; i <= n; ++i) {
        writeSvg(root / "pics", fmt::format("{}{}.svg", name, i), 150, 84, "#336699");
        std::ofstream(root / folder / fmt::format("00{}.json", i)) << fmt::format(
            R"({{"objects": [{{"name": "{0}{1}",
                "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                "components": [{{"type": "WidgetGroup"}}],
                "children": [{{"name": "Art", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                               "components": [{{"type": "Image", "fields": {{"picture": "pics\\{0}{1}"}}}}]}}]}}]}})",
            name, i);
    }
}

HarnessOptions contentAt(const std::filesystem::path& content) {
    HarnessOptions options;
    options.contentRoots = {content};
    return options;
}

// A harness on the content written by writeTemplates, with a page area on its canvas.
struct PageArea {
    explicit PageArea(const std::filesystem::path& content)
        : h(contentAt(content)),
          canvas(canvasWorld(h.world())),
          area(widget(h.world(), canvas, "PageArea", {0, 140}, {1500, 840})) {}
    // The folder "pages", with a live copy of its second page in the area.
    std::vector<std::shared_ptr<Template>> secondShown(size_t count) {
        auto pages = h.engine().resources().loadAll<Template>("pages");
        EXPECT_EQ(pages.size(), count);
        if (pages.size() > 1) h.world().instantiate(*pages[1]->root, area);
        return pages;
    }
    Harness h;
    Object* canvas;
    Object* area;
};

// Five pages, a live copy of the second under a page area: the first four are warmed at the size
// they are drawn at, the fifth is not. A folder of quests not yet opened has its first warmed as
// if it covered the canvas; once a quest has been shown and closed, the next one stays warm.
TEST(PictureWarmingRender, TemplatesAroundALiveCopyAreWarmedAtTheirDrawnSize) {
    TempDir content;
    writeTemplates(content.path(), "pages", "Page", 5);
    writeTemplates(content.path(), "quests", "Quest", 3);
    PageArea book(content.path());
    Harness& h = book.h;
    Object* canvas = book.canvas;
    Object* area = book.area;
    auto pages = book.secondShown(5);
    auto quests = h.engine().resources().loadAll<Template>("quests");

    // In a window: headless, where only screenshots are drawn, nothing is warmed for later.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlVideo video({.width = 1280, .height = 800, .title = "test", .pictureThreads = 1});
    ASSERT_TRUE(video.windowed());
    PictureCache& pictures = video.pictures();
    video.render(h.world(), 0);  // draws page 2 itself
    pictures.finishWarming();
    // 1500 canvas units on a 1280-pixel-wide view are 1000 pixels, rasterised in steps of 128
    // at that width: 1024. The first quest covers the view, 1280 x 800, sharp along its taller
    // stretch: 1429 wide, 1536 in steps of 256.
    EXPECT_EQ(pictures.textureCount(), 5u);
    EXPECT_EQ(pictures.textureBytes(), 4u * 1024 * 574 * 4 + 1536u * 861 * 4);
    const uint64_t decoded = pictures.rasterisations();
    // What the drawing itself decoded or waited for (the worker may finish a warmed picture
    // within the same frame, however the threads run).
    const auto drawnDecodes = [&] { return pictures.work().decodes; };
    const uint64_t drawn = drawnDecodes();

    // Turning to page 3 decodes nothing; the window moves on and page 5 is warmed.
    h.world().destroy(area->child(0));
    h.world().instantiate(*pages[2]->root, area);
    video.render(h.world(), 0);
    EXPECT_EQ(drawnDecodes(), drawn);
    pictures.finishWarming();
    EXPECT_EQ(pictures.rasterisations(), decoded + 1);

    // The first quest opens (nothing to decode) and closes: the second and third stay warm.
    Object* quest = h.world().instantiate(*quests[0]->root, canvas);
    video.render(h.world(), 0);
    EXPECT_EQ(drawnDecodes(), drawn);
    h.world().destroy(quest);
    for (int i = 0; i < 3; ++i) video.render(h.world(), 0);
    pictures.finishWarming();
    EXPECT_EQ(pictures.rasterisations(), decoded + 3);
    h.world().instantiate(*quests[1]->root, canvas);
    video.render(h.world(), 0);
    EXPECT_EQ(drawnDecodes(), drawn);
    EXPECT_EQ(pictures.rasterisations(), decoded + 3);
}

// Headless only screenshots are drawn, and what one did not draw is not kept: the pages around
// a screenshot's are not decoded for nothing.
TEST(PictureWarmingRender, AScreenshotDecodesNoPageButItsOwn) {
    TempDir content;
    writeTemplates(content.path(), "pages", "Page", 3);
    PageArea book(content.path());
    book.secondShown(3);

    SdlVideo video({.headless = true, .width = 1280, .height = 800, .pictureThreads = 1});
    video.render(book.h.world(), 0);
    video.pictures().finishWarming();
    EXPECT_EQ(video.pictures().rasterisations(), 1u);
    EXPECT_EQ(video.pictures().textureCount(), 1u);
}

}  // namespace
}  // namespace pb
