/*
 * Routes a colour name to one of two stores: kTint reads and writes the `tint` field, other names
 * use the colors_ map, so the tint has a single copy.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/core/Object.h"

namespace pb {

namespace {
const auto reg = registerComponent<SpriteRenderer>("SpriteRenderer")
                     .field("picture", &SpriteRenderer::picture)
                     .field("color", &SpriteRenderer::tint)
                     .field("size", &SpriteRenderer::size);
}  // namespace

Color SpriteRenderer::color(std::string_view name) const {
    if (name == kTint) return tint;
    auto it = colors_.find(name);
    // A miss adds no entry, so hasColor stays false after a read.
    return it == colors_.end() ? Color{} : it->second;
}

void SpriteRenderer::setColor(std::string_view name, Color c) {
    if (name == kTint)
        tint = c;
    else
        colors_.insert_or_assign(std::string(name), c);
}

bool SpriteRenderer::hasColor(std::string_view name) const { return name == kTint || colors_.contains(name); }

}  // namespace pb
