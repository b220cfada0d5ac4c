// A template: a tree of objects outside any world, loaded once from a template file and copied
// into the world as often as needed (World::instantiate(*tpl.root, parent)). The copy's
// references into the tree point into the copy; references to anything else stay as they were.
#pragma once

#include <memory>

#include "platform/core/FieldTraits.h"
#include "platform/core/Object.h"

namespace pb {

struct Template : Asset {
    std::unique_ptr<Object> root;
};

}  // namespace pb
