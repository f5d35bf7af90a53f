// The single images of img/, each painted at the size the game shows it (one pixel a point).
#include "art/Painters.h"

namespace assetgen {
namespace {

// Calls the painters one after another and collects each result with the name it is known by. The
// colour sets at the top hold palette names in the order light face, base face, face edge, slab
// below, and paintButton gets one of them with a size, a word and a lettering unit. The pictures
// don't depend on one another, so the order of the calls only sets the order of the list.
const ButtonColours kGreen{"greenLight", "green", "greenDark", "greenDeep"};
const ButtonColours kGold{"yellow", "gold", "goldDark", "bronze"};
const ButtonColours kPink{"pinkLight", "pink", "pinkDeep", "magenta"};
const ButtonColours kBlue{"blueLight", "blue", "navy", "navyDeep"};
const ButtonColours kRed{"redLight", "red", "redDark", "purpleDeep"};

}  // namespace

std::vector<NamedImage> singleImages(const ArtKit& kit) {
    std::vector<NamedImage> out;
    // The title menu's three big buttons and the game-over screen's retry share one size.
    out.push_back({"playButton", paintButton(kit, 171, 55, "PLAY", kGreen, 3)});
    out.push_back({"storeTitleButton", paintButton(kit, 171, 55, "STORE", kGold, 3)});
    out.push_back({"endingButton", paintButton(kit, 171, 55, "ENDING", kPink, 3)});
    out.push_back({"retryButton", paintButton(kit, 171, 55, "RETRY", kGreen, 3)});
    out.push_back({"storeButton", paintButton(kit, 123, 40, "STORE", kGold, 3)});
    out.push_back({"shareButton", paintButton(kit, 123, 40, "SHARE", kBlue, 3)});
    out.push_back({"closeButton", paintButton(kit, 123, 40, "CLOSE", kRed, 3)});
    out.push_back({"buyButton", paintButton(kit, 154, 49, "BUY", kGreen, 3)});
    out.push_back({"logo", paintLogo(kit)});
    out.push_back({"gameOver", paintGameOverTitle(kit)});
    out.push_back({"castle1", paintCastle(kit, false)});
    out.push_back({"castle2", paintCastle(kit, true)});
    out.push_back({"grass", paintGrass(kit)});
    out.push_back({"scroll", paintScroll(kit, 283, 311)});
    out.push_back({"miniScroll", paintScroll(kit, 284, 162)});
    out.push_back({"heartWipe", paintHeartWipe(kit)});
    // The returned vector lives until the loop ends and nobody else holds it, so its pictures can
    // be moved out rather than copied pixel by pixel.
    for (auto& picture : paintStorePictures(kit)) out.push_back(std::move(picture));
    out.push_back({"shareGraphic", paintShareGraphic(kit)});
    return out;
}

}  // namespace assetgen
