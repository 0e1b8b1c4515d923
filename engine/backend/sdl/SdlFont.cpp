/*
 * Turns a font setting into a font file that can draw Korean, and opens that file at the sizes and
 * styles asked for. A setting that is not itself a file is looked up by running fc-match as a
 * child process; FontFinder remembers each answer, so a name costs one process at most. Resolving
 * tries the setting first, then the system's own fonts, and accepts a file only after opening it
 * and checking for Hangul glyphs. FontCache owns the opened fonts. SDL_ttf must be initialised
 * before the glyph check or the cache is used, and the cache emptied before SDL_ttf shuts down.
 */
#include "engine/backend/sdl/SdlFont.h"

#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine::sdl {

namespace {
// Runs a program with arguments, without a shell, and answers what it printed.
std::string runCapture(const std::vector<std::string>& args) {
    // The child writes to fds[1] as its stdout and the parent reads fds[0].
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading; otherwise read() would never see end
    // of file and the loop would hang.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, std::size_t(n));
        // Waiting comes after the pipe is drained, since a child blocked on a full pipe would
        // never exit. Output of a child that failed is discarded.
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(fds[0]);
    return out;
}
}  // namespace

std::string fontSetting(const std::string& given) {
    if (!given.empty()) return given;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("EGGFARM_FONT"); env && *env) return env;
    return kDefaultFontFamily;
}

std::filesystem::path findFontFile(const std::string& nameOrFile) {
    if (nameOrFile.empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_regular_file(nameOrFile, ec)) return nameOrFile;
    // A path that is not there is an error, not a family for fc-match to stand in for.
    const std::string ext = std::filesystem::path(nameOrFile).extension().string();
    if (nameOrFile.find('/') != std::string::npos || ext == ".ttf" || ext == ".otf" ||
        ext == ".ttc")
        return {};
    // fc-match answers with its closest match even for an unknown family, so a result does not
    // prove that the family is installed.
    std::string file = runCapture({"fc-match", "-f", "%{file}", nameOrFile});
    while (!file.empty() && (file.back() == '\n' || file.back() == ' '))
        file.pop_back();
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

void FontFinder::prefetch(const std::string& nameOrFile) {
    if (lookups_.count(nameOrFile)) return;
    // The worker only runs findFontFile; the map itself is touched by the calling thread alone.
    // The key is the exact string, so a prefetch of "X" does not help a later find of "X:bold".
    lookups_.emplace(nameOrFile, std::async(std::launch::async, findFontFile, nameOrFile).share());
}

std::filesystem::path FontFinder::find(const std::string& nameOrFile) {
    auto it = lookups_.find(nameOrFile);
    if (it == lookups_.end()) {
        // An already fulfilled promise lets a direct lookup sit in the same map as the
        // asynchronous ones. Empty answers are kept too, so a missing font is not searched for
        // again.
        std::promise<std::filesystem::path> answer;
        answer.set_value(findFontFile(nameOrFile));
        it = lookups_.emplace(nameOrFile, answer.get_future().share()).first;
    }
    // Blocks while a prefetch of this name is still running.
    return it->second.get();
}

bool fontHasKorean(const std::filesystem::path& file) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
    if (!font) return false;
    // 가 and 한: the first syllable and one from the middle of the block.
    const bool ok = TTF_GlyphIsProvided32(font, 0xAC00) && TTF_GlyphIsProvided32(font, 0xD55C);
    TTF_CloseFont(font);
    return ok;
}

namespace {
std::filesystem::path koreanSystemFont(bool bold, FontFinder& finder) {
    const std::string weight = bold ? ":bold" : "";
    // For bold the order is default family bold, default family plain, then any Korean sans-serif
    // bold, and plain. Without bold both names are equal, and the second is answered from the
    // finder's memory.
    for (const char* family : {kDefaultFontFamily, "sans-serif:lang=ko"})
        for (const std::string& name : {family + weight, std::string(family)}) {
            std::filesystem::path file = finder.find(name);
            if (!file.empty() && fontHasKorean(file)) return file;
        }
    return {};
}
}  // namespace

std::filesystem::path resolveKoreanFont(const std::string& setting, bool bold, FontFinder& finder,
                                        Log& log, std::set<std::string>& reported) {
    std::error_code ec;
    std::filesystem::path file;
    // A family may have a bold face of its own; a file is taken as it is.
    if (bold && !std::filesystem::is_regular_file(setting, ec))
        file = finder.find(setting + ":bold");
    if (file.empty()) file = finder.find(setting);
    if (!file.empty() && fontHasKorean(file)) {
        log.info("font '" + setting + (bold ? ":bold" : "") + "': " + file.string());
        return file;
    }
    const std::filesystem::path fallback = koreanSystemFont(bold, finder);
    // The key leaves out the weight, so regular and bold of one setting give a single message
    // between them.
    if (reported.insert("font:" + setting).second) {
        std::string why = "font '" + setting + "' was not found";
        if (!file.empty()) {
            // A file that is no font at all is told apart from a font without Korean.
            TTF_Font* opened = TTF_OpenFont(file.c_str(), 16);
            why = opened ? "font '" + setting + "' (" + file.string() + ") cannot draw Korean"
                         : "'" + setting + "' is not a font file (" + TTF_GetError() + ")";
            if (opened) TTF_CloseFont(opened);
        }
        if (fallback.empty())
            log.error(why +
                      ", and the system has no Korean font (install fonts-nanum); texts "
                      "are not drawn");
        else
            log.warning(why + "; using " + fallback.string());
    }
    return fallback;
}

FontCache::~FontCache() {
    clear();
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::get(const std::filesystem::path& file, int pixelSize, int outline, bool bold) {
    // Outline and style are set on the TTF_Font itself, so each combination needs its own object;
    // sharing one would alter text drawn by other callers.
    auto key = std::make_tuple(file.string(), pixelSize, outline, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (f) {
        if (outline > 0) TTF_SetFontOutline(f, outline);
        if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null and not retried until clear(). Returned pointers belong to
    // the cache and dangle after clear().
    fonts_.emplace(std::move(key), f);
    return f;
}

}  // namespace engine::sdl
