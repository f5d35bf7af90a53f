// com.zarbix.scene.scene.vPlayer: the knight's view. Built from a description with `crown`
// (boolean): a group anchoring its children at its centre, holding the walk sprite (hidden), the
// idle sprite (the one in use, two points higher) and the bubble (hidden), all from the global
// atlas. The art faces left at a positive horizontal scale. Its controller is cPlayer, which
// gives him his body and his operations; the sprites stay named on the group (`sprite`,
// `idleSprite`, `walkSprite`, `bubble`, with `wearingCrown`), where the controller reads them.
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/display/Sprite.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::Table;
using engine::Value;

constexpr double kSpriteWidth = 32;  // both knight sprites are shown 32 points wide

// A looping clip of the global atlas with the given cycle time, 32 points wide.
engine::SpriteRef clip(orbo::Framework& fw, const char* name, double cycleMs) {
    engine::SpriteRef sprite = kit::sprites(fw).clip(name, Table::make({{"time", cycleMs}}));
    if (sprite->width() <= 0) throw orbo::Error("vPlayer: the knight's sprite has no width");
    const double s = kSpriteWidth / sprite->width();
    sprite->setXScale(s);
    sprite->setYScale(s);
    return sprite;
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vPlayer(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args a) {
            orbo::Framework& fw = *f;
            const Value description = engine::arg(a, 0);
            const bool crown = description.isTable() && description.asTable()->index(Value("crown")).truthy();
            const engine::GroupRef group = orbo::newGroup(fw, orbo::GroupDef{});
            group->setAnchorChildren(true);

            const engine::SpriteRef walk = clip(fw, crown ? "playerWalkCrown" : "playerWalk", 250);
            walk->setVisible(false);
            const engine::SpriteRef idle = clip(fw, crown ? "playerIdleCrown" : "playerIdle", 500);
            idle->setY(-2);
            idle->play();  // the idle knight breathes on the title screen too
            const engine::SpriteRef bubble = kit::sprites(fw).clip("bubble", Table::make({{"time", 1000}}));
            bubble->setVisible(false);
            for (const engine::SpriteRef& child : {walk, idle, bubble}) group->insert(child);

            group->set("sprite", Value(engine::ObjectRef(idle)));
            group->set("idleSprite", Value(engine::ObjectRef(idle)));
            group->set("walkSprite", Value(engine::ObjectRef(walk)));
            group->set("bubble", Value(engine::ObjectRef(bubble)));
            group->set("name", Value("player"));
            group->set("wearingCrown", Value(crown));
            const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
            group->setX(m.centerX + 30);
            group->setY(m.screenBottom - 134);
            group->set("z", Value(9));
            group->set("_controller", Value(true));
            return Value(engine::ObjectRef(group));
        },
        "vPlayer");
}

}  // namespace zarbix
