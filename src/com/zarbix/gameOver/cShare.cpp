// com.zarbix.gameOver.cShare: the share panel's controller. Writes the picture, fades the panel
// in, then opens the Twitter or Facebook pop-up for a touch that ends on a row (the panel stays
// open: every post sent pays again and earns "Bragging Rights"), and closes on a touch that ends
// anywhere else, announcing "closing_share_menu" and removing the overlay.
#include <memory>

#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "com/zarbix/gameOver/SharePosts.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

using namespace gameover;

namespace {

constexpr double kPanelFadeMs = 100, kLayerInMs = 200, kLayerOutMs = 100;

class SharePanel : public std::enable_shared_from_this<SharePanel> {
public:
    SharePanel(orbo::Framework& fw, const Value& panel) : fw_(fw), panel_(engine::toObject(panel)) {}

    void open() {
        const Value p = panel();
        orbo::setField(p, "isVisible", false);
        best_ = orbo::data(fw_).get(Value("bestRound"));
        writeSharePicture(fw_);
        orbo::setField(p, "isVisible", true);
        orbo::setField(p, "alpha", 0);
        std::weak_ptr<SharePanel> weak = weak_from_this();
        rowListener_ = touchListener([weak](const TableRef& e) {
            auto s = weak.lock();
            if (s && !s->closing_ && e->get("phase") == "ended") s->post(e->get("target"));
            return Value(true);
        }, "share row");
        dimmerListener_ = touchListener([weak](const TableRef& e) {
            auto s = weak.lock();
            if (s && !s->closing_ && e->get("phase") == "ended") s->close();
            return Value(true);
        }, "share dimmer");
        fadeTo(fw_, p, 1, kPanelFadeMs, "inQuad", [weak] {
            if (auto s = weak.lock()) s->comeAlive();
        });
    }

private:
    Value panel() const {
        auto o = panel_.lock();
        return o ? Value(o) : Value();
    }
    std::vector<Value> rows() const {
        const Value choices = orbo::getField(panel(), "choices");
        return choices.isTable() ? choices.asTable()->items() : std::vector<Value>{};
    }

    void comeAlive() {
        if (closing_) return;
        for (const Value& row : rows()) listenToTouches(row, rowListener_);
        listenToTouches(orbo::getField(panel(), "dimmer"), dimmerListener_);
        orbo::setField(orbo::getField(panel(), "dimmer"), "keyRole", "back");  // Escape closes, as a tap beside the panel
    }

    void post(const Value& row) {
        playEffect(fw_, "select");
        orbo::Framework* f = &fw_;
        if (orbo::getField(row, "shareName") == "twitter") {
            openSharePopup(fw_, engine::ShareKind::Twitter, twitterMessage(fw_), false, [f](bool sent) {
                if (!sent) return logShare(*f, "Twitter Share", "cancelled");
                logShare(*f, "Twitter Share", "sent");
                payShareReward(*f);
                bragged(*f);
            });
            logShare(fw_, "Twitter Share", "opened", best_);
            return;
        }
        const Value layer = pendingLayer();
        openSharePopup(fw_, engine::ShareKind::Facebook, facebookMessage(), true, [f, layer](bool sent) {
            if (sent) {
                payShareReward(*f);
                logShare(*f, "Facebook Share", "sent");
                bragged(*f);
            } else {
                logShare(*f, "Facebook Share", "cancelled");
            }
            if (isLive(layer)) fadeTo(*f, layer, 0, kLayerInMs, "", [f, layer] { remove(*f, layer); });
        });
    }

    static void bragged(orbo::Framework& fw) { orbo::callField(fw.global("Leaderboard"), "achieve", {"Bragging Rights"}); }

    // The dark layer over the panel while the Facebook pop-up is pending; a touch that ends on it
    // takes it away, so the player can come back to the panel.
    Value pendingLayer() {
        const Value layer = newRect(fw_, panel(), 0, 0, fw_.global("screenWidth").asNumber(), fw_.global("screenHeight").asNumber());
        orbo::callField(layer, "setFillColor", {layer, 0, 0, 0, 0.85});
        orbo::setField(layer, "alpha", 0);
        fadeTo(fw_, layer, 1, kLayerInMs);
        orbo::Framework* f = &fw_;
        std::weak_ptr<engine::DisplayObject> weak = engine::toObject(layer);
        listenToTouches(layer, touchListener([f, weak](const TableRef& e) {
            auto l = weak.lock();
            if (!l || e->get("phase") != "ended" || orbo::getField(Value(l), "leaving").truthy()) return Value(true);
            orbo::setField(Value(l), "leaving", true);
            playEffect(*f, "select");
            const Value layerValue(l);
            fadeTo(*f, layerValue, 0, kLayerOutMs, "", [f, layerValue] { remove(*f, layerValue); });
            return Value(true);
        }, "share pending layer"));
        return layer;
    }

    void close() {
        closing_ = true;
        playEffect(fw_, "select");
        for (const Value& row : rows()) stopListeningToTouches(row, rowListener_);
        stopListeningToTouches(orbo::getField(panel(), "dimmer"), dimmerListener_);
        const engine::ObjectRef p = panel_.lock();
        const Value overlay = p && p->parent() ? Value(engine::ObjectRef(p->parent())) : panel();
        orbo::Framework* f = &fw_;
        fadeTo(fw_, panel(), 0, kPanelFadeMs, "inQuad", [f, overlay] {
            remove(*f, overlay);
            sendAdHoc(*f, "closing_share_menu");
        });
    }

    orbo::Framework& fw_;
    std::weak_ptr<engine::DisplayObject> panel_;  // the panel owns this controller
    Value best_;
    bool closing_ = false;
    Value rowListener_, dimmerListener_;
};

}  // namespace

engine::Value modules::zarbix_gameOver_cShare(orbo::Framework& fw) {
    return orbo::op(
        [&fw](Args a) {
            auto panel = std::make_shared<SharePanel>(fw, engine::arg(a, 0));
            panel->open();
            auto reference = engine::Table::make();
            reference->setNative(panel);
            return Value(reference);
        },
        "gameOver.cShare");
}

}  // namespace zarbix
