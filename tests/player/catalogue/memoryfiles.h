/*
 * An ICatalogueFiles for tests, which seed files, run the code under test and then look at files
 * and writes.
 */
#pragma once
#include "player/catalogue/cataloguefiles.h"

#include <map>

// Files kept in memory, with a switch to make every replace fail.
class TMemoryFiles final : public ICatalogueFiles {
public:
    std::map<std::string, std::string> files;
    bool failwrites = false;
    int writes = 0;

    std::optional<std::string> readfile(const std::string& path, std::size_t maxbytes) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return found->second.substr(0, maxbytes);
    }

    bool replacefile(const std::string& path, std::string_view contents) override
    {
        // Counted before the switch is looked at, so refused attempts count too, though they leave
        // files unchanged.
        ++writes;
        if (failwrites)
            return false;
        files[path] = std::string(contents);
        return true;
    }
};
