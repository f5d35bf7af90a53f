// com.zarbix.scene.scene.cPlayer: the knight's controller module. Called by Stage with the knight
// group vPlayer built: attaches a Knight (his body, the ground top) and gives the group the
// operations the scene calls, `init`, `reset` and `destroy` (each ignores its arguments, so both
// `knight.init()` and `knight:init()` work).
#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/Knight.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_cPlayer(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            const engine::Value view = engine::arg(a, 0);
            std::shared_ptr<scene::Knight> knight = scene::Knight::attach(*f, view);
            // The group's operations own the controller.
            orbo::setField(view, "init", orbo::op([knight](engine::Args) {
                               knight->init();
                               return engine::Value();
                           }, "knight.init"));
            orbo::setField(view, "reset", orbo::op([knight](engine::Args) {
                               knight->reset();
                               return engine::Value();
                           }, "knight.reset"));
            orbo::setField(view, "destroy", orbo::op([knight](engine::Args) {
                               knight->destroy();
                               return engine::Value();
                           }, "knight.destroy"));
            return engine::Value();
        },
        "cPlayer");
}

}  // namespace zarbix
