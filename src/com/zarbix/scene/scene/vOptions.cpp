// com.zarbix.scene.scene.vOptions: the options overlay, a group centred on the screen over a dark
// backdrop: a close mark, the title, the music and sound-effect switches and the game reset. Each
// control is a named child with an invisible touch area around it, so that a finger finds it
// easily; cOptions handles the touches.
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::Value;
using menus::method;

struct Layout {
    orbo::Framework& fw;
    Value display, group;
    double cx, cy;

    // A bitmap text of the pixel font, centred on its position unless anchored otherwise.
    Value text(const char* content, double size, double kerning = 0, double anchorX = 0.5) const {
        const Value t = orbo::callField(display, "newBitmapText",
                                        {Value(engine::Table::make({{"text", content},
                                                                    {"font", fw.global("pixel")},
                                                                    {"fontSize", size},
                                                                    {"kerning", kerning}}))});
        orbo::setField(t, "anchorX", anchorX);
        orbo::setField(t, "anchorY", 0.5);
        method(t, "setFillColor", {"fff"});
        return t;
    }

    // An invisible rectangle that takes touches, centred on (x, y) in its parent.
    Value touchArea(const Value& parent, double x, double y, double w, double h) const {
        const Value r = orbo::callField(display, "newRect", {parent, x, y, w, h});
        orbo::setField(r, "isVisible", false);
        orbo::setField(r, "isHitTestable", true);
        return r;
    }

    Value control(const char* name, double y) const {
        const Value c = orbo::callField(display, "newGroup", {});
        method(group, "insert", {c});
        orbo::setField(c, "name", name);
        orbo::setField(c, "y", y);
        return c;
    }

    // A switch: the sprite, its label 30 points to the right and a touch area `wf` x `hf` times
    // the label's size around the label; centred across the screen by its sprite and label.
    Value row(const char* name, const char* label, double y, double wf, double hf) const {
        const Value r = control(name, y);
        const Value sprites = fw.global("SPRITES");
        const Value sprite = orbo::callField(sprites, "still", {sprites, name});
        method(r, "insert", {sprite});
        const Value t = text(label, 16, 0, 0);
        method(r, "insert", {t});
        orbo::setField(t, "x", 30);
        const engine::Bounds b = engine::toObject(t)->contentBounds();
        const double tw = b.width(), th = b.height();
        touchArea(r, 30 + tw / 2, 0, wf * tw, hf * th);
        // From the sprite's left edge to the label's right edge, centred on the group's centre.
        const double spriteWidth = engine::toObject(sprite)->contentBounds().width();
        orbo::setField(r, "x", -(30 + tw - spriteWidth / 2) / 2);
        orbo::setField(r, "textField", t);
        return r;
    }
};

}  // namespace

engine::Value modules::zarbix_scene_scene_vOptions(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            orbo::DataStore& data = orbo::data(*f);
            const Value display = f->global("display");
            const Value group = orbo::callField(display, "newGroup", {});
            Layout l{*f, display, group, menus::metric(*f, "centerX"), menus::metric(*f, "centerY")};
            orbo::setField(group, "x", l.cx);
            orbo::setField(group, "y", l.cy);
            const double w = menus::metric(*f, "screenWidth"), h = menus::metric(*f, "screenHeight");

            const Value backdrop = orbo::callField(display, "newRect", {group, 0, 0, w, h});
            method(backdrop, "setFillColor", {0, 0, 0});
            orbo::setField(backdrop, "alpha", 220.0 / 255.0);

            const Value close = l.control("close", menus::metric(*f, "screenTop") + 20 - l.cy);
            orbo::setField(close, "x", menus::metric(*f, "screenRight") - 20 - l.cx);
            method(close, "insert", {l.text("x", 16)});
            l.touchArea(close, 0, 0, 60, 60);

            const Value title = l.text("options", 30);
            method(group, "insert", {title});
            orbo::setField(title, "y", -170);
            method(title, "setFillColor", {"43b047"});

            const bool music = data.get("music").truthy(), sfx = data.get("sfx").truthy();
            const Value musicRow = l.row("music", music ? "music on" : "music off", -75, 2.2, 5);
            const Value sfxRow = l.row("sfx", sfx ? "sfx on" : "sfx off", 20, 2.5, 5);

            const Value reset = l.control("reset", 110);
            const Value resetText = l.text("reset game", 16, 1);
            method(reset, "insert", {resetText});
            const engine::Bounds rb = engine::toObject(resetText)->contentBounds();
            l.touchArea(reset, 0, 0, 1.5 * rb.width(), 4 * rb.height());

            orbo::setField(group, "music", musicRow);
            orbo::setField(group, "sfx", sfxRow);
            orbo::setField(group, "reset", reset);
            orbo::setField(group, "close", close);
            orbo::setField(group, "z", 5);
            orbo::setField(group, "_controller", "scene.scene.cOptions");
            return group;
        },
        "vOptions");
}

}  // namespace zarbix
