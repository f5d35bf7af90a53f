/*
 * Turns a share request into a two-button modal panel and reports the player's choice to a
 * listener. show checks the pictures, fills the panel description and opens it with a callback;
 * the callback runs the browser's sharing where that applies and then tells the listener. answer
 * makes the same choice from code, through the same panel.
 */
#include "engine/system/SharePopups.h"

#include <stdexcept>

#include "engine/system/BrowserHandOver.h"

namespace engine {

namespace {
// Counted from 1, in the order of spec.buttons in show; the two must change together.
constexpr size_t kSend = 1, kCancel = 2;  // the panel's buttons
}

const char* shareKindName(ShareKind k) {
    switch (k) {
        case ShareKind::Sheet: return "share";
        case ShareKind::Facebook: return "facebook";
        case ShareKind::Twitter: return "twitter";
    }
    return "";
}

ShareKind shareKindFromName(std::string_view name) {
    // Compares with the names shareKindName gives, so both directions share one list. The match is
    // exact: "Facebook" with a capital is refused.
    for (ShareKind k : {ShareKind::Sheet, ShareKind::Facebook, ShareKind::Twitter})
        if (name == shareKindName(k)) return k;
    throw std::invalid_argument("unknown share pop-up \"" + std::string(name) +
                                "\" (known: \"share\", \"facebook\", \"twitter\")");
}

TableRef ShareAnswer::toTable() const {
    return Table::make({{"name", "popup"}, {"type", shareKindName(kind)}, {"action", action}});
}

PanelId SharePopups::show(const ShareRequest& request, Listener listener) {
    PanelSpec spec;
    spec.kind = PanelKind::Share;
    spec.title = request.kind == ShareKind::Sheet ? "Share" : (request.kind == ShareKind::Facebook ? "Facebook" : "Twitter");
    spec.message = request.message;
    spec.link = request.link;
    // All pictures are checked before anything opens, although the panel displays just the first.
    // A missing file therefore throws with no panel left behind.
    for (const auto& p : request.pictures) {
        if (!files_.exists(p.name, p.base))
            throw std::invalid_argument("share picture \"" + p.name + "\" is not a file in the " + baseDirName(p.base) +
                                        " folder");
    }
    if (!request.pictures.empty()) spec.picture = files_.path(request.pictures.front().name, request.pictures.front().base);
    spec.buttons = {"send", "cancel"};
    spec.stillWanted = request.stillWanted;
    // The callback is built before open returns the id, so both share this cell: it is filled
    // after opening and read when a button is chosen.
    auto id = std::make_shared<PanelId>(0);
    // In a web page, "send" hands the message, link and picture to the browser's own sharing.
    auto picture = spec.picture;
    *id = panels_.open(std::move(spec), [id, kind = request.kind, message = request.message, link = request.link,
                                         picture = std::move(picture), listener = std::move(listener)](size_t index) {
        // Browser sharing starts before the listener runs, so it does not depend on what the
        // listener does.
        if (index == kSend && inBrowserPage()) shareInBrowser(message, link, picture);
        // Any button number other than send is reported as "cancelled".
        if (listener) listener(ShareAnswer{*id, kind, index == kSend ? "sent" : "cancelled"});
    });
    return *id;
}

bool SharePopups::isShown() const {
    const PanelSpec* p = panels_.current();
    return p && p->kind == PanelKind::Share;
}

void SharePopups::answer(bool sent) {
    const char* what = sent ? "share sent" : "share cancelled";
    if (!panels_.current()) throw std::logic_error(std::string(what) + ": no share pop-up is open");
    // Without this check the choice would go to an alert, whose buttons 1 and 2 have other
    // meanings.
    if (!isShown()) throw std::logic_error(std::string(what) + ": the open dialog is an alert, not a share pop-up");
    panels_.choose(sent ? kSend : kCancel);
}

}  // namespace engine
