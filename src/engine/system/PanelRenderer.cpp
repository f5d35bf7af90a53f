/*
 * Draws the front panel of a ModalPanels queue with SDL, using the rectangles from its
 * currentLayout scaled to pixels. Each draw first checks that the cached picture belongs to this
 * panel and renderer, then paints back to front: dimmer, box, texts, picture, buttons. Fonts are
 * opened on demand and kept by size and weight until destruction, while text textures are made and
 * freed within each call. A picture or text that fails to render does not stop the frame, but a
 * regular font that cannot be opened throws.
 */
#include "engine/system/PanelRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#ifndef ENGINE_SYSTEM_FONT
#define ENGINE_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace {

// DejaVuSans.ttf becomes DejaVuSans-Bold.ttf. A path without ".ttf" comes back unchanged, so bold
// text then uses the regular face.
std::string boldFontPath() {
    std::string p = ENGINE_SYSTEM_FONT;
    auto dot = p.rfind(".ttf");
    return dot == std::string::npos ? p : p.substr(0, dot) + "-Bold.ttf";
}

void fill(SDL_Renderer* r, const SDL_Rect& box, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &box);
}

void outline(SDL_Renderer* r, const SDL_Rect& box, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderDrawRect(r, &box);
}

}  // namespace

PanelRenderer::PanelRenderer() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    // Fail now, not in the middle of a frame, when the font is missing.
    font(16, false);
}

PanelRenderer::~PanelRenderer() {
    dropPicture();
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* PanelRenderer::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = bold ? boldFontPath() : std::string(ENGINE_SYSTEM_FONT);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    // A missing bold face falls back to the regular one, which is stored under its own key alone;
    // a second entry for the same pointer would make the destructor close it twice.
    if (!f && bold) return font(pixelSize, false);
    if (!f) throw std::runtime_error("cannot open the system font " + path + ": " + TTF_GetError());
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[key] = f;
    return f;
}

void PanelRenderer::text(SDL_Renderer* r, const std::string& s, const SDL_Rect& box, int pixelSize, bool bold,
                         bool wrap, SDL_Color colour) {
    // Parts missing from the layout have zero rectangles, so they end here.
    if (s.empty() || box.w <= 0 || box.h <= 0) return;
    TTF_Font* f = font(pixelSize, bold);
    SDL_Surface* surf = wrap ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), colour, static_cast<Uint32>(box.w))
                             : TTF_RenderUTF8_Blended(f, s.c_str(), colour);
    if (!surf) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    if (tex) {
        // Centred in the box; what does not fit is cut at the box's edges.
        SDL_Rect src{0, 0, std::min(surf->w, box.w), std::min(surf->h, box.h)};
        SDL_Rect dst{box.x + (box.w - src.w) / 2, box.y + (box.h - src.h) / 2, src.w, src.h};
        // Text 300 pixels wide in a box of 200 is copied from x = 50, losing the same amount at
        // both ends. Text that is too tall keeps its top and loses its bottom.
        src.x = (surf->w - src.w) / 2;
        SDL_RenderCopy(r, tex, &src, &dst);
        SDL_DestroyTexture(tex);
    }
    SDL_FreeSurface(surf);
}

void PanelRenderer::dropPicture() {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    pictureOwner_ = nullptr;
    pictureFor_ = 0;
    // Clearing the failure flag lets the next panel try its own picture.
    pictureFailed_ = false;
}

void PanelRenderer::picture(SDL_Renderer* r, const std::filesystem::path& file, const SDL_Rect& box) {
    // A failed load is remembered, so a bad file is not read again on every frame of the same
    // panel.
    if (!picture_ && !pictureFailed_) {
        picture_ = IMG_LoadTexture(r, file.c_str());
        pictureFailed_ = picture_ == nullptr;
        pictureOwner_ = r;
    }
    if (!picture_) {
        // An unreadable picture shows as a crossed box rather than stopping the dialog.
        outline(r, box, {120, 120, 120, 255});
        // The far corner is at x + w - 1, as a rectangle of width w covers the pixels x to x + w -
        // 1.
        SDL_RenderDrawLine(r, box.x, box.y, box.x + box.w - 1, box.y + box.h - 1);
        SDL_RenderDrawLine(r, box.x + box.w - 1, box.y, box.x, box.y + box.h - 1);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(picture_, nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The smaller ratio fits both sides and keeps the proportions: a 400 by 100 picture in a 200
    // by 150 box scales by 0.5 to 200 by 50, with 50 pixels free above and below.
    double s = std::min(static_cast<double>(box.w) / w, static_cast<double>(box.h) / h);
    int dw = static_cast<int>(std::lround(w * s)), dh = static_cast<int>(std::lround(h * s));
    SDL_Rect dst{box.x + (box.w - dw) / 2, box.y + (box.h - dh) / 2, dw, dh};
    SDL_RenderCopy(r, picture_, nullptr, &dst);
}

void PanelRenderer::draw(SDL_Renderer* r, const ModalPanels& panels, const ContentArea& area) {
    const PanelSpec* spec = panels.current();
    if (!spec) {
        // With no panel left the texture is freed at once instead of waiting for the next panel.
        if (picture_) dropPicture();
        return;
    }
    // A texture is usable only with the renderer that made it, so a change of renderer also forces
    // a reload. dropPicture zeroes pictureFor_, which is why the id is set after it.
    if (panels.currentId() != pictureFor_ || pictureOwner_ != r) {
        dropPicture();
        pictureFor_ = panels.currentId();
    }
    const double k = area.pixelsPerUnit;
    // The screen origin is subtracted before scaling: with an origin of -20 and 2 pixels per unit,
    // x = 10 lands on pixel 60.
    auto px = [&](const PanelRect& p) {
        return SDL_Rect{static_cast<int>(std::lround((p.x - area.screenOriginX) * k)),
                        static_cast<int>(std::lround((p.y - area.screenOriginY) * k)),
                        static_cast<int>(std::lround(p.w * k)), static_cast<int>(std::lround(p.h * k))};
    };
    const PanelLayout l = panels.currentLayout();
    // At half a pixel per unit the 13-point text would round to 7 pixels; the minimum raises it to
    // 8.
    const int titlePx = std::max(8, static_cast<int>(std::lround(l.titleSize * k)));
    const int textPx = std::max(8, static_cast<int>(std::lround(l.textSize * k)));

    SDL_BlendMode previous;
    // The caller's blend mode is put back at the end. Without blending, the dimmer's alpha would
    // be ignored and the game behind it would turn solid black.
    SDL_GetRenderDrawBlendMode(r, &previous);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fill(r, px(l.dimmer), {0, 0, 0, 140});
    fill(r, px(l.box), {242, 242, 242, 255});
    outline(r, px(l.box), {90, 90, 90, 255});

    const SDL_Color ink{20, 20, 20, 255};
    text(r, spec->title, px(l.title), titlePx, true, false, ink);
    std::string message = spec->message;
    // Must match the joining in layoutPanel, which sized this rectangle by counting the lines of
    // the same string.
    if (!spec->link.empty()) message += (message.empty() ? "" : "\n") + spec->link;
    text(r, message, px(l.message), textPx, false, true, ink);
    if (!spec->picture.empty()) picture(r, spec->picture, px(l.picture));

    // The layout holds one rectangle per label in the same order, so i indexes both. ModalPanels
    // counts buttons from 1, hence i + 1.
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        SDL_Rect b = px(l.buttons[i]);
        // The keyboard's focus shows as the pressed look.
        bool pressed = panels.pressedButton() == static_cast<int>(i + 1) || panels.focusedButton() == static_cast<int>(i + 1);
        fill(r, b, pressed ? SDL_Color{170, 190, 220, 255} : SDL_Color{220, 228, 240, 255});
        outline(r, b, {70, 90, 130, 255});
        text(r, spec->buttons[i], b, textPx, false, false, {30, 60, 140, 255});
    }
    SDL_SetRenderDrawBlendMode(r, previous);
}

}  // namespace engine
