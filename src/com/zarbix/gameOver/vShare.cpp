// com.zarbix.gameOver.vShare: the share overlay. On Android there is no panel: the view writes the
// share picture and opens the platform's share sheet at once, pays the reward when the post went
// through, logs "Facebook Share", then announces "closing_share_menu" and removes its (empty)
// overlay. Elsewhere it is the choices panel (Twitter, Facebook) whose controller is cShare.
#include "com/orbo/Access.h"
#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/orbo/platform.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/SharePosts.h"
#include "com/zarbix/gameOver/ShareView.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

namespace {

// Red, green and blue from 0 to 1, used for the "free coins" heading alone.
constexpr double kYellow[] = {0.96, 0.92, 0.36};

// Returns at once with a group that draws nothing, while the rest of the work waits in the popup's
// callback. The group gives the caller something to insert and gives the callback a way to find
// the overlay around it.
Value shareSheet(orbo::Framework& fw) {
    const GroupRef empty = orbo::newGroup(fw, orbo::GroupDef{});
    std::weak_ptr<engine::Group> weak = empty;
    writeSharePicture(fw);
    // The weak pointer keeps a pending popup from holding the group alive. If the group is gone by
    // the time the answer arrives, just the removal is skipped: reward, log entry and closing
    // event do not depend on it.
    openSharePopup(fw, engine::ShareKind::Sheet, facebookMessage(), true, [&fw, weak](bool sent) {
        if (sent) payShareReward(fw);
        logShare(fw, "Facebook Share", sent ? "sent" : "cancelled");
        ev::sendClosing(fw, ev::Closing::shareMenu);
        if (auto group = weak.lock()) {
            // The parent is read here because the group was created without naming one. With no
            // parent at this point, the group itself is removed.
            const auto overlay = group->parent();
            kit::remove(fw, overlay ? Value(ObjectRef(overlay)) : Value(ObjectRef(group)));
        }
    });
    return Value(ObjectRef(empty));
}

// The colour goes into the format as it is, so it may be a table of components or a string such as
// "fff"; both forms are used below.
void paragraph(orbo::Framework& fw, const GroupRef& panel, const char* text, double size, const Value& colour, double y) {
    auto format = engine::Table::make(
        {{"font", fw.global("pixel")}, {"fontSize", size}, {"align", "center"}, {"lineHeight", 1.5}, {"color", colour}});
    const auto p = orbo::BitmapParagraph::create(fw, Value(text), 20, Value(format));
    p->setAnchorY(0);  // placed by its top line
    p->setY(y);
    panel->insert(p);
}

// A shape of the panel, visible to touches only.
void touchArea(const std::shared_ptr<engine::Rect>& area) {
    area->setVisible(false);
    area->setHitTestable(true);
}

// Positions are offsets from the panel's origin, which ends up at the middle of the screen, so
// negative y is above the middle.
Value choicesPanel(orbo::Framework& fw) {
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double w = screen.screenWidth, h = screen.screenHeight;
    auto v = std::make_shared<ShareView>();
    const GroupRef panel = orbo::newGroup(fw, orbo::GroupDef{});
    v->root = panel;
    v->dimmer = orbo::newRect(fw, {.parent = panel, .width = w, .height = h});
    kit::setFill(v->dimmer, {0, 0, 0, 0.9});
    panel->fields().set("dimmer", Value(ObjectRef(v->dimmer)));

    v->close = orbo::newGroup(fw, {.parent = panel});
    label(fw, v->close, {.text = "x", .fontSize = 16, .colour = "fff"});
    touchArea(orbo::newRect(fw, {.parent = v->close, .width = 60, .height = 60}));
    // On a screen 320 wide this gives x = 136, and the 60-point touch square then spans 106 to
    // 166, a little past the edge at 160.
    v->close->setX(w / 2 - 24);
    v->close->setY(-h / 2 + 24);
    panel->fields().set("close", Value(ObjectRef(v->close)));

    label(fw, panel, {.text = "share", .fontSize = 30, .colour = layout::kGreen, .y = -140});

    auto choices = engine::Table::make();
    double y = -60;
    for (const char* network : {"Twitter", "Facebook"}) {
        std::string name = network;
        // Lowers a capital ASCII letter, so "Twitter" becomes "twitter" for the label and
        // shareName; the icon keeps the capital, as in "iconTwitter".
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        const GroupRef row = orbo::newGroup(fw, {.parent = panel});
        const auto icon = still(fw, row, std::string("icon") + network);
        icon->setAnchorX(0);
        icon->setX(-70);
        const auto text = label(fw, row, {.text = name, .fontSize = 15, .colour = "fff", .anchorX = 0, .x = -70 + 32});
        // Measured from the finished text and icon, so both must exist first. For a text 60 wide
        // the area runs from -70 to 60, while the text itself runs from -38 to 22.
        const auto area = orbo::newRect(fw, {.parent = row, .width = text->row()->contentWidth() + 70, .height = icon->contentHeight()});
        area->setAnchorX(0);
        area->setX(-70);
        touchArea(area);
        row->setY(y);
        row->fields().set("shareName", name);
        choices->append(Value(ObjectRef(row)));
        v->choices.push_back({row, name});
        y += 70;
    }
    panel->fields().set("choices", Value(choices));

    const Value yellow(engine::Table::list({kYellow[0], kYellow[1], kYellow[2]}));
    constexpr double kHeadingTop = 64;
    paragraph(fw, panel, "free coins", 18, yellow, kHeadingTop);
    // The amount here is plain text. payShareReward is called without an amount, so changing this
    // number does not change what is paid.
    paragraph(fw, panel, "share your highscore and receive +2000 free coins", 12, "fff", kHeadingTop + 32);

    placeOnScreen(panel, 0.5, 0.5);
    panel->fields().set("_controller", "gameOver.cShare");
    // Hands the parts over by move, so v must be completely filled before this and not used after
    // it.
    kit::keepParts(panel, std::move(v));
    return Value(ObjectRef(panel));
}

}  // namespace

engine::Value modules::zarbix_gameOver_vShare(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            // The sheet's group gets no `_controller`, since its own callback does the closing.
            if (orbo::platform(fw).android) return shareSheet(fw);
            return choicesPanel(fw);
        },
        "gameOver.vShare");
}

}  // namespace zarbix
