/*
 * Opens the ending's sprite sheet by its path and builds scaled sprites from whichever sheet the
 * caller passes, so views can mix this sheet with the shared one.
 */
#include "com/zarbix/ending/EndingSheet.h"

namespace zarbix::ending {

using engine::Table;
using engine::Value;

Value endingSheet(orbo::Framework& fw) { return Value(orbo::atlas(fw).open(kSheet)); }

std::shared_ptr<orbo::AtlasHandle> endingAtlas(orbo::Framework& fw) { return orbo::atlasHandle(endingSheet(fw)); }

engine::SpriteRef animation(orbo::AtlasHandle& sheet, const char* name, double cycleMs, double width, bool play,
                            double loops) {
    const engine::SpriteRef sprite = sheet.clip(name, Table::make({{"time", cycleMs}, {"loopCount", loops}}));
    if (width > 0) {
        // Height follows width: a sprite 64 wide asked for at 32 gets 0.5 on both axes.
        const double s = width / sprite->width();
        sprite->setXScale(s);
        sprite->setYScale(s);
    }
    if (play) sprite->play();
    return sprite;
}

}  // namespace zarbix::ending
