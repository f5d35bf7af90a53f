// The sprite atlas on the real sheets of the asset build, headless: variants, the shared record,
// the name index, stills, clips and their playback on the engine clock, sheet sizes.
#include <gtest/gtest.h>

#include <regex>

#include <fstream>

#include <nlohmann/json.hpp>

#include "SheetHarness.h"
#include "com/orbo/Constants.h"
#include "com/orbo/Error.h"
#include "com/orbo/Orbo.h"
#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "support/TestFolders.h"

using namespace test;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = ZARBIX_TEST_ASSET_DIR;

// Reads the sheet's JSON straight from the asset folder, without the engine, so expected values do
// not depend on the loader under test.
nlohmann::json sheetJson(const std::string& sheet) {
    std::ifstream in(kAssets / "img" / (sheet + ".json"));
    return nlohmann::json::parse(in);
}

// The frame number (from 1) of a frame file name in a sheet's data.
size_t frameOf(const std::string& sheet, const std::string& file) {
    const auto frames = sheetJson(sheet)["frames"];
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]["name"] == file) return i + 1;
    // Frame numbers start at 1, so 0 can match no real frame. The failure is recorded here and the
    // calling test carries on.
    ADD_FAILURE() << file << " is not in " << sheet;
    return 0;
}

// A resources folder of the test's own holding copies of some of the asset build's files.
fs::path resourcesWith(std::initializer_list<std::string> files) {
    const fs::path dir = testsupport::testFolders().temporary / "resources";
    for (const auto& f : files) {
        // The listed names contain folders such as "img/", which must exist before the copy.
        fs::create_directories((dir / f).parent_path());
        // Copying onto an existing file throws, so a file can be listed just once and the folder
        // must start out without it.
        fs::copy_file(kAssets / f, dir / f);
    }
    return dir;
}

// Gives the image behind a script value and throws if it is another kind of object. The reference
// does not keep the object alive; the value passed in has to outlive its use.
engine::Image& image(const Value& v) {
    auto* i = dynamic_cast<engine::Image*>(v.asObject().get());
    if (!i) throw std::runtime_error("not an image");
    return *i;
}

// The same for sprites. A test that keeps the reference, as the playback tests do, also keeps the
// value in a local variable.
engine::Sprite& sprite(const Value& v) {
    auto* s = dynamic_cast<engine::Sprite*>(v.asObject().get());
    if (!s) throw std::runtime_error("not a sprite");
    return *s;
}

}  // namespace

TEST(AtlasVariants, ThePhoneOpensTheDoubleSheetAndScalesByTheAdjustedScale) {
    SheetHarness h("phone");
    EXPECT_EQ(h.fw.global("suffix"), "@2x");
    Value sprites = h.atlas({"img/spritesGlobal"});
    EXPECT_EQ(h.handle(sprites)->path(), "img/spritesGlobal@2x");
    Value pow = h.method(sprites, "still", {"pow"});
    ASSERT_TRUE(pow.isObject());
    EXPECT_EQ(image(pow).sheetFrame(), frameOf("spritesGlobal@2x", "pow.png"));
    // The phone's adjusted scale is 0.5: one pixel of the double sheet takes half a content unit.
    EXPECT_DOUBLE_EQ(image(pow).xScale(), 0.5);
    EXPECT_DOUBLE_EQ(image(pow).yScale(), 0.5);
    EXPECT_DOUBLE_EQ(image(pow).anchorX(), 0.5);
    EXPECT_DOUBLE_EQ(image(pow).anchorY(), 0.5);
    // "adEnding1.png" is 256 x 180 pixels at @2x: 128 x 90 content units, as the base frame.
    Value ending = h.atlas({"img/spritesEnding"});
    // The two numbers after the name are the anchors, x then y: 0, 1 is the bottom left corner.
    // Without them the still is centred, as "pow" above.
    Value ad = h.method(ending, "still", {"adEnding1", 0, 1});
    EXPECT_DOUBLE_EQ(ad.asObject()->contentWidth(), 128);
    EXPECT_DOUBLE_EQ(ad.asObject()->contentHeight(), 90);
    EXPECT_DOUBLE_EQ(image(ad).anchorX(), 0);
    EXPECT_DOUBLE_EQ(image(ad).anchorY(), 1);
}

TEST(AtlasVariants, EachDeviceGetsTheVariantOfItsScale) {
    struct Case {
        const char* device;
        const char* resolved;
    };
    // Phone and tablet share the double sheet but not the scale, so the path and the scale are
    // checked separately.
    for (const Case& c : {Case{"phone", "img/spritesGlobal@2x"}, Case{"tablet", "img/spritesGlobal@2x"},
                          Case{"android", "img/spritesGlobal@1_5x"}}) {
        SheetHarness h(c.device);
        Value sprites = h.atlas({"img/spritesGlobal"});
        EXPECT_EQ(h.handle(sprites)->path(), c.resolved) << c.device;
        Value coin = h.method(sprites, "still", {"uiCoin"});
        EXPECT_DOUBLE_EQ(image(coin).xScale(), h.adjustedScale()) << c.device;
    }
}

TEST(AtlasVariants, AMissingVariantFallsBackToTheBaseSheetButKeepsTheScale) {
    // The double sheet's data is copied but not its image, so the data alone must not be enough to
    // choose that variant.
    const fs::path res = resourcesWith({"img/spritesEnding.png", "img/spritesEnding.json", "img/spritesEnding@2x.json"});
    SheetHarness h("phone", res);
    Value ending = h.atlas({"img/spritesEnding"});
    EXPECT_EQ(h.handle(ending)->path(), "img/spritesEnding");
    Value ad = h.method(ending, "still", {"adEnding1"});
    // The scale still belongs to the phone, not to the sheet that was found: 128 pixels times 0.5
    // give the 64 units below.
    EXPECT_DOUBLE_EQ(image(ad).xScale(), 0.5);
    // The base frame is 128 x 90 pixels, so it shows half that large.
    EXPECT_DOUBLE_EQ(ad.asObject()->contentWidth(), 64);
}

TEST(AtlasVariants, AndroidAlwaysTakesTheSuffixedSheet) {
    // The base sheet is complete here, so on the phone this call would fall back to it. On Android
    // the suffixed name is required, and the error gives it as a module name, with dots for
    // slashes.
    const fs::path res = resourcesWith({"img/spritesEnding.png", "img/spritesEnding.json"});
    SheetHarness h("android", res);
    EXPECT_EQ(errorOf([&] { h.atlas({"img/spritesEnding"}); }), "module 'img.spritesEnding@1_5x' not found");
}

TEST(AtlasVariants, PathsWithALeadingSlashOrUnderTheBaseDirectory) {
    SheetHarness h("phone");
    EXPECT_EQ(h.handle(h.atlas({"/img/spritesEnding"}))->path(), "img/spritesEnding@2x");
    // From here on a path without a leading slash is looked up under "img/".
    orbo::constants(h.fw).set(Value("BASE_DIRECTORY"), Value("img/"));
    EXPECT_EQ(h.handle(h.atlas({"spritesEnding"}))->path(), "img/spritesEnding@2x");
    // A leading slash bypasses the base directory; otherwise this would look for
    // img/img/spritesFont.
    EXPECT_EQ(h.handle(h.atlas({"/img/spritesFont"}))->path(), "img/spritesFont@2x");
}

TEST(AtlasSheetSize, TheContentSizeIsDividedByTheAdjustedScaleAndRoundedUp) {
    struct Case {
        const char* device;
        // A nil height means that the height takes the width's value.
        Value width, height;
        double wantW, wantH;
    };
    // On the phone the adjusted scale is 0.5, so 512 becomes 512 / 0.5 = 1024 and 300 becomes 600.
    const Case cases[] = {
        {"phone", 512, Value(), 1024, 1024},
        {"phone", 512, 300, 1024, 600},
        {"tablet", 512, Value(), 1093, 1093},  // 512 / 0.4688 = 1092.15
    };
    for (const Case& c : cases) {
        SheetHarness h(c.device);
        Value sprites = h.atlas({"img/spritesGlobal", c.width, c.height});
        auto sheet = h.handle(sprites)->sheet();
        // Units per pixel times the texture's width gives back the sheet's content width, whatever
        // size the texture itself has.
        EXPECT_DOUBLE_EQ(sheet->unitsPerPixelX() * sheet->texture()->width(), c.wantW) << c.device;
        EXPECT_DOUBLE_EQ(sheet->unitsPerPixelY() * sheet->texture()->height(), c.wantH) << c.device;
        // get() hands out the same platform sheet.
        Value got = h.method(sprites, "get");
        EXPECT_EQ(got.asTable()->native<engine::ImageSheet>(), sheet);
    }
}

TEST(AtlasRecord, HandlesOnOnePathShareOneRecordUntilClean) {
    SheetHarness h("phone");
    Value a = h.atlas({"img/spritesEnding"});
    Value b = h.atlas({"img/spritesEnding", 1000});  // the size is ignored: the sheet is open
    EXPECT_NE(a, b);
    EXPECT_EQ(h.handle(a)->sheet(), h.handle(b)->sheet());
    EXPECT_EQ(a["frames"], b["frames"]);
    // The width of 1000 passed for b had no effect: the sheet still has one unit per pixel, as a
    // opened it.
    EXPECT_DOUBLE_EQ(h.handle(b)->sheet()->unitsPerPixelX(), 1);
    // Kept so that the sheet can be compared after the record is gone and after it is opened
    // again.
    const auto first = h.handle(a)->sheet();
    Value heart = h.method(a, "clip", {"heart"});

    // Cleaning through b also ends a, because both handles refer to one record.
    h.method(b, "clean");
    // Records are kept under the resolved path with its suffix, not under the path the caller
    // gave.
    EXPECT_FALSE(orbo::atlas(h.fw).isOpen("img/spritesEnding@2x"));
    EXPECT_EQ(errorOf([&] { h.method(a, "still", {"heart1"}); }),
              "atlas: the sheet img/spritesEnding@2x was cleaned; open it again with atlas()");
    // What was made from it stays drawable.
    h.engine.step();
    EXPECT_EQ(sprite(heart).sheet(), first);

    // Opening the path again loads a new sheet; it does not revive the old one, and handle a is
    // not used again.
    Value c = h.atlas({"img/spritesEnding"});
    EXPECT_NE(h.handle(c)->sheet(), first);
    EXPECT_TRUE(h.method(c, "still", {"heart1"}).isObject());
}

TEST(AtlasIndexing, NamesMatchWithoutRegardToCaseAndRunsByTheirName) {
    SheetHarness h("phone");
    Value sprites = h.atlas({"img/spritesGlobal"});
    const std::string sheet = "spritesGlobal@2x";
    EXPECT_EQ(image(h.method(sprites, "still", {"Bubble"})).sheetFrame(), frameOf(sheet, "bubble1.png"));
    // No frame is called just "bubble": it is the name of the run bubble1, bubble2 and so on, and
    // a still of a run shows its first frame.
    EXPECT_EQ(image(h.method(sprites, "still", {"bubble"})).sheetFrame(), frameOf(sheet, "bubble1.png"));
    EXPECT_EQ(image(h.method(sprites, "still", {"bubble3"})).sheetFrame(), frameOf(sheet, "bubble3.png"));
    EXPECT_EQ(image(h.method(sprites, "still", {"happycloud"})).sheetFrame(), frameOf(sheet, "happyCloud.png"));
    EXPECT_EQ(image(h.method(sprites, "still", {"HAPPYCLOUD"})).sheetFrame(), frameOf(sheet, "happyCloud.png"));
    // Not a name, but contained in one: the frame of that name.
    EXPECT_EQ(image(h.method(sprites, "still", {"DownRight"})).sheetFrame(), frameOf(sheet, "baddieDownRight.png"));

    const TableRef frames = sprites["frames"].asTable();
    EXPECT_EQ(frames->get("happycloud"), Value(frameOf(sheet, "happyCloud.png")));
    // Only the number is cut from a run's name, so "dust_1.png" is indexed as "dust_", with its
    // underscore.
    EXPECT_EQ(frames->get("dust_"), Value(frameOf(sheet, "dust_1.png")));
    EXPECT_TRUE(frames->get("happyCloud").isNil());  // the index holds lower-cased names
    for (const char* name : {"baddie", "baddieDownRight", "happyCloud", "sadCloud", "pow", "princessTitle", "cloud_1",
                             "cloud_2", "cloud_3", "gear", "music", "sfx", "gameCenter", "uiCoin", "leftArrow",
                             "controls_jump", "controls_move", "coinHud", "coin_gold", "coin_silver", "coin_purple",
                             "ruby", "diamond", "iconTwitter", "iconFacebook"})
        EXPECT_TRUE(h.method(sprites, "still", {name}).isObject()) << name;
    // These are run names, and a clip has to accept each as it stands; the mixed case is matched
    // without regard to case.
    for (const char* name : {"bubble", "dust_", "playerWalk", "playerIdle", "playerWalkCrown", "playerIdleCrown",
                             "greenAd", "purpleAd", "mediumOrange", "mediumPurple", "mediumRed", "mediumBlue",
                             "largeOrange", "largeBlue", "largeGreen", "largeRed", "verticalOrange", "verticalPurple"})
        EXPECT_NO_THROW(h.method(sprites, "clip", {name})) << name;
}

TEST(AtlasIndexing, AnUnknownNameGivesNoStillAndAClipError) {
    SheetHarness h("phone");
    Value sprites = h.atlas({"img/spritesGlobal"});
    // A still that is not found is nil, so a caller can test for it, while a clip raises an error.
    EXPECT_TRUE(h.method(sprites, "still", {"unicornXYZ"}).isNil());
    // The message repeats the name as the caller spelled it, not the lower-cased key used for the
    // lookup.
    EXPECT_EQ(errorOf([&] { h.method(sprites, "clip", {"UnicornXYZ"}); }), "The sprite name: UnicornXYZ was not found!");
    // A clip takes whole names only, not the still's partial match.
    EXPECT_EQ(errorOf([&] { h.method(sprites, "clip", {"DownRight"}); }), "The sprite name: DownRight was not found!");
}

TEST(AtlasIndexing, GivenFramesReplaceTheSheetDataAndScaleTagsAreCutOff) {
    SheetHarness h("phone");
    // Frames over the ending sheet's image, named with scale tags.
    const auto data = sheetJson("spritesEnding@2x")["frames"];
    auto frames = Table::make();
    const char* names[] = {"heart@2x.png", "spark1@2x.png", "spark2@2x.png"};
    for (int i = 0; i < 3; ++i) {
        // Takes frames 5 to 7 of the real data, so the rectangles are known to lie inside the
        // sheet's image.
        const auto& r = data[static_cast<size_t>(4 + i)]["textureRect"];
        frames->append(Value(Table::make({{"name", names[i]},
                                          {"textureRect", Value(Table::make({{"x", r["x"].get<int>()},
                                                                             {"y", r["y"].get<int>()},
                                                                             {"width", r["width"].get<int>()},
                                                                             {"height", r["height"].get<int>()}}))}})));
    }
    // The nil values hold the places of the arguments before the frame list; the first two are
    // width and height.
    Value custom = h.atlas({"img/spritesEnding", Value(), Value(), Value(frames)});
    const TableRef index = custom["frames"].asTable();
    EXPECT_EQ(index->get("heart"), Value(1));
    // The run number is read before the scale tag: "spark1@2x" and "spark2@2x" are the run "spark".
    EXPECT_EQ(index->get("spark1"), Value(2));
    // A run's key gives its first frame: heart is frame 1, spark1 frame 2 and spark2 frame 3, so
    // "spark" gives 2.
    EXPECT_EQ(index->get("spark"), Value(2));
    EXPECT_EQ(sprite(h.method(custom, "clip", {"spark"})).numFrames(), 2u);
    // A name without a run still makes a clip, of a single frame.
    EXPECT_EQ(sprite(h.method(custom, "clip", {"heart"})).numFrames(), 1u);

    auto bad = Table::list({Value(Table::make({{"name", "noextension"},
                                                {"textureRect", Value(Table::make({{"width", 4}, {"height", 4}}))}}))});
    // Uses a sheet this test has not opened yet. On an open one the existing record would be
    // shared and the bad frames would not be what is tested.
    EXPECT_EQ(errorOf([&] { h.atlas({"img/spritesFont", Value(), Value(), Value(bad)}); }), "Invalid sprite name: noextension");
    EXPECT_FALSE(orbo::atlas(h.fw).isOpen("img/spritesFont@2x"));  // a failed load leaves nothing behind
}

TEST(AtlasClips, ARunPlaysAllItsFramesInTheGivenTime) {
    SheetHarness h("phone");
    Value sprites = h.atlas({"img/spritesGlobal"});
    auto options = Table::make({{"time", 1000}});
    Value bubble = h.method(sprites, "clip", {"bubble", Value(options)});
    engine::Sprite& s = sprite(bubble);
    EXPECT_EQ(s.numFrames(), 5u);
    EXPECT_EQ(s.sheetFrame(), frameOf("spritesGlobal@2x", "bubble1.png"));
    EXPECT_DOUBLE_EQ(s.xScale(), 0.5);
    // A new clip stands still on its first frame.
    EXPECT_FALSE(s.isPlaying());  // callers start it
    s.play();
    // 200 ms a frame: the frame shown at 100, 300, 500, 700 and 900 ms after the start, then again
    // the first one after a full second.
    std::vector<size_t> seen;
    h.engine.step();  // playback starts with this frame
    const double start = h.engine.clock().nowMs();
    // Each time lies in the middle of a 200 ms frame, so the clock's step size cannot push a
    // sample over a frame boundary. 1100 ms is 100 ms into the second round.
    for (double at : {100.0, 300.0, 500.0, 700.0, 900.0, 1100.0}) {
        while (h.engine.clock().nowMs() < start + at) h.engine.step();
        seen.push_back(s.frame());
    }
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3, 4, 5, 1}));

    Value one = h.method(sprites, "clip", {"bubble1"});
    EXPECT_EQ(sprite(one).numFrames(), 1u);
    EXPECT_EQ(sprite(one).sheetFrame(), frameOf("spritesGlobal@2x", "bubble1.png"));
}

TEST(AtlasClips, DustPlaysOnceInTwoHundredMilliseconds) {
    SheetHarness h("phone");
    Value sprites = h.atlas({"img/spritesGlobal"});
    // A loop count of 1 makes the clip end by itself. The numbers after the options are the
    // anchors, so the dust sits on its bottom edge.
    Value dust = h.method(sprites, "clip", {"dust_", Value(Table::make({{"loopCount", 1}, {"time", 200}})), 0.5, 1});
    engine::Sprite& s = sprite(dust);
    EXPECT_EQ(s.numFrames(), 5u);
    EXPECT_DOUBLE_EQ(s.anchorY(), 1);
    std::vector<double> ended;
    // The listener holds references to the list and the harness, so both must live for as long as
    // the sprite can send events.
    s.addListener([&](const engine::SpriteEvent& e) {
        if (e.phase == engine::SpriteEvent::Phase::Ended) ended.push_back(h.engine.clock().nowMs());
    });
    s.play();
    // Playback starts with this step, so the start time is read after it and not after play().
    h.engine.step();
    const double start = h.engine.clock().nowMs();
    // Runs well past the 200 ms, so a second round or a repeated end event would show up in the
    // list.
    h.engine.runFrames(30);
    ASSERT_EQ(ended.size(), 1u);
    // The end can be noticed only on an engine step, so it may be off by up to one frame.
    EXPECT_NEAR(ended[0] - start, 200, engine::Clock::kFrameMs);
    EXPECT_FALSE(s.isPlaying());
    // A finished clip stays on its last frame and does not jump back to the first.
    EXPECT_EQ(s.frame(), 5u);
}

TEST(AtlasClips, OptionsOverTheRunSettings) {
    SheetHarness h("phone");
    Value sprites = h.atlas({"img/spritesGlobal"});
    const size_t bubble1 = frameOf("spritesGlobal@2x", "bubble1.png");
    // Start counts in frames of the sheet, not of the run: bubble1 + 1 is the second bubble frame,
    // and a count of 2 ends the clip at the third.
    Value part = h.method(sprites, "clip", {"bubble", Value(Table::make({{"start", Value(bubble1 + 1)}, {"count", 2}, {"name", "pop"}}))});
    EXPECT_EQ(sprite(part).numFrames(), 2u);
    EXPECT_EQ(sprite(part).sheetFrame(), bubble1 + 1);
    EXPECT_EQ(sprite(part).sequence(), "pop");
    // The options give no name here, so the error names the sequence after the run.
    EXPECT_EQ(errorOf([&] { h.method(sprites, "clip", {"bubble", Value(Table::make({{"start", -3}}))}); }),
              "display.newSprite: sequence 'bubble': start must be a whole number from 1, got -3");
}

TEST(AtlasSheetData, SheetDataAreModulesOfTheResources) {
    SheetHarness h("phone");
    Value data = h.fw.require("img.spritesGlobal@2x");
    Value result = h.method(data, "getSpriteSheetData");
    const TableRef frames = result["frames"].asTable();
    // The table made for scripts has to list as many frames as the JSON file itself.
    EXPECT_EQ(frames->length(), sheetJson("spritesGlobal@2x")["frames"].size());
    // Script lists start at 1, so this is the JSON's frame 0.
    EXPECT_EQ(frames->at(1)["name"], "baddie.png");
    EXPECT_EQ(frames->at(1)["textureRect"]["width"].asNumber(), sheetJson("spritesGlobal@2x")["frames"][0]["textureRect"]["width"].get<double>());
    EXPECT_EQ(h.fw.require("img.spritesGlobal@2x"), data);  // loaded once
    // A second require hands out the stored module without reading the file again.
    EXPECT_EQ(h.fw.loader().loadCount("img.spritesGlobal@2x"), 1);
    EXPECT_EQ(errorOf([&] { h.fw.require("img.nothingHere"); }), "module 'img.nothingHere' not found");
    EXPECT_EQ(errorOf([&] { h.fw.require("model.leaderboards"); }), "module 'model.leaderboards' not found");  // no sheet image
}

TEST(AtlasSheetData, BrokenSheetDataFailNamingTheFile) {
    const fs::path res = resourcesWith({"img/spritesEnding.png"});
    // Each broken sheet gets a real image beside its data, so loading can fail on the data alone.
    const auto sheet = [&](const std::string& name, const std::string& json) {
        fs::copy_file(res / "img/spritesEnding.png", res / ("img/" + name + ".png"));
        std::ofstream(res / ("img/" + name + ".json")) << json;
    };
    const std::string frame = R"({"name":"a.png","textureRect":{"x":0,"y":0,"width":WIDTH,"height":4},)"
                              R"("spriteColorRect":{"x":0,"y":0},"spriteSourceSize":{"width":4,"height":4}})";
    // Puts raw JSON text in place of WIDTH, so the same frame can carry a number or, with quotes,
    // a string.
    const auto withWidth = [&](const std::string& w) {
        return "{\"frames\": [" + std::regex_replace(frame, std::regex("WIDTH"), w) + "]}";
    };
    std::ofstream(res / "img/spritesEnding.json") << "{\"frames\": [";
    sheet("other", "{\"sprites\": []}");
    // Syntactically this is balanced JSON, but 20,000 levels deep. It has to be refused by the
    // limit of 256 levels instead of being followed down.
    sheet("deep", "{\"frames\": [" + std::string(20000, '[') + std::string(20000, ']') + "]}");
    // Valid JSON numbers that cannot be a width: 1e308 and -1e10 do not fit a 32-bit integer, and
    // 2.5 is not whole. They must be refused, not cut to some integer.
    sheet("huge", withWidth("1e308"));
    sheet("negative", withWidth("-1e10"));
    sheet("fraction", withWidth("2.5"));
    sheet("text", withWidth("\"4\""));
    // There are no @2x files in this folder, so the phone falls back to the base sheets, and the
    // errors name files without a suffix.
    SheetHarness h("phone", res);
    // Just the beginning is compared, because the rest is the parser's own description of the
    // error.
    EXPECT_TRUE(errorOf([&] { h.atlas({"img/spritesEnding"}); }).starts_with("sheet data img/spritesEnding.json is not valid JSON: "));
    EXPECT_EQ(errorOf([&] { h.atlas({"img/other"}); }), "sheet data img/other.json holds no frame list (\"frames\")");
    EXPECT_EQ(errorOf([&] { h.atlas({"img/deep"}); }),
              "sheet data img/deep.json is not valid JSON: the JSON text is nested deeper than 256 levels");
    for (const char* name : {"huge", "negative", "fraction"}) {
        const std::string error = errorOf([&] { h.atlas({std::string("img/") + name}); });
        EXPECT_TRUE(error.starts_with(std::string("sheet img/") + name)) << error;
        // Frames are counted from 1 in messages too, so the sheet's single frame is frame 1.
        EXPECT_NE(error.find("frame 1: width "), std::string::npos) << error;
        EXPECT_NE(error.find("is not a whole number of pixels"), std::string::npos) << error;
    }
    EXPECT_NE(errorOf([&] { h.atlas({"img/text"}); }).find("frame 1: width is not a number (string)"), std::string::npos);
}

TEST(AtlasPrinting, PrintFramesListsTheIndexAndReturnsFalse) {
    SheetHarness h("phone");
    orbo::extend(h.fw, {"print"});
    Value ending = h.atlas({"img/spritesEnding"});
    EXPECT_EQ(h.method(ending, "printFrames"), Value(false));
    EXPECT_TRUE(h.printedContains("\nOutput Table Data:\n"));
    // A run is listed with its first frame number, so "heart" stands at 5 in this sheet.
    EXPECT_TRUE(h.printedContains("\tKey: heart\tValue: 5")) << h.printed();
    // Keys are printed as the index holds them, in lower case.
    EXPECT_TRUE(h.printedContains("\tKey: princessending\tValue: 13")) << h.printed();
}

TEST(AtlasDrawing, OneSheetPixelCoversOneDevicePixel) {
    SheetHarness h("phone");
    Value sprites = h.atlas({"img/spritesGlobal"});
    // Anchors 0, 0 put the still's top left corner at (100, 100), which is pixel (200, 200) at the
    // phone's two pixels per unit.
    Value candy = h.method(sprites, "still", {"candyHud", 0, 0});
    candy.asObject()->setPosition(100, 100);
    h.engine.step();
    const fs::path shot = h.engine.dirs().temporary / "candy.png";
    ASSERT_TRUE(h.engine.display().screenshot(shot));
    auto screen = testsupport::readPng(shot);
    auto sheet = testsupport::readPng(kAssets / "img/spritesGlobal@2x.png");
    ASSERT_TRUE(screen && sheet);
    // frameOf counts from 1 and the JSON array from 0, hence the minus 1.
    const auto f = sheetJson("spritesGlobal@2x")["frames"][frameOf("spritesGlobal@2x", "candyHud.png") - 1];
    // tx and ty locate the frame in the sheet. ox and oy are where its coloured part begins within
    // the untrimmed picture, so the drawn pixels start at 200 + ox, 200 + oy.
    const int tx = f["textureRect"]["x"], ty = f["textureRect"]["y"], tw = f["textureRect"]["width"],
              th = f["textureRect"]["height"], ox = f["spriteColorRect"]["x"], oy = f["spriteColorRect"]["y"];
    int opaque = 0;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const auto want = testsupport::pixel(sheet.get(), tx + x, ty + y);
            // Translucent pixels are mixed with the background on screen, so only fully opaque
            // ones can be compared with the sheet.
            if (want.a < 255) continue;
            ++opaque;
            ASSERT_TRUE(testsupport::pixel(screen.get(), 200 + ox + x, 200 + oy + y).near(want))
                << "at " << x << ", " << y;
        }
    // Without this the test would pass if the loop had skipped every pixel.
    EXPECT_GT(opaque, 100);
}
