// com.zarbix.scene.scene.cControls: the controller of the touch controls. It turns touches on the
// two areas into `button` events of CONTROLS, permits at most two fingers during a round through
// Multitouch (one for running, one for jumping) and shows the controls only from `init` or
// `replay` of GAME to `over`.
// Ownership: its GAME subscriber holds the controller; the touch handlers hold it weakly and the
// controller holds its objects weakly. Each area keeps `hasFocus` (it holds the stage's touch
// focus for the touch that began on it); the focus is released for that touch alone, so the other
// finger keeps its own.
#include <optional>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/TransitionExtension.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Reports.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

struct Controls : std::enable_shared_from_this<Controls> {
    struct Area {
        const char* name;  // the entry name, sent as `buttonName`
        bool arrows;
        std::weak_ptr<engine::DisplayObject> object;
        Value handler;  // the touch listener while attached
        Value heldId;   // the touch holding the focus
    };

    explicit Controls(orbo::Framework& fw) : fw(fw) {}

    void start();
    void stop();
    bool touch(Area& area, const TableRef& event);
    void send(const ev::ControlsButton& press) { ev::send(fw, press); }
    void fadeTo(double alpha, double ms);
    // The Multitouch plugin speaks by name only.
    Value multitouch(const char* op, std::initializer_list<Value> args) {
        return orbo::callField(fw.global("Multitouch"), op, args);
    }

    orbo::Framework& fw;
    std::weak_ptr<engine::DisplayObject> root;
    Area jump{"jumpTouch", false, {}, {}, {}};
    Area arrow{"arrowTouch", true, {}, {}, {}};
    engine::TransitionHandle fade;  // the running fade of the group
};

bool Controls::touch(Area& area, const TableRef& event) {
    ObjectRef o = area.object.lock();
    if (!o) return true;
    const Value id = event->get("id");
    if (!multitouch("isPermitted", {id}).truthy()) return true;
    const std::optional<engine::TouchPhase> phase = kit::Touch::of(Value(event)).phase;
    using engine::TouchPhase;
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        if (!o->get("hasFocus").truthy()) {
            multitouch("add", {id});
            o->set("hasFocus", true);
            area.heldId = id;
            std::optional<int> touchId;
            if (id.isNumber()) touchId = static_cast<int>(id.asNumber());
            orbo::requestStageFocus(fw, Value(o), touchId);
        }
        if (!area.arrows) {
            send({.buttonName = area.name, .buttonPhase = phase, .direction = std::nullopt});
        } else {
            const double x = event->get("x").asNumber();
            const engine::Bounds b = o->contentBounds();
            // A finger that slides out sideways sends nothing, so the knight keeps running.
            if (x >= b.xMin && x <= b.xMax)
                send({.buttonName = area.name, .buttonPhase = phase, .direction = x > o->x() ? 1 : -1});
        }
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        multitouch("remove", {id});
        o->set("hasFocus", false);
        area.heldId = Value();
        std::optional<int> touchId;
        if (id.isNumber()) touchId = static_cast<int>(id.asNumber());
        orbo::requestStageFocus(fw, Value(), touchId);
        if (area.arrows) send({.buttonName = "arrows", .buttonPhase = phase, .direction = std::nullopt});
    }
    return true;
}

void Controls::fadeTo(double alpha, double ms) {
    ObjectRef group = root.lock();
    if (!group) return;
    if (fade) fw.engine().transitions().cancel(fade);
    fade = orbo::transitionTo(fw, group, {.alpha = alpha, .time = ms, .transition = engine::easingByName("inOutQuad")});
}

void Controls::start() {
    std::weak_ptr<Controls> weak = weak_from_this();
    for (Area* area : {&jump, &arrow}) {
        ObjectRef o = area->object.lock();
        if (!o || !area->handler.isNil()) continue;
        area->handler = orbo::op(
            [weak, area](Args a) {
                auto self = weak.lock();
                const Value event = engine::arg(a, 0);
                if (!self || !event.isTable()) return Value(true);
                return Value(self->touch(*area, event.asTable()));
            },
            std::string("controls ") + area->name);
        orbo::callField(Value(o), "addEventListener", {Value(o), "touch", area->handler});
        o->setKeyFocusable(false);  // held, not pressed: the keys run and jump directly
    }
    fadeTo(0.8, 300);
    multitouch("clear", {});
    multitouch("limit", {2});
}

void Controls::stop() {
    for (Area* area : {&jump, &arrow}) {
        ObjectRef o = area->object.lock();
        if (o && o->get("hasFocus").truthy())
            touch(*area, Table::make({{"name", "touch"}, {"phase", "cancelled"}, {"id", area->heldId}, {"target", Value(o)}}));
        if (o && !area->handler.isNil()) orbo::callField(Value(o), "removeEventListener", {Value(o), "touch", area->handler});
        area->handler = Value();
    }
    fadeTo(0, 200);
    // Cleared first, so the lower limit never fails.
    multitouch("clear", {});
    multitouch("limit", {1});
}

}  // namespace

engine::Value modules::zarbix_scene_scene_cControls(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](Args a) {
            const Value view = engine::arg(a, 0);
            ObjectRef group = engine::toObject(view);
            const Value collection = group ? group->get("collection") : Value();
            const auto part = [&collection](const char* name) {
                return collection.isTable() ? engine::toObject(collection.asTable()->index(Value(name))) : nullptr;
            };
            auto controls = std::make_shared<Controls>(*f);
            controls->root = group;
            controls->jump.object = part("jumpTouch");
            controls->arrow.object = part("arrowTouch");
            if (!group || !controls->jump.object.lock() || !controls->arrow.object.lock())
                throw orbo::Error("cControls: expects the controls group with its arrowTouch and jumpTouch areas");
            if (ObjectRef left = part("leftArrowSprite"))
                left->setXScale(-left->xScale());  // the one picture points right; mirrored it points left
            ev::subscribe<ev::Game>(*f, [controls](const ev::Received<ev::Game>& e) {
                if (e.phase == ev::Game::init || e.phase == ev::Game::replay)
                    controls->start();
                else if (e.phase == ev::Game::over)
                    controls->stop();
            }, "controls");
            return Value();
        },
        "cControls");
}

}  // namespace zarbix
