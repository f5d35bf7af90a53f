// The sprite atlas (module com.orbo.atlas, the lazy global `atlas`): opens a packed sprite sheet in
// the variant for the screen's resolution and makes display objects from it: stills (an image of
// one frame) and clips (a sprite playing a numbered run of frames). Every object it makes is
// decorated with the display object methods and scaled by `adjustedScale` (content units per
// device pixel), so one sheet pixel covers one device pixel.
// One record per resolved sheet path (the platform image sheet, the name index, the run lengths)
// is shared by every handle on that path and lives until `clean`. Handles are tables (game code
// calls `SPRITES:still("pow")`); AtlasHandle is the typed object behind one.
// Owned by the framework (module state); engine thread only; callable from listeners.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "com/orbo/AtlasIndex.h"
#include "com/orbo/Framework.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace orbo {

// What the handles on one resolved sheet path share.
struct AtlasRecord {
    std::string path;             // resolved, without ".png" ("img/spritesGlobal@2x")
    engine::ImageSheetRef sheet;  // null once cleaned
    AtlasIndex index;
    TableRef frames;              // the name index as game code reads it: lower-cased name -> frame
    TableRef sheetValue;          // the image sheet as a value (its native is the sheet)
};

class AtlasHandle {
public:
    AtlasHandle(Framework& fw, std::shared_ptr<AtlasRecord> record) : fw_(fw), record_(std::move(record)) {}

    // An image of the frame of that name (any case), else of the first indexed name that contains
    // it; anchored, scaled and decorated, in `parent` (the stage when null). Null when no name
    // matches.
    std::shared_ptr<engine::Image> still(const std::string& name, double anchorX = 0.5, double anchorY = 0.5,
                                         const engine::GroupRef& parent = nullptr);
    // A sprite (not playing) with one sequence: the run of that name, or the one frame of that
    // name, with every field of `options` (time, loopCount, start, count, name, frames) copied
    // over. Throws orbo::Error "The sprite name: NAME was not found!".
    engine::SpriteRef clip(const std::string& name, const TableRef& options = nullptr, double anchorX = 0.5,
                           double anchorY = 0.5);
    // The platform image sheet, as a value and typed.
    Value get() const;
    const engine::ImageSheetRef& sheet() const;
    // The name index (lower-cased names to frame numbers).
    const TableRef& frames() const { return record_->frames; }
    const AtlasIndex& index() const { return record_->index; }
    const std::string& path() const { return record_->path; }
    // Prints the name index through the framework's `print`; returns false.
    bool printFrames() const;
    // Drops the sheet: the record leaves the cache and releases the image sheet. Every handle on
    // it then raises an error naming the sheet when used; the next atlas() call loads it again.
    void clean();

private:
    const AtlasRecord& live() const;
    // One sheet pixel per device pixel.
    void scale(engine::DisplayObject& object);

    Framework& fw_;
    std::shared_ptr<AtlasRecord> record_;
};

class Atlas {
public:
    explicit Atlas(Framework& fw) : fw_(fw) {}

    // Opens the sheet at `path` and returns a new handle (a table) on it. `width` (and `height`,
    // which defaults to the width) is the sheet's content size, divided by adjustedScale and
    // rounded up before the platform gets it; `frames` replaces the sheet data. Sizes and frames
    // are ignored when the resolved path is already open. Throws orbo::Error for a missing sheet
    // data module and invalid frame names, std::runtime_error naming the image when it is missing.
    TableRef open(const std::string& path, std::optional<double> width = {}, std::optional<double> height = {},
                  const Value& frames = {});

    // The path with the folder rule and the variant applied ("img/spritesGlobal" -> "img/spritesGlobal@2x").
    std::string resolve(const std::string& path);
    bool isOpen(const std::string& resolvedPath) const { return cache_.count(resolvedPath) != 0; }
    void forget(const AtlasRecord& record);

private:
    std::shared_ptr<AtlasRecord> load(const std::string& resolved, std::optional<double> width,
                                      std::optional<double> height, const Value& frames);
    TableRef handleValue(std::shared_ptr<AtlasRecord> record);

    Framework& fw_;
    std::map<std::string, std::shared_ptr<AtlasRecord>> cache_;
};

// The atlas of this framework, loading com.orbo.atlas first (so its body ran once).
Atlas& atlas(Framework& fw);

// The typed handle behind a handle value, or null when the value is none.
std::shared_ptr<AtlasHandle> atlasHandle(const Value& handle);

// The screen metrics the atlas works with (from the framework table `orbo`). Throw orbo::Error
// naming the metric when the framework has not computed it.
double adjustedScale(Framework& fw);
std::string imageSuffix(Framework& fw);

}  // namespace orbo
