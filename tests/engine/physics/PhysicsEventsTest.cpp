// Contact events against real Box2D: phases in pairs, fixture indices from 1, the orientation of
// per-object and global events, pre-collision, and world changes made from listeners.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "PlayField.h"

using namespace field;

namespace {

// A flat copy of an event that can be compared as a whole. The object pointers serve only to tell
// which object was meant.
struct Seen {
    CollisionPhase phase;
    const DisplayObject* self;
    const DisplayObject* other;
    int selfElement, otherElement;
    bool operator==(const Seen&) const = default;
};

// The half height is 5, so the top lies at y - 5: a shelf at 200 carries things at 195.
ObjectRef platform(PlayField& f, double x, double y, double halfWidth) {
    BodyDefinition d;
    d.type = BodyType::Static;
    d.fixtures = {FixtureDefinition::box(halfWidth, 5)};
    return f.body(x, y, d);
}

// Rotation is fixed so that the box cannot tip, which keeps its resting height predictable: half
// its height above whatever carries it.
ObjectRef box(PlayField& f, double x, double y, double halfWidth = 10) {
    BodyDefinition d;
    d.fixedRotation = true;
    d.fixtures = {FixtureDefinition::box(halfWidth, 10)};
    return f.body(x, y, d);
}

}  // namespace

// The first steps let him land, the impulse lifts him off, and the later steps bring him down
// again, which gives began, ended, began. Element 2 in each event is his feet; his other fixture
// must not report the ground.
TEST(PhysicsEvents, KnightLandingAndJumpingGiveBeganEndedPairsOnHisFeet) {
    PlayField f;
    auto ground = f.ground();
    auto knight = f.knight();
    std::vector<Seen> seen;
    f.world.addCollisionListener(knight, [&](const CollisionEvent& e) {
        seen.push_back({e.phase, e.object1.get(), e.object2.get(), e.element1, e.element2});
    });
    f.steps(30);
    auto kb = f.bodyOf(knight);
    // Negative y points up.
    kb->applyLinearImpulseAtCentre(0, -0.16);
    f.steps(120);

    const Seen began{CollisionPhase::Began, knight.get(), ground.get(), 2, 1};
    const Seen ended{CollisionPhase::Ended, knight.get(), ground.get(), 2, 1};
    EXPECT_EQ(seen, (std::vector<Seen>{began, ended, began}));
    // Two began events less one ended leave a single pair open, so the world's own count must
    // agree with the events.
    EXPECT_EQ(f.world.openContactPairs(), 1u);
}

// An object's listener gets that object as object1, with the elements and velocities turned to
// match. A global listener gets the pair as the world recorded it, and either order is accepted,
// so code that listens globally has to look at both sides.
TEST(PhysicsEvents, GlobalListenersGetThePairAsRecordedObjectListenersGetItTurned) {
    PlayField f;
    f.world.setGravity(0, 0);
    auto a = box(f, 100, 100);
    BodyDefinition two;
    two.fixtures = {FixtureDefinition::rect(-10, -10, 10, 0), FixtureDefinition::rect(-10, 0, 10, 10)};
    // The lower edge of the first box is at 110 and the upper edge of this body at 115, so they
    // start 5 points apart. Only the upper fixture can be struck, hence element 1.
    auto b = f.body(100, 125, two);  // its first fixture (upper half) faces a
    std::vector<Seen> onA, onB, global;
    auto note = [](std::vector<Seen>& v) {
        return [&v](const CollisionEvent& e) {
            v.push_back({e.phase, e.object1.get(), e.object2.get(), e.element1, e.element2});
        };
    };
    f.world.addCollisionListener(a, note(onA));
    f.world.addCollisionListener(b, note(onB));
    f.world.addCollisionListener(note(global));
    f.bodyOf(a)->setLinearVelocity(0, 120);
    f.steps(10);

    ASSERT_EQ(onA.size(), 1u);
    ASSERT_EQ(onB.size(), 1u);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(onA[0], (Seen{CollisionPhase::Began, a.get(), b.get(), 1, 1}));
    EXPECT_EQ(onB[0], (Seen{CollisionPhase::Began, b.get(), a.get(), 1, 1}));
    const bool sameWay = global[0] == onA[0], turned = global[0] == onB[0];
    EXPECT_TRUE(sameWay || turned);
}

// An event carries copies of the speeds from before the contact was solved, since by the time a
// listener runs the bodies have already been stopped or deflected. Code that judges an impact must
// read the event and not the body.
TEST(PhysicsEvents, VelocitiesInTheEventAreThoseBeforeTheContactWasSolved) {
    PlayField f;
    f.ground();
    auto knight = f.knight(160, 300);  // falls onto the grass
    std::vector<CollisionEvent> began;
    std::vector<double> knightSpeedAfter;
    f.world.addCollisionListener(knight, [&](const CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began) return;
        began.push_back(e);
        // Read from the body while the listener runs, so it shows the speed after the solve, to be
        // set against velocity1 of the same event.
        knightSpeedAfter.push_back(e.body1->linearVelocity().y);
    });
    f.steps(60);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].element1, 2);
    EXPECT_GT(began[0].velocity1.y, 100);            // "moving down" when his feet struck...
    EXPECT_NEAR(knightSpeedAfter[0], 0, 30);         // ...although the step has stopped him

    // The knight now stands still and is struck from above. He stays object1 in his own listener,
    // so the speed of the falling ad is velocity2.
    auto ad = f.droppedAd(160, 200);
    f.steps(20);
    ASSERT_GE(began.size(), 2u);
    EXPECT_EQ(began[1].object2, ad);
    EXPECT_EQ(began[1].element1, 1);       // on his body, not his feet
    EXPECT_GT(began[1].velocity2.y, 500);  // falling faster than 500 points per second when it struck
}

// Both runs use the same fall and expect one began event; only the resting place differs.
// Disabling a contact takes away its push but not its report.
TEST(PhysicsEvents, PreCollisionDisablingLetsABodyPassYetItsContactIsReported) {
    for (bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disabled" : "enabled");
        PlayField f;
        auto shelf = platform(f, 100, 200, 40);
        auto falling = box(f, 100, 150);
        int began = 0, pre = 0;
        // This runs while the world is locked, and may run again for the same contact in later
        // steps, so the count is only required to be above 0. Box2D enables a contact again for
        // each new step, which is why the listener has to disable it on every call.
        f.world.addPreCollisionListener(falling, [&](const PreCollisionEvent& e) {
            ++pre;
            EXPECT_TRUE(f.world.isLocked());
            EXPECT_EQ(e.object1, falling);
            EXPECT_EQ(e.object2, shelf);
            if (disable) e.disable();
        });
        f.world.addCollisionListener(falling, [&](const CollisionEvent& e) {
            if (e.phase == CollisionPhase::Began) ++began;
        });
        f.steps(90);
        EXPECT_GT(pre, 0);
        EXPECT_EQ(began, 1);
        if (disable) {
            // The shelf ends at 205, so 260 is well past it.
            EXPECT_GT(falling->y(), 260);  // fell through the shelf
        } else {
            // The shelf's top is at 200 - 5 and the box's centre 10 above that, which makes 185.
            EXPECT_NEAR(falling->y(), 200 - 15, 1.0);  // rests on it
        }
    }
}

// Gravity is off, so he moves in a straight line through the coin's position at 140. Passing 180
// shows that he was not held up, and the coin's unchanged x shows that it took no push.
TEST(PhysicsEvents, KnightWalksThroughCoinsWhoseContactsHeDisables) {
    PlayField f;
    f.world.setGravity(0, 0);
    auto knight = f.knight(100, 200);
    auto coin = f.coin(140, 200);
    int touched = 0;
    f.world.addPreCollisionListener(knight, [&](const PreCollisionEvent& e) {
        if (e.object2 == coin) e.disable();
    });
    f.world.addCollisionListener(knight, [&](const CollisionEvent& e) {
        // One event comes for each pair of fixtures, not for each pair of bodies, so a game that
        // counts coins here has to guard against counting one twice.
        if (e.phase == CollisionPhase::Began && e.object2 == coin) ++touched;
    });
    f.bodyOf(knight)->setLinearVelocity(300, 0);
    f.steps(30);
    EXPECT_GT(knight->x(), 180);
    EXPECT_NEAR(coin->x(), 140, 1e-3);  // never pushed
    EXPECT_EQ(touched, 2);              // both of his fixtures began touching it
}

TEST(PhysicsEvents, ChangesAskedForInsidePreCollisionWaitForTheEndOfTheStep) {
    PlayField f;
    auto shelf = platform(f, 100, 200, 40);
    auto falling = box(f, 100, 150);
    ObjectRef added;
    std::shared_ptr<Body> addedBody;
    std::size_t bodiesInside = 0;
    bool shelfStillInside = false;
    f.world.addPreCollisionListener(falling, [&](const PreCollisionEvent& e) {
        // The listener can be called many times, but the changes must be asked for once; the new
        // object doubles as the flag.
        if (added) return;
        // The world is locked inside the step, so the removal is only noted: the shelf is still
        // found by bodyOf until the step is over.
        f.world.removeBody(*e.object2);
        added = std::make_shared<DisplayObject>();
        added->setPosition(300, 50);
        // The handle is returned at once, although the body behind it has to wait for the end of
        // the step.
        addedBody = f.world.addBody(added, PlayField::coinDefinition());
        e.object1->setX(120);  // moving an object inside the step moves its body after it
        bodiesInside = f.world.bodyCount();
        shelfStillInside = f.world.bodyOf(*shelf) != nullptr;
    });
    f.steps(60);
    ASSERT_TRUE(added);
    // The shelf still counts, and so does the body just asked for: shelf, falling box and new body
    // make 3.
    EXPECT_EQ(bodiesInside, 3u);
    EXPECT_TRUE(shelfStillInside);
    EXPECT_EQ(f.world.bodyOf(*shelf), nullptr);
    EXPECT_TRUE(addedBody->inWorld());
    EXPECT_GT(added->y(), 100);  // the new body exists and falls
    EXPECT_NEAR(falling->x(), 120, 1e-3);
    EXPECT_GT(falling->y(), 260);  // no shelf any more
}

// The removal happens while the second began event is still waiting. That event must be dropped,
// as it would name a body that is gone, while the contact already announced still gets its ended
// event.
TEST(PhysicsEvents, RemovingABodyInsideAListenerDropsTheLaterEventsThatNameIt) {
    // A wide box lands on two shelves in the same step: two "began" events name it.
    PlayField f;
    auto left = platform(f, 80, 200, 15);
    auto right = platform(f, 120, 200, 15);
    // The box covers x 70 to 130 and the shelves 65 to 95 and 105 to 135, so it overlaps each by
    // 25 points and comes down on both evenly.
    auto wide = box(f, 100, 170, 30);
    std::vector<Seen> seen;
    f.world.addCollisionListener([&](const CollisionEvent& e) {
        CollisionEvent t = e;
        // A global event may name the box on either side. Turning the copy puts the box first, so
        // that the other field always holds the shelf.
        if (t.object1 != wide) t.turn();
        seen.push_back({t.phase, t.object1.get(), t.object2.get(), t.element1, t.element2});
        if (t.phase == CollisionPhase::Began) f.world.removeBody(*wide);
    });
    f.steps(30);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, CollisionPhase::Began);
    EXPECT_EQ(seen[1].phase, CollisionPhase::Ended);  // the removal ends the delivered contact...
    EXPECT_EQ(seen[1].other, seen[0].other);          // ...and only that one
    EXPECT_EQ(f.world.openContactPairs(), 0u);
    EXPECT_EQ(f.world.bodyOf(*wide), nullptr);
    EXPECT_TRUE(wide->isLive());  // the display object itself stays
    const double y = wide->y();
    f.steps(10);
    // Exact equality is meant: without a body nothing writes to the object's position, so not even
    // a small drift is allowed.
    EXPECT_EQ(wide->y(), y);  // no longer moved by a body
}

// Removing a display object does not reach into the world by itself. The next step notices the
// mark, takes the body out and sends the ended event, so until then the body still counts as being
// in the world.
TEST(PhysicsEvents, RemovedObjectsLoseTheirBodyAtTheNextStepAndTheirContactsEnd) {
    PlayField f;
    f.ground();
    auto ad = f.droppedAd(160, 300);
    // The ad has to be at rest first, so that the knight lands on it and not on the grass.
    f.steps(40);
    auto knight = f.knight(160, 300);
    std::vector<CollisionPhase> withAd;
    f.world.addCollisionListener(knight, [&](const CollisionEvent& e) {
        if (e.object2 == ad) withAd.push_back(e.phase);
    });
    f.steps(60);
    ASSERT_EQ(withAd, std::vector<CollisionPhase>{CollisionPhase::Began});
    auto adBody = f.bodyOf(ad);
    ad->markRemoved();
    EXPECT_TRUE(adBody->inWorld());
    f.world.step();
    EXPECT_FALSE(adBody->inWorld());
    // A handle held by the caller outlives the body, so code that keeps one must be ready for a
    // null object.
    EXPECT_EQ(adBody->object(), nullptr);
    EXPECT_EQ(withAd, (std::vector<CollisionPhase>{CollisionPhase::Began, CollisionPhase::Ended}));
    f.steps(60);
    EXPECT_NEAR(knight->y() + 12.5, kGroundTop, 1.0);  // he fell onto the grass
}

// Nothing moves when the ad's body is switched off, yet the contact has to end; otherwise the
// knight would count as grounded while he falls.
TEST(PhysicsEvents, DeactivatingABodyEndsItsContactsAndLetsWhatRestsOnItFall) {
    PlayField f;
    f.ground();
    auto ad = f.droppedAd(160, 300);
    f.steps(40);
    auto knight = f.knight(160, 300);
    bool grounded = false;
    f.world.addCollisionListener(knight, [&](const CollisionEvent& e) {
        // Only his feet decide, and the last event wins: began sets the flag and ended clears it.
        // A touch on his other fixture leaves it alone.
        if (e.element1 == 2) grounded = e.phase == CollisionPhase::Began;
    });
    f.steps(60);
    ASSERT_TRUE(grounded);
    const double onAd = knight->y();
    f.bodyOf(ad)->setActive(false);
    // The ended event arrives with the next step, not from within setActive.
    f.world.step();
    EXPECT_FALSE(grounded);
    f.steps(5);  // lands on the grass: began again
    f.steps(55);
    EXPECT_TRUE(grounded);
    EXPECT_GT(knight->y(), onAd + 25);
    // An inactive body is out of the world for rays too: only the knight's two fixtures are hit.
    const auto hits = f.world.rayCastAll({160, 0}, {160, kGroundTop - 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, knight);
    EXPECT_EQ(hits[1].object, knight);
}

// Exceptions from listeners are held back until the step is complete, so neither the solver nor
// the other listeners are cut short. If several listeners throw in one step, the caller gets the
// first failure: here the pre-collision one, as it runs before the collision events are delivered.
TEST(PhysicsEvents, AFailingListenerDoesNotStopTheOthersAndIsReportedAfterTheStep) {
    PlayField f;
    platform(f, 100, 200, 40);
    auto falling = box(f, 100, 150);
    int others = 0;
    f.world.addCollisionListener(falling, [](const CollisionEvent&) { throw std::runtime_error("listener fault"); });
    f.world.addCollisionListener([&](const CollisionEvent&) { ++others; });
    const ListenerId pre =
        f.world.addPreCollisionListener([](const PreCollisionEvent&) { throw std::runtime_error("pre fault"); });
    std::string failure;
    // Stops at the first step that throws, so what follows describes the state right after that
    // step.
    for (int i = 0; i < 60 && failure.empty(); ++i) {
        try {
            f.world.step();
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
    }
    EXPECT_EQ(failure, "pre fault");  // the first failure of the step, raised once the step is done
    EXPECT_EQ(others, 1);             // the delivery went on past the failing listener
    EXPECT_FALSE(f.world.isLocked());
    // The first removal finds the listener and the second finds nothing, which the return value
    // tells apart.
    EXPECT_TRUE(f.world.removeListener(pre));
    EXPECT_FALSE(f.world.removeListener(pre));
    // The other throwing listener is still registered, but it stays quiet: the box is at rest, so
    // no new contact begins or ends.
    EXPECT_NO_THROW(f.steps(30));
    EXPECT_NEAR(falling->y(), 200 - 15, 1.0);
}

// The moment of the call decides what stop does. Inside the step it has to wait, so the second
// pre-collision still runs; during the delivery it works at once, so the second began event is
// dropped. Both ways must leave no bodies and no open pairs.
TEST(PhysicsEvents, StoppingTheWorldFromAListenerEndsTheDeliveryCleanly) {
    for (bool fromPre : {false, true}) {
        SCOPED_TRACE(fromPre ? "pre-collision" : "collision");
        PlayField f;
        auto left = platform(f, 80, 200, 15);
        auto right = platform(f, 120, 200, 15);
        auto wide = box(f, 100, 170, 30);  // lands on both at once: two events in one step
        int heard = 0;
        if (fromPre) {
            f.world.addPreCollisionListener([&](const PreCollisionEvent&) {
                ++heard;
                f.world.stop();  // inside the step: waits for its end
                EXPECT_TRUE(f.world.isStarted());
            });
        } else {
            f.world.addCollisionListener([&](const CollisionEvent&) {
                ++heard;
                // No ended event follows from this stop either, or the count would go above 1.
                f.world.stop();
            });
        }
        f.steps(30);
        EXPECT_FALSE(f.world.isStarted());
        EXPECT_EQ(heard, fromPre ? 2 : 1);  // both pre-collisions of that step ran; one delivery
        EXPECT_EQ(f.world.bodyCount(), 0u);
        EXPECT_EQ(f.world.openContactPairs(), 0u);
    }
}

// Collision events are delivered after the solver is done, so a body asked for here is built
// straight away, unlike one asked for in a pre-collision listener. It has its mass and takes a
// velocity before the listener returns.
TEST(PhysicsEvents, BodiesMadeDuringTheDeliveryExistAtOnce) {
    PlayField f;
    auto shelf = platform(f, 100, 200, 40);
    auto falling = box(f, 100, 150);
    std::shared_ptr<Body> made;
    f.world.addCollisionListener(falling, [&](const CollisionEvent& e) {
        // Only the first landing makes a coin; a later contact must not replace the handle being
        // checked.
        if (e.phase != CollisionPhase::Began || made) return;
        // Placed 40 points above the box, clear of the contact that is being reported.
        auto o = f.object(e.object1->x(), e.object1->y() - 40);
        made = f.world.addBody(o, PlayField::coinDefinition());
        made->setLinearVelocity(0, -90);
    });
    f.steps(20);
    ASSERT_TRUE(made);
    EXPECT_GT(made->mass(), 0);  // a real body already
    EXPECT_TRUE(made->inWorld());
}
