#include "player/shell/commandline.h"

#include "common/runoutcome.h"

#include <gtest/gtest.h>

namespace {

struct TCommandLineCase {
    std::vector<std::string> arguments;
    PlayerCommandLine expected;
};

class CommandLine : public testing::TestWithParam<TCommandLineCase> {};

TEST_P(CommandLine, ReadsModeMinutesAndName)
{
    EXPECT_EQ(readPlayerCommandLine(GetParam().arguments), GetParam().expected);
}

PlayerCommandLine expect(bool recordMode, int minutes, std::string station,
                         std::optional<std::string> problem = std::nullopt)
{
    return {recordMode, minutes, std::move(station), std::move(problem)};
}

PlayerCommandLine wake(std::string station, std::optional<std::string> problem = std::nullopt)
{
    PlayerCommandLine line = expect(false, 0, std::move(station), std::move(problem));
    line.wakeMode = true;
    return line;
}

std::string bad(const char* text)
{
    return badMinutesMessage(text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLine,
    testing::Values(TCommandLineCase{{}, expect(false, 0, "")},
                    TCommandLineCase{{"Radio", "One"}, expect(false, 0, "Radio One")},
                    TCommandLineCase{{"RECORD", "30", "Radio", "One"}, expect(true, 30, "Radio One")},
                    TCommandLineCase{{"record", "Radio One"}, expect(true, 60, "Radio One")},
                    TCommandLineCase{{"ReCoRd"}, expect(true, 60, "")},
                    TCommandLineCase{{"RECORD", "1440", "x"}, expect(true, 1440, "x")},
                    TCommandLineCase{{"RECORD", "+45", "x"}, expect(true, 45, "x")},
                    // Numbers a recording cannot last are refused, not wrapped around.
                    TCommandLineCase{{"RECORD", "0", "x"}, expect(true, 60, "x", bad("0"))},
                    TCommandLineCase{{"RECORD", "1441", "x"}, expect(true, 60, "x", bad("1441"))},
                    TCommandLineCase{{"RECORD", "65537", "x"}, expect(true, 60, "x", bad("65537"))},
                    TCommandLineCase{{"RECORD", "-1", "x"}, expect(true, 60, "x", bad("-1"))},
                    TCommandLineCase{{"RECORD", "99999999999999999999", "x"},
                                     expect(true, 60, "x", bad("99999999999999999999"))},
                    // Anything that is not a whole number is the first word of the name.
                    TCommandLineCase{{"RECORD", "1st", "Radio"}, expect(true, 60, "1st Radio")},
                    TCommandLineCase{{"RECORD", "-", "Radio"}, expect(true, 60, "- Radio")},
                    TCommandLineCase{{"RECORD", "1.5", "Radio"}, expect(true, 60, "1.5 Radio")},
                    // RECORD only counts as the first word.
                    TCommandLineCase{{"Radio", "RECORD", "5"}, expect(false, 0, "Radio RECORD 5")},
                    // The minutes only count right after RECORD.
                    TCommandLineCase{{"5", "Radio"}, expect(false, 0, "5 Radio")},
                    // Quotes that reached the program and blanks are stripped from both ends only.
                    TCommandLineCase{{"\"Radio", "One\""}, expect(false, 0, "Radio One")},
                    TCommandLineCase{{"\" Radio \"One\" \""}, expect(false, 0, "Radio \"One")},
                    TCommandLineCase{{"  ", "Jazz  FM", " "}, expect(false, 0, "Jazz  FM")},
                    // WAKE plays the station with the volume raised; it needs a station.
                    TCommandLineCase{{"WAKE", "Radio", "One"}, wake("Radio One")},
                    TCommandLineCase{{"wake", "30", "x"}, wake("30 x")},
                    TCommandLineCase{{"WAKE", " "}, wake("", "WAKE needs the name of the station to play.")},
                    TCommandLineCase{{"Radio", "WAKE"}, expect(false, 0, "Radio WAKE")},
                    // Shell characters are just characters of the name.
                    TCommandLineCase{{"$(rm", "-rf", "~);", "`x`"}, expect(false, 0, "$(rm -rf ~); `x`")}));

}  // namespace
