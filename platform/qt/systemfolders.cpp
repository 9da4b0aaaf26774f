#include "platform/qt/systemfolders.h"

#include "platform/qt/systemroutines.h"

bool TSystemFolders::fileexists(const std::string& path) const
{
    return ::fileexists(path);
}

bool TSystemFolders::folderexists(const std::string& path) const
{
    return ::folderexists(path);
}

bool TSystemFolders::createfolder(const std::string& path)
{
    return ::createfolder(path);
}

std::string TSystemFolders::createfolders(const std::string& path)
{
    return ::createfolders(path);
}
