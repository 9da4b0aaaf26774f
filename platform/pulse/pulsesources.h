#pragma once
#include <string>
#include <vector>

// One capture source of the sound server: its internal name and the description users see.
struct TPulseSource {
    std::string name;
    std::string description;
};

// The server's sources, the default source first (it plays the part of the primary capture
// device); empty when the server cannot be reached.
std::vector<TPulseSource> listpulsesources();
