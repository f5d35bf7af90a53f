// com.plugins.Leaderboard.plugin: reports scores and achievements to the platform's game network
// under the game's own names, translated to the network's identifiers by the model file
// (section "gamecenter" on iOS, "google" on Android), and opens the leaderboards screen.
// In the simulator the desktop's own network serves: it is signed in from the start, keeps the
// scores under the identifiers of the simulated platform (the game's own names on a desktop
// platform), and its leaderboards screen is the scores panel. Published as the global `Leaderboard`.
#include <algorithm>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "com/plugins/Leaderboard/ScoresPanel.h"
#include "com/tandro/io/load.h"
#include "engine/app/Engine.h"
#include "engine/system/GameNetwork.h"

namespace orbo::modules {

using engine::arg;

namespace {

enum class NetworkState { NotStarted, Pending, Ready };

struct Leaderboards {
    Framework& fw;
    TableRef leaderboards = Table::make();
    TableRef achievements = Table::make();
    bool ios = false, android = false, desktop = false;
    std::vector<ScoreEntry> boardList = {}, achievementList = {};  // for the scores panel, in the model's order
    NetworkState state = NetworkState::NotStarted;

    engine::GameNetwork& network() { return fw.engine().gameNetwork(); }

    // Hands a network answer to a listener operation of the game as its event record.
    static engine::GameNetwork::Listener forward(Value listener) {
        if (!listener.isFunction()) return {};
        return [listener](const engine::NetworkAnswer& a) { listener.asFunction()->call({a.toTable()}); };
    }

    void init(Value onReady) {
        if (state != NetworkState::NotStarted) return;
        state = NetworkState::Pending;
        if (desktop) {
            network().init("desktop", [this](const engine::NetworkAnswer& a) {
                if (a.data.truthy()) state = NetworkState::Ready;
            });
        } else if (ios) {
            network().init("gamecenter", [this, onReady](const engine::NetworkAnswer& a) {
                if (!a.data.truthy()) return;
                state = NetworkState::Ready;
                engine::callValue(onReady, {});
            });
        } else if (android) {
            network().init("google", [this](const engine::NetworkAnswer&) {
                state = NetworkState::Ready;
                network().queryConnected([this](const engine::NetworkAnswer& c) {
                    if (!c.data.truthy()) network().login(true, {});
                });
            });
        }
    }

    void score(const Value& name, const Value& value, const Value& listener) {
        double number;
        const Value id = leaderboards->get(name);
        if (id.isNil() || !value.toNumber(number)) return;
        network().submitHighScore(id.toText(), number, forward(listener));
    }

    void achieve(const Value& name, const Value& percent, const Value& listener) {
        const Value id = achievements->get(name);
        if (id.isNil()) return;
        network().unlockAchievement(id.toText(), percent.isNil() ? 100 : percent.asNumber(), true, forward(listener));
    }

    // The networks have one screen; any other kind is a caller's mistake, refused before anything
    // is sent or initialized.
    void show(const Value& kind, Value options) {
        if (kind != "leaderboards")
            throw Error(std::string("Leaderboard.show: the kind must be \"leaderboards\", got ") +
                        (kind.isString() ? "\"" + kind.asString() + "\"" : std::string(kind.typeName())));
        if (!options.isTable()) options = Table::make();
        if (state == NetworkState::Ready) {
            if (!desktop) {
                network().showLeaderboards(forward(getField(options, "listener")));
                return;
            }
            network().showLeaderboards({});
            const Value listener = getField(options, "listener");
            openScoresPanel(fw, network().scores(), boardList, achievementList, [listener] {
                engine::NetworkAnswer closed;
                closed.request = "showLeaderboards";
                closed.provider = "desktop";
                engine::callValue(listener, {closed.toTable()});
            });
            return;
        }
        init(op([this, kind, options](Args) {
            show(kind, options);
            return Value();
        }, "Leaderboard.show"));
    }
};

TableRef sectionPart(const Value& section, const char* name) {
    Value part = getField(section, name);
    return part.isTable() ? part.asTable() : Table::make();
}

// The game's names of one part: those of the section in use, else those of every section, each
// mapped to itself. The names' order is the model's.
std::vector<ScoreEntry> desktopNames(const Value& model, TableRef& part, const char* name) {
    std::vector<ScoreEntry> out;
    const bool own = !part->empty();
    auto add = [&](const TableRef& t) {
        for (const auto& [key, id] : t->pairs()) {
            if (!key.isString()) continue;
            const std::string n = key.asString();
            if (std::none_of(out.begin(), out.end(), [&](const ScoreEntry& e) { return e.name == n; }))
                out.push_back({n, own ? id.toText() : n});
        }
    };
    if (own) {
        add(part);
        return out;
    }
    if (model.isTable())
        for (const auto& [key, section] : model.asTable()->pairs()) add(sectionPart(section, name));
    for (const auto& e : out) part->set(e.name, e.name);
    return out;
}

}  // namespace

Value plugins_Leaderboard_plugin(Framework& fw) {
    Framework* fwp = &fw;
    return op([fwp](Args a) {
        Framework& fw = *fwp;
        auto lb = std::make_shared<Leaderboards>(Leaderboards{fw});
        const Value platform = fw.global("platform");
        lb->ios = getField(platform, "ios").truthy();
        lb->android = getField(platform, "android").truthy();
        const Value modelPath = getField(arg(a, 0), "model");
        const Value model = tandro::load(fw, modelPath.isString() ? modelPath.asString() : "model/leaderboards.json");
        const Value section = lb->ios ? getField(model, "gamecenter") : lb->android ? getField(model, "google") : Value();
        lb->leaderboards = sectionPart(section, "leaderboards");
        lb->achievements = sectionPart(section, "achievements");
        lb->desktop = getField(platform, "simulator").truthy() || (!lb->ios && !lb->android);
        if (lb->desktop) {
            lb->boardList = desktopNames(model, lb->leaderboards, "leaderboards");
            lb->achievementList = desktopNames(model, lb->achievements, "achievements");
            // Its completion banner shows an unlocked achievement under the game's name for it.
            for (const auto& [name, id] : lb->achievements->pairs())
                if (name.isString() && id.isString()) lb->network().setAchievementTitle(id.asString(), name.asString());
            lb->init(Value());
        } else if (lb->ios) {
            // Leaving the app turns the network not ready until the next launch.
            std::weak_ptr<Leaderboards> weak = lb;
            fw.engine().app().add([weak](const engine::AppEvent& e) {
                auto self = weak.lock();
                if (self && (e.type == engine::AppEventType::Suspended || e.type == engine::AppEventType::Exiting))
                    self->state = NetworkState::Pending;
            });
        }
        auto api = Table::make();
        api->set("init", op([lb](Args) {
                     lb->init(Value());
                     return Value();
                 }, "Leaderboard.init"));
        api->set("isInitialized", op([lb](Args) { return Value(lb->state == NetworkState::Ready); }, "Leaderboard.isInitialized"));
        api->set("score", op([lb](Args a) {
                     lb->score(arg(a, 0), arg(a, 1), arg(a, 2));
                     return Value();
                 }, "Leaderboard.score"));
        api->set("achieve", op([lb](Args a) {
                     lb->achieve(arg(a, 0), arg(a, 1), arg(a, 2));
                     return Value();
                 }, "Leaderboard.achieve"));
        api->set("show", op([lb](Args a) {
                     lb->show(arg(a, 0), arg(a, 1));
                     return Value();
                 }, "Leaderboard.show"));
        // The plugin object lives as long as its API table.
        api->setNative(lb);
        return Value(Table::list({"Leaderboard", api, false}));
    }, "com.plugins.Leaderboard.plugin");
}

}  // namespace orbo::modules
