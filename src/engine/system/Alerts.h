// Alerts: native alerts (a title, a message and buttons), shown on the desktop as a modal panel.
// Owned by the Engine, over its ModalPanels. show returns at once; the listener is called later,
// once, on the game thread: when the player clicks a button (a touch on the panel, or the input
// script's `alert LABEL` through answer), or when the alert is cancelled (by cancel, or because
// what it belongs to is gone).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/ModalPanels.h"
#include "engine/value/Table.h"

namespace engine {

using AlertId = PanelId;

struct AlertAnswer {
    AlertId id = 0;
    std::string action;  // "clicked" or "cancelled"
    size_t index = 0;    // the clicked button, counted from 1; 0 when cancelled
    std::string label;   // the clicked button's label; empty when cancelled

    // The completion record: name "completion", action, index and label.
    TableRef toTable() const;
};

class Alerts {
public:
    using Listener = std::function<void(const AlertAnswer&)>;

    explicit Alerts(ModalPanels& panels) : panels_(panels) {}

    // No buttons means one "OK" button. The listener may be empty. `stillWanted`, when given, says
    // whether what opened the alert is still there (its screen); once it is not, the alert is
    // cancelled.
    AlertId show(std::string title, std::string message, std::vector<std::string> buttons, Listener listener,
                 std::function<bool()> stillWanted = {});
    // Answers the alert on screen as if its button with this label was clicked (the first such
    // button). Throws std::logic_error when no alert is on screen and std::invalid_argument, listing
    // the buttons, when it has no button with that label.
    void answer(std::string_view label);
    // Closes the alert; its listener is told "cancelled". False when it is not open.
    bool cancel(AlertId id);

    // True when the panel on screen is an alert.
    bool isShown() const;
    // The button labels of the alert on screen, left to right (none when no alert is shown).
    std::vector<std::string> shownButtons() const;

private:
    ModalPanels& panels_;
    std::vector<std::pair<AlertId, Listener>> listeners_;  // of the alerts still open
    Listener take(AlertId id);
};

}  // namespace engine
