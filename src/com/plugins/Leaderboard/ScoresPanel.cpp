/*
 * Builds a full-screen panel over the game from display objects made through the framework's
 * globals, and takes it down on a tap. A dim rectangle goes into a new group first, then a Writer
 * lays the texts over it from the top down, moving its y on after each heading and row. Best
 * values and unlock dates are read from the score book while the rows are written, so an open
 * panel does not follow later changes. Closing removes the touch listener, then the group, and
 * calls onClose last.
 */
#include "com/plugins/Leaderboard/ScoresPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "com/orbo/Access.h"

namespace orbo::modules {

namespace {

using engine::Table;

double metric(Framework& fw, const char* name) { return fw.global(name).asNumber(0); }

// object:name(args...).
void method(const Value& object, const char* name, std::initializer_list<Value> args) {
    const Value f = getField(object, name);
    if (!f.isFunction()) throw Error(std::string("no operation '") + name + "' on " + object.toText());
    // The object goes in front of the arguments as the receiver, so method(t, "setFillColor", {c})
    // calls the operation with (t, c).
    std::vector<Value> all{object};
    all.insert(all.end(), args.begin(), args.end());
    (*f.asFunction())(engine::Args(all));
}

// The pixel font has one case: names are shown as the font draws them.
std::string shown(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // signed char can give.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string number(double v) {
    // Whole values lose their decimals: 1200.0 gives "1200", while 12.5 gives "12.50". The 1e15
    // bound keeps the cast within long long.
    if (std::floor(v) == v && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

struct Writer {
    Framework& fw;
    Value group;
    double left, right, y;

    Value text(const std::string& s, double size, double anchorX, double x, const char* colour) {
        const Value t = callField(fw.global("display"), "newBitmapText",
                                  {Value(Table::make({{"text", s}, {"font", fw.global("pixel")}, {"fontSize", size}}))});
        method(t, "setFillColor", {colour});
        setField(t, "anchorX", anchorX);
        setField(t, "anchorY", 0.5);
        setField(t, "x", x);
        setField(t, "y", y);
        method(group, "insert", {t});
        return t;
    }
    void heading(const std::string& s) {
        // From y = 40 the first heading stands at 54 and leaves y at 80; a second stands at 94 and
        // leaves 120 for the first row.
        y += 14;
        text(s, 16, 0.5, (left + right) / 2, "d1c02e");
        y += 26;
    }
    void row(const std::string& name, const std::string& value, bool lit) {
        text(shown(name), 10, 0, left, lit ? "fff" : "888");
        text(value, 10, 1, right, lit ? "fff" : "888");
        y += 20;
    }
};

}  // namespace

void openScoresPanel(Framework& fw, engine::ScoreBook& book, const std::vector<ScoreEntry>& leaderboards,
                     const std::vector<ScoreEntry>& achievements, std::function<void()> onClose) {
    const Value display = fw.global("display");
    const Value layer = callField(display, "newGroup", {});
    const double top = metric(fw, "screenTop"), cx = metric(fw, "centerX");
    const Value dim = callField(display, "newRect", {layer, metric(fw, "screenLeft"), top, metric(fw, "screenWidth"),
                                                     metric(fw, "screenHeight"), 0, 0});
    method(dim, "setFillColor", {0, 0, 0, 0.9});
    // What Escape and the gamepad's east button tap.
    setField(layer, "keyRole", "back");

    Writer w{fw, layer, cx - 130, cx + 130, top + 40};
    w.heading("scores");
    w.heading("leaderboards");
    for (const auto& e : leaderboards) {
        const auto best = book.best(e.id);
        w.row(e.name, best ? number(*best) : "-", best.has_value());
    }
    w.heading("achievements");
    for (const auto& e : achievements) {
        const auto on = book.unlockedOn(e.id);
        w.row(e.name, on ? *on : "locked", on.has_value());
    }
    w.y += 20;
    w.text("tap to close", 10, 0.5, cx, "888");

    // The listener needs its own function value to unregister itself. A strong reference held in
    // its own closure would be a cycle that never frees, hence the weak one, filled in once the
    // function exists.
    auto self = std::make_shared<std::weak_ptr<engine::Function>>();
    auto done = std::make_shared<bool>(false);
    const Value closer = op(
        [layer, self, done, onClose](engine::Args a) {
            // Only the end of a touch closes the panel, and `done` keeps a second one from calling
            // onClose again.
            if (*done || getField(engine::arg(a, 0), "phase") != "ended") return Value(true);
            *done = true;
            if (auto me = self->lock()) method(layer, "removeEventListener", {"touch", Value(me)});
            method(layer, "removeSelf", {});
            if (onClose) onClose();
            return Value(true);
        },
        "scores panel close");
    *self = closer.asFunction();
    method(layer, "addEventListener", {"touch", closer});
}

}  // namespace orbo::modules
