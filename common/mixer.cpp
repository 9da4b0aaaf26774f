#include "common/mixer.h"

MixerCommand mixerCommand(MixerPage page, const std::function<std::string(const std::string&)>& findProgram)
{
    MixerCommand command{findProgram("pavucontrol"), {}};
    // pavucontrol's tabs: 3 the output devices, 4 the input devices.
    command.arguments.push_back(page == MixerPage::inputDevices ? "--tab=4" : "--tab=3");
    return command;
}
