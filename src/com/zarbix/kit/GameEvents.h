// GameEvents: the game's events as C++ types over the dispatcher's shared records.
// Each namespace is a struct that names it as the registry does and lists its phases once (an
// enum and their texts in the same order); each event that carries fields is a struct that names
// its phase and its fields once. Sending fills the namespace's shared record from the struct;
// a subscriber gets the phase as an enum and reads an event's fields back with `as<Event>()`.
// The records themselves (names, phases, fields, the time the dispatcher stamps) are what they
// have always been, so by-name subscribers and the framework see no difference. The framework's
// namespaces the game only listens to (DATA, STAGE) are described the same way.
// Engine thread only; sending and subscribing may happen inside a delivery.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "com/orbo/Framework.h"
#include "engine/input/TouchEvent.h"
#include "engine/value/Table.h"
#include "engine/value/Value.h"

namespace zarbix::ev {

using engine::TableRef;
using engine::Value;

// --- namespaces ----------------------------------------------------------------------------

struct Game {
    static constexpr std::string_view name = "GAME";
    enum class Phase { pause, resume, init, levelComplete, over, replay, title, tutorial };
    using enum Phase;
    static constexpr std::array<std::string_view, 8> phases{"pause", "resume", "init",  "levelComplete",
                                                            "over",  "replay", "title", "tutorial"};
    static constexpr std::size_t declaredFrom = 2;  // pause and resume come with the framework
};

struct Player {
    static constexpr std::string_view name = "PLAYER";
    enum class Phase { move, lostCrown };
    using enum Phase;
    static constexpr std::array<std::string_view, 2> phases{"move", "lostCrown"};
    static constexpr std::size_t declaredFrom = 0;
};

struct Ad {
    static constexpr std::string_view name = "AD";
    enum class Phase { close, impact };
    using enum Phase;
    static constexpr std::array<std::string_view, 2> phases{"close", "impact"};
    static constexpr std::size_t declaredFrom = 0;
};

struct Pow {
    static constexpr std::string_view name = "POW";
    enum class Phase { boom };
    using enum Phase;
    static constexpr std::array<std::string_view, 1> phases{"boom"};
    static constexpr std::size_t declaredFrom = 0;
};

struct Coin {
    static constexpr std::string_view name = "COIN";
    enum class Phase { pickup };
    using enum Phase;
    static constexpr std::array<std::string_view, 1> phases{"pickup"};
    static constexpr std::size_t declaredFrom = 0;
};

struct Controls {
    static constexpr std::string_view name = "CONTROLS";
    enum class Phase { button };
    using enum Phase;
    static constexpr std::array<std::string_view, 1> phases{"button"};
    static constexpr std::size_t declaredFrom = 0;
};

struct Store {
    static constexpr std::string_view name = "STORE";
    enum class Phase { purchase, freeCoins };
    using enum Phase;
    static constexpr std::array<std::string_view, 2> phases{"purchase", "freeCoins"};
    static constexpr std::size_t declaredFrom = 0;
};

struct Navigation {
    static constexpr std::string_view name = "NAVIGATION";
    enum class Phase { play, ending, store, title, play_purchased_ending };
    using enum Phase;
    static constexpr std::array<std::string_view, 5> phases{"play", "ending", "store", "title",
                                                            "play_purchased_ending"};
    static constexpr std::size_t declaredFrom = 0;
};

// The framework's own namespaces, declared by the framework; the game only listens to them.
struct Data {
    static constexpr std::string_view name = "DATA";
    enum class Phase { save, load, reset, set };
    using enum Phase;
    static constexpr std::array<std::string_view, 4> phases{"save", "load", "reset", "set"};
    static constexpr std::size_t declaredFrom = phases.size();
};

struct Stage {
    static constexpr std::string_view name = "STAGE";
    enum class Phase { change, ready, render, orientation };
    using enum Phase;
    static constexpr std::array<std::string_view, 4> phases{"change", "ready", "render", "orientation"};
    static constexpr std::size_t declaredFrom = phases.size();
};

// --- fields ----------------------------------------------------------------------------------

// One field of an event: its name in the record and the member that holds it.
template <class Event, class T>
struct Field {
    std::string_view name;
    T Event::*member;
};
template <class Event, class T>
constexpr Field<Event, T> field(std::string_view name, T Event::*member) {
    return {name, member};
}

// --- the game's events that carry fields -------------------------------------------------------

struct PlayerMove {
    using Namespace = Player;
    static constexpr auto phase = Player::move;
    double x = 0;
    static constexpr auto fields() { return std::tuple{field("x", &PlayerMove::x)}; }
};

struct PlayerLostCrown {
    using Namespace = Player;
    static constexpr auto phase = Player::lostCrown;
    double x = 0, y = 0, xScale = 1;
    static constexpr auto fields() {
        return std::tuple{field("x", &PlayerLostCrown::x), field("y", &PlayerLostCrown::y),
                          field("xScale", &PlayerLostCrown::xScale)};
    }
};

struct AdImpact {
    using Namespace = Ad;
    static constexpr auto phase = Ad::impact;
    double spaces = 1;  // how many grid squares wide the landed ad is
    static constexpr auto fields() { return std::tuple{field("spaces", &AdImpact::spaces)}; }
};

struct AdClose {
    using Namespace = Ad;
    static constexpr auto phase = Ad::close;
    double x = 0, y = 0;  // where the crushed ad was
    static constexpr auto fields() { return std::tuple{field("x", &AdClose::x), field("y", &AdClose::y)}; }
};

struct PowBoom {
    using Namespace = Pow;
    static constexpr auto phase = Pow::boom;
    Value target;  // the pow block's display object
    static constexpr auto fields() { return std::tuple{field("target", &PowBoom::target)}; }
};

struct CoinPickup {
    using Namespace = Coin;
    static constexpr auto phase = Coin::pickup;
    double x = 0, y = 0;
    double coinValue = 0;  // coins the pickup adds to the round
    static constexpr auto fields() {
        return std::tuple{field("x", &CoinPickup::x), field("y", &CoinPickup::y),
                          field("coinValue", &CoinPickup::coinValue)};
    }
};

// A press on the on-screen controls: the touch area's name and the touch's phase, and for the
// arrows the direction the finger points (-1 left, 1 right) while it is down on them.
struct ControlsButton {
    using Namespace = Controls;
    static constexpr auto phase = Controls::button;
    std::string buttonName;
    std::optional<engine::TouchPhase> buttonPhase;
    std::optional<double> direction;
    static constexpr auto fields() {
        return std::tuple{field("buttonName", &ControlsButton::buttonName),
                          field("buttonPhase", &ControlsButton::buttonPhase),
                          field("direction", &ControlsButton::direction)};
    }
};

struct StorePurchase {
    using Namespace = Store;
    static constexpr auto phase = Store::purchase;
    std::string target;  // the store item's id
    static constexpr auto fields() { return std::tuple{field("target", &StorePurchase::target)}; }
};

// Coins given to the player while the coin store is open (the return bonus): the store pays them.
struct StoreFreeCoins {
    using Namespace = Store;
    static constexpr auto phase = Store::freeCoins;
    double amount = 0;
    static constexpr auto fields() { return std::tuple{field("amount", &StoreFreeCoins::amount)}; }
};

// The framework's events the game reads fields of.
struct DataSet {
    using Namespace = Data;
    static constexpr auto phase = Data::set;
    std::string key;  // the stored key as it was set (dotted for a store flag)
    Value value;      // the value stored
    static constexpr auto fields() { return std::tuple{field("key", &DataSet::key), field("value", &DataSet::value)}; }
};

struct StageRender {
    using Namespace = Stage;
    static constexpr auto phase = Stage::render;
    Value collection;  // the handles of what the scene description made
    static constexpr auto fields() { return std::tuple{field("collection", &StageRender::collection)}; }
};

struct StageReady {
    using Namespace = Stage;
    static constexpr auto phase = Stage::ready;
    std::string target;  // the scene's path
    Value collection;
    static constexpr auto fields() {
        return std::tuple{field("target", &StageReady::target), field("collection", &StageReady::collection)};
    }
};

// --- reading and writing records ----------------------------------------------------------------

namespace detail {
inline void put(const TableRef& r, std::string_view name, double v) { r->set(std::string(name), Value(v)); }
inline void put(const TableRef& r, std::string_view name, const std::string& v) { r->set(std::string(name), Value(v)); }
inline void put(const TableRef& r, std::string_view name, const Value& v) { r->set(std::string(name), v); }
inline void put(const TableRef& r, std::string_view name, const std::optional<double>& v) {
    if (v) put(r, name, *v);
}
inline void put(const TableRef& r, std::string_view name, const std::optional<engine::TouchPhase>& v) {
    if (v) r->set(std::string(name), Value(engine::touchPhaseName(*v)));
}
inline void take(const TableRef& r, std::string_view name, double& v) { v = r->get(std::string(name)).asNumber(v); }
inline void take(const TableRef& r, std::string_view name, std::string& v) {
    const Value x = r->get(std::string(name));
    if (x.isString()) v = x.asString();
}
inline void take(const TableRef& r, std::string_view name, Value& v) { v = r->get(std::string(name)); }
inline void take(const TableRef& r, std::string_view name, std::optional<double>& v) {
    const Value x = r->get(std::string(name));
    v = x.isNumber() ? std::optional<double>(x.asNumber()) : std::nullopt;
}
inline void take(const TableRef& r, std::string_view name, std::optional<engine::TouchPhase>& v) {
    const Value x = r->get(std::string(name));
    v = x.isString() ? engine::touchPhaseOf(x.asString()) : std::nullopt;
}

// The position of a phase text among a namespace's phases, or none.
template <class Ns>
std::optional<typename Ns::Phase> phaseOf(const Value& text) {
    if (!text.isString()) return std::nullopt;
    for (std::size_t i = 0; i < Ns::phases.size(); ++i)
        if (Ns::phases[i] == text.asString()) return static_cast<typename Ns::Phase>(i);
    return std::nullopt;
}

TableRef sharedRecord(orbo::Framework& fw, std::string_view ns, std::string_view phase);
void deliver(orbo::Framework& fw, const TableRef& record);
Value recordHandler(std::function<void(const TableRef&)> fn, std::string label);
void subscribeHandler(orbo::Framework& fw, std::string_view ns, const Value& handler);
bool isDeclared(orbo::Framework& fw, std::string_view ns);
void unsubscribeRecords(orbo::Framework& fw, std::string_view ns, const Value& subscriber);
}  // namespace detail

template <class Ns>
constexpr std::string_view phaseName(typename Ns::Phase p) {
    return Ns::phases[static_cast<std::size_t>(p)];
}

// An event as a subscriber receives it: the phase, the dispatcher's time stamp (ms since start)
// and the record, valid during the delivery only.
template <class Ns>
struct Received {
    typename Ns::Phase phase;
    double time;
    const TableRef& record;

    // The fields of an event of this namespace, when the record is of its phase.
    template <class Event>
    std::optional<Event> as() const {
        static_assert(std::is_same_v<typename Event::Namespace, Ns>, "an event of another namespace");
        if (phase != Event::phase) return std::nullopt;
        Event e;
        std::apply([&](const auto&... f) { (detail::take(record, f.name, e.*(f.member)), ...); }, Event::fields());
        return e;
    }
};

// Sends a phase that carries no fields (GAME `over`, NAVIGATION `play`, ...).
template <class Ns>
void send(orbo::Framework& fw, typename Ns::Phase phase) {
    detail::deliver(fw, detail::sharedRecord(fw, Ns::name, phaseName<Ns>(phase)));
}

// Sends an event with its fields.
template <class Event>
void send(orbo::Framework& fw, const Event& e) {
    using Ns = typename Event::Namespace;
    const TableRef record = detail::sharedRecord(fw, Ns::name, phaseName<Ns>(Event::phase));
    std::apply([&](const auto&... f) { (detail::put(record, f.name, e.*(f.member)), ...); }, Event::fields());
    detail::deliver(fw, record);
}

// A subscriber of a namespace made from C++, to subscribe (as often as needed: the dispatcher
// keeps it once) and unsubscribe later. Records of a phase the namespace does not list are not
// passed on.
template <class Ns>
Value handler(std::function<void(const Received<Ns>&)> fn, std::string label) {
    return detail::recordHandler(
        [fn = std::move(fn)](const TableRef& record) {
            const auto phase = detail::phaseOf<Ns>(record->get("phase"));
            if (phase) fn(Received<Ns>{*phase, record->get("time").asNumber(), record});
        },
        std::move(label));
}

// Subscribes a handler made by `handler`. Throws orbo::Error when the namespace is not declared.
template <class Ns>
void subscribe(orbo::Framework& fw, const Value& subscriber) {
    detail::subscribeHandler(fw, Ns::name, subscriber);
}

// Whether the namespace is declared yet (a plugin's namespace comes with the plugin).
template <class Ns>
bool isDeclared(orbo::Framework& fw) {
    return detail::isDeclared(fw, Ns::name);
}

// Makes and subscribes a handler; returns it for unsubscribe.
template <class Ns>
Value subscribe(orbo::Framework& fw, std::function<void(const Received<Ns>&)> fn, std::string label) {
    Value subscriber = handler<Ns>(std::move(fn), std::move(label));
    subscribe<Ns>(fw, subscriber);
    return subscriber;
}

template <class Ns>
void unsubscribe(orbo::Framework& fw, const Value& subscriber) {
    detail::unsubscribeRecords(fw, Ns::name, subscriber);
}

// Declares one of the game's namespaces with the phases it adds to the registry.
template <class Ns>
void declare(orbo::Framework& fw);

// --- ad-hoc events -----------------------------------------------------------------------------

// The records closing overlays announce themselves with: fresh tables with a plain `name`.
enum class Closing { storeMenu, shareMenu };
constexpr std::string_view closingName(Closing c) {
    return c == Closing::storeMenu ? "closing_store_menu" : "closing_share_menu";
}
void sendClosing(orbo::Framework& fw, Closing c);
// A subscriber made once and subscribed at every opening (the dispatcher keeps it once).
Value closingHandler(std::function<void()> fn, std::string label);
void subscribeClosing(orbo::Framework& fw, Closing c, const Value& subscriber);
Value subscribeClosing(orbo::Framework& fw, Closing c, std::function<void()> fn, std::string label);
void unsubscribeClosing(orbo::Framework& fw, Closing c, const Value& subscriber);

}  // namespace zarbix::ev
