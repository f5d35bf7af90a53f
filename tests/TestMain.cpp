// The main of every test program: the headless environment first (SDL's dummy video and audio
// drivers, the assets the build wrote), unless the caller set it otherwise, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZARBIX_ASSETS", ZARBIX_TEST_ASSET_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
