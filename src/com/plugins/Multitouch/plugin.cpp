// com.plugins.Multitouch.plugin: permits for touch ids, so the controls accept no more
// simultaneous fingers than the current limit. Published as the global `Multitouch`. Loading it
// switches the platform's multi-touch input on, so that several fingers reach the game at all.
#include <algorithm>
#include <vector>

#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"

namespace orbo::modules {

using engine::arg;

Value plugins_Multitouch_plugin(Framework& fw) {
    fw.engine().input().setMultitouch(true);
    struct Permits {
        std::vector<Value> ids;
        size_t limit = 10;
        bool holds(const Value& id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    };
    auto p = std::make_shared<Permits>();
    auto api = Table::make();
    api->set("add", op([p](Args a) {
                 if (!p->holds(arg(a, 0)) && !arg(a, 0).isNil()) p->ids.push_back(arg(a, 0));
                 return Value();
             }, "Multitouch.add"));
    api->set("remove", op([p](Args a) {
                 auto it = std::find(p->ids.begin(), p->ids.end(), arg(a, 0));
                 if (it != p->ids.end()) p->ids.erase(it);
                 return Value();
             }, "Multitouch.remove"));
    api->set("clear", op([p](Args) {
                 p->ids.clear();
                 return Value();
             }, "Multitouch.clear"));
    api->set("limit", op([p](Args a) {
                 const double n = arg(a, 0).asNumber();
                 if (static_cast<double>(p->ids.size()) > n)
                     throw Error("Too many touches. You must remove excess touches before limiting.");
                 p->limit = n < 0 ? 0 : static_cast<size_t>(n);
                 return Value();
             }, "Multitouch.limit"));
    api->set("isPermitted",
             op([p](Args a) { return Value(p->holds(arg(a, 0)) || p->ids.size() < p->limit); }, "Multitouch.isPermitted"));
    api->set("isLimitReached", op([p](Args) { return Value(p->ids.size() >= p->limit); }, "Multitouch.isLimitReached"));
    return Value(Table::list({"Multitouch", api, false}));
}

}  // namespace orbo::modules
