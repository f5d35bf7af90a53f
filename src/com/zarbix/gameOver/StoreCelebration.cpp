#include "com/zarbix/gameOver/StoreCelebration.h"

#include <memory>

#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/StoreLayout.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::gameover {

namespace {

struct Celebration {
    Value layer, scroll, paragraph, name;
    std::weak_ptr<engine::DisplayObject> catcher;  // the catcher's own listener holds this record
    bool ready = false;  // the fade-in is over: the next touch that ends dismisses
    bool done = false;
    std::function<void()> dismissed;
};

}  // namespace

void celebrate(orbo::Framework& fw, const std::string& itemTitle, std::function<void()> dismissed) {
    const double cx = fw.global("centerX").asNumber(), cy = fw.global("centerY").asNumber();
    const double w = fw.global("screenWidth").asNumber(), h = fw.global("screenHeight").asNumber();
    auto c = std::make_shared<Celebration>();
    c->dismissed = std::move(dismissed);

    c->layer = newRect(fw, {}, cx, cy, w, h);
    orbo::callField(c->layer, "setFillColor", {c->layer, 0, 0, 0});
    orbo::setField(c->layer, "alpha", 0);
    c->scroll = newImageRect(fw, {}, "img/miniScroll.png", 284, 162);
    orbo::setField(c->scroll, "x", cx);
    orbo::setField(c->scroll, "y", cy);
    auto format = engine::Table::make({{"font", fw.global("pixel")},
                                       {"fontSize", 12},
                                       {"lineHeight", 1.5},
                                       {"align", "center"},
                                       {"color", "000"},
                                       {"kerning", 1.1}});
    c->paragraph = orbo::callField(Value(fw.engineNamespace("display")), "newBitmapParagraph",
                                   {"congrats! \n you just unlocked \n \n \n way to spend \n that money!", 50, Value(format)});
    orbo::setField(c->paragraph, "x", cx);
    orbo::setField(c->paragraph, "y", cy);
    c->name = bitmapText(fw, {}, {.text = itemTitle, .colour = layout::kOrangeRed, .x = cx, .y = cy});

    const Value catcher = newRect(fw, {}, cx, cy, w, h);
    orbo::setField(catcher, "isVisible", false);
    orbo::setField(catcher, "isHitTestable", true);
    c->catcher = engine::toObject(catcher);
    orbo::Framework* f = &fw;
    listenToTouches(catcher, touchListener(
                                 [f, c](const TableRef& event) {
                                     if (!c->ready || c->done || event->get("phase") != "ended") return Value(true);
                                     c->done = true;
                                     for (const Value& o : {c->scroll, c->paragraph, c->name}) remove(*f, o);
                                     if (auto catcherObject = c->catcher.lock()) remove(*f, Value(catcherObject));
                                     const Value layer = c->layer;
                                     fadeTo(*f, layer, 0, kCelebrationFadeMs, "", [f, layer] { remove(*f, layer); });
                                     if (c->dismissed) c->dismissed();
                                     return Value(true);
                                 },
                                 "celebration catcher"));
    fadeTo(fw, c->layer, 0.8, kCelebrationFadeMs, "", [c] { c->ready = true; });
}

}  // namespace zarbix::gameover
