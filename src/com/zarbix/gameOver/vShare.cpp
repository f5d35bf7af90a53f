// com.zarbix.gameOver.vShare: the share overlay. On Android there is no panel: the view writes the
// share picture and opens the platform's share sheet at once, pays the reward when the post went
// through, logs "Facebook Share", then announces "closing_share_menu" and removes its (empty)
// overlay. Elsewhere it is the choices panel (Twitter, Facebook) whose controller is cShare.
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/SharePosts.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

using namespace gameover;

namespace {

constexpr double kYellow[] = {0.96, 0.92, 0.36};

Value shareSheet(orbo::Framework& fw) {
    const Value empty = newGroup(fw);
    std::weak_ptr<engine::DisplayObject> weak = engine::toObject(empty);
    writeSharePicture(fw);
    openSharePopup(fw, engine::ShareKind::Sheet, facebookMessage(), true, [&fw, weak](bool sent) {
        if (sent) payShareReward(fw);
        logShare(fw, "Facebook Share", sent ? "sent" : "cancelled");
        sendAdHoc(fw, "closing_share_menu");
        if (auto group = weak.lock()) {
            const auto overlay = group->parent();
            remove(fw, overlay ? Value(engine::ObjectRef(overlay)) : Value(group));
        }
    });
    return empty;
}

Value paragraph(orbo::Framework& fw, const Value& panel, const char* text, double size, const Value& colour, double y) {
    auto format = engine::Table::make(
        {{"font", fw.global("pixel")}, {"fontSize", size}, {"align", "center"}, {"lineHeight", 1.5}, {"color", colour}});
    const Value p = orbo::callField(Value(fw.engineNamespace("display")), "newBitmapParagraph", {text, 20, Value(format)});
    orbo::setField(p, "anchorY", 0);  // placed by its top line
    orbo::setField(p, "y", y);
    insert(panel, p);
    return p;
}

Value choicesPanel(orbo::Framework& fw) {
    const double w = fw.global("screenWidth").asNumber(), h = fw.global("screenHeight").asNumber();
    const Value panel = newGroup(fw);
    const Value dimmer = newRect(fw, panel, 0, 0, w, h);
    orbo::callField(dimmer, "setFillColor", {dimmer, 0, 0, 0, 0.9});
    orbo::setField(panel, "dimmer", dimmer);

    const Value close = newGroup(fw, panel);
    bitmapText(fw, close, {.text = "x", .fontSize = 16, .colour = "fff"});
    const Value closeArea = newRect(fw, close, 0, 0, 60, 60);
    orbo::setField(closeArea, "isVisible", false);
    orbo::setField(closeArea, "isHitTestable", true);
    orbo::setField(close, "x", w / 2 - 24);
    orbo::setField(close, "y", -h / 2 + 24);
    orbo::setField(panel, "close", close);

    bitmapText(fw, panel, {.text = "share", .fontSize = 30, .colour = layout::kGreen, .y = -140});

    auto choices = engine::Table::make();
    double y = -60;
    for (const char* network : {"Twitter", "Facebook"}) {
        std::string name = network;
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        const Value row = newGroup(fw, panel);
        const Value icon = still(fw, row, std::string("icon") + network);
        orbo::setField(icon, "anchorX", 0);
        orbo::setField(icon, "x", -70);
        const Value label = bitmapText(fw, row, {.text = name, .fontSize = 15, .colour = "fff", .anchorX = 0, .x = -70 + 32});
        const Value area = newRect(fw, row, 0, 0, orbo::getField(label, "contentWidth").asNumber() + 70,
                                   orbo::getField(icon, "contentHeight").asNumber());
        orbo::setField(area, "anchorX", 0);
        orbo::setField(area, "x", -70);
        orbo::setField(area, "isVisible", false);
        orbo::setField(area, "isHitTestable", true);
        orbo::setField(row, "y", y);
        orbo::setField(row, "shareName", name);
        choices->append(row);
        y += 70;
    }
    orbo::setField(panel, "choices", Value(choices));

    const Value yellow(engine::Table::list({kYellow[0], kYellow[1], kYellow[2]}));
    constexpr double kHeadingTop = 64;
    paragraph(fw, panel, "free coins", 18, yellow, kHeadingTop);
    paragraph(fw, panel, "share your highscore and receive +2000 free coins", 12, "fff", kHeadingTop + 32);

    orbo::setField(panel, "_orient", true);
    orbo::setField(panel, "_x", 0.5);
    orbo::setField(panel, "_y", 0.5);
    orbo::setField(panel, "_controller", "gameOver.cShare");
    return panel;
}

}  // namespace

engine::Value modules::zarbix_gameOver_vShare(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args) {
            if (orbo::getField(fw.global("platform"), "android").truthy()) return shareSheet(fw);
            return choicesPanel(fw);
        },
        "gameOver.vShare");
}

}  // namespace zarbix
