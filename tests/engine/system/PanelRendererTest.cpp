/*
 * Checks the drawing of panels by reading back pixels, with no window needed. PanelPicture clears
 * a surface to a known green in place of the game, lets PanelRenderer draw the open panel over it,
 * and gives the colour at a point in content units. The tests take the points to look at from the
 * panel's own layout, so they hold wherever the panel is placed. Each test also saves its picture
 * in the temporary folder.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "SystemTestFolders.h"
#include "engine/system/Alerts.h"
#include "engine/system/PanelRenderer.h"
#include "engine/system/SharePopups.h"

using namespace engine;
using namespace engine::test;

namespace {

// Draws the engine's open panel over a green "game" into a surface of the device's pixels.
struct PanelPicture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit PanelPicture(const ContentArea& a) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, a.pixelWidth, a.pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
        // A software renderer draws straight into the surface's memory, which is what lets at()
        // read the result.
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~PanelPicture() {
        // The renderer goes first, because it draws into the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(PanelRenderer& pr, Engine& e) {
        SDL_SetRenderDrawColor(renderer, 0, 200, 0, 255);
        SDL_RenderClear(renderer);
        pr.draw(renderer, e.panels(), e.content());
        SDL_RenderPresent(renderer);
    }
    SDL_Color at(double contentX, double contentY, const ContentArea& a) const {
        // From content units to pixels: the visible area's corner is taken off before scaling, so
        // at 2 pixels per unit a point 3 units in from the corner is pixel 6.
        int x = static_cast<int>((contentX - a.screenOriginX) * a.pixelsPerUnit);
        int y = static_cast<int>((contentY - a.screenOriginY) * a.pixelsPerUnit);
        // The pitch is in bytes and a pixel takes 4, so a row is pitch / 4 pixels long; it may be
        // wider than the picture.
        Uint32 p = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// A point given as a rectangle with no size; only x and y are used.
PanelRect centreOf(const PanelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2, 0, 0}; }

}  // namespace

TEST(PanelRenderer, DrawsTheAlertOverTheDimmedGame) {
    Directories dirs = systemTestFolders();
    Engine e(configAt(dirs, 1'700'000'000));
    PanelRenderer pr;
    PanelPicture pic(e.content());
    e.alerts().show("Reset Game", "Are you sure you want to reset your game data?", {"Yes", "No"}, {});
    pic.draw(pr, e);
    std::string out = (dirs.temporary / "alert.png").string();
    ASSERT_EQ(IMG_SavePNG(pic.surface, out.c_str()), 0) << IMG_GetError();

    const ContentArea& a = e.content();
    // Taken while the alert is open and kept as a copy, because the last check needs the box after
    // the alert has gone.
    PanelLayout l = e.panels().currentLayout();
    SDL_Color outside = pic.at(a.screenOriginX + 3, a.screenOriginY + 3, a);
    EXPECT_EQ(outside.r, 0);
    EXPECT_GT(outside.g, 40);   // the game shows through, darkened
    EXPECT_LT(outside.g, 200);
    SDL_Color box = pic.at(l.box.x + 3, l.box.y + 3, a);
    EXPECT_GT(box.r, 200);      // the panel is opaque and light
    EXPECT_GT(box.b, 200);
    // Each button's label is drawn in it: some pixels in the button are the label's ink.
    for (const PanelRect& b : l.buttons) {
        int ink = 0;
        // Samples every half unit, 2 units in from the edges to keep off the border, and counts
        // dark pixels, those with red below 120.
        for (double x = b.x + 2; x < b.x + b.w - 2; x += 0.5)
            for (double y = b.y + 2; y < b.y + b.h - 2; y += 0.5) ink += pic.at(x, y, a).r < 120;
        EXPECT_GT(ink, 5);
    }
    // Nothing is drawn once the alert is answered.
    e.alerts().answer("No");
    pic.draw(pr, e);
    PanelRect c = centreOf(l.box);
    // Exactly the green of the clear, so neither the box nor the dimming is left.
    EXPECT_EQ(pic.at(c.x, c.y, a).g, 200);
}

TEST(PanelRenderer, ShowsTheSharePicture) {
    Directories dirs = systemTestFolders();
    EngineConfig cfg = configAt(dirs, 1'700'000'000);
    // Has to be set before the engine is built from this configuration.
    cfg.device = *findDeviceProfile("tablet");  // a visible area wider than the content
    Engine e(cfg);
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 220, 30, 30, 255));
    // Saved under the name and folder that the share below refers to.
    ASSERT_EQ(IMG_SavePNG(red, (dirs.temporary / "highscore.png").c_str()), 0);
    SDL_FreeSurface(red);

    PanelRenderer pr;
    PanelPicture pic(e.content());
    e.share().show({ShareKind::Twitter, "I did something important in @demo! https://example.org/demo", {},
                    {{"highscore.png", BaseDir::Temporary}}, {}},
                   {});
    pic.draw(pr, e);
    ASSERT_EQ(IMG_SavePNG(pic.surface, (dirs.temporary / "share.png").c_str()), 0);
    PanelLayout l = e.panels().currentLayout();
    PanelRect c = centreOf(l.picture);
    SDL_Color p = pic.at(c.x, c.y, e.content());
    // The picture is one flat colour, so scaling it to fit leaves its centre unchanged and exact
    // values can be expected.
    EXPECT_EQ(p.r, 220);
    EXPECT_EQ(p.g, 30);
    // pic was declared after pr and is destroyed before it, so the textures are let go while their
    // renderer still exists.
    pr.releaseTextures();
}
