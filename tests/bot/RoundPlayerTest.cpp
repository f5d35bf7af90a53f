// The bot's choices in a round on small fields built by hand: each case is one moment of play and
// what a good player's hands do then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/RoundPlayer.h"

namespace {

using bot::AdView;
using bot::FieldView;

// An ad resting (or falling) with its centre at x, y; w and h in squares.
AdView placedAd(double x, double y, int w = 1, int h = 1, double vy = 0) {
    AdView a;
    static std::uint64_t ids = 100;
    a.id = ++ids, a.x = x, a.y = y, a.vy = vy, a.dropped = true;
    a.xSpaces = w, a.ySpaces = h;
    a.halfWidth = 16.0 * w, a.halfHeight = 16.0 * h;
    return a;
}

// A column of one-square ads standing on the grass at x, `count` high.
std::vector<AdView> adColumn(double x, int count) {
    std::vector<AdView> ads;
    for (int i = 0; i < count; ++i) ads.push_back(placedAd(x, 344 - 32 * i));
    return ads;
}

FieldView moment(double kx, double ky, std::vector<AdView> ads, double cloudX = 300) {
    FieldView f;
    f.groundTop = 360;
    bot::Knight k;
    k.id = 1, k.x = kx, k.y = ky, k.halfWidth = 11, k.halfHeight = 17.5;
    f.knight = k;
    f.ads = std::move(ads);
    bot::Mover cloud;
    cloud.x = cloudX, cloud.y = 95.5, cloud.halfWidth = 50, cloud.halfHeight = 55;
    f.cloud = cloud;
    return f;
}

struct Case {
    std::string what;
    FieldView field;
    int direction;  // expected run direction
    bool jump;      // expected jump
};

TEST(RoundPlayer, PlaysEachMomentAsAGoodPlayerWould) {
    std::vector<AdView> fallingBesideWall = adColumn(96, 4);
    fallingBesideWall.push_back(placedAd(160, 200, 2, 1, 600));
    // A two-square ad resting on a column on his left hangs over him with nothing below it.
    std::vector<AdView> cave = adColumn(128, 1);
    cave.push_back(placedAd(144, 312, 2, 1));
    bot::PowView pow;
    pow.id = 9, pow.x = 220, pow.y = 344, pow.halfWidth = 16, pow.halfHeight = 16, pow.landed = true;
    FieldView powField = moment(160, 347, {});
    powField.pows = {pow};
    FieldView powClose = moment(205, 347, {});
    powClose.pows = {pow};

    const Case cases[] = {
        {"an ad falls on him beside a pile too high to jump: he runs the other way",
         moment(160, 347, fallingBesideWall), 1, false},
        {"under an overhang he leaves it, away from what holds it up", moment(160, 347, cave), 1, false},
        {"on a pile four high with the cloud creature overhead he jumps at it",
         moment(160, 219.5, adColumn(160, 4), 165), 0, true},
        {"on the grass the creature overhead is out of a jump's reach", moment(160, 347, {}, 160), 0, false},
        {"a landed pow block further off: he runs to it", powField, 1, false},
        {"a landed pow block close by: he jumps onto it", powClose, 1, true},
    };
    for (const Case& c : cases) {
        bot::RoundPlayer player;
        const bot::Hands h = player.decide(c.field);
        EXPECT_EQ(h.direction, c.direction) << c.what;
        EXPECT_EQ(h.jump, c.jump) << c.what;
    }
}

TEST(RoundPlayer, WithTheDoubleJumpOwnedTheCreatureIsReachedFromLowerAndTheAirJumpComesAtTheTop) {
    // Two squares up, with a pile three high beside him worth clearing: one jump falls short, two
    // reach.
    std::vector<AdView> ads = adColumn(160, 2);
    for (const auto& a : adColumn(60, 3)) ads.push_back(a);
    FieldView f = moment(160, 283.5, ads, 160);
    bot::RoundPlayer plain;
    EXPECT_FALSE(plain.decide(f).jump);
    bot::RoundPlayer owner({.doubleJump = true});
    ASSERT_TRUE(owner.decide(f).jump);
    // Rising fast: not yet; near the top of the jump: the air jump.
    f.knight->y = 250, f.knight->vy = -400;
    EXPECT_FALSE(owner.decide(f).jump);
    f.knight->y = 200, f.knight->vy = -30;
    const bot::Hands top = owner.decide(f);
    EXPECT_TRUE(top.jump);
    EXPECT_TRUE(top.airJump);
}

}  // namespace
