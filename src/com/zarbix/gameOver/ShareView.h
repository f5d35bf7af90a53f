// The share panel's parts, built by gameOver.vShare and handed to its controller gameOver.cShare
// (kept on the panel's group). The view also names the dimmer, the close mark and the list of
// rows (`choices`, each row with its `shareName`) as fields, for readers by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace zarbix::gameover {

struct ShareView {
    struct Choice {
        engine::GroupRef row;  // icon, name and touch area of one network
        std::string network;   // "twitter" or "facebook"
    };
    std::weak_ptr<engine::Group> root;  // the panel (weak: the panel keeps this struct)
    std::shared_ptr<engine::Rect> dimmer;  // behind the panel; a tap on it closes
    engine::GroupRef close;
    std::vector<Choice> choices;
};

}  // namespace zarbix::gameover
