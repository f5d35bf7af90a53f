// com.zarbix.ending.vCredits: the credits that roll up over the ending, from the screen's bottom.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vCredits(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            using engine::Value;
            static const char* const lines[] = {"credits", "mira okafor", "tomas lindqvist", "yuki havel", "dario benn"};
            const Value credits = scene::callGlobal(*f, "display", "newGroup", {});
            double y = 50;
            for (const char* text : lines) {
                const Value line = scene::pixelText(*f, text, 15, "000");
                orbo::setField(line, "y", y);
                scene::method(credits, "insert", {line});
                y += 50;
            }
            orbo::setField(credits, "x", scene::metric(*f, "centerX"));
            orbo::setField(credits, "y", scene::metric(*f, "screenBottom"));
            orbo::setField(credits, "z", 100);
            return credits;
        },
        "ending.vCredits");
}

}  // namespace zarbix
