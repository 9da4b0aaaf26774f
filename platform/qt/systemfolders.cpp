#include "platform/qt/systemfolders.h"

#include "platform/qt/systemroutines.h"

bool TSystemFolders::fileExists(const std::string& path) const
{
    return ::fileExists(path);
}

bool TSystemFolders::folderExists(const std::string& path) const
{
    return ::folderExists(path);
}

bool TSystemFolders::createFolder(const std::string& path)
{
    return ::createFolder(path);
}

std::string TSystemFolders::createFolders(const std::string& path)
{
    return ::createFolders(path);
}
