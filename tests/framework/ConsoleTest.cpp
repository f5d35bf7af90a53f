/*
 * Pins down the text layout of a logger that frames messages in hash signs, and the conditions
 * under which it prints. The layout tests build the expected rows by hand from small helpers and
 * compare them with what packLines, logText and bannerText return, without a running framework.
 * The gating tests start a harness and read its captured output, taking those same functions as
 * the reference for what log and banner print.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Console.h"
#include "com/orbo/Constants.h"

using namespace test;
using orbo::Console;

namespace {
std::string rep(char c, size_t n) { return std::string(n, c); }
std::string row(const std::string& padded) { return "\n\t# " + padded + " #"; }
// Rows are 59 characters wide after the tab: 1 + 57 + 1 here, and 2 + 55 + 2 in row(), which
// relies on its argument being padded to exactly 55 beforehand.
const std::string kEmptyRow = "\n\t#" + std::string(57, ' ') + "#";
const std::string kFooter = "\n\t" + std::string(59, '#');
}  // namespace

TEST(Console, LinePacking) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // The lengths sit around the limit of 55: 27 + 1 + 28 gives 56, one too many for a single
    // line. Once a text is packed word by word, the last word gets a closing blank too.
    const std::string a27 = rep('a', 27), b28 = rep('b', 28), a50 = rep('a', 50), b10 = rep('b', 10);
    const Case cases[] = {
        {rep('x', 55), {rep('x', 55)}},                   // exactly 55: one line, as is
        {a27 + " " + b28, {a27 + " ", b28 + " "}},          // 56: packed into words, each with its blank
        {rep('x', 56), {"", rep('x', 56) + " "}},          // a long word closes the empty line first
        {a50 + "  " + b10, {a50 + "  ", b10 + " "}},        // an empty word between two blanks counts
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Console::packLines(c.text), c.lines) << c.text.size();
}

TEST(Console, LogTextPrefixesEveryLine) {
    const std::string a27 = rep('a', 27), b28 = rep('b', 28);
    EXPECT_EQ(Console::logText(Value(rep('x', 55))), "\n\t# " + rep('x', 55));
    EXPECT_EQ(Console::logText(Value(a27 + " " + b28)), "\n\t# " + a27 + " \n\t# " + b28 + " ");
    EXPECT_EQ(Console::logText(Value()), "\n\t# Message");
    EXPECT_EQ(Console::logText(Value(42)), "\n\t# 42");
}

TEST(Console, BannerLayout) {
    // Default header with one argument; the row is centred in 55 columns.
    EXPECT_EQ(Console::bannerText(Value("hello")), "\n\n\t" + rep('#', 25) + " Message " + rep('#', 25) + kEmptyRow +
                                                         row(rep(' ', 25) + "hello" + rep(' ', 25)) + kEmptyRow + kFooter);
    EXPECT_EQ(Console::bannerText(Value()), Console::bannerText(Value("Message")));

    // Titled header: ceil((58 - L) / 2) hashes, the title between blanks, hashes up to 59.
    struct Case {
        size_t titleLength;
        size_t before, after;
    };
    // A title of 5 gets (58 - 5) / 2 rounded up, 27 hashes, and 59 - 27 - 7 leaves 25 behind it.
    // At 57 the title and its blanks already fill 59, so the one leading hash makes the header 60
    // wide and nothing follows.
    for (const Case& c : {Case{5, 27, 25}, Case{7, 26, 24}, Case{56, 1, 0}, Case{57, 1, 0}, Case{58, 0, 0}, Case{70, 0, 0}}) {
        const std::string title = rep('T', c.titleLength);
        const std::string text = Console::bannerText(Value(title), Value("m"));
        const std::string header = "\n\n\t" + rep('#', c.before) + " " + title + " " + rep('#', c.after);
        EXPECT_EQ(text.substr(0, header.size()), header) << c.titleLength;
        EXPECT_EQ(text.substr(header.size(), kEmptyRow.size()), kEmptyRow) << c.titleLength;
    }

    // Several lines, each centred on its own; every row is 59 characters after the tab.
    const std::string a27 = rep('a', 27), b28 = rep('b', 28);
    // The first line is 28 wide with its blank, which leaves 27 to share: 14 before and 13 after,
    // the odd one going left. The second is 29 wide and gets 13 on both sides.
    const std::string text = Console::bannerText(Value("T"), Value(a27 + " " + b28));
    EXPECT_NE(text.find(row(rep(' ', 14) + a27 + " " + rep(' ', 13)) + row(rep(' ', 13) + b28 + " " + rep(' ', 13)) +
                        kEmptyRow + kFooter),
              std::string::npos)
        << text;
}

TEST(Console, PrintsOnlyOnTheSimulatorWhileVerboseIsNotFalse) {
    struct Case {
        const char* environment;
        Value verbose;  // nil: not set
        bool prints;
    };
    // The number 0 still prints, because only the boolean false silences the logger; on a device
    // even true does not make it print.
    const Case cases[] = {{"simulator", Value(), true},
                          {"simulator", Value(true), true},
                          {"simulator", Value(0), true},
                          {"simulator", Value(false), false},
                          {"device", Value(), false},
                          {"device", Value(true), false}};
    for (const auto& c : cases) {
        Harness h(deviceConfig(c.environment));
        h.start();
        if (!c.verbose.isNil()) orbo::constants(h.fw).set("verbose", c.verbose);
        // Starting may print too, so the output is emptied to leave just the three calls below.
        h.out.clear();
        Value console = h.fw.global("console");
        h.call(console, "log", {"hello"});
        h.call(console, "banner", {"Title", "hello"});
        h.call(console, "banner", {"hello"});
        if (c.prints) {
            EXPECT_EQ(h.out, (std::vector<std::string>{Console::logText(Value("hello")),
                                                       Console::bannerText(Value("Title"), Value("hello")),
                                                       Console::bannerText(Value("hello"))}))
                << c.environment << " " << c.verbose.toText();
        } else {
            EXPECT_TRUE(h.out.empty()) << c.environment << " " << c.verbose.toText() << "\n" << h.printed();
        }
    }
}

// The switch works on a console that already exists, so its value must not be fixed when the
// console is created.
TEST(Console, AGlobalVerboseOfFalseSilencesItBeforeTheFrameworkStarts) {
    Harness h;
    auto& console = orbo::console(h.fw);
    console.log("before");
    EXPECT_EQ(h.out, (std::vector<std::string>{"\n\t# before"}));
    h.fw.setGlobal("VERBOSE", false);
    console.log("after");
    EXPECT_EQ(h.out.size(), 1u);
}

TEST(Console, LoadingTheLoggerLoadsTheTextExtension) {
    Harness h;
    h.fw.require("com.orbo.console");
    EXPECT_TRUE(h.fw.loader().isLoaded("com.orbo.string"));
    EXPECT_TRUE(h.fw.engineNamespace("string")->get("split").isFunction());
}
