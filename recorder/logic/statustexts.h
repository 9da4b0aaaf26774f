#pragma once
#include <string>

// The texts of the main window's two message lines.

// The error line puts the reason first: failures read "<what failed>: <reason>", and the
// reason is what a line cut at its right end must still show.
std::string errorline(const std::string& failure);

// The lost-sound line: a short label with the count, and its tool tip.
std::string lostsoundtext(long long count);
std::string lostsoundhint(long long count);

// The recording folder could not be made, so recordings go to the documents folder.
std::string folderfallbacktext(const std::string& folder, const std::string& fallback, const std::string& reason);
