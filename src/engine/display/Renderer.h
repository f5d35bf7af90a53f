// Renderer: draws the display list with SDL2's renderer into a frame of the device's full pixel
// size. Headless, that frame is an offscreen surface with SDL's software renderer (no window); in
// a window, it is a target texture that is shown scaled to the window at the end of a frame.
// All drawing takes a transform from an object's own coordinates to device pixels. Images that
// stay upright (scaled or mirrored or not) are copies; turned ones are SDL's rotated copies, and
// sheared ones two textured triangles. Shapes are filled as rows of rectangles (one call a
// shape), which a software renderer draws far faster than triangles. Headless, upright copies and
// fills go straight into the frame (SoftwareCanvas): SDL's software blitters are several times
// slower. Fully transparent regions are skipped and fully opaque ones copied without blending, and
// the clear is left out when the frame's first drawing covers it opaquely.
// SDL itself batches draws on accelerated renderers.
// Textures are created here and cached by file while in use. Owned by the display; engine thread.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/Color.h"
#include "engine/display/Geometry.h"
#include "engine/display/SoftwareCanvas.h"
#include "engine/display/Texture.h"


namespace engine {

class Renderer {
public:
    // A software renderer that draws into an offscreen surface of width x height pixels.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // A renderer for a window: frames of width x height pixels, shown scaled to the window.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Nearest-neighbour (true) or linear filtering for textures created from now on.
    void setNearestFiltering(bool nearest) { nearest_ = nearest; }
    bool nearestFiltering() const { return nearest_; }

    // A texture of the surface's pixels; the texture takes the surface. Throws when SDL fails.
    TextureRef createTexture(SDL_Surface* surface);
    // The texture of an image file, shared while anything uses it. Throws naming the file.
    TextureRef loadTexture(const std::filesystem::path& file);
    // The texture with its colours moved towards grey by strength (0...1), cached per strength.
    TextureRef desaturated(const TextureRef& t, double strength);

    // In a window: the frame keeps its aspect, centred with bars; pixel-perfect snaps its scale
    // to whole multiples (backend/Presentation.h).
    void setPixelPerfect(bool on) { pixelPerfect_ = on; }
    bool pixelPerfect() const { return pixelPerfect_; }

    void beginFrame(Color background);
    // The SDL renderer, ready for drawing straight onto this frame in device pixels after the
    // display list (the engine's overlays): everything drawn before is in the frame, and what is
    // drawn through it comes before any later drawing. Between beginFrame and endFrame only.
    SDL_Renderer* overlayTarget();
    void endFrame();

    // The pixels of a region stored turned a quarter turn clockwise, upright (cached).
    TextureRef upright(const TextureRef& t, const PixelRect& stored);

    // Draws the texture's source rectangle (texture pixels) stretched over `box` (own units).
    void drawTexture(Texture& t, const PixelRect& src, const Affine& m, const Bounds& box, Color tint);
    void fillBox(const Affine& m, const Bounds& box, Color c);
    // A convex polygon, as a fan around its first point.
    void fillConvex(const Affine& m, const std::vector<Point>& pts, Color c);
    // The band between two closed outlines with the same number of points (strokes of shapes).
    void fillRing(const Affine& m, const std::vector<Point>& outer, const std::vector<Point>& inner, Color c);
    // A polyline of the given width (own units), one quad per segment.
    void strokePolyline(const Affine& m, const std::vector<Point>& pts, double width, Color c);

    // A copy of the last frame (ARGB8888); the caller frees it. Null when SDL fails.
    SDL_Surface* readFrame();
    // Writes the last frame as a PNG. False (with lastError) when it cannot.
    bool saveFrame(const std::filesystem::path& file);
    // Draws with `draw` into a transparent offscreen image of width x height pixels and writes it
    // as a PNG with straight (not premultiplied) alpha.
    bool renderToPng(int width, int height, const std::function<void()>& draw, const std::filesystem::path& file);
    const std::string& lastError() const { return lastError_; }

    SDL_Renderer* sdl() const { return renderer_; }
    // Draw calls issued since the frame began (for benchmarks).
    std::size_t drawCalls() const { return drawCalls_; }

private:
    Renderer() = default;
    void flushGeometry(SDL_Texture* t);
    void pushQuad(const Point p[4], const double u[4], const double v[4], Color c);
    bool setTarget(SDL_Texture* target);
    // Fills the pixels whose centres lie in a convex polygon (device pixels), less those in the
    // inner polygon when one is given, as rows of rectangles.
    void fillRows(const std::vector<Point>& outer, const std::vector<Point>* inner, Color c);
    void addSpan(int y, int x0, int x1);
    void setDrawColor(Color c);
    const RegionInfo& region(Texture& t, const PixelRect& r);
    // Sets the texture's modulation and blending for a draw.
    void prepare(Texture& t, const SDL_Color& c, bool blend);
    static std::vector<Point>& toPixels(const Affine& m, const std::vector<Point>& pts, std::vector<Point>& out);
    bool savePng(SDL_Surface* s, const std::filesystem::path& file);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;    // headless: the frame
    SDL_Texture* frameTarget_ = nullptr;  // window: the frame
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    bool nearest_ = true;
    bool pixelPerfect_ = false;
    // Headless: draws straight into the frame where that is faster than SDL (never into a
    // capture's target); SDL's queued drawing is flushed first so the order holds.
    std::unique_ptr<SoftwareCanvas> canvas_;
    bool sdlQueued_ = false;
    int targets_ = 0;  // captures in progress
    SoftwareCanvas* direct();
    // Headless, a frame's clear waits for its first drawing: one that covers the whole frame with
    // opaque pixels (the sky) makes it needless, anything else has it done first.
    std::optional<SDL_Color> pendingClear_;
    void settleClear();
    void replacesClear(const SDL_Rect& opaque);  // called before an opaque drawing of that box
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unordered_map<std::string, std::weak_ptr<Texture>> files_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> rects_;
    std::vector<Point> outer_, inner_;
    std::size_t drawCalls_ = 0;
    std::string lastError_;
};

}  // namespace engine
