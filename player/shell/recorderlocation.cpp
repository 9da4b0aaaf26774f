#include "player/shell/recorderlocation.h"

#include "common/paths.h"

std::string findrecorder(const TRecorderSearch& search)
{
    for (const std::string* folder : {&search.programFolder, &search.installbinfolder}) {
        if (folder->empty())
            continue;
        const std::string candidate = joinPath(*folder, recorderfilename);
        if (search.isfile(candidate))
            return candidate;
    }
    std::size_t start = 0;
    while (start <= search.path.size()) {
        std::size_t end = search.path.find(':', start);
        if (end == std::string::npos)
            end = search.path.size();
        // An empty entry would mean the current folder, which a started program should not depend on.
        if (end > start) {
            const std::string candidate = joinPath(search.path.substr(start, end - start), recorderfilename);
            if (search.isexecutable(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}
