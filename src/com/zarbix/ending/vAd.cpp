// com.zarbix.ending.vAd: the last ad, which slams down on the cloud creature, with a puff of dust
// at each lower corner.
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vAd(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            using engine::Value;
            const Value sprites = f->global("SPRITES");
            const Value ad = scene::callGlobal(*f, "display", "newGroup", {});
            const Value sprite = ending::animation(ending::endingSheet(*f), "adEnding", 2000, 0, false);
            scene::method(ad, "insert", {sprite});
            const double halfWidth = orbo::getField(sprite, "contentWidth").asNumber(0) / 2;
            const double foot = orbo::getField(sprite, "contentHeight").asNumber(0) / 2;
            Value dust[2];
            for (int i = 0; i < 2; ++i) {
                dust[i] = ending::animation(sprites, "dust_", 200, 0, false, 1);
                orbo::setField(dust[i], "x", i == 0 ? -halfWidth : halfWidth);
                orbo::setField(dust[i], "y", foot);
                orbo::setField(dust[i], "isVisible", false);
                scene::method(ad, "insert", {dust[i]});
            }
            orbo::setField(dust[0], "xScale", -orbo::getField(dust[0], "xScale").asNumber(1));
            orbo::setField(ad, "sprite", sprite);
            orbo::setField(ad, "leftDust", dust[0]);
            orbo::setField(ad, "rightDust", dust[1]);
            orbo::setField(ad, "anchorChildren", true);
            orbo::setField(ad, "anchorX", 0.5);
            orbo::setField(ad, "anchorY", 1);
            orbo::setField(ad, "z", 5);
            orbo::setField(ad, "x", scene::metric(*f, "centerX"));
            orbo::setField(ad, "y", scene::metric(*f, "screenTop") - 100);
            return ad;
        },
        "ending.vAd");
}

}  // namespace zarbix
