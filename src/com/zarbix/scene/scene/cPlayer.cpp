// com.zarbix.scene.scene.cPlayer: the knight's controller module. Called by Stage with the knight
// group vPlayer built: attaches a Knight (his body, the ground top) and gives the group the
// operations a caller by name uses, `init`, `reset` and `destroy` (each ignores its arguments, so
// both `knight.init()` and `knight:init()` work). C++ finds the controller with Knight::of.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/Knight.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

engine::Value modules::zarbix_scene_scene_cPlayer(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            const engine::Value view = engine::arg(a, 0);
            std::shared_ptr<scene::Knight> knight = scene::Knight::attach(*f, view);
            const engine::ObjectRef group = engine::toObject(view);
            // The group's operations own the controller.
            const auto operation = [&group, &knight](const char* name, void (scene::Knight::*step)()) {
                group->set(name, orbo::op([knight, step](engine::Args) {
                               ((*knight).*step)();
                               return engine::Value();
                           }, std::string("knight.") + name));
            };
            operation("init", &scene::Knight::init);
            operation("reset", &scene::Knight::reset);
            operation("destroy", &scene::Knight::destroy);
            return engine::Value();
        },
        "cPlayer");
}

}  // namespace zarbix
