// vBackground (com.zarbix.scene.scene.vBackground): the sky, the castle and three clouds, in
// that drawing order. The view is a group at the screen's centre (z -1, controller cBackground)
// with the fields `sky`, `castle` and `clouds` (a list of the three). Its pictures are laid out
// relative to the sky inside an inner group that puts the sky's centre on the view's position,
// so the sky overhangs every screen edge by 100 points (room for the screen shake), and clouds
// that drift far past the sky never shift the scene.
#include "com/orbo/Access.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/PlayCalls.h"
#include "com/zarbix/scene/scene/Castle.h"

namespace zarbix {

using engine::Table;
using engine::Value;

engine::Value modules::zarbix_scene_scene_vBackground(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        orbo::Framework& fw = *f;
        const double width = play::metric(fw, "screenWidth") + 200, height = play::metric(fw, "screenHeight") + 200;
        const double skyX = play::metric(fw, "screenLeft") - 100, skyY = play::metric(fw, "screenTop") - 100;

        const Value view = play::callGlobal(fw, "display", "newGroup", {});
        const Value scenery = play::callGlobal(fw, "display", "newGroup", {});
        play::call(view, "insert", {view, scenery});
        orbo::setField(scenery, "x", -skyX);
        orbo::setField(scenery, "y", -skyY);

        const Value sky = play::callGlobal(fw, "display", "newRect", {scenery, skyX, skyY, width, height});
        play::call(sky, "setFillColor", {sky, 153, 231, 232});
        // Earth below the grass down to the sky's lower edge: a Kindle's screen metrics stop 10
        // points short of the display's bottom, and the screen shake lifts the scene, so below the
        // ground tiles (which end 5 points under the screen's bottom) earth shows, never sky.
        const double screenMiddle = (play::metric(fw, "screenTop") + play::metric(fw, "screenBottom")) / 2;
        const double earthTop = play::metric(fw, "screenBottom") + 3, earthBottom = play::metric(fw, "screenTop") + height - 100;
        const Value earth = play::callGlobal(
            fw, "display", "newRect",
            {scenery, skyX, skyY + (earthTop + earthBottom) / 2 - screenMiddle, width, earthBottom - earthTop});
        play::call(earth, "setFillColor", {earth, 96, 59, 29});  // the grass tiles' bottom row
        const bool upgraded = orbo::data(fw).get(Value("store.castle_upgrade")).truthy();
        const Value castlePicture = castle::make(fw, scenery, sky, upgraded);

        const Value sprites = fw.global("SPRITES");
        struct Place {
            const char* still;
            double dx, dy;  // fractions of the sky's size from its centre
        };
        static constexpr Place places[] = {{"cloud_1", -0.2, -0.3}, {"cloud_2", 0.2, -0.25}, {"cloud_3", 0, -0.05}};
        auto clouds = Table::make();
        for (const Place& p : places) {
            const Value cloud = play::call(sprites, "still", {sprites, p.still});
            if (!cloud.isObject()) throw orbo::Error(std::string("vBackground: the sprite sheet has no still ") + p.still);
            play::call(scenery, "insert", {scenery, cloud});
            orbo::setField(cloud, "x", skyX + p.dx * width);
            orbo::setField(cloud, "y", skyY + p.dy * height);
            clouds->append(cloud);
        }

        orbo::setField(view, "x", play::metric(fw, "centerX"));
        orbo::setField(view, "y", play::metric(fw, "centerY"));
        orbo::setField(view, "z", -1);
        orbo::setField(view, "_controller", true);
        orbo::setField(view, "sky", sky);
        orbo::setField(view, "castle", castlePicture);
        orbo::setField(view, "clouds", Value(clouds));
        return view;
    }, "vBackground");
}

}  // namespace zarbix
