// Reading script lines: every action with its values, and the lines that must be refused.
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"

namespace {

using app::script::Action;
using app::script::Command;
using app::script::parseLine;
using app::script::parseScript;

// The base of every expected command: only the action is set, and the other fields keep their
// defaults until a test fills them.
Command make(Action a) {
    Command c;
    c.action = a;
    return c;
}
Command at(Action a, float x, float y) {
    Command c = make(a);
    c.at = {x, y};
    return c;
}
// For actions that carry a name or a path. Press, screenshot and type leave the seconds at 0; hold
// gives them.
Command named(Action a, std::string text, double seconds = 0) {
    Command c = make(a);
    c.text = std::move(text);
    c.seconds = seconds;
    return c;
}

TEST(ScriptParse, ReadsEveryAction) {
    Command drag = at(Action::Drag, 100, 200.5f);
    drag.to = {1080, 1920};
    drag.seconds = 0.75;
    Command frames = make(Action::Frames);
    frames.frames = 12;
    Command wait = make(Action::Wait);
    wait.seconds = 1.5;
    Command hour = make(Action::Wait);
    hour.seconds = 3600;  // the longest a command may take
    Command mostFrames = make(Action::Frames);
    // The frame limit is the same hour as the wait above: 3600 s at 60 frames a second is 216000.
    // Both rows sit exactly on the limit and must pass.
    mostFrames.frames = 216000;
    Command typed = named(Action::Type, "ResetInput");
    // The name ends at the first space and the rest is the text. Two spaces inside the text are
    // kept, while the one at the end of the line is dropped.
    typed.typed = "Llsrwj  two words";
    Command typedCarriage = named(Action::Type, "Field");
    typedCarriage.typed = "x";
    // Names may hold spaces. Press takes the whole rest of the line as the name; hold takes its
    // last word as the seconds, so "hold Two Words 0.5" gives the name "Two Words" and 0.5.
    const struct {
        const char* line;
        Command want;
    } cases[] = {
        {"down 540 1200", at(Action::Down, 540, 1200)},
        {"move 0 0", at(Action::Move, 0, 0)},
        {"up 1080 1920", at(Action::Up, 1080, 1920)},
        {"  tap\t12.5   7 \r", at(Action::Tap, 12.5f, 7)},
        {"drag 100 200.5 1080 1920 0.75", drag},
        {"press BuyChickenButton", named(Action::Press, "BuyChickenButton")},
        {"press Main Menu Button ", named(Action::Press, "Main Menu Button")},
        {"hold BuyChickenButton 2", named(Action::Hold, "BuyChickenButton", 2)},
        {"hold Two Words 0.5", named(Action::Hold, "Two Words", 0.5)},
        {"wait 1.5", wait},
        {"frames 12", frames},
        {"wait 3600", hour},
        {"frames 216000", mostFrames},
        {"back", make(Action::Back)},
        {"screenshot /tmp/a b.png", named(Action::Screenshot, "/tmp/a b.png")},
        {"dump", make(Action::Dump)},
        {"state", make(Action::State)},
        {"sound", make(Action::Sound)},
        {"type ResetInput Llsrwj  two words ", typed},
        // A carriage return is trimmed at the ends but is no space between words.
        {"type \r\r\rField x", typedCarriage},
        {"hold \r\rName 1", named(Action::Hold, "Name", 1)},
    };
    for (const auto& c : cases) {
        const auto p = parseLine(c.line);
        // Fatal, because the next line dereferences the command. A failure here ends the test, so
        // the rows after it are not tried.
        ASSERT_TRUE(p.command) << c.line << ": " << p.error;
        EXPECT_EQ(*p.command, c.want) << c.line;
        EXPECT_EQ(p.error, "") << c.line;
    }
}

// A line with nothing to do gives neither a command nor an error. The empty error is what tells it
// from a refused line, which has no command either.
TEST(ScriptParse, SkipsBlankLinesAndComments) {
    for (const char* line : {"", "   ", "\t\r", "# tap 1 2", "   # indented comment"}) {
        const auto p = parseLine(line);
        EXPECT_FALSE(p.command) << "'" << line << "'";
        EXPECT_EQ(p.error, "") << "'" << line << "'";
    }
}

// A # starts a comment only at the head of a line. After values it counts as one more: "tap 1 2 #
// trailing" has the four values 1, 2, # and trailing.
TEST(ScriptParse, RefusesLinesItCannotRead) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 1 2", "unknown action 'jump'"},
        {"Tap 1 2", "unknown action 'Tap'"},
        {"tap 1", "tap wants 2 values, got 1"},
        {"tap 1 2 3", "tap wants 2 values, got 3"},
        {"tap 1 2 # trailing", "tap wants 2 values, got 4"},
        {"tap x 2", "'x' is not a number"},
        {"tap 1 2px", "'2px' is not a number"},
        {"tap nan 2", "'nan' is not a number"},
        {"tap inf 2", "'inf' is not a number"},
        {"tap -1 2", "-1 2 is off the 1080x1920 screen"},
        {"down 1081 5", "1081 5 is off the 1080x1920 screen"},
        {"up 5 1920.5", "5 1920.5 is off the 1080x1920 screen"},
        {"drag 1 2 3 4", "drag wants 5 values, got 4"},
        {"drag 1 2 3 4 -1", "seconds cannot be negative (-1)"},
        {"drag 1 2 3 5000 1", "3 5000 is off the 1080x1920 screen"},
        {"press", "press wants the name of a button"},
        {"press   ", "press wants the name of a button"},
        {"hold Button", "hold wants the name of a button and seconds"},
        {"hold Button soon", "'soon' is not a number"},
        {"hold Button -2", "seconds cannot be negative (-2)"},
        {"wait", "wait wants 1 value, got 0"},
        {"wait 1 2", "wait wants 1 value, got 2"},
        {"wait -0.5", "seconds cannot be negative (-0.5)"},
        {"wait 1e308", "at most 3600 seconds (an hour) a command, not 1e308"},
        {"wait 3600.5", "at most 3600 seconds"},
        {"hold Button 1e9", "at most 3600 seconds (an hour) a command, not 1e9"},
        {"drag 1 2 3 4 7200", "at most 3600 seconds"},
        {"frames 1.5", "frames wants a whole number of frames, not '1.5'"},
        {"frames -3", "frames wants a whole number of frames, not '-3'"},
        {"frames 99999999999999999999", "frames wants a whole number of frames"},
        {"frames 216001", "at most 216000 frames (an hour) a command, not 216001"},
        {"screenshot", "screenshot wants a file name"},
        {"type ResetInput", "type wants the name of a text field and the text"},
        {"dump now", "dump wants 0 values, got 1"},
        {"state 1", "state wants 0 values, got 1"},
        {"back now", "back wants 0 values, got 1"},
    };
    for (const auto& c : cases) {
        const auto p = parseLine(c.line);
        EXPECT_FALSE(p.command) << c.line;
        // Searched for, not compared whole, since some rows give only the start of the message.
        EXPECT_NE(p.error.find(c.error), std::string::npos)
            << c.line << ": got '" << p.error << "'";
    }
}

// A number of millions of digits is refused without being echoed whole.
TEST(ScriptParse, AHugeWordIsShownCut) {
    // The first two lines are well formed numbers far past the limits; the third ends in x and is
    // no number at all. So both kinds of refusal must cut the word they show.
    const std::string digits(16'000'000, '7');
    for (const std::string& line :
         {"wait " + digits, "frames " + digits, "tap " + digits + "x 2"}) {
        const auto p = parseLine(line);
        EXPECT_FALSE(p.command);
        // The whole message has to stay under 200 characters, and what the test prints on failure
        // is cut to the same length, or a failure would flood the log with 16 million digits.
        EXPECT_LT(p.error.size(), 200u) << p.error.substr(0, 200);
        EXPECT_NE(p.error.find("characters)"), std::string::npos) << p.error.substr(0, 200);
    }
}

TEST(ScriptParse, NumbersLinesAndStopsAtTheFirstBadOne) {
    auto s = parseScript("# buy\r\npress Buy\r\n\r\nwait 1\r\ntap 1 2");
    // Lines count from 1, which leaves 0 free to mean that no line was refused.
    EXPECT_EQ(s.errorLine, 0) << s.error;
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[0].command, named(Action::Press, "Buy"));
    EXPECT_EQ(s.steps[1].line, 4);
    EXPECT_EQ(s.steps[2].line, 5);  // the last line needs no newline
    EXPECT_EQ(s.steps[2].command, at(Action::Tap, 1, 2));

    s = parseScript("state\n\nwait 1\nwait x\ntap 1\n");
    EXPECT_EQ(s.errorLine, 4);
    EXPECT_EQ(s.error, "'x' is not a number");

    // An empty script is valid: no steps and no error.
    s = parseScript("");
    EXPECT_EQ(s.errorLine, 0);
    EXPECT_TRUE(s.steps.empty());
}

}  // namespace
