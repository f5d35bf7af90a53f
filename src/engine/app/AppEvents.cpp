/*
 * Maps an application event type to its event name, with an empty string for a value outside the
 * enumeration.
 */
#include "engine/app/AppEvents.h"

namespace engine {

const char* appEventName(AppEventType t) {
    switch (t) {
        case AppEventType::Started: return "applicationStart";
        case AppEventType::Suspended: return "applicationSuspend";
        case AppEventType::Resumed: return "applicationResume";
        case AppEventType::Exiting: return "applicationExit";
    }
    return "";
}

}  // namespace engine
