/*
 * Puts the free file and folder routines behind the IFolders interface.
 */
#pragma once
#include "common/folders.h"

// The folders of the real disk.
class SystemFolders final : public IFolders {
public:
    bool fileExists(const std::string& path) const override;
    bool folderExists(const std::string& path) const override;
    bool createFolder(const std::string& path) override;
    std::string createFolders(const std::string& path) override;
    // Empty when a file could be made there, else the system's error text.
    std::string whyNotWritable(const std::string& path) const override;
};
