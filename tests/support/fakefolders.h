#pragma once
#include "common/folders.h"

#include <set>
#include <string>

// Folders and files that exist only in the test; counts every look at them.
class TFakeFolders final : public IFolders {
public:
    std::set<std::string> files;
    std::set<std::string> folders;
    bool cancreate = true;
    std::set<std::string> unwritable;  // folders that exist but take no new files
    mutable int looks = 0;

    bool fileExists(const std::string& path) const override
    {
        ++looks;
        return files.contains(path);
    }
    bool folderExists(const std::string& path) const override
    {
        ++looks;
        return folders.contains(path);
    }
    bool createFolder(const std::string& path) override
    {
        if (cancreate)
            folders.insert(path);
        return cancreate;
    }
    std::string createFolders(const std::string& path) override
    {
        if (!cancreate)
            return "Permission denied";
        folders.insert(path);
        return {};
    }
    std::string whyNotWritable(const std::string& path) const override
    {
        return unwritable.contains(path) ? "Permission denied" : std::string();
    }
};
