// com.plugins.Flurry.plugin: forwards named events to the platform's analytics service once it
// was started with the key of the running platform. Published as the global `Flurry`.
// The keys record names its entries after device models on iOS ("ipad", "iphone") and after
// platform names elsewhere ("android", "mac"), so the entry is chosen the same way.
#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "engine/app/Engine.h"
#include "engine/system/Analytics.h"

namespace orbo::modules {

using engine::arg;

Value plugins_Flurry_plugin(Framework& fw) {
    Framework* fwp = &fw;
    auto started = std::make_shared<bool>(false);
    auto api = Table::make();
    api->set("init", op([fwp, started](Args a) {
                 Framework& fw = *fwp;
                 const Value platform = fw.global("platform");
                 if (getField(platform, "simulator").truthy()) return Value();
                 const Value entry = getField(platform, "ios").truthy() ? getField(platform, "model") : getField(platform, "name");
                 const Value key = entry.isString() ? getField(arg(a, 0), entry.asString()) : Value();
                 if (!key.isString()) return Value();
                 callField(fw.global("console"), "log", {"Initializing Flurry on " + entry.asString()});
                 *started = true;
                 fw.engine().analytics().start(key.asString());
                 return Value();
             }, "Flurry.init"));
    api->set("log", op([fwp, started](Args a) {
                 if (!*started) return Value();
                 const Value params = arg(a, 1);
                 fwp->engine().analytics().logEvent(arg(a, 0).toText(), params.isTable() ? params.asTable() : nullptr);
                 return Value();
             }, "Flurry.log"));
    return Value(Table::list({"Flurry", api, false}));
}

}  // namespace orbo::modules
