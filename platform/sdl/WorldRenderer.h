// WorldRenderer: draws a World the way the game's widgets and sprites describe it. Objects
// draw in hierarchy order (roots in order, depth first, parents before their children);
// inactive objects (with everything below them) and disabled components are skipped. Each
// object's drawable components draw in their order on the object. Everything goes through the
// camera "Main Camera" (the default view when there is none) into the viewport, and through
// the objects' world matrices, so rotated, scaled and squashed widgets draw as placed.
//
//   SpriteRenderer  its picture, `size` world units across, tinted by "_Color"
//   Image           its picture in drawRect(), or a plain rectangle of its colour
//   TextLabel       its text in its rect: pixel size, colour, alignment, wrapping
//   LineWidget      a polyline through its points, in its parent's space
//   Slider          a track and a fill (colours of an Image on the same object, if any)
//   ParticleEffect  sparkles spreading from the object while it plays
//
// Pictures that are about to show are prepared ahead when the picture cache has a worker: an
// image hidden only by its widget groups' opacity (a copy waiting to fade in) or parked just
// outside the view (a banner waiting to slide in) has its picture warmed, and one drawn fainter
// than kFaint is drawn once its picture is ready rather than holding up the frame. pictureUses() tells what a tree outside the world (a template) would
// draw where, so that its pictures can be warmed before it is copied into the world.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/Sparkles.h"
#include "platform/sdl/WorldView.h"
#include "platform/ui/Screen.h"

namespace pb {

class World;
class Object;
class Painter;
class PictureCache;
class TextCache;
class SpriteRenderer;
class Image;
class TextLabel;
class LineWidget;
class Slider;
class ParticleEffect;
struct ObjectLife;
struct Picture;
struct Quad;

class WorldRenderer {
public:
    using Clock = std::chrono::steady_clock;

    WorldRenderer(Painter& painter, PictureCache& pictures, TextCache& texts);

    // Draws the world into `viewport` (screen pixels of an output `outputHeight` high) as it
    // is at `timeSeconds`; particles move with that time.
    void render(World& world, const Screen& viewport, int outputHeight, double timeSeconds);
    // render() in two steps. prepare() asks for the frame's pictures and lays out its texts;
    // with a budget it also makes the textures of pictures the workers have decoded, stops
    // after about that many seconds, and answers whether everything drawn would be there
    // (false too when making took over half the budget: drawing is the next frame's work).
    // drawPrepared() then draws the frame as prepared.
    bool prepare(World& world, const Screen& viewport, int outputHeight, double timeSeconds,
                 std::optional<double> budgetSeconds = std::nullopt);
    void drawPrepared(World& world);
    // After prepare(): makes every picture the frame shows at the size it is drawn, faint ones
    // included, waiting for the workers (which decode them side by side). The frame is then
    // drawn as it is meant to look, with no picture late or stretched from another size.
    void makeMissing();
    // Asks the picture workers for what the world shows in `viewport` now, drawing nothing:
    // headless, only screenshots are drawn, and their pictures are best decoded while the
    // story goes on towards them.
    void warmPictures(World& world, const Screen& viewport);

    using PictureUse = pb::PictureUse;
    // The pictures `tree` would draw (see pb::pictureUses) as the last render() saw the view.
    void pictureUses(const Object& tree, const Mat4& parentWorld, std::vector<PictureUse>& out) const;

    // Pictures drawn fainter than this may show a frame or two late.
    static constexpr float kFaint = 0.2f;

    // Slider colours when the slider has no image to take them from.
    static constexpr Color kTrack{0.82f, 0.82f, 0.82f, 1};
    static constexpr Color kFill{0.32f, 0.68f, 0.32f, 1};

private:
    // The camera's view of the world in `viewport`, for what follows.
    void look(World& world, const Screen& viewport);
    // Every picture the world draws as last looked at, into uses_.
    void collectUses(World& world);
    void draw(const Object& o, const Mat4& parentWorld);
    void drawSprite(const SpriteRenderer& s, const Mat4& m);
    void drawImage(const Image& image, const Mat4& m);
    void drawText(const TextLabel& label, const Mat4& m);
    // The texts of visible labels, laid out before anything is drawn: adding glyphs to an
    // atlas page that queued drawing already uses makes the renderer draw the queue at once.
    // Past `until` (when given) it stops and answers false.
    bool prepareTexts(World& world, const Clock::time_point* until = nullptr);
    void drawLine(const LineWidget& line, const Mat4& parentWorld);
    void drawSlider(const Slider& slider, const Mat4& m);
    void drawParticles(const ParticleEffect& effect, const Mat4& m);
    void drawPicture(const Picture* picture, const Quad& q, Color c, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
    void forgetGoneEffects();

    Painter& painter_;
    PictureCache& pictures_;
    TextCache& texts_;

    std::vector<PictureUse> uses_;     // this frame's, kept for its room
    std::vector<PictureUse> missing_;  // of those, the ones without a texture yet
    std::vector<TextUse> textUses_;
    // Per frame.
    WorldView view_;
    double time_ = 0;

    // When each effect's current play started, by the play count it had then.
    struct Play {
        std::shared_ptr<ObjectLife> life;
        uint64_t plays = 0;
        double start = 0;
    };
    std::unordered_map<const ParticleEffect*, Play> plays_;
    std::vector<Sparkle> sparkles_;
};

}  // namespace pb
