// The scene's own views (logo, princess, level caption, soundtrack credit) rendered through Stage
// on the real sheets and pixel font, on two device profiles.
#include "game/GameHarness.h"
#include "game/ShotPixels.h"
#include "support/ExpectBounds.h"

using namespace gametest;

namespace {

// One rendered stage per device profile. The constructor must finish before the accessors are
// used, since entry() reads the collection that render() fills.
struct Views : GameHarness {
    explicit Views(const std::string& profile) : GameHarness(device(profile)) {
        prepare();
        // The keys on the left are the names entry() looks up later; the strings on the right name
        // the views to render.
        auto d = Table::make({{"logo", "scene.scene.vLogo"},
                              {"princess", "scene.scene.vPrincess"},
                              {"caption", "scene.scene.vLevelText"},
                              {"soundtrack", "scene.scene.vSoundtrack"}});
        collection = render(Value(d)).second;
        // One frame passes before any test measures bounds or takes a picture.
        step();
    }
    Value entry(const char* name) { return collection->get(name); }
    double m(const char* name) { return fw.global(name).asNumber(); }
    // Needs an entry that is a display object: the converted reference is used without a null
    // check.
    engine::Bounds bounds(const Value& v) { return engine::toObject(v)->contentBounds(); }
    TableRef collection;
};

}  // namespace

TEST(SceneViews, LogoPrincessCaptionAndCreditSitWhereTheTitleScreenWantsThem) {
    for (const char* profile : {"phone", "tablet"}) {
        SCOPED_TRACE(profile);
        Views v(profile);
        // Positions are read from the framework's globals, so the same checks hold for both
        // profiles without fixed screen sizes.
        const double cx = v.m("centerX"), top = v.m("screenTop"), h = v.m("screenHeight"), bottom = v.m("screenBottom");
        // The logo is laid out from the screen's edges: 50 % across, 12 % down.
        testsupport::expectBounds(v.entry("logo"), cx - 138.5, top + 0.12 * h - 19.75, cx + 138.5, top + 0.12 * h + 19.75);
        EXPECT_EQ(orbo::getField(v.entry("logo"), "z"), Value(1));

        const engine::Bounds princess = v.bounds(v.entry("princess"));
        EXPECT_NEAR(princess.xMax - princess.xMin, 32, 1e-6);
        // The princess stands 30 points left of the middle, measured at her centre, not at an
        // edge.
        EXPECT_NEAR((princess.xMin + princess.xMax) / 2, cx - 30, 1e-6);
        EXPECT_NEAR((princess.yMin + princess.yMax) / 2, bottom - 135, 1e-6);

        // "1-1" over "grind valley", both centred across the screen, 20 points apart.
        const auto lines = std::static_pointer_cast<engine::Group>(engine::toObject(v.entry("caption")))->children();
        // An assertion that stops the test, because both lines are indexed right below.
        ASSERT_EQ(lines.size(), 2u);
        const engine::Bounds first = lines[0]->contentBounds(), second = lines[1]->contentBounds();
        EXPECT_NEAR((first.xMin + first.xMax) / 2, cx, 1e-6);
        EXPECT_NEAR((second.xMin + second.xMax) / 2, cx, 1e-6);
        // Second minus first: y grows downwards, so a positive 20 also proves the order of the
        // lines.
        EXPECT_NEAR((second.yMin + second.yMax) / 2 - (first.yMin + first.yMax) / 2, 20, 1e-6);
        // A fifth of the height above the middle: with a height of 480 and a centre at 240, the
        // first line is centred at 144.
        EXPECT_NEAR((first.yMin + first.yMax) / 2, v.m("centerY") - 0.2 * h, 1e-6);

        // The credit reads "soundtrack" over "by velnar"; its touch area is wider and invisible.
        const Value credit = v.entry("soundtrack");
        EXPECT_EQ(orbo::getField(credit, "z"), Value(100));
        const auto parts = std::static_pointer_cast<engine::Group>(engine::toObject(credit))->children();
        ASSERT_EQ(parts.size(), 2u);
        const engine::Bounds text = parts[0]->contentBounds(), area = parts[1]->contentBounds();
        // The text alone is centred 6 points right of the middle, checked to within a point.
        EXPECT_NEAR((text.xMin + text.xMax) / 2, cx + 6, 1.0);
        EXPECT_NEAR(area.xMax - area.xMin, 0.55 * v.m("screenWidth"), 1e-6);
        // The height follows the text: a credit 20 points high gets an area of 28.
        EXPECT_NEAR(area.yMax - area.yMin, 1.4 * (text.yMax - text.yMin), 1e-6);
        EXPECT_FALSE(parts[1]->isVisible());
        // Checked apart from visibility, because the area has to take touches while it is not
        // drawn.
        EXPECT_TRUE(parts[1]->isHitTestable());
        // The profile is part of the name, so the two pictures stay apart.
        const Shot shot = shoot(v, std::string("scene-views-") + profile);
        ASSERT_TRUE(shot);
        // The caption's lines end well above this point, so the background must show here.
        EXPECT_TRUE(shot.at(cx, v.m("centerY")).near(kBlack)) << "nothing else drawn";
        EXPECT_GT(notColoured(shot, *engine::toObject(v.entry("logo")), kBlack), 0.4) << "the logo";
        EXPECT_GT(notColoured(shot, *engine::toObject(v.entry("princess")), kBlack), 0.2) << "the princess";
    }
}
