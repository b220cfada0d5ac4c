// WorldView: how the main camera shows the world in a viewport, frozen for one frame: where a
// point lands in screen pixels, what lies inside the viewport, and how large a picture is
// drawn there. pictureUses() and textUses() walk the world for the pictures and texts it would
// draw; they need no renderer, so a start can make its first frame's before there is one.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/Painter.h"
#include "platform/ui/Screen.h"

namespace pb {

class World;
class Object;
class TextLabel;
struct Picture;

// An object that draws, with what is below it: active itself and not destroyed.
bool drawable(const Object& o);

struct WorldView {
    Rect view;  // of the world, in world units
    Screen viewport;
    Rect clip;  // the viewport's pixels
    float pixelsPerWorldUnit = 1;

    // The main camera's view ("Main Camera"; the default view without one) into `viewport`.
    static WorldView of(World& world, const Screen& viewport);

    Vec2 toScreen(Vec3 worldPos) const;
    // A local rect of an object with world matrix `m`, in screen pixels.
    Quad quad(const Mat4& m, const Rect& local) const;
    bool visible(const Quad& q) const;
    // Within half a viewport of the view.
    bool nearView(const Quad& q) const;
    // Screen pixels per local unit along the matrix's y axis.
    float pixelsPerUnit(const Mat4& m) const;
    // The drawn size of the whole picture when the part between uv0 and uv1 covers the quad.
    static Vec2 wholePictureSize(const Quad& q, Vec2 uv0, Vec2 uv1);
};

// A picture that would be drawn, and about how many pixels large.
struct PictureUse {
    const Picture* picture = nullptr;
    Vec2 pixels;
    float opacity = 1;  // as drawn now, widget groups included
};

// The pictures `tree` would draw in `view`, whatever its opacity, as a child of an object whose
// world matrix is `parentWorld` (`tree` itself needs a parent with that object's rect, if it is
// a widget). Inactive objects and disabled components are left out; so is what would be drawn
// outside the viewport.
void pictureUses(const WorldView& view, const Object& tree, const Mat4& parentWorld, std::vector<PictureUse>& out);

// Into `out` (emptied first): every picture the world draws in `view`.
void pictureUses(const WorldView& view, World& world, std::vector<PictureUse>& out);

// A label with something to show: text, a size and some opacity.
bool showsText(const TextLabel& label);
// At what pixel size and wrap width a label is rasterised, and how many raster pixels a local
// unit is; pixelSize 0 when it is too small to draw. `m` is the label's world matrix.
struct TextRaster {
    int pixelSize = 0;
    int wrapPixels = 0;
    float rasterScale = 0;
};
TextRaster textRaster(const WorldView& view, const TextLabel& label, const Mat4& m);

// A label the world shows in `view`, as it is rasterised.
struct TextUse {
    const TextLabel* label = nullptr;
    TextRaster raster;
};
// Into `out` (emptied first), in drawing order: the labels that show text within half a
// viewport of the view (one far outside is left for when it comes near).
void textUses(const WorldView& view, World& world, std::vector<TextUse>& out);

}  // namespace pb
