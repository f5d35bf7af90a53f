// com.zarbix.scene.scene.vOptions: the options overlay, a group centred on the screen over a dark
// backdrop: a close mark, the title, the music and sound-effect switches and the game reset. Each
// control is a named child with an invisible touch area around it, so that a finger finds it
// easily; cOptions handles the touches.
#include <memory>

#include "com/orbo/BitmapText.h"
#include "com/orbo/Colour.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

namespace {

using engine::GroupRef;
using engine::ObjectRef;
using engine::Value;
using Text = std::shared_ptr<orbo::BitmapText>;

void colour(const Text& t, const char* hex) {
    const Value channels[] = {Value(hex)};
    if (const auto c = orbo::colourFromArgs(channels)) t->setFillColor(*c);
}

struct Layout {
    orbo::Framework& fw;
    GroupRef group;
    double cx, cy;

    // A bitmap text of the pixel font, centred on its position unless anchored otherwise.
    Text text(const char* content, double size, double kerning = 0, double anchorX = 0.5) const {
        const Text t = orbo::newBitmapText(fw, {.text = content, .font = kit::pixelFont(fw), .fontSize = size, .kerning = kerning, .shadowColor = {}});
        t->row()->setAnchorX(anchorX);
        t->row()->setAnchorY(0.5);
        colour(t, "fff");
        return t;
    }

    // An invisible rectangle that takes touches, centred on (x, y) in its parent.
    void touchArea(const GroupRef& parent, double x, double y, double w, double h) const {
        const auto r = orbo::newRect(fw, {.parent = parent, .x = x, .y = y, .width = w, .height = h});
        r->setVisible(false);
        r->setHitTestable(true);
    }

    GroupRef control(const char* name, double y) const {
        const GroupRef c = orbo::newGroup(fw, orbo::GroupDef{});
        menus::insert(fw, group, c);
        c->set("name", name);
        c->setY(y);
        return c;
    }

    // A switch: the sprite, its label 30 points to the right and a touch area `wf` x `hf` times
    // the label's size around the label; centred across the screen by its sprite and label.
    GroupRef row(const char* name, const char* label, double y, double wf, double hf) const {
        const GroupRef r = control(name, y);
        const ObjectRef sprite = kit::sprites(fw).still(name);
        menus::insert(fw, r, sprite);
        const Text t = text(label, 16, 0, 0);
        menus::insert(fw, r, t);
        t->row()->setX(30);
        const engine::Bounds b = t->contentBounds();
        const double tw = b.width(), th = b.height();
        touchArea(r, 30 + tw / 2, 0, wf * tw, hf * th);
        // From the sprite's left edge to the label's right edge, centred on the group's centre.
        const double spriteWidth = sprite->contentBounds().width();
        r->setX(-(30 + tw - spriteWidth / 2) / 2);
        // The label cOptions rewrites when the switch changes.
        r->set("textField", Value(t));
        return r;
    }
};

}  // namespace

engine::Value modules::zarbix_scene_scene_vOptions(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            const orbo::ScreenMetrics& screen = orbo::screen(*f).metrics;
            const GroupRef group = orbo::newGroup(*f, orbo::GroupDef{});
            Layout l{*f, group, screen.centerX, screen.centerY};
            group->setX(l.cx);
            group->setY(l.cy);
            const double w = screen.screenWidth, h = screen.screenHeight;

            const auto backdrop = orbo::newRect(*f, {.parent = group, .x = 0, .y = 0, .width = w, .height = h});
            kit::setFill(backdrop, {0, 0, 0});
            backdrop->setAlpha(220.0 / 255.0);

            const GroupRef close = l.control("close", screen.screenTop + 20 - l.cy);
            close->setX(screen.screenRight - 20 - l.cx);
            menus::insert(*f, close, l.text("x", 16));
            l.touchArea(close, 0, 0, 60, 60);

            const Text title = l.text("options", 30);
            menus::insert(*f, group, title);
            title->row()->setY(-170);
            colour(title, "43b047");

            const bool music = save::get(*f, save::music), sfx = save::get(*f, save::sfx);
            const GroupRef musicRow = l.row("music", music ? "music on" : "music off", -75, 2.2, 5);
            const GroupRef sfxRow = l.row("sfx", sfx ? "sfx on" : "sfx off", 20, 2.5, 5);

            const GroupRef reset = l.control("reset", 110);
            const Text resetText = l.text("reset game", 16, 1);
            menus::insert(*f, reset, resetText);
            const engine::Bounds rb = resetText->contentBounds();
            l.touchArea(reset, 0, 0, 1.5 * rb.width(), 4 * rb.height());

            // The controls by name, for cOptions and the keyboard's focus.
            group->set("music", Value(musicRow));
            group->set("sfx", Value(sfxRow));
            group->set("reset", Value(reset));
            group->set("close", Value(close));
            group->set("z", 5);
            group->set("_controller", "scene.scene.cOptions");
            return Value(group);
        },
        "vOptions");
}

}  // namespace zarbix
