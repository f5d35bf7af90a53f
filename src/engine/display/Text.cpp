/*
 * Renders text to a white surface at device density and turns it into a texture at the first draw.
 * The split lets layout() measure the text without a renderer; drawSelf() then converts the
 * waiting surface once and reuses the texture until the next layout. Changes of text, size or font
 * run layout() again, while colour and alpha are only a tint at drawing time.
 */
#include "engine/display/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>

#include "engine/display/FontLibrary.h"
#include "engine/display/Renderer.h"

namespace engine {

// The density is a divisor in layout(), so a value of zero or less becomes 1.
Text::Text(std::weak_ptr<FontLibrary> fonts, double pixelsPerUnit, const TextDef& def)
    : fonts_(std::move(fonts)), ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 1), def_(def) {
    x_ = def.x;
    y_ = def.y;
    layout();
}

Text::~Text() {
    if (pending_) SDL_FreeSurface(pending_);
}

void Text::setText(std::string t) {
    if (t == def_.text) return;
    def_.text = std::move(t);
    layout();
}

void Text::setFontSize(double size) {
    if (size <= 0 || size == def_.fontSize) return;
    def_.fontSize = size;
    layout();
}

void Text::setFont(std::string font) {
    def_.font = std::move(font);
    layout();
}

void Text::layout() {
    // A text changed again before being drawn still holds its unused surface.
    if (pending_) SDL_FreeSurface(pending_);
    pending_ = nullptr;
    texture_.reset();
    auto fonts = fonts_.lock();
    if (!fonts) return;  // the display is gone: nothing is drawn any more
    // Fonts are opened in device pixels: size 14 at density 2 asks for 28.
    TTF_Font* f = fonts->font(def_.font, static_cast<int>(std::lround(def_.fontSize * ppu_)));
    textWidth_ = 0;
    // An empty text keeps the height of one line and has nothing to draw.
    textHeight_ = TTF_FontLineSkip(f) / ppu_;
    if (def_.text.empty()) return;
    const int align = def_.align == "center" ? TTF_WRAPPED_ALIGN_CENTER
                      : def_.align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_LEFT;
    // Alignment is a setting of the font, not of the render call, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(f, align);
    // A wrap width of 0 breaks lines only at newlines.
    const Uint32 wrap = def_.width > 0 ? static_cast<Uint32>(std::lround(def_.width * ppu_)) : 0;
    pending_ = TTF_RenderUTF8_Blended_Wrapped(f, def_.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!pending_) throw std::runtime_error("cannot draw the text \"" + def_.text + "\": " + TTF_GetError());
    textWidth_ = pending_->w / ppu_;
    textHeight_ = pending_->h / ppu_;
}

void Text::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    if (pending_) {
        SDL_Surface* s = pending_;
        // The surface is given up before the call, so neither layout() nor the destructor will
        // free it afterwards.
        pending_ = nullptr;
        texture_ = r.createTexture(s);
    }
    if (!texture_) return;
    const Bounds box = localBounds();
    // Text larger than its box is cropped, not shrunk, keeping the top left part.
    const double w = std::min(textWidth_, box.width()), h = std::min(textHeight_, box.height());
    double dx = 0;
    // Places the whole text block in the box: a block of 60 in a box of 100 starts at 20 when
    // centred and at 40 when right-aligned.
    if (def_.align == "center") dx = (box.width() - w) / 2;
    else if (def_.align == "right") dx = box.width() - w;
    const PixelRect src{0, 0, static_cast<int>(std::lround(w * ppu_)), static_cast<int>(std::lround(h * ppu_))};
    Color tint = fill_;
    tint.a *= alpha;
    r.drawTexture(*texture_, src, m, {box.xMin + dx, box.yMin, box.xMin + dx + w, box.yMin + h}, tint);
}

Value Text::get(std::string_view name) const {
    if (name == "text") return def_.text;
    if (name == "size" || name == "fontSize") return def_.fontSize;
    return DisplayObject::get(name);
}

void Text::set(std::string_view name, const Value& v) {
    if (name == "text") return setText(v.toText());
    if (name == "size" || name == "fontSize") return setFontSize(v.asNumber(def_.fontSize));
    DisplayObject::set(name, v);
}

}  // namespace engine
