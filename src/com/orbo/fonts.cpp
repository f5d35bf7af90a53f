// com.orbo.fonts: the font registry. The module's value is the table {bitmap, init, print}
// (called with a dot: fonts.bitmap("img/spritesFont", "pixel", 1.5, {heights = ...})).
#include "com/orbo/Atlas.h"
#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/Constants.h"
#include "com/orbo/Fonts.h"
#include "com/orbo/Modules.h"
#include "com/orbo/PlatformFlags.h"
#include "com/orbo/Print.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

namespace orbo {

namespace {

// Registers fonts for scripts in two ways: bitmap fonts as records with a sheet and kerning,
// published as constants, and named fonts as global tables with offsets. Registering a bitmap font
// also makes the bitmap text constructors available in the `display` namespace. The module body
// checks the script's arguments and passes them to the one `Fonts` object, which holds the
// per-character height offsets.
std::optional<double> numberArg(const Value& v) {
    if (v.isNumber()) return v.asNumber();
    return std::nullopt;
}

std::string textArg(const Value& v, const char* what, const char* operation) {
    if (!v.isString()) throw Error(std::string(operation) + ": the " + what + " must be text, got a " + v.typeName());
    return v.asString();
}

}  // namespace

// The sheet is opened while the record is built, so an error there leaves no constant behind. A
// missing kerning becomes the default.
TableRef Fonts::bitmap(const std::string& sheetPath, const std::string& name, std::optional<double> kerning,
                       const TableRef& options) {
    auto record = Table::make({{"name", Value(name)},
                               {"sheet", Value(atlas(fw_).open(sheetPath))},
                               {"kerning", Value(kerning.value_or(kDefaultKerning))}});
    constants(fw_).putDirect(name, Value(record));
    if (options) {
        // The offsets belong to the registry and not to this font: any options table clears them
        // all first, even one without `heights`, while a call without options leaves them as they
        // were.
        offsets_.fill(0);
        if (Value heights = options->get("heights"); heights.isTable())
            heights.asTable()->forEach([&](const Value& k, const Value& v) {
                const std::string c = k.toText();
                // Offsets are indexed by byte, so keys of one byte count and longer ones are
                // skipped. {g = -2} sets entry 103, the code of "g", to -2; a value that is no
                // number counts as 0.
                if (c.size() == 1) offsets_[static_cast<unsigned char>(c[0])] = v.asNumber(0);
            });
    }
    defineConstructors();
    return record;
}

// Runs at each bitmap registration but defines a constructor only where the namespace has none, so
// a definition already there is kept.
void Fonts::defineConstructors() {
    TableRef display = fw_.engineNamespace("display");
    // A local reference lets the lambdas capture the framework itself rather than `this`, so they
    // do not depend on the Fonts object.
    Framework& fw = fw_;
    if (display->get("newBitmapText").isNil())
        display->set("newBitmapText", op([&fw](Args a) {
            return Value(newBitmapText(fw, BitmapText::optionsFrom(engine::arg(a, 0))));
        }, "display.newBitmapText"));
    if (display->get("newBitmapParagraph").isNil())
        display->set("newBitmapParagraph", op([&fw](Args a) {
            const Value& width = engine::arg(a, 1);
            // The width has no default, so anything but a number is refused here, before the
            // paragraph is created.
            if (!width.isNumber())
                throw Error(std::string("newBitmapParagraph: the width (characters per line) must be a number, got a ") +
                            width.typeName());
            return Value(BitmapParagraph::create(fw, engine::arg(a, 0), width.asNumber(), engine::arg(a, 2)));
        }, "display.newBitmapParagraph"));
}

// On other platforms the offsets given are dropped and stored as 0, so scripts can add both fields
// without testing the platform. A missing offset is 0 on iOS too.
void Fonts::init(const std::string& fontName, const std::string& globalName, std::optional<double> xOffset,
                 std::optional<double> yOffset) {
    // The offsets correct where one platform's text renderer puts the glyphs; only iOS needs them.
    const bool ios = platformFlags(fw_).ios;
    fw_.setGlobal(globalName, Value(Table::make({{"name", Value(fontName)},
                                                 {"xOffset", Value(ios ? xOffset.value_or(0) : 0.0)},
                                                 {"yOffset", Value(ios ? yOffset.value_or(0) : 0.0)}})));
}

void Fonts::printFonts() {
    // One text, one name a line: printing the names one by one would hand `print` a lone "fonts"
    // were a font so named, and `print("fonts")` lists the fonts again.
    std::string listing;
    // The separator goes before each name except the first, so the text does not end in a line
    // break. With no fonts, an empty text is printed.
    for (const auto& name : fw_.engine().display().fontNames()) listing += (listing.empty() ? "" : "\n") + name;
    print(fw_, {Value(listing)});
}

Fonts& fonts(Framework& fw) { return fw.loaded<Fonts>("com.orbo.fonts"); }

namespace modules {

engine::Value orbo_fonts(Framework& fw) {
    // The functions below capture this object by reference, so it must live as long as scripts can
    // call them.
    Fonts& f = fw.emplace<Fonts>(fw);
    return Value(Table::make({
        {"bitmap", op([&f](Args a) {
             const Value& options = engine::arg(a, 3);
             // Nil means no options and is passed on as a null table; any other value that is not
             // a table is an error rather than being ignored.
             if (!options.isNil() && !options.isTable())
                 throw Error(std::string("fonts.bitmap: the options must be a table, got a ") + options.typeName());
             return Value(f.bitmap(textArg(engine::arg(a, 0), "sheet path", "fonts.bitmap"),
                                   textArg(engine::arg(a, 1), "font name", "fonts.bitmap"), numberArg(engine::arg(a, 2)),
                                   options.isTable() ? options.asTable() : nullptr));
         }, "fonts.bitmap")},
        {"init", op([&f](Args a) {
             f.init(textArg(engine::arg(a, 0), "font name", "fonts.init"), textArg(engine::arg(a, 1), "global name", "fonts.init"),
                    numberArg(engine::arg(a, 2)), numberArg(engine::arg(a, 3)));
             return Value();
         }, "fonts.init")},
        {"print", op([&f](Args) {
             f.printFonts();
             return Value();
         }, "fonts.print")},
    }));
}

}  // namespace modules

}  // namespace orbo
