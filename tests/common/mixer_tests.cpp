/*
 * Checks how a mixer page becomes a program path and a tab argument; the program lookup is passed
 * in as a function, so the test needs no installed mixer.
 */
#include "common/mixer.h"

#include <gtest/gtest.h>

TEST(Mixer, OpensTheSoundServersVolumeControlOnTheAskedPage)
{
    const auto installed = [](const std::string& name) { return name == "pavucontrol" ? "/usr/bin/pavucontrol" : ""; };
    const MixerCommand input = mixerCommand(MixerPage::inputDevices, installed);
    EXPECT_EQ(input.program, "/usr/bin/pavucontrol");
    EXPECT_EQ(input.arguments, std::vector<std::string>{"--tab=4"});
    EXPECT_EQ(mixerCommand(MixerPage::outputDevices, installed).arguments, std::vector<std::string>{"--tab=3"});
    // A lookup that finds nothing leaves the program empty.
    EXPECT_TRUE(
        mixerCommand(MixerPage::inputDevices, [](const std::string&) { return std::string(); }).program.empty());
}
