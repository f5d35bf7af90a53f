/*
 * Both functions ignore the kit and return an empty list.
 */
#include "art/ArtKit.h"
namespace assetgen {
std::vector<SheetFrame> endingSheetFrames(const ArtKit&) { return {}; }
std::vector<NamedImage> singleImages(const ArtKit&) { return {}; }
}
