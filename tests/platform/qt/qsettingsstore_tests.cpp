/*
 * Writes and reads PlayerSettings through QtSettingsStore and a real ini file in a temporary
 * folder. SetUp points QSettings at that folder, so it must run before a store is made. The tests
 * then either write through a store and look at the file's text, or plant text with writeini and
 * look at what readback makes of it.
 */
#include "platform/qt/qsettingsstore.h"
#include "player/shell/playersettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class QSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The path is static to QSettings: it holds for the whole process, but only for objects
        // made after the call.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    // QSettings builds this path itself from the organisation and application names, so both parts
    // must match those given to the store.
    QString inipath() const { return folder.filePath("TarnbySoftware/ZavoravoDEvavEduzuDevava.ini"); }
    void writeini(const QByteArray& contents)
    {
        QDir().mkpath(folder.filePath("TarnbySoftware"));
        QFile file(inipath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    PlayerSettings readback()
    {
        QtSettingsStore store("TarnbySoftware", "ZavoravoDEvavEduzuDevava");
        PlayerSettings settings;
        readPlayerSettings(store, settings,
                           [](const std::string& path) { return QDir(QString::fromStdString(path)).exists(); });
        return settings;
    }
    QTemporaryDir folder;
};
}

TEST_F(QSettingsStoreTest, ValuesWrittenAsStringsReadBack)
{
    QtSettingsStore store("TarnbySoftware", "ZavoravoDEvavEduzuDevava");
    EXPECT_FALSE(store.exists());

    PlayerSettings settings;
    settings.silencedNotices = {"mpv"};
    settings.showRadio = false;
    settings.bandwidth = 2;
    settings.saveFolder = folder.path().toStdString();
    settings.selectedRow = 7;
    settings.left = 11;
    settings.top = 22;
    settings.width = 700;
    settings.height = 510;
    writePlayerSettings(store, settings);
    EXPECT_TRUE(store.exists());

    QFile file(inipath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    EXPECT_TRUE(ini.contains("Bandwidth=2")) << ini.constData();
    EXPECT_TRUE(ini.contains("ShowRadio=0"));
    EXPECT_TRUE(ini.contains("LBTopIndex=-1"));

    const auto back = readback();
    EXPECT_EQ(back.silencedNotices, SilencedNotices{"mpv"});
    // Silenced notices are stored as one 0 or 1 each: "mpv" gives NoMPMsg=1, and NoRAMsg stays 0.
    EXPECT_TRUE(ini.contains("NoMPMsg=1"));
    EXPECT_TRUE(ini.contains("NoRAMsg=0"));
    EXPECT_FALSE(back.showRadio);
    EXPECT_EQ(back.bandwidth, 2);
    EXPECT_EQ(back.saveFolder, settings.saveFolder);
    EXPECT_EQ(back.selectedRow, 7);
    EXPECT_EQ(back.left, 11);
    EXPECT_EQ(back.height, 510);
}

TEST_F(QSettingsStoreTest, BadValuesFollowTheFallbackRules)
{
    // QSettings splits a value at an unquoted comma into a list, so Top=1,5 does not come back as
    // one plain string.
    writeini("[General]\nBandwidth=7\nShowRadio=yes\nLBIndex=abc\nLBTopIndex=2\nLeft=12\nTop=1,5\n"
             "Width=900\nSaveDir=/no/such/folder\nLinkToRecorder=\n");
    const auto settings = readback();
    // 7 is outside 0 to 2 and falls back to 0; below, "abc" falls back to -1 while the good
    // LBTopIndex beside it is kept.
    EXPECT_EQ(settings.bandwidth, 0);
    EXPECT_FALSE(settings.showRadio);
    EXPECT_EQ(settings.selectedRow, -1);
    EXPECT_EQ(settings.topRow, 2);
    EXPECT_EQ(settings.left, 12);
    EXPECT_FALSE(settings.top.has_value());
    EXPECT_FALSE(settings.width.has_value());  // not read after the bad Top
    EXPECT_EQ(settings.saveFolder, "");
    EXPECT_TRUE(settings.linkToRecorder);
}

TEST_F(QSettingsStoreTest, GarbageInTheFileNeverBreaksReading)
{
    QByteArray junk;
    // 7919 is odd, so each run of 256 steps gives every byte value once, line ends and brackets
    // included; 4096 bytes make 16 such runs.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919 + 13) % 256);
    writeini("[General\n\xff\xfe=\n=\nLBIndex=@Variant(\\0\\0\\0\\x7f)\n" + junk);
    const auto settings = readback();
    // Reading got through; whatever it made of the junk, the values are in their ranges.
    EXPECT_GE(settings.bandwidth, 0);
    EXPECT_LE(settings.bandwidth, 2);
    // A missing Top ends the reading, so Width cannot be present beside a Left without a Top.
    EXPECT_FALSE(settings.left.has_value() && !settings.top.has_value() && settings.width.has_value());
}
