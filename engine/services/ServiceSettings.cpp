/*
 * Holds the process's one mutable settings object, built on first use.
 */
#include "engine/services/ServiceSettings.h"

namespace engine {

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

} // namespace engine
