/*
 * Carries the choice of a capture source from the saved description through the input dialog to
 * the source to record from. The dialog's side works with rows, which okresult encodes as numbers
 * and choicefor decodes against the list that was shown. A choice may name a source that is not
 * listed now, so resolvesource matches it against the current list, and missingSource builds on
 * that.
 */
#include "recorder/logic/inputdevices.h"

#include <algorithm>

std::optional<int> finddevice(const std::vector<std::string>& descriptions, const std::string& devicename)
{
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        if (descriptions[i] == devicename)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> initialrow(const std::vector<std::string>& descriptions, const std::string& devicename)
{
    std::optional<int> row;
    // A single device is not selected by itself; it takes a matching saved name.
    if (descriptions.size() > 1)
        row = 0;
    if (!devicename.empty())
        for (std::size_t i = 0; i < descriptions.size(); ++i)
            if (descriptions[i] == devicename)
                row = static_cast<int>(i);
    return row;
}

int okresult(std::optional<int> row)
{
    // Row 0 gives 100, and no row gives 99, which choicefor takes as no change.
    return 100 + row.value_or(-1);
}

std::optional<TCaptureSource> choicefor(int result, const std::vector<TCaptureSource>& shown)
{
    if (result == dialogcancel || result < 100)
        return std::nullopt;
    // Results below 100 are gone by now, so the difference cannot be negative: 102 is row 2.
    const auto row = static_cast<std::size_t>(result - 100);
    if (row >= shown.size())
        return std::nullopt;
    return shown[row];
}

TCaptureSource choiceatstartup(const std::vector<TCaptureSource>& current, const std::string& devicename)
{
    if (devicename.empty())
        return {};
    if (const auto index = finddevice(descriptionsof(current), devicename))
        return current[static_cast<std::size_t>(*index)];
    // The empty name leaves resolvesource only the description to find the source by.
    return {{}, devicename};
}

std::optional<TCaptureSource> resolvesource(const std::vector<TCaptureSource>& current, const TCaptureSource& chosen)
{
    if (chosen.name.empty() && chosen.description.empty())
        return chosen;
    const auto byname = std::find_if(current.begin(), current.end(), [&](const TCaptureSource& source) {
        // An empty chosen name must match nothing here, or a listed source without a name would
        // win over the description.
        return !chosen.name.empty() && source.name == chosen.name;
    });
    if (byname != current.end())
        return *byname;
    const auto bydescription = std::find_if(current.begin(), current.end(), [&](const TCaptureSource& source) {
        return source.description == chosen.description;
    });
    if (bydescription != current.end())
        return *bydescription;
    return std::nullopt;
}

std::optional<std::string> missingSource(const std::vector<TCaptureSource>& current, const TCaptureSource& chosen)
{
    if (current.empty() || resolvesource(current, chosen))
        return std::nullopt;
    return chosen.description.empty() ? chosen.name : chosen.description;
}

std::string inputLabelText(const TCaptureSource& chosen, bool missing)
{
    if (chosen.name.empty() && chosen.description.empty())
        return "Default input";
    const std::string& shown = chosen.description.empty() ? chosen.name : chosen.description;
    return missing ? shown + " " + missingInputMark : shown;
}

std::vector<std::string> descriptionsof(const std::vector<TCaptureSource>& sources)
{
    std::vector<std::string> descriptions;
    for (const TCaptureSource& source : sources)
        descriptions.push_back(source.description);
    return descriptions;
}
