// Sound: a decoded sound, its samples held in the mixer's format (interleaved 16-bit stereo, 44100
// Hz). Made by the audio service (sound effects decoded whole when loaded; music streams from MP3
// decoded a little at a time as they play, see Mp3Stream); shared: a channel playing it holds a
// reference, so the data lives while anything may still mix it and is freed when the last holder
// lets go, or at once by Audio::dispose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mp3Stream;

class Sound {
public:
    // For the audio service, which decodes the file.
    Sound(std::vector<std::int16_t> samples, std::string path, bool stream);
    // A music stream still to be decoded: takes the stream, which holds the samples.
    Sound(std::unique_ptr<Mp3Stream> decoding, std::string path);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    bool isStream() const { return stream_; }
    bool loaded() const { return samples_ != nullptr; }
    std::int64_t frames() const { return frames_; }  // sample frames (0 once disposed)
    double durationMs() const;                       // length of one pass

    // The samples; a stream's fill in from the start as it decodes (decodeTo before reading).
    const std::int16_t* samples() const { return samples_; }
    // Decodes until the first `frames` frames are there, at most `maxFrames` more by this call
    // (negative: no limit); nothing to do for a sound decoded whole.
    void decodeTo(std::int64_t frames, std::int64_t maxFrames = -1) const;
    std::int64_t decodedFrames() const;
    void release();

private:
    std::vector<std::int16_t> whole_;
    std::unique_ptr<Mp3Stream> decoding_;
    const std::int16_t* samples_;
    std::string path_;
    bool stream_;
    std::int64_t frames_;
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace engine
