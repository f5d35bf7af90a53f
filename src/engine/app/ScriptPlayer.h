// ScriptPlayer: plays an input script into a running engine, at exact frames. It listens to the
// engine's frame starts and ends, so it works under any run loop (window or headless):
//   - tap, touch, key, suspend, resume, notify, alert, share are delivered at the start of their
//     frame, before its input events are handled (a tap's end follows at the next frame's start);
//   - screenshot writes the frame once it is drawn; exit raises the Exiting event and ends the run
//     after its frame, as closing the window does.
// The services it drives are reached through ScriptHooks, so the player depends only on what the
// program wires; suspend, resume and exit go straight to the engine. Owned by the program; it
// stops listening when destroyed. Must outlive no engine: destroy it before its engine.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/InputScript.h"

namespace engine {

struct ScriptHooks {
    // A touch at a point in content coordinates; phase is "began", "moved", "ended" or "cancelled".
    std::function<void(const std::string& phase, double x, double y, int id)> touch;
    std::function<void(bool down, const std::string& name)> key;
    // The key, held down, repeats (as the desktop repeats a held key).
    std::function<void(const std::string& name)> keyRepeat;
    // Writes a PNG of the frame just drawn; throws std::exception naming the file on failure.
    std::function<void(const std::string& file)> screenshot;
    // A due reminder arrives.
    std::function<void()> notify;
    // Presses the button of that label on the open alert; when none is open or it has no such
    // button, returns why not (for the warning), otherwise an empty text.
    std::function<std::string(const std::string& label)> alert;
    // Answers the open share dialog; false when none is open.
    std::function<bool(bool sent)> share;
};

class ScriptPlayer {
public:
    // Throws ScriptError naming the first command whose service is not wired in this build.
    ScriptPlayer(Engine& engine, InputScript script, ScriptHooks hooks, std::ostream& log);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Every command was played (a tap's end included).
    bool finished() const;
    // The first failure of a command ("FILE:LINE: ..."), after which the player asked the engine
    // to end the run; empty while all went well.
    const std::string& error() const { return error_; }

private:
    void frameStart(std::uint64_t frame);
    void frameEnd(std::uint64_t frame);
    void play(const ScriptCommand& c);
    std::string where(const ScriptCommand& c) const;
    void warn(const ScriptCommand& c, const std::string& what);

    Engine& engine_;
    InputScript script_;
    ScriptHooks hooks_;
    std::ostream& log_;
    size_t next_ = 0;             // first command not yet delivered at a frame start
    size_t nextAfter_ = 0;        // first command not yet looked at by a frame end
    std::vector<const ScriptCommand*> tapEnds_;  // taps begun last frame
    std::string error_;
    ListenerId startListener_ = 0, endListener_ = 0;
};

}  // namespace engine
