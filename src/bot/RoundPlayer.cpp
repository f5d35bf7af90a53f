#include "bot/RoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {

namespace {

constexpr double kSquare = 32;         // a grid square, in points
constexpr double kFallSpeed = 500;     // points per second at the drop
constexpr double kFallGravity = 1500;  // points per second squared
constexpr double kGrowFrames = 9;      // a thrown ad grows this long before it drops
constexpr double kDangerFrames = 40;   // ads due later than this are not yet a threat
constexpr double kMargin = 8;          // points kept clear of an ad's reach
constexpr double kJumpRise = 90;       // how far a jump lifts the feet, with some to spare
constexpr double kCandyJumpRise = 140; // the same on candy
constexpr double kClimbRise = 70;      // how high a step a jump pressed against its side climbs
constexpr double kHeadAboveCentre = 12.5;  // the top of his body's shape
constexpr double kCloudBelowCentre = 26;   // the creature's body reaches this far below its centre
constexpr double kHighPile = 3.5 * kSquare;  // a pile this high is past a stomp from the grass
constexpr double kStunPile = 2.5 * kSquare;  // a pile this high is worth a pow block
constexpr long kStunCrowd = 6;               // and so are this many ads on the field
constexpr double kStunDistance = 36;   // how close overhead the creature is when he jumps at it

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

// Caves: where a landed ad hangs above the knight's head with nothing under it at that spot (an
// ad two squares wide resting on one column). Whatever holds it up may go at any moment and
// bring it down on him, so he neither stands nor waits there.
bool underOverhang(const FieldView& f, const Knight& k, double x) {
    for (const auto& a : f.ads) {
        if (!landed(a) || a.bottom() > k.top() + 2 || a.bottom() < k.top() - 3 * kSquare) continue;
        if (x + k.halfWidth <= a.left() || x - k.halfWidth >= a.right()) continue;
        const bool heldHere = std::any_of(f.ads.begin(), f.ads.end(), [&](const AdView& b) {
            return &b != &a && b.top() >= a.bottom() - 4 && b.top() <= a.bottom() + 4 && x > b.left() - 2 &&
                   x < b.right() + 2;
        });
        if (!heldHere) return true;
    }
    return false;
}

void addCaves(std::vector<Zone>& zones, const FieldView& f, const Knight& k) {
    const double lo = f.screenLeft, hi = f.screenRight;
    double start = -1;
    for (double x = lo; x <= hi + 4; x += 4) {
        const bool in = x <= hi && underOverhang(f, k, x);
        if (in && start < 0) start = x;
        if (!in && start >= 0) {
            zones.push_back({start - 2, x - 2, 0});
            start = -1;
        }
    }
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
        if (a.bottom() <= k.top() + 1) continue;  // over his head: he runs under it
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

// Where his feet are: the bottom of the feet's shape, 12.5 points below his centre.
double feet(const Knight& k) { return k.y + 12.5; }

// The top of the highest landed ad on the field (the grass's height when there is none).
double highestTop(const FieldView& f) {
    double top = f.groundTop;
    for (const auto& a : f.ads)
        if (landed(a)) top = std::min(top, a.top());
    return top;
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

double RoundPlayer::jumpRise() const { return owned_.candy ? kCandyJumpRise : kJumpRise; }

Hands RoundPlayer::decide(const FieldView& f) {
    Hands h;
    if (!f.knight || !f.knight->alive) return h;
    const Knight& k = *f.knight;
    const bool grounded = std::abs(k.vy) < 1 && std::abs(previousVy_) < 1;
    previousVy_ = k.vy;
    airFrames_ = grounded ? 0 : airFrames_ + 1;
    if (jumpCooldown_ > 0) --jumpCooldown_;
    if (grounded) stunJump_ = false, airJumped_ = false;
    // At the top of a jump at the creature, the air jump carries him the rest of the way.
    if (stunJump_ && owned_.doubleJump && !grounded && !airJumped_ && k.vy > -60) {
        Hands h;
        h.jump = h.airJump = true;
        airJumped_ = true;
        return h;
    }
    auto zones = threatZones(f, k);
    if (grounded) addCaves(zones, f, k);
    h = steer(f, k, zones, grounded);
    // In the air against the side of a pile he would hang there by friction, a target for what
    // falls: he lets go of the key instead and drops.
    if (!grounded && h.direction != 0 && std::abs(k.vx) < 5 && wallBetween(f, k, k.x, k.x + h.direction * 6))
        h.direction = 0;
    return h;
}

Hands RoundPlayer::steer(const FieldView& f, const Knight& k, const std::vector<Zone>& zones, bool grounded) {
    Hands h;
    const double lo = f.screenLeft + k.halfWidth + 1, hi = f.screenRight - k.halfWidth - 1;
    const double ahead = k.x + k.vx * 0.12;
    auto tryJump = [&] {
        if (grounded && jumpCooldown_ == 0) {
            h.jump = true;
            h.airJump = !grounded;
            jumpCooldown_ = 6;
        }
    };

    // 1. Out from under what is coming down.
    if (inZone(zones, k.x, kDangerFrames)) {
        // Once in the air he sticks to the way he chose: turning there only loses the jump.
        if (!grounded && escape_ != 0) {
            h.direction = escape_;
            return h;
        }
        double best = std::numeric_limits<double>::infinity();
        int bestDir = 0;
        bool bestBlocked = false;
        for (int dir : {-1, 1}) {
            double x = k.x;
            while (x >= lo && x <= hi && inZone(zones, x, kDangerFrames)) x += dir * 2;
            if (x < lo || x > hi) continue;
            const AdView* wall = wallBetween(f, k, k.x, x);
            if (wall && k.bottom() - wall->top() > kJumpRise) continue;  // no way over it
            const bool blocked = wall != nullptr;
            // Momentum counts: turning round costs about as much as a few points of running.
            // and so does the way already chosen: dithering between two ways reaches neither.
            double cost = std::abs(x - k.x) + (blocked ? 60 : 0) - dir * k.vx * 0.05 - (dir == escape_ ? 30 : 0);
            if (cost < best) best = cost, bestDir = dir, bestBlocked = blocked;
        }
        h.direction = bestDir;
        escape_ = bestDir;
        if (bestBlocked || bestDir == 0) tryJump();
        return h;
    }

    escape_ = 0;

    // 2. A pow block that has come to rest: stomp it, and every ad on the field goes with it.
    for (const auto& p : f.pows) {
        if (!p.landed || inZone(zones, p.x, kDangerFrames) || p.top() < feet(k) - kJumpRise) continue;
        const double dx = p.x - k.x;
        if (grounded && !(std::abs(dx) < 12 && p.top() >= feet(k) - 4)) {
            h.direction = guarded(zones, k, towards(k.x, p.x, 2));
            if (std::abs(dx) < p.halfWidth + 30) tryJump();
        } else {
            h.direction = towards(ahead, p.x, 3);
        }
        return h;
    }

    // 3. A pile beyond a stomp's reach: climb it from its low end (a jump pressed against the
    // side of a step carries him onto its top without crushing it), and from high enough up jump
    // into the cloud creature as it comes over him. Stunned, it drops a pow block.
    if (f.cloud && !f.cloudStunned) {
        // From here a jump (and the air jump, when owned) lifts his head into the creature's body.
        const double lift = jumpRise() * (owned_.doubleJump ? 2 : 1);
        const bool reaches = k.y - lift - kHeadAboveCentre < f.cloud->y + kCloudBelowCentre;
        // Only once the field needs clearing: a pile past a stomp's reach, or many ads about.
        const bool worthIt = highestTop(f) < f.groundTop - kStunPile ||
                             std::count_if(f.ads.begin(), f.ads.end(), landed) >= kStunCrowd;
        if (grounded && reaches && worthIt) {
            h.direction = 0;
            if (std::abs(f.cloud->x - k.x) < kStunDistance) {
                tryJump();
                if (h.jump) stunJump_ = true;
            }
            return h;
        }
        if (grounded && highestTop(f) < f.groundTop - kHighPile) {
            // The step to take: the highest top he can climb from where he stands.
            const AdView* step = nullptr;
            for (const auto& a : f.ads) {
                if (!landed(a) || !isPileTop(f, a)) continue;
                const double rise = feet(k) - a.top();
                if (rise < 10 || rise > kClimbRise || inZone(zones, a.x, kDangerFrames)) continue;
                if (!step || a.top() < step->top() ||
                    (a.top() == step->top() && std::abs(a.x - k.x) < std::abs(step->x - k.x)))
                    step = &a;
            }
            if (step) {
                const int side = k.x < step->x ? -1 : 1;  // the side of the step he climbs from
                const double foot = step->x + side * (step->halfWidth + k.halfWidth + 1);
                if (std::abs(foot - k.x) < 7) {
                    h.direction = -side;  // press into the step and jump
                    tryJump();
                } else {
                    h.direction = guarded(zones, k, towards(ahead, foot, 2));
                }
                return h;
            }
        }
    }

    // 4. Stomp the nearest pile he can jump onto, unless something falls there soon.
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
        const bool standOn = target->top() >= feet(k) - 4 && std::abs(dx) < target->halfWidth;
        if (grounded && !standOn) {
            h.direction = guarded(zones, k, towards(k.x, target->x, 2));
            if (std::abs(dx) < target->halfWidth + 34) tryJump();
        } else {
            h.direction = towards(ahead, target->x, 3);
        }
        return h;
    }

    // 5. Coins within a short run.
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

    // 6. Otherwise wait near the middle: the cloud creature comes over him, and what it throws
    // lands beside him once he has stepped aside, ready to be stomped.
    const double middle = (f.screenLeft + f.screenRight) / 2;
    const double room = (f.screenRight - f.screenLeft) * 0.3;
    const double home = std::clamp(k.x, middle - room, middle + room);
    h.direction = guarded(zones, k, towards(ahead, std::clamp(home, lo, hi), 6));
    return h;
}

}  // namespace bot
