/*
 * Turns script text into a list of commands ordered by frame. loadInputScript reads the file into
 * one bounded buffer, and parseInputScript cuts it into lines, drops comments and hands each
 * remaining line to LineParser, which takes it apart word by word through Words. The words are
 * views into that buffer, and what a command keeps is copied into its own strings. The first bad
 * line ends the whole parse with a ScriptError, so a caller never gets a partial script.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <fstream>

#include "engine/app/NumberText.h"

namespace engine {

const char* scriptActionName(ScriptAction a) {
    switch (a) {
        case ScriptAction::Tap: return "tap";
        case ScriptAction::Touch: return "touch";
        case ScriptAction::Key: return "key";
        case ScriptAction::Suspend: return "suspend";
        case ScriptAction::Resume: return "resume";
        case ScriptAction::Exit: return "exit";
        case ScriptAction::Notify: return "notify";
        case ScriptAction::Alert: return "alert";
        case ScriptAction::Share: return "share";
        case ScriptAction::Screenshot: return "screenshot";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new action lacks its word.
    return "";
}

namespace {

// Lines are split at '\n' alone. Counting '\r' as a blank lets files with Windows line ends parse
// like any other.
constexpr const char* kBlanks = " \t\r";

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(kBlanks);
    // Without this check an all-blank text would make substr throw std::out_of_range.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// Reads one line's words; the rest of the line after a word is kept for commands whose last
// argument may contain blanks (an alert's label, a file name).
class Words {
public:
    // rest_ is kept trimmed at both ends, here and in next(). That is why empty() means no words
    // are left and next() need not skip leading blanks.
    explicit Words(std::string_view line) : rest_(trim(line)) {}
    bool empty() const { return rest_.empty(); }
    // From "tap 10 20" this returns "tap" and leaves "10 20". With nothing left it returns an
    // empty view, which callers take as a missing word.
    std::string_view next() {
        const auto end = rest_.find_first_of(kBlanks);
        std::string_view w = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : trim(rest_.substr(end));
        return w;
    }
    // Blanks inside the text survive: after "alert" is taken from "alert Buy now", this gives "Buy
    // now".
    std::string_view rest() {
        std::string_view r = rest_;
        rest_ = {};
        return r;
    }

private:
    std::string_view rest_;
};

// Holds the file name by reference, so a parser must not outlive the string it was made with.
struct LineParser {
    const std::string& file;
    int line;

    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(file + ":" + std::to_string(line) + ": " + what);
    }

    template <std::integral T>
    bool number(std::string_view w, T& out) const {
        // The word must be used up to its end: "12x" stops at the 'x' and is refused, as is a
        // value too large for T. For an unsigned T a leading '-' is refused too.
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        return !w.empty() && ec == std::errc() && ptr == w.data() + w.size();
    }
    bool number(std::string_view w, double& out) const { return readNumber(w, out); }

    double coordinate(Words& words, const char* axis, const char* usage) const {
        const std::string_view w = words.next();
        if (w.empty()) fail(std::string("missing ") + axis + " (" + usage + ")");
        double v = 0;
        // readNumber accepts "inf" and "nan", so finiteness is checked separately to keep them out
        // of positions.
        if (!number(w, v) || !std::isfinite(v)) fail(std::string(axis) + " '" + std::string(w) + "' is not a number");
        return v;
    }

    void noMore(Words& words, const char* usage) const {
        if (!words.empty()) fail("unexpected '" + std::string(words.rest()) + "' (" + usage + ")");
    }

    // One of the given words.
    std::string_view choice(Words& words, std::initializer_list<std::string_view> allowed, const char* what,
                            const char* usage) const {
        // Returns the word as a view of the script line, so a caller that keeps it has to copy it.
        const std::string_view w = words.next();
        if (w.empty()) fail(std::string("missing ") + what + " (" + usage + ")");
        if (std::find(allowed.begin(), allowed.end(), w) == allowed.end())
            fail(std::string("unknown ") + what + " '" + std::string(w) + "' (" + usage + ")");
        return w;
    }

    // Expects a line that has its comment removed and is not blank. The order of the next() calls
    // is the grammar, since each call consumes a word.
    ScriptCommand parse(std::string_view text) const {
        Words words(text);
        const std::string_view at = words.next();
        if (at != "at") fail("expected 'at FRAME COMMAND', found '" + std::string(at) + "'");
        ScriptCommand c;
        c.line = line;
        const std::string_view frame = words.next();
        if (frame.empty()) fail("missing frame number after 'at'");
        // The frame is unsigned, so the second test only catches 0; "-3" already fails in
        // number().
        if (!number(frame, c.frame) || c.frame < 1)
            fail("'" + std::string(frame) + "' is not a frame number (1 or more)");
        const std::string_view command = words.next();
        if (command.empty()) fail("missing command after 'at " + std::string(frame) + "'");

        if (command == "tap") {
            constexpr const char* usage = "at FRAME tap X Y";
            c.action = ScriptAction::Tap;
            c.x = coordinate(words, "X", usage);
            c.y = coordinate(words, "Y", usage);
            noMore(words, usage);
        } else if (command == "touch") {
            constexpr const char* usage = "at FRAME touch began|moved|ended|cancelled X Y [ID]";
            c.action = ScriptAction::Touch;
            c.phase = choice(words, {"began", "moved", "ended", "cancelled"}, "touch phase", usage);
            c.x = coordinate(words, "X", usage);
            c.y = coordinate(words, "Y", usage);
            // The ID may be left out, and c.id then keeps its default of 0. It is a signed int, so
            // "-1" parses and needs the explicit test.
            if (const std::string_view id = words.next(); !id.empty())
                if (!number(id, c.id) || c.id < 0) fail("touch id '" + std::string(id) + "' is not a whole number 0 or more");
            noMore(words, usage);
        } else if (command == "key") {
            constexpr const char* usage = "at FRAME key down|up NAME";
            c.action = ScriptAction::Key;
            c.down = choice(words, {"down", "up"}, "key phase", usage) == "down";
            // A key name is a single word; a second one, as in "key down left shift", is refused
            // by noMore.
            c.text = words.next();
            if (c.text.empty()) fail(std::string("missing key name (") + usage + ")");
            noMore(words, usage);
        } else if (command == "share") {
            constexpr const char* usage = "at FRAME share sent|cancelled";
            c.action = ScriptAction::Share;
            c.down = choice(words, {"sent", "cancelled"}, "share answer", usage) == "sent";
            noMore(words, usage);
        } else if (command == "alert" || command == "screenshot") {
            const bool alert = command == "alert";
            c.action = alert ? ScriptAction::Alert : ScriptAction::Screenshot;
            // Takes everything that is left, so no check for extra words follows.
            c.text = words.rest();
            if (c.text.empty()) fail(alert ? "missing button label (at FRAME alert LABEL)" : "missing file (at FRAME screenshot FILE)");
        } else {
            constexpr std::pair<std::string_view, ScriptAction> bare[] = {{"suspend", ScriptAction::Suspend},
                                                                          {"resume", ScriptAction::Resume},
                                                                          {"exit", ScriptAction::Exit},
                                                                          {"notify", ScriptAction::Notify}};
            const auto* found = std::find_if(std::begin(bare), std::end(bare), [&](auto& b) { return b.first == command; });
            if (found == std::end(bare)) fail("unknown command '" + std::string(command) + "'");
            c.action = found->second;
            // A named string, because noMore gets only a pointer into it and the text must live
            // through that call.
            const std::string usage = "at FRAME " + std::string(command);
            noMore(words, usage.c_str());
        }
        return c;
    }
};

}  // namespace

// Empty text gives a script without commands. A newline at the very end does not start another
// line.
InputScript parseInputScript(std::string_view text, const std::string& file) {
    InputScript script;
    script.file = file;
    int line = 0;
    std::size_t read = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view l = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++line;
        // Counts the newline as well, so the sum matches the bytes of the text: "ab\ncd" gives 3
        // after the first line and 5 after the second.
        read += l.size() + (nl == std::string_view::npos ? 0 : 1);
        const LineParser at{file, line};
        // Both limits are tested before the comment is cut off, so comments and blank lines count
        // towards them.
        if (l.size() > kMaxScriptLineBytes)
            at.fail("the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
        if (read > kMaxScriptBytes)
            at.fail("the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
        if (const auto hash = l.find('#'); hash != std::string_view::npos) l = l.substr(0, hash);
        if (trim(l).empty()) continue;
        script.commands.push_back(LineParser{file, line}.parse(l));
    }
    // Must be stable so that commands of one frame keep their file order, such as a touch that
    // begins and ends in the same frame. Lines for frames 5, 2, 5 become 2, 5, 5 with the two 5s
    // unswapped.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

InputScript loadInputScript(const std::filesystem::path& path) {
    std::error_code ec;
    // Some platforms open a folder as a stream and fail only on reading, so it is refused by name
    // first. With ec passed, a failed query does not throw and the open below reports the problem.
    if (std::filesystem::is_directory(path, ec)) throw ScriptError("cannot read the script '" + path.string() + "': it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError("cannot read the script '" + path.string() + "': " + std::strerror(errno));
    // The extra byte tells a script of exactly the limit, which is accepted, from a longer one,
    // which fills the buffer and is refused by the parser's size checks.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eof and fail on the stream, which is the normal case
    // here. Only bad() means a read error, and gcount() gives the real length.
    if (in.bad()) throw ScriptError("cannot read the script '" + path.string() + "'");
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseInputScript(text, path.string());
}

}  // namespace engine
