/*
 * Shows a full-screen celebration that lives through its own callbacks. One shared record ties the
 * display objects to two flags: the end of the fade-in sets `ready`, and the first touch to end
 * after that sets `done` and takes everything down. The pieces are created back to front without a
 * parent, the catcher last so that it lies over the rest.
 */
#include "com/zarbix/gameOver/StoreCelebration.h"

#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"

namespace zarbix::gameover {

using namespace screens;

namespace {

// Shared by the catcher's listener and the fade-in callback, which keep it alive after celebrate
// returns. The catcher is held weakly because a strong pointer would close a ring: catcher,
// listener, record, catcher.
struct Celebration {
    ObjectRef layer, scroll, paragraph, name;
    std::weak_ptr<engine::DisplayObject> catcher;  // the catcher's own listener holds this record
    bool ready = false;  // the fade-in is over: the next touch that ends dismisses
    bool done = false;
    std::function<void()> dismissed;
};

}  // namespace

void celebrate(orbo::Framework& fw, const std::string& itemTitle, std::function<void()> dismissed) {
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double cx = screen.centerX, cy = screen.centerY, w = screen.screenWidth, h = screen.screenHeight;
    auto c = std::make_shared<Celebration>();
    c->dismissed = std::move(dismissed);

    c->layer = orbo::newRect(fw, {.x = cx, .y = cy, .width = w, .height = h});
    // The fill is opaque; the dimming comes from the object's alpha, which the fades move between
    // 0 and 0.8.
    kit::setFill(c->layer, {0, 0, 0, 1});
    c->layer->setAlpha(0);
    c->scroll = orbo::newImageRect(fw, {.file = "img/miniScroll.png", .width = 284, .height = 162});
    c->scroll->setX(cx);
    c->scroll->setY(cy);
    auto format = engine::Table::make({{"font", fw.global("pixel")},
                                       {"fontSize", 12},
                                       {"lineHeight", 1.5},
                                       {"align", "center"},
                                       {"color", "000"},
                                       {"kerning", 1.1}});
    // The third and fourth of the six lines are blank, leaving the gap in the middle for the
    // item's name, a separate label at the same point.
    c->paragraph = orbo::BitmapParagraph::create(
        fw, Value("congrats! \n you just unlocked \n \n \n way to spend \n that money!"), 50, Value(format));
    c->paragraph->setX(cx);
    c->paragraph->setY(cy);
    c->name = label(fw, nullptr, {.text = itemTitle, .colour = layout::kOrangeRed, .x = cx, .y = cy});

    const auto catcher = orbo::newRect(fw, {.x = cx, .y = cy, .width = w, .height = h});
    // Invisible objects get no touches by default, so hit testing is switched on explicitly.
    catcher->setVisible(false);
    catcher->setHitTestable(true);
    c->catcher = catcher;
    orbo::Framework* f = &fw;
    kit::addTouchListener(catcher, kit::touchListener(
                                 [f, c](const kit::Touch& touch) {
                                     // Ignored touches also return true, so they are consumed and
                                     // don't reach the store below.
                                     if (!c->ready || c->done || !touch.is(engine::TouchPhase::Ended)) return Value(true);
                                     c->done = true;
                                     for (const ObjectRef& o : {c->scroll, c->paragraph, c->name}) kit::remove(*f, Value(o));
                                     if (auto catcherObject = c->catcher.lock()) kit::remove(*f, Value(catcherObject));
                                     // A copy of its own lets the fade's callback hold just the
                                     // layer, not the whole record.
                                     const ObjectRef layer = c->layer;
                                     fadeTo(*f, layer, 0, kCelebrationFadeMs, "", [f, layer] { kit::remove(*f, Value(layer)); });
                                     // Runs as the fade-out starts, so the layer is still on
                                     // screen for up to 100 ms afterwards.
                                     if (c->dismissed) c->dismissed();
                                     return Value(true);
                                 },
                                 "celebration catcher"));
    fadeTo(fw, c->layer, 0.8, kCelebrationFadeMs, "", [c] { c->ready = true; });
}

}  // namespace zarbix::gameover
