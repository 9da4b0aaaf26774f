// The station list reaches the disk, or the user decides otherwise: the window's answers to a
// catalogue that cannot be written, and the recovery file of a shut-down with no one to ask.
#include "player/ui/editform.h"
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "tests/support/unwritablefolder.h"
#include "uitestsupport.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using namespace uitest;

namespace {
// The count comes from the size alone, less one record's worth that holds no station: a file three
// records long gives 3 - 1 = 2. A missing file has size 0 and gives -1, which cannot be mistaken
// for an empty catalogue.
int stationsin(const QString& path)
{
    return static_cast<int>(QFileInfo(path).size() / static_cast<qint64>(stationRecordSize)) - 1;
}

// Answers the save-failure box with the named button, keeping its text.
void answersavefailed(const char* button, QString& text, const std::function<void()>& before = {})
{
    // The box comes up after this function has returned, so the button name and the extra step are
    // copied into the handler. The text goes out by reference, and the caller's string must still
    // be there when the box opens.
    whenmodal<QMessageBox>([=, &text](QMessageBox* box) {
        QCOMPARE(box->objectName(), QStringLiteral("savefailedbox"));
        text = box->text();
        // This runs ahead of the click because the click may bring up the next dialog before it
        // returns, and that dialog's answer must be in place by then.
        if (before)
            before();
        control<QPushButton>(*box, button)->click();
    });
}

QString recoveryindata()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("tarntvradio-stations.recovery"));
}
}

class TestCatalogueSave : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        clearstate();
        // A recovery left by an earlier test could be offered at the next start, so both places
        // where one may lie are emptied.
        QFile::remove(recoveryindata());
        QFile::remove(cataloguefile() + QStringLiteral(".recovery"));
        seedcatalogue({{"Alpha"}, {"Beta"}});
    }

    void changesReachTheDiskWhileTheWindowIsOpen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("delete") << QStringLiteral("delete");
        QTest::newRow("favourite") << QStringLiteral("favourite");
    }

    void changesReachTheDiskWhileTheWindowIsOpen()
    {
        QFETCH(QString, change);
        QFile seeded(cataloguefile());
        QVERIFY(seeded.open(QIODevice::ReadOnly));
        // Read before the window exists, so that a later difference on the disk is the window's
        // doing.
        const QByteArray before = seeded.readAll();
        seeded.close();
        PlayerWindow form(quietparts());
        form.show();
        if (change == QLatin1String("delete")) {
            form.deleteClick();
        } else {
            // setChecked does not emit triggered, so the mark is set first and the handler then
            // called by hand, in the order of a real click.
            control<QAction>(form, "favoriteItem")->setChecked(true);
            form.favoriteClick();
        }
        const auto ondisk = [] {
            QFile file(cataloguefile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The window is still open here: the write has to come without a close, and may take some
        // time to arrive.
        QTRY_VERIFY_WITH_TIMEOUT(ondisk() != before, 20000);
        StationTable table;
        const QByteArray now = ondisk();
        decodeCatalogue(std::string_view(now.constData(), static_cast<std::size_t>(now.size())), table);
        QCOMPARE(table.count(), form.stationTable().count());
        for (int i = 1; i <= table.count(); ++i)
            QVERIFY(bytesOf(table.station(i)) == bytesOf(form.stationTable().station(i)));
        form.close();
    }

    void discardLetsTheChangesGo()
    {
        PlayerWindow form(quietparts());
        form.show();
        form.deleteClick();
        // Locked after the seeding and after the delete, so the window holds one station, the file
        // two, and the save at closing has to fail.
        testsupport::TUnwritableFolder locked(datafolder().toStdString());
        QVERIFY2(locked.ok(), "the data folder could not be made unwritable");
        QString text;
        // The answer is arranged before close(), which does not return until the box has been
        // answered.
        answersavefailed("discardbutton", text);
        form.close();
        QVERIFY(text.contains(cataloguefile()));
        QVERIFY(text.contains(QStringLiteral("cannot be written")));
        QVERIFY(!form.isVisible());
        QCOMPARE(stationsin(cataloguefile()), 2);
        form.shutDown();  // the end that follows: nothing more is written anywhere
        QVERIFY(!QFile::exists(recoveryindata()));
    }

    void retrySavesOnceTheFolderTakesIt()
    {
        PlayerWindow form(quietparts());
        form.show();
        form.deleteClick();
        testsupport::TUnwritableFolder locked(datafolder().toStdString());
        QVERIFY(locked.ok());
        QString first;
        QString second;
        // The second answer is arranged from inside the first, before its click: that click tries
        // again at once and meets the folder still locked.
        answersavefailed("retrybutton", first, [&] {
            // Still refused: the same question once more, then the folder is given back.
            answersavefailed("retrybutton", second, [&] { locked.release(); });
        });
        form.close();
        QVERIFY(!first.isEmpty());
        QCOMPARE(second, first);
        QCOMPARE(stationsin(cataloguefile()), 1);
    }

    void saveAsWritesTheStationsWhereTheUserSays()
    {
        // A folder in the catalogue's place.
        QVERIFY(QFile::remove(cataloguefile()));
        // A folder under the catalogue's own name can be neither read nor written as a file, so
        // the window starts with no stations.
        QVERIFY(QDir().mkpath(cataloguefile()));
        PlayerWindow form(quietparts());
        form.show();
        QCOMPARE(form.stationTable().count(), 0);
        whenmodal<StationEditorDialog>([](StationEditorDialog* dialog) {
            control<QLineEdit>(*dialog, "nameedit")->setText(QStringLiteral("Mine"));
            control<QPushButton>(*dialog, "okButton")->click();
        });
        form.addClick();
        QCOMPARE(form.stationTable().count(), 1);
        const QString elsewhere = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("mine.dat"));
        QString text;
        answersavefailed("saveasbutton", text, [elsewhere] {
            whenmodal<QFileDialog>([elsewhere](QFileDialog* chooser) {
                // Typed, not selected: once the chooser has the focus, selectFile leaves its name
                // field as it is, and when that focus comes depends on the display.
                auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(elsewhere);
                // accept is protected in QFileDialog and public in QDialog; the call is virtual,
                // so the cast changes the access and not the function that runs.
                static_cast<QDialog*>(chooser)->accept();  // the chooser's own accept takes the file
            });
        });
        form.close();
        QVERIFY(text.contains(QStringLiteral("a folder of that name is in the way")));
        QCOMPARE(stationsin(elsewhere), 1);
        QVERIFY(QFileInfo(cataloguefile()).isDir());
        // rmdir takes only an empty folder, so its success also shows that nothing was written
        // inside.
        QVERIFY(QDir().rmdir(cataloguefile()));
        QFile::remove(elsewhere);
    }

    void noOneToAskKeepsARecoveryThatTheNextStartOffers()
    {
        {
            PlayerWindow form(quietparts());
            form.deleteClick();
            testsupport::TUnwritableFolder locked(datafolder().toStdString());
            QVERIFY(locked.ok());
            form.shutDown();  // the end through a signal: no window closed, no box
            QCOMPARE(stationsin(recoveryindata()), 1);
            QCOMPARE(stationsin(cataloguefile()), 2);
        }
        PlayerWindow form(quietparts());
        // The catalogue is still what the window loads; the one-station recovery replaces it after
        // the user says yes.
        QCOMPARE(form.stationTable().count(), 2);
        QString offer;
        whenmodal<QMessageBox>([&offer](QMessageBox* box) {
            offer = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        form.show();
        QTRY_VERIFY(!offer.isEmpty());
        QVERIFY(offer.contains(recoveryindata()));
        QTRY_COMPARE(form.stationTable().count(), 1);
        QCOMPARE(control<QListWidget>(form, "stationList")->count(), 1);
        form.close();
        QCOMPARE(stationsin(cataloguefile()), 1);
        QVERIFY(!QFile::exists(recoveryindata()));
    }
};

TARN_UI_TEST_MAIN(TestCatalogueSave)
#include "cataloguesave_test.moc"
