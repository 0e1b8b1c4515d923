#pragma once
// `eggfarm --script FILE`: plays a script on the game that run() has started, in the window or
// headless, and ends the game when the script ends. FILE "-" reads standard input as lines
// arrive, so a driver program can read `state` and answer.
#include <csignal>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

namespace script {

// Whole lines from a file descriptor (a pipe, a terminal, a file), without blocking longer than
// asked.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}
    enum class Status { Line, Waiting, End };
    // A line without its newline once one has come; waits up to timeoutMs (-1: as long as it
    // takes). A last line without a newline still counts at the end.
    Status next(std::string& line, int timeoutMs);

  private:
    bool takeLine(std::string& line);
    int fd_;
    std::string buffer_;
    bool eof_ = false;
};

}  // namespace script

// Runs the script on the engine whose game scene is loaded, then quits the engine. The exit
// code: 0 when the script ran to its end, 2 when a line could not be read or carried out
// (reported as "script: line N: REASON" on err), 1 when the game ended first or the window did
// not open.
int runScript(const Options& options, engine::Engine& engine,
              const volatile std::sig_atomic_t* stop, std::ostream& out, std::ostream& err);

}  // namespace app
