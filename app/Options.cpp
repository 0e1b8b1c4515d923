/*
 * Turns the command line into an Options value; no window, save or script is opened here.
 * parseOptions walks the arguments once, left to right, and the first one it cannot accept ends
 * the walk with a message in ParseResult::error. Numbers, folders and scene names are checked on
 * the spot, while save values, ad switches and the version sheet's link are passed on as text to
 * be checked later.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "app/GameScenes.h"
#include "app/Script.h"

namespace app {

namespace {

// Why a screenshot cannot go to PATH: no name, a folder that is not there, or something other
// than a plain file already standing there (a device, /proc, a folder). Empty when it can.
std::string screenshotProblem(const std::string& path) {
    if (path.empty()) return "a file name is needed";
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    // A bare name such as last.png has no parent, and an empty path would not pass as a folder, so
    // the current folder stands in.
    const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) return "there is no folder " + parent.string();
    // A name that is not there yet reports not_found, so a new file passes. The status follows
    // links, so a link is judged by what it points to; an existing plain file is accepted.
    const fs::file_status st = fs::status(p, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) return "it is not a plain file";
    // The kernel's own files (/proc/self/mem looks like a plain file) are never written.
    const std::string real = fs::weakly_canonical(p, ec).string();
    // The comparison uses the resolved path, so a name with .. steps or a link that leads into one
    // of these folders is caught as well. The closing slash keeps a folder such as /devices/ from
    // matching /dev/.
    for (const char* system : {"/proc/", "/sys/", "/dev/"})
        if (real.rfind(system, 0) == 0) return "it is a system file";
    return {};
}
// Reads all of the text as one decimal number, with no leading space or plus sign. Success needs
// both no error and nothing left over: 12 passes, while 12x stops at the x and is refused, though
// out already holds 12 by then. A number too large for T is refused, and so is a minus sign when T
// is unsigned, as for the seed.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

// Names match exactly, capitals included. parseOptions relies on -1 to tell an unknown scene from
// boot, whose index is 0.
int sceneIndex(const std::string& name) {
    if (name == "boot") return kBootScene;
    if (name == "game") return kGameScene;
    if (name == "restart") return kRestartScene;
    return -1;
}

// The literals join into one string, so each row needs its own newline. Nothing ties the text to
// parseOptions: an option added, renamed or given another limit there has to be changed here by
// hand.
std::string usage() {
    return "usage: eggfarm [options]\n"
           "  --headless             no window and no audio device\n"
           "  --frames N             run N frames (1/60 s each when headless), then exit\n"
           "  --save-dir DIR         save folder (default ~/.local/share/eggfarm/save)\n"
           "  --now YYYY-MM-DDTHH:MM:SS[+HH:MM]  the device's local date and time at start (the\n"
           "                             offset from UTC: given, or the time zone's, TZ)\n"
           "  --seed S               seed of the random source\n"
           "  --scene NAME           first scene: boot (default: the logo, the version check),\n"
           "                             game (straight into the farm) or restart\n"
           "  --assets DIR           folder of the game's assets\n"
           "  --dump-saves           print every saved value: file, key, type, value\n"
           "  --set FILE KEY TYPE VALUE  write one saved value (repeatable), then exit\n"
           "  --dump-schema          print every save file and key: type, default, range\n"
           "  --log                  echo the debug log to stderr\n"
           "  --ads-fail-load, --ads-fail-show, --ads-load-delay=S, --ads-video-length=S\n"
           "                         make the local ad stand-in fail or change its timing\n"
           "  --screenshot FILE      write a PNG of the last frame (60 frames unless --frames);\n"
           "                         with --headless drawn offscreen without a window\n"
           "  --font NAME|FILE       font of the game's text (default $EGGFARM_FONT, NanumGothic)\n"
           "  --window WxH           window size in pixels (default 540x960)\n"
           "  --script FILE|-        play the commands of FILE (- reads standard input), then\n"
           "                         exit; --frames N runs N frames before the first command\n"
           "  --settings FILE        settings read over the shipped ones (default\n"
           "                         $XDG_CONFIG_HOME/eggfarm/Settings.json when it exists)\n"
           "  --version-sheet URL    the version sheet's sharing link, over the settings\n"
           "  --version              print the app's version, then exit\n"
           "  --no-links             store and mail links are only logged, never opened\n"
           "  --offline              the device reports no network\n"
           "  --no-tutorial          start as if the tutorial had been finished before (saves\n"
           "                         GameSystem Tutorial false before the game starts)\n";
}

// When an option is repeated the last value wins, except that --set and the --ads- switches pile
// up in order. Options read before an error stay in the result, so the caller has to look at error
// before using them.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. Whatever stands there is taken, even a word starting with
        // dashes: --font --headless makes --headless the font. On false the error is already set
        // and the branch only has to leave the loop.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-saves") {
            o.dumpSaves = true;
        } else if (a == "--log") {
            o.echoLog = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) break;
            if (!parseNumber(v, n) || n < 0) {
                r.error = "--frames wants a whole number of frames, not '" + v.substr(0, 40) + "'";
                break;
            }
            if (n > script::kMaxFrames) {
                r.error =
                    "--frames: at most 216000 frames (an hour of play), not " + v.substr(0, 40);
                break;
            }
            o.frames = n;
        } else if (a == "--save-dir") {
            if (!value(v)) break;
            if (v.empty()) {
                r.error = "--save-dir wants a folder, not an empty name";
                break;
            }
            o.saveDir = v;
        } else if (a == "--set") {
            // i + 4 must still be a valid index: with --set as the first of five arguments 4 < 5
            // passes, and with one word missing 4 >= 4 is refused.
            if (i + 4 >= args.size()) {
                r.error = "--set needs FILE KEY TYPE VALUE";
                break;
            }
            o.sets.push_back({args[i + 1], args[i + 2], args[i + 3], args[i + 4]});
            i += 4;
        } else if (a == "--dump-schema") {
            o.dumpSchema = true;
        } else if (a == "--assets") {
            if (!value(v)) break;
            std::error_code ec;
            if (!std::filesystem::is_directory(v, ec)) {
                r.error = "--assets: there is no folder '" + v + "'";
                break;
            }
            o.assetDir = v;
        } else if (a == "--now") {
            if (!value(v)) break;
            bool zoned = false;
            o.now = engine::DateTime::parseIso(v, &zoned);
            if (!o.now) {
                r.error = "--now wants YYYY-MM-DDTHH:MM:SS[+HH:MM], not '" + v + "'";
                break;
            }
            // Local time without an offset: the device's zone (TZ) gives it.
            if (!zoned) o.now = o.now->withOffset(engine::DateTime::localOffsetAt(*o.now));
        } else if (a == "--seed") {
            if (!value(v)) break;
            if (!parseNumber(v, o.seed)) {
                r.error = "--seed wants a whole number, not '" + v + "'";
                break;
            }
            o.seedGiven = true;
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            if (const std::string why = screenshotProblem(v); !why.empty()) {
                r.error = "--screenshot " + v + ": " + why;
                break;
            }
            o.screenshot = v;
        } else if (a == "--font") {
            if (!value(v)) break;
            o.font = v;
        } else if (a == "--window") {
            if (!value(v)) break;
            // 540x960 splits at index 3 into 540 and 960. Only the first x counts, so in 1x2x3 the
            // second part is 2x3, which parseNumber refuses.
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h)) {
                r.error = "--window wants WIDTHxHEIGHT, not '" + v + "'";
                break;
            }
            // Testing the shorter side against the lower limit and the longer against the upper
            // covers both sides at once; 64 and 4096 themselves pass.
            if (std::min(w, h) < kMinWindowSide || std::max(w, h) > kMaxWindowSide) {
                r.error = "--window: each side between 64 and 4096 pixels, not '" + v + "'";
                break;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--script") {
            if (!value(o.script)) break;
            if (o.script.empty()) {
                r.error = "--script wants a file name or -";
                break;
            }
        } else if (a == "--scene") {
            if (!value(v)) break;
            if (sceneIndex(v) < 0) {
                r.error = "unknown scene '" + v + "' (boot, game or restart)";
                break;
            }
            o.scene = v;
        } else if (a == "--version") {
            o.printVersion = true;
        } else if (a == "--no-links") {
            o.noLinks = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--no-tutorial") {
            o.noTutorial = true;
        } else if (a == "--settings") {
            if (!value(v)) break;
            if (v.empty()) {
                r.error = "--settings wants a file name";
                break;
            }
            o.settingsFile = v;
        } else if (a == "--version-sheet") {
            // Checked with the settings, against the same rules.
            if (!value(v)) break;
            o.versionSheet = v;
        } else if (a.rfind("--ads-", 0) == 0) {
            // The local ad stand-in checks its own switches when the engine exists.
            o.adsFlags.push_back(a);
        } else {
            r.error = "unknown option '" + a + "'";
            break;
        }
    }
    return r;
}

}  // namespace app
