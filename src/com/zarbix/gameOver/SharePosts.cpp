#include "com/zarbix/gameOver/SharePosts.h"

#include "com/orbo/data.h"
#include "com/zarbix/GameSettings.h"
#include "com/zarbix/gameOver/ScreenKit.h"
#include "engine/app/Engine.h"

namespace zarbix::gameover {

using engine::Table;

void writeSharePicture(orbo::Framework& fw) {
    const Value display(fw.engineNamespace("display"));
    const Value picture = newGroup(fw);
    const Value graphic = orbo::callField(display, "newImage", {"img/shareGraphic.png"});
    insert(picture, graphic);
    orbo::setField(graphic, "anchorX", 0);
    orbo::setField(graphic, "anchorY", 0);
    const double left = fw.global("screenLeft").asNumber(), top = fw.global("screenTop").asNumber();
    orbo::setField(graphic, "x", left);
    orbo::setField(graphic, "y", top);
    const double width = orbo::getField(graphic, "width").asNumber();
    const double height = orbo::getField(graphic, "height").asNumber();
    const Value best = orbo::data(fw).get(Value("bestRound"));
    const std::string caption = "i collected " + (best.isNil() ? std::string("0") : best.toText()) + " coins";
    bitmapText(fw, picture, {.text = caption, .fontSize = 16, .colour = Value(Table::list({105, 77, 14})),
                             .x = left + width / 2, .y = top + height - 16, .kerning = 4});
    const double groupWidth = orbo::getField(picture, "width").asNumber();
    if (groupWidth > 0) orbo::callField(picture, "setScale", {picture, fw.global("screenWidth").asNumber() / groupWidth});
    try {
        orbo::callField(display, "save", {picture, Value(Table::make({{"filename", kSharePicture},
                                                                       {"baseDir", fw.directoryValue(engine::BaseDir::Temporary)}}))});
    } catch (...) {
        remove(fw, picture);
        throw;
    }
    remove(fw, picture);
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
    orbo::DataStore& data = orbo::data(fw);
    for (const char* key : {"coins", "totalCollectedCoins"}) data.set(Value(key), Value(data.get(Value(key)).asNumber() + kShareReward));
    after(fw, 100, [&fw] { playEffect(fw, "coin"); });
}

void logShare(orbo::Framework& fw, const char* event, const char* phase, const Value& coins) {
    auto params = Table::make({{"phase", phase}});
    if (!coins.isNil()) params->set("coins", coins);
    orbo::callField(fw.global("Flurry"), "log", {event, Value(params)});
}

}  // namespace zarbix::gameover
