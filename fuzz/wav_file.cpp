// A sound effect (sfx/NAME.wav): any bytes either load as a sound or are refused with an error
// naming the file; never a crash.
#include <SDL_error.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;
    // SDL keeps one error text per thread, made at its first error: made here, before any input.
    static int silence = (engine.log().setSink([](const std::string&) {}), SDL_SetError("none yet"), 0);
    (void)silence;
    const std::filesystem::path file = engine.dirs().temporary / "effect.wav";
    fuzz::writeFile(file, data, size);
    try {
        const engine::SoundHandle sound = engine.audio().loadSound(file);
        fuzz::require(sound != nullptr, "a sound that loaded is missing");
    } catch (const engine::AudioError& e) {
        fuzz::require(std::string(e.what()).find("effect.wav") != std::string::npos, "a sound error that does not name the file");
    }
    return 0;
}
