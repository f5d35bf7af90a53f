// com.zarbix.scene.scene.vPlayer: the knight's view. Built from a description with `crown`
// (boolean): a group anchoring its children at its centre, holding the walk sprite (hidden), the
// idle sprite (the one in use, two points higher) and the bubble (hidden), all from the global
// atlas. The art faces left at a positive horizontal scale. Its controller is cPlayer, which
// gives him his body and his operations.
#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Sprite.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::Table;
using engine::Value;

constexpr double kSpriteWidth = 32;  // both knight sprites are shown 32 points wide

// A looping clip of the global atlas with the given cycle time.
Value clip(orbo::Framework& fw, const char* name, double cycleMs) {
    const Value sprites = fw.global("SPRITES");
    return orbo::callField(sprites, "clip", {sprites, name, Value(Table::make({{"time", cycleMs}}))});
}

void scaleToKnightWidth(const Value& sprite) {
    const auto o = engine::toObject(sprite);
    if (o->width() <= 0) throw orbo::Error("vPlayer: the knight's sprite has no width");
    const double s = kSpriteWidth / o->width();
    o->setXScale(s);
    o->setYScale(s);
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vPlayer(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args a) {
            orbo::Framework& fw = *f;
            const Value description = engine::arg(a, 0);
            const bool crown = orbo::getField(description, "crown").truthy();
            const Value display = fw.global("display");
            const Value group = orbo::callField(display, "newGroup", {});
            orbo::setField(group, "anchorChildren", true);

            const Value walk = clip(fw, crown ? "playerWalkCrown" : "playerWalk", 250);
            scaleToKnightWidth(walk);
            orbo::setField(walk, "isVisible", false);

            const Value idle = clip(fw, crown ? "playerIdleCrown" : "playerIdle", 500);
            scaleToKnightWidth(idle);
            orbo::setField(idle, "y", -2);
            // The idle knight breathes on the title screen too.
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(engine::toObject(idle))) s->play();

            const Value bubble = clip(fw, "bubble", 1000);
            orbo::setField(bubble, "isVisible", false);

            for (const Value& child : {walk, idle, bubble}) orbo::callField(group, "insert", {group, child});

            orbo::setField(group, "sprite", idle);
            orbo::setField(group, "idleSprite", idle);
            orbo::setField(group, "walkSprite", walk);
            orbo::setField(group, "bubble", bubble);
            orbo::setField(group, "name", "player");
            orbo::setField(group, "wearingCrown", crown);
            orbo::setField(group, "x", fw.global("centerX").asNumber() + 30);
            orbo::setField(group, "y", fw.global("screenBottom").asNumber() - 134);
            orbo::setField(group, "z", 9);
            orbo::setField(group, "_controller", true);
            return group;
        },
        "vPlayer");
}

}  // namespace zarbix
