#pragma once
#include <optional>
#include <string>

// Why the program could not open its X11 display, in words for standard error; nullopt when it
// can, or when it will not use X11 (another platform is chosen, or a Wayland session without a
// display). Qt would abort the program instead (exit 134) with a terse message.
std::optional<std::string> x11DisplayProblem();
