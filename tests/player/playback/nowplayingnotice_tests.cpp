// New stream titles are told to the desktop only when asked for and while the window is out of
// sight, each title once.
#include "player/playback/nowplayingnotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TNowPlaying playing(const std::string& station)
{
    TNowPlaying now;
    now.station = station;
    now.index = station.empty() ? 0 : 1;
    now.phase = PlaybackPhase::playing;
    return now;
}

struct NoticeRig {
    bool watched = false;
    std::vector<std::string> told;
    TitleNotice notice{
        {[this] { return watched; },
         [this](const std::string& summary, const std::string& body) { told.push_back(summary + " | " + body); }}};
    TNowPlaying now = playing("Jazz FM");

    void title(const std::string& text)
    {
        now.title = text;
        notice.nowplayingchanged(now, {.title = true});
    }
};

}  // namespace

TEST(TitleNotice, IsOffUntilChosen)
{
    NoticeRig rig;
    EXPECT_FALSE(rig.notice.enabled());
    rig.title("Miles Davis - So What");
    EXPECT_TRUE(rig.told.empty());
}

TEST(TitleNotice, TellsANewTitleOnlyWhileTheWindowIsOutOfSight)
{
    const struct {
        bool watched;
        PlaybackPhase phase;
        bool told;
    } cases[] = {
        {false, PlaybackPhase::playing, true},
        {false, PlaybackPhase::starting, true},
        {true, PlaybackPhase::playing, false},
        {false, PlaybackPhase::stopped, false},
    };
    for (const auto& c : cases) {
        NoticeRig rig;
        rig.notice.setEnabled(true);
        rig.watched = c.watched;
        rig.now.phase = c.phase;
        rig.title("Miles Davis - So What");
        EXPECT_EQ(rig.told,
                  c.told ? std::vector<std::string>{"Jazz FM | Miles Davis - So What"} : std::vector<std::string>{})
            << c.watched << static_cast<int>(c.phase);
    }
}

TEST(TitleNotice, EachTitleOnceAndAgainOnlyForAnotherStation)
{
    NoticeRig rig;
    rig.notice.setEnabled(true);
    rig.title("A");
    rig.title("");  // the stream reconnects: its title is cleared and comes again
    rig.title("A");
    rig.title("B");
    rig.now.station = "Rock FM";
    rig.now.title = "B";
    rig.notice.nowplayingchanged(rig.now, {.station = true, .title = true});
    EXPECT_EQ(rig.told, (std::vector<std::string>{"Jazz FM | A", "Jazz FM | B", "Rock FM | B"}));
}

TEST(TitleNotice, ATypedAddressIsNamedByWhatTheStreamCallsItself)
{
    NoticeRig rig;
    rig.notice.setEnabled(true);
    rig.now = playing("");
    rig.now.address = "http://radio.example/live";
    rig.now.streamname = "Loopback";
    rig.title("News");
    EXPECT_EQ(rig.told, std::vector<std::string>{"Loopback | News"});
}

TEST(TitleNotice, ATitleSeenWhileWatchedIsNotToldWhenTheWindowHides)
{
    NoticeRig rig;
    rig.notice.setEnabled(true);
    rig.watched = true;
    rig.title("A");
    rig.watched = false;
    rig.notice.nowplayingchanged(rig.now, {.status = true});
    EXPECT_TRUE(rig.told.empty());
    rig.title("B");
    EXPECT_EQ(rig.told, std::vector<std::string>{"Jazz FM | B"});
}
