/*
 * Ends the program when a handle is misused, first printing the handle's type and the cause to
 * stderr.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::detail {

namespace {
std::string readable(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter must be free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // The text is copied into the returned string before the buffer is freed; if demangling fails,
    // the raw type name is used.
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

void refUsedWhenGone(const std::type_info& type, bool wasSet) {
    std::fprintf(stderr, "engine::Ref<%s> used as if alive, but %s\n", readable(type).c_str(),
                 wasSet ? "its object was destroyed" : "it points at nothing");
    std::fflush(stderr);
    std::abort();
}

void refToNonSceneObject(const std::type_info& type) {
    std::fprintf(stderr, "engine::Ref<%s> made from something that is not a scene object\n",
                 readable(type).c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
