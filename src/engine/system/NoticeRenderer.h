// NoticeRenderer: draws the engine's passing messages over the game's frame: the achievement
// banner at the top (AchievementBanners) and the notice shown (Notices) across the lower part,
// each a dark box with light text in the system font, in device pixels mapped from content units
// as the content area does. Owned by the engine; called from its overlay layers, on the game
// thread, after the game's drawing.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

#include "engine/app/ContentArea.h"
#include "engine/system/AchievementBanners.h"
#include "engine/system/Notices.h"

namespace engine {

class NoticeRenderer {
public:
    // Throws std::runtime_error when the system font cannot be opened.
    NoticeRenderer();
    ~NoticeRenderer();
    NoticeRenderer(const NoticeRenderer&) = delete;
    NoticeRenderer& operator=(const NoticeRenderer&) = delete;

    void drawBanner(SDL_Renderer* r, const AchievementBanners& banners, const ContentArea& area);
    void drawNotice(SDL_Renderer* r, const Notices& notices, const ContentArea& area);

private:
    TTF_Font* font(int pixelSize, bool bold);
    // Centred in the box, wrapped to its width when `wrap`; what does not fit is cut at its edges.
    void text(SDL_Renderer* r, const std::string& s, const SDL_Rect& box, int pixelSize, bool bold, bool wrap,
              SDL_Color colour);

    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
