/*
 * Drives the format chooser dialog through TdeWaveFormat::Choose. Choose blocks while the modal
 * dialog is open, so a test first calls answerdialog, which queues the click, and then Choose. The
 * tests share the codec list and the installed chooser, so the one that empties the list refills
 * it.
 */
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "audiokit/decodec.h"
#include "audiokit/dedrivers.h"
#include "audiokit/widgets/deformatchooserdialog.h"
#include "platform/pcmconvert/pcmconversiondriver.h"

class FormatChooserTest : public QObject {
    Q_OBJECT

    // Once the modal dialog is up: picks the entry with the given text (if any) and presses a button.
    static void answerdialog(const QString& pick, QDialogButtonBox::StandardButton button, QString* caption)
    {
        // A zero timer fires once the dialog's event loop runs. The lambda copies its arguments;
        // caption points to a local of the test, which is still alive because Choose has not
        // returned.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            *caption = dialog->windowTitle();
            auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("formats"));
            if (!pick.isEmpty())
                formats->setCurrentIndex(formats->findText(pick));
            dialog->findChild<QDialogButtonBox*>()->button(button)->click();
        });
    }

private slots:
    void initTestCase()
    {
        installpcmconversion();
        installformatchooser(&chooser);
        RefreshCodecs();
    }
    // Uninstalls the chooser before the member it points to is destroyed.
    void cleanupTestCase() { installformatchooser(nullptr); }

    void acceptingReplacesTheFormat()
    {
        TdeWaveFormat format;
        QString caption;
        answerdialog(QStringLiteral("48.000 kHz, 16 Bit, Stereo"), QDialogButtonBox::Ok, &caption);
        QVERIFY(format.Choose("Recording format"));
        QCOMPARE(caption, QStringLiteral("Recording format"));
        QVERIFY(format.IsFormatEqual(pcmformat(48000, 16, 2)));
    }

    void theDialogStartsOnTheCurrentFormat()
    {
        TdeWaveFormat format = pcmformat(22050, 8, 1);
        QString caption;
        // With no pick, OK returns the preselected entry; the format differs from the defaults, so
        // a dialog that ignored it would be noticed.
        answerdialog(QString(), QDialogButtonBox::Ok, &caption);
        QVERIFY(format.Choose("Again"));
        QVERIFY(format.IsFormatEqual(pcmformat(22050, 8, 1)));
    }

    void cancellingKeepsTheFormat()
    {
        TdeWaveFormat format;
        QString caption;
        answerdialog(QStringLiteral("8.000 kHz, 8 Bit, Mono"), QDialogButtonBox::Cancel, &caption);
        QVERIFY(!format.Choose("Cancel me"));
        QVERIFY(format.IsFormatEqual(TdeWaveFormat()));
    }

    void withoutFormatsTheChooserFails()
    {
        // No click is queued here, because Choose has to throw instead of waiting in a dialog.
        FreeCodecs();
        TdeWaveFormat format;
        QVERIFY_THROWS_EXCEPTION(EACMConversionError, format.Choose("Nothing"));
        RefreshCodecs();
    }

private:
    TdeFormatChooserDialog chooser;
};

QTEST_MAIN(FormatChooserTest)
#include "formatchoosertest.moc"
