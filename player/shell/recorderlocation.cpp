/*
 * Takes the first hit: the two fixed folders come before PATH, so a copy beside the player wins
 * over one on PATH.
 */
#include "player/shell/recorderlocation.h"

#include "common/paths.h"

std::string findRecorder(const RecorderSearch& search)
{
    for (const std::string* folder : {&search.programFolder, &search.installBinFolder}) {
        if (folder->empty())
            continue;
        const std::string candidate = joinPath(*folder, recorderFileName);
        if (search.isFile(candidate))
            return candidate;
    }
    std::size_t start = 0;
    // With "/a::/b" the entries start at 0, 3 and 4; the one at 3 ends where it starts and is
    // skipped.
    while (start <= search.path.size()) {
        std::size_t end = search.path.find(':', start);
        if (end == std::string::npos)
            end = search.path.size();
        // An empty entry would mean the current folder, which a started program should not depend on.
        if (end > start) {
            const std::string candidate = joinPath(search.path.substr(start, end - start), recorderFileName);
            if (search.isExecutable(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}
