// RoundPlayer: the bot's play in a round. Each frame it looks at the field and chooses what a
// player's hands do: the running direction held and whether to press jump. It dodges ads thrown
// or falling over the knight, stomps landed ads (a stomp on a pile crushes it down to the grass),
// picks up coins and jumps at the cloud creature from a pile when it passes overhead.
// Pure: the same field and memory give the same choice.
#pragma once

#include <vector>

#include "bot/FieldView.h"

namespace bot {

// A stretch of ground he must leave within `frames` (an ad coming down there, or a cave: 0).
struct Zone {
    double left, right, frames;
};

struct Hands {
    int direction = 0;  // -1 left, 0 none, +1 right
    bool jump = false;  // press jump this frame
    bool airJump = false;  // ... while he is in the air (a double jump, when owned)
};

// What the player has bought that changes how the knight moves.
struct Owned {
    bool doubleJump = false;
    bool candy = false;  // candy for this round, or unlimited candies
};

class RoundPlayer {
public:
    explicit RoundPlayer(Owned owned = {}) : owned_(owned) {}
    Hands decide(const FieldView& field);
    // A new round: forget what was remembered of the last one.
    void reset(Owned owned) { *this = RoundPlayer{owned}; }

private:
    Hands steer(const FieldView& f, const Knight& k, const std::vector<Zone>& zones, bool grounded);
    double jumpRise() const;
    Owned owned_;
    int escape_ = 0;          // the way he is getting out from under a falling ad
    bool stunJump_ = false;   // in the air on a jump at the cloud creature
    bool airJumped_ = false;  // the air jump of this jump is spent
    double previousVy_ = 0;
    int airFrames_ = 0;
    int jumpCooldown_ = 0;
};

}  // namespace bot
