/*
 * Checks how TdeAudioConvertor finds a chain of formats from input to output and how it reports
 * wrong states and failures. The fake driver answers two questions for the planner: whether a pair
 * converts directly, and which PCM format it suggests for a given one. Each planning case lists
 * the direct pairs and the chain they must lead to, after which deactivating has to close all
 * streams and clear the steps.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "audiokit/deaudioconvertor.h"
#include "tests/support/fakeconversiondriver.h"

namespace {

// Only the tag differs from 16-bit stereo PCM; the remaining fields keep their PCM values. That is
// enough here because the fake driver decides by tag and rate.
TdeWaveFormat formatof(std::uint16_t tag, std::uint32_t rate)
{
    TdeWaveFormat format = pcmformat(rate, 16, 2);
    format.SetFormatTag(tag);
    return format;
}

using TKey = std::pair<std::uint16_t, std::uint32_t>;
// Reduces a format to tag and rate, the two fields in which the formats of these cases differ, so
// that formats can be set members and compared as chains.
TKey keyof(const TdeWaveFormat& f)
{
    return {f.FormatTag(), f.SamplesPerSec()};
}

struct TPlanCase {
    const char* what;
    TdeWaveFormat in, out;
    std::set<std::pair<TKey, TKey>> direct;  // the pairs the layer converts (identity always)
    std::vector<TKey> expected;  // empty: "Conversion not possible."
};

void PrintTo(const TPlanCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChainPlanning : public testing::TestWithParam<TPlanCase> {};

TEST_P(ChainPlanning, PlansTheStepsThePairsAllow)
{
    TFakeConversionDriver driver;
    const auto& c = GetParam();
    driver.converts = [&](const TdeWaveFormat& a, const TdeWaveFormat& b) {
        // Equal formats convert even when the set is empty, which lets a case list only the
        // conversions it is about.
        return a.IsFormatEqual(b) || c.direct.count({keyof(a), keyof(b)}) > 0;
    };
    // The PCM form of a compressed format keeps its rate; the PCM form a tag-3 format is reached
    // from runs at 8000 Hz.
    driver.suggests = [](const TdeWaveFormat& source, TdeWaveFormat& dest) {
        // For {2, 11025} the suggestion runs at 11025 Hz, for {3, 48000} at 8000 Hz. The two
        // intermediates therefore differ, and a chain needing both has to convert between them.
        dest.SetSamplesPerSec(source.FormatTag() == 3 ? 8000 : source.SamplesPerSec());
        return MMSYSERR_NOERROR;
    };
    TdeAudioConvertor convertor;
    convertor.SetFormatIn(c.in);
    convertor.SetFormatOut(c.out);
    if (c.expected.empty()) {
        try {
            convertor.Activate();
            FAIL();
        } catch (const EACMConversionError& e) {
            EXPECT_STREQ(e.what(), "Conversion not possible.");
        }
        EXPECT_FALSE(convertor.Active());
        // A failed activation must leave no stream open, even when part of the chain could be
        // built.
        EXPECT_EQ(driver.openstreams, 0);
        return;
    }
    convertor.Activate();
    std::vector<TKey> steps;
    // The steps include the input and output formats themselves, not only what lies between them.
    for (const auto& step : convertor.ConversionSteps())
        steps.push_back(keyof(*step));
    EXPECT_EQ(steps, c.expected);
    // A stream joins two neighbouring formats, so there is one fewer than there are formats: the
    // chain gsm11, pcm11, pcm8, adpcm48 needs three.
    EXPECT_EQ(driver.openstreams, static_cast<int>(c.expected.size()) - 1);
    convertor.DeActivate();
    EXPECT_EQ(driver.openstreams, 0);
    EXPECT_TRUE(convertor.ConversionSteps().empty());
}

const TKey pcm11{1, 11025}, pcm48{1, 48000}, pcm8{1, 8000}, gsm11{2, 11025}, adpcm48{3, 48000};

// Equal formats still give two steps and one stream. In "no way out" the chain gets as far as
// pcm8, but the pair from there to adpcm48 is absent, so planning fails as a whole. The last
// argument names tests by index because test names may not contain the spaces and commas of the
// descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainPlanning,
    testing::Values(
        TPlanCase{"direct", formatof(1, 11025), formatof(1, 48000), {{pcm11, pcm48}}, {pcm11, pcm48}},
        TPlanCase{"equal formats", formatof(1, 11025), formatof(1, 11025), {}, {pcm11, pcm11}},
        TPlanCase{"compressed in, one PCM step",
                  formatof(2, 11025),
                  formatof(1, 48000),
                  {{gsm11, pcm11}, {pcm11, pcm48}},
                  {gsm11, pcm11, pcm48}},
        TPlanCase{"PCM in, PCM form of the output between",
                  formatof(1, 11025),
                  formatof(3, 48000),
                  {{pcm11, pcm8}, {pcm8, adpcm48}},
                  {pcm11, pcm8, adpcm48}},
        TPlanCase{"two intermediates",
                  formatof(2, 11025),
                  formatof(3, 48000),
                  {{gsm11, pcm11}, {pcm11, pcm8}, {pcm8, adpcm48}},
                  {gsm11, pcm11, pcm8, adpcm48}},
        TPlanCase{"intermediate equal to the output not added twice",
                  formatof(2, 11025),
                  formatof(1, 11025),
                  {{gsm11, pcm11}},
                  {gsm11, pcm11}},
        TPlanCase{"no way in", formatof(2, 11025), formatof(1, 48000), {}, {}},
        TPlanCase{"no way out", formatof(2, 11025), formatof(3, 48000), {{gsm11, pcm11}, {pcm11, pcm8}}, {}}),
    [](const testing::TestParamInfo<TPlanCase>& param) { return "case" + std::to_string(param.index); });

TEST(ChainPlanningErrors, SuggestionFailureUsesTheTable)
{
    TFakeConversionDriver driver;
    // With only equal formats convertible, the tag 2 input has no direct way to the default
    // output, so the planner has to ask for a suggestion and meets the error.
    driver.converts = [](const TdeWaveFormat& a, const TdeWaveFormat& b) { return a.IsFormatEqual(b); };
    driver.suggests = [](const TdeWaveFormat&, TdeWaveFormat&) { return MMSYSERR_NODRIVER; };
    TdeAudioConvertor convertor;
    convertor.SetFormatIn(formatof(2, 11025));
    try {
        convertor.Activate();
        FAIL();
    } catch (const EACMConversionError& e) {
        // The driver's error code decides the text here; the general "Conversion not possible." is
        // for the case where suggestions succeed but no chain results.
        EXPECT_STREQ(e.what(), "A suitable driver is not available to provide valid format selections.");
    }
}

TEST(ConvertorState, WrongStateMessages)
{
    TFakeConversionDriver driver;
    TdeAudioConvertor convertor;
    std::vector<std::string> steps;
    struct TCase {
        const char* what;
        std::function<void()> call;
    };
    // None of these calls may activate the convertor as a side effect, since the next one in the
    // list expects it to be inactive still.
    for (const TCase& c :
         std::vector<TCase>{{"DeActivate", [&] { convertor.DeActivate(); }},
                            {"ConvertAudio", [&] { convertor.ConvertAudio("ab", 2); }},
                            {"ResetAudio", [&] { convertor.ResetAudio(); }},
                            {"DescribeConversionSteps", [&] { convertor.DescribeConversionSteps(&steps); }}}) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            FAIL();
        } catch (const EACMConversionError& e) {
            EXPECT_STREQ(e.what(), "Cannot perform this action while not active.");
        }
    }
    convertor.SetActive(true);
    // The real-time request can be changed only while inactive, so it has to be set before
    // activation.
    for (const TCase& c : std::vector<TCase>{{"Activate", [&] { convertor.Activate(); }},
                                             {"RequestRealTime", [&] { convertor.SetRequestRealTime(true); }}}) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            FAIL();
        } catch (const EACMConversionError& e) {
            EXPECT_STREQ(e.what(), "Cannot perform this action while active.");
        }
    }
    convertor.DescribeConversionSteps(&steps);
    // No format was set, so both ends are the default one, and the description has a line for the
    // input and one for the output even though they are equal.
    EXPECT_EQ(steps, (std::vector<std::string>{"PCM: 11025 Hz, 8 Bit", "PCM: 11025 Hz, 8 Bit"}));
}

}  // namespace
