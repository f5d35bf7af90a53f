// ContentArea: the 320 x 480 content area letterboxed onto the device's pixels. All values are in
// content units (points) except the pixel counts; `scaleX`/`scaleY` are content units per pixel.
// The letterbox values stay as computed (rendering maps content to pixels with them); the status
// bar and the orientation swap move the framework's metrics (com/orbo/content.h), and only the
// bar's style is set here.
#pragma once

#include <string>
#include <string_view>

#include "engine/app/DeviceProfile.h"

namespace engine {

struct ContentSettings {
    double width = 320;
    double height = 480;
    int fps = 60;
    // Pixels per content unit from which the platform picks an image variant.
    double variant1_5x = 1.4;
    double variant2x = 1.8;
    double variant4x = 3.6;
};

// An image variant: its file suffix and its pixels per base pixel.
struct ImageVariant {
    std::string_view suffix;
    double scale;
};

// The variants art comes in, and the two rules that pick one for a screen. Sprite sheets follow
// the content scale (content units per device pixel), so one sheet pixel covers about one device
// pixel: base at a scale of 1 or more, "@1_5x" above 0.5, "@2x" from 0.3 to 0.5, "@4x" below 0.3.
// Sized single images follow the platform's thresholds on pixels per content unit (the settings'
// variant1_5x, variant2x, variant4x). Everything that picks a variant asks one of these two.
inline constexpr ImageVariant kBaseVariant{"", 1}, kVariant1_5x{"@1_5x", 1.5}, kVariant2x{"@2x", 2},
    kVariant4x{"@4x", 4};
ImageVariant sheetVariant(double contentScale);
ImageVariant sizedImageVariant(double pixelsPerUnit, const ContentSettings& settings);

enum class StatusBar { Hidden, Default, Translucent, Dark };

class ContentArea {
public:
    ContentArea(const DeviceProfile& device, const ContentSettings& settings = {});

    double contentWidth = 320, contentHeight = 480;  // the content area
    double contentCenterX = 160, contentCenterY = 240;
    double screenOriginX = 0, screenOriginY = 0;     // top-left of the visible area
    double scaleX = 0.5, scaleY = 0.5;               // content units per device pixel
    int pixelWidth = 640, pixelHeight = 960;
    double pixelsPerUnit = 2;                        // device pixels per content unit
    double statusBarHeight = 0;                      // in content units
    StatusBar statusBar = StatusBar::Default;

    double visibleWidth() const { return contentWidth - 2 * screenOriginX; }
    double visibleHeight() const { return contentHeight - 2 * screenOriginY; }
    // The image-file suffix the platform uses for sized images: "", "@1_5x", "@2x" or "@4x".
    std::string imageSuffix() const;
    // The variant sprite sheets are opened in on this screen.
    ImageVariant sheetVariant() const { return engine::sheetVariant(scaleX); }
    const ContentSettings& settings() const { return settings_; }

private:
    ContentSettings settings_;
};

}  // namespace engine
