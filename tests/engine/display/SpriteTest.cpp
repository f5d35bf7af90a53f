#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelSupport.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

using namespace engine;

namespace {

// A sheet of `n` 8 x 8 frames side by side.
ImageSheetRef strip(Display& d, int n) {
    std::vector<SheetFrame> frames;
    for (int i = 0; i < n; ++i) frames.push_back({{i * 8, 0, 8, 8}});
    return d.newImageSheet(testsupport::surface(8 * n, 8, 0xffffffff).release(), frames);
}

SpriteSequence seq(std::string name, size_t start, size_t count, double time, int loops) {
    SpriteSequence s;
    s.name = std::move(name);
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loops;
    return s;
}

// The sequence frame shown after each engine frame.
std::vector<size_t> frames(Engine& e, const SpriteRef& s, int n) {
    std::vector<size_t> out;
    for (int i = 0; i < n; ++i) {
        e.step();
        out.push_back(s->frame());
    }
    return out;
}

}  // namespace

TEST(Sprites, PlayFollowsTheEngineClockPassAfterPass) {
    Engine e;
    auto s = e.display().newSprite(strip(e.display(), 8), {seq("walk", 3, 4, 200, 0)});
    EXPECT_EQ(s->sheetFrame(), 3u);
    EXPECT_EQ(s->numFrames(), 4u);
    s->play();
    // Started at 16.7 ms; 50 ms a frame, so the frame changes every third engine frame.
    EXPECT_EQ(frames(e, s, 14), (std::vector<size_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1}));
    EXPECT_EQ(s->sheetFrame(), 3u);
    EXPECT_TRUE(s->isPlaying());
}

TEST(Sprites, ALimitedSequenceEndsOnItsLastFrameAndSaysSo) {
    Engine e;
    auto s = e.display().newSprite(strip(e.display(), 8), {seq("dust", 1, 4, 200, 1)});
    std::vector<std::string> events;
    std::vector<double> when;
    s->addListener([&](const SpriteEvent& ev) {
        events.push_back(ev.phaseName());
        when.push_back(e.clock().nowMs());
        EXPECT_EQ(ev.target, s);
    });
    s->play();
    e.runFrames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 4u);
    ASSERT_EQ(events, (std::vector<std::string>{"began", "next", "next", "next", "ended"}));
    EXPECT_NEAR(when.back() - when.front(), 200, Clock::kFrameMs);  // one pass of 200 ms

    // Playing again starts over.
    events.clear();
    s->play();
    e.step();
    EXPECT_EQ(s->frame(), 1u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"began"}));

    // Two passes: a loop event in between.
    auto twice = e.display().newSprite(strip(e.display(), 8), {seq("twice", 1, 2, 100, 2)});
    std::vector<std::string> phases;
    twice->addListener([&](const SpriteEvent& ev) { phases.push_back(ev.phaseName()); });
    twice->play();
    e.runFrames(20);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "next", "loop", "next", "next", "ended"}));
}

TEST(Sprites, PauseSetFrameSequencesAndTimeScale) {
    Engine e;
    auto s = e.display().newSprite(strip(e.display(), 8), {seq("a", 1, 4, 400, 0), seq("b", 5, 2, 0, 0)});
    s->play();
    e.runFrames(7);  // 100 ms a frame: frame 2 after 6 engine frames
    EXPECT_EQ(s->frame(), 2u);
    s->pause();
    e.runFrames(30);
    EXPECT_EQ(s->frame(), 2u);  // stays while paused
    s->play();  // resumes where it stopped: the first frame after play counts from there
    e.runFrames(6);
    EXPECT_EQ(s->frame(), 2u);
    e.runFrames(1);
    EXPECT_EQ(s->frame(), 3u);

    s->setFrame(1);
    e.runFrames(6);
    EXPECT_EQ(s->frame(), 1u);
    e.runFrames(1);
    EXPECT_EQ(s->frame(), 2u);
    s->setFrame(99);  // clamped
    EXPECT_EQ(s->frame(), 4u);

    s->setTimeScale(2);
    s->setFrame(1);
    e.runFrames(4);  // 100 ms of sequence time in 50 ms
    EXPECT_EQ(s->frame(), 2u);

    // Switching sequences stops the sprite at the new one's first frame. Without a time, the
    // sequence moves on one frame per engine frame.
    s->setSequence("b");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sequence(), "b");
    EXPECT_EQ(s->sheetFrame(), 5u);
    s->setTimeScale(1);
    s->play();
    EXPECT_EQ(frames(e, s, 4), (std::vector<size_t>{1, 2, 1, 2}));
    EXPECT_THROW(s->setSequence("nope"), std::invalid_argument);
    EXPECT_EQ(s->get("sequence"), Value("b"));
    EXPECT_EQ(s->get("frame"), Value(2));
}

TEST(Sprites, BadSequencesAreRefusedByName) {
    Engine e;
    auto sheet = strip(e.display(), 3);
    EXPECT_THROW(e.display().newSprite(sheet, {}), std::invalid_argument);
    try {
        e.display().newSprite(sheet, {seq("long", 2, 5, 100, 0)});
        FAIL() << "frames past the sheet were accepted";
    } catch (const std::invalid_argument& err) {
        EXPECT_NE(std::string(err.what()).find("'long'"), std::string::npos) << err.what();
    }
    SpriteSequence listed;
    listed.name = "listed";
    listed.frames = {3, 1};
    auto s = e.display().newSprite(sheet, {listed});
    EXPECT_EQ(s->sheetFrame(), 3u);
    s->play();
    e.runFrames(2);
    EXPECT_EQ(s->sheetFrame(), 1u);
}

TEST(Sprites, ARemovedSpriteStopsAndDropsItsListeners) {
    Engine e;
    auto s = e.display().newSprite(strip(e.display(), 4), {seq("a", 1, 4, 100, 0)});
    int heard = 0;
    s->addListener([&](const SpriteEvent&) { ++heard; });
    s->play();
    e.runFrames(3);
    const int before = heard;
    EXPECT_GT(before, 0);
    s->removeSelf();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    e.runFrames(10);
    EXPECT_EQ(heard, before);
}
