#include "player/shell/cataloguepath.h"

#include "common/paths.h"

std::string choosecataloguepath(const std::string& programfolder, bool portable, const std::string& appdatafolder,
                                IFolders& folders)
{
    const std::string programfile = joinpath(programfolder, "stations.dat");
    if (portable || appdatafolder.empty())
        return programfile;
    const std::string userfolder = joinpath(appdatafolder, playerdatasubfolder);
    const std::string userfile = joinpath(userfolder, "stations.dat");
    if (folders.fileexists(userfile))
        return userfile;
    const std::string companyfolder = joinpath(appdatafolder, "TarnbySoftware");
    if (!folders.folderexists(companyfolder))
        folders.createfolder(companyfolder);  // a failure shows in the next test
    if (folders.folderexists(userfolder) || folders.createfolder(userfolder))
        return userfile;
    return programfile;
}
