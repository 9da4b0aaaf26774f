#pragma once
// Drawing into a window needs the X11 display, while the tests run offscreen: such a test is
// written as a disabled one and run here in a child process of the same test program on X11.
#include "tests/support/citests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

inline void runonx11(const char* disabledtest)
{
    TARN_REQUIRE_COMPONENT(std::getenv("DISPLAY") != nullptr, "an X11 display");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", QString("--gtest_filter=") + disabledtest});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

inline bool onx11()
{
    return QGuiApplication::platformName() == "xcb";
}

// How many colours the widget's window shows on the screen (a black window shows one).
inline int coloursshown(const QWidget& widget)
{
    const QImage image = widget.screen()->grabWindow(widget.winId()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}
