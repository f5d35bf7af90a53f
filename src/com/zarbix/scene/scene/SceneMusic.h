// The scene's music: the title track, a random one of the eight play tracks, and the music
// faded down while a round stands still (pause, game over) and up again, at the player's volume.
// Engine thread only.
#pragma once

#include <string>

#include "com/orbo/Framework.h"

namespace zarbix::scene {

inline constexpr const char* kTitleTrack = "music/menu_beach.mp3";
inline constexpr const char* kPlayTracks[] = {"beach_riot",  "fario",        "helicop",
                                              "rocket_skates", "scenic_drive", "spikey_turtle_shell",
                                              "tennessee_tennis", "unicycle_tightrope_act"};

// The player's music volume (the store's `volume`, 1 when unset).
double volume(orbo::Framework& fw);
// Fades the channel the music now plays on to the level over 300 ms.
void fadeMusic(orbo::Framework& fw, double level);
void crossfade(orbo::Framework& fw, const std::string& path);
// The path of a play track drawn at random.
std::string randomTrack(orbo::Framework& fw);

}  // namespace zarbix::scene
