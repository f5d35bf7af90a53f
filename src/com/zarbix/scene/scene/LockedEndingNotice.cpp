#include "com/zarbix/scene/scene/LockedEndingNotice.h"

#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/TouchBlocker.h"
#include "com/zarbix/scene/scene/MenuSupport.h"

namespace zarbix::menus {

namespace {

constexpr const char* kRansom = "your princess \n is in this castle! \n \n ...but the evil \n ogre ug demands \n his ransom!";
constexpr const char* kHint = "hint \n visit the store";

Value paragraph(orbo::Framework& fw, const char* text, const char* colour, double x, double y) {
    const Value format(engine::Table::make({{"font", fw.global("pixel")},
                                            {"fontSize", 12},
                                            {"lineHeight", 1.5},
                                            {"align", "center"},
                                            {"color", colour},
                                            {"kerning", 0.5}}));
    const Value p = orbo::callField(fw.global("display"), "newBitmapParagraph", {text, 50, format});
    orbo::setField(p, "x", x);
    orbo::setField(p, "y", y);
    return p;
}

}  // namespace

void showLockedEndingNotice(orbo::Framework& fw, std::function<void()> dismissed) {
    const Value display = fw.global("display");
    const double cx = metric(fw, "centerX"), cy = metric(fw, "centerY");
    const double w = metric(fw, "screenWidth"), h = metric(fw, "screenHeight");

    const Value dim = orbo::callField(display, "newRect", {cx, cy, w, h});
    method(dim, "setFillColor", {0, 0, 0, 0.8});
    const Value scroll = orbo::callField(display, "newImageRect", {"img/scroll.png", 283, 311});
    orbo::setField(scroll, "x", cx);
    orbo::setField(scroll, "y", cy);
    const Value ransom = paragraph(fw, kRansom, "000", cx, cy - 20);
    const Value hint = paragraph(fw, kHint, "ed582e", cx, cy - 20 + 100);

    const Value catcher = orbo::callField(display, "newRect", {cx, cy, w, h});
    orbo::setField(catcher, "alpha", 0);
    orbo::setField(catcher, "isHitTestable", true);
    const Value killTouch = orbo::touchBlocker(fw).killTouchOperation();
    method(catcher, "addEventListener", {"touch", killTouch});

    // The dismissal lives among the catcher's listeners, which its removal drops.
    auto onEnded = std::make_shared<std::function<void()>>(std::move(dismissed));
    const Value dismiss = orbo::op(
        [display, dim, scroll, ransom, hint, catcher, onEnded](engine::Args a) {
            if (orbo::getField(engine::arg(a, 0), "phase") != "ended" || !isLive(catcher))
                return Value();
            orbo::callField(display, "remove", {scroll, ransom, hint, catcher});
            method(dim, "fadeOut", {100, true});
            if (*onEnded) (*onEnded)();
            return Value();
        },
        "locked ending notice dismissal");
    method(dim, "fadeIn", {100, orbo::op(
                                    [catcher, killTouch, dismiss](engine::Args) {
                                        if (!isLive(catcher)) return Value();
                                        method(catcher, "removeEventListener", {"touch", killTouch});
                                        method(catcher, "addEventListener", {"touch", dismiss});
                                        return Value();
                                    },
                                    "locked ending notice ready")});
}

}  // namespace zarbix::menus
