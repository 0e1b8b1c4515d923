#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// Lines kept in memory: about half an hour of busy play, enough for any test or command to read
// back what it caused, and a bounded cost however long the game stays open.
constexpr std::size_t kKeep = 2000;
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    // One line is added per call, so dropping the oldest one is enough to hold the limit.
    if (lines_.size() > kKeep) lines_.pop_front();
    if (echo_ && level >= echoLevel_) {
        static const char* names[] = {"debug", "info", "warning", "error"};
        // A string_view need not end in a null character, so the length is passed too.
        std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)],
                     static_cast<int>(text.size()), text.data());
    }
}

int Log::count(std::string_view exact) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text == exact) ++n;
    return n;
}

bool Log::contains(std::string_view part) const {
    for (const auto& l : lines_)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine
