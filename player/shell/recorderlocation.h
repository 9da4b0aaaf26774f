#pragma once
#include <functional>
#include <string>

// The recorder's program file name.
inline constexpr const char* recorderfilename = "zededirarerovidor";

// Where the recorder is looked for, in this order: the player's own folder, the folder the
// programs were installed to, then each folder of PATH.
struct TRecorderSearch {
    std::string programFolder;
    std::string installbinfolder;
    // The PATH variable as it stands (folders separated by ':').
    std::string path;
    // True when the path names an existing file (for the two folders of our own).
    std::function<bool(const std::string&)> isfile;
    // True when the path names a file that may be run (for PATH, as a shell looks it up).
    std::function<bool(const std::string&)> isexecutable;
};

// The full path of the recorder, or empty when none of the places holds it.
std::string findrecorder(const TRecorderSearch& search);
