// SharePopups: the platform's share pop-ups (the general share sheet, and the Facebook and Twitter
// pop-ups), each with a message, an optional link and picture files. Owned by the Engine, over its
// ModalPanels. On the desktop each is a modal panel showing the message and the first picture with
// the buttons "send" and "cancel"; headless, the input script's `share sent|cancelled` answers it.
// The listener is called once, on the game thread, with the action "sent" or "cancelled" (also
// when the pop-up is closed unanswered).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Directories.h"
#include "engine/system/Files.h"
#include "engine/system/ModalPanels.h"
#include "engine/value/Table.h"

namespace engine {

enum class ShareKind { Sheet, Facebook, Twitter };

const char* shareKindName(ShareKind k);  // "share", "facebook", "twitter"
// Throws std::invalid_argument naming the text when it is none of those.
ShareKind shareKindFromName(std::string_view name);

struct SharePicture {
    std::string name;                    // a file name in `base`
    BaseDir base = BaseDir::Temporary;
};

struct ShareRequest {
    ShareKind kind = ShareKind::Sheet;
    std::string message;
    std::string link;                    // optional
    std::vector<SharePicture> pictures;  // optional
    // Whether what opened the pop-up is still there (its screen); once it is not, the pop-up is
    // cancelled. Empty: it stays until answered.
    std::function<bool()> stillWanted;
};

struct ShareAnswer {
    PanelId id = 0;
    ShareKind kind = ShareKind::Sheet;
    std::string action;  // "sent" or "cancelled"
    bool sent() const { return action == "sent"; }
    // The record: name "popup", type (the kind's name) and action.
    TableRef toTable() const;
};

class SharePopups {
public:
    using Listener = std::function<void(const ShareAnswer&)>;

    SharePopups(ModalPanels& panels, const Files& files) : panels_(panels), files_(files) {}

    // Whether the pop-up of that kind can be shown here (the desktop simulates all three).
    bool canShowPopup(ShareKind) const { return true; }

    // Throws std::invalid_argument naming a picture that is not an existing file.
    PanelId show(const ShareRequest& request, Listener listener);
    // Answers the pop-up on screen; throws std::logic_error when none is on screen.
    void answer(bool sent);
    bool isShown() const;

private:
    ModalPanels& panels_;
    const Files& files_;
};

}  // namespace engine
