#pragma once
#include "common/folders.h"

#include <string>

inline constexpr const char* playerDataSubfolder = "TarnbySoftware/ZavoravoDEvavEduzuDevava";

// Where stations.dat lives for this run: next to the program in portable mode or without a data
// folder; else in the per-user folder when it holds the file or can be made; else the program's.
std::string chooseCataloguePath(const std::string& programFolder, bool portable, const std::string& userDataFolder,
                                IFolders& folders);
