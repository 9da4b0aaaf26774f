/*
 * Pins the text form of a hand-over answer in both directions, and the reading of a recording's
 * minutes from typed text. Minutes go through two functions: one tells whether the text is a
 * number at all, the other gives its value only when it is in range.
 */
#include "common/runoutcome.h"

#include <gtest/gtest.h>

TEST(RunOutcome, HandOverAnswersGoBothWays)
{
    // The default answer encodes to empty text, so empty text must decode back to it. A tab inside
    // the message must survive the tab that follows the code.
    for (const HandOverAnswer& answer :
         {HandOverAnswer{}, HandOverAnswer{RunOutcome::recorderBusy, "A recording is already running."},
          HandOverAnswer{RunOutcome::inputMissing, "tab\tinside"}})
        EXPECT_EQ(decodeHandOverAnswer(encodeHandOverAnswer(answer)), answer);
    EXPECT_EQ(encodeHandOverAnswer({}), "");
}

TEST(RunOutcome, AnAnswerWithoutACodeIsAFailureWithItsText)
{
    // Only a known failure code before the tab is split off, as with "3"; otherwise the whole
    // text, tab included, becomes the message of a failed outcome.
    const struct {
        const char* text;
        RunOutcome outcome;
        const char* message;
    } cases[] = {
        {"A recording is already running; it goes on.", RunOutcome::failed,
         "A recording is already running; it goes on."},
        {"9\tunknown code", RunOutcome::failed, "9\tunknown code"},
        {"0\tnot a failure", RunOutcome::failed, "0\tnot a failure"},
        {"\tno code", RunOutcome::failed, "\tno code"},
        {"3\tStation \"x\" not found.", RunOutcome::stationNotFound, "Station \"x\" not found."},
    };
    for (const auto& c : cases) {
        const HandOverAnswer answer = decodeHandOverAnswer(c.text);
        EXPECT_EQ(answer.outcome, c.outcome) << c.text;
        EXPECT_EQ(answer.message, c.message) << c.text;
    }
}

TEST(RunOutcome, RecordingMinutesAreOneToADay)
{
    // "-5" looks like minutes yet has no value, which sets a bad number apart from a word such as
    // "Radio". 65537 would wrap to a valid 1 in 16 bits.
    const struct {
        const char* text;
        std::optional<int> minutes;
        bool looksLikeMinutes;
    } cases[] = {
        {"1", 1, true},
        {"60", 60, true},
        {"1440", 1440, true},
        {"+5", 5, true},
        {"0007", 7, true},
        {"0", std::nullopt, true},
        {"1441", std::nullopt, true},
        {"-1", std::nullopt, true},
        {"-5", std::nullopt, true},
        {"65537", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
        {"", std::nullopt, false},
        {"+", std::nullopt, false},
        {"5m", std::nullopt, false},
        {"Radio", std::nullopt, false},
        {" 5", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readRecordingMinutes(c.text), c.minutes) << c.text;
        EXPECT_EQ(looksLikeMinutes(c.text), c.looksLikeMinutes) << c.text;
    }
    EXPECT_EQ(badMinutesMessage("-1"), "Minutes must be a whole number from 1 to 1440, not \"-1\".");
}
