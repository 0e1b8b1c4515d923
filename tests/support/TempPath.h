#pragma once
// A temporary path of this test process alone: ctest runs tests in parallel processes, so a
// fixed name would let one test delete another's files.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace eggtest {

inline std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace eggtest
