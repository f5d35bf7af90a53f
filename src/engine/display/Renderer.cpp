/*
 * Draws textures, boxes, convex shapes, rings and lines into a frame, and writes frames or
 * separate captures to PNG files. A windowed renderer draws through SDL into a frame texture that
 * endFrame presents. An offscreen one has two writers on one surface, the SDL renderer and the
 * software canvas; sdlQueued_ and pendingClear_ record work that has not reached the surface yet,
 * and direct() brings it up to date before the canvas writes. A frame runs from beginFrame through
 * the drawing calls to endFrame. While targets_ is above 0 a capture is being drawn, and the
 * canvas is left alone.
 */
#include "engine/display/Renderer.h"

#include "engine/backend/Presentation.h"

#include "engine/display/PixelOps.h"
#include "engine/system/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kMaxImagePixels = 16384;

// Rounds halves upwards for negative values too (2.5 gives 3, -2.5 gives -2), so moving a shape by
// whole pixels never changes how it rounds.
int snap(double v) { return static_cast<int>(std::floor(v + 0.5)); }

SDL_Color sdlColor(Color c) { return {Color::byte(c.r), Color::byte(c.g), Color::byte(c.b), Color::byte(c.a)}; }

std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown SDL error";
}

}  // namespace

// SDL destroys a renderer's textures along with it, so the SDL texture is destroyed here only
// while the shared flag says the renderer still exists. The surface belongs to no renderer and is
// freed either way.
Texture::~Texture() {
    if (texture_ && rendererAlive_ && *rendererAlive_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

// The SDL renderer and the canvas are both made on offscreen_, so drawing from either ends up in
// the same pixels. When a step throws, the unique_ptr destroys the half-made renderer and with it
// whatever was already created.
std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->width_ = width;
    r->height_ = height;
    r->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!r->offscreen_) throw std::runtime_error("cannot make an offscreen frame of " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " pixels: " + sdlError());
    r->renderer_ = SDL_CreateSoftwareRenderer(r->offscreen_);
    if (!r->renderer_) throw std::runtime_error("cannot make the software renderer: " + sdlError());
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->canvas_ = std::make_unique<SoftwareCanvas>(r->offscreen_);
    return r;
}

// No canvas is made here, so direct() returns null for a windowed renderer and all its drawing
// goes through SDL.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, int width, int height, bool vsync) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->width_ = width;
    r->height_ = height;
    r->window_ = window;
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    // Without an accelerated renderer SDL's software one is tried with the same flags; both must
    // support target textures, because the frame is drawn into one.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | sync);
    if (!r->renderer_) throw std::runtime_error("cannot make a renderer for the window: " + sdlError());
    SDL_RendererInfo info{};
    // Asking for vsync does not guarantee it, so it counts as on only when the renderer that was
    // made reports the flag.
    r->vsync_ = vsync && SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    r->frameTarget_ = SDL_CreateTexture(r->renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!r->frameTarget_) throw std::runtime_error("cannot make the frame texture: " + sdlError());
    // The frame is shown at the window's zoom without smoothing.
    SDL_SetTextureScaleMode(r->frameTarget_, SDL_ScaleModeNearest);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    *alive_ = false;  // SDL frees every texture with the renderer
    // The software renderer draws into offscreen_, so it has to go before the surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
}

// Takes over the surface: it is either kept in the texture or freed after conversion, and the
// caller must not use it again. The texture keeps its pixels in memory, since region scans,
// desaturated and upright copies and the canvas all read them there.
TextureRef Renderer::createTexture(SDL_Surface* surface) {
    if (!surface) throw std::invalid_argument("createTexture: no surface");
    SDL_Surface* s = surface;
    if (surface->format->format != kPixelFormat) {
        s = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
        SDL_FreeSurface(surface);
        if (!s) throw std::runtime_error("cannot convert an image: " + sdlError());
    }
    // From here the Texture owns s, so the throw below frees it through the destructor.
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = s;
    t->width_ = s->w;
    t->height_ = s->h;
    t->rendererAlive_ = alive_;
    // SDL reads this hint when a texture is created, so it must be set before the next call.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nearest_ ? "nearest" : "linear");
    t->texture_ = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t->texture_) throw std::runtime_error("cannot make a texture of " + std::to_string(s->w) + " x " +
                                               std::to_string(s->h) + " pixels: " + sdlError());
    SDL_SetTextureBlendMode(t->texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t->texture_, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

namespace {

// The pictures the engine draws are PNG files (the asset build writes no other kind). Another kind
// is refused before a decoder sees it, and so is a PNG header that claims more pixels than a
// texture can hold: the decoders believe such claims and ask for that much memory.
void checkPngHeader(const std::string& file) {
    constexpr std::uint32_t kMaxSide = 16384;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes reach just past the image size: signature at 0, the first chunk's type at 12,
    // width at 16 and height at 20. A shorter file fails the read and is refused as well.
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // the decoder's open names the problem
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        throw std::runtime_error("cannot load the image " + file + ": it is not a PNG picture");
    const auto be32 = [](const unsigned char* p) {
        // Each byte is widened to unsigned before its shift, so a high first byte cannot run into
        // a sign bit. The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    };
    const std::uint32_t w = be32(head + 16), h = be32(head + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        throw std::runtime_error("cannot load the image " + file + ": its header claims " + std::to_string(w) + " x " +
                                 std::to_string(h) + " pixels");
}

}  // namespace

TextureRef Renderer::loadTexture(const std::filesystem::path& file) {
    // Normalising makes spellings such as "a/./b.png" and "a/b.png" share one entry.
    const std::string key = file.lexically_normal().string();
    // The cache holds weak references: a file is loaded once while somebody uses its texture, and
    // read again after the last user has let go.
    if (auto it = files_.find(key); it != files_.end())
        if (auto t = it->second.lock()) return t;
    checkPngHeader(key);
    SDL_Surface* s = IMG_Load(key.c_str());
    if (!s) throw std::runtime_error("cannot load the image " + key + ": " + IMG_GetError());
    TextureRef t = createTexture(s);
    // Entries whose texture is gone are swept at each load, so the map does not grow with every
    // file ever shown.
    std::erase_if(files_, [](const auto& e) { return e.second.expired(); });
    files_[key] = t;
    return t;
}

// Copies are kept in the source texture by whole percent, so a strength that changes smoothly
// makes at most 100 of them; they live as long as that texture does.
TextureRef Renderer::desaturated(const TextureRef& t, double strength) {
    // A strength of 0.506 becomes 51, and one of 0.004 becomes 0, which returns the original
    // texture.
    const int key = static_cast<int>(std::lround(std::clamp(strength, 0.0, 1.0) * 100));
    if (key == 0 || !t || !t->surface_) return t;
    if (auto it = t->desaturated_.find(key); it != t->desaturated_.end()) return it->second;
    SDL_Surface* copy = desaturatedCopy(t->surface_, key / 100.0);
    if (!copy) throw std::runtime_error("cannot copy an image for desaturation: " + sdlError());
    TextureRef d = createTexture(copy);
    t->desaturated_[key] = d;
    return d;
}

// The result holds just this one frame, upright, so it is drawn from (0, 0) with a size of
// stored.h x stored.w and not with the stored rectangle. Like the desaturated copies, it is made
// once per rectangle and kept in the source texture.
TextureRef Renderer::upright(const TextureRef& t, const PixelRect& stored) {
    if (!t || !t->surface_) return t;
    const auto key = std::make_tuple(stored.x, stored.y, stored.w, stored.h);
    if (auto it = t->upright_.find(key); it != t->upright_.end()) return it->second;
    SDL_Surface* out = uprightCopy(t->surface_, stored);
    if (!out) throw std::runtime_error("cannot turn a sheet frame upright: " + sdlError());
    TextureRef u = createTexture(out);
    t->upright_[key] = u;
    return u;
}

bool Renderer::setTarget(SDL_Texture* target) { return SDL_SetRenderTarget(renderer_, target) == 0; }

// Gives the canvas ready for writing, or null when the caller has to draw through SDL: in a
// window, or during a capture, whose target is a texture the canvas cannot reach.
SoftwareCanvas* Renderer::direct() {
    if (!canvas_ || targets_ > 0) return nullptr;
    if (sdlQueued_) {
        // SDL may hold its commands back; unless they are carried out now, earlier drawing would
        // land on top of what the canvas writes next.
        SDL_RenderFlush(renderer_);
        sdlQueued_ = false;
    }
    settleClear();
    return canvas_.get();
}

void Renderer::settleClear() {
    if (!pendingClear_) return;
    canvas_->clear(*pendingClear_);
    pendingClear_.reset();
}

// Drops the pending clear when an opaque rectangle is about to cover the whole frame, which saves
// filling the frame twice. It must be called before direct(), which would carry the clear out. In
// a 320 x 240 frame the rectangle {-5, 0, 330, 240} qualifies, since it reaches from -5 to 325.
void Renderer::replacesClear(const SDL_Rect& opaque) {
    if (pendingClear_ && targets_ == 0 && opaque.x <= 0 && opaque.y <= 0 && opaque.x + opaque.w >= width_ &&
        opaque.y + opaque.h >= height_)
        pendingClear_.reset();
}

void Renderer::beginFrame(Color background) {
    // Presenting leaves the window as the render target, so each frame has to select the frame
    // texture again.
    if (frameTarget_) setTarget(frameTarget_);
    const SDL_Color c = sdlColor(background);
    drawCalls_ = 0;
    if (canvas_ && targets_ == 0) {
        // Cleared when the first drawing needs it, unless that drawing covers the frame opaquely.
        pendingClear_ = c;
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    sdlQueued_ = true;
}

// The frame texture, letterboxed into the window, is what a present shows; the window's own
// buffer is not kept between presents, so each present draws it anew.
void Renderer::presentFrame() {
    // Leaves the window as the target, so nothing may be drawn into the frame after this until
    // beginFrame.
    setTarget(nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const PresentRect p = presentationRect(ow, oh, width_, height_, pixelPerfect_);
    const SDL_Rect dest{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, frameTarget_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

// Shows the last frame once more without drawing it again; offscreen there is nothing to show.
void Renderer::presentAgain() {
    if (frameTarget_) presentFrame();
}

SDL_Renderer* Renderer::overlayTarget() {
    // Headless, the direct drawing so far (and a clear still pending) goes into the frame first;
    // then the SDL drawing is queued, so a later direct drawing flushes it before its own.
    if (canvas_ && targets_ == 0) {
        // Called for its side effects alone: it flushes queued SDL work and carries out the clear.
        direct();
        sdlQueued_ = true;
    }
    return renderer_;
}

void Renderer::endFrame() {
    if (frameTarget_) {
        presentFrame();
    } else {
        if (sdlQueued_) SDL_RenderFlush(renderer_);
        sdlQueued_ = false;
        // A frame in which nothing was drawn still has its clear pending and would otherwise keep
        // the previous frame's pixels.
        if (canvas_ && targets_ == 0) settleClear();
    }
}

void Renderer::pushQuad(const Point p[4], const double u[4], const double v[4], Color c) {
    const SDL_Color col = sdlColor(c);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{{static_cast<float>(p[i].x), static_cast<float>(p[i].y)},
                                       col,
                                       {static_cast<float>(u[i]), static_cast<float>(v[i])}});
    // The quad is split along the diagonal from corner 0 to corner 2, so the corners must be given
    // in order around its edge.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::flushGeometry(SDL_Texture* t) {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
    sdlQueued_ = true;
    ++drawCalls_;
}

// Each source rectangle is scanned once per texture and the answer kept. The key packs the four
// numbers into 16 bits each, which is enough for the 16384 pixels a side that loadTexture accepts.
const RegionInfo& Renderer::region(Texture& t, const PixelRect& r) {
    const std::uint64_t key = std::uint64_t(r.x & 0xffff) << 48 | std::uint64_t(r.y & 0xffff) << 32 |
                              std::uint64_t(r.w & 0xffff) << 16 | std::uint64_t(r.h & 0xffff);
    auto [it, fresh] = t.regions_.try_emplace(key);
    if (fresh && t.surface_) it->second = inspect(t.surface_, r);
    return it->second;
}

// Sends SDL only the settings that differ from the last ones sent. This relies on the remembered
// values, so code that changes colour, alpha or blending of the SDL texture directly would leave
// them out of date.
void Renderer::prepare(Texture& t, const SDL_Color& c, bool blend) {
    if (c.r != t.modR_ || c.g != t.modG_ || c.b != t.modB_) {
        SDL_SetTextureColorMod(t.texture_, c.r, c.g, c.b);
        t.modR_ = c.r, t.modG_ = c.g, t.modB_ = c.b;
    }
    if (c.a != t.modA_) {
        SDL_SetTextureAlphaMod(t.texture_, c.a);
        t.modA_ = c.a;
    }
    if (blend != t.blending_) {
        SDL_SetTextureBlendMode(t.texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        t.blending_ = blend;
    }
}

// Takes one of three ways, by the matrix: upright images are snapped to whole pixels and may go
// through the canvas, turned ones are a single rotated SDL copy, and sheared ones are drawn as
// triangles.
void Renderer::drawTexture(Texture& t, const PixelRect& src, const Affine& m, const Bounds& box, Color tint) {
    if (!t.texture_ || src.w <= 0 || src.h <= 0 || box.isNone() || box.width() <= 0 || box.height() <= 0) return;
    const SDL_Color c = sdlColor(tint);
    if (c.a == 0) return;
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    if (m.axisAligned()) {
        const double xa = m.a * box.xMin + m.tx, ya = m.d * box.yMin + m.ty;
        const double xb = m.a * box.xMax + m.tx, yb = m.d * box.yMax + m.ty;
        const int x0 = snap(std::min(xa, xb)), y0 = snap(std::min(ya, yb));
        // The size is rounded by itself and not from the rounded edges, so a moving image keeps
        // its size. A box 10.4 wide is 10 pixels at both x = 0.3 and x = 0.6; rounding its edges
        // would give 11 and then 10.
        const int w = snap(std::abs(m.a) * box.width()), h = snap(std::abs(m.d) * box.height());
        if (w <= 0 || h <= 0 || x0 >= width_ || y0 >= height_ || x0 + w <= 0 || y0 + h <= 0) return;
        const SDL_Rect d{x0, y0, w, h};
        const bool flipH = m.a < 0, flipV = m.d < 0;
        const RegionInfo& info = region(t, src);
        if (info.visible.w == 0) return;  // nothing but transparent pixels
        const bool blend = c.a != 255 || !info.opaque;
        ++drawCalls_;
        const bool plain = w == src.w && h == src.h && !flipH && !flipV;
        // The canvas takes unscaled copies and, with nearest sampling, scaled ones; smooth scaling
        // is left to SDL.
        if (canvas_ && targets_ == 0 && t.surface_ && (plain || nearest_)) {
            // Only the visible part is drawn, so an opaque body in a transparent border needs no blending.
            const PixelRect& v = info.visible;
            const bool mix = c.a != 255 || !info.visibleOpaque;
            // An unscaled copy starts where the visible part lies: with src.x = 10, v.x = 12 and
            // x0 = 100 it is drawn from 102.
            const SDL_Rect at = plain ? SDL_Rect{x0 + v.x - src.x, y0 + v.y - src.y, v.w, v.h} : d;
            const bool whole = v.x == src.x && v.y == src.y && v.w == src.w && v.h == src.h;
            // A scaled copy with a transparent border paints less than d, so it may replace the
            // clear only when the whole source is visible.
            if (!mix && (plain || whole)) replacesClear(at);
            SoftwareCanvas* canvas = direct();
            if (plain) return canvas->copy(t.surface_, {v.x, v.y, v.w, v.h}, at.x, at.y, c, mix);
            return canvas->copyScaled(t.surface_, s, {v.x, v.y, v.w, v.h}, d, flipH, flipV, c, mix);
        }
        prepare(t, c, blend);
        const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer_, t.texture_, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        sdlQueued_ = true;
        return;
    }
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // The matrix's two axes are at right angles when their dot product is zero; the tolerance
    // scales with their lengths, so very small and very large images are judged alike.
    if (std::abs(m.a * m.c + m.b * m.d) <= 1e-9 * sx * sy) {
        // Turned (and perhaps mirrored) without shear: one rotated copy. A mirror is a vertical
        // flip before the turn.
        const Point centre = m.apply((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
        const double w = sx * box.width(), h = sy * box.height();
        const SDL_FRect d{float(centre.x - w / 2), float(centre.y - h / 2), float(w), float(h)};
        // The angle is taken from the x axis alone, which is why a mirrored image is flipped
        // vertically and not horizontally. SDL wants degrees, and turns the copy about the centre
        // of d.
        const double angle = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
        // A clear carried out after this copy would wipe it from the shared surface.
        if (targets_ == 0 && canvas_) settleClear();
        prepare(t, c, true);
        SDL_RenderCopyExF(renderer_, t.texture_, &s, &d, angle, nullptr,
                          m.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        sdlQueued_ = true;
        ++drawCalls_;
        return;
    }
    // Sheared (a turned child of an unevenly scaled group): two textured triangles.
    if (targets_ == 0 && canvas_) settleClear();
    prepare(t, {255, 255, 255, 255}, true);  // the geometry call takes its colour from the vertices
    const Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                        m.apply(box.xMin, box.yMax)};
    // Texture coordinates run from 0 to 1 over the whole texture: a source 16 wide at x = 32 of a
    // 128 wide texture spans 0.25 to 0.375.
    const double u0 = double(src.x) / t.width_, u1 = double(src.x + src.w) / t.width_;
    const double v0 = double(src.y) / t.height_, v1 = double(src.y + src.h) / t.height_;
    const double u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    pushQuad(p, u, v, tint);
    flushGeometry(t.texture_);
}

namespace {

// Where the rows of a convex polygon cross it, for rows taken from the top down: the polygon's
// two sides from its top vertex to its bottom one are walked along once, so a shape of n points
// over r rows costs n + r steps rather than n x r.
class ConvexRows {
public:
    // Finds the top and bottom vertices and starts both walkers at the top. The points must not be
    // empty, and they must stay alive and unchanged while this object is used, because only a
    // reference is kept.
    explicit ConvexRows(const std::vector<Point>& p) : p_(p) {
        for (size_t i = 1; i < p.size(); ++i) {
            if (p[i].y < p[top_].y) top_ = i;
            if (p[i].y > p[bottom_].y) bottom_ = i;
        }
        a_ = b_ = top_;
    }
    double top() const { return p_[top_].y; }
    double bottom() const { return p_[bottom_].y; }
    // The crossing at y, for y from top() up to (not including) bottom(), never decreasing.
    bool at(double y, double& xl, double& xr) {
        // The bottom itself is left out, so two shapes that meet along a horizontal edge do not
        // both claim a row there.
        if (y < top() || y >= bottom()) return false;
        // The walkers go round the polygon in opposite directions and never back up, so y must not
        // decrease between calls. Which of them is on the left depends on the winding, hence the
        // min and max below.
        const double xa = walk(a_, 1, y), xb = walk(b_, -1, y);
        xl = std::min(xa, xb);
        xr = std::max(xa, xb);
        return xl < xr;
    }

private:
    // The size is added first so that a step back from 0 wraps round: with 4 points, step(0, -1)
    // is 3.
    size_t step(size_t i, int dir) const { return (i + p_.size() + dir) % p_.size(); }
    double walk(size_t& i, int dir, double y) const {
        while (i != bottom_ && p_[step(i, dir)].y <= y) i = step(i, dir);
        if (i == bottom_) return p_[i].x;
        const Point& a = p_[i];
        const Point& b = p_[step(i, dir)];  // a.y <= y < b.y
        // b.y is greater than a.y here, so the division is sound even when the polygon has level
        // edges. On the side from (0, 0) to (10, 4), y = 0.5 gives x = 1.25.
        return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    }

    const std::vector<Point>& p_;
    size_t top_ = 0, bottom_ = 0, a_ = 0, b_ = 0;
};

}  // namespace

// Takes the pixels from x0 up to but not including x1, clipped to the frame's width, and drops
// empty spans, so callers need not check for them.
void Renderer::addSpan(int y, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x1 <= x0) return;
    // Rows with the same extent as the row above grow its rectangle.
    if (!rects_.empty()) {
        // Only the newest rectangle is compared. Rows with a part on each side of a hole alternate
        // between left and right and therefore stay separate rectangles.
        SDL_Rect& last = rects_.back();
        if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == y) {
            ++last.h;
            return;
        }
    }
    rects_.push_back({x0, y, x1 - x0, 1});
}

// Collects the covered pixels as rectangles that do not overlap, so a translucent colour is
// blended once per pixel, then fills them through the canvas or SDL. Both polygons must be convex
// and already in pixels.
void Renderer::fillRows(const std::vector<Point>& outer, const std::vector<Point>* inner, Color c) {
    if (outer.size() < 3 || c.a <= 0) return;
    ConvexRows rows(outer);
    std::optional<ConvexRows> hole;
    if (inner) hole.emplace(*inner);
    // A pixel is covered when its centre is.
    const int y0 = std::max(0, static_cast<int>(std::ceil(rows.top() - 0.5)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(rows.bottom() - 0.5)));
    rects_.clear();
    for (int y = y0; y < y1; ++y) {
        double xl, xr, il, ir;
        if (!rows.at(y + 0.5, xl, xr)) continue;
        // With crossings at 2.3 and 5.5 this gives x0 = 2 and x1 = 5: pixels 2, 3 and 4 are
        // filled, and pixel 5, whose centre lies exactly on the right edge, is left to a neighbour
        // that starts there.
        const int x0 = static_cast<int>(std::ceil(xl - 0.5)), x1 = static_cast<int>(std::ceil(xr - 0.5));
        if (hole && hole->at(y + 0.5, il, ir)) {
            const int i0 = static_cast<int>(std::ceil(il - 0.5)), i1 = static_cast<int>(std::ceil(ir - 0.5));
            // The row is cut into what lies left and right of the hole; the min and max keep both
            // parts inside the outer shape even where the hole reaches past it.
            addSpan(y, x0, std::min(i0, x1));
            addSpan(y, std::max(i1, x0), x1);
        } else {
            addSpan(y, x0, x1);
        }
    }
    if (rects_.empty()) return;
    ++drawCalls_;
    if (SoftwareCanvas* canvas = direct()) {
        for (const SDL_Rect& r : rects_) canvas->fill(r, sdlColor(c));
        return;
    }
    setDrawColor(c);
    SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    sdlQueued_ = true;
}

void Renderer::setDrawColor(Color c) {
    const SDL_Color col = sdlColor(c);
    // An opaque colour simply overwrites, so blending is switched on only for translucent ones.
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
}

// Writes into a buffer the caller keeps, which saves an allocation per shape. out must not be pts
// itself, since it is emptied first.
std::vector<Point>& Renderer::toPixels(const Affine& m, const std::vector<Point>& pts, std::vector<Point>& out) {
    out.clear();
    for (const Point& p : pts) out.push_back(m.apply(p));
    return out;
}

void Renderer::fillBox(const Affine& m, const Bounds& box, Color c) {
    if (box.isNone() || c.a <= 0) return;
    if (m.axisAligned()) {
        const double ax = m.a * box.xMin + m.tx, bx = m.a * box.xMax + m.tx;
        const double ay = m.d * box.yMin + m.ty, by = m.d * box.yMax + m.ty;
        // Here the edges are rounded, not the size as for images, so boxes that share an edge meet
        // without gap or overlap: 0 to 10.4 and 10.4 to 20 become 0 to 10 and 10 to 20.
        const int x0 = snap(std::min(ax, bx)), x1 = snap(std::max(ax, bx));
        const int y0 = snap(std::min(ay, by)), y1 = snap(std::max(ay, by));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        ++drawCalls_;
        // Has to come before direct(), which would carry out the clear this box may make needless.
        if (Color::byte(c.a) == 255) replacesClear(r);
        if (SoftwareCanvas* canvas = direct()) return canvas->fill(r, sdlColor(c));
        setDrawColor(c);
        SDL_RenderFillRect(renderer_, &r);
        sdlQueued_ = true;
        return;
    }
    fillRows(toPixels(m, {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}}, outer_),
             nullptr, c);
}

void Renderer::fillConvex(const Affine& m, const std::vector<Point>& pts, Color c) {
    fillRows(toPixels(m, pts, outer_), nullptr, c);
}

void Renderer::fillRing(const Affine& m, const std::vector<Point>& outer, const std::vector<Point>& inner, Color c) {
    // The hole has its own buffer because fillRows reads both outlines at the same time. With
    // fewer than 3 inner points the shape is filled without a hole.
    toPixels(m, inner, inner_);
    fillRows(toPixels(m, outer, outer_), inner_.size() >= 3 ? &inner_ : nullptr, c);
}

void Renderer::strokePolyline(const Affine& m, const std::vector<Point>& pts, double width, Color c) {
    if (pts.size() < 2 || width <= 0 || c.a <= 0) return;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point a = pts[i], b = pts[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A repeated point has no direction, and the division below would be by zero.
        if (len == 0) continue;
        // This is half the width at right angles to the segment, in units before m is applied.
        // From (0, 0) to (10, 0) with width 2 it is (0, 1), giving a band from y = -1 to y = 1.
        const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        fillConvex(m, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
    }
}

// Returns a new surface that the caller must free, or null with the reason in lastError_.
SDL_Surface* Renderer::readFrame() {
    if (canvas_ && targets_ == 0) settleClear();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kPixelFormat);
    if (!s) {
        lastError_ = "cannot make a surface for the frame: " + sdlError();
        return nullptr;
    }
    // The frame may be read while another target is selected, so that one is put back afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frameTarget_) setTarget(frameTarget_);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, s->pixels, s->pitch) == 0;
    if (frameTarget_) setTarget(previous);
    if (!ok) {
        lastError_ = "cannot read the frame: " + sdlError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

namespace {

// An SDL stream that collects what is written to it, so the PNG encoder's output reaches the file
// through a writer that checks every step (the encoder's own file writing does not).
SDL_RWops* bufferStream(std::string& out) {
    // The stream writes into out through a plain pointer, so the string must outlive it. It can
    // only be written from start to end: reads give nothing and seeking fails.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // The stream frees itself when closed, so it must not be touched after that.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

// Takes over the surface and frees it whether or not saving works. The picture is encoded in
// memory first, so a failed encoding never touches the file.
bool Renderer::savePng(SDL_Surface* s, const std::filesystem::path& file) {
    std::string png;
    SDL_RWops* out = bufferStream(png);
    // The last argument makes the encoder close the stream, which also frees it.
    bool ok = out && IMG_SavePNG_RW(s, out, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        lastError_ = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    try {
        writeFileChecked(file, png);
    } catch (const std::runtime_error& e) {
        lastError_ = e.what();
        return false;
    }
    return true;
}

bool Renderer::saveFrame(const std::filesystem::path& file) {
    SDL_Surface* s = readFrame();
    return s && savePng(s, file);
}

bool Renderer::renderToPng(int width, int height, const std::function<void()>& draw, const std::filesystem::path& file) {
    // Refused before anything is allocated, since the size comes from the caller.
    if (width <= 0 || height <= 0 || width > kMaxImagePixels || height > kMaxImagePixels) {
        lastError_ = "cannot capture an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Surface* s = target ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat) : nullptr;
    if (!s) {
        lastError_ = "cannot make an offscreen image: " + sdlError();
        if (target) SDL_DestroyTexture(target);
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    setTarget(target);
    // The capture starts fully transparent, so places that draw() leaves alone stay transparent in
    // the PNG.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Sends the drawing inside draw() through SDL into the target; the canvas would write into the
    // frame instead. A count, unlike a flag, stays right when draw() makes a capture of its own.
    ++targets_;
    draw();
    --targets_;
    // Has to happen before the previous target comes back, because SDL reads from whichever target
    // is current.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, s->pixels, s->pitch) == 0;
    setTarget(previous);
    SDL_DestroyTexture(target);
    if (!read) {
        lastError_ = "cannot read the offscreen image: " + sdlError();
        SDL_FreeSurface(s);
        return false;
    }
    // Blending onto a transparent start leaves colours multiplied by their coverage; PNG wants
    // them straight.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            const Uint32 p = row[x], a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 the colours are already straight.
            if (a == 0 || a == 255) continue;
            // Divides by the alpha with rounding: a stored 100 at alpha 128 becomes (100 * 255 +
            // 64) / 128 = 199. A colour slightly above its alpha would pass 255 and spill into the
            // next channel, hence the limit.
            auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    return savePng(s, file);
}

}  // namespace engine
