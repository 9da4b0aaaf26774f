/*
 * Pins the text and exception class that multimedia result codes turn into. CheckMMResult raises
 * the class given as its template argument for a nonzero code, while mmresultmessage builds the
 * text alone, so text rules can be checked without catching anything. A nonempty prefix normally
 * becomes a first line above the text for the code; code 2 is the exception.
 */
#include <gtest/gtest.h>

#include "audiokit/deerrors.h"

namespace {

struct TMessageCase {
    TMMResult code;
    const char* message;
};

void PrintTo(const TMessageCase& c, std::ostream* os)
{
    *os << "code " << c.code;
}

class CheckMMResultTable : public testing::TestWithParam<TMessageCase> {};

TEST_P(CheckMMResultTable, PrefixLineThenTheCodesText)
{
    try {
        CheckMMResult<EACMAudioInError>(GetParam().code, "Context.");
        // FAIL records a failure and returns from the test, so a call that raises nothing cannot
        // pass unnoticed.
        FAIL();
    } catch (const EACMAudioInError& e) {
        // The prefix and the text are joined by a carriage return and a line feed, with nothing
        // after the text.
        EXPECT_EQ(std::string(e.what()), std::string("Context.\r\n") + GetParam().message);
    }
}

// Codes 1, 9, 13 and 515 lie beside or between the listed codes and must get the fallback text
// with their own number in it. Codes 34 and 514 share one text although they are separate entries.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheckMMResultTable,
    testing::Values(TMessageCase{3, "Driver not enabled."}, TMessageCase{4, "Device already allocated."},
                    TMessageCase{5, "The specified handle is invalid."},
                    TMessageCase{6, "A suitable driver is not available to provide valid format selections."},
                    TMessageCase{7, "The system is unable to allocate resources."},
                    TMessageCase{8, "Function not supported."}, TMessageCase{10, "At least one flag is invalid."},
                    TMessageCase{11, "At least one parameter is invalid."}, TMessageCase{12, "Device handle in use."},
                    TMessageCase{32, "The selected audio format is not supported on this machine."},
                    TMessageCase{33, "Audio device is still playing."},
                    TMessageCase{34, "Cannot perform this action on a header that has not been prepared."},
                    TMessageCase{35, "Device is synchronous."},
                    TMessageCase{512, "The requested operation cannot be performed."},
                    TMessageCase{513, "The conversion stream is already in use."},
                    TMessageCase{514, "Cannot perform this action on a header that has not been prepared."},
                    TMessageCase{1, "An unexpected error has occurred (code #1)."},
                    TMessageCase{9, "An unexpected error has occurred (code #9)."},
                    TMessageCase{13, "An unexpected error has occurred (code #13)."},
                    TMessageCase{515, "An unexpected error has occurred (code #515)."}));

TEST(CheckMMResult, ZeroRaisesNothing)
{
    EXPECT_NO_THROW(CheckMMResult<EACMError>(0, "Context."));
}

TEST(CheckMMResult, EmptyPrefixAddsNoLine)
{
    EXPECT_EQ(mmresultmessage(8, ""), "Function not supported.");
}

TEST(CheckMMResult, BadDeviceIdGivesTheAdviceInsteadOfThePrefix)
{
    // The text begins with a bare carriage return and has another before the last sentence, unlike
    // the \r\n that follows a prefix. Code 2 gives this same string whether the prefix is filled
    // or empty.
    const std::string expected =
        "\rMake sure that a recording channel (eg, \"What U hear\" or \"Wave\") is enabled through your Control "
        "Panel, then restart the program, otherwise recording will be not be possible.\rBad device ID.";
    EXPECT_EQ(mmresultmessage(2, "Error opening audio device for input."), expected);
    EXPECT_EQ(mmresultmessage(2, ""), expected);
}

TEST(CheckMMResult, RaisesTheGivenClass)
{
    EXPECT_THROW(CheckMMResult<EACMConversionError>(512, ""), EACMConversionError);
    // EXPECT_THROW also accepts a class derived from the one named, so this line pins that
    // EACMAudioInError can be caught as EACMAudioIOError.
    EXPECT_THROW(CheckMMResult<EACMAudioInError>(512, ""), EACMAudioIOError);
}

}  // namespace
