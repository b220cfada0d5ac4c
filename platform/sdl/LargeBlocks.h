// LargeBlocks: SDL's memory functions, with blocks of a megabyte and more (the pixels of
// pictures, frames and textures) mapped on their own and backed by huge pages where the
// kernel gives them. A 4 MB texture then costs two page faults instead of a thousand, which
// is most of what making it costs the software renderer. Smaller blocks come from malloc.
#pragma once

#include <cstddef>

namespace pb {

// Before any other SDL call: what SDL allocated before would be freed the wrong way.
void useLargeBlocksForSdl();

namespace large_blocks {
// The functions installed, for tests.
void* allocate(size_t size);
void* allocateZeroed(size_t count, size_t size);
void* reallocate(void* block, size_t size);
void release(void* block);
// Whether a block was mapped on its own.
bool mapped(const void* block);
}  // namespace large_blocks

}  // namespace pb
