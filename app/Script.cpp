/*
 * Parses a play script into commands and performs none of them. parseScript cuts the text into
 * lines; parseLine trims and splits one line, finds the action by its first word and reads the
 * values with a Reader. The first bad line ends the script with its number and message. Words are
 * views into the text passed in, so that text has to outlive the parsing. An empty message stands
 * for success, so a step that fails must also set one, or its line would pass for a blank one.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>

#include "engine/render/Screen.h"

namespace app::script {

namespace {

struct Keyword {
    const char* word;
    Action action;
};
// Read in both directions, by parseLine and by actionName, so a new action needs a row here and a
// case in parseLine's switch.
constexpr Keyword kKeywords[] = {
    {"down", Action::Down},
    {"move", Action::Move},
    {"up", Action::Up},
    {"tap", Action::Tap},
    {"drag", Action::Drag},
    {"press", Action::Press},
    {"hold", Action::Hold},
    {"back", Action::Back},
    {"wait", Action::Wait},
    {"frames", Action::Frames},
    {"screenshot", Action::Screenshot},
    {"dump", Action::Dump},
    {"state", Action::State},
    {"sound", Action::Sound},
    {"type", Action::Type},
};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Strips carriage returns too, so scripts with CRLF line ends read the same as those with plain
// newlines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (isSpace(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (isSpace(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i]))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i]))
            ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// from_chars also takes "inf" and "nan"; a script never means those.
bool toDouble(std::string_view s, double& out) {
    // The whole word has to be used up: 1.5 passes, while 1.5s stops at the s and is refused.
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A word of the script as an error message shows it: a long one cut, so a line of millions of
// digits is not echoed whole.
std::string shown(std::string_view word) {
    constexpr std::size_t kMost = 40;
    if (word.size() <= kMost) return std::string(word);
    return std::string(word.substr(0, kMost)) + "... (" + std::to_string(word.size()) +
           " characters)";
}

// Reads typed values out of a line's words. The methods that take an index do not check it, so
// count or a size test has to come first; the && chains in parseLine keep that order. On failure
// each method leaves its reason in error.
struct Reader {
    std::vector<std::string_view> words;  // words[0] is the keyword
    std::string error;

    bool count(std::size_t want) {
        if (words.size() - 1 == want) return true;
        error = shown(words[0]) + " wants " + std::to_string(want) +
                (want == 1 ? " value" : " values") + ", got " + std::to_string(words.size() - 1);
        return false;
    }
    bool number(std::size_t i, double& out) {
        if (toDouble(words[i], out)) return true;
        error = "'" + shown(words[i]) + "' is not a number";
        return false;
    }
    bool point(std::size_t i, engine::Vec2& out) {
        double x = 0, y = 0;
        if (!number(i, x) || !number(i + 1, y)) return false;
        // The edges belong to the screen, so both 0 0 and 1080 1920 are accepted. The test runs on
        // the doubles, before they are narrowed to float.
        if (x < 0 || y < 0 || x > engine::kScreenSize.x || y > engine::kScreenSize.y) {
            error = shown(words[i]) + " " + shown(words[i + 1]) + " is off the 1080x1920 screen";
            return false;
        }
        out = {float(x), float(y)};
        return true;
    }
    bool seconds(std::size_t i, double& out) {
        if (!number(i, out)) return false;
        if (out < 0) {
            error = "seconds cannot be negative (" + shown(words[i]) + ")";
            return false;
        }
        if (out > kMaxSeconds) {
            error = "at most 3600 seconds (an hour) a command, not " + shown(words[i]);
            return false;
        }
        return true;
    }
};

// Everything after the keyword: a name or a file may hold spaces.
std::string_view afterKeyword(std::string_view line, std::string_view keyword) {
    return trim(line.substr(keyword.size()));
}

// The text of `line` from the end of word `from` to the start of word `to` (both views into
// the line), trimmed. Measured by place, not by lengths: trim and split need not agree on
// which characters are space (a carriage return is trimmed but not split on).
std::string_view between(std::string_view line, std::string_view from, std::string_view to) {
    const std::size_t begin = static_cast<std::size_t>(from.data() - line.data()) + from.size();
    const std::size_t end = static_cast<std::size_t>(to.data() - line.data());
    return trim(line.substr(begin, end - begin));
}

}  // namespace

const char* actionName(Action a) {
    for (const Keyword& k : kKeywords)
        if (k.action == a) return k.word;
    return "?";
}

ParsedLine parseLine(std::string_view raw) {
    ParsedLine r;
    const std::string_view line = trim(raw);
    // Blank lines and # notes give neither a command nor an error, which parseScript takes as
    // nothing to do. Past this test the trimmed line begins with a character that is not a space,
    // so words[0] exists.
    if (line.empty() || line.front() == '#') return r;
    Reader rd{split(line), {}};
    const std::string_view word = rd.words[0];
    const Keyword* kw = nullptr;
    for (const Keyword& k : kKeywords)
        if (word == k.word) kw = &k;
    if (!kw) {
        r.error = "unknown action '" + shown(word) + "'";
        return r;
    }
    Command c;
    c.action = kw->action;
    bool ok = true;
    switch (c.action) {
        case Action::Down:
        case Action::Move:
        case Action::Up:
        case Action::Tap:
            ok = rd.count(2) && rd.point(1, c.at);
            break;
        case Action::Drag:
            ok = rd.count(5) && rd.point(1, c.at) && rd.point(3, c.to) && rd.seconds(5, c.seconds);
            break;
        case Action::Press:
            c.text = afterKeyword(line, word);
            if (c.text.empty()) rd.error = "press wants the name of a button";
            ok = !c.text.empty();
            break;
        case Action::Hold: {
            if (rd.words.size() < 3) {
                rd.error = "hold wants the name of a button and seconds";
                ok = false;
                break;
            }
            // The last word is the time and all between it and the keyword is the name, which may
            // hold spaces: hold Big Button 1.5 gives the name Big Button and 1.5 seconds.
            ok = rd.seconds(rd.words.size() - 1, c.seconds);
            c.text = between(line, word, rd.words.back());
            break;
        }
        case Action::Wait:
            ok = rd.count(1) && rd.seconds(1, c.seconds);
            break;
        case Action::Frames: {
            ok = rd.count(1);
            if (!ok) break;
            const std::string_view v = rd.words[1];
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c.frames);
            // 12.5 stops at the dot, so it is refused rather than taken as 12 frames. The upper
            // limit is tested apart below because it has its own message.
            ok = ec == std::errc() && p == v.data() + v.size() && c.frames >= 0;
            if (!ok)
                rd.error = "frames wants a whole number of frames, not '" + shown(v) + "'";
            else if (c.frames > kMaxFrames)
                rd.error = "at most 216000 frames (an hour) a command, not " + shown(v);
            ok = ok && c.frames <= kMaxFrames;
            break;
        }
        case Action::Screenshot:
            c.text = afterKeyword(line, word);
            if (c.text.empty()) rd.error = "screenshot wants a file name";
            ok = !c.text.empty();
            break;
        case Action::Type: {
            // type FIELD TEXT: the field's name is one word, the text the rest of the line.
            if (rd.words.size() < 3) {
                rd.error = "type wants the name of a text field and the text";
                ok = false;
                break;
            }
            // A carriage return inside the line does not end a word in split, so one may cling to
            // the field's name.
            c.text = trim(rd.words[1]);
            // The empty view at the line's end makes between() run to the end, so spaces inside
            // the text survive.
            c.typed = between(line, rd.words[1], line.substr(line.size()));
            break;
        }
        case Action::Back:
        case Action::Dump:
        case Action::State:
        case Action::Sound:
            ok = rd.count(0);
            break;
    }
    if (ok)
        r.command = std::move(c);
    else
        r.error = rd.error;
    return r;
}

// Steps read before a bad line remain in the result, so the caller has to look at error before
// playing them. Blank lines and notes are counted too, so the numbers match the lines of the text.
Script parseScript(std::string_view text) {
    Script s;
    std::size_t pos = 0;
    for (int number = 1;; ++number) {
        // With "tap 1 2", a newline and "back", the break is at 7: the first piece is 7 characters
        // long, and the next starts at 8 and runs to the end. A final newline leaves one empty
        // line, which adds no step.
        const std::size_t nl = text.find('\n', pos);
        ParsedLine p = parseLine(text.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
        if (!p.error.empty()) {
            s.errorLine = number;
            s.error = std::move(p.error);
            return s;
        }
        if (p.command) s.steps.push_back({number, std::move(*p.command)});
        if (nl == std::string_view::npos) return s;
        pos = nl + 1;
    }
}

}  // namespace app::script
