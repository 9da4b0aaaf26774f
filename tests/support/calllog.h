#pragma once
#include <string>
#include <vector>

// Fakes write what they are told into one shared log, so tests can check the order of effects
// across ports ("media.close", "remote.stop", ...).
using TLog = std::vector<std::string>;
