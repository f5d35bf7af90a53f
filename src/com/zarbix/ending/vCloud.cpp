// com.zarbix.ending.vCloud: the knight's cloud. The figures stand behind the cloud sprites, so
// they seem to stand inside the cloud; the happy cloud replaces the sad one once they kiss.
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingParts.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

namespace {

using engine::Value;

// Puts the piece into the cloud at (x, y) and names it there; returns it.
template <class Piece>
std::shared_ptr<Piece> place(const engine::GroupRef& cloud, const char* field, std::shared_ptr<Piece> piece, double x,
                             double y, bool visible) {
    piece->setX(x);
    piece->setY(y);
    piece->setVisible(visible);
    cloud->insert(piece);
    cloud->fields().set(field, Value(engine::ObjectRef(piece)));
    return piece;
}

}  // namespace

engine::Value modules::zarbix_ending_vCloud(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            orbo::AtlasHandle& sprites = kit::sprites(*f);
            const auto sheet = ending::endingAtlas(*f);
            const engine::GroupRef cloud = orbo::newGroup(*f, orbo::GroupDef{});
            auto parts = std::make_shared<ending::CloudParts>();
            // Offsets from the cloud's centre; the kissing pair and the hearts from the kissing knight.
            const double kissX = 10, kissY = -35;
            parts->playerIdle = place(cloud, "playerIdle", ending::animation(sprites, "playerIdleCrown", 500, 32, true), 11, -39, true);
            parts->playerKissing = place(cloud, "playerKissing", ending::animation(*sheet, "playerEnding", 1000, 28, false), kissX, kissY, false);
            parts->princess = place(cloud, "princess", ending::animation(*sheet, "princessEnding", 1000, 32, false), kissX - 22, kissY + 2, false);
            parts->hearts = place(cloud, "hearts", ending::animation(*sheet, "heart", 800, 0, false), kissX - 11, kissY - 40, false);
            parts->sadCloud = place(cloud, "sadCloud", sprites.still("sadCloud"), 0, 0, true);
            parts->happyCloud = place(cloud, "happyCloud", sprites.still("happyCloud"), 0, 0, false);
            kit::keepParts(cloud, std::move(parts));
            cloud->setAnchorChildren(true);
            cloud->setAnchorX(0.5);
            cloud->setAnchorY(1);
            cloud->fields().set("z", 1);
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            cloud->setX(screen.centerX - 20);
            cloud->setY(screen.screenBottom - 120);
            return Value(engine::ObjectRef(cloud));
        },
        "ending.vCloud");
}

}  // namespace zarbix
