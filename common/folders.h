#pragma once
#include <string>

// The port to the disk's folders, as the catalogue path rule and the recording control use them.
class IFolders {
public:
    virtual ~IFolders() = default;
    virtual bool fileExists(const std::string& path) const = 0;
    // True when the path, less one trailing separator, names an existing folder.
    virtual bool folderExists(const std::string& path) const = 0;
    // Creates one folder (its parent must exist); true when it exists afterwards.
    virtual bool createFolder(const std::string& path) = 0;
    // Creates the folder with every missing folder above it; empty on success, else the reason.
    virtual std::string createFolders(const std::string& path) = 0;
    // Empty when new files can be made in the existing folder, else the reason.
    virtual std::string whyNotWritable(const std::string& path) const = 0;
};
