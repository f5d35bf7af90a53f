// PanelRenderer: draws the shown modal panel (an alert or a share pop-up) over the game with an
// SDL renderer: a dimmer over the visible area, a plain box with the title, the message and link,
// the picture scaled to fit, and the buttons (the pressed one darker). Owned by whoever renders
// the frame (the window, or a test drawing into a surface); call draw after the game's own
// drawing, on the game thread. Text uses the system font; pictures are loaded once per panel, as
// textures of the renderer they were drawn with: release them (releaseTextures) before that
// renderer is destroyed, if it goes before this object.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/app/ContentArea.h"
#include "engine/system/ModalPanels.h"

namespace engine {

class PanelRenderer {
public:
    // Throws std::runtime_error when the system font cannot be opened.
    PanelRenderer();
    ~PanelRenderer();
    PanelRenderer(const PanelRenderer&) = delete;
    PanelRenderer& operator=(const PanelRenderer&) = delete;

    // Draws the panel on screen, if any, mapping content units to the renderer's pixels as the
    // content area does (origin at the visible area's top-left corner).
    void draw(SDL_Renderer* renderer, const ModalPanels& panels, const ContentArea& area);
    void releaseTextures() { dropPicture(); }

private:
    TTF_Font* font(int pixelSize, bool bold);
    void text(SDL_Renderer* r, const std::string& s, const SDL_Rect& box, int pixelSize, bool bold, bool wrap,
              SDL_Color colour);
    void picture(SDL_Renderer* r, const std::filesystem::path& file, const SDL_Rect& box);
    void dropPicture();

    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    SDL_Renderer* pictureOwner_ = nullptr;
    PanelId pictureFor_ = 0;
    SDL_Texture* picture_ = nullptr;
    bool pictureFailed_ = false;
};

}  // namespace engine
