/*
 * Looks keys up in two ways, from the SDL code through keyFromSdl and from the name through
 * nativeKeyCode, and expects both to give the same native code.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"

using namespace engine;

TEST(KeyNames, TheDesktopKeysMapToTheGamesNamesAndCodes) {
    struct Case {
        int sdl;
        const char* name;
        int code;
    };
    for (const Case& c : {Case{SDLK_LEFT, "left", 123}, Case{SDLK_RIGHT, "right", 124}, Case{SDLK_UP, "up", 126},
                          Case{SDLK_SPACE, "space", 49}, Case{SDLK_a, "a", 0}, Case{SDLK_s, "s", 1},
                          Case{SDLK_F5, "f5", -1}}) {
        // F5 keeps its name but gets -1 for its code; 0 could not mark that, as it belongs to "a".
        const KeyName k = keyFromSdl(c.sdl);
        EXPECT_EQ(k.name, c.name);
        EXPECT_EQ(k.nativeCode, c.code) << c.name;
        EXPECT_EQ(nativeKeyCode(c.name), c.code) << c.name;
    }
}
