/*
 * Stands in for the disk with a map from path to contents, which a test can fill, inspect and
 * alter directly. Replacing and copying consult one shared refusal check before they touch the
 * map, so a refused write leaves the old contents whole.
 */
#pragma once
#include "player/catalogue/cataloguefiles.h"

#include <map>
#include <set>

// Files kept in memory. Writes fail for every path while failwrites is set, and for the paths
// in unwritable (with that reason).
class TMemoryFiles final : public ICatalogueFiles {
public:
    std::map<std::string, std::string> files;
    bool failwrites = false;
    std::set<std::string> unwritable;
    // Counts calls of replaceFile, refused ones included; copies and removals leave it unchanged.
    int writes = 0;

    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        // A longer file is cut to maxBytes without any sign of it: "abcdef" with 4 gives "abcd",
        // while fileSize still reports 6.
        return found->second.substr(0, maxBytes);
    }

    std::optional<std::uintmax_t> fileSize(const std::string& path) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return found->second.size();
    }

    WriteOutcome replaceFile(const std::string& path, std::string_view contents) override
    {
        ++writes;
        if (const auto refused = refusal(path))
            return *refused;
        files[path] = std::string(contents);
        return {};
    }

    WriteOutcome copyFile(const std::string& from, const std::string& to) override
    {
        const auto found = files.find(from);
        if (found == files.end())
            return WriteOutcome::failed("No such file");
        // Copying never overwrites, so a file copied onto itself fails here too.
        if (files.count(to) > 0)
            return WriteOutcome::failed("File exists");
        if (const auto refused = refusal(to))
            return *refused;
        files[to] = found->second;
        return {};
    }

    // Removal ignores failwrites and unwritable; false means the path was not there.
    bool removeFile(const std::string& path) override { return files.erase(path) > 0; }

private:
    std::optional<WriteOutcome> refusal(const std::string& path) const
    {
        if (failwrites || unwritable.count(path) > 0)
            return WriteOutcome::failed("Permission denied");
        return std::nullopt;
    }
};
