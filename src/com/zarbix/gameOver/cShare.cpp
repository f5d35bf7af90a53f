// com.zarbix.gameOver.cShare: the share panel's controller. Writes the picture, fades the panel
// in, then opens the Twitter or Facebook pop-up for a touch that ends on a row (the panel stays
// open: every post sent pays again and earns "Bragging Rights"), and closes on a touch that ends
// anywhere else, announcing "closing_share_menu" and removing the overlay.
#include <algorithm>
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/gameOver/SharePosts.h"
#include "com/zarbix/gameOver/ShareView.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

using namespace gameover;
using namespace screens;

namespace {

// kLayerOutMs applies when the player taps the pending layer away; when the pop-up's answer
// removes it, the fade takes kLayerInMs.
constexpr double kPanelFadeMs = 100, kLayerInMs = 200, kLayerOutMs = 100;

// Runs in the order open, comeAlive, any number of post calls, then close. Callbacks that need the
// controller hold it weakly and do nothing once it is gone; pop-up answers hold just the framework
// and the layer, so a post sent after the panel has closed is still paid and logged. Once set,
// closing_ stays true and makes both listeners ignore further touches.
class SharePanel : public std::enable_shared_from_this<SharePanel> {
public:
    SharePanel(orbo::Framework& fw, std::shared_ptr<ShareView> view) : fw_(fw), v_(std::move(view)) {}

    void open() {
        const GroupRef p = v_->root.lock();
        p->setVisible(false);
        // Read once, next to the writing of the picture, so the figure logged later is the one the
        // picture shows.
        best_ = Value(save::get(fw_, save::bestRound));
        writeSharePicture(fw_);
        // Visible again but at alpha 0, so the panel doesn't flash up before its fade starts.
        p->setVisible(true);
        p->setAlpha(0);
        std::weak_ptr<SharePanel> weak = weak_from_this();
        // The listener is stored in a member, so capturing a strong pointer would make the
        // controller keep itself alive. Returning true for every phase consumes the touch, which
        // keeps a tap on a row from also counting as a tap on the dimmer and closing the panel.
        rowListener_ = kit::touchListener([weak](const kit::Touch& touch) {
            auto s = weak.lock();
            if (s && !s->closing_ && touch.is(engine::TouchPhase::Ended)) s->post(touch.target);
            return Value(true);
        }, "share row");
        dimmerListener_ = kit::touchListener([weak](const kit::Touch& touch) {
            auto s = weak.lock();
            if (s && !s->closing_ && touch.is(engine::TouchPhase::Ended)) s->close();
            return Value(true);
        }, "share dimmer");
        fadeTo(fw_, p, 1, kPanelFadeMs, "inQuad", [weak] {
            if (auto s = weak.lock()) s->comeAlive();
        });
    }

private:
    // Listeners are attached only when the fade-in has finished, so touches on a half-visible
    // panel do nothing.
    void comeAlive() {
        if (closing_) return;
        for (const ShareView::Choice& choice : v_->choices) kit::addTouchListener(choice.row, rowListener_);
        kit::addTouchListener(v_->dimmer, dimmerListener_);
        v_->dimmer->fields().set("keyRole", "back");  // Escape closes, as a tap beside the panel (the menu focus reads it)
    }

    // Finds the network by comparing the touched object with the rows of the view. Only a row
    // marked "twitter" takes the first branch; any other target is treated as Facebook.
    void post(const Value& target) {
        kit::playEffect(fw_, catalog::Sfx::select);
        orbo::Framework* f = &fw_;
        const ObjectRef row = engine::toObject(target);
        const auto twitter = [&row](const ShareView::Choice& c) { return c.row == row && c.network == "twitter"; };
        if (std::any_of(v_->choices.begin(), v_->choices.end(), twitter)) {
            // No separate link here: the Twitter text already contains it, while the Facebook text
            // ends in "at " and relies on the attached one.
            openSharePopup(fw_, engine::ShareKind::Twitter, twitterMessage(fw_), false, [f](bool sent) {
                if (!sent) return logShare(*f, "Twitter Share", "cancelled");
                logShare(*f, "Twitter Share", "sent");
                payShareReward(*f);
                bragged(*f);
            });
            logShare(fw_, "Twitter Share", "opened", best_);
            return;
        }
        // Made before the pop-up opens so that the answer's callback can capture it and take it
        // down.
        const ObjectRef layer = pendingLayer();
        openSharePopup(fw_, engine::ShareKind::Facebook, facebookMessage(), true, [f, layer](bool sent) {
            if (sent) {
                payShareReward(*f);
                logShare(*f, "Facebook Share", "sent");
                bragged(*f);
            } else {
                logShare(*f, "Facebook Share", "cancelled");
            }
            // The player may have tapped the layer away, or closed the panel with it, before the
            // answer came.
            if (kit::isLive(layer)) fadeTo(*f, layer, 0, kLayerInMs, "", [f, layer] { kit::remove(*f, Value(layer)); });
        });
    }

    static void bragged(orbo::Framework& fw) { orbo::callField(fw.global("Leaderboard"), "achieve", {"Bragging Rights"}); }

    // The dark layer over the panel while the Facebook pop-up is pending; a touch that ends on it
    // takes it away, so the player can come back to the panel.
    ObjectRef pendingLayer() {
        const orbo::ScreenMetrics& screen = orbo::screen(fw_).metrics;
        // As a child of the panel, the layer disappears along with it.
        const auto layer = orbo::newRect(fw_, {.parent = v_->root.lock(), .width = screen.screenWidth, .height = screen.screenHeight});
        kit::setFill(layer, {0, 0, 0, 0.85});
        layer->setAlpha(0);
        fadeTo(fw_, layer, 1, kLayerInMs);
        orbo::Framework* f = &fw_;
        // The layer owns this listener, so the listener holds it weakly.
        std::weak_ptr<engine::DisplayObject> weak = layer;
        // Keeps a second tap during the 100 ms fade from playing the sound and starting another
        // fade. It is shared because the lambda is not mutable and so could not change a plain
        // bool captured by value.
        auto leaving = std::make_shared<bool>(false);
        kit::addTouchListener(layer, kit::touchListener([f, weak, leaving](const kit::Touch& touch) {
            auto l = weak.lock();
            if (!l || !touch.is(engine::TouchPhase::Ended) || *leaving) return Value(true);
            *leaving = true;
            kit::playEffect(*f, catalog::Sfx::select);
            fadeTo(*f, l, 0, kLayerOutMs, "", [f, l] { kit::remove(*f, Value(l)); });
            return Value(true);
        }, "share pending layer"));
        return layer;
    }

    void close() {
        closing_ = true;
        kit::playEffect(fw_, catalog::Sfx::select);
        for (const ShareView::Choice& choice : v_->choices) kit::removeTouchListener(choice.row, rowListener_);
        kit::removeTouchListener(v_->dimmer, dimmerListener_);
        const GroupRef p = v_->root.lock();
        // Takes the group around the panel when there is one, otherwise the panel itself,
        // otherwise nil. It is worked out before the fade, so the callback needs neither the
        // controller nor the view.
        const Value overlay = p && p->parent() ? Value(ObjectRef(p->parent())) : (p ? Value(ObjectRef(p)) : Value());
        orbo::Framework* f = &fw_;
        fadeTo(fw_, p, 0, kPanelFadeMs, "inQuad", [f, overlay] {
            // Removal comes first, so whoever hears the closing event finds the overlay already
            // taken down.
            kit::remove(*f, overlay);
            ev::sendClosing(*f, ev::Closing::shareMenu);
        });
    }

    orbo::Framework& fw_;
    std::shared_ptr<ShareView> v_;  // the panel owns this controller and its parts
    Value best_;
    bool closing_ = false;
    Value rowListener_, dimmerListener_;
};

}  // namespace

engine::Value modules::zarbix_gameOver_cShare(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args a) {
            auto panel = std::make_shared<SharePanel>(fw, kit::partsOf<ShareView>(engine::arg(a, 0), "gameOver.cShare"));
            panel->open();
            // The returned table holds the only lasting strong reference to the controller. If it
            // were dropped, the weak callbacks would find nothing and the panel would stop
            // reacting to touches.
            auto reference = engine::Table::make();
            reference->setNative(panel);
            return Value(reference);
        },
        "gameOver.cShare");
}

}  // namespace zarbix
