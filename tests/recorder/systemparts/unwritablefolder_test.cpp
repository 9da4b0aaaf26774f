#include "recorder/systemparts.h"
#include "tests/recorder/windows/windowparts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The real MP3 encoder's failure to create its file reaches the window's error line.
class UnwritableFolderTest : public QObject {
    Q_OBJECT

    // The window's fakes with the real sound server parts and encoders, and these folders.
    static RecorderParts realencoders(TWindowFakes& fakes, std::string documents, std::vector<std::string> fallbacks)
    {
        RecorderParts parts = fakes.parts();
        RecorderParts real = systemParts({});
        parts.capture = real.capture;
        parts.makeencoder = std::move(real.makeencoder);
        parts.documentsfolder = std::move(documents);
        parts.fallbackfolders = std::move(fallbacks);
        return parts;
    }

private slots:
    void unwritablefolderreachesthewindow()
    {
        // The real MP3 encoder, with a documents folder where nothing can be created.
        TWindowFakes fakes;
        RecorderWindow form(realencoders(fakes, "/proc/no such folder", {}));
        const auto child = [&](const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); };
        const auto text = [&](const char* name) { return form.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
        QTest::mouseClick(child("startButton"), Qt::LeftButton);
        // No folder takes files: the folder stays, and the encoder says that its file cannot be made.
        QCOMPARE(text("folderLabel"), QStringLiteral("/proc/no such folder/TBAR audio recordings"));
        QTRY_VERIFY_WITH_TIMEOUT(child("errorLabel")->toolTip().contains(QStringLiteral("/Audio ")), 30000);
        QVERIFY(child("errorLabel")
                    ->toolTip()
                    .contains(QStringLiteral("/proc/no such folder/TBAR audio recordings/Audio ")));
        QVERIFY(child("startButton")->isEnabled());
        QCOMPARE(text("statusLabel"), QString());
    }

    void unwritabledocumentsfallbacktoawritablefolder()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
            if (qgetenv("CI") == "true")
                QFAIL("PULSE_SERVER is not set: run under scripts/with-test-services.sh");
            QSKIP("no private sound server (PULSE_SERVER)");
        }
        // Nobody, root included, makes files in /proc or in a folder there.
        TWindowFakes fakes;
        QTemporaryDir fallback;
        {
            RecorderWindow form(realencoders(fakes, "/proc", {"/proc/self", fallback.path().toStdString()}));
            const auto child = [&](const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); };
            QTest::mouseClick(child("startButton"), Qt::LeftButton);
            // A long folder is cut in the label; its tool tip has it whole.
            QVERIFY(child("folderLabel")->toolTip().endsWith(QLatin1Char('\n') + fallback.path()));
            QVERIFY(child("errorLabel")
                        ->toolTip()
                        .startsWith(QStringLiteral(
                                        "The folder \"/proc/TBAR audio recordings\" cannot be written, saving in \"") +
                                    fallback.path()));
            QVERIFY(!child("startButton")->isEnabled());  // it records
            QTest::mouseClick(child("stopButton"), Qt::LeftButton);
        }
        QCOMPARE(QDir(fallback.path()).entryList({QStringLiteral("Audio *.mp3")}, QDir::Files).size(), 1);
        // Nothing but the recording is left there.
        QCOMPARE(QDir(fallback.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_MAIN(UnwritableFolderTest)
#include "unwritablefolder_test.moc"
