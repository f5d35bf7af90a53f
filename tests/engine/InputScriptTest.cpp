/*
 * Checks how script text becomes commands: parseInputScript yields them in frame order, each with
 * its source line and the fields its action uses, or throws a ScriptError that starts with the
 * file name and line. loadInputScript does the same for a file on disk, with its path as the name.
 * The tests share no state, and only the last one touches the file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/app/InputScript.h"

using namespace engine;

TEST(InputScript, EveryCommand) {
    // The text mixes in a comment line, an empty line, leading blanks, a tab, a trailing comment
    // and a CRLF ending, none of which may reach a command. Its 17 lines give 15 commands, as the
    // comment and the empty line give none.
    const InputScript s = parseInputScript(
        "# a comment line\n"
        "at 1 tap 160 240\n"
        "\n"
        "   at 2 touch began 10.5 -20 3   # trailing comment\n"
        "at 3 touch moved 11 21\n"
        "at 3\ttouch ended 12 22 3\n"
        "at 3 touch cancelled 0 0 0\n"
        "at 4 key down left\n"
        "at 4 key up space\n"
        "at 5 suspend\n"
        "at 6 resume\n"
        "at 7 notify\n"
        "at 8 alert Main Menu\n"
        "at 9 share sent\n"
        "at 9 share cancelled\n"
        "at 10 screenshot shots/title page.png\r\n"
        "at 11 exit\n",
        "s.txt");
    EXPECT_EQ(s.file, "s.txt");
    ASSERT_EQ(s.commands.size(), 15u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].action, ScriptAction::Tap);
    EXPECT_EQ(c[0].frame, 1u);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].x, 160);
    EXPECT_EQ(c[0].y, 240);

    EXPECT_EQ(c[1].action, ScriptAction::Touch);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[1].phase, "began");
    EXPECT_EQ(c[1].x, 10.5);
    EXPECT_EQ(c[1].y, -20);
    EXPECT_EQ(c[1].id, 3);
    EXPECT_EQ(c[2].phase, "moved");
    EXPECT_EQ(c[2].id, 0);  // default id
    EXPECT_EQ(c[3].phase, "ended");
    EXPECT_EQ(c[4].phase, "cancelled");

    EXPECT_EQ(c[5].action, ScriptAction::Key);
    EXPECT_TRUE(c[5].down);
    EXPECT_EQ(c[5].text, "left");
    EXPECT_FALSE(c[6].down);
    EXPECT_EQ(c[6].text, "space");

    EXPECT_EQ(c[7].action, ScriptAction::Suspend);
    EXPECT_EQ(c[8].action, ScriptAction::Resume);
    EXPECT_EQ(c[9].action, ScriptAction::Notify);
    EXPECT_EQ(c[10].action, ScriptAction::Alert);
    // A label runs to the end of the line, blanks included, whereas a key name is a single word.
    EXPECT_EQ(c[10].text, "Main Menu");
    EXPECT_EQ(c[11].action, ScriptAction::Share);
    // For a share command the down flag holds the answer: true for sent, false for cancelled.
    EXPECT_TRUE(c[11].down);
    EXPECT_FALSE(c[12].down);
    EXPECT_EQ(c[13].action, ScriptAction::Screenshot);
    // The path keeps its inner blank but loses the carriage return before the newline.
    EXPECT_EQ(c[13].text, "shots/title page.png");
    EXPECT_EQ(c[14].action, ScriptAction::Exit);
    EXPECT_EQ(c[14].frame, 11u);
    EXPECT_EQ(c[14].line, 17);
}

TEST(InputScript, CommandsAreInFrameOrderAndFileOrderWithinAFrame) {
    const InputScript s = parseInputScript("at 30 exit\nat 5 key down a\nat 30 notify\nat 5 key up a\nat 1 suspend\n", "f");
    std::vector<int> lines;
    for (const auto& c : s.commands) lines.push_back(c.line);
    EXPECT_EQ(lines, (std::vector<int>{5, 2, 4, 1, 3}));
}

TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    EXPECT_TRUE(parseInputScript("", "f").commands.empty());
    EXPECT_TRUE(parseInputScript("# nothing\n   \n\t# more\n", "f").commands.empty());
    EXPECT_EQ(parseInputScript("at 1 exit", "f").commands.size(), 1u);  // no final newline
}

TEST(InputScript, KeyNamesAreTheKeyboardsOwn) {
    // The names the desktop gives keys, as the recorder writes them: its own, SDL's (a blank as
    // '_'), and a character key beyond ASCII by its character.
    for (const char* name : {"left", "escape", "f12", "left_shift", "return", "\xc3\xa9", "\xf4\x8f\xbf\xbf"})
        EXPECT_NO_THROW(parseInputScript(std::string("at 1 key down ") + name, "f")) << name;
}

TEST(InputScript, BadLinesNameFileAndLine) {
    struct Case {
        // A std::string rather than a C string, because one case contains a NUL; it is built with
        // its explicit length of 14, since reading up to the terminator would drop the part after
        // the NUL.
        std::string line;
        const char* message;
    };
    // Each message is only the beginning of the expected text after the file and line, so a case
    // may leave out the usage hint that follows.
    const Case cases[] = {
        {"at 7 tapp 1 2", "unknown command 'tapp'"},
        {"tap 1 2", "expected 'at FRAME COMMAND', found 'tap'"},
        {"at", "missing frame number after 'at'"},
        {"at 0 exit", "'0' is not a frame number (1 or more)"},
        {"at -3 exit", "'-3' is not a frame number"},
        {"at x exit", "'x' is not a frame number"},
        {"at 2.5 exit", "'2.5' is not a frame number"},
        {"at 5", "missing command after 'at 5'"},
        {"at 5 tap 1", "missing Y (at FRAME tap X Y)"},
        {"at 5 tap", "missing X"},
        {"at 5 tap one 2", "X 'one' is not a number"},
        {"at 5 tap 1 nan", "Y 'nan' is not a number"},
        {"at 5 tap 1 2 3", "unexpected '3' (at FRAME tap X Y)"},
        {"at 5 touch", "missing touch phase"},
        {"at 5 touch pressed 1 2", "unknown touch phase 'pressed'"},
        {"at 5 touch began 1", "missing Y"},
        {"at 5 touch began 1 2 -1", "touch id '-1' is not a whole number 0 or more"},
        {"at 5 touch began 1 2 x", "touch id 'x'"},
        {"at 5 touch began 1 2 3 4", "unexpected '4'"},
        {"at 5 key left", "unknown key phase 'left'"},
        {"at 5 key down", "missing key name"},
        {"at 5 key down a b", "unexpected 'b'"},
        {"at 5 key down lefft", "unknown key name 'lefft'"},
        {"at 5 key up spacebar", "unknown key name 'spacebar'"},
        {std::string("at 5 tapp\0rest", 14), "unknown command 'tapp\\0rest'"},  // a NUL does not cut the message
        {"at 5 suspend now", "unexpected 'now' (at FRAME suspend)"},
        {"at 5 exit 0", "unexpected '0' (at FRAME exit)"},
        {"at 5 alert", "missing button label"},
        {"at 5 share", "missing share answer"},
        {"at 5 share maybe", "unknown share answer 'maybe'"},
        {"at 5 screenshot", "missing file"},
        {"at 5 screenshot # no file", "missing file"},
        {"AT 5 exit", "expected 'at FRAME COMMAND', found 'AT'"},
    };
    for (const auto& c : cases) {
        const std::string text = "# header\nat 1 tap 1 1\n" + std::string(c.line) + "\nat 9 exit\n";
        try {
            parseInputScript(text, "script.txt");
            // Without this failure, a line that parses without throwing would pass the test
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(std::string("script.txt:3: ") + c.message))
                << "for '" << c.line << "'" << " got: " << e.what();
        }
    }
}

TEST(InputScript, OverlongLinesAndScriptsAreRefusedNamingTheLine) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"at 1 exit\n# " + std::string(kMaxScriptLineBytes, 'x') + "\n", "s.txt:2: the line is longer than 4096 bytes"},
        {std::string(kMaxScriptLineBytes + 1, '\0'), "s.txt:1: the line is longer than 4096 bytes"},
        {std::string(kMaxScriptBytes + 1, '\n'), "s.txt:4194305: the script is longer than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        try {
            parseInputScript(c.text, "s.txt");
            ADD_FAILURE() << "accepted " << c.text.size() << " bytes";
        } catch (const ScriptError& e) {
            // Compared whole, unlike the bad lines above, so the limits printed in the messages
            // are pinned to the constants.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Right at the limits is still a script.
    EXPECT_NO_THROW(parseInputScript("#" + std::string(kMaxScriptLineBytes - 1, 'x') + "\n", "s.txt"));
    // The newline does not count towards a line's length: the 4096 byte comment above passes with
    // one after it. For the whole script newlines do count, and exactly 4194304 of them are
    // accepted.
    EXPECT_NO_THROW(parseInputScript(std::string(kMaxScriptBytes, '\n'), "s.txt"));
}

TEST(InputScript, FilesAreReadAndMissingOnesNamed) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "play.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is loaded. The valid first line does not save the script: one bad line refuses it
    // whole.
    std::ofstream(file) << "at 3 key down right\nat 4 jump\n";
    try {
        loadInputScript(file);
        ADD_FAILURE() << "accepted a bad line";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ":2: unknown command 'jump'");
    }
    // Opening the file again truncates it, so the bad second line is gone and one command remains.
    std::ofstream(file) << "at 3 key down right\n";
    EXPECT_EQ(loadInputScript(file).commands.size(), 1u);
    // The folder itself is tried too: a path that exists but cannot be read as a file must give
    // the same error as a missing one.
    for (const auto& missing : {dir / "nope.txt", dir}) {
        try {
            loadInputScript(missing);
            ADD_FAILURE() << "read " << missing;
        } catch (const ScriptError& e) {
            // Searched for rather than compared whole, so the message may carry more text around
            // the path.
            EXPECT_NE(std::string(e.what()).find("cannot read the script '" + missing.string() + "'"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}
