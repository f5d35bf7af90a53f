#include "com/zarbix/scene/scene/Castle.h"

#include "com/orbo/Access.h"
#include "com/zarbix/PlayCalls.h"

namespace zarbix {

using engine::Value;

Value castle::make(orbo::Framework& fw, const Value& parent, const Value& sky, bool upgraded) {
    const double skyX = play::number(orbo::getField(sky, "x")), skyY = play::number(orbo::getField(sky, "y"));
    const double skyH = play::number(orbo::getField(sky, "height"));
    const Value picture = upgraded ? play::callGlobal(fw, "display", "newImageRect", {parent, "img/castle2.png", 106, 174})
                                   : play::callGlobal(fw, "display", "newImageRect", {parent, "img/castle1.png", 106, 99});
    orbo::setField(picture, "x", skyX);
    orbo::setField(picture, "y", skyY - (upgraded ? 0.05 : 0.1) * skyH);
    orbo::setField(picture, "alpha", upgraded ? 0.6 : 0.4);
    return picture;
}

}  // namespace zarbix
