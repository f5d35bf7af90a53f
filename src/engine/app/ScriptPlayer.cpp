/*
 * Plays a script through two cursors over one command list: the frame-start cursor delivers input
 * and service commands, the frame-end cursor screenshots and exits, and each steps past the
 * other's commands. Both stop at the first command whose frame has not come, so the list has to be
 * in frame order. Construction checks that the needed hooks are wired, which lets play call them
 * untested. A command that throws leaves an error text that halts both cursors.
 */
#include "engine/app/ScriptPlayer.h"

#include <ostream>

namespace engine {

namespace {

// The service a command needs, or null for those the engine serves itself.
const char* missingService(const ScriptCommand& c, const ScriptHooks& h) {
    switch (c.action) {
        case ScriptAction::Tap:
        case ScriptAction::Touch: return h.touch ? nullptr : "touch input";
        case ScriptAction::Key: return (c.phase == "repeat" ? bool(h.keyRepeat) : bool(h.key)) ? nullptr : "key input";
        case ScriptAction::Screenshot: return h.screenshot ? nullptr : "screenshot";
        case ScriptAction::Notify: return h.notify ? nullptr : "notification";
        case ScriptAction::Alert: return h.alert ? nullptr : "alert";
        case ScriptAction::Share: return h.share ? nullptr : "share";
        case ScriptAction::Suspend:
        case ScriptAction::Resume:
        case ScriptAction::Exit: return nullptr;
    }
    return nullptr;
}

bool actsAfterTheFrame(const ScriptCommand& c) {
    return c.action == ScriptAction::Screenshot || c.action == ScriptAction::Exit;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, InputScript script, ScriptHooks hooks, std::ostream& log)
    : engine_(engine), script_(std::move(script)), hooks_(std::move(hooks)), log_(log) {
    for (const auto& c : script_.commands)
        if (const char* service = missingService(c, hooks_))
            throw ScriptError(where(c) + "'" + scriptActionName(c.action) + "' cannot be played: this run has no " +
                              service + " service");
    // Listening starts only after the check above: a constructor that throws runs no destructor,
    // so listeners added earlier would stay behind with a dangling this.
    startListener_ = engine_.frameStarts().add([this](const FrameEvent& e) { frameStart(e.frame); });
    endListener_ = engine_.frameEnds().add([this](const FrameEvent& e) { frameEnd(e.frame); });
}

ScriptPlayer::~ScriptPlayer() {
    engine_.frameStarts().remove(startListener_);
    engine_.frameEnds().remove(endListener_);
}

bool ScriptPlayer::finished() const {
    // A lone tap at frame 3 has both cursors at the end after that frame, but its end is still
    // queued until frame 4 starts.
    return next_ == script_.commands.size() && nextAfter_ == script_.commands.size() && tapEnds_.empty();
}

std::string ScriptPlayer::where(const ScriptCommand& c) const {
    return script_.file + ":" + std::to_string(c.line) + ": ";
}

void ScriptPlayer::warn(const ScriptCommand& c, const std::string& what) { log_ << where(c) << what << "\n"; }

void ScriptPlayer::frameStart(std::uint64_t frame) {
    if (!error_.empty()) return;
    // Emptied before new commands play, so a tap begun in this frame waits for the next one, and
    // earlier taps end before new touches begin.
    auto ends = std::move(tapEnds_);
    tapEnds_.clear();
    for (const ScriptCommand* c : ends) hooks_.touch("ended", c->x, c->y, 0);
    const auto& cs = script_.commands;
    // The <= also catches up on commands from frames already passed.
    for (; next_ < cs.size() && cs[next_].frame <= frame && error_.empty(); ++next_)
        if (!actsAfterTheFrame(cs[next_])) play(cs[next_]);
}

void ScriptPlayer::frameEnd(std::uint64_t frame) {
    const auto& cs = script_.commands;
    // An exit does not stop this loop, so a screenshot listed after it for the same frame is still
    // written.
    for (; nextAfter_ < cs.size() && cs[nextAfter_].frame <= frame && error_.empty(); ++nextAfter_)
        if (actsAfterTheFrame(cs[nextAfter_])) play(cs[nextAfter_]);
}

void ScriptPlayer::play(const ScriptCommand& c) {
    try {
        switch (c.action) {
            case ScriptAction::Tap:
                hooks_.touch("began", c.x, c.y, 0);
                // The pointer stays good because script_.commands is not changed after
                // construction.
                tapEnds_.push_back(&c);
                break;
            case ScriptAction::Touch: hooks_.touch(c.phase, c.x, c.y, c.id); break;
            case ScriptAction::Key:
                if (c.phase == "repeat") hooks_.keyRepeat(c.text);
                else hooks_.key(c.down, c.text);
                break;
            case ScriptAction::Suspend: engine_.app().raise(AppEventType::Suspended); break;
            case ScriptAction::Resume: engine_.app().raise(AppEventType::Resumed); break;
            case ScriptAction::Exit:  // as closing the window does
                engine_.app().raise(AppEventType::Exiting);
                engine_.requestExit();
                break;
            case ScriptAction::Notify: hooks_.notify(); break;
            case ScriptAction::Alert:
                // A refused alert or share is only logged and the script goes on; only an
                // exception ends the run.
                if (const std::string why = hooks_.alert(c.text); !why.empty()) warn(c, "alert '" + c.text + "': " + why);
                break;
            case ScriptAction::Share:
                if (!hooks_.share(c.down)) warn(c, "share: no share dialog is open");
                break;
            case ScriptAction::Screenshot: hooks_.screenshot(c.text); break;
        }
    } catch (const std::exception& e) {
        // Nothing is thrown through the engine's frame: the run ends and the program reports this.
        error_ = where(c) + scriptActionName(c.action) + ": " + e.what();
        engine_.requestExit();
    }
}

}  // namespace engine
