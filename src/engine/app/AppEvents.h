// Application events: the life-cycle notices the platform raises (started, suspended, resumed,
// exiting). The desktop raises them from the window (minimise, restore, close) or the input script.
#pragma once

#include "engine/app/Signal.h"
#include "engine/value/Table.h"

namespace engine {

enum class AppEventType { Started, Suspended, Resumed, Exiting };

struct AppEvent {
    AppEventType type;
    TableRef launchArgs;  // on Started: what the app was launched with (a due notification), or null
};

const char* appEventName(AppEventType t);  // "applicationStart", "applicationSuspend", ...

class AppEvents : public Signal<AppEvent> {
public:
    void raise(AppEventType type, TableRef launchArgs = nullptr) { emit(AppEvent{type, std::move(launchArgs)}); }
};

}  // namespace engine
