// zarbix: the game's desktop simulator.
#include <cstdio>

#include "engine/app/Engine.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::Engine e;
    e.runFrames(60);
    std::printf("ran %llu frames\n", static_cast<unsigned long long>(e.frameCount()));
    return 0;
}
