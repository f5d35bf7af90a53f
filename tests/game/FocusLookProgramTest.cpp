// The keyboard's focus is visible on everything it can rest on, in the real program: on the
// game-over SHARE button through its attention blink, and on the title's dark "soundtrack by"
// credit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/display/PixelSupport.h"
#include "game/ProgramRun.h"

namespace {

// The mean brightness (0...255) of a box of a screenshot, in device pixels.
double brightness(const std::filesystem::path& file, int x0, int y0, int x1, int y1) {
    auto png = testsupport::readPng(file);
    EXPECT_TRUE(png) << file;
    if (!png) return 0;
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = testsupport::pixel(png.get(), x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

std::string press(int frame, const char* key) {
    std::ostringstream s;
    s << "at " << frame << " key down " << key << "\nat " << frame + 1 << " key up " << key << "\n";
    return s.str();
}

std::string shot(int frame, const std::filesystem::path& file) {
    return "at " + std::to_string(frame) + " screenshot " + file.string() + "\n";
}

}  // namespace

TEST(FocusLookProgram, TheBlinkingShareButtonAndTheSoundtrackCreditShowTheirFocus) {
    gametest::ProgramRun run("focus-look");
    // The SHARE button (phone pixels) blinks every 300 ms (18 frames): both phases unfocused, then
    // both focused (down to the store-and-share row, right to SHARE).
    std::string script = "at 40 tap 160 144\n" + shot(800, run.file("blink-a.png")) + shot(818, run.file("blink-b.png")) +
                         press(830, "down") + press(840, "right") + shot(860, run.file("focus-a.png")) +
                         shot(878, run.file("focus-b.png")) + "at 880 exit\n";
    ASSERT_EQ(run.run(script), 0) << run.output;
    const auto share = [&](const char* f) { return brightness(run.file(f), 430, 850, 514, 874); };
    const double blinkA = share("blink-a.png"), blinkB = share("blink-b.png");
    EXPECT_GT(std::abs(blinkA - blinkB), 5);  // the two phases of the blink
    for (const char* focused : {"focus-a.png", "focus-b.png"})
        EXPECT_LT(share(focused), std::min(blinkA, blinkB) - 10) << focused;

    // The credit's black letters at the title's foot: Tab stops on play, store, ending, the gear
    // and then the credit, which turns grey.
    gametest::ProgramRun title("focus-credit");
    std::string keys = shot(28, title.file("credit-before.png"));
    for (int i = 0; i < 5; ++i) keys += press(30 + 4 * i, "tab");
    ASSERT_EQ(title.run(keys + shot(60, title.file("credit-focused.png")) + "at 61 exit\n"), 0) << title.output;
    EXPECT_GT(brightness(title.file("credit-focused.png"), 180, 820, 460, 900),
              brightness(title.file("credit-before.png"), 180, 820, 460, 900) + 8);
}
