// The painters of the art build, one unit each: every function paints one frame or picture at
// base size (one pixel a point) from the art kit. They share nothing but the kit, so they can
// run on any thread.
#pragma once

#include <string>
#include <vector>

#include "art/ArtKit.h"

namespace assetgen {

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
Image paintDust(const ArtKit& kit, int frame);

// Ads.cpp: every frame of the twelve ad runs, named "greenAd1" and so on.
std::vector<SheetFrame> paintAds(const ArtKit& kit);
// The ending's last ad, frames 1 to 4, 128 x 90.
Image paintEndingAd(const ArtKit& kit, int frame);

// Text lettering used by buttons, titles and ads: the words in the pixel font with an ink
// outline and a drop shadow, `unit` pixels a font unit.
Image letters(const ArtKit& kit, const std::string& text, int unit, const std::vector<Rgba>& bands, Rgba outlineColour,
              Rgba shadowColour, int shadowDepth);

}  // namespace assetgen
