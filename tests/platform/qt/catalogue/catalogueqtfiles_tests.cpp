/*
 * Runs QtCatalogueFiles against real files in temporary folders: a catalogue saved and loaded
 * again, a read cut at its limit, and a replacement that runs out of room. The tables come from
 * one numbered-name builder, so a name shows which station was read. The last test lowers the file
 * size limit of the whole process, so it does so only within an inner scope.
 */
#include "platform/qt/catalogue/catalogueqtfiles.h"
#include "player/catalogue/cataloguefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {
StationTable tableof(int count, const std::string& prefix)
{
    StationTable table;
    for (int i = 1; i <= count; ++i)
        table.append().name.setText(prefix + std::to_string(i));
    return table;
}

// Limits the size of any file this process writes, the way a full disk stops a write part way.
class TFileSizeLimit {
public:
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    // SIGXFSZ is ignored because by default it would end the test process; ignored, the write
    // returns an error instead.
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Fprevious);
        Fprevioushandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Fprevious;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Fprevious);
        std::signal(SIGXFSZ, Fprevioushandler);
    }

private:
    rlimit Fprevious{};
    void (*Fprevioushandler)(int) = nullptr;
};
}

TEST(CatalogueQtFiles, SaveAndLoadThroughTheDisk)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("stations.dat").toStdString();
    QtCatalogueFiles files;
    EXPECT_EQ(files.readFile(path, 1000), std::nullopt);

    saveCatalogue(tableof(500, "Station "), files, path);
    EXPECT_EQ(QFile(QString::fromStdString(path)).size(), 429858);
    StationTable loaded;
    loadCatalogue(loaded, files, path, folder.path().toStdString());
    ASSERT_EQ(loaded.count(), 500);
    // Stations count from 1, as in tableof, so 500 is the last one.
    EXPECT_EQ(loaded.station(500).name.text(), "Station 500");
}

TEST(CatalogueQtFiles, ReadingStopsAtTheLimit)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("big.dat").toStdString();
    QFile big(QString::fromStdString(path));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(3 * 1024 * 1024, 'x'));
    big.close();
    QtCatalogueFiles files;
    EXPECT_EQ(files.readFile(path, 1000)->size(), 1000u);
    // No limit at all: the whole file.
    EXPECT_EQ(files.readFile(path, static_cast<std::size_t>(-1))->size(), 3u * 1024 * 1024);
}

TEST(CatalogueQtFiles, ASaveThatFailsPartWayLeavesThePreviousCatalogue)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("stations.dat").toStdString();
    QtCatalogueFiles files;
    saveCatalogue(tableof(3, "Old "), files, path);
    // The 1 MiB read limit exceeds both catalogues, so the later comparison covers the whole file.
    const auto before = files.readFile(path, 1 << 20);

    {
        const TFileSizeLimit limit(100 * 1024);  // the new catalogue needs 429,858 bytes
        EXPECT_FALSE(files.replaceFile(path, encodeCatalogue(tableof(500, "New "))));
    }
    EXPECT_EQ(files.readFile(path, 1 << 20), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"stations.dat"});  // no leftovers
}
