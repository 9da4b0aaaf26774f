/*
 * Checks foldNameForMatching by pairs: names that differ in case, spacing or the way an accent is
 * encoded must give equal results, while a missing accent or another word must not.
 */
#include "platform/qt/namefolding.h"

#include <gtest/gtest.h>

TEST(NameFolding, NamesThatAUserWouldCallTheSameFoldAlike)
{
    // Both sides are folded, so the rows fix only which names match, not the folded text itself.
    const struct {
        const char* typed;
        const char* stored;
    } same[] = {
        {"radio café ørsted", "Radio Café Ørsted"},
        {"RADIO CAFÉ ØRSTED", "Radio Café Ørsted"},
        {"  Radio   Café\tØrsted ", "Radio Café Ørsted"},
        {"радио рок", "Радио Рок"},
        {"ΡΑΔΙΟΦΩΝΟ", "ραδιοφωνο"},
        // The same letter composed or as a letter and its accent.
        {"Cafe\xCC\x81", "Café"},
        {"中国之声", "中国之声"},
    };
    for (const auto& pair : same)
        EXPECT_EQ(foldNameForMatching(pair.typed), foldNameForMatching(pair.stored)) << pair.typed;

    const struct {
        const char* a;
        const char* b;
    } different[] = {{"Radio Cafe", "Radio Café"}, {"Radio One", "Radio On"}, {"Радио Рок", "Радио Поп"}};
    for (const auto& pair : different)
        EXPECT_NE(foldNameForMatching(pair.a), foldNameForMatching(pair.b)) << pair.a;
    // Nothing is left of blank text once its spaces and tabs are dropped.
    EXPECT_EQ(foldNameForMatching(" \t "), "");
}
