// com.zarbix.scene.scene.cPause: the automatic pause. During a round (from `init` or `replay` of
// GAME until `over`) it watches the app: leaving it sends `pause` of GAME; coming back shows the
// "ready?" overlay over the frozen field (the knight included), with physics paused, and waits
// for a tap, which starts a countdown of 3, 2, 1 (each number shrinking and fading over the
// transitions' default time) before `resume` of GAME restarts the round. Outside rounds nothing is watched.
#include <memory>

#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix {

namespace {

using engine::Value;
using menus::method;

struct Pause : std::enable_shared_from_this<Pause> {
    orbo::Framework* fw;
    std::weak_ptr<engine::DisplayObject> overlay, text;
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
                if (e.type == engine::AppEventType::Suspended) menus::sendEvent(*self->fw, "GAME", "pause");
                if (e.type == engine::AppEventType::Resumed) self->showReady();
            });
        } else if (!on && appListener != 0) {
            app.remove(std::exchange(appListener, 0));
        }
    }

    void showReady() {
        const auto o = overlay.lock();
        if (!o || !o->isLive()) return;
        const Value self(o);
        if (orbo::getField(self, "active").truthy()) return;
        orbo::setField(self, "active", true);
        coverTheField(o);
        orbo::setField(self, "alpha", 1);
        fw->engine().physics().pause();
        std::weak_ptr<Pause> weak = weak_from_this();
        const Value wait = orbo::op(
            [weak](engine::Args a) {
                auto me = weak.lock();
                if (me && orbo::getField(engine::arg(a, 0), "phase") == "ended") me->startCountdown();
                return Value();
            },
            "cPause tap");
        waitForTap = wait.asFunction();
        method(self, "addEventListener", {"touch", wait});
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
        if (auto wait = waitForTap.lock()) method(self, "removeEventListener", {"touch", Value(wait)});
        orbo::setField(Value(text.lock()), "text", "4");
        step();
    }

    void showText(const char* content) {
        const Value t(text.lock());
        if (content) orbo::setField(t, "text", content);
        orbo::setField(t, "alpha", 1);
        orbo::setField(t, "xScale", textXScale);
        orbo::setField(t, "yScale", textYScale);
    }

    Value onComplete(void (Pause::*next)()) {
        std::weak_ptr<Pause> weak = weak_from_this();
        return orbo::op(
            [weak, next](engine::Args) {
                if (auto me = weak.lock()) ((*me).*next)();
                return Value();
            },
            "cPause countdown");
    }

    void step() {
        const Value t(text.lock()), self(overlay.lock());
        if (t.isNil() || self.isNil()) return;
        const Value transition = fw->global("transition");
        const std::string shown = orbo::getField(t, "text").toText();
        if (shown == "1") {
            menus::sendEvent(*fw, "GAME", "resume");
            fw->engine().physics().start();
            orbo::callField(transition, "to", {self, Value(engine::Table::make(
                                                           {{"alpha", 0},
                                                            {"transition", orbo::getField(fw->global("easing"), "inOutQuad")},
                                                            {"onComplete", onComplete(&Pause::finish)}}))});
            return;
        }
        double n = 0;
        Value(shown).toNumber(n);
        showText(std::to_string(static_cast<int>(n) - 1).c_str());
        orbo::callField(transition, "to", {t, Value(engine::Table::make({{"xScale", 0.8 * textXScale},
                                                                         {"yScale", 0.8 * textYScale},
                                                                         {"alpha", 0},
                                                                         {"onComplete", onComplete(&Pause::step)}}))});
    }

    void finish() {
        showText("ready?");
        if (auto o = overlay.lock()) orbo::setField(Value(o), "active", false);
    }
};

}  // namespace

engine::Value modules::zarbix_scene_scene_cPause(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            const Value view = engine::arg(a, 0);
            const engine::ObjectRef overlay = engine::toObject(view);
            const engine::ObjectRef text =
                engine::toObject(orbo::getField(orbo::getField(view, "collection"), "readyText"));
            if (!overlay || !text) throw orbo::Error("cPause: expects the pause overlay with its readyText, got " + view.toText());
            auto pause = std::make_shared<Pause>();
            pause->fw = f;
            pause->overlay = overlay;
            pause->text = text;
            pause->textXScale = text->get("xScale").asNumber(1);
            pause->textYScale = text->get("yScale").asNumber(1);
            orbo::setField(view, "active", false);
            // The subscription keeps the controller for as long as the framework runs.
            menus::subscribeNamespace(*f, "GAME", [pause](const engine::TableRef& r) {
                const Value phase = r->get("phase");
                if (phase == "init" || phase == "replay") pause->watchApp(true);
                if (phase == "over") pause->watchApp(false);
            }, "cPause rounds");
            return Value();
        },
        "cPause");
}

}  // namespace zarbix
