// The platform's display namespace and the operations of display objects, called by name.
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/bindings/DisplayNamespace.h"
#include "engine/bindings/ObjectEvents.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "support/ExpectBounds.h"

using namespace displaytest;
using engine::TouchPhase;

namespace {

using testsupport::expectBounds;

}  // namespace

// A leading group becomes the parent, and without one the object goes on the stage. Shapes are
// placed by their centre: a 40 x 20 rect at 100,50 spans 80 to 120 and 40 to 60.
TEST(DisplayNamespace, ConstructorsTakeAnOptionalParentAndThePlatformsForms) {
    Platform p;
    const Value group = p.call("newGroup");
    const Value rect = p.call("newRect", {group, 100, 50, 40, 20});
    EXPECT_EQ(engine::toObject(rect)->parent(), engine::toGroup(group));
    expectBounds(rect, 80, 40, 120, 60);

    const Value onStage = p.call("newCircle", {10, 20, 5});
    EXPECT_EQ(engine::toObject(onStage)->parent(), p.engine.display().stage());
    expectBounds(onStage, 5, 15, 15, 25);
    // The last argument is the corner radius, which leaves the bounds at half the width and height
    // on each side of the centre.
    expectBounds(p.call("newRoundedRect", {group, 0, 0, 10, 30, 4}), -5, -15, 5, 15);

    // A line runs through all its points; its position is the first one.
    const Value line = p.call("newLine", {0, 0, 10, 0, 10, 20});
    EXPECT_EQ(engine::fieldOf(line, "x"), Value(0));
    expectBounds(line, 0, 0, 10, 20);

    // Text in a numeric position is refused rather than being taken as a size.
    EXPECT_THROW(p.call("newRect", {1, 2, "wide", 4}), std::invalid_argument);
}

TEST(DisplayNamespace, TextsPositionalAndFromOptions) {
    Platform p;
    // A string straight after the position is the font. Two numbers there, as in the next call,
    // are the width and height of a box.
    const Value plain = p.call("newText", {"hello", 100, 200, "native.systemFont", 20});
    EXPECT_EQ(engine::fieldOf(plain, "text"), Value("hello"));
    EXPECT_EQ(engine::fieldOf(plain, "fontSize"), Value(20));
    EXPECT_EQ(engine::fieldOf(plain, "x"), Value(100));

    const Value boxed = p.call("newText", {"a longer text in a box", 0, 0, 120, 80, "native.systemFont", 12});
    // The box's size is reported as given, not the extent of the text drawn inside it.
    EXPECT_EQ(engine::fieldOf(boxed, "width"), Value(120));
    EXPECT_EQ(engine::fieldOf(boxed, "height"), Value(80));

    const Value group = p.call("newGroup");
    const Value fromOptions = p.call(
        "newText", {Value(Table::make({{"text", "options"}, {"x", 30}, {"y", 40}, {"fontSize", 16}, {"parent", group}}))});
    EXPECT_EQ(engine::toObject(fromOptions)->parent(), engine::toGroup(group));
    EXPECT_EQ(engine::fieldOf(fromOptions, "y"), Value(40));
    EXPECT_EQ(engine::fieldOf(fromOptions, "fontSize"), Value(16));
    // An unknown alignment throws, so a misspelt option does not quietly fall back to a default.
    EXPECT_THROW(p.call("newText", {Value(Table::make({{"text", "x"}, {"align", "justify"}}))}), std::invalid_argument);
}

TEST(DisplayNamespace, ImagesFromFilesFoldersAndSheets) {
    Platform p;
    const Value logo = p.call("newImage", {"img/logo.png", 50, 60});
    EXPECT_EQ(engine::fieldOf(logo, "x"), Value(50));
    EXPECT_GT(engine::fieldOf(logo, "width").asNumber(), 0);
    // Here the numbers are a size, 32 x 16, whereas the same places in newImage hold a position.
    const Value sized = p.call("newImageRect", {"img/logo.png", 32, 16});
    EXPECT_EQ(engine::fieldOf(sized, "width"), Value(32));
    EXPECT_EQ(engine::fieldOf(sized, "height"), Value(16));
    // A missing picture throws, so callers get no nil value to test for.
    EXPECT_THROW(p.call("newImage", {"img/no-such-file.png"}), std::runtime_error);

    // A folder value picks the folder: a copy in the documents.
    const auto docs = p.engine.dirs().documents / "copy.png";
    std::filesystem::copy_file(p.engine.dirs().path("img/logo.png"), docs);
    auto dir = Table::make();
    // The folder travels as a native value attached to an otherwise empty table. The constructor
    // recognises it by that attachment, not by a key.
    dir->setNative(std::make_shared<engine::BaseDir>(engine::BaseDir::Documents));
    EXPECT_EQ(engine::fieldOf(p.call("newImage", {"copy.png", dir}), "width"), engine::fieldOf(logo, "width"));

    // A grid sheet of 8 x 8 frames over the logo, and a sprite on it.
    const Value sheet = p.call("newImageSheet", {"img/logo.png", Value(Table::make({{"width", 8}, {"height", 8}, {"numFrames", 3}}))});
    ASSERT_TRUE(engine::toImageSheet(sheet));
    EXPECT_EQ(sheet.asTable()->get("numFrames"), Value(3));
    // The other sheet form lists each frame. This one is a 4 x 6 cut from a 10 x 10 source
    // picture, placed 1 across and 2 down in it.
    const Value listed = p.call("newImageSheet",
                                {"img/logo.png", Value(Table::make({{"frames", Value(Table::list({Value(Table::make(
                                                                                   {{"x", 0}, {"y", 0}, {"width", 4}, {"height", 6},
                                                                                    {"sourceX", 1}, {"sourceY", 2}, {"sourceWidth", 10},
                                                                                    {"sourceHeight", 10}}))}))}}))});
    // Frames count from 1. The full width is the source's 10 and not the 4 stored in the sheet, so
    // a trimmed frame keeps its original extent.
    const auto& frame = engine::toImageSheet(listed)->frame(1);
    EXPECT_EQ(frame.trimX, 1);
    EXPECT_EQ(frame.fullWidth(), 10);
    const Value sprite = p.call("newSprite", {sheet, Value(Table::make({{"name", "run"}, {"start", 1}, {"count", 3}, {"time", 300}}))});
    EXPECT_EQ(engine::fieldOf(sprite, "numFrames"), Value(3));
    // An empty table has no sheet attached, so it is refused even though its type is table.
    EXPECT_THROW(p.call("newSprite", {Value(Table::make()), Value(Table::make())}), std::invalid_argument);
}

TEST(DisplayNamespace, SnapshotsStageValuesAndSettings) {
    engine::EngineConfig config;
    // The tablet's screen has other proportions than the 320 unit wide content, so part of the
    // screen lies left of content zero and the origin is negative.
    config.device = *engine::findDeviceProfile("tablet");
    Platform p(config);
    const Value snap = p.call("newSnapshot", {100, 100});
    EXPECT_TRUE(engine::toGroup(engine::fieldOf(snap, "group")));
    EXPECT_TRUE(engine::toGroup(engine::fieldOf(snap, "canvas")));
    EXPECT_EQ(engine::toObject(p.call("getCurrentStage")), p.engine.display().stage());

    // Held by reference, so the status bar set further down can be read through the same name.
    const auto& area = p.engine.content();
    EXPECT_EQ(p.display->get("contentWidth"), Value(320));
    EXPECT_EQ(p.display->get("screenOriginX"), Value(area.screenOriginX));
    EXPECT_LT(area.screenOriginX, 0);
    EXPECT_EQ(p.display->get("pixelWidth"), Value(768));
    // The constant's value is its own name as a string, so setStatusBar takes strings and has to
    // reject unknown ones.
    EXPECT_EQ(p.display->get("HiddenStatusBar"), Value("HiddenStatusBar"));

    p.call("setStatusBar", {p.display->get("HiddenStatusBar")});
    EXPECT_EQ(area.statusBar, engine::StatusBar::Hidden);
    EXPECT_THROW(p.call("setStatusBar", {"SomeBar"}), std::invalid_argument);
    p.call("setDefault", {"magTextureFilter", "nearest"});
    EXPECT_THROW(p.call("setDefault", {"magTextureFilter", "blurry"}), std::invalid_argument);
    // Both the name of a default and its value are checked: the call before fails on the value,
    // this one on the name.
    EXPECT_THROW(p.call("setDefault", {"anchorZ", 1}), std::invalid_argument);
}

TEST(DisplayNamespace, RemoveIsSafeForNilAndRemovedObjects) {
    Platform p;
    const Value r = p.call("newRect", {0, 0, 10, 10});
    p.call("remove", {r});
    // The value still leads to the object after removal. What changes is its live flag, which lets
    // a second remove be recognised and do nothing.
    EXPECT_FALSE(engine::toObject(r)->isLive());
    EXPECT_NO_THROW(p.call("remove", {r}));
    EXPECT_NO_THROW(p.call("remove", {Value()}));
}

TEST(DisplayNamespace, SaveWritesThePictureOfAGroup) {
    Platform p;
    const Value group = p.call("newGroup");
    p.method(p.call("newRect", {group, 50, 50, 20, 10}), "setFillColor", {1, 0, 0});
    // Without a folder argument the file goes to the documents folder.
    p.call("save", {group, "shot.png"});
    const auto file = p.engine.dirs().documents / "shot.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    // Stops the test before the surface is read, since IMG_Load returns null on failure. A loaded
    // surface belongs to the caller and is freed below.
    ASSERT_NE(s, nullptr);
    const double ppu = p.engine.display().pixelsPerUnit();
    // The picture is cropped to the group's bounds, here just the 20 x 10 rect, and scaled by the
    // device pixels per content unit.
    EXPECT_EQ(s->w, static_cast<int>(20 * ppu));
    EXPECT_EQ(s->h, static_cast<int>(10 * ppu));
    SDL_FreeSurface(s);
    EXPECT_THROW(p.call("save", {group}), std::invalid_argument);
}

TEST(ObjectMethods, FieldsComeBeforeThePlatformsMethods) {
    Platform p;
    const Value r = p.call("newRect", {0, 0, 10, 10});
    const Value platformInsert = engine::fieldOf(r, "insert");
    ASSERT_TRUE(platformInsert.isFunction());
    auto own = engine::makeFunction([](Args) { return Value("mine"); });
    // A field set on the object hides the platform method of the same name. The call therefore
    // returns the field's answer and the object stays live.
    engine::toObject(r)->set("removeSelf", Value(own));
    EXPECT_EQ(p.method(r, "removeSelf"), Value("mine"));
    EXPECT_TRUE(engine::toObject(r)->isLive());
    // A handle table standing for the object answers the same methods.
    auto handle = Table::make();
    handle->setNative(engine::toObject(r));
    EXPECT_EQ(engine::toObject(Value(handle)), engine::toObject(r));
    EXPECT_THROW(p.method(r, "insert", {r}), std::invalid_argument);  // a rect is no group
}

TEST(ObjectMethods, InsertAtPositionsWithResetAndRemove) {
    Platform p;
    const Value g = p.call("newGroup");
    const Value a = p.call("newRect", {5, 5, 1, 1}), b = p.call("newRect", {6, 6, 1, 1}), c = p.call("newRect", {7, 7, 1, 1});
    p.method(g, "insert", {a});
    p.method(g, "insert", {b});
    // Script positions count from 1 while child() counts from 0. Inserting c at 1 turns a, b into
    // c, a, b.
    p.method(g, "insert", {1, c});
    const auto& group = *engine::toGroup(g);
    EXPECT_EQ(group.child(0), engine::toObject(c));
    EXPECT_EQ(group.child(2), engine::toObject(b));
    engine::toObject(a)->setRotation(30);
    engine::toObject(a)->setXScale(2);
    // Inserting a child that is already in the group moves it: c, a, b becomes c, b, a and the
    // count stays 3. The reset puts position and rotation back to 0 and scale to 1.
    p.method(g, "insert", {a, true});  // on top, its transform reset
    EXPECT_EQ(group.child(2), engine::toObject(a));
    EXPECT_EQ(engine::fieldOf(a, "x"), Value(0));
    EXPECT_EQ(engine::fieldOf(a, "rotation"), Value(0));
    EXPECT_EQ(engine::fieldOf(a, "xScale"), Value(1));
    EXPECT_EQ(engine::fieldOf(g, "numChildren"), Value(3));

    // remove takes a position or the object itself and returns what it took out, so the caller
    // still holds the removed object.
    EXPECT_EQ(p.method(g, "remove", {1}), c);
    EXPECT_FALSE(engine::toObject(c)->isLive());
    EXPECT_EQ(p.method(g, "remove", {b}), b);
    EXPECT_EQ(engine::fieldOf(g, "numChildren"), Value(1));
    p.method(a, "removeSelf");
    EXPECT_EQ(engine::fieldOf(g, "numChildren"), Value(0));
}

TEST(ObjectMethods, CoordinatesBoundsAndColours) {
    Platform p;
    const Value g = p.call("newGroup");
    engine::toObject(g)->setPosition(100, 50);
    engine::toObject(g)->setXScale(2);
    const Value r = p.call("newRect", {g, 10, 0, 20, 10});
    // Local points are measured from the rect's centre. Across, (10 + 5) x 2 + 100 = 130; down, 0
    // + 5 + 50 = 55, because only x is scaled.
    const Value point = p.method(r, "localToContent", {5, 5});
    // The resulting point can be read by position or by name: entry 1 is x, and y is read by its
    // key.
    EXPECT_EQ(point.asTable()->at(1), Value(130));
    EXPECT_EQ(point.asTable()->get("y"), Value(55));
    const Value back = p.method(r, "contentToLocal", {130, 55});
    EXPECT_EQ(back.asTable()->at(1), Value(5));
    const TableRef bounds = engine::fieldOf(r, "contentBounds").asTable();
    // The rect spans 0 to 20 inside its group, which doubles to 0 to 40 and shifts to 100 to 140.
    // Its content width is therefore 40, not the 20 it was made with.
    EXPECT_EQ(bounds->get("xMin"), Value(100));
    EXPECT_EQ(bounds->get("xMax"), Value(140));
    EXPECT_EQ(bounds->get("yMin"), Value(45));
    EXPECT_EQ(engine::fieldOf(r, "contentWidth"), Value(40));

    struct Case {
        std::vector<Value> args;
        engine::Color want;
    };
    // The number of arguments decides their meaning: one is grey, two are grey and alpha, three
    // are red, green and blue, and four add alpha. Alpha is 1 when left out.
    const Case cases[] = {{{0.5}, {0.5, 0.5, 0.5, 1}},
                          {{0.5, 0.25}, {0.5, 0.5, 0.5, 0.25}},
                          {{1, 0, 0}, {1, 0, 0, 1}},
                          {{0, 1, 0, 0.5}, {0, 1, 0, 0.5}}};
    auto& rect = dynamic_cast<engine::Rect&>(*engine::toObject(r));
    for (const auto& c : cases) {
        // The method is fetched as a plain function, so the object has to be passed as its first
        // argument, ahead of the colour.
        std::vector<Value> all{r};
        all.insert(all.end(), c.args.begin(), c.args.end());
        (*engine::fieldOf(r, "setFillColor").asFunction())(Args(all));
        EXPECT_EQ(rect.fillColor(), c.want);
    }
    p.method(r, "setStrokeColor", {0, 0, 1});
    EXPECT_EQ(rect.strokeColor(), (engine::Color{0, 0, 1, 1}));
    // No numbers at all is an error, not a request for a default colour.
    EXPECT_THROW(p.method(r, "setFillColor", {}), std::invalid_argument);
    EXPECT_THROW(p.method(g, "setFillColor", {1}), std::invalid_argument);  // a group has no fill
}

TEST(ObjectMethods, ImagesTakeTheDesaturateEffectByName) {
    Platform p;
    const Value img = p.call("newImage", {"img/logo.png"});
    auto& image = dynamic_cast<engine::Image&>(*engine::toObject(img));
    const TableRef fill = engine::fieldOf(img, "fill").asTable();
    EXPECT_TRUE(fill->index(Value("effect")).isNil());
    // assign and index reach the image behind the table, so writing an effect name here changes
    // the picture at once, at full intensity 1.
    fill->assign(Value("effect"), Value("filter.desaturate"));
    EXPECT_EQ(image.desaturate(), 1);
    // Reading the effect back gives a table, not the name that was written. Its intensity is tied
    // to the image as well, so 0.25 shows up in desaturate().
    const Value effect = engine::fieldOf(img, "fill").asTable()->index(Value("effect"));
    ASSERT_TRUE(effect.isTable());
    effect.asTable()->assign(Value("intensity"), Value(0.25));
    EXPECT_EQ(image.desaturate(), 0.25);
    EXPECT_EQ(effect.asTable()->index(Value("intensity")), Value(0.25));
    // Assigning nil takes the effect off and sets the intensity back to 0.
    fill->assign(Value("effect"), Value());
    EXPECT_EQ(image.desaturate(), 0);
    EXPECT_THROW(fill->assign(Value("effect"), Value("filter.blur")), std::invalid_argument);
}

TEST(ObjectEvents, TouchListenersHearTheTouchInOrderUntilOneHandlesIt) {
    EventRecorder first, second, below;
    Platform p;
    // The back rect covers 50 to 150 both ways and the front one 75 to 125. A touch at 110,90 hits
    // both, while 140,140 hits only the back.
    const Value back = p.call("newRect", {100, 100, 100, 100});
    const Value front = p.call("newRect", {100, 100, 50, 50});
    p.method(back, "addEventListener", {"touch", below.fn()});
    // The function is kept in a value because adding is compared by identity. The same function
    // must be offered twice for the second call to answer false.
    const Value firstFn = first.fn();
    EXPECT_EQ(p.method(front, "addEventListener", {"touch", firstFn}), Value(true));
    p.method(front, "addEventListener", {"touch", second.fn()});
    EXPECT_EQ(p.method(front, "addEventListener", {"touch", firstFn}), Value(false));  // added once

    p.touch(TouchPhase::Began, 110, 90);
    ASSERT_EQ(first.events.size(), 1u);
    const TableRef ev = first.events[0];
    EXPECT_EQ(ev->get("name"), Value("touch"));
    EXPECT_EQ(ev->get("phase"), Value("began"));
    EXPECT_EQ(ev->get("x"), Value(110));
    EXPECT_EQ(ev->get("yStart"), Value(90));
    EXPECT_EQ(ev->get("id"), Value(0));
    EXPECT_EQ(ev->get("time"), Value(p.engine.clock().nowMs()));
    EXPECT_EQ(engine::toObject(ev->get("target")), engine::toObject(front));
    EXPECT_EQ(second.events.size(), 1u);
    EXPECT_EQ(below.events.size(), 1u);  // nobody answered truthy

    // Once a listener answers true the touch stops at the front rect, so the count of the one
    // below stays at 1.
    second.answer = true;
    p.touch(TouchPhase::Moved, 110, 90);
    EXPECT_EQ(second.events.size(), 2u);
    EXPECT_EQ(below.events.size(), 1u);

    // A table listener's member named after the event is called with the table and the event.
    std::vector<Value> tableCall;
    auto listener = Table::make();
    listener->set("touch", Value(engine::makeFunction([&](Args a) {
                      tableCall.assign(a.begin(), a.end());
                      return Value(true);
                  })));
    p.method(back, "addEventListener", {"touch", listener});
    p.touch(TouchPhase::Ended, 140, 140);  // on the back only
    // Two arguments arrive because the table itself comes before the event, which lets a member
    // function reach its own table.
    ASSERT_EQ(tableCall.size(), 2u);
    EXPECT_EQ(tableCall[0], Value(listener));
    EXPECT_EQ(tableCall[1].asTable()->get("phase"), Value("ended"));

    EXPECT_THROW(p.method(back, "addEventListener", {"touch", 5}), std::invalid_argument);
}

TEST(ObjectEvents, RemovalDuringDeliveryAndRemovedObjects) {
    EventRecorder later;
    Platform p;
    const Value r = p.call("newRect", {50, 50, 20, 20});
    // Declared before the function is made, so that the closure can capture it by reference and
    // later name itself for removal.
    Value self;
    self = Value(engine::makeFunction([&](Args) {
        // Each fn() call yields a separate function, so this one matches no registered listener
        // and later goes on hearing the touch.
        Platform::method(r, "removeEventListener", {"touch", later.fn()});  // another operation: nothing
        Platform::method(r, "removeEventListener", {"touch", self});
        return Value();
    }));
    const Value laterFn = later.fn();
    p.method(r, "addEventListener", {"touch", self});
    p.method(r, "addEventListener", {"touch", laterFn});
    p.tap(50, 50);
    // The listener that removes itself goes during began, yet the one after it still hears that
    // phase and the next. Taking out an entry must not make delivery skip its neighbour.
    EXPECT_EQ(later.phases(), (std::vector<std::string>{"began", "ended"}));
    ASSERT_TRUE(engine::hasObjectListeners(*engine::toObject(r), "touch"));
    EXPECT_EQ(engine::toObject(r)->valueListeners()->of("touch")->size(), 1u);

    // Removing the object from inside its own listener, and the listeners go with it.
    const Value removing = Value(engine::makeFunction([&](Args) {
        // The test's own value keeps the object reachable after this, so its live flag and its
        // missing listeners can still be examined once delivery is over.
        Platform::method(r, "removeSelf");
        return Value(true);
    }));
    p.method(r, "addEventListener", {"touch", removing});
    p.touch(TouchPhase::Began, 50, 50);
    EXPECT_FALSE(engine::toObject(r)->isLive());
    EXPECT_FALSE(engine::hasObjectListeners(*engine::toObject(r), "touch"));
    self = Value();
}

TEST(ObjectEvents, CustomEventsSpriteEventsAndFinalize) {
    EventRecorder custom, sprite, finalize;
    Platform p;
    const Value r = p.call("newRect", {0, 0, 5, 5});
    p.method(r, "addEventListener", {"ping", custom.fn()});
    auto ev = Table::make({{"name", "ping"}, {"value", 7}});
    // The result says whether a listener handled the event. The recorder answers false unless told
    // otherwise, so dispatch returns false although the event was heard.
    EXPECT_EQ(p.method(r, "dispatchEvent", {ev}), Value(false));
    ASSERT_EQ(custom.events.size(), 1u);
    // The event table had no target, so dispatch must fill in the object it was sent to.
    EXPECT_EQ(engine::toObject(custom.events[0]->get("target")), engine::toObject(r));
    EXPECT_EQ(p.method(r, "removeEventListener", {"ping", custom.fn()}), Value(false));

    const Value sheet = p.call("newImageSheet", {"img/logo.png", Value(Table::make({{"width", 8}, {"height", 8}, {"numFrames", 3}}))});
    const Value s = p.call("newSprite", {sheet, Value(Table::make({{"start", 1}, {"count", 3}, {"time", 100}, {"loopCount", 1}}))});
    p.method(s, "addEventListener", {"sprite", sprite.fn()});
    p.method(s, "play");
    p.engine.runFrames(10);
    // One pass over three frames starts with began on the first, gives next for the second and
    // third, and then ended. Ten engine frames are enough for its 100 ms.
    EXPECT_EQ(sprite.phases(), (std::vector<std::string>{"began", "next", "next", "ended"}));
    p.method(s, "setFrame", {2});
    EXPECT_EQ(engine::fieldOf(s, "frame"), Value(2));
    // Methods check the kind of object they are called on, and a rect has no animation to play.
    EXPECT_THROW(p.method(r, "play"), std::invalid_argument);

    p.method(r, "addEventListener", {"finalize", finalize.fn()});
    p.call("remove", {r});
    ASSERT_EQ(finalize.events.size(), 1u);
    EXPECT_EQ(finalize.events[0]->get("name"), Value("finalize"));
    // A second removal sends nothing, so cleanup in a finalize listener runs once per object.
    p.call("remove", {r});
    EXPECT_EQ(finalize.events.size(), 1u);
}

TEST(Runtime, TouchKeyAndFrameSources) {
    EventRecorder touches, keys, frames, handledKeys;
    Platform p;
    p.runtimeCall("addEventListener", {"touch", touches.fn()});
    p.runtimeCall("addEventListener", {"key", keys.fn()});
    handledKeys.answer = true;
    p.runtimeCall("addEventListener", {"key", handledKeys.fn()});
    p.runtimeCall("addEventListener", {"enterFrame", frames.fn()});
    const Value r = p.call("newRect", {10, 10, 10, 10});
    EventRecorder onRect;
    onRect.answer = true;
    p.method(r, "addEventListener", {"touch", onRect.fn()});

    // The rect answers true, which keeps this tap from the runtime. Only the second tap's two
    // phases reach its listener.
    p.tap(10, 10);    // handled by the rect
    p.tap(200, 200);  // reaches the runtime
    EXPECT_EQ(touches.phases(), (std::vector<std::string>{"began", "ended"}));
    // No display object was hit, so a touch that reaches the runtime this way carries no target.
    EXPECT_TRUE(touches.events[0]->get("target").isNil());
    p.engine.input().key(true, "left");
    p.engine.step();
    ASSERT_EQ(keys.events.size(), 1u);
    EXPECT_EQ(keys.events[0]->get("phase"), Value("down"));
    EXPECT_EQ(keys.events[0]->get("keyName"), Value("left"));
    EXPECT_EQ(handledKeys.events.size(), 1u);  // every key listener hears it
    EXPECT_EQ(frames.events.size(), 3u);  // two taps and a key, a frame each
    EXPECT_EQ(frames.events.back()->get("frame"), Value(3));

    // A newly made function was never registered, so removal answers false and leaves the existing
    // listener in place.
    EXPECT_EQ(p.runtimeCall("removeEventListener", {"enterFrame", frames.fn()}), Value(false));
    const auto events = engine::runtimeEvents(Value(p.runtime));
    ASSERT_TRUE(events);
    auto ping = Table::make({{"name", "ping"}});
    EventRecorder pings;
    pings.answer = true;
    p.runtimeCall("addEventListener", {"ping", pings.fn()});
    // Runtime dispatch reports handling as objects do: this recorder answers true, and so does the
    // call.
    EXPECT_EQ(p.runtimeCall("dispatchEvent", {ping}), Value(true));
    EXPECT_EQ(pings.events.size(), 1u);
    EXPECT_THROW(p.runtimeCall("addEventListener", {"ping", Value()}), std::invalid_argument);
}

TEST(Runtime, TheLastListenerGoneLetsGoOfTheEngine) {
    Platform p;
    int calls = 0;
    const Value listener(engine::makeFunction([&](Args) {
        ++calls;
        return Value();
    }));
    p.runtimeCall("addEventListener", {"enterFrame", listener});
    // Taken while the listener is attached, so the later drop by one shows that the runtime gave
    // up its own place in the engine's frame list, not just the script's function.
    const size_t withListener = p.engine.frames().size();
    p.engine.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.runtimeCall("removeEventListener", {"enterFrame", listener}), Value(true));
    EXPECT_EQ(p.engine.frames().size(), withListener - 1);
    // One more frame confirms it: the counter stays at 1 after the removal.
    p.engine.step();
    EXPECT_EQ(calls, 1);
}
