// The painters of the art build, one unit each: every function paints one frame or picture at
// base size (one pixel a point) from the art kit. They share nothing but the kit, so they can
// run on any thread.
#pragma once

#include <string>
#include <vector>

#include "art/ArtKit.h"

namespace assetgen {

// The colour a shape mask is drawn in: inked() lights whatever is not clear.
inline constexpr Rgba kMask{255, 255, 255, 255};

// A part of a painted picture: a shape filled and lit by `shade`, then outlined in ink.
Image inked(const ArtKit& kit, const Image& shapeMask, const std::string& light, const std::string& base,
            const std::string& dark, int rimWidth = 1);

// Ogre.cpp: the ogre on his cloud, arms up to throw ("baddie"), and standing on the grass
// looking down to the right ("baddieDownRight").
Image paintOgreThrowing(const ArtKit& kit);
Image paintOgreStanding(const ArtKit& kit);

// Clouds.cpp: the ogre's cloud with a happy or a sad face, and the three drifting clouds.
Image paintFaceCloud(const ArtKit& kit, bool happy);
Image paintSkyCloud(const ArtKit& kit, int which);  // 1 to 3

// Effects.cpp: the wobbling bubble (frames 1 to 5) and the dust puff (frames 1 to 5).
Image paintBubble(const ArtKit& kit, int frame);
// A bubble film of radii rx, ry centred in a w x h image, wobble phase 0 to 4.
Image paintBubbleFilm(const ArtKit& kit, int w, int h, double rx, double ry, int phase);
Image paintDust(const ArtKit& kit, int frame);

// Items.cpp: coins ("coin_gold", "coin_silver", "coin_purple", "uiCoin", "coinHud"), the gear
// and the other small icons and buttons, named as on the sheet.
Image paintCoin(const ArtKit& kit, const std::string& kind);
// A coin of any size in three colours of the palette, with an emblem in the middle.
Image paintMedal(const ArtKit& kit, int size, const char* light, const char* base, const char* dark, const Image& emblem);
Image paintGear(const ArtKit& kit);
Image paintIcon(const ArtKit& kit, const std::string& name);

// Ads.cpp: every frame of the twelve ad runs, named "greenAd1" and so on.
std::vector<SheetFrame> paintAds(const ArtKit& kit);
// The ending's last ad, frames 1 to 4, 128 x 90.
Image paintEndingAd(const ArtKit& kit, int frame);

// Buttons.cpp: a button w x h with its word, in four colours of the palette (light face,
// base face, face edge, slab below); the logo; the "game over" title.
struct ButtonColours {
    const char *light, *base, *dark, *deep;
};
Image paintButton(const ArtKit& kit, int w, int h, const std::string& word, const ButtonColours& colours, int unit);
Image paintLogo(const ArtKit& kit);
Image paintGameOverTitle(const ArtKit& kit);

// Castles.cpp: the castle on the horizon, small (106 x 99) or upgraded (106 x 174).
Image paintCastle(const ArtKit& kit, bool big);
// The castle upgrade's picture in the store: one tall keep, 64 x 104.
Image paintStoreCastle(const ArtKit& kit);

// Scenery.cpp: a parchment scroll w x h, the grass tile, the heart wipe.
Image paintScroll(const ArtKit& kit, int w, int h);
Image paintGrass(const ArtKit& kit);
Image paintHeartWipe(const ArtKit& kit);

// StorePictures.cpp: the store's item pictures ("storeCandy" ...) and the share picture.
std::vector<NamedImage> paintStorePictures(const ArtKit& kit);
Image paintShareGraphic(const ArtKit& kit);

// Text lettering used by buttons, titles and ads: the words in the pixel font with an ink
// outline and a drop shadow, `unit` pixels a font unit.
Image letters(const ArtKit& kit, const std::string& text, int unit, const std::vector<Rgba>& bands, Rgba outlineColour,
              Rgba shadowColour, int shadowDepth);

}  // namespace assetgen
