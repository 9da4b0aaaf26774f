#pragma once
#include <string>

// The folder operations the catalogue path rule needs.
class IDataFolders {
public:
    virtual ~IDataFolders() = default;
    virtual bool fileexists(const std::string& path) = 0;
    virtual bool folderexists(const std::string& path) = 0;
    virtual bool createfolder(const std::string& path) = 0;  // true when it exists afterwards
};

inline constexpr const char* playerdatasubfolder = "TarnbySoftware/ZavoravoDEvavEduzuDevava";

// Where stations.dat lives for this run: next to the program in portable mode or without a data
// folder; else in the per-user folder when it holds the file or can be made; else the program's.
std::string choosecataloguepath(const std::string& programfolder, bool portable, const std::string& appdatafolder,
                                IDataFolders& folders);
