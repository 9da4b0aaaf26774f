/*
 * Compares the icons of a DeferredIconStyle over Fusion with those of Fusion itself, pixel by
 * pixel, and then installs the style for the whole application to see that a menu bar still gets
 * its icon. The second test changes state that all widgets share and must put it back for later
 * tests.
 */
#include "platform/qt/deferrediconstyle.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {
// QImage equality also depends on the format, so both sides are brought to ARGB32 before they are
// compared.
QImage drawn(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}
}

// Deferred or not, every standard icon draws what the style beneath draws, at every size asked.
TEST(DeferredIconStyle, StandardIconsDrawAsTheBaseStyleDraws)
{
    const DeferredIconStyle style(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(base);
    QStyleOption lefttoright;
    lefttoright.direction = Qt::LeftToRight;
    for (const auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                            QStyle::SP_MediaPlay, QStyle::SP_MediaStop}) {
        // A null option and one with a direction are both tried, because a style may pick an icon
        // by the option's direction.
        for (const QStyleOption* option :
             {static_cast<const QStyleOption*>(nullptr), static_cast<const QStyleOption*>(&lefttoright)}) {
            const QIcon deferred = style.standardIcon(icon, option);
            const QIcon direct = base->standardIcon(icon, option);
            EXPECT_FALSE(deferred.isNull()) << icon;
            EXPECT_EQ(deferred.availableSizes(), direct.availableSizes()) << icon;
            for (const int size : {8, 16, 32})
                EXPECT_EQ(drawn(deferred, size), drawn(direct, size)) << icon << " at " << size;
        }
    }
}

// A menu bar under the style still gets its extension button's icon, drawn when asked for.
TEST(DeferredIconStyle, MenuBarExtensionButtonKeepsItsIcon)
{
    // Read before setStyle, which deletes the style it replaces; the application also takes
    // ownership of the new one.
    const QString previousname = QApplication::style()->name();
    QApplication::setStyle(new DeferredIconStyle(previousname));
    {
        // The inner block ends the bar before the style it was built under is replaced.
        QMenuBar bar;
        auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        ASSERT_NE(extension, nullptr);
        const std::unique_ptr<QStyle> base(QStyleFactory::create(previousname));
        EXPECT_EQ(drawn(extension->icon(), 16),
                  drawn(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar), 16));
    }
    QApplication::setStyle(previousname);
}
