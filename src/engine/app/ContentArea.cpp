/*
 * Fits the content area onto a device's pixels and picks image variants from the resulting scale.
 */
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
    // The surplus is split evenly, so an origin is zero or negative: the 768 x 1024 tablet has
    // 2.133 pixels per unit, shows 360 units across and starts at -20.
    screenOriginX = -(visibleW - contentWidth) / 2;
    screenOriginY = -(visibleH - contentHeight) / 2;
    statusBarHeight = device.statusBarPixels / pixelsPerUnit;
}

ImageVariant sheetVariant(double contentScale) {
    if (contentScale >= 1) return kBaseVariant;
    if (contentScale > 0.5) return kVariant1_5x;
    if (contentScale >= 0.3) return kVariant2x;
    return kVariant4x;
}

// Thresholds are tried from the largest down, since a high density passes the lower ones too. The
// two rules can differ: at 1.875 pixels per unit this gives "@2x", while sheetVariant, seeing
// 0.533, gives "@1_5x".
ImageVariant sizedImageVariant(double pixelsPerUnit, const ContentSettings& settings) {
    if (pixelsPerUnit >= settings.variant4x) return kVariant4x;
    if (pixelsPerUnit >= settings.variant2x) return kVariant2x;
    if (pixelsPerUnit >= settings.variant1_5x) return kVariant1_5x;
    return kBaseVariant;
}

std::string ContentArea::imageSuffix() const { return std::string(sizedImageVariant(pixelsPerUnit, settings_).suffix); }

}  // namespace engine
