// com.zarbix.scene.scene.cScoresButton: a click on the scores button dims the screen and opens the
// game network's leaderboards; without a signed-in network it asks the player to log in instead.
// The dim layer goes when the leaderboards screen closes, or at a tap on the log-in notice.
// Attached after the shared button controller, whose press reports it turns into clicks.
#include <memory>

#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/content.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix {

namespace {

using engine::Value;

// The Leaderboard plugin publishes its operations by name only.
bool leaderboardReady(orbo::Framework& fw) {
    return orbo::callField(fw.global("Leaderboard"), "isInitialized", {}).truthy();
}

void openLeaderboards(orbo::Framework& fw) {
    menus::playSelect(fw);
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const engine::GroupRef layerGroup = orbo::newGroup(fw, orbo::GroupDef{});
    const Value layer(layerGroup);
    const auto dim = orbo::newRect(fw, {.parent = layer, .x = screen.screenLeft, .y = screen.screenTop,
                                        .width = screen.screenWidth, .height = screen.screenHeight, .anchorX = 0, .anchorY = 0});
    kit::setFill(dim, {0, 0, 0, 0.85});
    kit::fadeIn(layerGroup, 100);

    orbo::Framework* f = &fw;
    // The dismissal knows itself weakly, to stop listening without keeping itself alive.
    auto self = std::make_shared<std::weak_ptr<engine::Function>>();
    auto done = std::make_shared<bool>(false);
    const Value dismissal = orbo::op(
        [f, layerGroup, self, done](engine::Args a) {
            if (*done) return Value();
            // A touch on the notice, or the Leaderboard's report that its screen closed.
            if (!menus::Touch::of(engine::arg(a, 0)).is(engine::TouchPhase::Ended) && !leaderboardReady(*f)) return Value();
            *done = true;
            menus::playSelect(*f);
            if (auto me = self->lock()) kit::removeTouchListener(layerGroup, Value(me));
            kit::fadeOut(layerGroup, 100, true);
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
        {{"font", Value(kit::pixelFont(fw))}, {"fontSize", 16}, {"align", "center"}, {"color", "fff"}, {"lineHeight", 1.8}}));
    const auto notice = orbo::BitmapParagraph::create(fw, "please log into game center", 16, format);
    const Value inserted[] = {layer, Value(notice)};
    orbo::insertIntoGroup(fw, inserted);
    notice->setX(orbo::screen(fw).metrics.centerX);
    notice->setY(orbo::screen(fw).metrics.centerY);
    kit::addTouchListener(layerGroup, dismissal);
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
