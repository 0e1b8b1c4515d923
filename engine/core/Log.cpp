/*
 * Appends each line to a bounded in-memory queue, optionally echoes it to stderr, and answers text
 * queries by scanning that queue.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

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
