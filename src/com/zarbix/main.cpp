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
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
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

// Builds a fresh table in the order of kStoreItems, with the description computed for each item at
// this moment.
TableRef storeItems() {
    auto list = Table::make();
    for (const catalog::StoreItem& i : catalog::kStoreItems) {
        auto t = Table::make({{"storeID", i.id},
                              {"img", i.img},
                              {"width", i.width},
                              {"height", i.height},
                              {"title", i.title},
                              {"description", catalog::description(i)}});
        // An item without a coin price gets no coinCost field at all, so a reader by name finds
        // nothing there rather than 0.
        if (i.coinCost > 0) t->set("coinCost", i.coinCost);
        list->append(Value(t));
    }
    return list;
}

namespace {

// Runs in prepare after the framework's own start and before startPlay, which needs Stage for the
// scene and calls Leaderboard and Flurry by their global names.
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

// Fills the constants that the rest of the game reads by name. It loads sounds and the atlas on
// the way, so a failure here ends start-up before the saved state is awaited.
void setConstants(orbo::Framework& fw) {
    orbo::Constants& c = orbo::constants(fw);
    orbo::AudioExtension& audio = orbo::audioExtension(fw);
    auto sfx = Table::make();
    for (const catalog::SoundEffect& effect : catalog::kSoundEffects) {
        const std::string file(effect.file);
        TableRef sound = audio.loadSound(file);
        // One missing sound stops the start, and SFX is set after the loop, so a half-filled sound
        // table is never published.
        if (!sound) throw orbo::Error("cannot load the sound effect " + file);
        sfx->set(Value(effect.key), Value(sound));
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
    // The knight's reach and crush distances are written out as plain numbers based on this 32
    // (0.75 squares is 24, 1.4 squares is 44.8), so they must be changed along with it.
    c.set("GRID_SQUARE", 32);
    c.set("STORE_ITEMS", Value(storeItems()));
}

void registerFont(orbo::Framework& fw) {
    auto heights = Table::make({{"-", 1}, {"(", 2}, {")", 2}});
    orbo::fonts(fw).bitmap("img/spritesFont", "pixel", 1.5, Table::make({{"heights", heights}}));
}

// The local date and time as text, in the platform's default form ("Wed Dec 23 15:04:20 2026").
std::string localDateText(double epochSeconds) {
    // localtime_r writes into the local struct instead of the C library's shared one. The sample
    // form above takes 24 characters, well within the 64 bytes.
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
    // The flag reads as false when nothing has stored it, and then the userId from the save is
    // left as it was.
    if (!save::get(fw, save::first)) return;
    save::set(fw, save::userId, sha1Hex(localDateText(fw.engine().epochSeconds())));
}

// Runs once, from the saved-state handler, so the save can be read here. Physics is running and
// the game's events are declared before the scene is rendered, because the scene's parts make
// bodies and subscribe to those events. The monitor controller is loaded last, when the scene and
// the player id are in place.
void startPlay(orbo::Framework& fw) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    physics.start();
    physics.setGravity(0, 50);
    // On the simulator neither service is initialised, so runs there skip both calls.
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

// The order matters: the framework is started and extended before its plugins, data store,
// constants and fonts are used. The save's defaults are declared here too, and awaitSavedState
// subscribes afterwards, so the game's start depends on a `load` announced after that
// subscription.
void prepare(orbo::Framework& fw) {
    fw.start();
    orbo::extend(fw, {});
    loadPlugins(fw);
    setDisplayDefaults(fw);
    orbo::data(fw).persist(save::persistedDefaults(fw.engine().epochSeconds()));
    setConstants(fw);
    registerFont(fw);
}

void declareGameEvents(orbo::Framework& fw) {
    ev::declare<ev::Game>(fw);
    ev::declare<ev::Player>(fw);
    ev::declare<ev::Ad>(fw);
    ev::declare<ev::Pow>(fw);
    ev::declare<ev::Coin>(fw);
    ev::declare<ev::Controls>(fw);
    ev::declare<ev::Store>(fw);
    ev::declare<ev::Navigation>(fw);
}

namespace {
// The start handler, kept by the framework so that it can unsubscribe itself.
struct StartHandler {
    // Nil before the subscription is made and again once the start has happened.
    Value handler;
};
}  // namespace

// Holds back startPlay until the data store reports `load`, then lets it run a single time.
void awaitSavedState(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    // The handler value is known only after subscribe returns, so the callback cannot capture it;
    // it looks it up in this framework-held slot instead.
    StartHandler& start = fw.emplace<StartHandler>();
    start.handler = ev::subscribe<ev::Data>(
        fw,
        [f](const ev::Received<ev::Data>& e) {
            auto* s = f->find<StartHandler>();
            // Other data phases, such as the `set` each write announces, are passed over. A nil
            // handler means the start has already been taken.
            if (e.phase != ev::Data::load || !s || s->handler.isNil()) return;
            // The slot is emptied before startPlay runs, so a further `load` announced during the
            // start finds nil and does not start the game again.
            ev::unsubscribe<ev::Data>(*f, std::exchange(s->handler, Value()));
            startPlay(*f);
        },
        "start-up");
}

}  // namespace startup

// Returns before play begins: the physics, the scene and the monitor follow later from the `load`
// handler, so code added here must not expect a rendered scene.
engine::Value modules::main(orbo::Framework& fw) {
    startup::prepare(fw);
    startup::awaitSavedState(fw);
    reminders::setUp(fw);
    fw.engine().menuFocus().setEnabled(true);  // the menus work with the keyboard and gamepad too
    return true;
}

}  // namespace zarbix
