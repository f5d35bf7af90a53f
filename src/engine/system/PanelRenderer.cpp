/*
 * Paints the current modal panel over a finished frame in one draw call, back to front: dimmer,
 * box, title, message with link, picture, buttons. Layout rectangles arrive in content units and
 * are turned into pixels once, so the helpers below work purely in pixels. Fonts are opened on
 * demand and cached by size and weight until destruction. A single picture texture is held for the
 * current panel and dropped when the panel or the renderer changes, or when no panel is left.
 */
#include "engine/system/PanelRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#ifndef ENGINE_SYSTEM_FONT
// A build can define this beforehand to use another font; the bold face is looked for beside it.
#define ENGINE_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace {

// Puts "-Bold" before the extension, so "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf". A path
// without ".ttf" comes back unchanged, which makes bold text use the regular face.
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

// The initialisers follow the field order of PanelLook: dimmer, box, boxEdge, title, text, button,
// buttonPressed, buttonEdge, buttonText, focusRing, titleRule. Inserting a field in the struct
// would shift the colours here. Only the Android look sets titleRule, and a platform name that
// matches none of the tests gets the last look.
PanelLook panelLookFor(const DeviceProfile& device) {
    const std::string& p = device.platformName;
    if (p == "Android")  // dark box, title in the accent colour over a rule, flat buttons
        return {{0, 0, 0, 150},     {38, 38, 38, 255},   {12, 12, 12, 255},    {51, 181, 229, 255},
                {236, 236, 236, 255}, {38, 38, 38, 255}, {0, 112, 150, 255},   {78, 78, 78, 255},
                {246, 246, 246, 255}, {51, 181, 229, 255}, true};
    if (p == "Mac OS X")  // light grey sheet, white push buttons
        return {{0, 0, 0, 100},    {236, 236, 236, 255}, {150, 150, 150, 255}, {0, 0, 0, 255},
                {20, 20, 20, 255},   {255, 255, 255, 255}, {196, 196, 196, 255}, {140, 140, 140, 255},
                {0, 0, 0, 255},      {40, 120, 235, 255}};
    if (p == "Win")  // white box edged in the accent colour, grey buttons
        return {{0, 0, 0, 100},    {255, 255, 255, 255}, {0, 120, 215, 255},  {0, 0, 0, 255},
                {20, 20, 20, 255},   {225, 225, 225, 255}, {204, 228, 247, 255}, {173, 173, 173, 255},
                {0, 0, 0, 255},      {0, 0, 0, 255}};
    // iPhone OS: a pale box, blue button labels
    return {{0, 0, 0, 120},     {244, 244, 246, 255}, {190, 190, 198, 255}, {0, 0, 0, 255},
            {20, 20, 20, 255},    {236, 238, 244, 255}, {200, 204, 216, 255}, {190, 190, 198, 255},
            {0, 100, 230, 255},   {0, 100, 230, 255}};
}

PanelRenderer::PanelRenderer(PanelLook look) : look_(look) {
    // Each successful TTF_Init is paired with the TTF_Quit in the destructor.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    // Fail now, not in the middle of a frame, when the font is missing.
    font(16, false);
}

PanelRenderer::~PanelRenderer() {
    dropPicture();
    // Fonts have to be closed while the font library is still running, so this comes before
    // TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

// The returned font belongs to the cache; callers must not close it.
TTF_Font* PanelRenderer::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = bold ? boldFontPath() : std::string(ENGINE_SYSTEM_FONT);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    // Without a usable bold face the regular one stands in, stored under its own key. The
    // recursion ends there, since the second call has bold false.
    if (!f && bold) return font(pixelSize, false);
    if (!f) throw std::runtime_error("cannot open the system font " + path + ": " + TTF_GetError());
    // Centres the lines of a wrapped text against each other; text() then centres the whole block
    // in its box.
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[key] = f;
    return f;
}

void PanelRenderer::text(SDL_Renderer* r, const std::string& s, const SDL_Rect& box, int pixelSize, bool bold,
                         bool wrap, SDL_Color colour) {
    // An empty title or a box rounded down to nothing is skipped here, so draw can pass them
    // without checks.
    if (s.empty() || box.w <= 0 || box.h <= 0) return;
    TTF_Font* f = font(pixelSize, bold);
    SDL_Surface* surf = wrap ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), colour, static_cast<Uint32>(box.w))
                             : TTF_RenderUTF8_Blended(f, s.c_str(), colour);
    // A text that cannot be rendered is left out of this frame, and the rest of the panel is still
    // drawn.
    if (!surf) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    if (tex) {
        // Centred in the box; what does not fit is cut at the box's edges.
        SDL_Rect src{0, 0, std::min(surf->w, box.w), std::min(surf->h, box.h)};
        SDL_Rect dst{box.x + (box.w - src.w) / 2, box.y + (box.h - src.h) / 2, src.w, src.h};
        // Overlong lines lose the same amount left and right: a 300 pixel text in a 200 pixel box
        // starts at source x 50. The source y stays 0, so a text that is too tall keeps its first
        // lines.
        src.x = (surf->w - src.w) / 2;
        SDL_RenderCopy(r, tex, &src, &dst);
        SDL_DestroyTexture(tex);
    }
    SDL_FreeSurface(surf);
}

// Also clears the failure mark and the panel id, so the next picture gets a fresh attempt. The id
// must therefore be set after this call, as draw does.
void PanelRenderer::dropPicture() {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    pictureOwner_ = nullptr;
    pictureFor_ = 0;
    pictureFailed_ = false;
}

void PanelRenderer::picture(SDL_Renderer* r, const std::filesystem::path& file, const SDL_Rect& box) {
    // One load attempt per panel: the failure flag keeps a bad file from being read again on each
    // frame.
    if (!picture_ && !pictureFailed_) {
        picture_ = IMG_LoadTexture(r, file.c_str());
        pictureFailed_ = picture_ == nullptr;
        // Set after a failed load too; otherwise draw would see a different owner on the next
        // frame, reset the flag and try the file again.
        pictureOwner_ = r;
    }
    if (!picture_) {
        // An unreadable picture shows as a crossed box rather than stopping the dialog.
        outline(r, box, {120, 120, 120, 255});
        SDL_RenderDrawLine(r, box.x, box.y, box.x + box.w - 1, box.y + box.h - 1);
        SDL_RenderDrawLine(r, box.x + box.w - 1, box.y, box.x, box.y + box.h - 1);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(picture_, nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The smaller ratio keeps the whole picture inside the box with its proportions. A 400x200
    // picture in a 100x100 box gets 0.25, is drawn 100x50 and starts 25 pixels down. Small
    // pictures are enlarged the same way.
    double s = std::min(static_cast<double>(box.w) / w, static_cast<double>(box.h) / h);
    int dw = static_cast<int>(std::lround(w * s)), dh = static_cast<int>(std::lround(h * s));
    SDL_Rect dst{box.x + (box.w - dw) / 2, box.y + (box.h - dh) / 2, dw, dh};
    SDL_RenderCopy(r, picture_, nullptr, &dst);
}

void PanelRenderer::draw(SDL_Renderer* r, const ModalPanels& panels, const ContentArea& area) {
    const PanelSpec* spec = panels.current();
    if (!spec) {
        if (picture_) dropPicture();
        return;
    }
    // A texture belongs to the renderer that made it, so a change of renderer forces a reload even
    // for the same panel.
    if (panels.currentId() != pictureFor_ || pictureOwner_ != r) {
        dropPicture();
        pictureFor_ = panels.currentId();
    }
    const double k = area.pixelsPerUnit;
    // Shifts by the visible area's origin, then scales. With origin 10 and 2 pixels per unit, x 60
    // lands at pixel 100.
    auto px = [&](const PanelRect& p) {
        return SDL_Rect{static_cast<int>(std::lround((p.x - area.screenOriginX) * k)),
                        static_cast<int>(std::lround((p.y - area.screenOriginY) * k)),
                        static_cast<int>(std::lround(p.w * k)), static_cast<int>(std::lround(p.h * k))};
    };
    const PanelLayout l = panels.currentLayout();
    // Font sizes are held at 8 pixels or more, so a very small window still gets usable text.
    const int titlePx = std::max(8, static_cast<int>(std::lround(l.titleSize * k)));
    const int textPx = std::max(8, static_cast<int>(std::lround(l.textSize * k)));

    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(r, &previous);
    // The dimmer is partly transparent and needs blending to let the game show through. The
    // caller's mode is put back at the end.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fill(r, px(l.dimmer), look_.dimmer);
    const SDL_Rect box = px(l.box);
    fill(r, box, look_.box);
    outline(r, box, look_.boxEdge);

    const SDL_Rect title = px(l.title);
    text(r, spec->title, title, titlePx, true, false, look_.title);
    if (look_.titleRule && !spec->title.empty()) {
        // The rule is about one content unit thick, at least one pixel, and leaves a gap of its
        // own thickness below the title.
        const int ruleH = std::max(1, static_cast<int>(std::lround(k)));
        fill(r, {box.x, title.y + title.h + ruleH, box.w, ruleH}, look_.title);
    }
    std::string message = spec->message;
    // The link joins the message as one wrapped block, on a new line unless the message is empty.
    if (!spec->link.empty()) message += (message.empty() ? "" : "\n") + spec->link;
    text(r, message, px(l.message), textPx, false, true, look_.text);
    if (!spec->picture.empty()) picture(r, spec->picture, px(l.picture));

    // The focus ring is thick enough to see at a glance on every screen, and lies inside the
    // button so that buttons side by side keep apart.
    const int ring = std::max(2, static_cast<int>(std::lround(2 * k)));
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        const SDL_Rect b = px(l.buttons[i]);
        // Buttons are numbered from 1 in ModalPanels, while the layout and label lists count from
        // 0.
        const int index = static_cast<int>(i + 1);
        fill(r, b, panels.pressedButton() == index ? look_.buttonPressed : look_.button);
        outline(r, b, look_.buttonEdge);
        if (panels.focusedButton() == index) {
            fill(r, {b.x, b.y, b.w, ring}, look_.focusRing);
            fill(r, {b.x, b.y + b.h - ring, b.w, ring}, look_.focusRing);
            // The side strips run between the top and bottom ones, so the corners are painted
            // once. A button 40 pixels high with a 3 pixel ring gets sides of 34.
            fill(r, {b.x, b.y + ring, ring, b.h - 2 * ring}, look_.focusRing);
            fill(r, {b.x + b.w - ring, b.y + ring, ring, b.h - 2 * ring}, look_.focusRing);
        }
        text(r, spec->buttons[i], b, textPx, panels.focusedButton() == index, false, look_.buttonText);
    }
    SDL_SetRenderDrawBlendMode(r, previous);
}

}  // namespace engine
