/*
 * Warns in the status line under Wayland and leaves it untouched elsewhere.
 */
#include "player/ui/sessionnotice.h"

#include "common/sessionplatform.h"

#include <string>

void tellSessionLimits(IStatusDisplay& status, std::string_view platformName)
{
    if (isWaylandClient(platformName))
        status.setstatusline(std::string(noDockingText));
}
