#include "recorder/systemparts.h"
#include "tests/recorder/windows/windowparts.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The real MP3 encoder's failure to create its file reaches the window's error line.
class UnwritableFolderTest : public QObject {
    Q_OBJECT

private slots:
    void unwritablefolderreachesthewindow()
    {
        // The real MP3 encoder, with a documents folder where nothing can be created.
        TWindowFakes fakes;
        TRecorderParts parts = fakes.parts();
        TRecorderParts real = systemparts({});
        parts.capture = real.capture;
        parts.makeencoder = std::move(real.makeencoder);
        parts.documentsfolder = "/proc/no such folder";
        RecorderWindow form(std::move(parts));
        const auto child = [&](const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); };
        const auto text = [&](const char* name) { return form.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
        QTest::mouseClick(child("startbutton"), Qt::LeftButton);
        QCOMPARE(text("folderlabel"), QStringLiteral("/proc/no such folder"));
        QTRY_VERIFY_WITH_TIMEOUT(child("errmsglabel")->toolTip().contains(QStringLiteral("/Audio ")), 30000);
        QVERIFY(child("errmsglabel")->toolTip().contains(QStringLiteral("/proc/no such folder/Audio ")));
        QVERIFY(child("startbutton")->isEnabled());
        QCOMPARE(text("Label14"), QString());
    }
};

QTEST_MAIN(UnwritableFolderTest)
#include "unwritablefolder_test.moc"
