// The global sheet: every sprite of play and the menus. Grid sprites come from
// assets/art/sprites by name; the rest is painted.
#include <string>

#include "art/Painters.h"

namespace assetgen {
namespace {

// Runs drawn as grids: name and frame count.
struct GridRun {
    // The run's name without its number; the frames count from 1, so "playerIdle" with 4 stands
    // for playerIdle1 to playerIdle4.
    const char* name;
    int frames;
};
const GridRun kGridRuns[] = {{"playerIdle", 4}, {"playerIdleCrown", 4}, {"playerWalk", 4}, {"playerWalkCrown", 4}};
const char* const kGridStills[] = {"princessTitle", "ruby", "diamond", "candyHud"};
// These names are also the kinds paintCoin() tells apart. It has no test for "coin_gold", which
// takes its final return, and a misspelt name would silently become that same gold coin.
const char* const kCoins[] = {"coin_gold", "coin_silver", "coin_purple", "uiCoin", "coinHud"};
// paintIcon() chooses the picture by these names, so a new one needs a branch there or a grid
// sprite of the same name.
const char* const kIcons[] = {"music", "sfx", "gameCenter", "leftArrow", "controls_move", "controls_jump",
                              "iconTwitter", "iconFacebook", "pow"};

}  // namespace

// The frame names are the keys of the finished sheet, and grid sprites use one name both for the
// lookup and for the frame.
std::vector<SheetFrame> globalSheetFrames(const ArtKit& kit) {
    std::vector<SheetFrame> frames;
    for (const auto& run : kGridRuns)
        for (int i = 1; i <= run.frames; ++i) {
            const std::string name = run.name + std::to_string(i);
            frames.push_back({name, kit.sprite(name)});
        }
    for (const char* name : kGridStills) frames.push_back({name, kit.sprite(name)});
    for (const char* name : kCoins) frames.push_back({name, paintCoin(kit, name)});
    for (const char* name : kIcons) frames.push_back({name, paintIcon(kit, name)});
    frames.push_back({"gear", paintGear(kit)});
    // The ads arrive as complete frames with their names, so they are moved in rather than wrapped
    // like the others.
    for (auto& ad : paintAds(kit)) frames.push_back(std::move(ad));
    frames.push_back({"baddie", paintOgreThrowing(kit)});
    frames.push_back({"baddieDownRight", paintOgreStanding(kit)});
    frames.push_back({"happyCloud", paintFaceCloud(kit, true)});
    frames.push_back({"sadCloud", paintFaceCloud(kit, false)});
    // Numbers 1 and 2 have their own cases in paintSkyCloud(); 3 takes its default.
    for (int i = 1; i <= 3; ++i) frames.push_back({"cloud_" + std::to_string(i), paintSkyCloud(kit, i)});
    for (int i = 1; i <= 5; ++i) frames.push_back({"bubble" + std::to_string(i), paintBubble(kit, i)});
    for (int i = 1; i <= 5; ++i) frames.push_back({"dust_" + std::to_string(i), paintDust(kit, i)});
    return frames;
}

}  // namespace assetgen
