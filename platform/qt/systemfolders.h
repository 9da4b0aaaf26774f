#pragma once
#include "common/folders.h"

// The folders of the real disk.
class TSystemFolders final : public IFolders {
public:
    bool fileexists(const std::string& path) const override;
    bool folderexists(const std::string& path) const override;
    bool createfolder(const std::string& path) override;
    std::string createfolders(const std::string& path) override;
};
