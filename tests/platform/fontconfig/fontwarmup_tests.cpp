#include "platform/fontconfig/fontwarmup.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

// The configuration read on the side is the one the application's font database then uses: the
// fonts it lists are there, and waiting again (or ending without waiting) is harmless.
TEST(FontWarmup, TheFontDatabaseFindsTheFontsReadAhead)
{
    FontWarmup warmup;
    int argc = 1;
    char name[] = "fontwarmup";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    warmup.wait();
    warmup.wait();
    FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->nfont, 0);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

TEST(FontWarmup, EndsWithoutBeingWaitedFor)
{
    const FontWarmup warmup;
}
