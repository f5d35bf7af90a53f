/*
 * Builds the background's castle picture for either upgrade state and sets its place and opacity
 * from that state and the sky.
 */
#include "com/zarbix/scene/scene/Castle.h"

#include "com/orbo/DisplayDefs.h"

namespace zarbix {

std::shared_ptr<engine::Image> castle::make(orbo::Framework& fw, const engine::GroupRef& parent, const engine::DisplayObject& sky,
                                            bool upgraded) {
    const auto picture = upgraded ? orbo::newImageRect(fw, {.parent = parent, .file = "img/castle2.png", .width = 106, .height = 174})
                                  : orbo::newImageRect(fw, {.parent = parent, .file = "img/castle1.png", .width = 106, .height = 99});
    picture->setX(sky.x());
    // With a sky 480 high the small castle sits 48 above the sky's y, the upgraded one 24.
    picture->setY(sky.y() - (upgraded ? 0.05 : 0.1) * sky.height());
    picture->setAlpha(upgraded ? 0.6 : 0.4);
    return picture;
}

}  // namespace zarbix
