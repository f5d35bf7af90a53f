// main: the game's entry module, the first code the engine runs. Loading it starts the game (see
// StartUp.h); its value is true.
#include <cmath>
#include <ctime>
#include <utility>

#include "com/orbo/Access.h"
#include "com/orbo/Atlas.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/Constants.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Fonts.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/PlatformFlags.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/GameSettings.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ReturnReminders.h"
#include "com/zarbix/StartUp.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/MenuFocus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/system/Digest.h"

namespace zarbix {

namespace startup {

using engine::Table;
using engine::TableRef;
using engine::Value;

TableRef persistedDefaults(double nowEpochSeconds) {
    auto store = Table::make({{"bubble", false},
                              {"double_jump", false},
                              {"gold", true},
                              {"nickel", false},
                              {"dime", false},
                              {"ruby", false},
                              {"diamond", false},
                              {"treasure", false},
                              {"castle_upgrade", false},
                              {"beat_the_game", false},
                              {"candy", false},
                              {"unlimited_candies", false}});
    return Table::make({{"userId", ""},
                        {"store", store},
                        {"coins", 0},
                        {"bestRound", 0},
                        {"deaths", 0},
                        {"adsCrushed", 0},
                        {"totalCollectedCoins", 0},
                        {"volume", 1},
                        {"music", true},
                        {"sfx", true},
                        {"nagIndex", 1},
                        {"nagTime", std::floor(nowEpochSeconds)}});
}

TableRef storeItems() {
    struct Item {
        const char *id, *img;
        double width, height;
        const char *title, *description;
        double coinCost;  // 0: granted free
    };
    static const Item items[] = {
        {"candy", "storeCandy", 129, 56, "candy", "run faster \n jump higher.", 100},
        {"unlimited_candies", "storeCandyUnlimited", 111, 83, "unlimited candies", "permanent \n sugar rush!", 0},
        {"bubble", "storeBubble", 90, 90, "bubble (1 use)", "take 3 hits without being flattened", 2000},
        {"nickel", "storeNickel", 94, 94, "nickel", "stomped ads yield nickels (+5)", 3000},
        {"dime", "storeDime", 94, 94, "dime", "stomped ads yield dimes (+10)", 6000},
        {"ruby", "storeRuby", 94, 115, "ruby", "stomped ads yield rubies (+25)", 10000},
        {"diamond", "storeDiamond", 94, 84, "diamond", "stomped ads yield diamonds (+50)", 15000},
        {"double_jump", "storeJump", 105, 97, "double jump", "unlock the ability to double jump", 20000},
        {"treasure", "storeTreasure", 74, 109, "treasure", "more coins! more fun! (5x the loot)", 25000},
        {"castle_upgrade", "storeCastle", 64, 104, "castle upgrade", "generate 50 coins every second", 100000},
        {"beat_the_game", "storePrincess", 68, 74, "beat the game", "save the princess and beat the game", 1000000},
    };
    auto list = Table::make();
    for (const Item& i : items) {
        auto t = Table::make({{"storeID", i.id},
                              {"img", i.img},
                              {"width", i.width},
                              {"height", i.height},
                              {"title", i.title},
                              {"description", i.description}});
        if (i.coinCost > 0) t->set("coinCost", i.coinCost);
        list->append(Value(t));
    }
    return list;
}

namespace {

void loadPlugins(orbo::Framework& fw) {
    orbo::plugin(fw, "Stage", Value(Table::make({{"defaultOrientation", "portrait"}, {"auto", false}})));
    orbo::plugin(fw, "Leaderboard", Value(Table::make({{"model", "model/leaderboards.json"}})));
    orbo::plugin(fw, "Flurry");
    orbo::plugin(fw, "Multitouch");
    orbo::plugin(fw, "Text");
}

void setDisplayDefaults(orbo::Framework& fw) {
    orbo::setStatusBar(fw, engine::StatusBar::Hidden);
    // Magnification and minification both: the art stays sharp at every density.
    engine::Display& display = fw.engine().display();
    display.setTextureFilter("nearest");
    display.setTextureFilter("nearest");
}

void setConstants(orbo::Framework& fw) {
    orbo::Constants& c = orbo::constants(fw);
    static const std::pair<const char*, const char*> effects[] = {
        {"jump", "sfx/jump.wav"},       {"crush", "sfx/crush.wav"},       {"select", "sfx/select.wav"},
        {"coin", "sfx/coin.wav"},       {"ad", "sfx/ad_close.wav"},       {"adLand", "sfx/ad_land.wav"},
        {"adLaunch", "sfx/ad_launch.wav"}, {"ohNo", "sfx/oh_no.wav"},     {"chaChing", "sfx/cha_ching.wav"},
    };
    orbo::AudioExtension& audio = orbo::audioExtension(fw);
    auto sfx = Table::make();
    for (const auto& [key, file] : effects) {
        TableRef sound = audio.loadSound(file);
        if (!sound) throw orbo::Error(std::string("cannot load the sound effect ") + file);
        sfx->set(key, Value(sound));
    }
    c.set("SFX", Value(sfx));
    c.set("VERBOSE", false);
    c.set("NOOK", false);
    c.set("AMAZON", false);
    c.set("VERSION", 1);
    c.set("URLS", Value(c.freeze(Table::make({{"ios", ""}, {"android", ""}, {"amazon", ""}, {"nook", ""}}))));
    c.set("FACEBOOK_ID", "");
    c.set("PACKAGE", "com.zarbix.");
    c.set("SPRITES", Value(orbo::atlas(fw).open("img/spritesGlobal")));
    c.set("GRID_SQUARE", 32);
    c.set("STORE_ITEMS", Value(storeItems()));
}

void registerFont(orbo::Framework& fw) {
    auto heights = Table::make({{"-", 1}, {"(", 2}, {")", 2}});
    orbo::fonts(fw).bitmap("img/spritesFont", "pixel", 1.5, Table::make({{"heights", heights}}));
}

// The local date and time as text, in the platform's default form ("Wed Dec 23 15:04:20 2026").
std::string localDateText(double epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
    return text;
}

std::string sha1Hex(const std::string& text) { return engine::digestHex(engine::DigestAlgorithm::Sha1, text); }

// A player identifier is made only for a store that asks for one under "first".
void identifyPlayer(orbo::Framework& fw) {
    orbo::DataStore& store = orbo::data(fw);
    if (!store.get("first").truthy()) return;
    store.set("userId", sha1Hex(localDateText(fw.engine().epochSeconds())));
}

void startPlay(orbo::Framework& fw) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    physics.start();
    physics.setGravity(0, 50);
    if (!orbo::platformFlags(fw).simulator) {
        // The Leaderboard and Flurry plugins publish their operations by name only.
        orbo::callField(fw.global("Leaderboard"), "init", {});
        orbo::callField(fw.global("Flurry"), "init", {Value(gameSettings(fw).analyticsKeys)});
    }
    declareGameEvents(fw);
    kit::stage(fw).renderScene("scene", false, Value());
    identifyPlayer(fw);
    engine::callValue(fw.require("com.zarbix.controller.monitor"), {});
}

}  // namespace

void prepare(orbo::Framework& fw) {
    fw.start();
    orbo::extend(fw, {});
    loadPlugins(fw);
    setDisplayDefaults(fw);
    orbo::data(fw).persist(persistedDefaults(fw.engine().epochSeconds()));
    setConstants(fw);
    registerFont(fw);
}

void declareGameEvents(orbo::Framework& fw) {
    orbo::EventRegistry& events = orbo::events(fw);
    events.declare("GAME", {"init", "levelComplete", "over", "replay", "title", "tutorial"});
    events.declare("PLAYER", {"move", "lostCrown"});
    events.declare("AD", {"close", "impact"});
    events.declare("POW", {"boom"});
    events.declare("COIN", {"pickup"});
    events.declare("CONTROLS", {"button"});
    events.declare("STORE", {"purchase", "freeCoins"});
    events.declare("NAVIGATION", {"play", "ending", "store", "title", "play_purchased_ending"});
}

namespace {
// The start handler, kept by the framework so that it can unsubscribe itself.
struct StartHandler {
    Value handler;
};
}  // namespace

void awaitSavedState(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    StartHandler& start = fw.emplace<StartHandler>();
    start.handler = orbo::handler(
        [f](const TableRef& record) {
            auto* s = f->find<StartHandler>();
            if (record->get("phase") != "load" || !s || s->handler.isNil()) return;
            const Value handler = std::exchange(s->handler, Value());
            orbo::dispatcher(*f).unsubscribe(Value(orbo::events(*f).ns("DATA")), handler);
            startPlay(*f);
        },
        "start-up");
    orbo::dispatcher(fw).subscribe(Value(orbo::events(fw).ns("DATA")), start.handler);
}

}  // namespace startup

engine::Value modules::main(orbo::Framework& fw) {
    startup::prepare(fw);
    startup::awaitSavedState(fw);
    reminders::setUp(fw);
    fw.engine().menuFocus().setEnabled(true);  // the menus work with the keyboard and gamepad too
    return true;
}

}  // namespace zarbix
