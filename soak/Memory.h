#pragma once
// The soak's view of its own memory: the resident set now, from the kernel.
#include <cstdint>
#include <fstream>
#include <string>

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

}  // namespace soak
