// The application's content settings: a 320 x 480 content area, letterboxed, at 60 frames a
// second, with the pixel densities from which image variants are used; the names its files live
// under; and what the art gallery pages through.
#include "engine/app/ContentArea.h"
#include "engine/app/Directories.h"
#include "engine/demo/Gallery.h"

#include <string>

namespace zarbix {

engine::ContentSettings contentSettings() {
    engine::ContentSettings s;
    s.width = 320;
    s.height = 480;
    s.fps = 60;
    s.variant1_5x = 1.4;
    s.variant2x = 1.8;
    s.variant4x = 3.6;
    return s;
}

// Players' saves live in the "zarbix" folder and ZARBIX_ASSETS points at the resources: these stay.
engine::AppNames appNames() { return {"zarbix", "ZARBIX_ASSETS"}; }

std::string version() { return ZARBIX_VERSION; }

engine::GallerySettings gallerySettings() {
    return {{"spritesGlobal", "spritesFont", "spritesEnding"},
            "spritesFont",
            {"heartWipe.png", "scroll.png", "grass.png", "miniScroll.png", "logo.png", "shareGraphic.png"}};
}

}  // namespace zarbix
