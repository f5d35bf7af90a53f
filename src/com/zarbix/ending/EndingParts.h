// The pieces of the ending's views that the ending's sequence moves, shows and plays: each view
// keeps its struct on its group (kit::keepParts) and the sequence takes it back from the render.
// The views also name these pieces as fields of their group, for readers by name.
#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace zarbix::ending {

// ending.vCloud: the knight idle on his sad cloud, and what the kiss shows instead.
struct CloudParts {
    engine::SpriteRef playerIdle, playerKissing, princess, hearts;
    std::shared_ptr<engine::Image> sadCloud, happyCloud;
};

// ending.vAd: the last ad and its two puffs of dust.
struct AdParts {
    engine::SpriteRef sprite, leftDust, rightDust;
};

}  // namespace zarbix::ending
