// PB_ASSERT stops a debug build at a programmer error (a call made at the wrong time, a handle
// used without a check, a class registered twice) with the file, the line and what to do
// instead. Content errors never come here: they are reported and the game goes on. Builds
// with NDEBUG compile the check away, condition and message unevaluated.
//
//   PB_ASSERT(object_, "Component::object() called ...: call it from a hook, not from a constructor");
#pragma once

#include <string_view>

namespace pb {
[[noreturn]] void assertFailed(const char* file, int line, const char* condition, std::string_view remedy);
}  // namespace pb

#ifdef NDEBUG
#define PB_ASSERT(cond, remedy) ((void)sizeof(!(cond)))
#else
#define PB_ASSERT(cond, remedy) ((cond) ? (void)0 : ::pb::assertFailed(__FILE__, __LINE__, #cond, (remedy)))
#endif
