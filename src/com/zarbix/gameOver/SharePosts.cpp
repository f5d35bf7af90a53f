/*
 * Makes the picture and texts for a share, opens the platform's pop-up, and books the reward and
 * analytics. The functions keep no state between calls; what links them is the file named by
 * kSharePicture in the temporary folder, which writeSharePicture creates and openSharePopup
 * attaches by name, so the picture has to be written before a pop-up opens. Opening a pop-up
 * neither pays nor logs: the caller does both, from its `answered` callback.
 */
#include "com/zarbix/gameOver/SharePosts.h"

#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/GameSettings.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"

namespace zarbix::gameover {

using engine::Table;
using namespace screens;

void writeSharePicture(orbo::Framework& fw) {
    const engine::GroupRef picture = orbo::newGroup(fw, orbo::GroupDef{});
    const auto graphic = orbo::newImage(fw, {.file = "img/shareGraphic.png"});
    picture->insert(graphic);
    graphic->setAnchorX(0);
    graphic->setAnchorY(0);
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double left = screen.screenLeft, top = screen.screenTop;
    graphic->setX(left);
    graphic->setY(top);
    const double width = graphic->width();
    const double height = graphic->height();
    const std::string caption = "i collected " + Value(save::get(fw, save::bestRound)).toText() + " coins";
    // Centred across the graphic, 16 points above its bottom edge: for a 320 x 200 graphic with
    // its corner at (0, 0) the caption sits at (160, 184).
    label(fw, picture, {.text = caption, .fontSize = 16, .colour = Value(Table::list({105, 77, 14})),
                        .x = left + width / 2, .y = top + height - 16, .kerning = 4});
    // Measured after the caption went in, so the group's width covers both. One factor for both
    // axes keeps the proportions: a 480 wide group on a 320 wide screen is scaled by 0.667. A
    // width of 0 skips the division.
    const double groupWidth = picture->width();
    if (groupWidth > 0) {
        picture->setXScale(screen.screenWidth / groupWidth);
        picture->setYScale(screen.screenWidth / groupWidth);
    }
    // Written through the display namespace's `save`, the platform's operation that the
    // picture's readers (and tests) may wrap.
    const Value pictureValue{engine::ObjectRef(picture)};
    // The group is on the display by now, so it is removed on both paths; without the catch, a
    // failing save would leave it on screen.
    try {
        orbo::callField(Value(fw.engineNamespace("display")), "save",
                        {pictureValue, Value(Table::make({{"filename", kSharePicture},
                                                          {"baseDir", fw.directoryValue(engine::BaseDir::Temporary)}}))});
    } catch (...) {
        kit::remove(fw, pictureValue);
        throw;
    }
    kit::remove(fw, pictureValue);
}

std::string facebookMessage() { return "I did something important in ZARBIX. FREE on IOS & Android. Find out more at "; }

std::string twitterMessage(orbo::Framework& fw) {
    const GameSettings& s = gameSettings(fw);
    return "I did something important in " + s.socialHandle + "! " + s.gameLink;
}

void openSharePopup(orbo::Framework& fw, engine::ShareKind kind, const std::string& message, bool withLink,
                    std::function<void(bool sent)> answered) {
    engine::ShareRequest request;
    request.kind = kind;
    request.message = message;
    if (withLink) request.link = gameSettings(fw).gameLink;
    request.pictures.push_back({kSharePicture, engine::BaseDir::Temporary});
    fw.engine().share().show(request, [answered = std::move(answered)](const engine::ShareAnswer& a) { answered(a.sent()); });
}

void payShareReward(orbo::Framework& fw) {
    // Both totals rise by the same amount: 500 and 9000 become 2500 and 11000.
    for (const save::Key<double>* key : {&save::coins, &save::totalCollectedCoins}) save::set(fw, *key, save::get(fw, *key) + kShareReward);
    kit::after(fw, 100, [&fw] { kit::playEffect(fw, catalog::Sfx::coin); });
}

void logShare(orbo::Framework& fw, const char* event, const char* phase, const Value& coins) {
    auto params = Table::make({{"phase", phase}});
    // Only nil leaves the field out; a best round of 0 is still logged.
    if (!coins.isNil()) params->set("coins", coins);
    orbo::callField(fw.global("Flurry"), "log", {event, Value(params)});
}

}  // namespace zarbix::gameover
