/*
 * Lays a dim rectangle, a scroll, two paragraphs and a transparent full-screen rectangle, the
 * catcher, over the screen. The catcher first carries a listener that kills touches; when the dim
 * layer's fade-in ends, that listener is exchanged for the dismissal. The dismissal removes the
 * scroll, texts and catcher at once, lets the dim layer fade out and then calls the caller's
 * function. Both closures first check that the catcher is still live, so neither acts on a notice
 * that is gone.
 */
#include "com/zarbix/scene/scene/LockedEndingNotice.h"

#include <memory>
#include <vector>

#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/TouchBlocker.h"
#include "com/orbo/content.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/MenuSupport.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::menus {

namespace {

constexpr const char* kRansom = "your princess \n is in this castle! \n \n ...but the evil \n ogre ug demands \n his ransom!";
constexpr const char* kHint = "hint \n visit the store";

engine::ObjectRef paragraph(orbo::Framework& fw, const char* text, const char* colour, double x, double y) {
    const Value format(engine::Table::make({{"font", Value(kit::pixelFont(fw))},
                                            {"fontSize", 12},
                                            {"lineHeight", 1.5},
                                            {"align", "center"},
                                            {"color", colour},
                                            {"kerning", 0.5}}));
    const auto p = orbo::BitmapParagraph::create(fw, text, 50, format);
    p->setX(x);
    p->setY(y);
    return p;
}

}  // namespace

void showLockedEndingNotice(orbo::Framework& fw, std::function<void()> dismissed) {
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double cx = screen.centerX, cy = screen.centerY;
    const double w = screen.screenWidth, h = screen.screenHeight;

    const auto dimRect = orbo::newRect(fw, {.x = cx, .y = cy, .width = w, .height = h});
    kit::setFill(dimRect, {0, 0, 0, 0.8});
    const Value dim(dimRect);
    const auto scroll = orbo::newImageRect(fw, {.file = "img/scroll.png", .width = 283, .height = 311});
    scroll->setX(cx);
    scroll->setY(cy);
    const engine::ObjectRef ransom = paragraph(fw, kRansom, "000", cx, cy - 20);
    // The offset is from the ransom text's own y: with cy = 240 the ransom is placed at 220 and
    // the hint at 320.
    const engine::ObjectRef hint = paragraph(fw, kHint, "ed582e", cx, cy - 20 + 100);

    const auto catcherRect = orbo::newRect(fw, {.x = cx, .y = cy, .width = w, .height = h});
    catcherRect->setAlpha(0);
    // The catcher is fully transparent, so taking touches is switched on explicitly rather than
    // left to depend on its visibility.
    catcherRect->setHitTestable(true);
    const Value catcher(catcherRect);
    const Value killTouch = orbo::touchBlocker(fw).killTouchOperation();
    kit::addTouchListener(catcherRect, killTouch);

    // The listeners are kept in the catcher's fields, which outlive its removal, so they hold the
    // notice's objects weakly.
    using Weak = std::weak_ptr<engine::DisplayObject>;
    const Weak weakDim = engine::toObject(dim), weakCatcher = engine::toObject(catcher);
    // The catcher must stay last, because the dismissal finds it with parts.back(). The dim layer
    // is left out since it fades away instead of being removed with the rest.
    std::vector<Weak> parts{scroll, ransom, hint, weakCatcher};
    // The callback sits behind a shared pointer, so copies of the dismissal share one function
    // object. `dismissed` is moved from here and must not be used below.
    auto onEnded = std::make_shared<std::function<void()>>(std::move(dismissed));
    const Value dismiss = orbo::op(
        [f = &fw, weakDim, parts, onEnded](engine::Args a) {
            const Value dim(weakDim.lock()), catcher(parts.back().lock());
            // Began and moved touches fall through without effect. Once the catcher has been
            // removed, a further ended touch stops here too, so the callback does not run twice.
            if (!Touch::of(engine::arg(a, 0)).is(engine::TouchPhase::Ended) || !kit::isLive(catcher)) return Value();
            for (const Weak& p : parts)
                if (auto o = p.lock()) kit::remove(*f, Value(o));
            if (kit::isLive(dim)) kit::fadeOut(engine::toObject(dim), 100, true);
            // An empty function is allowed. The dim layer may still be fading when the callback
            // runs.
            if (*onEnded) (*onEnded)();
            return Value();
        },
        "locked ending notice dismissal");
    kit::fadeIn(dimRect, 100, orbo::op(
                                    [weakCatcher, killTouch, dismiss](engine::Args) {
                                        const Value catcher(weakCatcher.lock());
                                        if (!kit::isLive(catcher)) return Value();
                                        const engine::ObjectRef c = engine::toObject(catcher);
                                        // The blocking listener comes off before the dismissal
                                        // goes on, so the two are never registered on the catcher
                                        // together.
                                        kit::removeTouchListener(c, killTouch);
                                        kit::addTouchListener(c, dismiss);
                                        return Value();
                                    },
                                    "locked ending notice ready"));
}

}  // namespace zarbix::menus
