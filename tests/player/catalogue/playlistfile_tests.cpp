/*
 * Feeds playlist texts of several formats to readPlaylist() and checks the entries, the counts of
 * what was left out, the error and the notices. Most tests are tables of cases run through one
 * loop, where the label printed on failure names the case. The second argument of readPlaylist()
 * is the place the text came from, and relative entries are judged against it. The writers are
 * checked against exact text and then by reading their output back.
 */
#include "player/catalogue/playlistfile.h"

#include <gtest/gtest.h>

namespace {
struct TFileCase {
    const char* what;
    std::string text;
    std::vector<PlaylistEntry> entries;
    // Rows that expect no refused entry leave this out.
    int refused = 0;
};

}

// Used by googletest to print entries when a comparison fails. It stands outside the unnamed
// namespace, where the lookup from googletest's own code would not find it. Only title and address
// are printed, so a difference in details does not show in the message.
std::ostream& operator<<(std::ostream& out, const PlaylistEntry& entry)
{
    return out << "{" << entry.title << ", " << entry.address << "}";
}

TEST(PlaylistFile, ReadsTheFormsFoundInTheWild)
{
    const std::string here = "http://radio.test/lists/all.pls?x=1";
    // Some rows pin down less obvious rules. PLS entries are ordered by their number, so File1
    // comes before File2 though written after it, and a NumberOfEntries of 7 for two files is
    // ignored. Of five PLS files, four are no streams: refused is 4 and one entry remains. An ASX
    // entry with two references gives one station, from the first. An XSPF track without a
    // location is not counted as refused, while one with a file: address is.
    const TFileCase cases[] = {
        {"PLS as written",
         "[playlist]\nNumberOfEntries=2\nFile1=http://a.test/1\nTitle1=One\nLength1=-1\n"
         "File2=http://a.test/2\nTitle2=Two\nLength2=-1\nVersion=2\n",
         {{"One", "http://a.test/1"}, {"Two", "http://a.test/2"}}},
        {"PLS with BOM, CRLF, capitals, lowercase keys, spaces around =",
         "\xEF\xBB\xBF[PLAYLIST]\r\nfile1 = http://a.test/1 \r\ntitle1 =  One\r\nnumberofentries=1\r\n",
         {{"One", "http://a.test/1"}}},
        {"PLS with a wrong count and entries out of order",
         "[Playlist]\nNumberOfEntries=7\nFile2=http://a.test/2\nFile1=mms://a.test/1\n",
         {{"", "mms://a.test/1"}, {"", "http://a.test/2"}}},
        {"PLS without its header", "File1=http://a.test/1\nTitle1=One\n", {{"One", "http://a.test/1"}}},
        {"PLS entries that are no streams",
         "[playlist]\nFile1=file:///etc/passwd\nFile2=javascript:alert(1)\nFile3=C:\\Music\\a.mp3\n"
         "File4=\\\\server\\share\\a.mp3\nFile5=rtsp://a.test/live\n",
         {{"", "rtsp://a.test/live"}},
         4},
        {"PLS relative entries",
         "[playlist]\nFile1=stream.mp3\nFile2=/root.mp3\nFile3=//other.test/s\n",
         {{"", "http://radio.test/lists/stream.mp3"}, {"", "http://radio.test/root.mp3"}, {"", "http://other.test/s"}}},
        {"extended M3U",
         "#EXTM3U\n#EXTINF:-1,Jazz, live\nhttp://a.test/1\n#EXTINF:123\nhttps://a.test/2\n",
         {{"Jazz, live", "http://a.test/1"}, {"", "https://a.test/2"}}},
        {"M3U attributes with commas in quotes",
         "#EXTM3U\n#EXTINF:-1 tvg-id=\"a\" group-title=\"Sport, Live\",Radio One, Sport\nhttp://a.test/1\n",
         {{"Radio One, Sport", "http://a.test/1"}}},
        {"plain M3U with CRLF and blank lines",
         "\r\nhttp://a.test/1\r\n\r\n  rtmp://a.test/2  \r\n",
         {{"", "http://a.test/1"}, {"", "rtmp://a.test/2"}}},
        {"M3U8 in UTF-8",
         "#EXTM3U\n#EXTINF:-1,\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE\nhttp://a.test/r\n",
         {{"\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE", "http://a.test/r"}}},
        {"M3U in Windows-1252", "#EXTM3U\n#EXTINF:-1,Caf\xE9\nhttp://a.test/c\n", {{"Caf\xC3\xA9", "http://a.test/c"}}},
        {"HLS is one station: the playlist's own address",
         "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-STREAM-INF:BANDWIDTH=128000\nlow/index.m3u8\n",
         {{"", here}}},
        {"XSPF",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/"><trackList>
<track><location>http://a.test/1?a=1&amp;b=2</location><title>Rock &amp; Roll &#233;</title></track>
<Track><Title>No address</Title></Track>
<track><location> file:///tmp/x.ogg </location></track>
<track><location><![CDATA[http://a.test/2]]></location></track>
</trackList></playlist>)",
         {{"Rock & Roll \xC3\xA9", "http://a.test/1?a=1&b=2"}, {"", "http://a.test/2"}},
         1},
        {"ASX as real files have it: mixed case, bare &, unquoted and single-quoted attributes",
         "<ASX Version=\"3.0\">\r\n<Title>Radio</Title>\r\n"
         "<Entry><TITLE>Live & loud</TITLE><Ref HREF = \"mms://a.test/live?x=1&amp;y=2\" /><ref "
         "href=\"http://a.test/b\"/></Entry>\r\n"
         "<entry><ref href=http://a.test/c></entry>\n"
         "<ENTRY><REF HREF='stream.wma'/></ENTRY>\n"
         "<Entry><Ref href=\"file:///c:/x.wma\"/></Entry>\n"
         "<EntryRef HREF=\"http://a.test/more.asx\" />\n"
         "</ASX>",
         {{"Live & loud", "mms://a.test/live?x=1&y=2"},
          {"", "http://a.test/c"},
          {"", "http://radio.test/lists/stream.wma"},
          {"", "http://a.test/more.asx"}},
         1},
        {"RAM: addresses, comments, and nothing after its stop line",
         "# a RealMedia list\r\nrtsp://a.test/live.rm\r\nhttp://a.test/b.ra\r\n--stop--\r\nhttp://a.test/c.ra\r\n",
         {{"", "rtsp://a.test/live.rm"}, {"", "http://a.test/b.ra"}}},
    };
    for (const auto& c : cases) {
        const auto read = readPlaylist(c.text, here);
        EXPECT_EQ(read.error, "") << c.what;
        // Derived from the expected entries instead of a field of its own: a row is HLS exactly
        // when it expects one untitled entry with the playlist's own address.
        const bool hls = c.entries == std::vector<PlaylistEntry>{{"", here}};
        EXPECT_EQ(read.hls, hls) << c.what;
        EXPECT_EQ(read.entries, c.entries) << c.what;
        EXPECT_EQ(read.refused, c.refused) << c.what;
        EXPECT_FALSE(read.damaged) << c.what;
    }
}

TEST(PlaylistFile, RefusesWholeFiles)
{
    std::string junk(4096, '\0');
    // Multiples of 7 cut to a byte run through all 256 values, 16 times in 4096 bytes, so zero
    // bytes and control characters turn up throughout.
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>(i * 7);
    EXPECT_EQ(readPlaylist(junk, "/tmp/a.pls").error, notAPlaylistMessage);
    EXPECT_EQ(readPlaylist("", "/tmp/a.pls").error, notAPlaylistMessage);
    // Sound where a playlist was expected: binary bytes without a zero among them.
    EXPECT_EQ(readPlaylist("\xFF\xFB\x90\x64\x03\x11\x7F\x80stream\x02\r\n", "http://a.test/x.pls").error,
              notAPlaylistMessage);
    // Readable text without a usable address gets another message than bytes that are no text at
    // all.
    EXPECT_EQ(readPlaylist("<html><body>Not found</body></html>", "/tmp/a.pls").error, noStreamsMessage);
    EXPECT_EQ(readPlaylist("[playlist]\nFile1=file:///etc/passwd\n", "/tmp/a.pls").error, noStreamsMessage);

    std::string huge = "#EXTM3U\n";
    // Each line is a valid entry, so the size is the one thing wrong. The loop stops just past
    // maxPlaylistBytes.
    while (huge.size() <= maxPlaylistBytes)
        huge += "http://a.test/stream\n";
    const auto read = readPlaylist(huge, "/tmp/a.m3u");
    EXPECT_EQ(read.error, playlistTooLargeMessage);
    // A file that is too large is refused whole, not cut to the part that fits.
    EXPECT_TRUE(read.entries.empty());
}

TEST(PlaylistFile, LocalPlaylistsKeepOnlyStreams)
{
    // A local file's relative entries are local files, which the user did not choose.
    const auto read = readPlaylist("stream.mp3\nhttp://a.test/1\n", "/home/u/list.m3u");
    // stream.mp3 has no web address to be resolved against here, so it is refused and counted, and
    // the other entry is still kept.
    EXPECT_EQ(read.entries, (std::vector<PlaylistEntry>{{"", "http://a.test/1"}}));
    EXPECT_EQ(read.refused, 1);
    // A local HLS playlist is the file the user chose.
    const auto hls = readPlaylist("#EXTM3U\n#EXT-X-TARGETDURATION:10\nseg1.ts\n", "/home/u/live.m3u8");
    // The entry is the playlist's own path, although a local path inside a list would be refused;
    // the segment seg1.ts does not become a station.
    EXPECT_EQ(hls.entries, (std::vector<PlaylistEntry>{{"", "/home/u/live.m3u8"}}));
}

TEST(PlaylistFile, WritesWhatOtherPlayersRead)
{
    // The line break in the first title must come out as a space, as both formats are read line by
    // line and the rest of the title would otherwise become a line of its own.
    const std::vector<PlaylistEntry> entries = {{"Jazz\nOne", "http://a.test/1"}, {"Caf\xC3\xA9", "http://a.test/2"}};
    EXPECT_EQ(writePls(entries),
              "[playlist]\nFile1=http://a.test/1\nTitle1=Jazz One\nLength1=-1\n"
              "File2=http://a.test/2\nTitle2=Caf\xC3\xA9\nLength2=-1\nNumberOfEntries=2\nVersion=2\n");
    EXPECT_EQ(writeM3u(entries),
              "#EXTM3U\n#EXTINF:-1,Jazz One\nhttp://a.test/1\n#EXTINF:-1,Caf\xC3\xA9\nhttp://a.test/2\n");
    // An empty list still gives a complete file, with header and a count of 0.
    EXPECT_EQ(writePls({}), "[playlist]\nNumberOfEntries=0\nVersion=2\n");
}

TEST(PlaylistFile, WrittenFilesReadBackTheSame)
{
    // Chosen for what could break on the way: a comma, which also separates the title in an
    // #EXTINF line, text outside ASCII, an & that XML has to escape, and an address other than
    // http.
    const std::vector<PlaylistEntry> entries = {{"Jazz, One", "http://a.test/1"},
                                                {"\xD0\xA0\xD0\xB0", "https://a.test/2?x=1&y=2"},
                                                {"Live", "mms://a.test/3"}};
    // The path has no extension, so the format has to be recognised from the text alone.
    for (const auto& written : {writePls(entries), writeM3u(entries), writeXspf(entries)})
        EXPECT_EQ(readPlaylist(written, "/tmp/list").entries, entries) << written;
}

TEST(PlaylistFile, TheXspfBackupKeepsEveryDetail)
{
    std::vector<PlaylistEntry> entries = {
        {"\xE4\xB8\xAD <&> \"q\"", "http://a.test/1?a=1&b=2", {}},
        {"Two", "https://a.test/2", {}},
    };
    // Values with markup, a line break, a tab and no text at all. The comparison after reading
    // back needs each of them unchanged, the empty one included.
    entries[0].details = {{"genre", "Rock & Roll"}, {"description", "one\ntwo\tthree"}, {"favourite", "1"},
                          {"modified", "45000.25"}, {"homepage", "http://h.test/<x>"},  {"country", ""}};
    const std::string written = writeXspf(entries);
    EXPECT_TRUE(written.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" "
                                    "xmlns=\"http://xspf.org/ns/0/\""));
    EXPECT_NE(written.find("<tarn:genre>Rock &amp; Roll</tarn:genre>"), std::string::npos) << written;
    const PlaylistRead read = readPlaylist(written, "/tmp/backup.xspf");
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.entries, entries);
    // Another application's extension is not the player's.
    const PlaylistRead other = readPlaylist(
        "<playlist><trackList><track><location>http://a.test/</location><extension application=\"http://other.test/"
        "\"><tarn:genre>x</tarn:genre></extension></track></trackList></playlist>",
        "/tmp/x.xspf");
    // Must stop the test on failure, because the next line uses the first entry.
    ASSERT_EQ(other.entries.size(), 1u);
    // The tag is named like the player's own, but the extension's application attribute is another
    // address, and that decides.
    EXPECT_TRUE(other.entries[0].details.empty());
}

TEST(PlaylistFile, SaysWhatItLeftOut)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t kept;
        int withoutAddress;
        bool damaged;
        std::vector<std::string> notices;
    };
    const std::string xspfStart = "<playlist version=\"1\"><trackList>";
    // A title that never gets an address counts as one skipped entry. In the M3U row, "One" is
    // replaced by the next #EXTINF line and "Three" meets the end of the file, which makes 2,
    // while "Two" gets its address. In the PLS row Title2 and Title3 count, but the empty File4
    // does not, having no title. A file can be damaged and still give entries: the track left open
    // keeps both addresses and skips none.
    const Case cases[] = {
        {"PLS titles without files",
         "[playlist]\nFile1=http://a.test/1\nTitle2=Two\nTitle3=Three\nFile4=\n",
         1,
         2,
         false,
         {"2 entries without an address were skipped."}},
        {"M3U titles followed by no address",
         "#EXTM3U\n#EXTINF:-1,One\n#EXTINF:-1,Two\nhttp://a.test/2\n#EXTINF:-1,Three\n",
         1,
         2,
         false,
         {"2 entries without an address were skipped."}},
        {"ASX entry without a reference",
         "<asx><entry><title>One</title></entry><entry><ref href=\"http://a.test/\"/>"
         "</entry></asx>",
         1,
         1,
         false,
         {"1 entry without an address was skipped."}},
        {"XSPF whole",
         xspfStart + "<track><location>http://a.test/1</location></track></trackList></playlist>",
         1,
         0,
         false,
         {}},
        {"XSPF broken off inside a track",
         xspfStart + "<track><location>http://a.test/1</location></track><track><title>Two</title><loca",
         1,
         1,
         true,
         {std::string(damagedPlaylistMessage), "1 entry without an address was skipped."}},
        {"XSPF with a track left open",
         xspfStart +
             "<track><location>http://a.test/1</location><track><location>http://a.test/2</location>"
             "</track></trackList></playlist>",
         2,
         0,
         true,
         {std::string(damagedPlaylistMessage)}},
        {"untitled entries without an address say nothing",
         "[playlist]\nFile1=http://a.test/1\nLength2=-1\n",
         1,
         0,
         false,
         {}},
    };
    for (const Case& c : cases) {
        const PlaylistRead read = readPlaylist(c.text, "/tmp/list");
        EXPECT_EQ(read.entries.size(), c.kept) << c.what;
        EXPECT_EQ(read.withoutAddress, c.withoutAddress) << c.what;
        EXPECT_EQ(read.damaged, c.damaged) << c.what;
        // The order matters: the notice of damage comes before the one about skipped entries.
        EXPECT_EQ(playlistNotices(read), c.notices) << c.what;
    }
    // Filled by hand, so that the notice for refused entries is seen alone, with the other counts
    // at their defaults.
    PlaylistRead refused;
    refused.refused = 2;
    EXPECT_EQ(playlistNotices(refused),
              std::vector<std::string>{"2 entries were left out: only http, https, mms, "
                                       "rtsp and rtmp addresses become stations."});
}
