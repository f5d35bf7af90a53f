// com.zarbix.scene.scene.cScoresButton: a click on the scores button dims the screen and opens the
// game network's leaderboards; without a signed-in network it asks the player to log in instead.
// The dim layer goes when the leaderboards screen closes, or at a tap on the log-in notice.
// Attached after the shared button controller, whose press reports it turns into clicks.
#include <memory>

#include "com/zarbix/Modules.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

namespace {

using engine::Value;
using menus::method;

bool leaderboardReady(orbo::Framework& fw) {
    return orbo::callField(fw.global("Leaderboard"), "isInitialized", {}).truthy();
}

void openLeaderboards(orbo::Framework& fw) {
    menus::playSelect(fw);
    const Value display = fw.global("display");
    const Value layer = orbo::callField(display, "newGroup", {});
    const Value dim = orbo::callField(display, "newRect", {layer, menus::metric(fw, "screenLeft"), menus::metric(fw, "screenTop"),
                                                           menus::metric(fw, "screenWidth"), menus::metric(fw, "screenHeight"), 0, 0});
    method(dim, "setFillColor", {0, 0, 0, 0.85});
    method(layer, "fadeIn", {100});

    orbo::Framework* f = &fw;
    // The dismissal knows itself weakly, to stop listening without keeping itself alive.
    auto self = std::make_shared<std::weak_ptr<engine::Function>>();
    auto done = std::make_shared<bool>(false);
    const Value dismissal = orbo::op(
        [f, layer, self, done](engine::Args a) {
            if (*done) return Value();
            if (orbo::getField(engine::arg(a, 0), "phase") != "ended" && !leaderboardReady(*f)) return Value();
            *done = true;
            menus::playSelect(*f);
            if (auto me = self->lock()) method(layer, "removeEventListener", {"touch", Value(me)});
            method(layer, "fadeOut", {100, true});
            return Value();
        },
        "scores dismissal");
    *self = dismissal.asFunction();
    if (leaderboardReady(fw)) {
        orbo::callField(fw.global("Leaderboard"), "show",
                        {"leaderboards", Value(engine::Table::make({{"listener", dismissal}}))});
        return;
    }
    const Value format(engine::Table::make(
        {{"font", fw.global("pixel")}, {"fontSize", 16}, {"align", "center"}, {"color", "fff"}, {"lineHeight", 1.8}}));
    const Value notice = orbo::callField(display, "newBitmapParagraph", {"please log into game center", 16, format});
    method(layer, "insert", {notice});
    orbo::setField(notice, "x", menus::metric(fw, "centerX"));
    orbo::setField(notice, "y", menus::metric(fw, "centerY"));
    method(layer, "addEventListener", {"touch", dismissal});
}

}  // namespace

engine::Value modules::zarbix_scene_scene_cScoresButton(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args a) {
            menus::makeTitleButton(*f, engine::arg(a, 0), [f](const Value&) { openLeaderboards(*f); }, "cScoresButton");
            return Value();
        },
        "cScoresButton");
}

}  // namespace zarbix
