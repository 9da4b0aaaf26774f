/*
 * Checks how a directory station is turned into the fields of the user's catalogue.
 * mapDirectoryStation returns the fields with a refusal text, which is empty when the station can
 * be taken. The mapping tests start from station(), a filled-in example, and change it where
 * needed. iso8601DateTime, which reads the directory's times, is checked on its own at the end.
 */
#include "common/tdatetime.h"
#include "player/directory/directorymapping.h"

#include <gtest/gtest.h>

namespace {
DirectoryStation station()
{
    DirectoryStation s;
    s.stationUuid = "u-1";
    s.name = "Jazz One";
    s.url = "http://a.test/listen.pls";
    s.urlResolved = "http://a.test/stream";
    s.homepage = "http://a.test/";
    s.tags = " jazz , blues";
    s.country = "France";
    s.countryCode = "FR";
    s.language = "french,english";
    s.bitrate = 128;
    s.lastChangeTime = "2024-01-05T12:00:00Z";
    return s;
}
}

TEST(DirectoryMapping, FillsTheCatalogueFields)
{
    // The resolved address wins over the listed one, and of a list only the first entry is kept,
    // trimmed: " jazz , blues" gives "jazz". The time is taken over as written, with no shift to a
    // local zone.
    const auto mapped = mapDirectoryStation(station());
    ASSERT_EQ(mapped.refusal, "");
    const auto& f = mapped.fields;
    EXPECT_EQ(f.name, "Jazz One");
    EXPECT_EQ(f.streamUrl, "http://a.test/stream");
    EXPECT_EQ(f.homeUrl, "http://a.test/");
    EXPECT_EQ(f.language, "french");
    EXPECT_EQ(f.country, "France");
    EXPECT_EQ(f.category, "jazz");
    EXPECT_EQ(f.speed, "128k");
    EXPECT_EQ(f.description, "");
    EXPECT_FALSE(f.tv);
    ASSERT_TRUE(f.modified);
    EXPECT_DOUBLE_EQ(*f.modified, encodeDateTime({2024, 1, 5, 12, 0, 0, 0}));
}

TEST(DirectoryMapping, FallbacksAndEmptyFields)
{
    auto s = station();
    s.urlResolved = "";
    s.bitrate = 0;
    s.country = "";
    s.tags = "";
    s.language = "";
    s.lastChangeTime = "";
    // The address falls back to url and the country to its code, while a bitrate of 0 gives no
    // speed rather than "0k".
    const auto mapped = mapDirectoryStation(s);
    ASSERT_EQ(mapped.refusal, "");
    EXPECT_EQ(mapped.fields.streamUrl, "http://a.test/listen.pls");
    EXPECT_EQ(mapped.fields.speed, "");
    EXPECT_EQ(mapped.fields.country, "FR");
    EXPECT_EQ(mapped.fields.category, "");
    EXPECT_EQ(mapped.fields.language, "");
    EXPECT_FALSE(mapped.fields.modified);

    // Kept whole: the record holds a stand-in, the catalogue's companion file the address.
    s.homepage = "http://a.test/" + std::string(300, 'h');
    // 314 bytes pass here, though a stream address may have no more than 254.
    EXPECT_EQ(mapDirectoryStation(s).fields.homeUrl, s.homepage);
}

TEST(DirectoryMapping, TakesTheLogoOnlyFromAWebAddress)
{
    // Spaces around an address are trimmed, but a space inside it, a scheme other than http or
    // https, or a length of 2114 bytes leaves the logo empty.
    const std::pair<std::string, std::string> cases[] = {
        {" https://a.test/logo.png ", "https://a.test/logo.png"},
        {"http://a.test/x.ico", "http://a.test/x.ico"},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"data:image/png;base64,AAAA", ""},
        {"javascript:alert(1)", ""},
        {"http://a.test/a b.png", ""},
        {"http://a.test/" + std::string(2100, 'x'), ""},
    };
    for (const auto& [favicon, logo] : cases) {
        DirectoryStation s = station();
        s.favicon = favicon;
        EXPECT_EQ(mapDirectoryStation(s).fields.logo, logo) << favicon;
    }
}

TEST(DirectoryMapping, RefusesWhatCannotBeStoredWhole)
{
    struct Case {
        const char* what;
        std::string name;
        std::string url;
        bool refused;
    };
    const Case cases[] = {
        {"empty name", "", "http://a.test/s", true},
        {"blank name", "  ", "http://a.test/s", true},
        {"no address", "A", "", true},
        {"254 bytes fit", "A", "http://a.test/" + std::string(254 - 14, 'x'), false},
        {"255 bytes do not", "A", "http://a.test/" + std::string(255 - 14, 'x'), true},
        {"javascript", "A", "javascript:alert(1)", true},
        {"file", "A", "file:///etc/passwd", true},
        {"rtmp", "A", "rtmp://a.test/live", false},
    };
    for (const auto& c : cases) {
        auto s = station();
        s.name = c.name;
        s.urlResolved = c.url;
        // Emptied so that url cannot step in for a refused urlResolved.
        s.url = "";
        const auto mapped = mapDirectoryStation(s);
        EXPECT_EQ(!mapped.refusal.empty(), c.refused) << c.what << ": " << mapped.refusal;
    }
}

TEST(DirectoryMapping, ReadsDirectoryTimes)
{
    EXPECT_DOUBLE_EQ(*iso8601DateTime("2024-02-29T23:59:58Z"), encodeDateTime({2024, 2, 29, 23, 59, 58, 0}));
    EXPECT_DOUBLE_EQ(*iso8601DateTime("2020-06-01"), encodeDateTime({2020, 6, 1}));
    EXPECT_DOUBLE_EQ(*iso8601DateTime("2020-06-01 10:20"), encodeDateTime({2020, 6, 1, 10, 20}));
    // Both form and calendar count: 2023 had no 29 February, and months, days and seconds need two
    // digits. Above, the time may stop at the minutes or be absent, which gives midnight.
    for (const char* bad : {"", "2023-02-29T00:00:00Z", "2024-13-01", "2024-1-5", "yesterday", "2024-01-05X10:00",
                            "2024-01-05T25:00:00Z", "2024-01-05T10:00:6"})
        EXPECT_FALSE(iso8601DateTime(bad)) << bad;
}
