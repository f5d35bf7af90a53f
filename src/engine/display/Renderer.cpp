#include "engine/display/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kMaxImagePixels = 16384;

int snap(double v) { return static_cast<int>(std::floor(v + 0.5)); }

SDL_Color sdlColor(Color c) { return {Color::byte(c.r), Color::byte(c.g), Color::byte(c.b), Color::byte(c.a)}; }

std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown SDL error";
}

}  // namespace

Texture::~Texture() {
    if (texture_ && rendererAlive_ && *rendererAlive_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->width_ = width;
    r->height_ = height;
    r->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!r->offscreen_) throw std::runtime_error("cannot make an offscreen frame of " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " pixels: " + sdlError());
    r->renderer_ = SDL_CreateSoftwareRenderer(r->offscreen_);
    if (!r->renderer_) throw std::runtime_error("cannot make the software renderer: " + sdlError());
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->width_ = width;
    r->height_ = height;
    r->window_ = window;
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) throw std::runtime_error("cannot make a renderer for the window: " + sdlError());
    r->frameTarget_ = SDL_CreateTexture(r->renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!r->frameTarget_) throw std::runtime_error("cannot make the frame texture: " + sdlError());
    // The frame is shown at the window's zoom without smoothing.
    SDL_SetTextureScaleMode(r->frameTarget_, SDL_ScaleModeNearest);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    *alive_ = false;  // SDL frees every texture with the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
}

TextureRef Renderer::createTexture(SDL_Surface* surface) {
    if (!surface) throw std::invalid_argument("createTexture: no surface");
    SDL_Surface* s = surface;
    if (surface->format->format != kFormat) {
        s = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
        SDL_FreeSurface(surface);
        if (!s) throw std::runtime_error("cannot convert an image: " + sdlError());
    }
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = s;
    t->width_ = s->w;
    t->height_ = s->h;
    t->rendererAlive_ = alive_;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nearest_ ? "nearest" : "linear");
    t->texture_ = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t->texture_) throw std::runtime_error("cannot make a texture of " + std::to_string(s->w) + " x " +
                                               std::to_string(s->h) + " pixels: " + sdlError());
    SDL_SetTextureBlendMode(t->texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t->texture_, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

TextureRef Renderer::loadTexture(const std::filesystem::path& file) {
    const std::string key = file.lexically_normal().string();
    if (auto it = files_.find(key); it != files_.end())
        if (auto t = it->second.lock()) return t;
    SDL_Surface* s = IMG_Load(key.c_str());
    if (!s) throw std::runtime_error("cannot load the image " + key + ": " + IMG_GetError());
    TextureRef t = createTexture(s);
    std::erase_if(files_, [](const auto& e) { return e.second.expired(); });
    files_[key] = t;
    return t;
}

TextureRef Renderer::desaturated(const TextureRef& t, double strength) {
    const int key = static_cast<int>(std::lround(std::clamp(strength, 0.0, 1.0) * 100));
    if (key == 0 || !t || !t->surface_) return t;
    if (auto it = t->desaturated_.find(key); it != t->desaturated_.end()) return it->second;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(t->surface_, kFormat, 0);
    if (!copy) throw std::runtime_error("cannot copy an image for desaturation: " + sdlError());
    const double k = key / 100.0;
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 p = row[x];
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const double l = 0.299 * r + 0.587 * g + 0.114 * b;
            auto mix = [&](double c) { return static_cast<Uint32>(std::lround(c + (l - c) * k)); };
            row[x] = (p & 0xff000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
        }
    }
    TextureRef d = createTexture(copy);
    t->desaturated_[key] = d;
    return d;
}

bool Renderer::setTarget(SDL_Texture* target) { return SDL_SetRenderTarget(renderer_, target) == 0; }

void Renderer::beginFrame(Color background) {
    if (frameTarget_) setTarget(frameTarget_);
    const SDL_Color c = sdlColor(background);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
}

void Renderer::endFrame() {
    if (frameTarget_) {
        setTarget(nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
}

void Renderer::pushQuad(const Point p[4], const double u[4], const double v[4], Color c) {
    const SDL_Color col = sdlColor(c);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{{static_cast<float>(p[i].x), static_cast<float>(p[i].y)},
                                       col,
                                       {static_cast<float>(u[i]), static_cast<float>(v[i])}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::flushGeometry(SDL_Texture* t) {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
    ++drawCalls_;
}

void Renderer::drawTexture(Texture& t, const PixelRect& src, const Affine& m, const Bounds& box, Color tint,
                           bool quarterTurn) {
    if (!t.texture_ || src.w <= 0 || src.h <= 0 || box.isNone() || box.width() <= 0 || box.height() <= 0) return;
    const SDL_Color c = sdlColor(tint);
    if (c.a == 0) return;
    if (!quarterTurn && m.axisAligned() && m.a > 0 && m.d > 0) {
        const int x0 = snap(m.a * box.xMin + m.tx), y0 = snap(m.d * box.yMin + m.ty);
        const int w = snap(m.a * box.width()), h = snap(m.d * box.height());
        if (w <= 0 || h <= 0 || x0 >= width_ || y0 >= height_ || x0 + w <= 0 || y0 + h <= 0) return;
        if (c.r != t.modR_ || c.g != t.modG_ || c.b != t.modB_) {
            SDL_SetTextureColorMod(t.texture_, c.r, c.g, c.b);
            t.modR_ = c.r, t.modG_ = c.g, t.modB_ = c.b;
        }
        if (c.a != t.modA_) {
            SDL_SetTextureAlphaMod(t.texture_, c.a);
            t.modA_ = c.a;
        }
        const SDL_Rect s{src.x, src.y, src.w, src.h}, d{x0, y0, w, h};
        SDL_RenderCopy(renderer_, t.texture_, &s, &d);
        ++drawCalls_;
        return;
    }
    // The geometry path takes its colour from the vertices alone.
    if (t.modR_ != 255 || t.modG_ != 255 || t.modB_ != 255 || t.modA_ != 255) {
        SDL_SetTextureColorMod(t.texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture_, 255);
        t.modR_ = t.modG_ = t.modB_ = t.modA_ = 255;
    }
    const Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                        m.apply(box.xMin, box.yMax)};
    const double u0 = double(src.x) / t.width_, u1 = double(src.x + src.w) / t.width_;
    const double v0 = double(src.y) / t.height_, v1 = double(src.y + src.h) / t.height_;
    if (quarterTurn) {
        // Stored turned clockwise: the frame's top-left corner lies at the stored top-right.
        const double u[4] = {u1, u1, u0, u0}, v[4] = {v0, v1, v1, v0};
        pushQuad(p, u, v, tint);
    } else {
        const double u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
        pushQuad(p, u, v, tint);
    }
    flushGeometry(t.texture_);
}

void Renderer::fillBox(const Affine& m, const Bounds& box, Color c) {
    if (box.isNone() || c.a <= 0) return;
    if (m.axisAligned()) {
        const double ax = m.a * box.xMin + m.tx, bx = m.a * box.xMax + m.tx;
        const double ay = m.d * box.yMin + m.ty, by = m.d * box.yMax + m.ty;
        const int x0 = snap(std::min(ax, bx)), x1 = snap(std::max(ax, bx));
        const int y0 = snap(std::min(ay, by)), y1 = snap(std::max(ay, by));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Color col = sdlColor(c);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRect(renderer_, &r);
        ++drawCalls_;
        return;
    }
    const Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                        m.apply(box.xMin, box.yMax)};
    const double zero[4] = {0, 0, 0, 0};
    pushQuad(p, zero, zero, c);
    flushGeometry(nullptr);
}

void Renderer::fillConvex(const Affine& m, const std::vector<Point>& pts, Color c) {
    if (pts.size() < 3 || c.a <= 0) return;
    const SDL_Color col = sdlColor(c);
    for (const Point& q : pts) {
        const Point p = m.apply(q);
        vertices_.push_back(SDL_Vertex{{float(p.x), float(p.y)}, col, {0, 0}});
    }
    for (int i = 1; i + 1 < int(pts.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    flushGeometry(nullptr);
}

void Renderer::fillRing(const Affine& m, const std::vector<Point>& outer, const std::vector<Point>& inner, Color c) {
    const size_t n = outer.size();
    if (n < 2 || inner.size() != n || c.a <= 0) return;
    const SDL_Color col = sdlColor(c);
    for (size_t i = 0; i < n; ++i) {
        const Point o = m.apply(outer[i]), q = m.apply(inner[i]);
        vertices_.push_back(SDL_Vertex{{float(o.x), float(o.y)}, col, {0, 0}});
        vertices_.push_back(SDL_Vertex{{float(q.x), float(q.y)}, col, {0, 0}});
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = int(2 * i), b = int(2 * ((i + 1) % n));
        for (int k : {a, b, b + 1, a, b + 1, a + 1}) indices_.push_back(k);
    }
    flushGeometry(nullptr);
}

void Renderer::strokePolyline(const Affine& m, const std::vector<Point>& pts, double width, Color c) {
    if (pts.size() < 2 || width <= 0 || c.a <= 0) return;
    const double zero[4] = {0, 0, 0, 0};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point a = pts[i], b = pts[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len == 0) continue;
        const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        const Point p[4] = {m.apply(a.x + nx, a.y + ny), m.apply(b.x + nx, b.y + ny), m.apply(b.x - nx, b.y - ny),
                            m.apply(a.x - nx, a.y - ny)};
        pushQuad(p, zero, zero, c);
    }
    flushGeometry(nullptr);
}

SDL_Surface* Renderer::readFrame() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kFormat);
    if (!s) {
        lastError_ = "cannot make a surface for the frame: " + sdlError();
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frameTarget_) setTarget(frameTarget_);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, kFormat, s->pixels, s->pitch) == 0;
    if (frameTarget_) setTarget(previous);
    if (!ok) {
        lastError_ = "cannot read the frame: " + sdlError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool Renderer::savePng(SDL_Surface* s, const std::filesystem::path& file) {
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) lastError_ = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

bool Renderer::saveFrame(const std::filesystem::path& file) {
    SDL_Surface* s = readFrame();
    return s && savePng(s, file);
}

bool Renderer::renderToPng(int width, int height, const std::function<void()>& draw, const std::filesystem::path& file) {
    if (width <= 0 || height <= 0 || width > kMaxImagePixels || height > kMaxImagePixels) {
        lastError_ = "cannot capture an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Surface* s = target ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat) : nullptr;
    if (!s) {
        lastError_ = "cannot make an offscreen image: " + sdlError();
        if (target) SDL_DestroyTexture(target);
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    setTarget(target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, kFormat, s->pixels, s->pitch) == 0;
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
            if (a == 0 || a == 255) continue;
            auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    return savePng(s, file);
}

}  // namespace engine
