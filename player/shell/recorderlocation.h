#pragma once
#include <functional>
#include <string>

// The recorder's program file name.
inline constexpr const char* recorderFileName = "zededirarerovidor";

// Where the recorder is looked for, in this order: the player's own folder, the folder the
// programs were installed to, then each folder of PATH.
struct RecorderSearch {
    std::string programFolder;
    std::string installBinFolder;
    // The PATH variable as it stands (folders separated by ':').
    std::string path;
    // True when the path names an existing file (for the two folders of our own).
    std::function<bool(const std::string&)> isFile;
    // True when the path names a file that may be run (for PATH, as a shell looks it up).
    std::function<bool(const std::string&)> isExecutable;
};

// The full path of the recorder, or empty when none of the places holds it.
std::string findRecorder(const RecorderSearch& search);
