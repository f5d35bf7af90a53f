// com.plugins.Leaderboard.plugin: reports scores and achievements to the platform's game network
// under the game's own names, translated to the network's identifiers by the model file
// (section "gamecenter" on iOS, "google" on Android), and opens the leaderboards screen.
// Published as the global `Leaderboard`.
#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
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
    bool ios = false, android = false;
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
        if (ios) {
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

    void show(const Value& kind, Value options) {
        if (!options.isTable()) options = Table::make();
        if (state == NetworkState::Ready) {
            if (kind == "leaderboards") network().showLeaderboards(forward(getField(options, "listener")));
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
        if (lb->ios) {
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
