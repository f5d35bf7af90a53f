// com.orbo.atlas: the sprite atlas. The module's value is the operation
// atlas(path, width, height, frames), which returns a handle table with `still`, `clip`, `get`,
// `printFrames`, `clean` (called method style) and `frames` (the name index).
#include <cmath>

#include "com/orbo/Access.h"
#include "com/orbo/Atlas.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Modules.h"
#include "com/orbo/PlatformFlags.h"
#include "com/orbo/Print.h"
#include "com/orbo/SheetData.h"
#include "engine/app/Engine.h"
#include "engine/bindings/DisplayBinding.h"
#include "engine/display/Display.h"
#include "engine/system/Files.h"

namespace orbo {

namespace {

// The global is read on each call, so a handle made earlier works with the metric as it is now.
double metric(Framework& fw, const char* name) {
    const Value v = fw.global(name);
    if (!v.isNumber()) throw Error(std::string("atlas: the screen metric ") + name + " is not set (com.orbo.content computes it when the framework starts)");
    return v.asNumber();
}

// Sizes come out of a division by a rounded scale; a quotient that misses a whole number by
// rounding noise (1024.0000000001) must not round up to the next one.
double roundUp(double v) { return std::ceil(v - 1e-9); }

double anchorOr(const Value& v, double fallback) { return v.isNumber() ? v.asNumber() : fallback; }

// Nil means that no size was given and leaves the choice to load(); any other value that is not a
// number throws instead of passing as absent.
std::optional<double> sizeArg(const Value& v, const char* what) {
    if (v.isNil()) return std::nullopt;
    if (!v.isNumber()) throw Error(std::string("atlas: the sheet ") + what + " must be a number, got a " + v.typeName());
    return v.asNumber();
}

}  // namespace

double adjustedScale(Framework& fw) { return metric(fw, "adjustedScale"); }

std::string imageSuffix(Framework& fw) {
    const Value v = fw.global("suffix");
    if (!v.isString()) throw Error("atlas: the screen metric suffix is not set (com.orbo.content computes it when the framework starts)");
    return v.asString();
}

// --- handles ---------------------------------------------------------------------------------

const AtlasRecord& AtlasHandle::live() const {
    // The record is shared by the handles that open() made for one cached sheet, so clean()
    // through one of them makes the others throw here too.
    if (!record_->sheet) throw Error("atlas: the sheet " + record_->path + " was cleaned; open it again with atlas()");
    return *record_;
}

const engine::ImageSheetRef& AtlasHandle::sheet() const { return live().sheet; }

Value AtlasHandle::get() const { return Value(live().sheetValue); }

// Sets the scale rather than multiplying it. This undoes the division in load(): at an adjusted
// scale of 0.5, a frame 200 pixels wide covers 100 content units.
void AtlasHandle::scale(engine::DisplayObject& object) {
    const double s = adjustedScale(fw_);
    object.setXScale(s);
    object.setYScale(s);
}

// The name goes to the index's findContaining, while clip() uses find. A name without a match
// gives null here, and the script operation turns that into nil; clip() throws instead.
std::shared_ptr<engine::Image> AtlasHandle::still(const std::string& name, double anchorX, double anchorY,
                                                  const engine::GroupRef& parent) {
    const AtlasRecord& r = live();
    const auto frame = r.index.findContaining(name);
    if (!frame) return nullptr;
    // The platform's own image constructor: anchors and decoration follow here.
    auto image = fw_.engine().display().newFrameImage(r.sheet, static_cast<size_t>(*frame), parent);
    image->setAnchorX(anchorX);
    image->setAnchorY(anchorY);
    scale(*image);
    decorate(fw_, Value(image));
    return image;
}

engine::SpriteRef AtlasHandle::clip(const std::string& name, const TableRef& options, double anchorX, double anchorY) {
    const AtlasRecord& r = live();
    const auto frame = r.index.find(name);
    if (!frame) throw Error("The sprite name: " + name + " was not found!");
    const int run = r.index.runLength(name);
    // The defaults play the run that starts at the found frame. A run length of 0 still gives a
    // count of 1, so the sequence has at least one frame.
    auto settings = Table::make({{"name", Value(name)}, {"start", Value(*frame)}, {"count", Value(run > 0 ? run : 1)}});
    // Copied after the defaults, so the caller's `start` or `count` replaces the computed one. The
    // caller's own table is not changed.
    if (options) options->forEach([&](const Value& k, const Value& v) { settings->set(k, v); });
    // The framework's sprite constructor anchors and decorates it.
    const Value args[] = {Value(r.sheetValue), Value(settings), anchorX, anchorY};
    // The constructor hands back a general value, so the cast checks that it really is a sprite
    // before it is scaled.
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(newSprite(fw_, args).asObject());
    if (!sprite) throw Error("clip " + name + ": the sprite constructor made no sprite");
    scale(*sprite);
    return sprite;
}

// Reads the record without live(), so the names can still be printed after clean().
bool AtlasHandle::printFrames() const {
    print(fw_, {Value(record_->frames)});
    return false;
}

// Repeated calls do nothing, since the sheet is already gone. The cache entry is dropped first, so
// the next open of this path loads a new record, and handles of the old record stay dead.
void AtlasHandle::clean() {
    if (!record_->sheet) return;
    atlas(fw_).forget(*record_);
    record_->sheet.reset();
    // Script code may still hold the value that get() returned. Emptying its native part cuts that
    // value off from the sheet as well.
    record_->sheetValue->setNative<engine::ImageSheet>(nullptr);
}

// Gives null for a value that is no table and for a table that carries no atlas handle.
std::shared_ptr<AtlasHandle> atlasHandle(const Value& handle) {
    return handle.isTable() ? handle.asTable()->native<AtlasHandle>() : nullptr;
}

// --- opening sheets --------------------------------------------------------------------------

std::string Atlas::resolve(const std::string& path) {
    const std::string p = resourcePath(fw_, path);
    const std::string suffix = imageSuffix(fw_);
    if (suffix.empty()) return p;
    // Android always takes the variant; elsewhere a missing variant falls back to the base sheet.
    if (platformFlags(fw_).android) return p + suffix;
    // The file is tested with its .png ending, but the path is returned without it, because load()
    // adds the ending itself and also derives the data module from the bare path.
    try {
        if (fw_.engine().files().exists(p + suffix + ".png")) return p + suffix;
    } catch (const std::invalid_argument&) {  // a path that would leave the resources
    }
    return p;
}

// Builds the whole record before open() puts it in the cache slot; an exception from the data
// module, the frame list or the engine passes through to open().
std::shared_ptr<AtlasRecord> Atlas::load(const std::string& resolved, std::optional<double> width,
                                         std::optional<double> height, const Value& frames) {
    Value list = frames;
    // Without a frame list, the list comes from the sheet's data module, chosen by the resolved
    // path, so a variant sheet uses its own frame data. The module is passed to its function as
    // the self argument.
    if (list.isNil()) {
        const Value data = fw_.require(sheetDataModulePath(resolved));
        list = callField(data, "getSpriteSheetData", {data})["frames"];
    }
    SheetFrames parsed = sheetFramesFrom(list, "sheet " + resolved);
    auto record = std::make_shared<AtlasRecord>(AtlasRecord{resolved, nullptr, AtlasIndex(parsed.names), Table::make(), nullptr});
    // Both sizes stay 0 when no width is given, and a height alone is ignored. A width alone means
    // a square sheet: 512 at a scale of 0.5 gives 1024 x 1024.
    double w = 0, h = 0;
    if (width) {
        const double scale = adjustedScale(fw_);
        w = roundUp(*width / scale);
        h = height ? roundUp(*height / scale) : w;
    }
    record->sheet = fw_.engine().display().newImageSheet(resolved + ".png", engine::BaseDir::Resource,
                                                          std::move(parsed.frames), w, h);
    for (const auto& [name, number] : record->index.names()) record->frames->set(Value(name), Value(number));
    record->sheetValue = engine::imageSheetValue(record->sheet);
    return record;
}

// The cache key is the resolved path alone. While a record is cached, later calls get a new handle
// on it and their width, height and frames are not looked at; they count again once the sheet was
// cleaned.
TableRef Atlas::open(const std::string& path, std::optional<double> width, std::optional<double> height,
                     const Value& frames) {
    const std::string resolved = resolve(path);
    // The lookup inserts an empty slot. If load() throws, that slot has to be erased, or a null
    // record would stay in the cache under this path.
    auto& slot = cache_[resolved];
    if (!slot) {
        try {
            slot = load(resolved, width, height, frames);
        } catch (...) {
            cache_.erase(resolved);
            throw;
        }
    }
    return handleValue(slot);
}

// Compares the record itself and not just its path, so a newer record cached under the same path
// is left alone.
void Atlas::forget(const AtlasRecord& record) {
    auto it = cache_.find(record.path);
    if (it != cache_.end() && it->second.get() == &record) cache_.erase(it);
}

TableRef Atlas::handleValue(std::shared_ptr<AtlasRecord> record) {
    auto handle = std::make_shared<AtlasHandle>(fw_, std::move(record));
    auto t = Table::make();
    t->setNative(handle);
    // The operations hold the handle weakly: the table owns it, and a table that held itself
    // through its own operations would never be freed.
    std::weak_ptr<AtlasHandle> weak = handle;
    // The returned shared pointer keeps the handle alive until the call through it has ended. The
    // error covers an operation that script code stored on its own and called after the handle
    // table was freed.
    auto with = [weak](const char* what) {
        auto h = weak.lock();
        if (!h) throw Error(std::string("atlas: ") + what + " was called on a handle that is gone");
        return h;
    };
    // afterSelf drops the handle that a method-style call passes first, so argument 0 is the frame
    // name. An anchor that is missing or no number becomes 0.5, the centre.
    t->set("still", op([with](Args all) {
        Args a = afterSelf(all);
        auto image = with("still")->still(engine::arg(a, 0).toText(), anchorOr(engine::arg(a, 1), 0.5),
                                          anchorOr(engine::arg(a, 2), 0.5));
        return image ? Value(image) : Value();
    }, "atlas still"));
    t->set("clip", op([with](Args all) {
        Args a = afterSelf(all);
        const Value& options = engine::arg(a, 1);
        if (!options.isNil() && !options.isTable())
            throw Error(std::string("clip: the options must be a table of sequence settings, got a ") + options.typeName());
        return Value(with("clip")->clip(engine::arg(a, 0).toText(), options.isTable() ? options.asTable() : nullptr,
                                        anchorOr(engine::arg(a, 2), 0.5), anchorOr(engine::arg(a, 3), 0.5)));
    }, "atlas clip"));
    // The operations `get`, `printFrames` and `clean` ignore their arguments, so it makes no
    // difference to them whether the handle is passed.
    t->set("get", op([with](Args) { return with("get")->get(); }, "atlas get"));
    t->set("printFrames", op([with](Args) { return Value(with("printFrames")->printFrames()); }, "atlas printFrames"));
    t->set("clean", op([with](Args) {
        with("clean")->clean();
        return Value();
    }, "atlas clean"));
    t->set("frames", Value(handle->frames()));
    return t;
}

Atlas& atlas(Framework& fw) { return fw.loaded<Atlas>("com.orbo.atlas"); }

namespace modules {

engine::Value orbo_atlas(Framework& fw) {
    Atlas& a = fw.emplace<Atlas>(fw);
    return op([&a](Args args) {
        const Value& path = engine::arg(args, 0);
        if (!path.isString()) throw Error(std::string("atlas: the sheet path must be text, got a ") + path.typeName());
        // Width is converted in a statement of its own because C++ leaves the order of argument
        // evaluation open; with both sizes wrong, the width is the one reported.
        const auto width = sizeArg(engine::arg(args, 1), "width");
        return Value(a.open(path.asString(), width, sizeArg(engine::arg(args, 2), "height"), engine::arg(args, 3)));
    }, "atlas");
}

}  // namespace modules

}  // namespace orbo
