// com.zarbix.scene.scene.vNav: the title menu, a group of the play, store and ending buttons
// stacked down the middle of the screen. Its controller (cNav, by the view convention) gives the
// menu its touches and the ending button its locked or unlocked look.
#include <string_view>

#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"

namespace zarbix {

using engine::Value;

engine::Value modules::zarbix_scene_scene_vNav(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            struct Button {
                const char* name;
                const char* image;
                double heightFraction;  // of the screen's height, below its top edge
            };
            static const Button buttons[] = {{"play", "img/playButton.png", 0.30},
                                             {"store", "img/storeTitleButton.png", 0.45},
                                             {"ending", "img/endingButton.png", 0.60}};
            const engine::GroupRef group = orbo::newGroup(*f, orbo::GroupDef{});
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            const double x = screen.centerX;
            const double top = screen.screenTop, height = screen.screenHeight;
            for (const Button& b : buttons) {
                const auto image = orbo::newImageRect(*f, {.parent = group, .file = b.image, .width = 171, .height = 55});
                image->setX(x);
                image->setY(top + height * b.heightFraction);
                image->set("name", b.name);
                if (std::string_view(b.name) == "ending") group->set("endingButton", Value(image));
            }
            group->set("z", 5);
            group->set("_controller", true);
            return Value(group);
        },
        "vNav");
}

}  // namespace zarbix
