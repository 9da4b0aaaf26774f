// libFuzzer target for the reader of the player's own schedule units: any bytes must read as no
// schedule or as one that can be kept, and such a schedule must be written and read back unchanged.
#include "player/app/scheduleunits.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Schedule> schedule = readScheduleService(text, "7");
    if (!schedule)
        return 0;
    if (scheduleProblem(*schedule))
        std::abort();
    const ScheduleUnits units = writeScheduleUnits(*schedule, "/usr/bin/tarntvradio", {{"DISPLAY", ":0"}});
    if (!units.problem.empty())
        std::abort();
    const std::optional<Schedule> again = readScheduleService(units.service, "7");
    if (!again || *again != *schedule)
        std::abort();
    // Every quoted word of the units comes back as it was written.
    for (const std::string& argument : scheduleArguments(*schedule)) {
        if (unquoteFromSystemd(quoteForSystemd(argument, DollarUse::expanded), DollarUse::expanded) != argument)
            std::abort();
    }
    return 0;
}
