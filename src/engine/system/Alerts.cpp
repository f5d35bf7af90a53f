/*
 * Shows alerts as modal panels and keeps one listener entry for each, under the panel's id. answer
 * and cancel do not call listeners themselves: they go to the panels, whose choice callback takes
 * the entry out of the list and calls it with an AlertAnswer.
 */
#include "engine/system/Alerts.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TableRef AlertAnswer::toTable() const {
    TableRef t = Table::make({{"name", "completion"}, {"action", action}});
    // A cancelled answer leaves both keys out of the table.
    if (action == "clicked") {
        t->set("index", index);
        t->set("label", label);
    }
    return t;
}

// Moves the listener out and erases its entry before it is called, so it cannot run twice and may
// itself show or cancel alerts. An unknown id gives an empty function.
Alerts::Listener Alerts::take(AlertId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->first == id) {
            Listener l = std::move(it->second);
            listeners_.erase(it);
            return l;
        }
    }
    return {};
}

AlertId Alerts::show(std::string title, std::string message, std::vector<std::string> buttons, Listener listener,
                     std::function<bool()> stillWanted) {
    if (buttons.empty()) buttons.push_back("OK");
    // The labels are copied, not moved, because the choice callback below needs them too.
    PanelSpec spec{PanelKind::Alert, std::move(title), std::move(message), {}, {}, buttons, std::move(stillWanted)};
    // The id is known only once the panel is open; the choice reads it through this cell.
    auto id = std::make_shared<AlertId>(0);
    *id = panels_.open(std::move(spec), [this, id, buttons](size_t index) {
        Listener l = take(*id);
        if (!l) return;
        // Choice 0 is a cancel and buttons count from 1: with "Yes" and "No", choice 2 reads
        // buttons[1], "No".
        if (index == 0) l(AlertAnswer{*id, "cancelled", 0, {}});
        else l(AlertAnswer{*id, "clicked", index, buttons[index - 1]});
    });
    // An empty listener is stored as well, since cancel recognises an alert by its entry here.
    listeners_.emplace_back(*id, std::move(listener));
    return *id;
}

bool Alerts::isShown() const {
    const PanelSpec* p = panels_.current();
    return p && p->kind == PanelKind::Alert;
}

std::vector<std::string> Alerts::shownButtons() const {
    if (!isShown()) return {};
    return panels_.current()->buttons;
}

void Alerts::answer(std::string_view label) {
    const PanelSpec* p = panels_.current();
    if (!p) throw std::logic_error("alert \"" + std::string(label) + "\": no alert is open");
    if (p->kind != PanelKind::Alert)
        throw std::logic_error("alert \"" + std::string(label) + "\": the open dialog is a share pop-up, not an alert");
    std::string labels;
    for (size_t i = 0; i < p->buttons.size(); ++i) {
        if (p->buttons[i] == label) {
            // Nothing reads p after this call, as the choice may end the panel it points to.
            panels_.choose(i + 1);
            return;
        }
        labels += (i ? ", \"" : "\"") + p->buttons[i] + "\"";
    }
    throw std::invalid_argument("alert \"" + std::string(label) + "\": the open alert \"" + p->title +
                                "\" has no such button (its buttons: " + labels + ")");
}

bool Alerts::cancel(AlertId id) {
    // Alert ids are panel ids, so this check keeps cancel from closing a panel of another kind.
    bool ours = std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& e) { return e.first == id; });
    return ours && panels_.close(id);  // its choice tells the listener
}

}  // namespace engine
