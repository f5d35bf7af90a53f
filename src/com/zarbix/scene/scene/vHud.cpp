// vHud (com.zarbix.scene.scene.vHud): the round's coin counter in the top-left corner, a group
// rendered through Stage with the entries `coinUI` (the coin picture) and `coinCount` (the count
// in the pixel font, "0" at first). The group carries its render's `collection` and, for short
// reads, the same two handles as fields `coinUI` and `coinCount`. z 100; controller cHud.
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_vHud(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        using engine::Table;
        using engine::Value;
        orbo::Framework& fw = *f;
        const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
        const double left = m.screenLeft, top = m.screenTop;
        auto description = Table::make({
            {"coinUI", Table::make({{"sheet", fw.global("SPRITES")},
                                    {"still", "coinHud"},
                                    {"anchorX", 0},
                                    {"anchorY", 0.5},
                                    {"x", left + 8},
                                    {"y", top + 16}})},
            {"coinCount", Table::make({{"text", "0"},
                                       {"font", Value(kit::pixelFont(fw))},
                                       {"fontSize", 11},
                                       {"color", "000"},
                                       {"anchorX", 0},
                                       {"anchorY", 0.5},
                                       {"x", left + 26},
                                       {"y", top + 15}})},
        });
        const orbo::stage::RenderResult rendered = kit::stage(fw).render(Value(description));
        const orbo::stage::SceneRootRef& group = rendered.root;
        group->set("coinUI", rendered.collection->index(Value("coinUI")));
        group->set("coinCount", rendered.collection->index(Value("coinCount")));
        group->set("z", Value(100));
        group->set("_controller", Value(true));
        return Value(engine::ObjectRef(group));
    }, "vHud");
}

}  // namespace zarbix
