// PanelRenderer: draws the shown modal panel (an alert or a share pop-up) over the game with an
// SDL renderer, in the look of the simulated device's platform: a dimmer over the visible area, a
// box with the title, the message and link, the picture scaled to fit, and the buttons (the
// pressed one in its pressed colour, the keyboard's focus ringed). Owned by whoever renders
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
#include "engine/app/DeviceProfile.h"
#include "engine/system/ModalPanels.h"

namespace engine {

// The colours of a platform's dialogs.
struct PanelLook {
    SDL_Color dimmer, box, boxEdge, title, text, button, buttonPressed, buttonEdge, buttonText, focusRing;
    bool titleRule = false;  // a line under the title
};

// The look of the device's platform: iOS ("iPhone OS"), Android, Mac OS X or Windows ("Win").
PanelLook panelLookFor(const DeviceProfile& device);

class PanelRenderer {
public:
    // Throws std::runtime_error when the system font cannot be opened.
    explicit PanelRenderer(PanelLook look = panelLookFor(DeviceProfile{}));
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

    PanelLook look_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    SDL_Renderer* pictureOwner_ = nullptr;
    PanelId pictureFor_ = 0;
    SDL_Texture* picture_ = nullptr;
    bool pictureFailed_ = false;
};

}  // namespace engine
