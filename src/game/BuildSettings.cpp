// One instance, built from the defaults in the header.
#include "game/BuildSettings.h"

namespace fd {

const BuildSettings& BuildSettings::Get() {
    static const BuildSettings settings;
    return settings;
}

}  // namespace fd
