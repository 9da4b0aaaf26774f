#pragma once
#include <string>

// "Audio YYYY-MM-DD hh-nn-ss.ext" in the folder, after the local moment the recording started.
std::string makefilename(const std::string& folder, double startmoment, const std::string& extension);

// The integer in decimal, with a "0" in front when that is shorter than two characters.
std::string twodigits(int number);

// An elapsed span of days as "hh:mm:ss"; whole days are dropped from the hours.
std::string formatelapsed(double elapsed);

// The whole seconds of an elapsed span, truncated toward zero.
long long elapsedseconds(double elapsed);
