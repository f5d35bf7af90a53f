// com.zarbix.ending.vAd: the last ad, which slams down on the cloud creature, with a puff of dust
// at each lower corner.
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingParts.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

engine::Value modules::zarbix_ending_vAd(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            using engine::Value;
            const engine::GroupRef ad = orbo::newGroup(*f, orbo::GroupDef{});
            auto parts = std::make_shared<ending::AdParts>();
            parts->sprite = ending::animation(*ending::endingAtlas(*f), "adEnding", 2000, 0, false);
            ad->insert(parts->sprite);
            // The sprite stays at the group's origin, so half its size gives the corner offsets: a
            // 200 by 100 ad puts its dust at x -100 and 100, y 50.
            const double halfWidth = parts->sprite->contentWidth() / 2;
            const double foot = parts->sprite->contentHeight() / 2;
            engine::SpriteRef dust[2];
            for (int i = 0; i < 2; ++i) {
                // One loop, not started: each puff stays hidden until adLands shows and plays it,
                // then runs through once.
                dust[i] = ending::animation(kit::sprites(*f), "dust_", 200, 0, false, 1);
                dust[i]->setX(i == 0 ? -halfWidth : halfWidth);
                dust[i]->setY(foot);
                dust[i]->setVisible(false);
                ad->insert(dust[i]);
            }
            // Mirrors the left puff; negating the current scale keeps its size.
            dust[0]->setXScale(-dust[0]->xScale());
            parts->leftDust = dust[0];
            parts->rightDust = dust[1];
            ad->fields().set("sprite", Value(engine::ObjectRef(parts->sprite)));
            ad->fields().set("leftDust", Value(engine::ObjectRef(dust[0])));
            ad->fields().set("rightDust", Value(engine::ObjectRef(dust[1])));
            // The move empties parts, so this has to follow its last use above.
            kit::keepParts(ad, std::move(parts));
            ad->setAnchorChildren(true);
            ad->setAnchorX(0.5);
            // Anchoring at the bottom centre makes y the ad's lower edge, which is what cloudAway
            // brings down to 120 above the screen's bottom.
            ad->setAnchorY(1);
            ad->fields().set("z", 5);
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            ad->setX(screen.centerX);
            // Waits wholly above the screen. The x is provisional, since cloudAway replaces it
            // with the creature's before the drop.
            ad->setY(screen.screenTop - 100);
            return Value(engine::ObjectRef(ad));
        },
        "ending.vAd");
}

}  // namespace zarbix
