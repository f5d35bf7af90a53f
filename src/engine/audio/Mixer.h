// Mixer: the engine's own mixer of 32 channels of interleaved 16-bit stereo at 44100 Hz. It needs no
// audio device and no thread: whoever owns it calls mix() for the next block of output, the game
// thread when mixing headless and SDL's audio callback (with the device lock held) with a device.
//
// Each channel plays one sound's samples, from a start frame for its first pass and whole for the
// passes its loops add. Before a channel's block is added to the output, the channel's hook may
// change the block in place (the service applies its gain there); the channels are summed in
// order with saturation at full scale. When a play ends, on its own or halted, the hook's done()
// runs once and the channel forgets its hook. The mixer never owns the samples: the caller keeps
// them alive while a channel plays them.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class Mixer {
public:
    static constexpr int kChannels = 32;

    struct Hook {
        virtual ~Hook() = default;
        virtual void effect(std::int16_t* block, int frames) = 0;  // in place, before it is summed
        virtual void done() = 0;  // the play ended (played out or halted); runs once per play
    };

    // Starts `frames` frames of samples on the channel (0-based), the first pass from `startFrame`;
    // loops: passes after the first, -1 without end. A play already on the channel is halted first.
    // Returns false (and plays nothing) when there is nothing to play.
    bool play(int channel, const std::int16_t* samples, std::int64_t frames, std::int64_t startFrame, int loops,
              Hook* hook);
    void halt(int channel);  // ends the channel's play now, its done() included; nothing if idle
    void pause(int channel);
    void resume(int channel);
    bool playing(int channel) const;  // a play is on the channel (paused or not)
    bool paused(int channel) const;

    // Writes the next `frames` frames of the mix to out (2 * frames samples).
    void mix(std::int16_t* out, int frames);

private:
    struct Voice {
        const std::int16_t* samples = nullptr;  // the whole sound
        std::int64_t frames = 0;
        std::int64_t at = 0;    // next frame to play
        std::int64_t left = 0;  // frames left in this pass
        int loops = 0;
        bool paused = false;
        Hook* hook = nullptr;
    };
    void finish(Voice& v);
    void addBlock(Voice& v, std::int16_t* out, std::int64_t from, int frames);

    std::array<Voice, kChannels> voices_{};
    std::array<std::int16_t, 2 * 4096> scratch_{};
};

}  // namespace engine
