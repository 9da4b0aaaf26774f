#pragma once
#include <string>
#include <string_view>

// A name in the form names are compared in: composed the same way (NFC), case folded the Unicode
// way, runs of white space made one space and none at either end. "Radio Café  Ørsted " and
// "radio café ørsted" fold alike; so do "Straße" and "STRASSE".
std::string foldNameForMatching(std::string_view utf8);
