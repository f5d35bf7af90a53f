// Small checks shared by the tests of the game's progress (milestones, reminders) and its buttons:
// which sound effects are playing and what lies on top of the stage.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"

namespace gametest {

// The files of the sounds now playing on any channel ("sfx/cha_ching.wav", ...).
inline std::vector<std::string> soundsPlaying(engine::Engine& engine) {
    std::vector<std::string> files;
    if (!engine.hasAudio()) return files;
    for (int ch = 1; ch <= engine::Audio::kChannels; ++ch)
        if (auto sound = engine.audio().soundOn(ch); sound && engine.audio().isPlaying(ch))
            files.push_back(std::filesystem::path(sound->path()).filename().string());
    return files;
}

inline bool isPlaying(engine::Engine& engine, const std::string& file) {
    for (const auto& f : soundsPlaying(engine))
        if (f == file) return true;
    return false;
}

// What was put on the stage last (null for an empty stage).
inline engine::ObjectRef topOfStage(engine::Engine& engine) {
    const auto& stage = engine.display().stage();
    return stage->numChildren() ? stage->child(stage->numChildren() - 1) : nullptr;
}

}  // namespace gametest
