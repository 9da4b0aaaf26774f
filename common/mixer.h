#pragma once
#include <functional>
#include <string>
#include <vector>

// The sound server's volume control (pavucontrol), which both programs open on the page of the
// input or of the output devices.
enum class MixerPage { inputDevices, outputDevices };

struct MixerCommand {
    // The program's full path; empty when it is not installed (then nothing is started).
    std::string program;
    std::vector<std::string> arguments;
};

// findProgram gives a program's full path along PATH, empty when there is none.
MixerCommand mixerCommand(MixerPage page, const std::function<std::string(const std::string&)>& findProgram);
