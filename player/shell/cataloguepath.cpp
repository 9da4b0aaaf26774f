/*
 * Tries the places for stations.dat in order and returns at the first that fits, so folders are
 * created only when no earlier case applied. The returned file need not exist yet.
 */
#include "player/shell/cataloguepath.h"

#include "common/paths.h"

std::string chooseCataloguePath(const std::string& programFolder, bool portable, const std::string& userDataFolder,
                                IFolders& folders)
{
    const std::string programFile = joinPath(programFolder, "stations.dat");
    if (portable || userDataFolder.empty())
        return programFile;
    const std::string userFolder = joinPath(userDataFolder, playerDataSubfolder);
    const std::string userFile = joinPath(userFolder, "stations.dat");
    if (folders.fileExists(userFile))
        return userFile;
    // The subfolder lies two levels down, so its parent must exist before it can be made.
    const std::string companyFolder = joinPath(userDataFolder, "TarnbySoftware");
    if (!folders.folderExists(companyFolder))
        folders.createFolder(companyFolder);  // a failure shows in the next test
    if (folders.folderExists(userFolder) || folders.createFolder(userFolder))
        return userFile;
    return programFile;
}
