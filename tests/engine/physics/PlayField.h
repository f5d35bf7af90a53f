// A small play field for the physics tests: the game's bodies (ground, walls, knight, ads, coins,
// cloud creature) with their categories, masks, densities, frictions and bounces, in a 320 x 480
// point field with gravity (0, 50) m/s², in world coordinates (points, y downward).
#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace field {

using namespace engine;

enum Category : std::uint16_t { kKnight = 1, kAd = 2, kGround = 4, kCoin = 8, kCloud = 16 };

inline constexpr double kGroundTop = 360;  // the grass strip's top edge
inline constexpr double kKnightStartY = 345;

inline FixtureDefinition fixture(FixtureDefinition f, double density, double friction, double bounce,
                                 std::uint16_t category, std::uint16_t mask) {
    f.density = density;
    f.friction = friction;
    f.bounce = bounce;
    f.filter.categoryBits = category;
    f.filter.maskBits = mask;
    return f;
}

class PlayField {
public:
    PlayField() {
        world.start();
        world.setGravity(0, 50);
    }

    ObjectRef object(double x, double y) {
        auto o = std::make_shared<DisplayObject>();
        o->setPosition(x, y);
        objects.push_back(o);
        return o;
    }

    ObjectRef body(double x, double y, BodyDefinition def) {
        auto o = object(x, y);
        world.addBody(o, def);
        return o;
    }

    std::shared_ptr<Body> bodyOf(const ObjectRef& o) const { return world.bodyOf(*o); }

    // The grass strip: 320 x 125, its top at kGroundTop.
    ObjectRef ground(double width = 320) {
        BodyDefinition d;
        d.type = BodyType::Static;
        d.fixtures = {fixture(FixtureDefinition::box(width / 2, 62.5), 100, 10, 0, kGround, 11)};
        return body(160, kGroundTop + 62.5, d);
    }

    // The side walls and the ceiling of the world bounds (friction -10 as the game gives it).
    void walls() {
        BodyDefinition d;
        d.type = BodyType::Static;
        d.fixtures = {fixture(FixtureDefinition::box(50, 720), 100, -10, 0, kGround, 11)};
        body(-50, 240, d);
        body(370, 240, d);
        d.fixtures = {fixture(FixtureDefinition::box(480, 50), 100, -10, 0, kGround, 11)};
        body(160, -150, d);
    }

    static BodyDefinition knightDefinition(bool crown = false) {
        BodyDefinition d;
        d.fixedRotation = true;
        d.linearDamping = 1.5;
        d.bullet = true;
        const double w = 11, h = 17.5;
        const double bodyTop = crown ? -h + 10 : -h + 5, bodyBottom = crown ? h - 3 : h - 8;
        const double feetTop = crown ? h - 2 : h - 7, feetBottom = crown ? h : h - 5;
        d.fixtures = {fixture(FixtureDefinition::rect(-w, bodyTop, w, bodyBottom), 0.012, 0.15, 0, kKnight, 30),
                      fixture(FixtureDefinition::rect(-w, feetTop, w, feetBottom), 0.018, 0.07, 0, kKnight, 14)};
        return d;
    }
    ObjectRef knight(double x = 160, double y = kKnightStartY, bool crown = false) {
        return body(x, y, knightDefinition(crown));
    }

    static BodyDefinition adDefinition(int xSpaces, int ySpaces) {
        BodyDefinition d;
        d.type = BodyType::Kinematic;
        d.fixedRotation = true;
        d.bullet = true;
        const double width = 32.0 * xSpaces, height = 32.0 * ySpaces;
        d.fixtures = {fixture(FixtureDefinition::box(width / 2 - 1, (ySpaces == 2 ? 0.49 : 0.48) * height),
                              200.0 * xSpaces * ySpaces, 1, 0, kAd, 7)};
        return d;
    }
    // An ad as the cloud creature drops it: dynamic, moving down at 500 points per second.
    ObjectRef droppedAd(double x, double y, int xSpaces = 1, int ySpaces = 1) {
        auto o = body(x, y, adDefinition(xSpaces, ySpaces));
        auto b = bodyOf(o);
        b->setType(BodyType::Dynamic);
        b->setLinearVelocity(0, 500);
        return o;
    }

    static BodyDefinition coinDefinition() {
        BodyDefinition d;
        d.fixedRotation = true;
        d.fixtures = {fixture(FixtureDefinition::box(11, 11), 0.1, 0.2, 0.3, kCoin, 7)};
        return d;
    }
    ObjectRef coin(double x, double y) { return body(x, y, coinDefinition()); }

    // The cloud creature's sensor for a cloud of the given content size.
    ObjectRef cloud(double x, double y, double width = 64, double height = 40) {
        BodyDefinition d;
        d.type = BodyType::Kinematic;
        d.isSensor = true;
        FixtureDefinition f = FixtureDefinition::rect(-0.35 * width, -0.3 * height - 8, 0.35 * width, 0.3 * height);
        f.filter.categoryBits = kCloud;
        f.filter.maskBits = 1;
        d.fixtures = {f};
        return body(x, y, d);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    PhysicsWorld world;
    std::vector<ObjectRef> objects;
};

}  // namespace field
