// The player and the recorder as a user runs them: installed side by side, on a desktop with a
// window manager and a sound server, playing a loopback station.
#include "tests/e2e/coupling/bothprograms.h"

namespace {

// A filter the user saved hides the station, and the name is typed in another case: the station
// is recorded all the same, and the filter stays.
TEST_F(BothPrograms, ScheduledRecordingOfOneMinute)
{
    setplayersetting(QStringLiteral("FavoritesOnly"), QStringLiteral("1"));
    startplayer({QStringLiteral("RECORD"), QStringLiteral("1"), QStringLiteral("radio"), QStringLiteral("CAFÉ"),
                 QStringLiteral("ørsted")});
    ASSERT_TRUE(eventually([&] { return link.findWindow(recorderTitle).has_value(); }, 30000));
    // The recorder is started plain and handed its minutes over its own channel.
    EXPECT_EQ(running(recorderpath()), std::vector<QStringList>{QStringList{}});
    EXPECT_TRUE(eventually([&] { return docked(); }, 10000));
    const qint64 docktime = Fclock.elapsed();

    ASSERT_TRUE(eventually([&] { return running(recorderpath()).empty(); }, 120000));
    const qint64 recorderend = Fclock.elapsed();
    ASSERT_TRUE(Fplayer.waitForFinished(60000));
    const qint64 playerend = Fclock.elapsed();
    EXPECT_EQ(Fplayer.exitCode(), 0);
    std::printf("e2e timings: docked %.1f s, recorder ended %.1f s, player ended %.1f s after start\n",
                double(docktime) / 1000, double(recorderend) / 1000, double(playerend) / 1000);
    // One minute of recording plus the recorder's start; the player's quit tick is 63 s after
    // its first showing.
    EXPECT_GT(recorderend, 59000);
    EXPECT_GE(playerend, 63000);
    EXPECT_LT(playerend, 90000);
    EXPECT_LE(recorderend, playerend);  // the two ends may fall into one look at the processes

    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    const QString file = root.filePath(QStringLiteral("home/Documents/TBAR audio recordings/")) + files.first();
    EXPECT_TRUE(decodescleanly(file));
    EXPECT_NEAR(duration(file), 60.0, 1.0);
    const std::vector<float> sound = decodedmono(file);
    ASSERT_GT(sound.size(), 48000u * 50);
    // The middle of the recording: the station's tone, not silence and not the test sines.
    const std::vector<float> middle(sound.begin() + 48000 * 20, sound.begin() + 48000 * 40);
    double energy = 0;
    for (const float sample : middle)
        energy += double(sample) * sample;
    EXPECT_GT(std::sqrt(energy / double(middle.size())), 0.05);
    EXPECT_GT(medianshare(middle, tonehz), 0.5);
    EXPECT_LT(medianshare(middle, 440), 0.05);
    EXPECT_LT(medianshare(middle, 1000), 0.05);
    QSettings settings(root.filePath(QStringLiteral("config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini")),
                       QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("FavoritesOnly")).toString(), QStringLiteral("1"));
}

TEST_F(BothPrograms, LinkedRecorderFollowsThePlayerAndEndsWithIt)
{
    startplayer({});
    ASSERT_TRUE(eventually([&] { return link.findWindow(recorderTitle).has_value(); }, 30000));
    EXPECT_EQ(running(recorderpath()), std::vector<QStringList>{QStringList{}});
    ASSERT_TRUE(eventually([&] { return docked(); }, 10000));
    const WindowId player = *link.findWindow(playertitle);
    const WindowId recorder = *link.findWindow(recorderTitle);

    link.minimise(player);
    EXPECT_TRUE(eventually([&] { return link.isMinimised(player) && link.isMinimised(recorder); }, 10000));
    link.restore(player);
    EXPECT_TRUE(eventually([&] { return !link.isMinimised(player) && !link.isMinimised(recorder); }, 10000));

    link.move(player, 200, 40);
    EXPECT_TRUE(eventually([&] { return link.outerBounds(player)->left == 200 && docked(); }, 10000));

    // The ordinary shut-down (as File > Quit) ends the recorder without its close query.
    Fplayer.terminate();
    ASSERT_TRUE(Fplayer.waitForFinished(30000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(eventually([&] { return running(recorderpath()).empty(); }, 10000));
    std::printf("e2e timings: recorder ended %.1f s after the player\n", double(clock.elapsed()) / 1000);
}

}  // namespace
