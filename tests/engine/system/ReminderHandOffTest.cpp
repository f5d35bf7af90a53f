/*
 * Checks the argument list with which a ReminderHandOff has systemd-run start the program later,
 * and the name of the timer unit that goes with it. The tests build objects from plain settings
 * and look at what command() and unitName() return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "engine/system/ReminderHandOff.h"

using namespace engine;

TEST(ReminderHandOff, TheSessionRunsTheProgramItselfWithPlainWordsAndRefusesWordsItWouldExpand) {
    if (::access("/usr/bin/systemd-run", X_OK) != 0 && ::access("/bin/systemd-run", X_OK) != 0)
        GTEST_SKIP() << "systemd-run is not installed";
    EngineLog log;
    struct Case {
        std::string documents;
        bool handed;
    };
    // A plain path with a space passes, as it stays one argument. A path holding a dollar sign, a
    // percent sign or a line break yields no command, and the reason must speak of expanding.
    for (const Case& c : {Case{"/home/ann/my games/zarbix", true}, Case{"/home/ann/$HOME", false},
                          Case{"/home/ann/100%", false}, Case{"/home/ann/a\nb", false}}) {
        ReminderHandOff h({"/opt/zarbix/bin/zarbix", c.documents, "android", "zarbix"}, log);
        std::string why;
        const auto cmd = h.command(119.2, why);
        ASSERT_EQ(cmd.has_value(), c.handed) << c.documents << ": " << why;
        if (!cmd) {
            EXPECT_NE(why.find("expand"), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(cmd->front().substr(cmd->front().rfind('/')), "/systemd-run");
        EXPECT_NE(std::find(cmd->begin(), cmd->end(), "--user"), cmd->end());
        // The delay asked for is 119.2 seconds and 120 is expected: rounding to the nearest second
        // would give 119 and fire early.
        EXPECT_NE(std::find(cmd->begin(), cmd->end(), "--on-active=120s"), cmd->end());
        EXPECT_NE(std::find(cmd->begin(), cmd->end(), "--unit=" + h.unitName()), cmd->end());
        // What follows the double dash must match exactly, so an extra or reordered word fails
        // too.
        const auto rest = std::find(cmd->begin(), cmd->end(), "--");
        ASSERT_NE(rest, cmd->end());
        EXPECT_EQ(std::vector<std::string>(rest + 1, cmd->end()),
                  (std::vector<std::string>{"/opt/zarbix/bin/zarbix", "--post-reminder", "--data-dir", c.documents,
                                            "--device", "android"}));
    }
}

TEST(ReminderHandOff, EachDocumentsFolderHasATimerOfItsOwn) {
    EngineLog log;
    ReminderHandOff a({"/x/zarbix", "/home/ann/.local/share/zarbix", "phone", "zarbix"}, log);
    ReminderHandOff b({"/x/zarbix", "/tmp/other", "phone", "zarbix"}, log);
    EXPECT_EQ(a.unitName().rfind("zarbix-reminder-", 0), 0u) << a.unitName();
    EXPECT_NE(a.unitName(), b.unitName());
    EXPECT_EQ(a.unitName().find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
}
