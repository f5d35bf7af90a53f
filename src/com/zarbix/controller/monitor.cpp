// com.zarbix.controller.monitor: the milestone monitor. Whenever the stored count of crushed ads
// or of deaths reaches the next value of its own threshold list, a short pop-up congratulates the
// player and 250 bonus coins are added. Loading the module places both lists at the first
// threshold above the stored counts (milestones passed before this launch never fire again); its
// value is the start operation, which subscribes the monitor to DATA. The positions live in memory
// only, in the framework's MilestoneMonitor state.
#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/TransitionExtension.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/ProgressRewards.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"

namespace zarbix {

namespace {

using engine::Table;
using engine::TableRef;
using engine::Value;

constexpr double kAdsCrushedThresholds[] = {
    1,        14,       35,       40,        84,        175,       355,       366,       734,
    1477,     1486,     2980,     5966,      5974,      5982,      11969,     47911,     47914,
    95832,    95837,    95844,    191692,    191704,    191708,    191721,    383445,    766898,
    766907,   1533818,  3067651,  12270612,  12270615,  24541236,  24541240,  24541246,  49082500,
    49082510, 49082513, 49082516, 49082521,  98165047,  785320407, 1570640819,
};

constexpr double kDeathsThresholds[] = {
    1,        4,        15,       20,       28,        35,        43,        90,        186,      375,
    753,      756,      1527,     1534,     1541,      1554,      1558,      3124,      3132,     3134,
    3138,     6279,     6284,     12584,    25174,     50355,     50358,     50363,     50367,    50369,
    201484,   402978,   805960,   805963,   1611928,   3223864,   6447735,   12895493,  25790989, 25790993,
    51581994, 51582000, 51582004, 51582008, 103164022, 206328063, 412656131, 412656134, 825312275,
};

constexpr double kPopUpDelayMs = 500;  // the deaths pop-up follows the set after this long
constexpr double kHoldMs = 1000;       // how long each pop-up stays before it leaves

// One list of thresholds and the index of the next one to reach.
struct Milestones {
    std::span<const double> thresholds;
    size_t position = 0;

    // The first threshold above the count.
    void placeAfter(double count) {
        position = static_cast<size_t>(std::distance(
            thresholds.begin(), std::upper_bound(thresholds.begin(), thresholds.end(), count)));
    }
    // Whether the count reaches the next threshold; if so the list moves on by one.
    bool reached(double count) {
        if (count <= 0 || position >= thresholds.size() || count < thresholds[position]) return false;
        ++position;
        return true;
    }
};

struct MilestoneMonitor {
    Milestones ads{kAdsCrushedThresholds};
    Milestones deaths{kDeathsThresholds};
    Value subscriber;  // the DATA subscriber, made by the start operation
};

// A count as text the way the pop-ups show it: whole numbers without a fraction.
std::string countText(double n) {
    const Value v(n);
    return v.toText();
}

// A centred bitmap paragraph of at most 50 characters per line in the font `pixel`.
engine::ObjectRef paragraph(orbo::Framework& fw, const std::string& text, double fontSize, double lineHeight,
                            const char* colour, const Value& kerning = {}) {
    auto format = Table::make({{"font", Value(kit::pixelFont(fw))},
                               {"fontSize", fontSize},
                               {"lineHeight", lineHeight},
                               {"align", "center"},
                               {"color", colour}});
    if (!kerning.isNil()) format->set("kerning", kerning);
    return orbo::BitmapParagraph::create(fw, Value(text), 50, Value(format));
}

void insert(orbo::Framework& fw, const engine::GroupRef& group, const engine::ObjectRef& child) {
    const Value args[] = {Value(group), Value(child)};
    orbo::insertIntoGroup(fw, args);
}

// Plays a pop-up built on the stage: it starts at `startScale`, fully transparent; `arrive` brings
// it into view with the easing curve of that name; after a hold, `leave` takes it away and
// removes it. Meanwhile the bonus is paid with the cha-ching.
void playPopUp(orbo::Framework& fw, const engine::GroupRef& group, double startScale, const TableRef& arrive,
               const char* arriveEasing, const TableRef& leave, const char* leaveEasing) {
    group->setXScale(startScale);
    group->setYScale(startScale);
    group->setAlpha(0);
    // The steps are transition parameter records; a curve is named as the easing namespace names it.
    arrive->set("transition", arriveEasing);
    leave->set("delay", kHoldMs);
    leave->set("transition", leaveEasing);
    orbo::Framework* f = &fw;
    leave->set("onComplete", orbo::op(
                                 [f](engine::Args a) {
                                     orbo::removeOnComplete(*f, engine::arg(a, 0));
                                     return Value();
                                 },
                                 "milestone pop-up removal"));
    orbo::timeline(fw, Value(group), Value(Table::list({Value(arrive), Value(leave)})));
    grantBonusCoins(fw, catalog::Sfx::chaChing);
}

// The scroll pop-up of a deaths milestone: a dimmed screen, the mini scroll and two lines of text;
// it grows in, holds a second, then shrinks half-faded and goes.
void showDeathsPopUp(orbo::Framework& fw, const std::string& text) {
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double cx = screen.centerX, cy = screen.centerY;
    const double sw = screen.screenWidth, sh = screen.screenHeight;
    const engine::GroupRef group = orbo::newGroup(fw, orbo::GroupDef{});
    const auto dim = orbo::newRect(fw, {.parent = group, .x = cx, .y = cy, .width = 3 * sw, .height = 3 * sh});
    const Value black[] = {0, 0, 0, 0.8};
    orbo::setFillColour(Value(dim), black);
    const auto scroll = orbo::newImageRect(fw, {.parent = group, .file = "img/miniScroll.png", .width = 284, .height = 162});
    scroll->setX(cx);
    scroll->setY(cy);
    const engine::ObjectRef message = paragraph(fw, text, 12, 1.5, "000", 1.1);
    message->setX(cx);
    message->setY(cy - 25);
    insert(fw, group, message);
    const engine::ObjectRef bonus = paragraph(fw, "+250 coins!", 12, 1.5, "d1c02e", 1.1);
    bonus->setX(cx);
    bonus->setY(cy - 25 + 25);
    insert(fw, group, bonus);
    // Both steps take the platform's default duration.
    playPopUp(fw, group, 0.9, Table::make({{"alpha", 1}, {"xScale", 1}, {"yScale", 1}}), "outQuad",
              Table::make({{"alpha", 0.5}, {"xScale", 0.9}, {"yScale", 0.9}}), "inQuad");
}

// The rising text of an ads milestone: it bounces up into view, holds a second, then fades away.
void showAdsPopUp(orbo::Framework& fw, const std::string& text) {
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double cx = screen.centerX, cy = screen.centerY;
    const engine::GroupRef group = orbo::newGroup(fw, orbo::GroupDef{});
    insert(fw, group, paragraph(fw, text, 14, 1.3, "000"));
    group->setX(cx);
    group->setY(cy);
    playPopUp(fw, group, 0.8, Table::make({{"time", 750}, {"alpha", 1}, {"y", cy - 20}, {"xScale", 1}, {"yScale", 1}}),
              "outBounce", Table::make({{"time", 750}, {"alpha", 0}, {"y", cy - 25}}), "inQuad");
}

void onData(orbo::Framework& fw, const ev::Received<ev::Data>& e) {
    MilestoneMonitor* m = fw.find<MilestoneMonitor>();
    if (!m) return;
    if (e.phase == ev::Data::reset) {
        m->ads.position = 0;
        m->deaths.position = 0;
        return;
    }
    const auto set = e.as<ev::DataSet>();
    if (!set) return;
    const std::string& key = set->key;
    double count = 0;
    if (!set->value.toNumber(count)) return;
    if (key == save::deaths.name) {
        if (!m->deaths.reached(count)) return;
        orbo::Framework* f = &fw;
        const std::string text = countText(count) + " deaths!";
        fw.engine().timers().after(kPopUpDelayMs, [f, text](const engine::TimerEvent&) { showDeathsPopUp(*f, text); });
    } else if (key == save::adsCrushed.name) {
        // Shown from inside this delivery: the coin sets it makes are delivered nested in it.
        if (m->ads.reached(count)) showAdsPopUp(fw, countText(count) + " ads crushed! \n +250 coins!");
    }
}

}  // namespace

engine::Value modules::zarbix_controller_monitor(orbo::Framework& fw) {
    MilestoneMonitor& m = fw.emplace<MilestoneMonitor>();
    m.ads.placeAfter(save::get(fw, save::adsCrushed));
    m.deaths.placeAfter(save::get(fw, save::deaths));
    orbo::Framework* f = &fw;
    return orbo::op(
        [f](engine::Args) {
            MilestoneMonitor* mon = f->find<MilestoneMonitor>();
            if (!mon) return Value();
            if (mon->subscriber.isNil())
                mon->subscriber = ev::handler<ev::Data>([f](const ev::Received<ev::Data>& e) { onData(*f, e); }, "milestone monitor");
            ev::subscribe<ev::Data>(*f, mon->subscriber);
            return Value();
        },
        "monitor.start");
}

}  // namespace zarbix
