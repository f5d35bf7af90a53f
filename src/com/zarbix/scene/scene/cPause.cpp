// com.zarbix.scene.scene.cPause: the automatic pause. During a round (from `init` or `replay` of
// GAME until `over`) it watches the app: leaving it sends `pause` of GAME; coming back shows the
// "ready?" overlay over the frozen field (the knight included), with physics paused, and waits
// for a tap, which starts a countdown of 3, 2, 1 (each number shrinking and fading over the
// transitions' default time) before `resume` of GAME restarts the round. Outside rounds nothing is watched.
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/TransitionExtension.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Reports.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::Value;

// The overlay's `active` field tells the scene's other parts that the overlay shows.
struct Pause : std::enable_shared_from_this<Pause> {
    orbo::Framework* fw;
    std::weak_ptr<engine::DisplayObject> overlay;
    std::weak_ptr<orbo::BitmapText> text;  // "ready?", then the countdown; its geometry lives on its row
    double textXScale = 1, textYScale = 1;  // the text's full size
    engine::ListenerId appListener = 0;
    std::weak_ptr<engine::Function> waitForTap;  // held by the overlay while it waits

    void watchApp(bool on) {
        engine::AppEvents& app = fw->engine().app();
        if (on && appListener == 0) {
            std::weak_ptr<Pause> weak = weak_from_this();
            appListener = app.add([weak](const engine::AppEvent& e) {
                auto self = weak.lock();
                if (!self) return;
                if (e.type == engine::AppEventType::Suspended) ev::send<ev::Game>(*self->fw, ev::Game::pause);
                if (e.type == engine::AppEventType::Resumed) self->showReady();
            });
        } else if (!on && appListener != 0) {
            app.remove(std::exchange(appListener, 0));
        }
    }

    void showReady() {
        const auto o = overlay.lock();
        if (!o || !o->isLive()) return;
        if (o->get("active").truthy()) return;
        o->set("active", true);
        coverTheField(o);
        o->setAlpha(1);
        fw->engine().physics().pause();
        std::weak_ptr<Pause> weak = weak_from_this();
        const Value wait = orbo::op(
            [weak](engine::Args a) {
                auto me = weak.lock();
                if (me && kit::Touch::of(engine::arg(a, 0)).is(engine::TouchPhase::Ended)) me->startCountdown();
                return Value();
            },
            "cPause tap");
        waitForTap = wait.asFunction();
        // Through the display methods' listener wrapper, which consumes the tap.
        const Value self(o);
        orbo::callField(self, "addEventListener", {self, "touch", wait});
    }

    // The knight and the world bounds are groups of their own above the scene, so the overlay
    // moves to the front of the stage (where it stays, at the same place on screen) to dim them too.
    void coverTheField(const engine::ObjectRef& o) {
        const auto parent = o->parent();
        const engine::GroupRef& stage = fw->engine().display().stage();
        if (!parent || parent == stage) {
            if (parent) o->toFront();
            return;
        }
        const engine::Point at = parent->localToContent(o->x(), o->y());
        stage->insert(o);
        o->setPosition(at.x, at.y);
    }

    void startCountdown() {
        const Value self(overlay.lock());
        if (auto wait = waitForTap.lock()) orbo::callField(self, "removeEventListener", {self, "touch", Value(wait)});
        if (auto t = text.lock()) t->setText(Value("4"));
        step();
    }

    void showText(const char* content) {
        const auto t = text.lock();
        if (!t) return;
        if (content) t->setText(Value(content));
        const engine::GroupRef& row = t->row();
        row->setAlpha(1);
        row->setXScale(textXScale);
        row->setYScale(textYScale);
    }

    std::function<void(const ObjectRef&)> then(void (Pause::*next)()) {
        std::weak_ptr<Pause> weak = weak_from_this();
        return [weak, next](const ObjectRef&) {
            if (auto me = weak.lock()) ((*me).*next)();
        };
    }

    // Each number shrinks and fades over the transitions' default time; after 1 the round resumes.
    void step() {
        const auto t = text.lock();
        const ObjectRef self = overlay.lock();
        if (!t || !self) return;
        const std::string shown = t->text();
        if (shown == "1") {
            ev::send<ev::Game>(*fw, ev::Game::resume);
            fw->engine().physics().start();
            orbo::transitionTo(*fw, self, {.alpha = 0, .transition = engine::easingByName("inOutQuad"), .onComplete = then(&Pause::finish)});
            return;
        }
        double n = 0;
        Value(shown).toNumber(n);
        showText(std::to_string(static_cast<int>(n) - 1).c_str());
        orbo::transitionTo(*fw, t, {.xScale = 0.8 * textXScale, .yScale = 0.8 * textYScale, .alpha = 0, .onComplete = then(&Pause::step)});
    }

    void finish() {
        showText("ready?");
        if (auto o = overlay.lock()) o->set("active", false);
    }
};

}  // namespace

engine::Value modules::zarbix_scene_scene_cPause(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            const Value view = engine::arg(a, 0);
            const ObjectRef overlay = engine::toObject(view);
            const Value collection = overlay ? overlay->get("collection") : Value();
            const auto text = std::dynamic_pointer_cast<orbo::BitmapText>(
                collection.isTable() ? engine::toObject(collection.asTable()->index(Value("readyText"))) : nullptr);
            if (!overlay || !text) throw orbo::Error("cPause: expects the pause overlay with its readyText, got " + view.toText());
            auto pause = std::make_shared<Pause>();
            pause->fw = f;
            pause->overlay = overlay;
            pause->text = text;
            pause->textXScale = text->row()->xScale();
            pause->textYScale = text->row()->yScale();
            overlay->set("active", false);
            // The subscription keeps the controller for as long as the framework runs.
            ev::subscribe<ev::Game>(*f, [pause](const ev::Received<ev::Game>& e) {
                if (e.phase == ev::Game::init || e.phase == ev::Game::replay) pause->watchApp(true);
                if (e.phase == ev::Game::over) pause->watchApp(false);
            }, "cPause rounds");
            return Value();
        },
        "cPause");
}

}  // namespace zarbix
