/*
 * Turns dynamic argument lists into typed calls on the engine's Display and hands the results back
 * as values. bindDisplay installs one closure per operation. Positional constructors read their
 * arguments through Call, which takes off an optional leading parent group so that later positions
 * count the same with or without it; fileArgs does the like for an optional folder after a file
 * name. Bad arguments end in fail, which throws with the operation's name in front. The closures
 * hold raw pointers to the engine and its display, so both must outlive the functions stored in
 * the table.
 */
#include "engine/bindings/DisplayBinding.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/bindings/ObjectEvents.h"
#include "engine/bindings/ObjectMethods.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"

namespace engine {

ImageSheetRef toImageSheet(const Value& v) { return v.isTable() ? v.asTable()->native<ImageSheet>() : nullptr; }

// The frame count is read before the handle is moved into the table, so these two steps cannot
// change places. A null sheet is accepted and gives numFrames 0.
TableRef imageSheetValue(ImageSheetRef sheet) {
    auto t = Table::make({{"numFrames", sheet ? sheet->frameCount() : 0}});
    t->setNative(std::move(sheet));
    return t;
}

// An empty result is not an error: fileArgs relies on it to tell a folder from the argument that
// would follow one.
std::optional<BaseDir> toBaseDir(const Value& v) {
    if (v.isTable())
        if (auto d = v.asTable()->native<BaseDir>()) return *d;
    return std::nullopt;
}

namespace {

// Being noreturn, it can stand as the last statement of functions that return a value, as in
// fontName and statusBarStyle.
[[noreturn]] void fail(const char* op, const std::string& what) { throw std::invalid_argument(std::string("display.") + op + ": " + what); }

// The arguments of a constructor after its optional parent group.
struct Call {
    // A group in first place becomes the parent and moves i to 1. With newRect(group, 5, 6, 10,
    // 20), at(0) is then 5, just as with newRect(5, 6, 10, 20), where i stays 0 and parent stays
    // null.
    Call(Args args, const char* name) : a(args), op(name) {
        if (GroupRef g = toGroup(arg(a, 0))) {
            parent = g;
            i = 1;
        }
    }
    const Value& at(size_t k) const { return arg(a, i + k); }
    double number(size_t k, const char* what) const {
        double d = 0;
        if (!at(k).toNumber(d)) fail(op, std::string(what) + " must be a number, got " + (at(k).isString() ? "\"" + at(k).asString() + "\"" : at(k).toText()));
        return d;
    }
    // For optional arguments: one that is no number gives the fallback without an error, whereas
    // number() throws. The fallback is returned by name, so the result does not depend on what a
    // failed toNumber leaves in d.
    double numberOr(size_t k, double fallback) const {
        double d = fallback;
        return at(k).toNumber(d) ? d : fallback;
    }
    std::string text(size_t k, const char* what) const {
        if (!at(k).isString()) fail(op, std::string(what) + " must be a text, got a " + at(k).typeName());
        return at(k).asString();
    }
    // A view of the caller's arguments, so a Call is good only while the operation that made it is
    // running.
    Args a;
    const char* op;
    GroupRef parent;
    size_t i = 0;
};

// Nil is accepted and gives an empty name. A table counts only when its name field is a text;
// other values throw under the operation given in op.
std::string fontName(const Value& font, const char* op) {
    if (font.isNil()) return {};
    if (font.isString()) return font.asString();
    if (font.isTable())
        if (Value n = font.asTable()->get("name"); n.isString()) return n.asString();
    fail(op, std::string("the font must be a font name, got a ") + font.typeName());
}

Value newText(Display& d, Args a) {
    TextDef def;
    // A table is taken as options unless it stands for a display object; that one belongs to the
    // positional form, where it can be the parent.
    if (arg(a, 0).isTable() && !toObject(arg(a, 0))) {
        const TableRef& o = arg(a, 0).asTable();
        def.text = o->get("text").isNil() ? std::string() : o->get("text").toText();
        def.x = o->get("x").asNumber(0);
        def.y = o->get("y").asNumber(0);
        def.width = o->get("width").asNumber(0);
        def.height = o->get("height").asNumber(0);
        def.font = fontName(o->get("font"), "newText");
        // The current value is passed as the fallback, so TextDef's own default size stays when
        // the options give none.
        def.fontSize = o->get("fontSize").asNumber(def.fontSize);
        if (Value al = o->get("align"); al.isString()) def.align = al.asString();
        if (def.align != "left" && def.align != "center" && def.align != "right")
            fail("newText", "align must be \"left\", \"center\" or \"right\", got \"" + def.align + "\"");
        return Value(d.newText(def, toGroup(o->get("parent"))));
    }
    Call c(a, "newText");
    def.text = c.at(0).isNil() ? std::string() : c.at(0).toText();
    def.x = c.number(1, "x");
    def.y = c.number(2, "y");
    size_t k = 3;
    // A number in this place is taken as the box width, never as a font size: ("Hi", 10, 20, 16)
    // sets width 16. With a width present, the height's place is used up too, so the font is
    // looked for at 5 instead of 3.
    if (c.at(k).isNumber()) {
        def.width = c.number(k, "the width");
        def.height = c.numberOr(k + 1, 0);
        k += 2;
    }
    // A nil font also uses up its place, which is how a size is given without a font: for ("Hi",
    // 10, 20, nil, 16), k goes from 3 to 4 and the size becomes 16.
    if (!c.at(k).isNumber()) def.font = fontName(c.at(k++), "newText");
    def.fontSize = c.numberOr(k, def.fontSize);
    return Value(d.newText(def, c.parent));
}

// An image file and its optional folder, then the rest from `next`.
struct FileArgs {
    std::string file;
    BaseDir dir = BaseDir::Resource;
    // Position, counted as Call counts, of the first argument after the file and the folder.
    size_t next = 1;
};
// For ("a.png", 100, 50) the second argument is no folder, so dir stays Resource and next is 1;
// for ("a.png", dir, 100, 50) next is 2. Either way the caller finds 100 at next.
FileArgs fileArgs(const Call& c) {
    FileArgs f{c.text(0, "the image file")};
    if (auto dir = toBaseDir(c.at(1))) {
        f.dir = *dir;
        f.next = 2;
    }
    return f;
}

// An explicit list of frames wins over a grid: width, height and numFrames are looked at only when
// `frames` is no table. The texture is needed for the grid alone, to work out how many cells fit.
std::vector<SheetFrame> sheetFrames(const TextureRef& texture, const Value& options) {
    if (!options.isTable()) fail("newImageSheet", std::string("expects an options table, got a ") + options.typeName());
    const TableRef& o = options.asTable();
    std::vector<SheetFrame> frames;
    // Missing fields become 0 and fractions are cut off towards zero, since frames are measured in
    // whole pixels.
    auto px = [](const Value& v) { return static_cast<int>(v.asNumber(0)); };
    if (Value list = o->get("frames"); list.isTable()) {
        for (const Value& f : list.asTable()->items()) {
            if (!f.isTable()) fail("newImageSheet", std::string("every frame must be a table, got a ") + f.typeName());
            const TableRef& r = f.asTable();
            SheetFrame s;
            s.texture = {px(r->get("x")), px(r->get("y")), px(r->get("width")), px(r->get("height"))};
            s.trimX = px(r->get("sourceX"));
            s.trimY = px(r->get("sourceY"));
            s.sourceWidth = px(r->get("sourceWidth"));
            s.sourceHeight = px(r->get("sourceHeight"));
            frames.push_back(s);
        }
        return frames;
    }
    const int w = px(o->get("width")), h = px(o->get("height"));
    if (w <= 0 || h <= 0) fail("newImageSheet", "expects `frames`, or a frame `width` and `height` for a grid");
    // Whole-number division leaves out partial cells at the right and bottom edges. A 256 x 128
    // image with 64 x 64 frames gives 4 columns and 2 rows, so 8 frames unless numFrames says
    // otherwise.
    const int columns = texture->width() / w, rows = texture->height() / h;
    const int count = o->get("numFrames").isNumber() ? px(o->get("numFrames")) : columns * rows;
    for (int n = 0; n < count; ++n) {
        SheetFrame s;
        // Frames run left to right, then down: with 4 columns of 64 x 64, n = 5 lies at x = (5 %
        // 4) * 64 = 64 and y = (5 / 4) * 64 = 64. The lower limit of 1 avoids dividing by zero
        // when a frame is wider than the image and numFrames is given.
        s.texture = {(n % std::max(columns, 1)) * w, (n / std::max(columns, 1)) * h, w, h};
        frames.push_back(s);
    }
    return frames;
}

Value newImageSheet(Display& d, const Directories& dirs, Args a) {
    Call c(a, "newImageSheet");
    // This operation has no parent form, so the shift Call may have made is undone and the file is
    // read from the very first argument.
    c.i = 0;
    const FileArgs f = fileArgs(c);
    TextureRef texture = d.renderer().loadTexture(dirs.path(f.file, f.dir));
    const Value& options = c.at(f.next);
    // Must run before the options are used as a table below, because sheetFrames is what throws
    // when they are not one.
    auto frames = sheetFrames(texture, options);
    const TableRef& o = options.asTable();
    return Value(imageSheetValue(std::make_shared<ImageSheet>(texture, std::move(frames), o->get("sheetContentWidth").asNumber(0),
                                                              o->get("sheetContentHeight").asNumber(0))));
}

SpriteSequence oneSequence(const TableRef& t, const char* op) {
    SpriteSequence s;
    s.name = t->get("name").isString() ? t->get("name").asString() : "default";
    // A negative or fractional number has no frame count or number (and no size_t).
    auto whole = [&](const char* field) {
        // A missing field counts as 1, while a value of another type throws instead of falling
        // back. So nil gives 1, and 0, 2.5 or "3" is refused; NaN is refused too, as it never
        // equals its own floor.
        const Value v = t->get(field);
        const double n = v.asNumber(1);
        if ((!v.isNil() && !v.isNumber()) || n < 1 || n != std::floor(n))
            fail(op, "sequence '" + s.name + "': " + field + " must be a whole number from 1, got " + v.toText());
        return static_cast<size_t>(n);
    };
    // start and count are checked even when a frames list is given, so a bad one throws in both
    // cases.
    s.start = whole("start");
    s.count = whole("count");
    if (Value f = t->get("frames"); f.isTable())
        for (const Value& n : f.asTable()->items()) {
            // Frame numbers start at 1; the check also keeps negative numbers away from the
            // unsigned cast below.
            if (!n.isNumber() || n.asNumber() < 1) fail(op, "sequence '" + s.name + "' lists a frame that is no frame number: " + n.toText());
            s.frames.push_back(static_cast<size_t>(n.asNumber()));
        }
    s.time = t->get("time").asNumber(0);
    s.loopCount = static_cast<int>(t->get("loopCount").asNumber(0));
    return s;
}

// Takes the file either as an options table or as a name followed by a folder. Bad arguments throw
// std::invalid_argument through fail, but a capture that cannot be written throws
// std::runtime_error with the display's last error.
void save(Display& d, const Directories& dirs, Args a) {
    const ObjectRef o = toObject(arg(a, 0));
    if (!o) fail("save", std::string("expects a display object first, got a ") + arg(a, 0).typeName());
    std::string file;
    BaseDir dir = BaseDir::Documents;
    if (arg(a, 1).isTable()) {
        const TableRef& opts = arg(a, 1).asTable();
        file = opts->get("filename").asString();
        dir = toBaseDir(opts->get("baseDir")).value_or(dir);
    } else {
        file = arg(a, 1).asString();
        dir = toBaseDir(arg(a, 2)).value_or(dir);
    }
    if (file.empty()) fail("save", "expects a file name");
    if (!d.capture(*o, dirs.path(file, dir))) throw std::runtime_error("display.save: cannot write " + file + ": " + d.lastError());
}

// Each style value is the text of its own name, as bindDisplay sets it, so display.DarkStatusBar
// arrives here as "DarkStatusBar". A new style has to be added to this table and to the list in
// bindDisplay.
StatusBar statusBarStyle(const Value& v) {
    static const std::pair<const char*, StatusBar> styles[] = {{"HiddenStatusBar", StatusBar::Hidden},
                                                               {"DefaultStatusBar", StatusBar::Default},
                                                               {"TranslucentStatusBar", StatusBar::Translucent},
                                                               {"DarkStatusBar", StatusBar::Dark}};
    for (const auto& [name, style] : styles)
        if (v == name) return style;
    fail("setStatusBar", "not a status-bar style: " + v.toText() +
                             " (display.HiddenStatusBar, DefaultStatusBar, TranslucentStatusBar or DarkStatusBar)");
}

}  // namespace

std::vector<SpriteSequence> spriteSequences(const Value& data, const char* op) {
    if (!data.isTable()) fail(op, std::string("expects sequence data (a table), got a ") + data.typeName());
    const TableRef& t = data.asTable();
    std::vector<SpriteSequence> out;
    // The first list element decides the form: {{name = "run"}, {name = "jump"}} is a list of two,
    // {name = "run", start = 1, count = 8} a single sequence. Once it is a list, each further
    // element has to be a table as well.
    if (t->at(1).isTable()) {
        for (const Value& s : t->items()) {
            if (!s.isTable()) fail(op, std::string("every sequence must be a table, got a ") + s.typeName());
            out.push_back(oneSequence(s.asTable(), op));
        }
    } else {
        out.push_back(oneSequence(t, op));
    }
    return out;
}

void bindDisplay(Engine& engine, Table& ns) {
    bindObjectMethods(engine);
    installObjectEventSources(engine.display());
    Engine* e = &engine;
    // Captures the namespace table by reference, which is fine because the helper is used only
    // during this call and the installed functions do not keep it.
    auto def = [&ns](const char* name, Function::Body body) {
        ns.set(name, Value(makeFunction(std::move(body), std::string("display.") + name)));
    };
    auto& d = engine.display();
    Display* dp = &d;

    def("newGroup", [dp](Args) { return Value(dp->newGroup()); });
    def("newRect", [dp](Args a) {
        Call c(a, "newRect");
        return Value(dp->newRect(c.number(0, "x"), c.number(1, "y"), c.number(2, "the width"), c.number(3, "the height"), c.parent));
    });
    def("newRoundedRect", [dp](Args a) {
        Call c(a, "newRoundedRect");
        return Value(dp->newRoundedRect(c.number(0, "x"), c.number(1, "y"), c.number(2, "the width"), c.number(3, "the height"),
                                        c.number(4, "the corner radius"), c.parent));
    });
    def("newCircle", [dp](Args a) {
        Call c(a, "newCircle");
        return Value(dp->newCircle(c.number(0, "x"), c.number(1, "y"), c.number(2, "the radius"), c.parent));
    });
    def("newLine", [dp](Args a) {
        Call c(a, "newLine");
        const double x1 = c.number(0, "x1"), y1 = c.number(1, "y1");
        auto line = dp->newLine(x1, y1, c.number(2, "x2"), c.number(3, "y2"), c.parent);
        // Further points are given in content coordinates but appended relative to the first one:
        // for (10, 20, 30, 40, 50, 60) the third point is appended as (40, 40). The loop ends at
        // the first x that is no number; an x without a y throws.
        for (size_t k = 4; c.at(k).isNumber(); k += 2) line->append(c.number(k, "x") - x1, c.number(k + 1, "y") - y1);
        return Value(line);
    });
    def("newImage", [dp](Args a) {
        const Call c(a, "newImage");
        const FileArgs f = fileArgs(c);
        auto img = dp->newImage(f.file, f.dir, c.parent);
        // The position is optional, and without it the image stays where newImage put it. An x
        // without a y gives y = 0.
        if (c.at(f.next).isNumber()) img->setPosition(c.numberOr(f.next, 0), c.numberOr(f.next + 1, 0));
        return Value(img);
    });
    def("newImageRect", [dp](Args a) {
        const Call c(a, "newImageRect");
        const FileArgs f = fileArgs(c);
        return Value(dp->newImageRect(f.file, f.dir, c.number(f.next, "the width"), c.number(f.next + 1, "the height"), c.parent));
    });
    def("newText", [dp](Args a) { return newText(*dp, a); });
    def("newImageSheet", [dp, e](Args a) { return newImageSheet(*dp, e->dirs(), a); });
    def("newSprite", [dp](Args a) {
        Call c(a, "newSprite");
        const ImageSheetRef sheet = toImageSheet(c.at(0));
        if (!sheet) fail("newSprite", std::string("expects an image sheet, got a ") + c.at(0).typeName());
        return Value(dp->newSprite(sheet, spriteSequences(c.at(1)), c.parent));
    });
    def("newSnapshot", [dp](Args a) {
        Call c(a, "newSnapshot");
        auto snapshot = dp->newGroup(c.parent);
        // Both inner groups are children of the snapshot and are also stored as its fields, so
        // that callers can reach them by name.
        snapshot->fields().set("group", Value(dp->newGroup(snapshot)));
        snapshot->fields().set("canvas", Value(dp->newGroup(snapshot)));
        snapshot->fields().set("invalidate", Value(makeFunction([](Args) { return Value(); }, "snapshot:invalidate")));
        return Value(snapshot);
    });
    def("newImageGroup", [dp](Args a) {
        if (!toImageSheet(arg(a, 0))) fail("newImageGroup", std::string("expects an image sheet, got a ") + arg(a, 0).typeName());
        return Value(dp->newGroup());
    });
    def("remove", [](Args a) {
        const Value& v = arg(a, 0);
        const ObjectRef o = toObject(v);
        // Removing an object a second time does nothing, not even a call to a removeSelf of its
        // own.
        if (o && !o->isLive()) return Value();
        // Looked up by name instead of calling the engine directly, so that an object or plain
        // table with its own removeSelf has that one run, with itself as the argument.
        const Value removeSelf = fieldOf(v, "removeSelf");
        if (removeSelf.isFunction())
            removeSelf.asFunction()->call({v});
        else if (o)
            o->removeSelf();  // an object whose own fields hide the platform's methods
        return Value();
    });
    def("getCurrentStage", [dp](Args) { return Value(ObjectRef(dp->stage())); });
    def("save", [dp, e](Args a) {
        save(*dp, e->dirs(), a);
        return Value();
    });
    // Shared by reference count so that copies of the closure go on counting together. The first
    // file is display-capture-1.png, the next display-capture-2.png, so a later capture does not
    // overwrite the file behind an earlier image.
    auto serial = std::make_shared<int>(0);
    def("capture", [dp, e, serial](Args a) {
        const ObjectRef o = toObject(arg(a, 0));
        if (!o) fail("capture", std::string("expects a display object, got a ") + arg(a, 0).typeName());
        const std::string file = "display-capture-" + std::to_string(++*serial) + ".png";
        if (!dp->capture(*o, e->dirs().path(file, BaseDir::Temporary)))
            throw std::runtime_error("display.capture: " + dp->lastError());
        // The new image covers the object's bounds and is placed by their middle: with x from 100
        // to 300 it is 200 wide and stands at x = 200.
        const Bounds b = o->contentBounds();
        auto img = dp->newImageRect(file, BaseDir::Temporary, b.width(), b.height());
        img->setPosition((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return Value(img);
    });
    def("setStatusBar", [e](Args a) {
        e->content().statusBar = statusBarStyle(arg(a, 0));
        return Value();
    });
    def("setDefault", [dp](Args a) {
        const std::string key = arg(a, 0).asString();
        // Both filter names set the one filter the display has, so the later call wins.
        if (key == "magTextureFilter" || key == "minTextureFilter") {
            dp->setTextureFilter(arg(a, 1).asString());
        } else if (key == "background") {
            // Skips the setting's name so that only the channel numbers are parsed. The name was
            // matched above, so there is at least one argument to skip.
            const auto c = platformColour(a.subspan(1));
            if (!c) fail("setDefault", "background expects 1 to 4 channel numbers from 0 to 1");
            dp->setBackground(*c);
        } else {
            fail("setDefault", "unknown setting '" + arg(a, 0).toText() + "' (magTextureFilter, minTextureFilter, background)");
        }
        return Value();
    });

    // These numbers are read once, while binding, so the engine's content area must already be
    // worked out when bindDisplay is called.
    const ContentArea& area = engine.content();
    ns.set("contentWidth", area.contentWidth);
    ns.set("contentHeight", area.contentHeight);
    ns.set("contentCenterX", area.contentCenterX);
    ns.set("contentCenterY", area.contentCenterY);
    ns.set("screenOriginX", area.screenOriginX);
    ns.set("screenOriginY", area.screenOriginY);
    ns.set("contentScaleX", area.scaleX);
    ns.set("contentScaleY", area.scaleY);
    ns.set("pixelWidth", area.pixelWidth);
    ns.set("pixelHeight", area.pixelHeight);
    ns.set("viewableContentWidth", area.visibleWidth());
    ns.set("viewableContentHeight", area.visibleHeight());
    ns.set("actualContentWidth", area.visibleWidth());
    ns.set("actualContentHeight", area.visibleHeight());
    ns.set("statusBarHeight", area.statusBarHeight);
    ns.set("fps", area.settings().fps);
    // Set only when there is a suffix, so code can test display.imageSuffix for nil.
    if (const std::string suffix = area.imageSuffix(); !suffix.empty()) ns.set("imageSuffix", suffix);
    for (const char* style : {"HiddenStatusBar", "DefaultStatusBar", "TranslucentStatusBar", "DarkStatusBar"}) ns.set(style, style);
}

}  // namespace engine
