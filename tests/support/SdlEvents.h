// Puts an event into SDL's queue, as the window system would, for a test of the window's loop.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace testsupport {

inline void pushSdlEvent(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }

}  // namespace testsupport
