#pragma once
// Finding font files and keeping opened fonts. SDL_ttf knows nothing of fontconfig, so a family
// name is turned into a file with fc-match (run directly, no shell).
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace engine::sdl {

// The family the game's Korean text uses unless EGGFARM_FONT or an option says otherwise.
inline constexpr const char* kDefaultFontFamily = "NanumGothic";

// A font file for a family name or a path: an existing file is taken as it is, a missing one
// answers empty; a name goes through `fc-match -f %{file} NAME` (which may pick a stand-in).
std::filesystem::path findFontFile(const std::string& nameOrFile);
// Font files by name, each looked up once. A lookup runs fc-match, about 10 ms of a process
// start: `prefetch` runs it on a thread of its own while the window opens, so the first frame's
// texts do not wait for it. Used from one thread; only the lookups themselves run elsewhere.
class FontFinder {
  public:
    FontFinder() = default;
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;
    // Lookups still running are waited for (a future from std::async joins when it goes).
    ~FontFinder() = default;

    void prefetch(const std::string& nameOrFile);
    // What findFontFile answers for the name, from the prefetched lookup when there is one.
    std::filesystem::path find(const std::string& nameOrFile);

  private:
    std::map<std::string, std::shared_future<std::filesystem::path>> lookups_;
};

// The font setting in force: the given one, else $EGGFARM_FONT, else the default family.
std::string fontSetting(const std::string& given);

// True when the file opens as a font that has Hangul: every text of the game is Korean, and a face
// without it draws boxes. Needs SDL_ttf initialised.
bool fontHasKorean(const std::filesystem::path& file);

// The file to draw with for a font setting and weight: the setting's own face when it exists and
// has Hangul; otherwise a warning (once per setting in `reported`) and the system's Korean face
// (the default family, else what fontconfig offers for Korean). Empty, with an error, only when
// the system has no Korean face at all.
std::filesystem::path resolveKoreanFont(const std::string& setting, bool bold, FontFinder& finder,
                                        Log& log, std::set<std::string>& reported);

// Opened fonts by (file, pixel size, outline width); closed with the cache.
class FontCache {
  public:
    ~FontCache();
    // Null when the file cannot be opened (logged once by the caller).
    TTF_Font* get(const std::filesystem::path& file, int pixelSize, int outline, bool bold);
    void clear();

  private:
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine::sdl
