// com.zarbix.ending.vCredits: the credits that roll up over the ending, from the screen's bottom.
#include "com/orbo/Colour.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vCredits(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            using engine::Value;
            static const char* const lines[] = {"credits", "mira okafor", "tomas lindqvist", "yuki havel", "dario benn"};
            const engine::GroupRef credits = orbo::newGroup(*f, orbo::GroupDef{});
            const orbo::Colour black = *orbo::colourFromText("000");
            // Rows sit at 50, 100 and so on down to 250, measured from the group's origin.
            double y = 50;
            for (const char* text : lines) {
                const auto line = kit::pixelText(*f, Value(text), 15);
                line->setFillColor(black);
                line->row()->setY(y);
                credits->insert(line);
                y += 50;
            }
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            credits->setX(screen.centerX);
            // With the origin on the bottom edge every row starts below the screen. adLands then
            // rolls the group to two content heights above the top: at a height of 215, y ends 430
            // above it and the last row 180 above.
            credits->setY(screen.screenBottom);
            // Higher than the heart's 10, so the credits stay in front of the closing wipe.
            credits->fields().set("z", 100);
            return Value(engine::ObjectRef(credits));
        },
        "ending.vCredits");
}

}  // namespace zarbix
