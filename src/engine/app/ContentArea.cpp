#include "engine/app/ContentArea.h"

#include <algorithm>

namespace engine {

ContentArea::ContentArea(const DeviceProfile& device, const ContentSettings& settings) : settings_(settings) {
    pixelWidth = device.pixelWidth;
    pixelHeight = device.pixelHeight;
    contentWidth = settings.width;
    contentHeight = settings.height;
    contentCenterX = contentWidth / 2;
    contentCenterY = contentHeight / 2;
    // Letterbox: scale uniformly so the whole content area fits; the surplus lies outside it.
    pixelsPerUnit = std::min(pixelWidth / contentWidth, pixelHeight / contentHeight);
    scaleX = scaleY = 1.0 / pixelsPerUnit;
    const double visibleW = pixelWidth / pixelsPerUnit;
    const double visibleH = pixelHeight / pixelsPerUnit;
    screenOriginX = -(visibleW - contentWidth) / 2;
    screenOriginY = -(visibleH - contentHeight) / 2;
    statusBarHeight = device.statusBarPixels / pixelsPerUnit;
}

std::string ContentArea::imageSuffix() const {
    if (pixelsPerUnit >= settings_.variant4x) return "@4x";
    if (pixelsPerUnit >= settings_.variant2x) return "@2x";
    if (pixelsPerUnit >= settings_.variant1_5x) return "@1_5x";
    return "";
}

}  // namespace engine
