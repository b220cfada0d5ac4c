/*
 * Works out which part of the widget rect a picture covers, scaling it evenly about the centre
 * when its aspect is kept.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace pb {

namespace {
const auto reg = registerGraphic<Image>("Image")
                     .field("picture", &Image::picture)
                     .field("preserveAspect", &Image::preserveAspect)
                     .field("uvMin", &Image::uvMin)
                     .field("uvMax", &Image::uvMax);
}  // namespace

Rect Image::drawRect() const {
    const Rect r = object().localRect();
    if (!preserveAspect || !picture || !picture->hasSize() || r.size.x <= 0 || r.size.y <= 0) return r;
    const Vec2 pic = picture->size();
    // The smaller ratio fits both sides: a 200 x 100 picture in a 100 x 100 rect takes 0.5 and
    // covers 100 x 50.
    const float scale = std::min(r.size.x / pic.x, r.size.y / pic.y);
    const Vec2 size = pic * scale;
    return {r.center() - size * 0.5f, size};
}

}  // namespace pb
