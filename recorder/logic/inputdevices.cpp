#include "recorder/logic/inputdevices.h"

std::optional<int> finddevice(const std::vector<std::string>& names, const std::string& devicename)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == devicename)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> initialrow(const std::vector<std::string>& names, const std::string& devicename)
{
    std::optional<int> row;
    if (names.size() > 1)
        row = 0;
    if (!devicename.empty())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == devicename)
                row = static_cast<int>(i);
    return row;
}

int okresult(std::optional<int> row)
{
    return 100 + row.value_or(-1);
}

std::optional<TDeviceChoice> choicefor(int result, const std::vector<std::string>& startupnames)
{
    if (result == dialogcancel || result < 100)
        return std::nullopt;
    TDeviceChoice choice;
    choice.index = result - 100;
    if (static_cast<std::size_t>(choice.index) < startupnames.size())
        choice.devicename = startupnames[static_cast<std::size_t>(choice.index)];
    return choice;
}
