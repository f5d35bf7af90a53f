// vHud (com.zarbix.scene.scene.vHud): the round's coin counter in the top-left corner, a group
// rendered through Stage with the entries `coinUI` (the coin picture) and `coinCount` (the count
// in the pixel font, "0" at first). The group carries its render's `collection` and, for short
// reads, the same two handles as fields `coinUI` and `coinCount`. z 100; controller cHud.
#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/PlayCalls.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_vHud(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        orbo::Framework& fw = *f;
        const double left = play::metric(fw, "screenLeft"), top = play::metric(fw, "screenTop");
        auto description = engine::Table::make({
            {"coinUI", engine::Table::make({{"sheet", fw.global("SPRITES")},
                                            {"still", "coinHud"},
                                            {"anchorX", 0},
                                            {"anchorY", 0.5},
                                            {"x", left + 8},
                                            {"y", top + 16}})},
            {"coinCount", engine::Table::make({{"text", "0"},
                                               {"font", fw.global("pixel")},
                                               {"fontSize", 11},
                                               {"color", "000"},
                                               {"anchorX", 0},
                                               {"anchorY", 0.5},
                                               {"x", left + 26},
                                               {"y", top + 15}})},
        });
        const engine::Value rendered = play::call(fw.global("Stage"), "render", {engine::Value(description)});
        const engine::Value group = rendered.asTable()->at(1);
        const engine::Value collection = rendered.asTable()->at(2);
        orbo::setField(group, "coinUI", orbo::getField(collection, "coinUI"));
        orbo::setField(group, "coinCount", orbo::getField(collection, "coinCount"));
        orbo::setField(group, "z", 100);
        orbo::setField(group, "_controller", true);
        return group;
    }, "vHud");
}

}  // namespace zarbix
