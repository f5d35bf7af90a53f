#include "com/zarbix/scene/scene/LockedEndingNotice.h"

#include <memory>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/TouchBlocker.h"
#include "com/zarbix/scene/scene/MenuSupport.h"
#include "engine/bindings/ObjectValue.h"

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

    // The listeners are kept in the catcher's fields, which outlive its removal, so they hold the
    // notice's objects weakly.
    using Weak = std::weak_ptr<engine::DisplayObject>;
    const Weak weakDim = engine::toObject(dim), weakCatcher = engine::toObject(catcher);
    std::vector<Weak> parts{engine::toObject(scroll), engine::toObject(ransom), engine::toObject(hint), weakCatcher};
    auto onEnded = std::make_shared<std::function<void()>>(std::move(dismissed));
    const Value dismiss = orbo::op(
        [display, weakDim, parts, onEnded](engine::Args a) {
            const Value dim(weakDim.lock()), catcher(parts.back().lock());
            if (orbo::getField(engine::arg(a, 0), "phase") != "ended" || !isLive(catcher)) return Value();
            for (const Weak& p : parts)
                if (auto o = p.lock()) orbo::callField(display, "remove", {Value(o)});
            if (isLive(dim)) method(dim, "fadeOut", {100, true});
            if (*onEnded) (*onEnded)();
            return Value();
        },
        "locked ending notice dismissal");
    method(dim, "fadeIn", {100, orbo::op(
                                    [weakCatcher, killTouch, dismiss](engine::Args) {
                                        const Value catcher(weakCatcher.lock());
                                        if (!isLive(catcher)) return Value();
                                        method(catcher, "removeEventListener", {"touch", killTouch});
                                        method(catcher, "addEventListener", {"touch", dismiss});
                                        return Value();
                                    },
                                    "locked ending notice ready")});
}

}  // namespace zarbix::menus
