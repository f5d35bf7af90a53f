/*
 * Turns the layouts of the banner and the notice, given in content units, into SDL drawing calls
 * in device pixels. Each draw function returns early when nothing is shown, then draws the box
 * before its texts inside one blended scope. Text goes through a font cache keyed by pixel size
 * and weight, which the constructor starts filling and the destructor empties. Surfaces and
 * textures live only for one call, so the fonts are the only thing kept between frames.
 */
#include "engine/system/NoticeRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#ifndef ENGINE_SYSTEM_FONT
#define ENGINE_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace {

SDL_Rect toPixels(const PanelRect& p, const ContentArea& area) {
    // The origin shifts positions but not sizes: with 2 pixels per unit and an origin of -20, x =
    // 12 lands at pixel 64 and a width of 100 becomes 200.
    const double k = area.pixelsPerUnit;
    return SDL_Rect{static_cast<int>(std::lround((p.x - area.screenOriginX) * k)),
                    static_cast<int>(std::lround((p.y - area.screenOriginY) * k)), static_cast<int>(std::lround(p.w * k)),
                    static_cast<int>(std::lround(p.h * k))};
}

int pixelSize(double units, const ContentArea& area) {
    return std::max(8, static_cast<int>(std::lround(units * area.pixelsPerUnit)));
}

// A filled box with a border as thick as a content unit.
void box(SDL_Renderer* r, const SDL_Rect& b, SDL_Color fill, SDL_Color border, const ContentArea& area) {
    SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(r, &b);
    SDL_SetRenderDrawColor(r, border.r, border.g, border.b, border.a);
    // The border grows inwards, one outline per pixel, so it never leaves the box; a scale below 1
    // still gives one pixel.
    const int t = std::max(1, static_cast<int>(std::lround(area.pixelsPerUnit)));
    for (int i = 0; i < t; ++i) {
        const SDL_Rect edge{b.x + i, b.y + i, b.w - 2 * i, b.h - 2 * i};
        SDL_RenderDrawRect(r, &edge);
    }
}

// Draws with blending, restoring the renderer's mode after.
template <class F>
void blended(SDL_Renderer* r, F&& draw) {
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(r, &previous);
    // The boxes' fills have an alpha below 255, which shows the game through only in this mode.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    draw();
    SDL_SetRenderDrawBlendMode(r, previous);
}

}  // namespace

NoticeRenderer::NoticeRenderer() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    font(16, false);  // fail now, not in the middle of a frame, when the font is missing
}

NoticeRenderer::~NoticeRenderer() {
    // Fonts have to be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* NoticeRenderer::font(int size, bool bold) {
    const auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = ENGINE_SYSTEM_FONT;
    if (bold) path = path.substr(0, path.rfind(".ttf")) + "-Bold.ttf";
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    // The regular font stands in for a missing bold one and is not stored under the bold key, so
    // each handle is in the map once and is closed once.
    if (!f && bold) return font(size, false);
    if (!f) throw std::runtime_error("cannot open the system font " + path + ": " + TTF_GetError());
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[key] = f;
    return f;
}

void NoticeRenderer::text(SDL_Renderer* r, const std::string& s, const SDL_Rect& b, int size, bool bold, bool wrap,
                          SDL_Color colour) {
    // A negative width would turn into a huge wrap length in the cast to Uint32 below.
    if (s.empty() || b.w <= 0 || b.h <= 0) return;
    TTF_Font* f = font(size, bold);
    SDL_Surface* surf = wrap ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), colour, static_cast<Uint32>(b.w))
                             : TTF_RenderUTF8_Blended(f, s.c_str(), colour);
    if (!surf) return;
    if (SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf)) {
        SDL_Rect src{0, 0, std::min(surf->w, b.w), std::min(surf->h, b.h)};
        src.x = (surf->w - src.w) / 2;
        const SDL_Rect dst{b.x + (b.w - src.w) / 2, b.y + (b.h - src.h) / 2, src.w, src.h};
        SDL_RenderCopy(r, tex, &src, &dst);
        SDL_DestroyTexture(tex);
    }
    SDL_FreeSurface(surf);
}

void NoticeRenderer::drawBanner(SDL_Renderer* r, const AchievementBanners& banners, const ContentArea& area) {
    const auto shown = banners.current();
    if (!shown || shown->visible <= 0) return;
    const auto l = banners.layout();
    blended(r, [&] {
        box(r, toPixels(l.box, area), {28, 30, 48, 235}, {232, 186, 64, 255}, area);
        text(r, AchievementBanners::kHeading, toPixels(l.heading, area), pixelSize(l.headingSize, area), false, false,
             {240, 200, 90, 255});
        text(r, shown->name, toPixels(l.name, area), pixelSize(l.nameSize, area), true, false, {255, 255, 255, 255});
    });
}

void NoticeRenderer::drawNotice(SDL_Renderer* r, const Notices& notices, const ContentArea& area) {
    const std::string* shown = notices.current();
    if (!shown) return;
    const auto l = notices.layout();
    blended(r, [&] {
        box(r, toPixels(l.box, area), {24, 28, 44, 240}, {235, 235, 245, 255}, area);
        text(r, *shown, toPixels(l.text, area), pixelSize(l.textSize, area), false, true, {255, 255, 255, 255});
        text(r, Notices::kHint, toPixels(l.hint, area), pixelSize(l.hintSize, area), false, false, {170, 176, 200, 255});
    });
}

}  // namespace engine
