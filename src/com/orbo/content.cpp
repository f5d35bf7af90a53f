// com.orbo.content: computes the screen metrics once, publishes them in the framework table `orbo`,
// sets LARGE_SCREEN in `_C`, and offers the status-bar wrapper and the orientation swap.
#include "com/orbo/content.h"

#include <cmath>
#include <utility>

#include "com/orbo/Constants.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/platform.h"
#include "engine/app/Engine.h"

namespace orbo {

namespace {

// The "amazon" devices lose a strip at the bottom of the screen to the system's soft keys.
constexpr double kAmazonStrip = 10;
constexpr double kMagicHeight = 570;

}  // namespace

std::string suffixForScale(double scale) { return std::string(engine::sheetVariant(scale).suffix); }

// Rounds up to four decimals: 1/3 becomes 3333.3, then 3334, and so 0.3334. Rounding up means that
// art drawn at this scale does not fall short of its intended size.
double adjustedScaleOf(double scale) { return std::ceil(scale * 10000) * 0.0001; }

// Display values come first, then their edges, then the framework's copy, and the metrics last,
// because the pixel count below reads the copied screen width.
Screen Screen::compute(const engine::ContentArea& area, bool amazon) {
    Screen s;
    s.amazon = amazon;
    DisplayValues& d = s.display;
    d.contentCenterX = d.centerX = area.contentCenterX;
    d.contentCenterY = d.centerY = area.contentCenterY;
    d.screenOriginX = d.screenX = area.screenOriginX;
    d.screenOriginY = d.screenY = area.screenOriginY;
    // The origin is negative when the screen shows more than the content area, so subtracting it
    // twice adds both margins: a content width of 380 with an origin of -20 gives a screen width
    // of 420, and a right edge of 400.
    d.screenWidth = area.contentWidth - 2 * d.screenX;
    d.screenHeight = area.contentHeight - 2 * d.screenY;
    // From here on the content size means the whole visible screen, the same as the screen size.
    d.contentWidth = d.screenWidth;
    d.contentHeight = d.screenHeight;
    s.recomputeDisplayEdges();

    s.copyDisplayWithAdjustment();

    ScreenMetrics& m = s.metrics;

    m.scale = area.scaleX;
    m.adjustedScale = adjustedScaleOf(m.scale);
    m.suffix = suffixForScale(m.scale);
    m.magicWidth = 380;
    m.magicHeight = kMagicHeight;
    // The quotient carries the rounding of the letterbox division (a 640 x 903 screen gives
    // 640.0000000000001), which must not push a whole pixel count up to the next one.
    const double visiblePixels = std::ceil(m.screenWidth / m.scale - 1e-9);
    // Exactly 640 pixels is not large. A true fraction still counts upwards: 640.4 becomes 641 and
    // is large.
    m.largeScreen = visiblePixels > 640;
    return s;
}

// The edges are derived values, so this must run after the origin or the screen size has been
// replaced.
void Screen::recomputeDisplayEdges() {
    display.screenLeft = display.screenX;
    display.screenRight = display.screenX + display.screenWidth;
    display.screenTop = display.screenY;
    display.screenBottom = display.screenY + display.screenHeight;
}

// Starts from the untouched display values each time, so repeated calls do not take the strip off
// twice. With a strip of 10, a screen from 0 to 570 ends at 560 and its centre moves from 285 to
// 280; the top edge stays.
void Screen::copyDisplayWithAdjustment() {
    metrics.area() = display;
    const double strip = amazon ? kAmazonStrip : 0;
    metrics.centerY = display.centerY - strip / 2;
    metrics.screenHeight = display.screenHeight - strip;
    metrics.screenBottom = display.screenBottom - strip;
    metrics.contentHeight = display.contentHeight - strip;
}

// The style is recorded in every case, but the metrics change just for the two styles tested here.
// The bar takes its height from the top while the bottom edge stays: with a bar of 20 on a screen
// from 0 to 570, the top becomes 20, the centre 295 and the height 550.
void Screen::setStatusBar(engine::ContentArea& area, engine::StatusBar style) {
    area.statusBar = style;
    if (style != engine::StatusBar::Default && style != engine::StatusBar::Dark) return;
    const double h = area.statusBarHeight;
    DisplayValues& d = display;
    d.screenOriginY += h;
    d.screenY += h;
    d.contentCenterY += h / 2;
    d.centerY += h / 2;
    d.contentHeight -= h;
    d.screenHeight -= h;
    d.screenTop += h;
    // The framework's copies follow the display namespace as they are, without the "amazon" strip.
    metrics.area() = d;
    // Computed from the constant and not from the present value, so a bar of 20 gives 550 however
    // often this runs.
    metrics.magicHeight = kMagicHeight - h;
}

// Swaps the platform's values and derives the rest from them: 380 x 570 with its centre at 190,
// 285 becomes 570 x 380 with its centre at 285, 190. The scale, the suffix, the magic sizes and
// largeScreen are not recomputed.
void Screen::swapOrientation() {
    DisplayValues& d = display;
    std::swap(d.contentWidth, d.contentHeight);
    std::swap(d.contentCenterX, d.contentCenterY);
    std::swap(d.screenOriginX, d.screenOriginY);
    d.centerX = d.contentCenterX;
    d.centerY = d.contentCenterY;
    d.screenX = d.screenOriginX;
    d.screenY = d.screenOriginY;
    d.screenWidth = d.contentWidth;
    d.screenHeight = d.contentHeight;
    // The edges need the swapped origin and size, and the copy needs the new edges, so this order
    // matters. The strip is then taken from the new height.
    recomputeDisplayEdges();
    copyDisplayWithAdjustment();
}

// Compares the framework's metrics, so the strip counts. A square screen asks for the swap under
// "landscape" but not under "portrait"; any other text gives false.
bool Screen::needsOrientationSwap(const std::string& defaultOrientation) const {
    if (defaultOrientation == "portrait") return metrics.screenWidth > metrics.screenHeight;
    if (defaultOrientation == "landscape") return metrics.screenWidth <= metrics.screenHeight;
    return false;
}

// Writes plain numbers, so the table does not follow later changes of this object; publish() has
// to run again.
void ScreenArea::writeTo(engine::Table& t) const {
    const std::pair<const char*, double> fields[] = {
        {"centerX", centerX},         {"centerY", centerY},           {"screenX", screenX},
        {"screenY", screenY},         {"screenWidth", screenWidth},   {"screenHeight", screenHeight},
        {"screenLeft", screenLeft},   {"screenRight", screenRight},   {"screenTop", screenTop},
        {"screenBottom", screenBottom}, {"contentWidth", contentWidth}, {"contentHeight", contentHeight},
    };
    for (const auto& [key, value] : fields) t.set(Value(key), Value(value));
}

// largeScreen is not written here; it is published as the constant LARGE_SCREEN.
void Screen::writeTo(engine::Table& orbo) const {
    metrics.writeTo(orbo);
    orbo.set(Value("scale"), Value(metrics.scale));
    orbo.set(Value("adjustedScale"), Value(metrics.adjustedScale));
    orbo.set(Value("suffix"), Value(metrics.suffix));
    orbo.set(Value("magicWidth"), Value(metrics.magicWidth));
    orbo.set(Value("magicHeight"), Value(metrics.magicHeight));
}

// The display namespace gets the values without the strip, plus the platform's own names for the
// centre and the origin.
void Screen::writeDisplayTo(engine::Table& table) const {
    display.writeTo(table);
    table.set(Value("contentCenterX"), Value(display.contentCenterX));
    table.set(Value("contentCenterY"), Value(display.contentCenterY));
    table.set(Value("screenOriginX"), Value(display.screenOriginX));
    table.set(Value("screenOriginY"), Value(display.screenOriginY));
}

Screen& screen(Framework& fw) { return fw.loaded<Screen>("com.orbo.content"); }

// Each change of the Screen must be followed by this call, or script code goes on reading the old
// numbers. The framework table is checked first, so a failure leaves both tables unwritten.
static void publish(Framework& fw, const Screen& s) {
    TableRef orbo = orboTable(fw);
    if (!orbo) throw Error("com.orbo.content needs the framework table orbo: load com.orbo.init first");
    s.writeTo(*orbo);
    s.writeDisplayTo(*fw.engineNamespace("display"));
}

void setStatusBar(Framework& fw, engine::StatusBar style) {
    Screen& s = screen(fw);
    s.setStatusBar(fw.engine().content(), style);
    publish(fw, s);
}

void swapOrientation(Framework& fw) {
    Screen& s = screen(fw);
    s.swapOrientation();
    publish(fw, s);
}

namespace {

// The status-bar styles as the display namespace names them.
constexpr std::pair<const char*, engine::StatusBar> kStatusBarStyles[] = {
    {"HiddenStatusBar", engine::StatusBar::Hidden},
    {"DefaultStatusBar", engine::StatusBar::Default},
    {"TranslucentStatusBar", engine::StatusBar::Translucent},
    {"DarkStatusBar", engine::StatusBar::Dark},
};

// A style is passed as its own name in text. The comparison is exact, and anything else throws
// with the accepted names.
engine::StatusBar statusBarStyle(const Value& v) {
    for (const auto& [name, style] : kStatusBarStyles)
        if (v.isString() && v.asString() == name) return style;
    throw Error("setStatusBar: not a status-bar style: " + v.toText() +
                " (HiddenStatusBar, DefaultStatusBar, TranslucentStatusBar or DarkStatusBar)");
}

}  // namespace

namespace modules {

engine::Value orbo_content(Framework& fw) {
    const bool amazon = orbo::platform(fw).model == "amazon";
    // The device model is looked up before this point because compute() already needs to know
    // about the strip.
    Screen& s = fw.emplace<Screen>(Screen::compute(fw.engine().content(), amazon));
    publish(fw, s);
    // Set once, when the module loads; a later orientation swap does not touch it.
    orbo::constants(fw).set(Value("LARGE_SCREEN"), Value(s.metrics.largeScreen));
    Framework* f = &fw;
    // The wrapper replaces the display namespace's own status-bar operation.
    const Value wrapper = op([f](Args a) {
        orbo::setStatusBar(*f, statusBarStyle(engine::arg(a, 0)));
        return Value();
    }, "display.setStatusBar");
    TableRef display = fw.engineNamespace("display");
    display->set(Value("setStatusBar"), wrapper);
    // Each name stands for itself, so `display.HiddenStatusBar` yields the very text that
    // statusBarStyle() looks up. This replaces what the namespace held under these names, in step
    // with the wrapper.
    for (const auto& [name, style] : kStatusBarStyles) display->set(Value(name), Value(name));
    return Table::make({
        {"setStatusBar", wrapper},
        {"swapOrientation", op([f](Args) {
             orbo::swapOrientation(*f);
             return Value();
         }, "content.swapOrientation")},
    });
}

}  // namespace modules

}  // namespace orbo
