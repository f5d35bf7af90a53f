/*
 * Turns what happens in a running engine into script lines by three routes that meet in line().
 * Touches and keys come through the input observer, suspend, resume and exit through an app
 * listener, and notify, alert and share through the hooks that wrap() decorates. The callbacks
 * capture this object, so the destructor detaches the two registered with the engine, and wrapped
 * hooks must not be called after it.
 */
#include "engine/app/InputRecorder.h"

#include "engine/app/NumberText.h"
#include "engine/input/Input.h"

#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

// A script word cannot hold blanks or '#': such key names (SDL's "left shift") are written with
// '_' instead; the game treats every key it does not know alike.
std::string scriptWord(std::string s) {
    for (char& c : s)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '#') c = '_';
    // An empty name would leave "key down" without its last word, which the script parser refuses.
    return s.empty() ? "_" : s;
}

}  // namespace

InputRecorder::InputRecorder(Engine& engine, const std::filesystem::path& file, const std::string& replayOptions)
    : engine_(engine), file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    // Throws before anything is registered, so no callback is left behind when construction fails.
    if (!out_) throw std::runtime_error("--record: cannot write '" + file.string() + "'");
    out_ << "# " << replayOptions << " --script " << file.filename().string() << "\n";
    out_.flush();
    engine_.input().setObserver([this](const Input::Queued& q) {
        const std::uint64_t f = engine_.frameCount();
        if (q.isKey)
            line(f, std::string("key ") + (q.key.down ? "down " : "up ") + scriptWord(q.key.keyName));
        else if (q.phase != TouchPhase::FocusLost)
            line(f, std::string("touch ") + touchPhaseName(q.phase) + " " + exactNumber(q.x) + " " + exactNumber(q.y) + " " +
                        std::to_string(q.id));
    });
    appListener_ = engine_.app().add([this](const AppEvent& e) {
        switch (e.type) {
            case AppEventType::Suspended: line(inputFrame(), "suspend"); break;
            case AppEventType::Resumed: line(inputFrame(), "resume"); break;
            case AppEventType::Exiting:
                // The parser refuses frame 0, so an exit before the first frame is written as "at
                // 1 exit". The flag keeps a second Exiting event from adding another line.
                if (!exitWritten_) line(std::max<std::uint64_t>(1, engine_.frameCount()), "exit");
                exitWritten_ = true;
                break;
            case AppEventType::Started: break;
        }
    });
}

InputRecorder::~InputRecorder() {
    engine_.input().setObserver(nullptr);
    engine_.app().remove(appListener_);
}

// With frameCount() at 7, an event inside the frame gets 7 and one between frames gets 8.
std::uint64_t InputRecorder::inputFrame() const { return engine_.frameCount() + (engine_.inFrame() ? 0 : 1); }

void InputRecorder::line(std::uint64_t frame, const std::string& command) {
    // After the first failure nothing more is written, so no later line can follow a gap.
    if (!error_.empty()) return;
    out_ << "at " << frame << " " << command << "\n";
    out_.flush();
    if (!out_) error_ = "--record: writing '" + file_.string() + "' failed";
}

// Only hooks that are set are wrapped, so an unset one stays testable as empty. Touch and key
// hooks pass through untouched: those that feed the engine's input are seen by the observer, and
// wrapping them too would record them twice.
ScriptHooks InputRecorder::wrap(ScriptHooks h) {
    if (h.notify)
        h.notify = [this, f = h.notify] {
            line(inputFrame(), "notify");
            f();
        };
    if (h.alert)
        h.alert = [this, f = h.alert](const std::string& label) {
            line(inputFrame(), "alert " + label);
            return f(label);
        };
    if (h.share)
        h.share = [this, f = h.share](bool sent) {
            line(inputFrame(), sent ? "share sent" : "share cancelled");
            return f(sent);
        };
    return h;
}

}  // namespace engine
