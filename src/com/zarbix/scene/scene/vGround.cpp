// vGround (com.zarbix.scene.scene.vGround): the grass strip along the bottom of the screen, as
// many 320-point tiles as the screen is wide, with a static body over the whole strip that the
// knight, the ads and the coins stand on. Fields: `kind` "ground", z 10, and `addBody()`, which
// gives the ground its body again after the physics world was stopped (a ground that has a body
// keeps it). The body is given at build time too when the physics world is running.
#include <cmath>
#include <memory>

#include "com/orbo/Access.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/PlayCalls.h"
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

void addBody(orbo::Framework& fw, const engine::ObjectRef& ground) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    if (!ground || !ground->isLive() || physics.bodyOf(*ground)) return;
    physics.addBody(ground, groundBody(*ground));
}

}  // namespace

engine::Value modules::zarbix_scene_scene_vGround(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args) {
        orbo::Framework& fw = *f;
        const double left = play::metric(fw, "screenLeft");
        const int tiles = static_cast<int>(std::ceil(play::metric(fw, "screenWidth") / kTileWidth));
        const engine::Value view = play::callGlobal(fw, "display", "newGroup", {});
        for (int i = 0; i < tiles; ++i) {
            const engine::Value tile = play::callGlobal(fw, "display", "newImageRect", {view, "img/grass.png", kTileWidth, kTileHeight});
            orbo::setField(tile, "x", left + kTileWidth * i);
            orbo::setField(tile, "y", 0);
        }
        const engine::ObjectRef ground = engine::toObject(view);
        ground->setPosition(play::metric(fw, "centerX"), play::metric(fw, "screenBottom") - ground->contentHeight() / 2 + 5);
        orbo::setField(view, "kind", "ground");
        orbo::setField(view, "z", 10);
        std::weak_ptr<engine::DisplayObject> weak = ground;
        orbo::setField(view, "addBody", orbo::op([f, weak](engine::Args) {
                           addBody(*f, weak.lock());
                           return engine::Value();
                       }, "ground:addBody"));
        if (fw.engine().physics().isStarted()) addBody(fw, ground);
        return view;
    }, "vGround");
}

}  // namespace zarbix
