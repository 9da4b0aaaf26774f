#include "platform/qt/systemfolders.h"

#include "platform/qt/systemroutines.h"

bool TSystemDataFolders::fileexists(const std::string& path)
{
    return ::fileexists(path);
}

bool TSystemDataFolders::folderexists(const std::string& path)
{
    return ::folderexists(path);
}

bool TSystemDataFolders::createfolder(const std::string& path)
{
    return ::createfolder(path);
}
