// com.zarbix.ending.vCloud: the knight's cloud. The figures stand behind the cloud sprites, so
// they seem to stand inside the cloud; the happy cloud replaces the sad one once they kiss.
#include "com/zarbix/Modules.h"
#include "com/zarbix/ending/EndingSheet.h"
#include "com/zarbix/scene/scene/SceneAccess.h"

namespace zarbix {

namespace {

using engine::Value;

void place(const Value& group, const char* field, const Value& o, double x, double y, bool visible) {
    orbo::setField(o, "x", x);
    orbo::setField(o, "y", y);
    orbo::setField(o, "isVisible", visible);
    scene::method(group, "insert", {o});
    orbo::setField(group, field, o);
}

}  // namespace

engine::Value modules::zarbix_ending_vCloud(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const Value sprites = f->global("SPRITES");
            const Value sheet = ending::endingSheet(*f);
            const Value cloud = scene::callGlobal(*f, "display", "newGroup", {});
            // Offsets from the cloud's centre; the kissing pair and the hearts from the kissing knight.
            const double kissX = 10, kissY = -35;
            place(cloud, "playerIdle", ending::animation(sprites, "playerIdleCrown", 500, 32, true), 11, -39, true);
            place(cloud, "playerKissing", ending::animation(sheet, "playerEnding", 1000, 28, false), kissX, kissY, false);
            place(cloud, "princess", ending::animation(sheet, "princessEnding", 1000, 32, false), kissX - 22, kissY + 2, false);
            place(cloud, "hearts", ending::animation(sheet, "heart", 800, 0, false), kissX - 11, kissY - 40, false);
            place(cloud, "sadCloud", scene::method(sprites, "still", {"sadCloud"}), 0, 0, true);
            place(cloud, "happyCloud", scene::method(sprites, "still", {"happyCloud"}), 0, 0, false);
            orbo::setField(cloud, "anchorChildren", true);
            orbo::setField(cloud, "anchorX", 0.5);
            orbo::setField(cloud, "anchorY", 1);
            orbo::setField(cloud, "z", 1);
            orbo::setField(cloud, "x", scene::metric(*f, "centerX") - 20);
            orbo::setField(cloud, "y", scene::metric(*f, "screenBottom") - 120);
            return cloud;
        },
        "ending.vCloud");
}

}  // namespace zarbix
