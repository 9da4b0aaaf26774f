/*
 * Drives the input choice and about dialogs as a user would, and checks their layout and the
 * numbers their modal loops return. Tests that need an answer go through runwith(), which queues
 * an action, enters exec() and hands back its result. The input dialog reports 100 plus the chosen
 * row, thus 99 when no row is chosen, and 2 when it is left without a choice. The about dialog is
 * given a function for opening addresses, so clicks on its links are collected in a list and no
 * browser starts.
 */
#include "recorder/about.h"
#include "recorder/chooseinput.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

class TestDialogs : public QObject {
    Q_OBJECT

    // Runs the dialog modally and lets the action answer it from inside its own loop.
    static int runwith(QDialog& dialog, std::function<void()> action)
    {
        // exec() blocks, so the action has to be queued first: a timer of 0 ms fires as soon as
        // the dialog's loop handles events. The action must end the dialog, or exec() does not
        // return.
        QTimer::singleShot(0, &dialog, std::move(action));
        return dialog.exec();
    }

private slots:
    void layout()
    {
        InputDeviceDialog dialog(nullptr, {"A", "B"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose input device"));
        QCOMPARE(dialog.size(), QSize(211, 224));
        QCOMPARE(dialog.deviceslb->geometry(), QRect(8, 8, 193, 169));
        QCOMPARE(dialog.okbutton->geometry(), QRect(40, 192, 75, 25));
        QCOMPARE(dialog.okbutton->text(), QStringLiteral("&Ok"));
        QVERIFY(dialog.okbutton->isDefault());
        QCOMPARE(dialog.cancelbutton->geometry(), QRect(128, 192, 75, 25));
        QCOMPARE(dialog.cancelbutton->text(), QStringLiteral("&Cancel"));
        QCOMPARE(dialog.deviceslb->count(), 2);
        QCOMPARE(dialog.deviceslb->item(1)->text(), QStringLiteral("B"));
    }

    // With several devices an empty or unknown name falls back to row 0, but a single device is
    // then left unselected, written here as -1. Of two devices with the same name the last one
    // wins: "A" in A, B, A gives row 2.
    void initialselection_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("row");
        const QStringList three{"A", "B", "C"};
        QTest::newRow("no saved name") << three << QString() << 0;
        QTest::newRow("saved name") << three << QStringLiteral("C") << 2;
        QTest::newRow("vanished name") << three << QStringLiteral("Gone") << 0;
        QTest::newRow("one device, no name") << QStringList{"A"} << QString() << -1;
        QTest::newRow("one device, vanished") << QStringList{"A"} << QStringLiteral("Gone") << -1;
        QTest::newRow("same name twice") << QStringList{"A", "B", "A"} << QStringLiteral("A") << 2;
    }

    void initialselection()
    {
        QFETCH(QStringList, devices);
        QFETCH(QString, saved);
        QFETCH(int, row);
        std::vector<std::string> names;
        for (const QString& name : devices)
            names.push_back(name.toStdString());
        InputDeviceDialog dialog(nullptr, names);
        dialog.selectdevice(saved.toStdString());
        const auto selected = dialog.deviceslb->selectedItems();
        // Reads the selection and not the current row, because a list can have a current row that
        // is not selected.
        QCOMPARE(selected.isEmpty() ? -1 : dialog.deviceslb->row(selected.first()), row);
    }

    // Row 1 answered with Ok gives 100 + 1 = 101. The same dialog is then run three more times
    // with that row still chosen, so the 2 shows that Cancel, Escape and closing all ignore it.
    void results()
    {
        InputDeviceDialog dialog(nullptr, {"A", "B", "C"});
        QCOMPARE(runwith(dialog,
                         [&] {
                             dialog.deviceslb->setCurrentRow(1);
                             QTest::mouseClick(dialog.okbutton, Qt::LeftButton);
                         }),
                 101);
        QCOMPARE(runwith(dialog, [&] { QTest::mouseClick(dialog.cancelbutton, Qt::LeftButton); }), 2);
        QCOMPARE(runwith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), 2);
        QCOMPARE(runwith(dialog, [&] { dialog.close(); }), 2);
    }

    // Without a row the list's row is -1, and 100 - 1 = 99. A single device that nobody selected
    // and an empty list end the same way.
    void okwithoutarow()
    {
        InputDeviceDialog dialog(nullptr, {"Only"});
        QCOMPARE(runwith(dialog, [&] { QTest::mouseClick(dialog.okbutton, Qt::LeftButton); }), 99);
        InputDeviceDialog empty(nullptr, {});
        QCOMPARE(runwith(empty, [&] { QTest::mouseClick(empty.okbutton, Qt::LeftButton); }), 99);
    }

    void aboutbox()
    {
        std::vector<QUrl> opened;
        RecorderAboutDialog about(nullptr, [&](const QUrl& address) { opened.push_back(address); });
        QCOMPARE(about.windowTitle(), QStringLiteral("About this program"));
        QCOMPARE(about.size(), QSize(293, 260));
        QCOMPARE(about.Label5->text(), QStringLiteral("Tarnby's Audio Recorder"));
        QCOMPARE(about.Verlabel->text(), QStringLiteral("v1.1"));
        QCOMPARE(about.purchasebutton->geometry(), QRect(13, 192, 268, 21));
        QCOMPARE(about.purchasebutton->text(), QStringLiteral("Please look at \"GLASSWIPE VAULT\""));
        QCOMPARE(about.helpbutton->geometry(), QRect(41, 224, 75, 25));
        QCOMPARE(about.OKButton->geometry(), QRect(177, 224, 75, 25));
        QCOMPARE(about.OKButton->toolTip(), QStringLiteral("Close this dialog"));

        QTest::mouseClick(about.pagelabel, Qt::LeftButton);
        QTest::mouseClick(about.phillabel, Qt::LeftButton);
        QTest::mouseClick(about.emaillabel, Qt::LeftButton);
        QTest::mouseClick(about.purchasebutton, Qt::LeftButton);
        // A failed comparison leaves the function, so this count also guards the four indexed
        // reads below.
        QCOMPARE(opened.size(), 4u);
        QCOMPARE(opened[0], QUrl(QString::fromLatin1(softwarepage)));
        QCOMPARE(opened[1], QUrl(QString::fromLatin1(homepage)));
        QCOMPARE(opened[2].scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened[2].path(), QString::fromLatin1(makeremail));
        // Compared fully decoded, so that the percent encoding of the space in the subject does
        // not matter.
        QCOMPARE(opened[2].query(QUrl::FullyDecoded), QStringLiteral("Subject=Tarnby's Audio Recorder"));
        QCOMPARE(opened[3], QUrl(QString::fromLatin1(otherproductpage)));
    }

    // QDialog rejects on Escape by default; this dialog has nothing to cancel, so Escape must
    // count as accepted too.
    void aboutboxclosesasok()
    {
        RecorderAboutDialog about(nullptr, [](const QUrl&) {});
        QCOMPARE(runwith(about, [&] { QTest::keyClick(&about, Qt::Key_Escape); }), int(QDialog::Accepted));
        QCOMPARE(runwith(about, [&] { QTest::keyClick(&about, Qt::Key_Return); }), int(QDialog::Accepted));
        QCOMPARE(runwith(about, [&] { QTest::mouseClick(about.OKButton, Qt::LeftButton); }), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestDialogs)
#include "dialogs_test.moc"
