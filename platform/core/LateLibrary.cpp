#include "platform/core/LateLibrary.h"

#include <dlfcn.h>

namespace pb {

LateLibrary::LateLibrary(const std::string& what, std::initializer_list<const char*> files) : what_(what) {
    std::string why;
    for (const char* file : files) {
        // Never closed: what it made (callbacks, decoders) may outlive whoever asked first.
        if ((handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL))) return;
        if (why.empty())
            if (const char* e = dlerror()) why = e;
    }
    error_ = what_ + " cannot be loaded: " + (why.empty() ? "no file given" : why);
}

void* LateLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* f = dlsym(handle_, name);
    if (!f && error_.empty()) error_ = what_ + " has no " + name;
    return f;
}

}  // namespace pb
