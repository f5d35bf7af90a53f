#include "bot/RoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {

namespace {

constexpr double kFallSpeed = 500;     // points per second at the drop
constexpr double kFallGravity = 1500;  // points per second squared
constexpr double kGrowFrames = 9;      // a thrown ad grows this long before it drops
constexpr double kDangerFrames = 40;   // ads due later than this are not yet a threat
constexpr double kMargin = 8;          // points kept clear of an ad's reach
constexpr double kJumpRise = 90;       // how far a jump lifts the feet, with some to spare

// How far from an ad's centre its fall flattens the knight (the game's reach rule).
double reach(const AdView& a) { return a.xSpaces == 1 ? 24 : 44.8; }

bool landed(const AdView& a) { return a.dropped && std::abs(a.vy) < 20; }

// Frames until the ad's bottom comes down to height `y`, or infinity if it is not coming.
double framesToReach(const AdView& a, double y) {
    const double d = y - a.bottom();
    if (d <= 0) return a.dropped ? std::numeric_limits<double>::infinity() : kGrowFrames;
    if (a.dropped && a.vy < 20) return std::numeric_limits<double>::infinity();
    const double v0 = a.dropped ? std::max(a.vy, kFallSpeed) : kFallSpeed;
    const double t = (-v0 + std::sqrt(v0 * v0 + 2 * kFallGravity * d)) / kFallGravity;  // seconds
    return t * 60 + (a.dropped ? 0 : kGrowFrames);
}

struct Zone {
    double left, right, frames;
};

// The stretches of ground where a thrown or falling ad lands soon enough to flatten him.
std::vector<Zone> threatZones(const FieldView& f, const Knight& k) {
    std::vector<Zone> zones;
    for (const auto& a : f.ads) {
        if (landed(a)) continue;
        const double frames = framesToReach(a, k.top());
        if (frames > kDangerFrames) continue;
        const double r = reach(a) + kMargin;
        zones.push_back({a.x - r, a.x + r, frames});
    }
    return zones;
}

bool inZone(const std::vector<Zone>& zones, double x, double withinFrames) {
    return std::any_of(zones.begin(), zones.end(),
                       [&](const Zone& z) { return z.frames <= withinFrames && x > z.left && x < z.right; });
}

// The highest landed ad between two x positions whose top stands above the feet: a wall.
const AdView* wallBetween(const FieldView& f, const Knight& k, double from, double to) {
    const double lo = std::min(from, to), hi = std::max(from, to);
    const AdView* wall = nullptr;
    for (const auto& a : f.ads) {
        if (!landed(a) || a.top() >= k.bottom() - 2) continue;
        if (a.right() + k.halfWidth <= lo || a.left() - k.halfWidth >= hi) continue;
        if (!wall || a.top() < wall->top()) wall = &a;
    }
    return wall;
}

// A landed ad with nothing landed on it: the top of a pile, where a stomp starts.
bool isPileTop(const FieldView& f, const AdView& a) {
    return std::none_of(f.ads.begin(), f.ads.end(), [&](const AdView& o) {
        return &o != &a && landed(o) && o.right() > a.left() + 2 && o.left() < a.right() - 2 &&
               std::abs(o.bottom() - a.top()) < 6;
    });
}

int towards(double from, double to, double deadZone) {
    if (to > from + deadZone) return 1;
    if (to < from - deadZone) return -1;
    return 0;
}

// Keeps a run from carrying him into a stretch where an ad comes down: where the run would take
// him within the next few frames is tested, and he brakes instead of entering.
int guarded(const std::vector<Zone>& zones, const Knight& k, int direction) {
    const double stopping = std::abs(k.vx) * 0.12 + 6;
    const double probe = k.x + (direction != 0 ? direction * stopping : (k.vx > 0 ? stopping : -stopping));
    if (!inZone(zones, probe, kDangerFrames + 10)) return direction;
    // Brake against the motion that leads in.
    if (k.vx > 20) return -1;
    if (k.vx < -20) return 1;
    return 0;
}

}  // namespace

Hands RoundPlayer::decide(const FieldView& f) {
    Hands h;
    if (!f.knight || !f.knight->alive) return h;
    const Knight& k = *f.knight;
    const bool grounded = std::abs(k.vy) < 1 && std::abs(previousVy_) < 1;
    previousVy_ = k.vy;
    airFrames_ = grounded ? 0 : airFrames_ + 1;
    if (jumpCooldown_ > 0) --jumpCooldown_;
    const double lo = f.screenLeft + k.halfWidth + 1, hi = f.screenRight - k.halfWidth - 1;
    // Where he will be in a moment if nothing changes: speeds are high, so steer by that.
    const double ahead = k.x + k.vx * 0.12;

    const auto zones = threatZones(f, k);
    auto tryJump = [&] {
        if (grounded && jumpCooldown_ == 0) {
            h.jump = true;
            jumpCooldown_ = 6;
        }
    };

    // 1. Out from under what is coming down.
    if (inZone(zones, k.x, kDangerFrames)) {
        double best = std::numeric_limits<double>::infinity();
        int bestDir = 0;
        bool bestBlocked = false;
        for (int dir : {-1, 1}) {
            double x = k.x;
            while (x >= lo && x <= hi && inZone(zones, x, kDangerFrames)) x += dir * 2;
            if (x < lo || x > hi) continue;
            const bool blocked = wallBetween(f, k, k.x, x) != nullptr;
            // Momentum counts: turning round costs about as much as a few points of running.
            double cost = std::abs(x - k.x) + (blocked ? 60 : 0) - dir * k.vx * 0.05;
            if (cost < best) best = cost, bestDir = dir, bestBlocked = blocked;
        }
        h.direction = bestDir;
        if (bestBlocked || bestDir == 0) tryJump();
        return h;
    }

    // 2. Stomp the nearest pile he can jump onto, unless something falls there soon.
    const AdView* target = nullptr;
    double targetCost = std::numeric_limits<double>::infinity();
    for (const auto& a : f.ads) {
        if (!landed(a) || !isPileTop(f, a)) continue;
        if (a.top() < k.bottom() - kJumpRise) continue;  // too high
        if (inZone(zones, a.x, kDangerFrames)) continue;
        const double cost = std::abs(a.x - k.x);
        if (cost < targetCost) targetCost = cost, target = &a;
    }
    if (target) {
        const double dx = target->x - k.x;
        const double standOn = target->top() >= k.bottom() - 4 && std::abs(dx) < target->halfWidth;
        if (grounded && !standOn) {
            h.direction = guarded(zones, k, towards(k.x, target->x, 2));
            if (std::abs(dx) < target->halfWidth + 34) tryJump();
        } else {
            h.direction = towards(ahead, target->x, 3);
        }
        return h;
    }

    // 3. Coins within a short run.
    const CoinView* coin = nullptr;
    for (const auto& c : f.coins) {
        if (!c.collectable || c.y < k.top() - 20) continue;
        if (inZone(zones, c.x, kDangerFrames)) continue;
        if (wallBetween(f, k, k.x, c.x)) continue;
        if (!coin || std::abs(c.x - k.x) < std::abs(coin->x - k.x)) coin = &c;
    }
    if (coin && std::abs(coin->x - k.x) < 140) {
        h.direction = guarded(zones, k, towards(ahead, coin->x, 2));
        return h;
    }

    // 4. The cloud creature passing over a high pile he stands on: jump at it.
    if (f.cloud && grounded && std::abs(f.cloud->x - k.x) < 20 && k.top() - kJumpRise < f.cloud->bottom()) {
        tryJump();
        return h;
    }

    // 5. Otherwise wait where he is, unless a wall is close: the cloud creature comes over him,
    // and what it throws lands beside him once he has stepped aside, ready to be stomped.
    const double middle = (f.screenLeft + f.screenRight) / 2;
    const double room = (f.screenRight - f.screenLeft) * 0.3;
    const double home = std::clamp(k.x, middle - room, middle + room);
    h.direction = guarded(zones, k, towards(ahead, std::clamp(home, lo, hi), 6));
    return h;
}

}  // namespace bot
