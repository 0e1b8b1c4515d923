#include "farm/common/OpenLink.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"

namespace farm {

namespace {

// Forks twice so the opener is reaped at once and the game never waits for the browser.
void spawnDetached(const std::string& url) {
    // Everything the child needs is made before the fork: after it, only exec and _exit.
    char prog[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        engine::log().warning(std::string("open link: fork failed: ") + std::strerror(errno));
        return;
    }
    if (child == 0) {
        if (fork() != 0) _exit(0);
        execvp(prog, argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void OpenLink::open(const std::string& url) {
    engine::log().info("open link: " + url);
    if (desktop) spawnDetached(url);
}

}  // namespace farm
