#pragma once
// The soak's view of its own memory: the resident set now, from the kernel, and the heap's own
// account (bytes the program holds, and what the allocator keeps from the system for it).
#include <cstdint>
#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace soak {

// Resident memory in KiB (VmRSS of /proc/self/status); 0 where the system does not say.
inline std::int64_t residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word)
        if (word == "VmRSS:") {
            std::int64_t kib = 0;
            in >> kib;
            return kib;
        }
    return 0;
}

struct HeapUse {
    std::int64_t inUseKiB = 0;       // allocated and not freed
    std::int64_t fromSystemKiB = 0;  // what the allocator holds (in use plus free chunks)
};

// Zero where the allocator does not say.
inline HeapUse heapUse() {
    HeapUse h;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 mi = ::mallinfo2();
    h.inUseKiB = std::int64_t((mi.uordblks + mi.hblkhd) / 1024);
    h.fromSystemKiB = std::int64_t((mi.arena + mi.hblkhd) / 1024);
#endif
    return h;
}

}  // namespace soak
