// com.zarbix.scene.scene: the game's one scene, the title screen and the play field at once. The
// module yields the scene description; its script (SceneScript) drives the title state, the
// intro, the rounds, the title store overlay and the hand-over to the ending.
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/SceneScript.h"

namespace zarbix {

using engine::Table;
using engine::Value;

engine::Value modules::zarbix_scene_scene(orbo::Framework& fw) {
    scene::startSceneScript(fw);
    static const std::pair<const char*, const char*> entries[] = {
        {"background", "~vBackground"}, {"ground", "~vGround"},   {"logo", "~vLogo"},
        {"princess", "~vPrincess"},     {"soundtrack", "~vSoundtrack"}, {"nav", "~vNav"},
        {"gear", "~vGearButton"},       {"scores", "~vScoresButton"},   {"pause", "~vPause"},
        {"controls", "~vControls"},     {"hud", "~vHud"},               {"cloudGuy", "~vCloudGuy"},
    };
    auto description = Table::make();
    for (const auto& [name, cls] : entries) description->set(name, cls);
    return Value(description);
}

}  // namespace zarbix
