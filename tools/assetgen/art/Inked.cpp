/*
 * Gives shapes and words the ink-edged look the painters share: a mask or a rendered text is
 * coloured first and outlined after, so the line follows the finished shape.
 */
#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {

Image inked(const ArtKit& kit, const Image& shapeMask, const std::string& light, const std::string& base,
            const std::string& dark, int rimWidth) {
    Image img = shade(shapeMask, kit[light], kit[base], kit[dark], rimWidth);
    outline(img, kit["ink"]);
    return img;
}

Image letters(const ArtKit& kit, const std::string& text, int unit, const std::vector<Rgba>& bands, Rgba outlineColour,
              Rgba shadowColour, int shadowDepth) {
    TextStyle style;
    style.unit = unit;
    style.bands = bands;
    style.spacing = unit;
    const Image ink = kit.font.render(text, style);
    // A pixel of room on every side for the outline, and below for the shadow.
    Image out(ink.width() + 2, ink.height() + 2 + shadowDepth);
    // The body has no shadow rows, so its silhouette, taken after outlining, is exactly the
    // lettering with its edge.
    Image body(ink.width() + 2, ink.height() + 2);
    body.draw(ink, 1, 1);
    outline(body, outlineColour, true);
    if (shadowDepth > 0) {
        const Image shadow = silhouette(body, shadowColour);
        // One copy per row joins the shadow into a solid side: depth 3 draws at 3, 2 and 1.
        for (int d = shadowDepth; d >= 1; --d) out.draw(shadow, 0, d);
    }
    out.draw(body, 0, 0);
    return out;
}

}  // namespace assetgen
