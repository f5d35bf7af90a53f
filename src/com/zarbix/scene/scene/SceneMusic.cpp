/*
 * Passes the scene's music requests to the audio extension and the engine's audio, and reads the
 * volume from the save at each call.
 */
#include "com/zarbix/scene/scene/SceneMusic.h"

#include "com/orbo/AudioExtension.h"
#include "com/orbo/data.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/audio/Audio.h"

namespace zarbix::scene {

double volume(orbo::Framework& fw) { return save::get(fw, save::volume); }

void fadeMusic(orbo::Framework& fw, double level) {
    fw.engine().audio().fade(orbo::audioExtension(fw).currentBackgroundChannel(), level, 300);
}

void crossfade(orbo::Framework& fw, const std::string& path) {
    orbo::audioExtension(fw).crossfadeBackground(engine::Value(path));
}

std::string randomTrack(orbo::Framework& fw) {
    // Both ends can be drawn, matching the eight names: 1 gives beach_riot, 8 gives
    // unicycle_tightrope_act.
    const auto n = static_cast<int>(fw.engine().random().range(1, 8));
    return std::string("music/") + kPlayTracks[n - 1] + ".mp3";
}

}  // namespace zarbix::scene
