// com.zarbix.scene.scene.cOptions: the options overlay's touches. The overlay takes every touch,
// so nothing beneath it reacts; a touch that ends on a control acts on it: "close" removes the
// overlay, "music" and "sfx" switch the player's music and sound effects, "reset" asks through a
// native alert whether to reset the saved game (keeping the two switches).
#include <memory>

#include "com/orbo/AudioExtension.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/PlatformFlags.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/MenuSupport.h"
#include "com/zarbix/scene/scene/SceneMusic.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Group.h"
#include "engine/system/Alerts.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::Value;

// A switch row drawn for its state: opaque and "NAME on", or at half opacity and "NAME off".
void showSwitch(const ObjectRef& row, const std::string& name, bool on) {
    row->setAlpha(on ? 1 : 0.5);
    // The row's label, which vOptions names `textField`.
    if (auto label = std::dynamic_pointer_cast<orbo::BitmapText>(engine::toObject(row->get("textField"))))
        label->setText(Value(name + (on ? " on" : " off")));
}

void switchSfx(orbo::Framework& fw, const ObjectRef& row) {
    const bool on = !save::get(fw, save::sfx);
    showSwitch(row, "sfx", on);
    save::set(fw, save::sfx, on);
}

void switchMusic(orbo::Framework& fw, const ObjectRef& row) {
    const bool on = !save::get(fw, save::music);
    showSwitch(row, "music", on);
    save::set(fw, save::music, on);
    orbo::AudioExtension& music = orbo::audioExtension(fw);
    const int channel = music.currentBackgroundChannel();
    if (!on) {
        fw.engine().audio().fadeOut(channel, 300);
        return;
    }
    // At volume 0 the title tune no longer counts as playing, so it starts afresh.
    fw.engine().audio().setVolume(channel, 0);
    music.crossfadeBackground(Value(scene::kTitleTrack));
}

void askToReset(orbo::Framework& fw) {
    const bool ios = orbo::platformFlags(fw).ios;
    std::vector<std::string> buttons = ios ? std::vector<std::string>{"No", "Yes"} : std::vector<std::string>{"Yes", "No"};
    orbo::Framework* f = &fw;
    fw.engine().alerts().show("Reset Game", "Are you sure you want to reset your game data?", std::move(buttons),
                              [f](const engine::AlertAnswer& answer) {
                                  if (answer.action != "clicked" || answer.label != "Yes") return;
                                  orbo::DataStore& data = orbo::data(*f);
                                  const Value sfx = data.get("sfx"), music = data.get("music");
                                  data.reset();
                                  data.set("sfx", sfx);
                                  data.set("music", music);
                              });
}

struct Options {
    orbo::Framework* fw;
    std::weak_ptr<engine::DisplayObject> group;
    std::weak_ptr<engine::Function> touch;  // the listener that owns this state

    void onTouch(const Value& event) {
        const auto g = std::dynamic_pointer_cast<engine::Group>(group.lock());
        if (!g || !g->isLive()) return;
        const Value self{engine::ObjectRef(g)};
        const menus::Touch t = menus::Touch::of(event);
        if (t.is(engine::TouchPhase::Began) || t.is(engine::TouchPhase::Moved)) {
            if (!g->get("focus").truthy()) {
                g->set("focus", true);
                orbo::requestStageFocus(*fw, self, t.id);
            }
            return;
        }
        if (!t.is(engine::TouchPhase::Ended)) return;
        orbo::removeStageFocus(*fw, self);
        g->set("focus", false);
        ObjectRef hit;
        for (const auto& c : g->children())
            if (menus::strictlyInside(c, t.x, t.y)) hit = c;
        const Value name = hit ? hit->get("name") : Value();
        if (!name.isString()) return;
        menus::playSelect(*fw);
        if (name == "close") {
            if (auto listener = touch.lock()) kit::removeTouchListener(g, Value(listener));
            kit::remove(*fw, Value(engine::ObjectRef(g->parent())));
        } else if (name == "sfx") {
            switchSfx(*fw, hit);
        } else if (name == "music") {
            switchMusic(*fw, hit);
        } else if (name == "reset") {
            askToReset(*fw);
        }
    }
};

}  // namespace

engine::Value modules::zarbix_scene_scene_cOptions(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            const engine::ObjectRef group = engine::toObject(engine::arg(a, 0));
            if (!group) throw orbo::Error("cOptions: expects the options group, got " + engine::arg(a, 0).toText());
            const Value g(group);
            // The switches vOptions names on the group.
            const auto dimmed = [&group](const char* name) {
                if (const ObjectRef row = engine::toObject(group->get(name))) row->setAlpha(0.5);
            };
            if (!save::get(*f, save::music)) dimmed("music");
            if (!save::get(*f, save::sfx)) dimmed("sfx");
            // Owned by the group's touch listener, which the group's removal drops.
            auto options = std::make_shared<Options>();
            options->fw = f;
            options->group = group;
            // The keyboard's focus moves between the named controls; Escape closes.
            group->fields().set("keyFocusChildren", true);
            if (const auto close = engine::toObject(group->get("close"))) close->fields().set("keyRole", "back");
            const Value touch = orbo::op(
                [options](engine::Args t) {
                    options->onTouch(engine::arg(t, 0));
                    return Value();
                },
                "cOptions touch");
            options->touch = touch.asFunction();
            kit::addTouchListener(group, touch);
            return Value();
        },
        "cOptions");
}

}  // namespace zarbix
