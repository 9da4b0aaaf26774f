#include "player/shell/commandline.h"

#include <gtest/gtest.h>

namespace {

struct TCommandLineCase {
    std::vector<std::string> arguments;
    TPlayerCommandLine expected;
};

class CommandLine : public testing::TestWithParam<TCommandLineCase> {};

TEST_P(CommandLine, ReadsModeMinutesAndName)
{
    EXPECT_EQ(readcommandline(GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLine,
    testing::Values(TCommandLineCase{{}, {false, 0, ""}}, TCommandLineCase{{"Radio", "One"}, {false, 0, "Radio One"}},
                    TCommandLineCase{{"RECORD", "30", "Radio", "One"}, {true, 30, "Radio One"}},
                    TCommandLineCase{{"record", "Radio One"}, {true, 0, "Radio One"}},
                    TCommandLineCase{{"ReCoRd"}, {true, 0, ""}}, TCommandLineCase{{"RECORD", "0", "x"}, {true, 0, "x"}},
                    TCommandLineCase{{"RECORD", "65536", "x"}, {true, 0, "x"}},
                    TCommandLineCase{{"RECORD", "65537", "x"}, {true, 1, "x"}},
                    TCommandLineCase{{"RECORD", "-1", "x"}, {true, 65535, "x"}},
                    TCommandLineCase{{"RECORD", "+45", "x"}, {true, 45, "x"}},
                    TCommandLineCase{{"RECORD", "99999999999999999999", "x"}, {true, 65535, "x"}},
                    // Anything that is not a whole number is the first word of the name.
                    TCommandLineCase{{"RECORD", "1st", "Radio"}, {true, 0, "1st Radio"}},
                    TCommandLineCase{{"RECORD", "-", "Radio"}, {true, 0, "- Radio"}},
                    TCommandLineCase{{"RECORD", "1.5", "Radio"}, {true, 0, "1.5 Radio"}},
                    // RECORD only counts as the first word.
                    TCommandLineCase{{"Radio", "RECORD", "5"}, {false, 0, "Radio RECORD 5"}},
                    // The minutes only count right after RECORD.
                    TCommandLineCase{{"5", "Radio"}, {false, 0, "5 Radio"}},
                    // Quotes that reached the program and blanks are stripped from both ends only.
                    TCommandLineCase{{"\"Radio", "One\""}, {false, 0, "Radio One"}},
                    TCommandLineCase{{"\" Radio \"One\" \""}, {false, 0, "Radio \"One"}},
                    TCommandLineCase{{"  ", "Jazz  FM", " "}, {false, 0, "Jazz  FM"}},
                    // Shell characters are just characters of the name.
                    TCommandLineCase{{"$(rm", "-rf", "~);", "`x`"}, {false, 0, "$(rm -rf ~); `x`"}}));

TEST(Minutes, OnlyWholeNumbersAreRead)
{
    std::uint16_t minutes = 7;
    for (const char* text : {"", "+", "-", "--1", "+-1", " 5", "5 ", "0x10", "1e3", "٣"})
        EXPECT_FALSE(readminutes(text, minutes)) << text;
    EXPECT_EQ(minutes, 7);
    EXPECT_TRUE(readminutes("-65536", minutes));
    EXPECT_EQ(minutes, 0);
    EXPECT_TRUE(readminutes("-65537", minutes));
    EXPECT_EQ(minutes, 65535);
}

}  // namespace
