// The screen-edge layout of Stage on a phone and a tablet, the axis exchange away from the
// default orientation, followed orientation changes and the metric swap at load.
#include "StageFixture.h"
#include "engine/display/Display.h"

using namespace stagetest;
using orbo::getField;

namespace {

// The visible edges in content units, which need not start at 0: the tablet runs from -20 to 340,
// so it is 360 wide where the phone is 320.
struct Device {
    const char* profile;
    double left, right, top, bottom;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of Device. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const Device& d, std::ostream* os) { *os << d.profile; }

// Empty because the engine needs the parameter's profile at construction: each test body makes its
// own StageFixture from GetParam().
class StageLayout : public testing::TestWithParam<Device> {};

// An entry that follows the screen edges.
Value oriented(std::initializer_list<std::pair<Value, Value>> fields) {
    // The defaults go in first and the given fields are set over them, so a caller may override
    // the size or even _orient.
    auto e = Table::make({{"width", 10}, {"height", 10}, {"_orient", true}});
    for (const auto& [k, v] : fields) e->set(k, v);
    return Value(e);
}

std::pair<double, double> positionOf(const TableRef& collection, const char* name) {
    // The entry must have been built: a name without an object gives a null pointer, which the
    // next line dereferences.
    ObjectRef o = StageFixture::object(collection->get(name));
    return {o->x(), o->y()};
}

}  // namespace

TEST_P(StageLayout, ObjectsFollowTheVisibleEdges) {
    const Device d = GetParam();
    StageFixture f(deviceConfig(d.profile));
    const double w = d.right - d.left, h = d.bottom - d.top;
    // Checks the edges in the parameter table against the framework first, since the positions
    // expected below are computed from them.
    ASSERT_NEAR(getField(Value(orbo::orboTable(f.fw)), "screenWidth").asNumber(), w, 1e-9);

    auto [root, collection] = f.render(Value(Table::make({
        {"centre", oriented({{"_x", 0.5}, {"_y", 0.5}})},
        {"logo", oriented({{"_x", 0.5}, {"_y", 0.12}})},
        {"corner", oriented({{"_screenX", "right"}, {"_screenY", "bottom"}, {"x", -10}, {"y", -20}})},
        {"quarter", oriented({{"_x", 0.25}, {"y", 5}})},
        {"still", Value(Table::make({{"width", 10}, {"height", 10}, {"x", 3}, {"y", 4}}))},
    })));
    const auto near = [](std::pair<double, double> p, double x, double y) {
        return std::abs(p.first - x) < 1e-9 && std::abs(p.second - y) < 1e-9;
    };
    // _x and _y are fractions of the visible size, counted from the left and top edges: on the
    // tablet -20 + 360 / 2 = 160.
    EXPECT_TRUE(near(positionOf(collection, "centre"), d.left + w / 2, d.top + h / 2));
    EXPECT_TRUE(near(positionOf(collection, "logo"), d.left + w / 2, d.top + 0.12 * h));
    // With a named edge, x and y are offsets from it, so negative values move inwards: 340 - 10 =
    // 330 on the tablet.
    EXPECT_TRUE(near(positionOf(collection, "corner"), d.right - 10, d.bottom - 20));
    // The two axes are independent: x is a fraction, -20 + 90 = 70 on the tablet, while y without
    // _y is a plain offset from the top.
    EXPECT_TRUE(near(positionOf(collection, "quarter"), d.left + w / 4, d.top + 5));
    // Without _orient the position stays as written, even where the left edge is not 0.
    EXPECT_TRUE(near(positionOf(collection, "still"), 3, 4));

    // A view placed later by the root's insert is laid out as it joins.
    auto late = f.engine.display().newRect(0, 0, 4, 4);
    // The layout fields have to be set before the insert, which is the moment they are read.
    late->set("_orient", Value(true));
    late->set("_x", Value(1));
    late->set("_screenY", Value("bottom"));
    late->set("name", Value("late"));
    orbo::callField(Value(root), "insert", {Value(root), Value(ObjectRef(late))});
    // A fraction of 1 is the far edge: 0 + 320 on the phone, -20 + 360 on the tablet.
    EXPECT_NEAR(late->x(), d.right, 1e-9);
    EXPECT_NEAR(late->y(), d.bottom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Devices, StageLayout,
                         testing::Values(Device{"phone", 0, 320, 0, 480}, Device{"tablet", -20, 340, 0, 480}),
                         [](const testing::TestParamInfo<Device>& i) { return std::string(i.param.profile); });

TEST(StageOrientation, AwayFromTheDefaultOrientationTheAxesAreExchanged) {
    // Without a default orientation the flag is false, so the layout exchanges the axes.
    StageFixture f(deviceConfig("tablet"), Value());
    EXPECT_FALSE(f.stage->isDefaultOrientation());
    auto [root, collection] = f.render(Value(Table::make({
        {"a", oriented({{"_x", 0.25}, {"_y", 0.5}})},
        {"b", oriented({{"_screenX", "right"}, {"_screenY", "bottom"}, {"x", 1}, {"y", 2}})},
    })));
    // x from the top edge over the height, y from the left edge over the width.
    EXPECT_EQ(positionOf(collection, "a"), (std::pair<double, double>{0 + 480 * 0.25, -20 + 360 * 0.5}));
    // "right" turns into the bottom edge, 480, and "bottom" into the right edge, 340. The offsets
    // are not exchanged: x is still added to x and y to y.
    EXPECT_EQ(positionOf(collection, "b"), (std::pair<double, double>{480 + 1, 340 + 2}));
}

TEST(StageOrientation, FollowedChangesRelayoutEveryLiveRootAndAnnounceThemselves) {
    StageFixture f(deviceConfig("phone"), Value(Table::make({{"defaultOrientation", "portrait"}, {"autoOrient", true}})));
    EXPECT_TRUE(f.stage->isDefaultOrientation());
    std::vector<std::pair<std::string, bool>> seen;
    f.recordStageEvents([&](const TableRef& r) {
        // Only orientation records are kept, so those of other phases cannot disturb the exact
        // list compared at the end.
        if (r->get("phase") == "orientation") seen.push_back({r->get("value").toText(), r->get("isDefaultOrientation").truthy()});
    });
    auto [rootA, a] = f.render(Value(Table::make({{"o", oriented({{"_x", 0.5}, {"_y", 0.25}})}})));
    auto [rootB, b] = f.render(Value(Table::make({{"o", oriented({{"_x", 0.1}})}})));
    auto [rootC, c] = f.render(Value(Table::make({{"o", oriented({{"_x", 0.9}})}})));
    const Value removed[] = {Value(rootC)};
    // Removed through the engine's display functions and not the root's own method. The collection
    // c still reaches the object, so its position can be read later.
    engine::callValue(f.fw.engineNamespace("display")->get("remove"), {removed[0]});

    f.engine.deviceInfo().rotate("landscapeLeft");
    EXPECT_FALSE(f.stage->isDefaultOrientation());
    // The visible size is now 480 by 320, which gives 240 and 80.
    EXPECT_EQ(positionOf(a, "o"), (std::pair<double, double>{0 + 480 * 0.5, 0 + 320 * 0.25}));
    EXPECT_EQ(positionOf(b, "o").first, 480 * 0.1);
    // It keeps the portrait value, 288; another layout would have moved it to 432.
    EXPECT_EQ(positionOf(c, "o").first, 320 * 0.9);  // removed: not laid out again

    f.engine.deviceInfo().rotate("faceUp");  // not a layout orientation: ignored
    f.engine.deviceInfo().rotate("portraitUpsideDown");
    EXPECT_TRUE(f.stage->isDefaultOrientation());
    // Positions are worked out again from the fractions, so turning there and back returns exactly
    // to 160 and 120.
    EXPECT_EQ(positionOf(a, "o"), (std::pair<double, double>{160, 120}));
    // The announced value is the general orientation: landscapeLeft arrives as "landscape" and
    // portraitUpsideDown as "portrait". The faceUp turn adds no record.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"landscape", false}, {"portrait", true}}));
}

TEST(StageOrientation, WithoutAutoOrientTurningTheDeviceChangesNothing) {
    StageFixture f;  // the game's options: portrait, not following
    f.recordStageEvents();
    auto [root, collection] = f.render(Value(Table::make({{"o", oriented({{"_x", 0.5}})}})));
    // Drops whatever the render itself announced, so the check below concerns the rotation alone.
    f.phases.clear();
    f.engine.deviceInfo().rotate("landscapeRight");
    EXPECT_TRUE(f.phases.empty());
    EXPECT_EQ(positionOf(collection, "o").first, 160);
}

TEST(StageOrientation, ALandscapeDefaultOnAPortraitScreenSwapsTheMetricsOnce) {
    StageFixture f(deviceConfig("phone"), Value(Table::make({{"defaultOrientation", "landscape"}})));
    const Value orbo(orbo::orboTable(f.fw));
    // The phone's 320 by 480 is exchanged, so the width is the longer side although the device
    // still stands upright.
    EXPECT_EQ(getField(orbo, "screenWidth"), Value(480));
    EXPECT_EQ(getField(orbo, "screenHeight"), Value(320));
    // The device reports portrait, which is not the default.
    EXPECT_FALSE(f.stage->isDefaultOrientation());
    EXPECT_TRUE(f.stage->layoutAfterRender());
}
