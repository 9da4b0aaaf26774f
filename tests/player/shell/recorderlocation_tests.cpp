/*
 * Checks which path findRecorder returns when the recorder could be in several places. Each test
 * fills one set with files that exist and another with files that may run, turns them into a
 * search and compares the answer. The program's own folder and the install folder are matched by
 * existence, the path list by the right to run, so the set that holds a name shows which stage
 * found it.
 */
#include "player/shell/recorderlocation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Files that exist, and those of them that may be run.
struct TFiles {
    std::set<std::string> files;
    std::set<std::string> executables;

    // The predicates read the sets through this at call time, so the TFiles must outlive the
    // search.
    RecorderSearch search(std::string path) const
    {
        return {"/opt/tarn/", "/usr/local/bin", std::move(path),
                [this](const std::string& file) { return files.count(file) > 0; },
                [this](const std::string& file) { return executables.count(file) > 0; }};
    }
};

TEST(FindRecorder, OwnFolderThenInstallFolderThenPath)
{
    TFiles disk;
    disk.files = {"/usr/local/bin/zededirarerovidor", "/opt/tarn/zededirarerovidor"};
    disk.executables = {"/usr/bin/zededirarerovidor"};
    EXPECT_EQ(findRecorder(disk.search("/usr/bin")), "/opt/tarn/zededirarerovidor");
    disk.files.erase("/opt/tarn/zededirarerovidor");
    EXPECT_EQ(findRecorder(disk.search("/usr/bin")), "/usr/local/bin/zededirarerovidor");
    disk.files.clear();
    EXPECT_EQ(findRecorder(disk.search("/usr/bin")), "/usr/bin/zededirarerovidor");
}

TEST(FindRecorder, PathIsSearchedInOrderForAProgramThatMayRun)
{
    TFiles disk;
    disk.files = {"/a/zededirarerovidor"};
    disk.executables = {"/b/zededirarerovidor", "/c/zededirarerovidor"};
    EXPECT_EQ(findRecorder(disk.search("/a:/b/:/c")), "/b/zededirarerovidor");
    EXPECT_EQ(findRecorder(disk.search("/c:/b")), "/c/zededirarerovidor");
}

TEST(FindRecorder, NothingFoundIsEmpty)
{
    TFiles disk;
    // An empty entry joined to the program name could give either of these, so searching one would
    // find something.
    disk.executables = {"zededirarerovidor", "/zededirarerovidor"};
    // Empty entries (the current folder) are not searched.
    for (const char* path : {"", ":", "::", "/x:"})
        EXPECT_EQ(findRecorder(disk.search(path)), "") << path;
}

TEST(FindRecorder, AnUnknownInstallFolderIsSkipped)
{
    TFiles disk;
    disk.files = {"zededirarerovidor"};
    RecorderSearch search = disk.search("");
    search.installBinFolder.clear();
    // With both folders empty the bare name must not be looked up, though it exists.
    search.programFolder.clear();
    EXPECT_EQ(findRecorder(search), "");
}

}  // namespace
