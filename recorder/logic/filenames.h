#pragma once
#include <functional>
#include <string>

// "Audio YYYY-MM-DD hh-nn-ss.ext" in the folder, after the local moment the recording started.
std::string makefilename(const std::string& folder, double startmoment, const std::string& extension);

// The name itself when no file has it; otherwise the first free one of "name (2).ext",
// "name (3).ext", ... so that a recording never overwrites another.
std::string uniquefilename(const std::string& filename, const std::function<bool(const std::string&)>& exists);

// The integer in decimal, with a "0" in front when that is shorter than two characters.
std::string twodigits(int number);

// An elapsed span of days as "hh:mm:ss"; whole days are dropped from the hours.
std::string formatelapsed(double elapsed);

// The recorded time of a number of frames at 48000 per second as "hh:mm:ss" (whole seconds, the
// hours modulo 24).
std::string formatframes(long long frames);

// The whole seconds of an elapsed span, truncated toward zero.
long long elapsedseconds(double elapsed);
