#pragma once
// The stream title checks both embedded engines share: the loopback station's ICY titles changing
// every 1.5 s, read as the player shows them.
#include "player/playback/streamtitle.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The titles the station sends, in turn: UTF-8, Windows-1252, none, one containing the end mark,
// another script.
inline const std::vector<std::string> icytitles = {"Miles Davis - So What", "Caf\xE9 del Mar", "",
                                                   "It's Rock 'n' Roll';x", "\xCE\x9A\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5"};
inline constexpr double icytitleseconds = 1.5;

// What the player shows of them. Both engines end a title at the first "';", as the ICY
// convention has no escape for it.
inline std::vector<std::string> icyshown(bool withempty)
{
    std::vector<std::string> shown = {"Miles Davis - So What", "Caf\xC3\xA9 del Mar"};
    if (withempty)
        shown.push_back("");
    shown.push_back("It's Rock 'n' Roll");
    shown.push_back("\xCE\x9A\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5");
    return shown;
}

// The titles an engine told, as shown, without repeats.
struct TTitleLog {
    void told(const std::string& bytes)
    {
        const std::string shown = streamtitletext(bytes);
        if (titles.empty() || titles.back() != shown)
            titles.push_back(shown);
    }

    // The expected titles appear in order (others may come between, e.g. at the start).
    bool contains(const std::vector<std::string>& expected) const
    {
        std::size_t next = 0;
        for (const std::string& title : titles)
            if (next < expected.size() && title == expected[next])
                ++next;
        return next == expected.size();
    }

    ::testing::AssertionResult waitfor(const std::vector<std::string>& expected, int timeoutms)
    {
        if (QTest::qWaitFor([&] { return contains(expected); }, timeoutms))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "titles told:";
        for (const std::string& title : titles)
            failure << " [" << title << "]";
        return failure;
    }

    std::string last() const { return titles.empty() ? std::string() : titles.back(); }

    std::vector<std::string> titles;
};
