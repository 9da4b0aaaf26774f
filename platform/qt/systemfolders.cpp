#include "platform/qt/systemfolders.h"

#include "platform/qt/systemroutines.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool SystemFolders::fileExists(const std::string& path) const
{
    return ::fileExists(path);
}

bool SystemFolders::folderExists(const std::string& path) const
{
    return ::folderExists(path);
}

bool SystemFolders::createFolder(const std::string& path)
{
    return ::createFolder(path);
}

std::string SystemFolders::createFolders(const std::string& path)
{
    return ::createFolders(path);
}

std::string SystemFolders::whyNotWritable(const std::string& path) const
{
    // A file made and removed at once: the only answer that holds for every user and file system
    // (permissions do not stop root, a read-only mount or a pseudo file system stops everyone).
    std::string probe = path + "/.write-test-XXXXXX";
    const int file = ::mkstemp(probe.data());
    if (file < 0)
        return std::strerror(errno);
    ::close(file);
    ::unlink(probe.c_str());
    return {};
}
