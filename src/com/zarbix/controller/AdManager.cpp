// com.zarbix.controller.AdManager: the ad manager, loaded once. It makes ads of a kind drawn from
// its table of twelve (`createAd`), keeps the live list of ads on the field that have not been
// closed, in the order of their creation, and removes them without counting (`reset`,
// `removeAd`). When a pow block goes off (`boom` of POW) it crushes every live ad, oldest first.
// Its value also carries `kinds`, the table of ad kinds in order.
#include "com/orbo/Error.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/Ad.h"
#include "com/zarbix/controller/AdField.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

TableRef adKinds() {
    struct Kind {
        const char* variant;
        double animTime, xSpaces, ySpaces;
    };
    static const Kind kinds[] = {
        {"greenAd", 800, 1, 1},         {"mediumOrange", 1500, 2, 1},  {"largeOrange", 800, 2, 2},
        {"purpleAd", 2000, 1, 1},       {"mediumPurple", 1000, 2, 1},  {"mediumRed", 1000, 2, 1},
        {"mediumBlue", 1000, 2, 1},     {"verticalOrange", 1000, 1, 2}, {"verticalPurple", 1000, 1, 2},
        {"largeBlue", 1200, 2, 2},      {"largeGreen", 1500, 2, 2},    {"largeRed", 1000, 2, 2},
    };
    auto list = Table::make();
    for (const Kind& k : kinds)
        list->append(Value(Table::make(
            {{"adVariant", k.variant}, {"animTime", k.animTime}, {"xSpaces", k.xSpaces}, {"ySpaces", k.ySpaces}})));
    return list;
}

// Every live ad is crushed; closing takes each off the list, so the walk always takes the oldest.
void crushAll(orbo::Framework& fw) {
    AdField& field = adField(fw);
    while (!field.live.empty()) {
        const ObjectRef oldest = field.live.front();
        closeAd(fw, oldest);
        field.forget(*oldest);  // an ad that did not leave the list itself is not crushed twice
    }
}

}  // namespace

engine::Value modules::zarbix_controller_AdManager(orbo::Framework& fw) {
    fw.require("com.zarbix.controller.Ad");  // ads learn the scene root from the STAGE ready after it loads
    const TableRef kinds = adKinds();
    orbo::Framework* f = &fw;

    ev::subscribe<ev::Pow>(fw, [f](const ev::Received<ev::Pow>& e) {
        if (e.phase == ev::Pow::boom) crushAll(*f);
    }, "AdManager: boom");

    auto manager = Table::make();
    manager->set("kinds", Value(kinds));
    manager->set("createAd", orbo::op(
                                 [f, kinds](engine::Args) {
                                     const auto n = static_cast<size_t>(f->engine().random().range(1, static_cast<long>(kinds->length())));
                                     const Value ad = newAd(*f, kinds->at(n).asTable());
                                     adField(*f).live.push_back(engine::toObject(ad));
                                     return ad;
                                 },
                                 "AdManager.createAd"));
    manager->set("reset", orbo::op(
                              [f](engine::Args) {
                                  AdField& field = adField(*f);
                                  const auto ads = std::move(field.live);
                                  field.live.clear();
                                  for (const ObjectRef& ad : ads) cleanAd(*f, ad);
                                  return Value();
                              },
                              "AdManager.reset"));
    manager->set("removeAd", orbo::op(
                                 [f](engine::Args a) {
                                     const ObjectRef ad = kit::objectArgument(a);
                                     if (!ad) throw orbo::Error("AdManager.removeAd: expects an ad, got " + engine::arg(a, 0).toText());
                                     adField(*f).forget(*ad);
                                     cleanAd(*f, ad);
                                     return Value();
                                 },
                                 "AdManager.removeAd"));
    return Value(manager);
}

}  // namespace zarbix
