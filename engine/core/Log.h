#pragma once
// The debug log: developer-facing lines, echoed to stderr, and the latest of them kept in memory
// (tests and the save commands read them back). The kept lines are bounded: a day of play writes
// a debug line for every touch, and the echo is where the whole log goes.
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::deque<LogLine>& lines() const { return lines_; }
    // How many kept lines equal the text exactly, or contain it.
    int count(std::string_view exact) const;
    bool contains(std::string_view part) const;
    void clear() { lines_.clear(); }

    void setEcho(bool on) { echo_ = on; }
    void setEchoLevel(LogLevel min) { echoLevel_ = min; }

  private:
    std::deque<LogLine> lines_;
    bool echo_ = false;
    LogLevel echoLevel_ = LogLevel::Debug;
};

}  // namespace engine
