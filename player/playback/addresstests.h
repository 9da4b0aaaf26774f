#pragma once
#include <string>
#include <string_view>

// The address tests that choose an engine. Each upper-cases the address (letters a to z) and
// takes it as stored, untrimmed.

// The text from the last "." to the end, upper-cased, unless a "\" or ":" follows that "."
// (then, and without any ".", there is none: empty). A "/" does not end the search.
std::string addressextension(std::string_view address);

// The extension is one the second engine plays: ".RAM", ".RM", ".RA", ".PLS" or ".SMIL".
bool isrealurl(std::string_view address);

// ".PLS" occurs anywhere in the address.
bool isplsurl(std::string_view address);

// ".PLS" or ".M3U" occurs anywhere in the address.
bool isplaylisturl(std::string_view address);
