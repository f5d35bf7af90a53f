/*
 * Checks the rules that turn entries of a scene description into module paths, object types and
 * positions. The functions get everything they need as arguments, so the tests run without an
 * engine or a framework.
 */
#include <gtest/gtest.h>

#include "com/plugins/Stage/SceneRules.h"

using namespace orbo::stage;
using engine::Table;
using engine::Value;

TEST(SceneRules, ClassAndScenePaths) {
    // A leading "~" puts the class in the scene's folder, a leading "/" marks a complete path, and
    // other names get the application prefix, or "com." when that is empty.
    EXPECT_EQ(classPath("~vNav", "com.zarbix.scene.scene", "com.zarbix."), "com.zarbix.scene.scene.vNav");
    EXPECT_EQ(classPath("/com.other.vX", "com.zarbix.scene.scene", "com.zarbix."), "com.other.vX");
    EXPECT_EQ(classPath("controller.cButton", "", "com.zarbix."), "com.zarbix.controller.cButton");
    EXPECT_EQ(classPath("vThing", "", ""), "com.vThing");
    EXPECT_EQ(scenePath("scene", "com.zarbix."), "com.zarbix.scene.scene");
    EXPECT_EQ(scenePath("/com.zarbix.ending.ending", "com.zarbix."), "com.zarbix.ending.ending");
    EXPECT_EQ(descriptionPath("gameOver", "com.zarbix."), "com.zarbix.gameOver");
}

TEST(SceneRules, TypeInference) {
    auto bitmapFont = Table::make({{"sheet", true}});
    struct Case {
        engine::TableRef entry;
        std::optional<std::string> type;
    };
    // Earlier rules win: a given type beats the radius, and so does a path. A font that is a table
    // with a sheet turns text into bitmapText. No value and an empty text are different results: a
    // lone width gives the first, a lone z the second.
    const Case cases[] = {
        {Table::make({{"type", "group"}, {"radius", 3}}), "group"},
        {Table::make({{"path", "img/logo.png"}, {"radius", 3}}), "image"},
        {Table::make({{"sheet", true}}), "image"},
        {Table::make({{"radius", 3}}), "circle"},
        {Table::make({{"text", "hi"}}), "text"},
        {Table::make({{"text", "hi"}, {"font", bitmapFont}}), "bitmapText"},
        {Table::make({{"width", 3}, {"height", 4}, {"color", Table::list({1, 1, 1, 1})}}), "rect"},
        {Table::make({{"width", 3}}), std::nullopt},
        {Table::make({{"cornerRadius", 3}}), std::nullopt},
        {Table::make({{"isGroup", true}}), "group"},
        {Table::make({{"z", 3}}), ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(inferType(*cases[i].entry), cases[i].type) << "case " << i;
}

TEST(SceneRules, OrientationLayout) {
    const ScreenEdges tablet{-20, 340, 0, 480, 360, 480};
    // Fractions run along the visible area from its left and top edge: -20 + 0.5 x 360 = 160 and 0
    // + 0.5 x 480 = 240.
    auto [cx, cy] = orientedPosition({0.5, 0.5, 0, 0, false, false}, tablet, true);
    EXPECT_DOUBLE_EQ(cx, 160);
    EXPECT_DOUBLE_EQ(cy, 240);
    // The two flags measure from the right and bottom edges, so the offsets are negative to stay
    // inside: 340 - 10 = 330 and 480 - 20 = 460.
    auto [rx, by] = orientedPosition({0, 0, -10, -20, true, true}, tablet, true);
    EXPECT_DOUBLE_EQ(rx, 330);
    EXPECT_DOUBLE_EQ(by, 460);
    // With the axes exchanged, x counts from the bottom edge, 480 + 5 = 485, and y from the left
    // edge, -20 + 6 = -14.
    auto [sx, sy] = orientedPosition({0, 0, 5, 6, true, false}, tablet, false);  // axes exchanged
    EXPECT_DOUBLE_EQ(sx, 485);
    EXPECT_DOUBLE_EQ(sy, -14);
}
