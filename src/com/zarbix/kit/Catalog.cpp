/*
 * Builds the store text of an item; one whose coin kind matches no catalog entry keeps its plain
 * description.
 */
#include "com/zarbix/kit/Catalog.h"

#include "engine/value/Value.h"

namespace zarbix::catalog {

std::string description(const StoreItem& item) {
    const CoinKind* kind = coinKind(item.coinKind);
    if (!kind) return std::string(item.description);
    return std::string(item.description) + " " + std::string(kind->plural) + " (+" + engine::Value(kind->value).toText() + ")";
}

}  // namespace zarbix::catalog
