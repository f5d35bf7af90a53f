// vGround (com.zarbix.scene.scene.vGround): the grass strip along the bottom of the screen, as
// many 320-point tiles as the screen is wide, with a static body over the whole strip that the
// knight, the ads and the coins stand on. Fields: `kind` "ground", z 10, and `addBody()`, which
// gives the ground its body again after the physics world was stopped (a ground that has a body
// keeps it). The body is given at build time too when the physics world is running.
#include <cmath>
#include <memory>

#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Kinds.h"
#include "com/zarbix/scene/scene/Ground.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/controller/FieldFixtures.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix {

namespace {

constexpr double kTileWidth = 320, kTileHeight = 125;

engine::BodyDefinition groundBody(const engine::DisplayObject& ground) {
    const engine::Bounds b = ground.localBounds();
    engine::BodyDefinition def;
    def.type = engine::BodyType::Static;
    def.fixtures.push_back(fieldFixture(engine::FixtureDefinition::rect(b.xMin, b.yMin, b.xMax, b.yMax), collision::kBounds,
                                        collision::kKnight | collision::kAds | collision::kCoins,
                                        {.bounce = 0, .density = 100, .friction = 10}));
    return def;
}

}  // namespace

void scene::giveGroundBody(orbo::Framework& fw, const engine::ObjectRef& ground) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    if (!ground || !ground->isLive() || physics.bodyOf(*ground)) return;
    physics.addBody(ground, groundBody(*ground));
}

engine::Value modules::zarbix_scene_scene_vGround(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        orbo::Framework& fw = *f;
        const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
        const int tiles = static_cast<int>(std::ceil(m.screenWidth / kTileWidth));
        const engine::GroupRef ground = orbo::newGroup(fw, orbo::GroupDef{});
        for (int i = 0; i < tiles; ++i) {
            const auto tile =
                orbo::newImageRect(fw, {.parent = ground, .file = "img/grass.png", .width = kTileWidth, .height = kTileHeight});
            tile->setX(m.screenLeft + kTileWidth * i);
            tile->setY(0);
        }
        ground->setPosition(m.centerX, m.screenBottom - ground->contentHeight() / 2 + 5);
        ground->set("kind", engine::Value(kind::kGround));
        ground->set("z", engine::Value(10));
        std::weak_ptr<engine::DisplayObject> weak = ground;
        ground->set("addBody", orbo::op([f, weak](engine::Args) {
                        scene::giveGroundBody(*f, weak.lock());
                        return engine::Value();
                    }, "ground:addBody"));
        if (fw.engine().physics().isStarted()) scene::giveGroundBody(fw, ground);
        return engine::Value(engine::ObjectRef(ground));
    }, "vGround");
}

}  // namespace zarbix
