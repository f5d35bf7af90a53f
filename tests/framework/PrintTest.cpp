/*
 * Checks what print writes with and without the print extension, by comparing the captured output
 * lines. On the simulator the extension adds a label chosen by the number and type of the
 * arguments, while on devices it passes the text through or drops it, depending on the platform.
 * The framework's own log output takes the same route.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/Print.h"

using namespace test;

namespace {
// Clears the earlier output first, so the returned copy holds only the lines of this call.
std::vector<std::string> printWith(Harness& h, std::initializer_list<Value> args) {
    h.out.clear();
    orbo::print(h.fw, args);
    return h.out;
}
using Lines = std::vector<std::string>;
}  // namespace

TEST(Print, TheEnginePrintJoinsItsArgumentsWithTabs) {
    Harness h;
    EXPECT_EQ(printWith(h, {"a", 2, true, Value()}), Lines{"a\t2\ttrue\tnil"});
}

TEST(Print, OnTheSimulatorTheExtensionLabelsWhatItPrints) {
    Harness h;
    h.start();
    orbo::extend(h.fw, {"print"});
    EXPECT_EQ(h.fw.global("print"), orbo::orboTable(h.fw)->get("print"));
    auto t = Table::make({{"a", 1}, {"b", "x"}});
    // A table takes one line for the heading and one for each key.
    EXPECT_EQ(printWith(h, {Value(t)}), (Lines{"\nOutput Table Data:\n", "\tKey: a\tValue: 1", "\tKey: b\tValue: x"}));
    EXPECT_EQ(printWith(h, {"a", 2}), Lines{"\nOutput mutiple: \ta\t2"});
    EXPECT_EQ(printWith(h, {"hello"}), Lines{"\nOutput string :: \thello"});
    EXPECT_EQ(printWith(h, {3}), Lines{"\nOutput number :: \t3"});
    // For a boolean or nil only the label is written; the value does not appear, not even as false
    // or nil.
    EXPECT_EQ(printWith(h, {false}), Lines{"\nOutput boolean :: \t"});
    EXPECT_EQ(printWith(h, {Value()}), Lines{"\nOutput nil :: \t"});
}

TEST(Print, TheSingleArgumentFontsPrintsTheFontListing) {
    Harness h;
    // Replaces the font module before start-up, so the test sees that the argument "fonts" runs
    // its print operation and gets no label.
    h.fw.loader().add("com.orbo.fonts", [](orbo::Framework& fw) {
        return Value(Table::make({{"print", orbo::op([&fw](engine::Args) {
                                       fw.write("font list");
                                       return Value();
                                   })}}));
    });
    h.start();
    orbo::extend(h.fw, {"print"});
    EXPECT_EQ(printWith(h, {"fonts"}), Lines{"font list"});
}

TEST(Print, DevicesPrintUnchangedOrNotAtAll) {
    struct Case {
        const char* platform;
        bool prints;
    };
    for (const Case& c : {Case{"Android", true}, Case{"iPhone OS", true}, Case{"Mac OS X", false}, Case{"Win", false}}) {
        Harness h(deviceConfig("device", c.platform));
        h.start();
        orbo::extend(h.fw, {"print"});
        EXPECT_EQ(printWith(h, {"a", 2}), c.prints ? Lines{"a\t2"} : Lines{}) << c.platform;
        EXPECT_EQ(printWith(h, {"hello"}), c.prints ? Lines{"hello"} : Lines{}) << c.platform;
    }
}

TEST(Print, FrameworkOutputGoesThroughTheCurrentPrint) {
    Harness h;
    h.start();
    orbo::extend(h.fw, {"print"});
    h.out.clear();
    // The console first builds "\n\t# hi", and the current print then labels that text like any
    // other string.
    h.call(h.fw.global("console"), "log", {"hi"});
    EXPECT_EQ(h.out, Lines{"\nOutput string :: \t\n\t# hi"});
}
