// FieldView: what a player sees of the play field in one frame, read from the physics world's
// bodies and their display objects: the knight, the ads, coins and pow blocks, the cloud creature
// and the grass. Positions in content points (y downward), speeds in points per second. It only
// reads; nothing here moves or changes the game.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace bot {

struct Mover {
    std::uint64_t id = 0;  // the body's id: the same object from frame to frame
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double halfWidth = 0, halfHeight = 0;
    double left() const { return x - halfWidth; }
    double right() const { return x + halfWidth; }
    double top() const { return y - halfHeight; }
    double bottom() const { return y + halfHeight; }
};

struct Knight : Mover {
    bool alive = true;      // visible, with an active body that is not a sensor
    bool crowned = false;   // he wears the crown (it saves him once)
    double bubble = 0;      // the bubble's opacity while it shows around him, else 0
};

struct AdView : Mover {
    int xSpaces = 1, ySpaces = 1;
    bool dropped = false;  // false while it grows below the cloud creature
};

struct CoinView : Mover {
    bool collectable = false;
    double value = 1;  // its worth, told by its look (gold 1 ... diamond 50)
};

struct PowView : Mover {
    bool landed = false;
};

struct FieldView {
    std::optional<Knight> knight;
    std::vector<AdView> ads;
    std::vector<CoinView> coins;
    std::vector<PowView> pows;
    std::optional<Mover> cloud;  // its sensor body (the cloud and the baddie)
    bool cloudStunned = false;   // it shows the sad cloud: no throws, no following
    double groundTop = 0;         // 0 when no grass is in the world
    double screenLeft = 0, screenTop = 0, screenRight = 320, screenBottom = 480;
};

// Reads the field as it stands now (between frames, or at the start of one).
FieldView readField(const engine::Engine& engine);

}  // namespace bot
