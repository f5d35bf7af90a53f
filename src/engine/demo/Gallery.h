// The art gallery (--gallery): pages through every frame of the program's sprite sheets (runs
// of numbered frames play as clips), every single image and the pixel font, each with its name,
// so the art can be checked at the device's resolution. Right arrow, space or a tap on the right
// half turns to the next page; left arrow or a tap on the left half to the previous one.
// Headless, a script's key presses and `screenshot` commands save the pages.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

struct GalleryPage {
    std::string title;
    std::vector<std::string> items;  // frame or file names shown on the page
};

// What the program's art holds (the program's settings; the engine names none of it).
struct GallerySettings {
    std::vector<std::string> sheets;       // sprite sheets in img/ (without variant or ".png"), in page order
    std::string fontSheet;                 // the one of them whose frames the font sample shows
    std::vector<std::string> largeImages;  // single images ("logo.png") that get a page of their own
};

// Builds the gallery on the engine's stage from the resources' img/ folder. Throws
// std::runtime_error naming a sheet or image that is missing or malformed.
void buildGallery(Engine& engine, const GallerySettings& settings);
// The pages the gallery shows on the engine's screen, in order (for tests).
std::vector<GalleryPage> galleryPages(const Engine& engine, const GallerySettings& settings);

}  // namespace engine
