// Screen: the screen metrics of module com.orbo.content, computed once from the engine's content
// area when the module loads (com.orbo.init loads it), in content units (points) except `scale`
// (content units per device pixel).
//
// Two sets of values are kept:
// - `metrics`: the framework's metrics, published as fields of the framework table `orbo` (and so as
//   global names) and reduced for the "amazon" model;
// - `display`: the values of the engine's display namespace as the framework defines them (content
//   size replaced by the visible size, the centre and edge names added), never reduced for "amazon".
//   They are written into the engine namespace `display` of the framework's global table (where
//   the wrapped `setStatusBar` lives too) and kept here typed: framework code that reads the
//   display namespace (sprite sheets, display extensions) reads `screen(fw).display`. The engine's
//   ContentArea is left as the engine computed it, because it drives the letterbox of rendering.
// The status-bar wrapper and the orientation swap change both sets in place; every change is
// written to `orbo` and `display` again. Not for use from other threads.
#pragma once

#include <string>

#include "engine/app/ContentArea.h"
#include "engine/value/Table.h"

namespace orbo {

class Framework;
struct Platform;

// The visible area: the names both the framework table and the display namespace hold.
struct ScreenArea {
    double centerX = 0, centerY = 0;
    double screenX = 0, screenY = 0;
    double screenWidth = 0, screenHeight = 0;
    double screenLeft = 0, screenRight = 0, screenTop = 0, screenBottom = 0;
    double contentWidth = 0, contentHeight = 0;  // the visible size

    void writeTo(engine::Table& t) const;
    ScreenArea& area() { return *this; }
};

struct ScreenMetrics : ScreenArea {
    double scale = 0, adjustedScale = 0;
    std::string suffix;
    double magicWidth = 380, magicHeight = 570;
    bool largeScreen = false;  // LARGE_SCREEN: visible width in device pixels above 640
};

struct DisplayValues : ScreenArea {
    double contentCenterX = 0, contentCenterY = 0;
    double screenOriginX = 0, screenOriginY = 0;
};

// The image-file suffix the framework picks for a content scale: "", "@1_5x", "@2x" or "@4x".
std::string suffixForScale(double scale);
// The smallest multiple of 0.0001 not below the scale.
double adjustedScaleOf(double scale);

class Screen {
public:
    // Computes both sets from the engine's content area; `amazon` reduces the framework's metrics.
    static Screen compute(const engine::ContentArea& area, bool amazon);

    // The status-bar wrapper: shows the bar in `style` on the engine's content area, then, for the
    // default and the dark style only, moves the top of the visible area below the bar.
    void setStatusBar(engine::ContentArea& area, engine::StatusBar style);

    // Exchanges width and height (for an app whose default orientation differs from the screen's
    // shape). `scale`, `suffix`, LARGE_SCREEN and the reference size are kept.
    void swapOrientation();
    // Whether an app with this default orientation ("portrait" or "landscape") needs the swap.
    bool needsOrientationSwap(const std::string& defaultOrientation) const;

    // Writes the framework's metrics into the table (the framework table `orbo`).
    void writeTo(engine::Table& orbo) const;
    // Writes the display namespace's values into the table (the engine namespace `display`).
    void writeDisplayTo(engine::Table& display) const;

    ScreenMetrics metrics;
    DisplayValues display;
    bool amazon = false;

private:
    void recomputeDisplayEdges();
    // The framework's metrics from the display namespace, less the "amazon" strip.
    void copyDisplayWithAdjustment();
};

// The screen of this framework, loading com.orbo.content first (so its body ran once).
Screen& screen(Framework& fw);
// The status-bar wrapper and the orientation swap on the framework's screen; both write the
// changed metrics into `orbo` again.
void setStatusBar(Framework& fw, engine::StatusBar style);
void swapOrientation(Framework& fw);

}  // namespace orbo
