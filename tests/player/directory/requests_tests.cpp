/*
 * Checks the paths and server addresses that directory requests are built from. searchPath,
 * choicesPath and clickPath give the part after the server, directoryBase the part before it.
 * clickPath and directoryBase return an empty optional when their text does not have the right
 * form.
 */
#include "player/directory/directoryrequests.h"

#include <gtest/gtest.h>

TEST(DirectoryRequests, SearchSendsLimitHidebrokenAndEncodesItsTexts)
{
    DirectoryQuery query;
    query.name = "Jazz & Blues/\xC3\xA9?";
    query.tag = "smooth jazz";
    query.countryCode = "FR";
    query.language = "french";
    query.offset = 200;
    const std::string path = searchPath(query);
    // Texts are encoded byte by byte, so the two bytes C3 A9 become %C3%A9, and a space becomes
    // %20. A tag or language also brings its Exact switch; empty texts are left out, as the second
    // path shows.
    EXPECT_EQ(path,
              "/json/stations/search?limit=100&hidebroken=true&order=votes&reverse=true&offset=200"
              "&name=Jazz%20%26%20Blues%2F%C3%A9%3F&tag=smooth%20jazz&tagExact=true&countrycode=FR"
              "&language=french&languageExact=true");

    query = {};
    query.hideBroken = false;
    EXPECT_EQ(searchPath(query), "/json/stations/search?limit=100&hidebroken=false&order=votes&reverse=true&offset=0");
}

TEST(DirectoryRequests, ChoiceListsAreLimited)
{
    for (auto kind : {ChoiceKind::tags, ChoiceKind::countries, ChoiceKind::languages}) {
        const std::string path = choicesPath(kind);
        EXPECT_NE(path.find("limit="), std::string::npos) << path;
        EXPECT_NE(path.find("hidebroken=true"), std::string::npos) << path;
    }
    EXPECT_TRUE(choicesPath(ChoiceKind::countries).starts_with("/json/countries?"));
}

TEST(DirectoryRequests, ClickPathTakesOnlyAStationId)
{
    EXPECT_EQ(clickPath("9617a958-0601-11e8-ae97-52543be04c81"),
              "/json/url/9617a958-0601-11e8-ae97-52543be04c81?limit=1&hidebroken=true");
    for (const char* bad : {"", "../json/stats", "abc/def", "a b", "x?y=1", "%2e%2e"})
        EXPECT_FALSE(clickPath(bad)) << bad;
    // The letter itself is allowed in an id, so the length of 65 is what refuses this one.
    EXPECT_FALSE(clickPath(std::string(65, 'a')));
}

TEST(DirectoryRequests, ServerSettingGivesABaseAddress)
{
    struct Case {
        const char* setting;
        std::optional<std::string> base;
    };
    // Without a scheme, https is put in front; a given one is kept as typed, capitals included.
    // Outer spaces and a slash at the end go, a port stays, and a path is refused.
    const Case cases[] = {
        {"de1.api.radio-browser.info", "https://de1.api.radio-browser.info"},
        {" http://127.0.0.1:8080/ ", "http://127.0.0.1:8080"},
        {"HTTPS://example.test", "HTTPS://example.test"},
        {"host:8443", "https://host:8443"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"ftp://host", std::nullopt},
        {"http://", std::nullopt},
        {"host/path", std::nullopt},
        {"a b", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(directoryBase(c.setting), c.base) << c.setting;
}
