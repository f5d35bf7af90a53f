// The resolution of undefined global names, in this order: the twelve lazy framework modules,
// the fields of `orbo` that are not nil or false, the constants of `_C` under the exact name
// (false counts), the user handler from `hook`, the lookup the global table had before.
#include <algorithm>

#include "com/orbo/Orbo.h"

namespace orbo {

Value resolveGlobal(Framework& fw, OrboState& st, const Value& name) {
    if (name.isString() && std::find(kLazyNames.begin(), kLazyNames.end(), name.asString()) != kLazyNames.end()) {
        const double before = Framework::memoryInUseKB();
        Value v = fw.require("com.orbo." + name.asString());
        fw.globals()->set(name, v);
        const double growth = Framework::memoryInUseKB() - before;
        if (v.isTable()) v.asTable()->set("footprint", Value(growth));
        st.orbo->set("footprint", Value(st.orbo->get("footprint").asNumber() + growth));
        return v;
    }
    if (Value field = st.orbo->get(name); field.truthy()) return field;
    if (Value c = fw.global("_C"); c.isTable())
        if (Value constant = c.asTable()->index(name); !constant.isNil()) return constant;
    if (st.userHandler.isFunction())
        if (Value r = st.userHandler.asFunction()->call({Value(fw.globals()), name}); r.truthy()) return r;
    if (st.previousLookup) return st.previousLookup(*fw.globals(), name);
    return {};
}

}  // namespace orbo
