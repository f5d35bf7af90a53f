// The header of a music track (music/NAME.mp3), read when the track is opened: any bytes either
// open as a track of a sound length or are refused with an error naming the file; never a crash.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Mp3Stream.h"
#include "engine/app/Directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Directories dirs = engine::Directories::forTest();
    const std::filesystem::path file = dirs.temporary / "track.mp3";
    fuzz::writeFile(file, data, size);
    try {
        engine::Mp3Stream track(file);
        fuzz::require(track.frames() >= 0, "a track of a negative length");
        track.decodeTo(track.frames());  // the decoder reads the whole of what the header promised
        fuzz::require(track.decodedFrames() <= track.frames(), "more samples decoded than the track holds");
    } catch (const engine::AudioError& e) {
        fuzz::require(std::string(e.what()).find("track.mp3") != std::string::npos, "a track error that does not name the file");
    }
    return 0;
}
