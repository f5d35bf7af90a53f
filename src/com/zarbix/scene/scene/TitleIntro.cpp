/*
 * Sets the scene up for the title and plays the transitions that lead from there into a round.
 * enterTitle puts back what the intro changes: the menu, the cloud creature's place, the princess
 * and the knight. playIntro starts two chains side by side: the swoop, which leads through
 * carryOff to hop, and the caption, whose end starts the round. Only their durations keep the two
 * in step, so a change to one has to be weighed against the other.
 */
#include "com/zarbix/scene/scene/TitleIntro.h"

#include "com/orbo/Access.h"
#include "com/orbo/TransitionExtension.h"
#include "com/orbo/Error.h"
#include "com/orbo/content.h"
#include "com/zarbix/GameSettings.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Reports.h"
#include "com/zarbix/scene/scene/Knight.h"
#include "com/zarbix/scene/scene/RoundFlow.h"
#include "com/zarbix/scene/scene/SceneField.h"
#include "com/zarbix/scene/scene/SceneMusic.h"
#include "com/zarbix/scene/scene/SceneState.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/system/Urls.h"

namespace zarbix::scene {

namespace {

using engine::ObjectRef;
using engine::Table;
using engine::Value;

// Names in the scene's collection. fadeTitleElements fades them and enterTitle sets their alpha
// back to 1, so both walk this one list.
constexpr const char* kTitleElements[] = {"logo", "soundtrack", "gear", "scores", "nav"};

const orbo::ScreenMetrics& metrics(orbo::Framework& fw) { return orbo::screen(fw).metrics; }

// The credit's touch listener goes through the display methods' listener wrapper, so a touch
// on the credit is consumed.
void creditTouchable(orbo::Framework& fw, bool on) {
    SceneState& s = state(fw);
    const Value credit = entry(fw, "soundtrack");
    if (!on) {
        // Removal is given the same function value that was added, which is why the state keeps
        // it.
        if (!s.soundtrackTouch.isNil()) orbo::callField(credit, "removeEventListener", {credit, "touch", s.soundtrackTouch});
        s.soundtrackTouch = Value();
        return;
    }
    // Entering the title twice with no intro between must not add a second listener, or one tap
    // would open the page twice.
    if (!s.soundtrackTouch.isNil()) return;
    orbo::Framework* f = &fw;
    s.soundtrackTouch = orbo::op(
        [f](engine::Args a) {
            if (!kit::Touch::of(engine::arg(a, 0)).is(engine::TouchPhase::Ended)) return Value(true);
            kit::playEffect(*f, catalog::Sfx::select);
            f->engine().urls().open(gameSettings(*f).soundtrackPage);
            return Value(true);
        },
        "soundtrack credit");
    orbo::callField(credit, "addEventListener", {credit, "touch", s.soundtrackTouch});
}

// The knight stands still again and turns round, then hops.
void hop(orbo::Framework& fw, const std::shared_ptr<Knight>& knight, const ObjectRef& group) {
    if (const auto walk = knight->walkSprite()) {
        walk->pause();
        walk->setVisible(false);
    }
    if (const auto idle = knight->idleSprite()) idle->setVisible(true);
    mirrorKnight(fw);
    // The hop needs a physics body; without one he only turns round.
    if (auto body = fw.engine().physics().bodyOf(*group)) body->applyLinearImpulseAtCentre(0, Knight::kJumpImpulse);
}

// The princess is gone; the knight walks to the centre and the cloud creature flies off.
void carryOff(orbo::Framework& fw) {
    SceneState& s = state(fw);
    if (const ObjectRef princess = entryObject(fw, "princess")) princess->setVisible(false);
    if (const ObjectRef group = engine::toObject(s.knight)) {
        // A missing controller is tolerated: the knight still slides to the centre, without the
        // walking sprite and the hop. The completion handler below holds the controller itself, so
        // it stays alive for the 150 ms walk.
        const std::shared_ptr<Knight> knight = s.knightController.lock();
        if (const auto idle = knight ? knight->idleSprite() : nullptr) idle->setVisible(false);
        if (const auto walk = knight ? knight->walkSprite() : nullptr) {
            walk->setVisible(true);
            walk->play();
        }
        orbo::Framework* f = &fw;
        orbo::transitionTo(fw, group, {.x = metrics(fw).centerX, .time = 150, .transition = engine::easingByName("linear"),
                                       .onComplete = [f, knight](const ObjectRef& o) {
                                           if (knight) hop(*f, knight, o);
                                       }});
    }
    const ObjectRef cloud = entryObject(fw, "cloudGuy");
    if (!cloud) return;
    // The flight ends past the right edge, near the top: a cloud 60 points high stops at y =
    // screenTop + 50.
    orbo::transitionTo(fw, cloud, {.x = metrics(fw).screenRight + 100,
                                   .y = metrics(fw).screenTop + cloud->contentHeight() / 2 + 20,
                                   .time = 600,
                                   .transition = engine::easingByName("inQuad")});
}

// The cloud creature swoops down on the princess.
void swoop(orbo::Framework& fw) {
    const ObjectRef cloud = entryObject(fw, "cloudGuy");
    const ObjectRef princess = entryObject(fw, "princess");
    if (!cloud || !princess) throw orbo::Error("the scene lacks its cloud creature or its princess for the intro");
    if (cloud->xScale() < 0) cloud->setXScale(-cloud->xScale());
    // Only y is set, so the swoop starts above the screen at the x the cloud already has, the
    // parked one when the intro follows the title.
    cloud->setY(metrics(fw).screenTop - cloud->contentHeight());
    kit::playEffect(fw, catalog::Sfx::ohNo);
    orbo::Framework* f = &fw;
    orbo::transitionTo(fw, cloud, {.x = princess->x(), .y = princess->y() + 10, .time = 900,
                                   .transition = engine::easingByName("outQuad"),
                                   .onComplete = [f](const ObjectRef&) { carryOff(*f); }});
}

}  // namespace

void parkCloudGuy(orbo::Framework& fw) {
    if (const ObjectRef cloud = entryObject(fw, "cloudGuy")) cloud->setX(metrics(fw).screenLeft - 100);
}

void enterTitle(orbo::Framework& fw) {
    SceneState& s = state(fw);
    for (const char* name : kTitleElements)
        if (const ObjectRef element = entryObject(fw, name)) element->setAlpha(1);
    parkCloudGuy(fw);
    restartPhysics(fw);
    // The old knight goes before the new one is rendered, or renderKnight would overwrite the
    // fields that lead to him and leave him on the stage.
    removeKnight(fw);
    renderKnight(fw, crowned(fw));
    // carryOff hides the princess, so her visibility is set again along with her place and alpha.
    if (const ObjectRef princess = entryObject(fw, "princess")) {
        princess->setX(metrics(fw).centerX - 30);
        princess->setY(metrics(fw).screenBottom - 135);
        princess->setVisible(true);
        princess->setAlpha(1);
    }
    crossfade(fw, kTitleTrack);
    creditTouchable(fw, true);
    s.roundOver = false;
    resetManagers(fw);
}

void fadeTitleElements(orbo::Framework& fw) {
    // fadeOut is the display methods' fade (it cancels a running fade and keeps its record).
    for (const char* name : kTitleElements) {
        const Value element = entry(fw, name);
        orbo::callField(element, "fadeOut", {element, 250});
    }
    // The credit stops reacting at once, while its 250 ms fade is still running.
    creditTouchable(fw, false);
}

void playIntro(orbo::Framework& fw) {
    fadeTitleElements(fw);
    const orbo::ScreenMetrics& m = metrics(fw);
    auto group = Table::make({{"isGroup", true}, {"anchorChildren", true}, {"_orient", true}, {"_x", 0.5}, {"_y", 0.5}, {"z", 100}});
    auto rect = Table::make({{"width", m.screenWidth}, {"height", m.screenHeight}, {"alpha", 0}, {"group", "group"}});
    const orbo::stage::SceneRootRef overlay =
        renderAbove(fw, Value(Table::make({{"group", group}, {"rect", rect}, {"text", "~vLevelText"}}))).root;
    // The overlay is rendered before the swoop begins, so it stays hidden until the transition
    // below raises it.
    overlay->setAlpha(0);
    crossfade(fw, randomTrack(fw));

    // The caption shows after the swoop, stays a second, and the round starts as it goes.
    orbo::Framework* f = &fw;
    // Counted from this call, the caption rises from 1800 to 2200 ms, stays until 3200 and is gone
    // at 3400, when the round starts. Meanwhile the swoop ends at 900, the hop comes at 1050 and
    // the cloud creature is away by 1500, before the caption appears.
    orbo::transitionTo(fw, overlay, {.alpha = 1, .time = 400, .delay = 1800, .onComplete = [f](const ObjectRef& shown) {
        orbo::transitionTo(*f, shown, {.alpha = 0, .time = 200, .delay = 1000, .onComplete = [f](const ObjectRef& gone) {
            kit::remove(*f, Value(gone));
            startRound(*f);
        }});
    }});
    swoop(fw);
}

}  // namespace zarbix::scene
