// The shared button controller on the real framework, driven by real touches: the reports of each
// kind of press and the click rule, dimming, touch permits, a second finger, switching a button off
// and on, and a button built by Stage from a scene entry.
#include "game/GameHarness.h"
#include "game/ProgressSupport.h"

using namespace gametest;
using engine::TouchPhase;

namespace {

// Presses buttons through the real touch path and compares what they report with lists of short
// strings. A test takes a display object, hands it to the controller with attach, hooks listen or
// a delegate onto it, then sends touches at offsets from the screen centre. The pressed state, the
// focus flag and the touch handler sit on the button itself, while touch permits are shared
// through Multitouch. The report list belongs to the fixture, so a test that runs several buttons
// in turn has to clear it and remove the old button first.
struct ButtonTest : ::testing::Test {
    GameHarness g;
    Value display, multitouch;
    double cx = 0, cy = 0;

    void SetUp() override {
        g.prepare();
        display = g.fw.global("display");
        multitouch = g.fw.global("Multitouch");
        cx = g.fw.global("centerX").asNumber();
        cy = g.fw.global("centerY").asNumber();
    }
    Value make(std::initializer_list<Value> args) { return orbo::callField(display, "newRect", args); }
    // A white 100 x 40 button centred on the screen: x 110..210, y 220..260 on the phone.
    Value whiteButton() {
        Value b = make({cx, cy, 100, 40});
        orbo::callField(b, "setFillColor", {b, "fff"});
        return b;
    }
    // The required module is itself the function to call. Its result is dropped because the
    // controller works on the object passed in: later checks read `state` and `touch` straight
    // from that object.
    void attach(const Value& object) {
        engine::callValue(g.fw.require("com.zarbix.controller.cButton"), {object});
    }
    // Records every "cButton" event on the object as phase(state)@state-of-the-object.
    std::vector<std::string> reports;
    // The handler appends to the fixture's list rather than one per button, so two listening
    // buttons would mix their reports. The button is captured by value, which lets the handler
    // read its state at the moment a report arrives.
    void listen(const Value& button) {
        orbo::callField(button, "addEventListener", {button, "cButton", orbo::op([this, button](engine::Args a) {
                            reports.push_back(describe(button, engine::arg(a, 0)));
                            return Value();
                        })});
    }
    // The part after @ is the button's own state at the time of the report, not the one the report
    // carries. That exposes the order of work: "enter@up" shows that enter is sent before the
    // state changes, "state(down)@down" that a state report follows the change. The brackets
    // appear only when the report has a state.
    static std::string describe(const Value& button, const Value& report) {
        std::string s = orbo::getField(report, "phase").toText();
        if (Value st = orbo::getField(report, "state"); !st.isNil()) s += "(" + st.toText() + ")";
        return s + "@" + orbo::getField(button, "state").toText();
    }
    static std::vector<double> fill(const Value& o) {
        const Value c = orbo::callField(o, "getFillColor", {o});
        std::vector<double> out;
        // Colour tables count from 1. A fill that is no table leaves the list empty, so a
        // comparison with a four-channel colour fails instead of crashing.
        if (c.isTable())
            for (size_t i = 1; i <= c.asTable()->length(); ++i) out.push_back(c.asTable()->at(i).asNumber());
        return out;
    }
};

struct Touch {
    TouchPhase phase;
    // On the 100 x 40 button a point is inside while dx stays within 50 and dy within 20 of the
    // centre.
    double dx, dy;  // from the screen centre
    int id = 0;
};

}  // namespace

// A click is an exit that arrives while the state is still down. A release inside sends exit
// before state(up), so it counts; after sliding out, state(up) has already been sent and the exit
// finds the button up. A cancelled touch sends no exit at all.
TEST_F(ButtonTest, EachKindOfPressReportsInOrderAndOnlyAReleaseInsideClicks) {
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        std::vector<std::string> reports;
        int clicks;
    };
    // Only crossing the border is reported: moving to dx 20 stays within the half width of 50 and
    // adds nothing, while dx 140 adds state(up). The edge case lands on exactly 50, which already
    // counts as out, so the border itself cannot click.
    const Case cases[] = {
        {"press and release inside",
         {{TouchPhase::Began, 0, 0}, {TouchPhase::Ended, 0, 0}},
         {"enter@up", "state(down)@down", "exit@down", "state(up)@up"},
         1},
        {"press, slide out, release",
         {{TouchPhase::Began, 0, 0}, {TouchPhase::Moved, 20, 0}, {TouchPhase::Moved, 140, 0}, {TouchPhase::Ended, 140, 0}},
         {"enter@up", "state(down)@down", "state(up)@up", "exit@up"},
         0},
        {"press, slide out and back in, release",
         {{TouchPhase::Began, 0, 0}, {TouchPhase::Moved, 0, 60}, {TouchPhase::Moved, 10, 5}, {TouchPhase::Ended, 10, 5}},
         {"enter@up", "state(down)@down", "state(up)@up", "state(down)@down", "exit@down", "state(up)@up"},
         1},
        {"an edge counts as outside",
         {{TouchPhase::Began, 0, 0}, {TouchPhase::Moved, 50, 0}, {TouchPhase::Ended, 50, 0}},
         {"enter@up", "state(down)@down", "state(up)@up", "exit@up"},
         0},
        {"a cancelled touch",
         {{TouchPhase::Began, 0, 0}, {TouchPhase::Cancelled, 0, 0}},
         {"enter@up", "state(down)@down", "state(up)@up"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by all cases; without this, each case would also be compared against
        // the reports of those before it.
        reports.clear();
        const Value button = whiteButton();
        attach(button);
        EXPECT_EQ(orbo::getField(button, "state"), Value("up"));
        listen(button);
        int clicks = 0;
        orbo::setField(button, "delegate", orbo::op([&clicks](engine::Args a) {
                           // The click rule, as every owner applies it.
                           const Value self = engine::arg(a, 0), report = engine::arg(a, 1);
                           if (orbo::getField(report, "phase") == "exit" && orbo::getField(self, "state") == "down") ++clicks;
                           return Value();
                       }));
        for (const Touch& t : c.touches) g.touch(t.phase, cx + t.dx, cy + t.dy, t.id);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(orbo::getField(button, "state"), Value("up"));
        EXPECT_FALSE(orbo::getField(button, "isFocus").truthy());
        // The next case puts its button on the same spot, and this one's delegate refers to a
        // `clicks` that ends with the loop pass, so no later touch may reach it.
        orbo::callField(display, "remove", {button});
    }
}

// Both channels write into one list, so the expected order also proves the interleaving: each
// report reaches the delegate and then the listeners before the next report starts. The delegate
// is called with the button and the report, the listener with the event alone.
TEST_F(ButtonTest, TheDelegateHearsEveryReportBeforeTheObjectEvent) {
    const Value button = whiteButton();
    attach(button);
    std::vector<std::string> order;
    orbo::setField(button, "delegate", orbo::op([&](engine::Args a) {
                       EXPECT_EQ(engine::arg(a, 0), button);
                       order.push_back("delegate " + describe(button, engine::arg(a, 1)));
                       return Value();
                   }));
    orbo::callField(button, "addEventListener", {button, "cButton", orbo::op([&](engine::Args a) {
                        EXPECT_EQ(orbo::getField(engine::arg(a, 0), "name"), Value("cButton"));
                        order.push_back("event " + describe(button, engine::arg(a, 0)));
                        return Value();
                    })});
    g.tap(cx, cy);
    EXPECT_EQ(order, (std::vector<std::string>{"delegate enter@up", "event enter@up", "delegate state(down)@down",
                                               "event state(down)@down", "delegate exit@down", "event exit@down",
                                               "delegate state(up)@up", "event state(up)@up"}));
}

// Only the three colour channels change and alpha stays: 0.8, 0.4, 0.2, 0.6 becomes 0.4, 0.2, 0.1,
// 0.6 and back. Halving and doubling are exact in floating point, so the colours can be compared
// for equality even after two rounds.
TEST_F(ButtonTest, DimmingHalvesThePressedColourAndDoublesItOnRelease) {
    struct Case {
        const char* what;
        // A builder instead of a finished button, so that each object is created only when its
        // turn comes and never lies over another at the screen centre.
        std::function<Value()> build;
        std::vector<double> up, down;  // the colour of the (first) part
    };
    const Case cases[] = {
        {"a white rectangle", [&] { return whiteButton(); }, {1, 1, 1, 1}, {0.5, 0.5, 0.5, 1}},
        {"a coloured, translucent rectangle",
         [&] {
             Value b = make({cx, cy, 100, 40});
             orbo::callField(b, "setFillColor", {b, 0.8, 0.4, 0.2, 0.6});
             return b;
         },
         {0.8, 0.4, 0.2, 0.6},
         {0.4, 0.2, 0.1, 0.6}},
        {"an image never coloured",
         [&] {
             Value b = orbo::callField(display, "newImageRect", {"img/retryButton.png", 171, 55});
             engine::toObject(b)->setPosition(cx, cy);
             return b;
         },
         {1, 1, 1, 1},
         {0.5, 0.5, 0.5, 1}},
        {"a group of a sprite and a white rectangle",
         [&] {
             const Value sprites = g.fw.global("SPRITES");
             Value gear = orbo::callField(sprites, "still", {sprites, "gear"});
             // Placed at 0, 0 because it becomes a child: its position is relative to the group,
             // which is then moved to the screen centre.
             Value rect = make({0, 0, 100, 40});
             orbo::callField(rect, "setFillColor", {rect, "fff"});
             Value group = orbo::callField(display, "newGroup", {gear, rect});
             engine::toObject(group)->setPosition(cx, cy);
             return group;
         },
         {1, 1, 1, 1},
         {0.5, 0.5, 0.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Value button = c.build();
        attach(button);
        // Set after attaching and still effective, so the controller looks at the flag when a
        // press comes, not when it is attached.
        orbo::setField(button, "autoDim", true);
        const ObjectRef o = engine::toObject(button);
        std::vector<Value> parts;
        // A group is dimmed through its children, so the colour is read from each child and all of
        // them must match the expected one.
        if (o->isGroup())
            for (const auto& child : static_cast<engine::Group&>(*o).children()) parts.emplace_back(child);
        else
            parts.push_back(button);
        g.touch(TouchPhase::Began, cx, cy);
        for (const Value& p : parts) EXPECT_EQ(fill(p), c.down);
        g.touch(TouchPhase::Moved, cx + 300, cy);  // out: up again
        for (const Value& p : parts) EXPECT_EQ(fill(p), c.up);
        g.touch(TouchPhase::Moved, cx, cy);  // back in: down
        for (const Value& p : parts) EXPECT_EQ(fill(p), c.down);
        g.touch(TouchPhase::Ended, cx, cy);
        for (const Value& p : parts) EXPECT_EQ(fill(p), c.up);
        orbo::callField(display, "remove", {button});
    }

    // Without autoDim nothing is recoloured.
    const Value plain = whiteButton();
    attach(plain);
    g.touch(TouchPhase::Began, cx, cy);
    EXPECT_EQ(fill(plain), (std::vector<double>{1, 1, 1, 1}));
    g.touch(TouchPhase::Ended, cx, cy);
}

// The press halves white to 0.5, the blink writes 1 back, and doubling on release would give 2.
// The result has to stop at 1.
TEST_F(ButtonTest, AColourBrightenedWhileHeldStaysAtFullIntensityOnRelease) {
    // The share button blinks between grey and white while it may be held down.
    const Value button = whiteButton();
    attach(button);
    orbo::setField(button, "autoDim", true);
    g.touch(TouchPhase::Began, cx, cy);
    orbo::callField(button, "setFillColor", {button, 1, 1, 1, 1});  // the blink, mid-press
    g.touch(TouchPhase::Ended, cx, cy);
    EXPECT_EQ(fill(button), (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(ButtonTest, ARefusedTouchIsSwallowedAndNeverReachesWhatLiesBelow) {
    int below = 0;
    // Created before the button, so it lies underneath. It covers a large area around the centre
    // and counts every touch that gets through.
    const Value under = make({cx, cy, 320, 480});
    orbo::callField(under, "addEventListener", {under, "touch", orbo::op([&below](engine::Args) {
                        ++below;
                        return Value(true);
                    })});
    const Value button = whiteButton();
    attach(button);
    listen(button);
    // Emptying the permits first makes the count certain: with a limit of 1, the entry for finger
    // 7 uses up everything and the tap finds none left.
    orbo::callField(multitouch, "clear", {});
    orbo::callField(multitouch, "limit", {1});
    orbo::callField(multitouch, "add", {7});  // another finger holds the only permit
    g.tap(cx, cy);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(orbo::getField(button, "state"), Value("up"));
    EXPECT_EQ(below, 0);

    orbo::callField(multitouch, "remove", {7});
    g.touch(TouchPhase::Began, cx, cy);
    EXPECT_TRUE(orbo::callField(multitouch, "isLimitReached", {}).truthy());  // the press holds the permit
    g.touch(TouchPhase::Ended, cx, cy);
    EXPECT_FALSE(orbo::callField(multitouch, "isLimitReached", {}).truthy());
    // Four reports are exactly one full press, so the refused tap added nothing, not even late.
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(below, 0);  // handled by the button
    // 150 below the centre is past the button's half height of 20 but within the lower object's
    // 240. The count becomes 2 because a tap is a began and an ended touch.
    g.tap(cx, cy + 150);  // beside the button the object below is reached
    EXPECT_EQ(below, 2);
}

// The second finger takes over the focus. Its enter comes with the button already down, so no
// second state report follows, and its release ends the press. The first finger's release then
// reports nothing but must still return its permit, or the limit would stay partly used.
TEST_F(ButtonTest, ASecondFingerIsANewEnterAndTheReleaseWithoutFocusReportsNoExit) {
    const Value button = whiteButton();
    attach(button);
    listen(button);
    // With room for only one permit the second finger would be refused and never reach the button.
    orbo::callField(multitouch, "limit", {2});
    g.touch(TouchPhase::Began, cx, cy, 1);
    g.touch(TouchPhase::Began, cx + 10, cy, 2);
    EXPECT_EQ(reports, (std::vector<std::string>{"enter@up", "state(down)@down", "enter@down"}));
    EXPECT_TRUE(orbo::callField(multitouch, "isLimitReached", {}).truthy());  // both fingers hold a permit
    g.touch(TouchPhase::Ended, cx + 10, cy, 2);
    g.touch(TouchPhase::Ended, cx, cy, 1);  // the first finger no longer holds the focus
    EXPECT_EQ(reports, (std::vector<std::string>{"enter@up", "state(down)@down", "enter@down", "exit@down",
                                                 "state(up)@up"}));
    EXPECT_FALSE(orbo::callField(multitouch, "isLimitReached", {}).truthy());  // both handed back
}

TEST_F(ButtonTest, AnOwnerSwitchesTheButtonOffAndOnThroughItsTouchListener) {
    const Value button = whiteButton();
    attach(button);
    listen(button);
    EXPECT_TRUE(orbo::getField(button, "touch").isFunction());
    // The button itself is passed as the listener and its `touch` function does the work, so an
    // owner can detach and reattach it without keeping a reference to the handler.
    orbo::callField(button, "removeEventListener", {button, "touch", button});
    g.tap(cx, cy);
    EXPECT_TRUE(reports.empty());
    orbo::callField(button, "addEventListener", {button, "touch", button});
    orbo::callField(button, "addEventListener", {button, "touch", button});  // twice: still one handler
    g.tap(cx, cy);
    EXPECT_EQ(reports, (std::vector<std::string>{"enter@up", "state(down)@down", "exit@down", "state(up)@up"}));
}

TEST_F(ButtonTest, AStageEntryWithTheControllerBecomesADimmingButton) {
    const double h = g.fw.global("screenHeight").asNumber();
    auto entry = Table::make({{"path", "img/retryButton.png"},
                              {"width", 171},
                              {"height", 55},
                              {"x", cx},
                              {"y", h * 0.6},
                              {"autoDim", true},
                              {"_controller", "controller.cButton"}});
    const auto [root, collection] = g.render(Value(Table::make({{"retryButton", entry}})));
    const Value handle = collection->get("retryButton");
    EXPECT_EQ(orbo::getField(handle, "state"), Value("up"));
    listen(handle);
    g.touch(TouchPhase::Began, cx, h * 0.6);
    EXPECT_EQ(fill(handle), (std::vector<double>{0.5, 0.5, 0.5, 1}));
    g.touch(TouchPhase::Ended, cx, h * 0.6);
    EXPECT_EQ(fill(handle), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(reports, (std::vector<std::string>{"enter@up", "state(down)@down", "exit@down", "state(up)@up"}));
}

// An existing state survives attaching, so a button can start out pressed. For a table with a
// `view`, the state and the handler go onto the view. Anything else, such as a number, throws an
// error whose text names the controller.
TEST_F(ButtonTest, AttachingKeepsAStateAlreadyThereTakesAViewTableAndRefusesTheRest) {
    const Value held = whiteButton();
    orbo::setField(held, "state", "down");
    attach(held);
    EXPECT_EQ(orbo::getField(held, "state"), Value("down"));

    const Value view = whiteButton();
    attach(Value(Table::make({{"view", view}})));
    EXPECT_EQ(orbo::getField(view, "state"), Value("up"));
    EXPECT_TRUE(orbo::getField(view, "touch").isFunction());

    try {
        attach(Value(42));
        FAIL() << "a number became a button";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("cButton"), std::string::npos) << e.what();
    }
}
