// The touch controls on the real framework and assets, driven by real touches: their layout,
// the `button` events of CONTROLS, the two-finger permits, and their round life cycle.
#include "engine/display/Display.h"
#include "game/KnightField.h"
#include "game/ShotPixels.h"

using namespace gametest;
using engine::TouchPhase;

namespace {

// One step of a scripted touch. Content y grows downwards, so a y of -40 lies 40 points above the
// anchor. The id tells the fingers apart: steps with the same id are one finger from began to its
// lift.
struct Touch {
    TouchPhase phase;
    double x, y;  // offsets from the area's anchor point
    int id;
};

// "arrowTouch began 1" -> the recorder's line for that button event.
std::vector<std::string> buttonLines(const std::vector<std::string>& shortLines) {
    // The words are cut at the first two spaces, so a short line needs exactly three words with
    // single spaces between them. "arrowTouch began 1" has spaces at 10 and 16, which gives a
    // phase of 16 - 10 - 1 = 5 letters. The fields are joined in the order the tests pass to
    // record; changing one order without the other breaks the comparisons. An event without a
    // direction is written as nil.
    std::vector<std::string> lines;
    for (const auto& s : shortLines) {
        const auto first = s.find(' '), second = s.find(' ', first + 1);
        lines.push_back("button buttonName=" + s.substr(0, first) + " buttonPhase=" + s.substr(first + 1, second - first - 1) +
                        " direction=" + s.substr(second + 1));
    }
    return lines;
}

}  // namespace

TEST(Controls, LayoutAtTheBottomCornersInvisibleUntilARound) {
    KnightField f;
    const Value controls = f.controls();
    EXPECT_DOUBLE_EQ(obj(controls)->alpha(), 0);
    EXPECT_EQ(orbo::getField(controls, "z"), Value(100));
    const double left = f.screen("screenLeft"), right = f.screen("screenRight"), bottom = f.screen("screenBottom");
    struct Expected {
        const char* entry;
        double xMin, yMin, xMax, yMax;
    };
    // The edges are measured from the screen's own edges, so the numbers do not depend on its
    // size. The arrow area is 180 by 120 points; the jump area is 80 by 180 and reaches 10 points
    // below the screen.
    for (const Expected& e : {Expected{"arrowTouch", left + 6, bottom - 120, left + 186, bottom},
                              Expected{"jumpTouch", right - 100, bottom - 170, right - 20, bottom + 10}}) {
        const engine::Bounds b = obj(f.area(e.entry))->contentBounds();
        EXPECT_NEAR(b.xMin, e.xMin, 1e-9) << e.entry;
        EXPECT_NEAR(b.yMin, e.yMin, 1e-9) << e.entry;
        EXPECT_NEAR(b.xMax, e.xMax, 1e-9) << e.entry;
        EXPECT_NEAR(b.yMax, e.yMax, 1e-9) << e.entry;
        EXPECT_EQ(orbo::getField(f.area(e.entry), "hasFocus"), Value(false));
    }
    EXPECT_EQ(orbo::getField(f.area("arrowTouch"), "direction"), Value(-1));
    const ObjectRef l = obj(f.area("leftArrowSprite")), r = obj(f.area("rightArrowSprite")), j = obj(f.area("jumpSprite"));
    EXPECT_DOUBLE_EQ(l->xScale(), -r->xScale());  // one picture, mirrored to point left
    EXPECT_GT(r->xScale(), 0);
    for (const auto& [o, x] : {std::pair{l, left + 50}, std::pair{r, left + 145}, std::pair{j, right - 60}}) {
        EXPECT_DOUBLE_EQ(o->x(), x);
        EXPECT_DOUBLE_EQ(o->y(), bottom - 55);
        EXPECT_DOUBLE_EQ(o->alpha(), 0.4);
    }

    // Outside a round touches on the areas send nothing.
    f.record("CONTROLS", {"buttonName"});
    // Both taps land well inside the areas checked above: left + 96 is the middle of left + 6 to
    // left + 186, and right - 60 the middle of right - 100 to right - 20. The silence therefore
    // comes from there being no round, not from a miss.
    f.tap(left + 96, bottom - 40, 1);
    f.tap(right - 60, bottom - 80, 2);
    EXPECT_TRUE(f.events.empty());

    f.send("GAME", "init");
    f.runFor(300);
    EXPECT_NEAR(obj(controls)->alpha(), 0.8, 1e-9);
}

TEST(Controls, TouchesBecomeButtonEvents) {
    struct Case {
        const char* name;
        const char* entry;
        std::vector<Touch> touches;
        std::vector<std::string> sent;
    };
    // Letting go of the arrows is reported under the name "arrows" with no direction, while
    // presses and slides use "arrowTouch". In the first case five touches give four events: the
    // offset 0 after a left one still reports -1, and the slide to 150, past the half width of 90,
    // sends no moved. A finger that begins outside and slides on starts with moved, without a
    // began.
    const std::vector<Case> cases = {
        {"arrows right, left, out sideways, lifted outside",
         "arrowTouch",
         {{TouchPhase::Began, 30, -40, 1},
          {TouchPhase::Moved, -30, -40, 1},
          {TouchPhase::Moved, 0, -40, 1},
          {TouchPhase::Moved, 150, -40, 1},
          {TouchPhase::Ended, 150, -40, 1}},
         {"arrowTouch began 1", "arrowTouch moved -1", "arrowTouch moved -1", "arrows ended nil"}},
        {"the area's edges count as inside",
         "arrowTouch",
         {{TouchPhase::Began, 90, -10, 1}, {TouchPhase::Moved, -90, -10, 1}, {TouchPhase::Cancelled, -90, -10, 1}},
         {"arrowTouch began 1", "arrowTouch moved -1", "arrows cancelled nil"}},
        {"a finger that slides onto the arrows",
         "arrowTouch",
         {{TouchPhase::Began, 0, -200, 1}, {TouchPhase::Moved, 20, -40, 1}, {TouchPhase::Ended, 20, -40, 1}},
         {"arrowTouch moved 1", "arrows ended nil"}},
        {"jump: began and moved, never ended",
         "jumpTouch",
         {{TouchPhase::Began, -40, 0, 2}, {TouchPhase::Moved, -30, 10, 2}, {TouchPhase::Ended, -30, 10, 2}},
         {"jumpTouch began nil", "jumpTouch moved nil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case keeps focus and permits of one script out of the next. The
        // round must be started first, as the areas send nothing before it.
        KnightField f;
        f.send("GAME", "init");
        f.step();
        f.record("CONTROLS", {"buttonName", "buttonPhase", "direction"});
        const ObjectRef area = obj(f.area(c.entry));
        for (const Touch& t : c.touches) f.touch(t.phase, area->x() + t.x, area->y() + t.y, t.id);
        EXPECT_EQ(f.events, buttonLines(c.sent));
        // The jump area sends nothing on release, so its lost focus can only be seen here.
        EXPECT_EQ(orbo::getField(Value(area), "hasFocus"), Value(false));
    }
}

TEST(Controls, TwoFingersEachKeepTheirOwnFocusAndAThirdIsIgnored) {
    KnightField f;
    f.send("GAME", "init");
    f.step();
    f.record("CONTROLS", {"buttonName", "buttonPhase", "direction"});
    const ObjectRef arrows = obj(f.area("arrowTouch")), jump = obj(f.area("jumpTouch"));
    const double ax = arrows->x(), ay = arrows->y() - 40, jx = jump->x() - 40, jy = jump->y();
    // Finger 1 takes the right half of the arrows and finger 2 the jump area, which uses up both
    // permits before the third finger arrives.
    f.touch(TouchPhase::Began, ax + 30, ay, 1);
    f.touch(TouchPhase::Began, jx, jy, 2);
    EXPECT_TRUE(orbo::getField(f.area("arrowTouch"), "hasFocus").truthy());
    EXPECT_TRUE(orbo::getField(f.area("jumpTouch"), "hasFocus").truthy());
    // A third finger is one too many: not even the jump area hears of it.
    f.touch(TouchPhase::Began, jx - 10, jy + 20, 3);
    f.touch(TouchPhase::Ended, jx - 10, jy + 20, 3);
    // The jump finger lifts; the arrow finger keeps its focus while it slides far off the area.
    f.touch(TouchPhase::Ended, jx, jy, 2);
    f.touch(TouchPhase::Moved, ax + 30, ay - 200, 1);
    // At 200 points above the start the finger is far outside the 120-point area, yet the
    // direction still follows its x: +30 gives 1 and -30 gives -1.
    f.touch(TouchPhase::Moved, ax - 30, ay - 200, 1);
    f.touch(TouchPhase::Ended, ax + 250, ay - 200, 1);
    // Eight touches leave five events: the third finger's two and the jump finger's lift send
    // none.
    EXPECT_EQ(f.events, buttonLines({"arrowTouch began 1", "jumpTouch began nil", "arrowTouch moved 1",
                                     "arrowTouch moved -1", "arrows ended nil"}));
    EXPECT_FALSE(orbo::getField(f.area("arrowTouch"), "hasFocus").truthy());
    EXPECT_FALSE(orbo::getField(f.area("jumpTouch"), "hasFocus").truthy());
    // Every permit was given back.
    const Value mt = f.fw.global("Multitouch");
    EXPECT_FALSE(orbo::callField(mt, "isLimitReached", {}).truthy());
    // With a limit of two, one added touch must leave room for another. A single permit kept by
    // mistake would make this the second and reach the limit.
    orbo::callField(mt, "add", {9});
    EXPECT_FALSE(orbo::callField(mt, "isLimitReached", {}).truthy());
}

TEST(Controls, GameOverCancelsHeldTouchesAndHidesThemUntilTheNextRound) {
    KnightField f;
    const Value knight = f.startedKnight();
    f.send("GAME", "init");
    f.step();
    const ObjectRef arrows = obj(f.area("arrowTouch")), jump = obj(f.area("jumpTouch"));
    f.touch(TouchPhase::Began, arrows->x() + 30, arrows->y() - 40, 1);
    f.touch(TouchPhase::Began, jump->x() - 40, jump->y(), 2);
    f.runFor(200);
    // Shows that the held arrow really drives the knight, so the cancel below has something to
    // end.
    ASSERT_GT(f.body(knight)->linearVelocity().x, 50);
    // Recording starts only now, which keeps the two began events out of the list checked after
    // the round's end.
    f.record("CONTROLS", {"buttonName", "buttonPhase", "direction"});
    f.send("GAME", "over");
    // The jump area lets go silently, the arrows say so: the knight stops.
    EXPECT_EQ(f.events, buttonLines({"arrows cancelled nil"}));
    EXPECT_FALSE(orbo::getField(f.area("arrowTouch"), "hasFocus").truthy());
    EXPECT_FALSE(orbo::getField(f.area("jumpTouch"), "hasFocus").truthy());
    f.runFor(200);
    EXPECT_NEAR(obj(f.controls())->alpha(), 0, 1e-9);
    // One finger at a time now.
    const Value mt = f.fw.global("Multitouch");
    orbo::callField(mt, "add", {5});
    EXPECT_FALSE(orbo::callField(mt, "isPermitted", {6}).truthy());
    // The probe's permit is given back, or it would take one of the two places the replay needs.
    orbo::callField(mt, "remove", {5});
    // The fingers still down, and new ones, reach nothing.
    f.events.clear();
    f.touch(TouchPhase::Moved, arrows->x() - 30, arrows->y() - 40, 1);
    f.touch(TouchPhase::Ended, arrows->x() - 30, arrows->y() - 40, 1);
    f.touch(TouchPhase::Ended, jump->x() - 40, jump->y(), 2);
    f.tap(jump->x() - 40, jump->y(), 4);
    EXPECT_TRUE(f.events.empty());

    // A replay brings them back, with two fingers allowed again.
    f.send("GAME", "replay");
    f.runFor(300);
    EXPECT_NEAR(obj(f.controls())->alpha(), 0.8, 1e-9);
    // New ids stand for fresh presses. The list was just found empty, so these two events are the
    // replay's own; the left offset gives -1 from the first touch.
    f.touch(TouchPhase::Began, arrows->x() - 30, arrows->y() - 40, 7);
    f.touch(TouchPhase::Began, jump->x() - 40, jump->y(), 8);
    EXPECT_EQ(f.events, buttonLines({"arrowTouch began -1", "jumpTouch began nil"}));
}

TEST(Controls, ScreenshotOfTheKnightOnTheGrassWithTheControls) {
    KnightField f;
    const Value knight = f.startedKnight();
    f.send("GAME", "init");
    f.runFor(600);
    // The knight must have come to rest on the grass before the picture is taken, or the pixel
    // checks would look at a fall.
    EXPECT_NEAR(obj(knight)->y(), KnightField::kGroundTop - 12.5, 1);
    const Shot shot = shoot(f, "knight-and-controls");
    ASSERT_TRUE(shot);
    expectGround(f, shot);
    EXPECT_TRUE(shot.at(f.screen("centerX"), f.screen("screenTop") + 5).near(kBlack)) << "no sky in this field";
    // The field behind him is black, so pixels of another colour within his bounds are taken as
    // his. The share is well below 1 because the bounds also hold empty space around the figure.
    EXPECT_GT(notColoured(shot, *obj(knight), kBlack), 0.3) << "the knight";
    // The jump button, pale and grey over the dark brown earth (blue 50 at most).
    const auto pale = [](const testsupport::Rgba& c) { return c.b > 80; };
    // The limit of 80 lies above the earth's highest blue of 50, so bare earth cannot pass for the
    // button.
    EXPECT_GT(shot.share(obj(f.area("jumpSprite"))->contentBounds(), pale), 0.3) << "the jump button";
}
