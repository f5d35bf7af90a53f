/*
 * Finishes display objects through a loadable module and puts groups into the display tree.
 */
#include "com/orbo/FrameworkObjects.h"

#include "com/orbo/Framework.h"

namespace orbo {

namespace {
constexpr const char* kDisplayMethods = "com.orbo.displayMethods";
}

const engine::ObjectRef& decorate(Framework& fw, const engine::ObjectRef& object) {
    // `require` throws for an unknown path, so without this check a build lacking the module would
    // fail here; instead the object comes back undecorated.
    if (!object || !fw.loader().knows(kDisplayMethods)) return object;
    Value methods = fw.require(kDisplayMethods);
    if (methods.isFunction()) methods.asFunction()->call({Value(object)});
    return object;
}

engine::GroupRef newGroup(Framework& fw, const engine::GroupRef& parent) {
    return fw.engine().display().newGroup(parent);
}

void placeGroup(Framework& fw, const engine::GroupRef& group, const engine::GroupRef& parent) {
    (parent ? parent : fw.engine().display().stage())->insert(group);
}

}  // namespace orbo
