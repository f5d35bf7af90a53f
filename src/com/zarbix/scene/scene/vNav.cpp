// com.zarbix.scene.scene.vNav: the title menu, a group of the play, store and ending buttons
// stacked down the middle of the screen. Its controller (cNav, by the view convention) gives the
// menu its touches and the ending button its locked or unlocked look.
#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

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
            const Value display = f->global("display");
            const Value group = orbo::callField(display, "newGroup", {});
            const double x = menus::metric(*f, "centerX");
            const double top = menus::metric(*f, "screenTop"), height = menus::metric(*f, "screenHeight");
            for (const Button& b : buttons) {
                const Value image = orbo::callField(display, "newImageRect", {group, b.image, 171, 55});
                orbo::setField(image, "x", x);
                orbo::setField(image, "y", top + height * b.heightFraction);
                orbo::setField(image, "name", b.name);
                if (std::string_view(b.name) == "ending") orbo::setField(group, "endingButton", image);
            }
            orbo::setField(group, "z", 5);
            orbo::setField(group, "_controller", true);
            return group;
        },
        "vNav");
}

}  // namespace zarbix
