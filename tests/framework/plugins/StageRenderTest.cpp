// Rendering scene descriptions through the Stage plugin, headless: what each kind of entry builds,
// controllers, handles, named groups, depth order, the screen-edge layout on two devices, touch
// gating and physics bodies.
#include <cmath>

#include "StageFixture.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"

using namespace stagetest;
using orbo::getField;
using orbo::setField;

namespace {

// The scene's views, each a v and a capitalised name. The first test counts the root's children
// against this list, so a name added here also changes the 12 expected there.
const char* kSceneViews[] = {"vBackground", "vGround", "vLogo",  "vPrincess", "vSoundtrack", "vNav",
                             "vGearButton", "vScoresButton", "vPause", "vControls", "vHud", "vCloudGuy"};

// Derives the entry's key from the view's name by dropping the v and lowering the next letter:
// "vGearButton" gives "gearButton". The name needs at least one character after the v. The cast to
// unsigned char is there because tolower is undefined for negative values.
std::string entryOf(const std::string& view) {
    std::string e = view.substr(1);
    e[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(e[0])));
    return e;
}

}  // namespace

TEST(StageRender, SceneOfTwelveViewsBuildsHandlesAndTheConventionalController) {
    StageFixture f;
    // The module's value is made anew whenever the module runs, so this builds a fresh table each
    // time and renders do not share one.
    auto description = [] {
        auto d = Table::make();
        for (const char* v : kSceneViews) d->set(Value(entryOf(v)), Value(std::string("~") + v));
        return Value(d);
    };
    f.addValue("com.zarbix.scene.scene", description);
    for (const char* v : kSceneViews) {
        std::vector<std::pair<std::string, Value>> fields;
        // The nav entry is only a string and cannot hold fields, so the request for a controller
        // is put on the object the view returns.
        if (std::string(v) == "vNav") fields.push_back({"_controller", true});
        // The views are registered under the scene module's own path, because that is the folder
        // where a "~" name is looked up.
        f.addRectView(std::string("com.zarbix.scene.scene.") + v, 10, 10, fields);
    }
    Value navSeen;
    // The controller's name follows from the view's: "~vNav" with _controller set to true leads to
    // cNav in the same folder.
    f.addOperation("com.zarbix.scene.scene.cNav", [&](Args a) {
        navSeen = a[0];
        return Value(Table::make({{"kind", "navController"}}));
    });
    TableRef readyCollection;
    // The test takes the collection from the "ready" record, so the subscription has to exist
    // before the scene is rendered.
    f.recordStageEvents([&](const TableRef& r) {
        if (r->get("phase") == "ready") readyCollection = r->get("collection").asTable();
    });

    f.call("renderScene", {"scene", false, Value(Table::make({{"from", "test"}}))});

    auto root = f.stage->currentScene();
    ASSERT_TRUE(root);
    // No frame has run since renderScene, so this also shows that "ready" is delivered during the
    // call.
    ASSERT_TRUE(readyCollection);
    EXPECT_EQ(root->numChildren(), 12u);
    // The collection also holds the root itself under "stage", so it has one more key than the
    // scene has views.
    EXPECT_EQ(readyCollection->get("stage").asObject(), ObjectRef(root));
    for (const char* v : kSceneViews) {
        const Value handle = readyCollection->get(entryOf(v));
        ASSERT_TRUE(handle.isTable()) << v;
        // asTable()->get reads what is stored on the handle itself, while getField below also
        // reaches the fields of the object behind it.
        EXPECT_EQ(handle.asTable()->get("isProxy"), Value(true));
        EXPECT_EQ(handle.asTable()->get("name"), Value(entryOf(v)));
        ObjectRef o = StageFixture::object(handle);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->parent(), std::static_pointer_cast<engine::Group>(root));
        // A string entry is kept as written, "~" included, and can be read back as "class".
        EXPECT_EQ(getField(handle, "class"), Value(std::string("~") + v));
    }
    // cNav (in the scene's folder) received the nav view itself; its result is kept on it.
    ObjectRef nav = StageFixture::object(readyCollection->get("nav"));
    // asObject is used here, not the conversion for handles: the controller is given the display
    // object directly.
    EXPECT_EQ(navSeen.asObject(), nav);
    const Value refs = nav->get("_controllerReference");
    ASSERT_TRUE(refs.isTable());
    // The results are kept as a list even for a single controller.
    ASSERT_EQ(refs.asTable()->length(), 1u);
    EXPECT_EQ(getField(refs.asTable()->at(1), "kind"), Value("navController"));
    EXPECT_TRUE(f.stage->currentScene()->get("_isStage").truthy());
}

TEST(StageRender, ClassEntryGetsTheEntryAndCarriesItsFieldsAfterwards) {
    StageFixture f;
    Value received;
    f.addOperation("com.zarbix.scene.scene.vPlayer", [&](Args a) {
        // The view runs twice, first for the scene's logo and then for the player entry. The value
        // of the last call stays, and that is the one examined below.
        received = engine::arg(a, 0);
        return Value(ObjectRef(f.engine.display().newRect(0, 0, 32, 32)));
    });
    f.addValue("com.zarbix.scene.scene", [] { return Value(Table::make({{"logo", "~vPlayer"}})); });
    f.call("renderScene", {"scene"});  // the current scene's folder is the one "~" names resolve in

    auto [root, collection] = f.render(Value(Table::make({{"player", Table::make({{"class", "~vPlayer"}, {"crown", true}})}})));
    ASSERT_TRUE(received.isTable());
    EXPECT_EQ(received.asTable()->get("crown"), Value(true));
    // The entry carries its key as "name" before the constructor runs, so a view can already use
    // it.
    EXPECT_EQ(received.asTable()->get("name"), Value("player"));
    const Value player = collection->get("player");
    // The view returned a bare rectangle without setting anything, so crown can only have been
    // copied from the entry after the constructor returned.
    EXPECT_EQ(getField(player, "crown"), Value(true));
    EXPECT_EQ(getField(player, "class"), Value("~vPlayer"));
    EXPECT_EQ(getField(player, "name"), Value("player"));
    EXPECT_EQ(StageFixture::object(player)->parent().get(), root.get());
}

TEST(StageRender, TypedEntriesBuildTheirElementsOrAreSkipped) {
    StageFixture f;
    auto d = Table::make({
        {"box", Table::make({{"width", 40}, {"height", 20}, {"color", Table::list({255, 0, 0, 128})}, {"x", 12}, {"y", 34}})},
        {"rounded", Table::make({{"width", 40}, {"height", 20}, {"cornerRadius", 5}, {"strokeColor", "00f"}})},
        {"halfBox", Table::make({{"width", 40}})},
        {"dot", Table::make({{"radius", 5}, {"color", "00ff00"}})},
        {"label", Table::make({{"text", "hello"}, {"color", Table::list({0, 0, 255, 0.2})}})},
        {"holder", Table::make({{"isGroup", true}})},
        {"mystery", Table::make({{"kind", "nothing to build"}})},
        {"picture", Table::make({{"path", "img/logo.png"}, {"width", 277}, {"height", 39.5}})},
    });
    auto [root, collection] = f.render(Value(d));

    auto box = std::dynamic_pointer_cast<engine::Rect>(StageFixture::object(collection->get("box")));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width(), 40);
    EXPECT_NEAR(box->fillColor().r, 1, 1e-9);
    // The channels of a list run from 0 to 255, alpha included: 128 becomes about 0.502.
    EXPECT_NEAR(box->fillColor().a, 128 / 255.0, 1e-9);
    EXPECT_EQ(box->x(), 12);
    // The position from the entry is also stored as _X and _Y, apart from the live x and y.
    EXPECT_EQ(box->get("_X"), Value(12));
    EXPECT_EQ(box->get("_Y"), Value(34));
    EXPECT_EQ(box->get("name"), Value("box"));
    // The entry has no z, yet the object gets one, so the depth sort has a number to compare.
    EXPECT_EQ(box->get("z"), Value(0));

    auto rounded = std::dynamic_pointer_cast<engine::RoundedRect>(StageFixture::object(collection->get("rounded")));
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->cornerRadius(), 5);
    // A three-digit colour has one digit per channel: "00f" is full blue, just as "0000ff" would
    // be.
    EXPECT_EQ(rounded->strokeColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(rounded->fillColor(), (engine::Color{1, 1, 1, 1}));  // white by default

    auto dot = std::dynamic_pointer_cast<engine::Circle>(StageFixture::object(collection->get("dot")));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->radius(), 5);
    EXPECT_EQ(dot->fillColor(), (engine::Color{0, 1, 0, 1}));

    auto label = std::dynamic_pointer_cast<engine::Text>(StageFixture::object(collection->get("label")));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "hello");
    // No fontSize was given, so this is the default.
    EXPECT_EQ(label->fontSize(), 24);
    EXPECT_EQ(label->fillColor(), (engine::Color{0, 0, 1, 1}));  // a text takes three channels of a list

    auto holder = StageFixture::object(collection->get("holder"));
    ASSERT_TRUE(holder && holder->isGroup());
    auto picture = StageFixture::object(collection->get("picture"));
    ASSERT_TRUE(picture);
    // The entry has a path as well as a width and height. The path decides, so it becomes an image
    // and not a rectangle.
    EXPECT_STREQ(picture->typeName(), "image");
    EXPECT_NEAR(picture->width(), 277, 1e-9);

    // Skipped: only a width (silently), and nothing hinting at a type (with the notice).
    EXPECT_TRUE(collection->get("halfBox").isNil());
    EXPECT_TRUE(collection->get("mystery").isNil());
    // Eight entries less the two skipped ones.
    EXPECT_EQ(StageFixture::children(root).size(), 6u);
    int notices = 0;
    // The comparison gives true or false, added as 1 or 0. The total must be exactly 1, which also
    // shows that halfBox was skipped without a notice.
    for (const auto& p : f.printed) notices += p.find("No type detected for table: ") != std::string::npos;
    EXPECT_EQ(notices, 1);
}

TEST(StageRender, HandlesReadAndWriteThroughToTheirObject) {
    StageFixture f;
    auto [root, collection] = f.render(Value(Table::make({{"box", Table::make({{"width", 10}, {"height", 10}, {"kind", "ad"}})}})));
    const Value handle = collection->get("box");
    ObjectRef box = StageFixture::object(handle);
    ASSERT_TRUE(box);
    EXPECT_EQ(getField(handle, "kind"), Value("ad"));
    EXPECT_EQ(getField(handle, "width"), Value(10));

    // x is a property of the display object and dir a free field: both kinds of write have to pass
    // through.
    setField(handle, "x", Value(77));
    setField(handle, "dir", Value(-1));
    EXPECT_EQ(box->x(), 77);
    EXPECT_EQ(box->get("dir"), Value(-1));
    EXPECT_TRUE(handle.asTable()->get("dir").isNil());  // nothing is kept on the handle itself

    // The other direction: a change made on the object shows through the handle at once, so the
    // handle holds no copy of the value.
    box->set("alpha", Value(0.25));
    EXPECT_EQ(getField(handle, "alpha"), Value(0.25));

    // The handle's own fields stay its own.
    setField(handle, "name", Value("renamed"));
    EXPECT_EQ(handle.asTable()->get("name"), Value("renamed"));
    EXPECT_EQ(box->get("name"), Value("box"));
    EXPECT_EQ(getField(handle, "isProxy"), Value(true));
}

TEST(StageRender, DepthSortAndWritingZThroughAHandle) {
    StageFixture f;
    auto rect = [](double z) { return Value(Table::make({{"width", 10}, {"height", 10}, {"z", z}})); };
    // The entries are deliberately not listed in depth order, so the order found below comes from
    // the sort.
    auto d = Table::make({{"high", rect(50)}, {"low", rect(-5)}, {"mid", rect(10)}, {"plain", Value(Table::make({{"radius", 3}}))}});
    auto [root, collection] = f.render(Value(d));
    std::vector<ObjectRef> order = StageFixture::children(root);
    ASSERT_EQ(order.size(), 4u);
    // Children are listed bottom first, so the lowest z comes first: -5, 0, 10, 50.
    EXPECT_EQ(order[0], StageFixture::object(collection->get("low")));
    EXPECT_EQ(order[1], StageFixture::object(collection->get("plain")));  // no z: 0
    EXPECT_EQ(order[2], StageFixture::object(collection->get("mid")));
    EXPECT_EQ(order[3], StageFixture::object(collection->get("high")));

    // A write of z through a handle sorts the parent at once; 200 passes the 50 that was in front.
    setField(collection->get("low"), "z", Value(200));
    order = StageFixture::children(root);
    EXPECT_EQ(order.back(), StageFixture::object(collection->get("low")));
    // Writing z on the object itself changes nothing until the next sort.
    StageFixture::object(collection->get("plain"))->set("z", Value(300));
    // plain now has z 300 against 200 for low, yet low is still last, because a direct write does
    // not sort.
    EXPECT_EQ(StageFixture::children(root).back(), StageFixture::object(collection->get("low")));
}

TEST(StageRender, NamedGroupsTakeTheirMembersAndAnchorThem) {
    StageFixture f;
    auto d = Table::make({
        {"panel", Table::make({{"isGroup", true}, {"z", 100}, {"anchorX", 0}, {"anchorY", 1}, {"x", 50}, {"y", 60}})},
        {"back", Table::make({{"width", 100}, {"height", 40}, {"group", "panel"}, {"z", 5}})},
        {"front", Table::make({{"width", 20}, {"height", 20}, {"group", "panel"}, {"z", 9}})},
        {"lost", Table::make({{"width", 20}, {"height", 20}, {"group", "nowhere"}})},
        {"floor", Table::make({{"width", 320}, {"height", 10}})},
    });
    auto [root, collection] = f.render(Value(d));
    auto panel = std::static_pointer_cast<engine::Group>(StageFixture::object(collection->get("panel")));
    ObjectRef back = StageFixture::object(collection->get("back"));
    ObjectRef front = StageFixture::object(collection->get("front"));
    // Members are moved out of the root into the group, so they are children of panel only, though
    // the collection still lists them by name.
    ASSERT_EQ(panel->numChildren(), 2u);
    EXPECT_EQ(panel->child(0), back);  // sorted by depth inside the group
    EXPECT_EQ(panel->child(1), front);
    // The group also offers each member under its entry's name, as the object itself and not a
    // handle.
    EXPECT_EQ(panel->get("back").asObject(), back);
    EXPECT_TRUE(panel->anchorChildren());
    EXPECT_EQ(panel->anchorX(), 0);
    EXPECT_EQ(panel->anchorY(), 1);
    EXPECT_EQ(panel->x(), 50);
    // The group is anchored at its bottom-left corner: its children's bounds end there.
    const engine::Bounds b = panel->contentBounds();
    // anchorX 0 puts the left edge on x and anchorY 1 the bottom edge on y. The widest member,
    // back, is 100 by 40, so the group spans 50 to 150 across and 20 to 60 down.
    EXPECT_NEAR(b.xMin, 50, 1e-9);
    EXPECT_NEAR(b.yMax, 60, 1e-9);
    // The group lies in front of the root's other objects (z 100).
    EXPECT_EQ(StageFixture::children(root).back(), ObjectRef(panel));

    // An entry naming a group the description does not define is built, then removed.
    const Value lost = collection->get("lost");
    // The handle stays in the collection although its object has been removed, so finding an entry
    // there does not prove that it is on screen.
    ASSERT_TRUE(lost.isTable());
    EXPECT_FALSE(StageFixture::object(lost)->isLive());

    // The group's insert gives z 0 and sorts.
    auto later = f.engine.display().newRect(0, 0, 5, 5);
    // later brings its own z and plain has none, which tests both cases in a single insert.
    later->set("z", Value(7));
    auto plain = f.engine.display().newRect(0, 0, 5, 5);
    orbo::callField(Value(ObjectRef(panel)), "insert", {Value(ObjectRef(panel)), Value(ObjectRef(later)), Value(ObjectRef(plain))});
    ASSERT_EQ(panel->numChildren(), 4u);
    // The depths are now 0 for plain, 5 for back, 7 for later and 9 for front, which puts later at
    // index 2.
    EXPECT_EQ(panel->child(0), ObjectRef(plain));
    EXPECT_EQ(plain->get("z"), Value(0));
    EXPECT_EQ(panel->child(2), ObjectRef(later));
}

TEST(StageRender, ControllersByConventionByNameAndByList) {
    StageFixture f;
    std::vector<std::string> calls;
    auto controller = [&](const std::string& tag) {
        // The tag is captured by value because the parameter is gone once the factory returns. The
        // calls list outlives the controllers, so a reference is enough.
        return [&calls, tag](Args a) {
            calls.push_back(tag + ":" + getField(a[0], "name").toText());
            return Value(tag);
        };
    };
    f.addOperation("com.zarbix.controller.cButton", controller("cButton"));
    f.addOperation("com.zarbix.test.cWiggle", controller("cWiggle"));
    // The lower-case s matters: for a typed entry the key is appended to ".c" unchanged, so
    // "start" gives "cstart". A controller derived from a view's name keeps the capital, as in
    // cNav.
    f.addOperation("com.zarbix.test.menu.cstart", controller("cStart"));
    f.addValue("com.zarbix.test.menu", [] {
        return Value(Table::make({
            {"start", Table::make({{"width", 10}, {"height", 10}, {"_controller", true}})},
            {"quit", Table::make({{"width", 10}, {"height", 10}, {"_controller", "controller.cButton"}})},
            {"both", Table::make({{"radius", 4}, {"_controller", Table::list({"test.cWiggle", "controller.cButton"})}})},
        }));
    });
    // The package "com.zarbix." is put in front of the path. Rendering by path also gives the
    // typed entries the folder that _controller true needs.
    auto [root, collection] = f.render(Value("test.menu"));

    const auto refs = [&](const char* k) { return getField(collection->get(k), "_controllerReference").asTable(); };
    ASSERT_TRUE(refs("start"));
    EXPECT_EQ(refs("start")->at(1), Value("cStart"));  // typed entry: the module P + ".c" + the entry name
    // A controller given by name is looked up from the package, not from the menu's folder.
    EXPECT_EQ(refs("quit")->at(1), Value("cButton"));
    ASSERT_EQ(refs("both")->length(), 2u);
    // The results stand in the order of the _controller list, not in the order of registration.
    EXPECT_EQ(refs("both")->at(1), Value("cWiggle"));
    EXPECT_EQ(refs("both")->at(2), Value("cButton"));
    // Searched for anywhere in the list, because the order in which the entries of a keyed table
    // are built is not relied on.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cWiggle:both"), calls.end());

    // Only the v at the start of the last part changes to c; whatever comes before it, "~", a
    // folder or a full path, is kept.
    EXPECT_EQ(orbo::stage::conventionalController("~vPlayer"), "~cPlayer");
    EXPECT_EQ(orbo::stage::conventionalController("gameOver.vStore"), "gameOver.cStore");
    EXPECT_EQ(orbo::stage::conventionalController("/com.zarbix.x.vA"), "/com.zarbix.x.cA");
}

TEST(StageRender, DescriptionModulesRunAgainEachRenderClassModulesOnce) {
    StageFixture f;
    // No scene is rendered in this test: for a description rendered by path, "~" means that
    // description's own folder, here com.zarbix.test.overlay.
    f.addRectView("com.zarbix.test.overlay.vPanel", 10, 10);
    f.addRectView("com.zarbix.test.vShared", 10, 10);
    f.addValue("com.zarbix.test.overlay", [] {
        return Value(Table::make({{"panel", "~vPanel"}, {"shared", "test.vShared"}}));
    });
    for (int i = 0; i < 3; ++i) f.render(Value("test.overlay"));
    EXPECT_EQ(f.fw.loader().loadCount("com.zarbix.test.overlay"), 3);
    // The description is unloaded again after rendering, which is why the next render runs it anew
    // and gets a fresh table.
    EXPECT_FALSE(f.fw.loader().isLoaded("com.zarbix.test.overlay"));
    // Class modules stay loaded: three renders make three panels, but the module that supplies the
    // constructor runs once.
    EXPECT_EQ(f.fw.loader().loadCount("com.zarbix.test.overlay.vPanel"), 1);
    EXPECT_EQ(f.fw.loader().loadCount("com.zarbix.test.vShared"), 1);
    // A full path in "/" form names the module itself.
    f.render(Value("/com.zarbix.test.overlay"));
    // The leading "/" keeps the package from being added, so this is the same module and its count
    // goes from 3 to 4.
    EXPECT_EQ(f.fw.loader().loadCount("com.zarbix.test.overlay"), 4);
}

TEST(StageRender, TildeEntriesOfATableResolveInTheCurrentScenesFolder) {
    StageFixture f;
    // An empty scene is enough here, since it only has to become the current scene and so supply
    // the folder.
    f.addValue("com.zarbix.scene.title", [] { return Value(Table::make()); });
    f.addRectView("com.zarbix.scene.title.vBadge", 8, 8, {{"kind", "badge"}});
    f.call("renderScene", {"title"});
    auto [root, collection] = f.render(Value(Table::list({"~vBadge"})));
    // The entry came from a list and has no name, so its key in the collection is its position,
    // counted from 1.
    EXPECT_EQ(getField(collection->get(1), "kind"), Value("badge"));
}

TEST(StageRender, TildeEntriesBeforeAnySceneHaveNoFolder) {
    StageFixture f;
    // The view is registered, so the failure cannot come from a missing module, only from the
    // missing folder.
    f.addRectView("com.zarbix.scene.title.vBadge", 8, 8);
    try {
        f.render(Value(Table::list({"~vBadge"})));
        FAIL() << "a ~ name rendered without a scene";
    } catch (const orbo::Error& e) {
        // The whole message is compared, so changing its wording in Stage means changing it here
        // too.
        EXPECT_STREQ(e.what(), "Stage: ~vBadge names the current scene's folder, and no scene has been rendered yet");
    }
}

TEST(StageRender, RootInsertAndRemoveKeepTheCollection) {
    StageFixture f;
    auto [root, collection] = f.render(Value(Table::make({{"box", Table::make({{"width", 5}, {"height", 5}, {"z", 3}})}})));
    const Value r(root);
    auto named = f.engine.display().newRect(0, 0, 4, 4);
    named->set("name", Value("coin"));
    auto clash = f.engine.display().newRect(0, 0, 4, 4);
    clash->set("name", Value("box"));  // taken: goes into the list part
    auto anonymous = f.engine.display().newCircle(0, 0, 2);
    // One call inserts three objects, and each takes another route: a free name becomes a key,
    // while a taken name and no name both go to the end of the list part.
    orbo::callField(r, "insert", {r, Value(ObjectRef(named)), Value(ObjectRef(clash)), Value(ObjectRef(anonymous))});

    EXPECT_EQ(collection->get("coin").asObject(), ObjectRef(named));
    // The length is read and not assumed, so the checks below count back from the end and hold
    // whatever else the list contains.
    const size_t listed = collection->length();
    ASSERT_GE(listed, 2u);
    EXPECT_EQ(collection->at(listed - 1).asObject(), ObjectRef(clash));
    EXPECT_EQ(collection->at(listed).asObject(), ObjectRef(anonymous));
    // An object inserted without a z is given 0, which puts all three behind the box at 3.
    EXPECT_EQ(named->get("z"), Value(0));
    EXPECT_EQ(StageFixture::children(root).back(), StageFixture::object(collection->get("box")));  // z 3 stays in front

    orbo::callField(r, "remove", {r, Value(ObjectRef(clash))});
    EXPECT_FALSE(clash->isLive());
    EXPECT_EQ(collection->length(), listed - 1);
    // Removal closes the gap: anonymous moves down from position listed to listed - 1, so
    // positions noted earlier are no longer valid.
    EXPECT_EQ(collection->at(listed - 1).asObject(), ObjectRef(anonymous));
    // An object filed under a name is removed along with its key, which leaves the name free
    // again.
    orbo::callField(r, "remove", {r, collection->get("coin")});
    EXPECT_FALSE(named->isLive());
    EXPECT_TRUE(collection->get("coin").isNil());
    // Not in the collection: left alone.
    auto stranger = f.engine.display().newRect(0, 0, 1, 1);
    orbo::callField(r, "remove", {r, Value(ObjectRef(stranger))});
    EXPECT_TRUE(stranger->isLive());
}

TEST(StageRender, TouchGateFollowsTheRootsAllowTouch) {
    StageFixture f;
    std::vector<std::string> touches;
    Value touchOp = orbo::op([&](Args a) {
        touches.push_back(getField(a[0], "name").toText() + " " + getField(a[1], "phase").toText());
        // The first argument goes through object(), which also accepts a handle, while the event's
        // target is the display object itself.
        EXPECT_EQ(getField(a[1], "target").asObject(), StageFixture::object(a[0]));
        // Answering true takes the touch, so nothing beneath the button hears of it.
        return Value(true);
    });
    auto [root, collection] = f.render(Value(Table::make({
        {"button", Table::make({{"width", 40}, {"height", 40}, {"x", 100}, {"y", 100}, {"touch", touchOp}})},
    })));
    // Something below the scene that counts the touches reaching it.
    int below = 0;
    auto under = f.engine.display().newRect(100, 100, 200, 200);
    // The rectangle is made after the scene and so would lie in front of it; without this it would
    // take the touches before the button.
    under->toBack();
    under->addTouchListener([&](const engine::TouchEvent&) {
        ++below;
        return true;
    });

    // Each call queues a touch and runs one frame, so the listeners have been called by the time
    // it returns.
    f.touch(100, 100);
    f.touch(100, 100, engine::TouchPhase::Ended);
    EXPECT_EQ(touches, (std::vector<std::string>{"button began", "button ended"}));
    EXPECT_EQ(below, 0);

    // The flag is read when a touch arrives, so it can be switched on a live root without
    // rendering again.
    root->set("allowTouch", Value(false));
    f.touch(100, 100);
    EXPECT_EQ(touches.size(), 2u);  // not handled here: the touch goes on below
    EXPECT_EQ(below, 1);

    root->set("allowTouch", Value(true));
    f.touch(100, 100);
    EXPECT_EQ(touches.size(), 3u);

    // A touch operation that answers nothing leaves the touch to what lies below.
    int quiet = 0;
    // A second root lies in front of the first, with quiet at the same point as the button.
    auto [root2, c2] = f.render(Value(Table::make({
        {"quiet", Table::make({{"width", 40}, {"height", 40}, {"x", 100}, {"y", 100},
                               {"touch", orbo::op([&](Args) {
                                    ++quiet;
                                    return Value();
                                })}})},
    })));
    f.touch(100, 100);
    EXPECT_EQ(quiet, 1);
    EXPECT_EQ(touches.size(), 4u);  // the button under it took the touch
}

TEST(StageRender, TypedEntriesWithBodiesJoinThePhysicsWorld) {
    StageFixture f;
    // The world is started before the render, which adds the bodies to it while building the
    // entries.
    f.engine.physics().start();
    auto d = Table::make({
        {"floor", Table::make({{"width", 300}, {"height", 20}, {"x", 160}, {"y", 400}, {"bodyType", "static"},
                               {"bodyProperties", Table::make({{"friction", 10}, {"filter", Table::make({{"categoryBits", 4}, {"maskBits", 11}})}})}})},
        {"crate", Table::make({{"width", 20}, {"height", 20}, {"x", 160}, {"y", 100}, {"bodyType", "dynamic"},
                               {"bodyProperties", Table::make({{"density", 1}, {"filter", Table::make({{"categoryBits", 2}, {"maskBits", 4}})}})}})},
        {"ghost", Table::make({{"width", 20}, {"height", 20}, {"x", 40}, {"y", 100}, {"bodyType", "dynamic"},
                               {"bodyProperties", Table::make({{"filter", Table::make({{"categoryBits", 2}, {"maskBits", 0}})}})}})},
    });
    auto [root, collection] = f.render(Value(d));
    ObjectRef floor = StageFixture::object(collection->get("floor"));
    ObjectRef crate = StageFixture::object(collection->get("crate"));
    ObjectRef ghost = StageFixture::object(collection->get("ghost"));
    // Stops the test if there is no body, since the next line dereferences it.
    ASSERT_TRUE(f.engine.physics().bodyOf(*floor));
    EXPECT_EQ(f.engine.physics().bodyOf(*floor)->type(), engine::BodyType::Static);
    EXPECT_EQ(f.engine.physics().bodyOf(*crate)->type(), engine::BodyType::Dynamic);
    // Four seconds at 60 frames a second: long enough for the crate to fall and come to rest, and
    // for the ghost to leave the screen.
    f.engine.runFrames(240);
    // The crate lands on the floor (its bottom on the floor's top, 390); the ghost meets nothing.
    EXPECT_NEAR(crate->y(), 380, 1.5);
    // The floor spans x from 10 to 310, so the ghost at 40 falls through it and not past it. Two
    // bodies meet only if each mask holds the other's category: for crate and floor 2 & 11 and 4 &
    // 4 are both non-zero, but the ghost's mask is 0.
    EXPECT_GT(ghost->y(), 480);
}

TEST(StageRender, BadDescriptionsFailNamingTheEntry) {
    StageFixture f;
    try {
        f.render(Value(Table::make({{"flag", true}})));
        FAIL() << "a boolean entry rendered";
    } catch (const std::exception& e) {
        // Only the part naming the entry is checked, so the rest of the message may change freely.
        EXPECT_NE(std::string(e.what()).find("entry flag"), std::string::npos) << e.what();
    }
    f.addOperation("com.zarbix.test.vBroken", [](Args) -> Value { throw orbo::Error("broken view"); });
    try {
        f.render(Value(Table::make({{"x", "test.vBroken"}})));
        FAIL() << "a failing view rendered";
    } catch (const std::exception& e) {
        // An error thrown inside a view reaches the caller of render with its message unchanged
        // and nothing added.
        EXPECT_STREQ(e.what(), "broken view");
    }
    // A view that is not registered stops the whole render with an exception, unlike the typed
    // entries above, which are merely skipped.
    EXPECT_THROW(f.render(Value(Table::make({{"x", "test.vMissing"}}))), std::exception);
}
