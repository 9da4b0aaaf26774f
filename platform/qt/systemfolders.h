#pragma once
#include "player/shell/cataloguepath.h"

// The catalogue path rule's folder operations on the real disk.
class TSystemDataFolders final : public IDataFolders {
public:
    bool fileexists(const std::string& path) override;
    bool folderexists(const std::string& path) override;
    bool createfolder(const std::string& path) override;
};
