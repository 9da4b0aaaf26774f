#include "player/shell/cataloguepath.h"

#include "common/paths.h"

std::string choosecataloguepath(const std::string& programFolder, bool portable, const std::string& appdatafolder,
                                IFolders& folders)
{
    const std::string programfile = joinPath(programFolder, "stations.dat");
    if (portable || appdatafolder.empty())
        return programfile;
    const std::string userfolder = joinPath(appdatafolder, playerdatasubfolder);
    const std::string userfile = joinPath(userfolder, "stations.dat");
    if (folders.fileExists(userfile))
        return userfile;
    const std::string companyfolder = joinPath(appdatafolder, "TarnbySoftware");
    if (!folders.folderExists(companyfolder))
        folders.createFolder(companyfolder);  // a failure shows in the next test
    if (folders.folderExists(userfolder) || folders.createFolder(userfolder))
        return userfile;
    return programfile;
}
