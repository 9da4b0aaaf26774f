/*
 * Checks where the station catalogue file is placed: beside the program or in a per-user data
 * folder. The choice depends on portable mode, the data folder's path and a fake file system that
 * holds files, records created folders and counts looks.
 */
#include "player/shell/cataloguepath.h"

#include "tests/support/fakefolders.h"

#include <gtest/gtest.h>

namespace {
const std::string program = "/media/stick/tarn/";
const std::string appdata = "/home/u/.local/share";
const std::string userfolder = "/home/u/.local/share/TarnbySoftware/ZavoravoDEvavEduzuDevava";
}

TEST(CataloguePath, PortableModeNeverLooksAtTheDataFolder)
{
    TFakeFolders folders;
    folders.files.insert(userfolder + "/stations.dat");
    EXPECT_EQ(chooseCataloguePath(program, true, appdata, folders), program + "stations.dat");
    EXPECT_EQ(folders.looks, 0);
    // An empty data folder path gives the program's file too, even without portable mode.
    EXPECT_EQ(chooseCataloguePath(program, false, "", folders), program + "stations.dat");
}

TEST(CataloguePath, AnExistingPerUserFileWins)
{
    TFakeFolders folders;
    folders.files = {program + "stations.dat", userfolder + "/stations.dat"};
    EXPECT_EQ(chooseCataloguePath(program, false, appdata, folders), userfolder + "/stations.dat");
    EXPECT_TRUE(folders.folders.empty());
}

TEST(CataloguePath, TheFirstRunCreatesBothFolders)
{
    TFakeFolders folders;
    // The path is returned although no such file exists yet; only the folders are made.
    EXPECT_EQ(chooseCataloguePath(program, false, appdata, folders), userfolder + "/stations.dat");
    EXPECT_EQ(folders.folders, (std::set<std::string>{appdata + "/TarnbySoftware", userfolder}));
}

TEST(CataloguePath, FoldersThatCannotBeMadeKeepTheProgramFile)
{
    TFakeFolders folders;
    folders.cancreate = false;
    EXPECT_EQ(chooseCataloguePath(program, false, appdata, folders), program + "stations.dat");
}
