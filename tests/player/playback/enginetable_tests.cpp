// The engine table: every engine once, with the notices, messages and settings keys the program has
// always shown and stored.
#include "player/playback/enginetable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
TEST(EngineTable, ListsEachEngineOnceInTheOrderOfItsNotices)
{
    std::vector<std::string> names;
    // Order does not matter for modules. Three rows giving three different names here proves that
    // no two engines share a module.
    std::set<std::string> modules;
    for (const EngineRow& row : engineTable()) {
        names.emplace_back(row.name);
        modules.emplace(row.module);
        // Compares addresses, so the lookup must return the row in the table itself and not a
        // copy.
        EXPECT_EQ(findEngine(row.name), &row) << row.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mpv", "gstreamer", "mpris"}));
    EXPECT_EQ(modules, (std::set<std::string>{"mpv", "gstreamer", "mpris"}));
    // An unknown name gives null, which callers have to check before using the row.
    EXPECT_EQ(findEngine("winamp"), nullptr);
}

struct RowCase {
    const char* name;
    EngineCapabilities capabilities;
    const char* requiredNotice;
    // Only whether a download link exists; the address itself is checked in the last test.
    bool link;
    // The key under which a silenced notice is stored. Renaming it would bring back notices that
    // users have already turned off.
    const char* silenceSetting;
    const char* missingMessage;
};

// The mpris row has no notice, key or message, so the table has nothing to say when the remote
// player is missing.
TEST(EngineTable, EachRowSaysWhatTheEngineIsAndWhatIsToldWhenItIsMissing)
{
    const RowCase cases[] = {
        {"mpv",
         {.drawsVideo = true},
         "This program requires the built-in player (libmpv)",
         false,
         "NoMPMsg",
         "The built-in player (libmpv) is not present"},
        {"gstreamer",
         {.drawsVideo = true},
         "This program requires the GStreamer player",
         true,
         "NoRAMsg",
         "The GStreamer player is not present"},
        {"mpris", {.remotePlayer = true}, "", false, "", ""},
    };
    for (const RowCase& c : cases) {
        const EngineRow* row = findEngine(c.name);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->capabilities, c.capabilities) << c.name;
        EXPECT_EQ(row->requiredNotice, c.requiredNotice) << c.name;
        EXPECT_EQ(!row->downloadUrl.empty(), c.link) << c.name;
        EXPECT_EQ(row->silenceSetting, c.silenceSetting) << c.name;
        EXPECT_EQ(row->missingMessage, c.missingMessage) << c.name;
    }
}

TEST(EngineTable, PlaybinsNoticeLinksToTheGStreamerPlugIns)
{
    EXPECT_EQ(findEngine("gstreamer")->downloadUrl, "https://gstreamer.freedesktop.org/download/");
}
}  // namespace
