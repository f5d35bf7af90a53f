// vBackground (com.zarbix.scene.scene.vBackground): the sky, the castle and three clouds, in
// that drawing order. The view is a group at the screen's centre (z -1, controller cBackground)
// with the fields `sky`, `castle` and `clouds` (a list of the three). Its pictures are laid out
// relative to the sky inside an inner group that puts the sky's centre on the view's position,
// so the sky overhangs every screen edge by 100 points (room for the screen shake), and clouds
// that drift far past the sky never shift the scene.
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/Castle.h"

namespace zarbix {

namespace {

using engine::Table;
using engine::Value;

// The framework's fill colour setter, on the 0-255 scale.
void fill(const engine::ObjectRef& shape, double r, double g, double b) {
    const Value channels[] = {r, g, b};
    orbo::setFillColour(Value(shape), engine::Args(channels, 3));
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vBackground(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        orbo::Framework& fw = *f;
        const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
        const double width = m.screenWidth + 200, height = m.screenHeight + 200;
        const double skyX = m.screenLeft - 100, skyY = m.screenTop - 100;

        const engine::GroupRef view = orbo::newGroup(fw, orbo::GroupDef{});
        const engine::GroupRef scenery = orbo::newGroup(fw, orbo::GroupDef{});
        view->insert(scenery);
        scenery->setX(-skyX);
        scenery->setY(-skyY);

        const auto sky = orbo::newRect(fw, {.parent = scenery, .x = skyX, .y = skyY, .width = width, .height = height});
        fill(sky, 153, 231, 232);
        // Earth below the grass down to the sky's lower edge: a Kindle's screen metrics stop 10
        // points short of the display's bottom, and the screen shake lifts the scene, so below the
        // ground tiles (which end 5 points under the screen's bottom) earth shows, never sky.
        const double screenMiddle = (m.screenTop + m.screenBottom) / 2;
        const double earthTop = m.screenBottom + 3, earthBottom = m.screenTop + height - 100;
        const auto earth = orbo::newRect(fw, {.parent = scenery,
                                              .x = skyX,
                                              .y = skyY + (earthTop + earthBottom) / 2 - screenMiddle,
                                              .width = width,
                                              .height = earthBottom - earthTop});
        fill(earth, 96, 59, 29);  // the grass tiles' bottom row
        const bool upgraded = save::owns(fw, catalog::kCastleUpgrade);
        const auto castlePicture = castle::make(fw, scenery, *sky, upgraded);

        struct Place {
            const char* still;
            double dx, dy;  // fractions of the sky's size from its centre
        };
        static constexpr Place places[] = {{"cloud_1", -0.2, -0.3}, {"cloud_2", 0.2, -0.25}, {"cloud_3", 0, -0.05}};
        auto clouds = Table::make();
        for (const Place& p : places) {
            const auto cloud = kit::sprites(fw).still(p.still);
            if (!cloud) throw orbo::Error(std::string("vBackground: the sprite sheet has no still ") + p.still);
            scenery->insert(cloud);
            cloud->setX(skyX + p.dx * width);
            cloud->setY(skyY + p.dy * height);
            clouds->append(Value(engine::ObjectRef(cloud)));
        }

        view->setX(m.centerX);
        view->setY(m.centerY);
        view->set("z", Value(-1));
        view->set("_controller", Value(true));
        view->set("sky", Value(engine::ObjectRef(sky)));
        view->set("castle", Value(engine::ObjectRef(castlePicture)));
        view->set("clouds", Value(clouds));
        return Value(engine::ObjectRef(view));
    }, "vBackground");
}

}  // namespace zarbix
