// com.zarbix.scene.scene.cNav: the title menu's touches and its ending lock. A press highlights
// the button under the finger; the release acts on the button it ends on (play, store or ending
// of NAVIGATION, or the locked-ending notice) and switches the menu off until the title screen is
// back, the store opened from here closes (unless the ending was bought in it), or the notice is
// dismissed. The ending button looks locked (greyed, dimmed) while the ending is not owned.
#include <memory>

#include "com/orbo/DisplayMethods.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/LockedEndingNotice.h"
#include "com/zarbix/scene/scene/MenuSupport.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace zarbix {

namespace {

using engine::Value;

constexpr const char* kButtons[] = {"play", "store", "ending"};

// The ending button's look: greyed (fully desaturated) at 75 % while locked, plain when unlocked.
void setEndingLook(const engine::ObjectRef& ending, bool unlocked) {
    if (!ending) return;
    if (auto image = std::dynamic_pointer_cast<engine::Image>(ending)) image->setDesaturate(unlocked ? 0 : 1);
    ending->setAlpha(unlocked ? 1 : 0.75);
}

struct Nav : std::enable_shared_from_this<Nav> {
    orbo::Framework* fw;
    std::weak_ptr<engine::DisplayObject> group;
    Value touch;           // the menu's touch listener
    Value closingStore;    // the "closing_store_menu" subscriber while it listens
    bool enabled = false;

    Value groupValue() const { return Value(group.lock()); }

    engine::ObjectRef child(const char* name) const {
        auto g = std::dynamic_pointer_cast<engine::Group>(group.lock());
        if (!g) return nullptr;
        for (const auto& c : g->children())
            if (c->get("name") == name) return c;
        return nullptr;
    }

    void setEnabled(bool on) {
        const engine::ObjectRef g = group.lock();
        if (!g || on == enabled) return;
        enabled = on;
        if (on) kit::addTouchListener(g, touch);
        else kit::removeTouchListener(g, touch);
    }

    void listenToClosingStore(bool on) {
        if (on == !closingStore.isNil()) return;
        if (on) {
            std::weak_ptr<Nav> weak = weak_from_this();
            closingStore = ev::subscribeClosing(*fw, ev::Closing::storeMenu, [weak] {
                if (auto self = weak.lock()) self->setEnabled(true);
            }, "cNav closing store");
        } else {
            ev::unsubscribeClosing(*fw, ev::Closing::storeMenu, std::exchange(closingStore, Value()));
        }
    }

    void showOwnedLook() { setEndingLook(child("ending"), save::owns(*fw, catalog::kBeatTheGame)); }

    void highlight(double x, double y) {
        for (const char* name : kButtons) {
            const engine::ObjectRef c = child(name);
            const double grey = menus::strictlyInside(c, x, y) ? 0.5 : 1;
            kit::setFill(c, {grey, grey, grey});
        }
    }

    void onTouch(const Value& event) {
        const engine::ObjectRef g = group.lock();
        if (!g) return;
        const menus::Touch touch = menus::Touch::of(event);
        const double x = touch.x, y = touch.y;
        if (touch.is(engine::TouchPhase::Began) || touch.is(engine::TouchPhase::Moved)) {
            if (!g->get("focus").truthy()) {
                g->set("focus", true);
                orbo::requestStageFocus(*fw, Value(g), touch.id);
            }
            highlight(x, y);
        } else if (touch.is(engine::TouchPhase::Ended)) {
            menus::playSelect(*fw);
            orbo::removeStageFocus(*fw, Value(g));
            g->set("focus", false);
            const char* hit = nullptr;
            for (const char* name : kButtons)
                if (menus::strictlyInside(child(name), x, y)) hit = name;
            for (const char* name : kButtons) kit::setFill(child(name), {1, 1, 1});
            if (!hit) return;
            setEnabled(false);
            act(hit);
        }
    }

    void act(std::string_view hit) {
        if (hit == "play") {
            ev::send<ev::Navigation>(*fw, ev::Navigation::play);
            listenToClosingStore(false);
        } else if (hit == "store") {
            ev::send<ev::Navigation>(*fw, ev::Navigation::store);
        } else if (save::owns(*fw, catalog::kBeatTheGame)) {
            ev::send<ev::Navigation>(*fw, ev::Navigation::ending);
            listenToClosingStore(false);
        } else {
            std::weak_ptr<Nav> weak = weak_from_this();
            menus::showLockedEndingNotice(*fw, [weak] {
                if (auto self = weak.lock()) self->setEnabled(true);
            });
        }
    }
};

}  // namespace

engine::Value modules::zarbix_scene_scene_cNav(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            const engine::ObjectRef group = engine::toObject(engine::arg(a, 0));
            if (!group) throw orbo::Error("cNav: expects the menu group, got " + engine::arg(a, 0).toText());
            auto nav = std::make_shared<Nav>();
            nav->fw = f;
            nav->group = group;
            group->fields().set("keyFocusChildren", true);  // the keyboard's focus moves between play, store and ending
            std::weak_ptr<Nav> weak = nav;
            nav->touch = orbo::op(
                [weak](engine::Args t) {
                    if (auto self = weak.lock()) self->onTouch(engine::arg(t, 0));
                    return Value();
                },
                "cNav touch");
            // The subscriptions keep the controller alive for as long as the framework runs.
            ev::subscribe<ev::Navigation>(*f, [nav](const ev::Received<ev::Navigation>& e) {
                if (e.phase == ev::Navigation::play_purchased_ending) {
                    // Bought from the title store: the store's closing enabled the menu a moment
                    // ago, but the ending takes the screen until the next `title`.
                    nav->setEnabled(false);
                    nav->listenToClosingStore(false);
                }
                if (e.phase != ev::Navigation::title) return;
                nav->setEnabled(true);
                nav->listenToClosingStore(true);
                nav->showOwnedLook();
            }, "cNav navigation");
            ev::subscribe<ev::Data>(*f, [weak](const ev::Received<ev::Data>& e) {
                auto self = weak.lock();
                const auto set = e.as<ev::DataSet>();
                if (!self || !set || set->key != save::storeFlag(catalog::kBeatTheGame)) return;
                setEndingLook(self->child("ending"), set->value.truthy());
            }, "cNav ending look");
            group->set("focus", false);
            nav->showOwnedLook();
            nav->listenToClosingStore(true);
            nav->setEnabled(true);
            return Value();
        },
        "cNav");
}

}  // namespace zarbix
