// Stage: the state and operations of the scene renderer published as the global `Stage` (module
// com.plugins.Stage.plugin). It builds scene descriptions into scene roots with collections of
// handles (`render`), replaces the current scene (`renderScene`, a scene change that can be held
// between its `change` event and the removal of the old scene with `pauseChange` and
// `resumeChange`), lays out objects that follow the screen edges, follows orientation changes
// when asked to, and announces its work on the `STAGE` events change, render, ready and
// orientation, each with `isDefaultOrientation`.
// One instance per loaded plugin, owned by the framework; engine thread only. Every operation may
// be called from event subscribers, touch listeners, timers and frame loops. Failures inside view
// and controller modules pass out of `render` and `renderScene` to the caller.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/orbo/Framework.h"
#include "com/plugins/Stage/LiveLayout.h"
#include "com/plugins/Stage/SceneRoot.h"
#include "com/plugins/Stage/SceneRules.h"
#include "engine/app/Timers.h"

namespace orbo::stage {

struct RenderResult {
    SceneRootRef root;
    TableRef collection;
};

class Stage {
public:
    explicit Stage(Framework& fw);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The plugin's options: `defaultOrientation` ("portrait" or "landscape") and `autoOrient`.
    void configure(const Value& options);
    // The `Stage` table: renderScene, render, getCurrentScene, pauseChange, resumeChange,
    // setRefreshInterval, monitor.
    TableRef api();

    // Builds a description (a table, or the name of the module that yields one).
    RenderResult render(const Value& description);
    // Replaces the current scene by the scene module of that name ("scene" when empty).
    void renderScene(const std::string& sceneName, bool force, const Value& parameters);
    SceneRootRef currentScene() const { return current_; }
    void pauseChange() { pauseChange_ = true; }
    // Continues the held scene change; nothing happens when none is held.
    void resumeChange();
    bool changeHeld() const { return heldChange_ != nullptr; }
    // A number (ms) starts the refresh timer unless one runs; nil cancels it.
    void setRefreshInterval(const Value& milliseconds);
    void monitor(const std::string& path);
    // A device orientation ("portrait", "landscapeLeft", ...) reported by the platform.
    void followOrientation(const std::string& deviceOrientation);

    bool isDefaultOrientation() const { return defaultOrientationFlag_; }
    bool layoutAfterRender() const { return layoutAfterRender_; }
    const std::string& currentLayoutPath() const { return layoutPath_; }

    // Scene-root operations (the root's `insert`, `remove` and `orientation`).
    // With `settle` false the depth sort and the layout are left to the caller; returns whether an
    // inserted object follows the screen edges.
    bool insertIntoRoot(SceneRoot& root, Args objects, bool settle = true);
    void removeFromRoot(SceneRoot& root, const Value& object);
    void layout(SceneRoot& root);
    // The display removal: takes scene roots out of the orientable list, then removes everything.
    void removeFromDisplay(Args objects);
    // Live roots in creation order (dead ones are dropped).
    std::vector<SceneRootRef> orientableRoots();

    // Settings read by name: `PACKAGE` ("com." when absent) and `LAYOUT`.
    std::string package();
    bool liveLayout();
    ScreenEdges screenEdges();

    Framework& framework() { return fw_; }
    LiveLayout& live() { return live_; }

    // Makes a new scene root in front of everything and registers it as orientable.
    SceneRootRef newRoot();
    // Sends a STAGE event with `isDefaultOrientation` and the given fields.
    void send(const char* phase, std::initializer_list<std::pair<const char*, Value>> fields);

private:
    struct Change;
    RenderResult renderModule(const std::string& path);
    void changeStep(const std::shared_ptr<Change>& change);
    void finishChange(const std::shared_ptr<Change>& change);
    void startLiveChange(const std::shared_ptr<Change>& change);
    void wrapDisplayRemoval();
    void forgetRoot(const engine::DisplayObject& root);

    Framework& fw_;
    LiveLayout live_;
    SceneRootRef current_;
    std::vector<std::weak_ptr<SceneRoot>> orientable_;
    std::vector<std::weak_ptr<SceneRoot>> made_;  // every root made, to let go of collections at the end
    std::optional<std::string> defaultOrientation_;
    bool defaultOrientationFlag_ = false;
    bool layoutAfterRender_ = false;
    bool pauseChange_ = false;
    std::shared_ptr<Change> heldChange_;
    std::string layoutPath_;
    std::string layoutScene_;  // the scene name the refresh timer renders
    engine::TimerHandle refresh_;
    Value wrappedRemove_;  // the display removal Stage wraps (nil: the engine's removal)
    engine::ListenerId orientationListener_ = 0;
};

}  // namespace orbo::stage
