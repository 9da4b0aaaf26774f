// Finding stations: the directory's dialog against a loopback directory, the offer in place of an
// empty list, and playlist import and export.
#include "player/ui/findstationsform.h"
#include "player/catalogue/stationtexts.h"
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "tests/support/loopbackdirectory.h"
#include "uitestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <chrono>

using namespace uitest;
using TFault = TLoopbackDirectory::TFault;

namespace {
// Looks the table up by object name on each call. The dialog comes in const, yet the reference is
// mutable, so callers can select rows through it.
QTableWidget& results(const FindStationsDialog& dialog)
{
    return *control<QTableWidget>(dialog, "resultstable");
}

QString status(const FindStationsDialog& dialog)
{
    return control<QLabel>(dialog, "statusLabel")->text();
}

// Waits for the search in progress to end.
bool searched(const FindStationsDialog& dialog)
{
    // The cancel button's visibility stands for a search in progress. With none running this
    // returns true at once, so after a delayed trigger such as typing, the caller must first see
    // the search begin. It gives false after 20 seconds.
    return QTest::qWaitFor([&] { return !control<QPushButton>(dialog, "cancelButton")->isVisible(); }, 20000);
}

// Selects the result rows whose names are given.
void selectnames(FindStationsDialog& dialog, const QStringList& names)
{
    QTableWidget& table = results(dialog);
    table.clearSelection();
    // In this mode each selectRow adds to the selection, while in the extended mode it would
    // replace the row before. It also toggles, which is why the selection is cleared first.
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int row = 0; row < table.rowCount(); ++row)
        if (names.contains(table.item(row, 0)->text()))
            table.selectRow(row);
    // Puts back extended selection, so later steps don't work on a table left in the toggling
    // mode.
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Answers every message box that comes while the action runs: questions with the answer given,
// messages with OK; their texts are kept.
QStringList answering(QMessageBox::StandardButton answer, const std::function<void()>& action)
{
    QStringList texts;
    QTimer watcher;
    // A modal message box holds up the action in its own event loop. The timer still fires there,
    // so the box can be found and closed from inside the call that opened it. The lambda's
    // references stay good because the connection ends with the local watcher.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            // The same-name question: Yes adds them all, No skips them.
            if (box->objectName() == QStringLiteral("sameNamesBox"))
                control<QPushButton>(*box, answer == QMessageBox::Yes ? "addAllButton" : "skipButton")->click();
            else
                box->button(box->standardButtons() & answer ? answer : QMessageBox::Ok)->click();
        }
    });
    watcher.start(10);
    // Boxes are answered only while this call runs. One that opens after it returns finds no
    // watcher, and its text is not in the list.
    action();
    return texts;
}

// One test's loopback directory, fake engines and window. Members are destroyed in reverse order,
// so the window goes first, while the server it talks to and the log its engines write to still
// exist. Keep the form last.
struct TRig {
    TLoopbackDirectory server;
    TFakeParts fakes;
    std::unique_ptr<PlayerWindow> form;

    explicit TRig(std::initializer_list<TStationSpec> stations = {})
    {
        // The server's address and the catalogue are stored before the window is built, so that
        // its start-up already finds them.
        seedsettings({{"DirectoryServer", server.base()}});
        // Without stations no catalogue is written, which leaves the list empty for the tests that
        // need it so.
        if (stations.size() > 0)
            seedcatalogue(stations);
        form = std::make_unique<PlayerWindow>(fakes.parts());
    }

    // Goes through the window's own click handler, which also starts a search. Calling it again
    // after a close gives the same dialog object. A missing dialog ends the program, since a
    // reference can't be null and QVERIFY can't return from a function with a result.
    FindStationsDialog& open()
    {
        form->findStationsClick();
        FindStationsDialog* dialog = form->findStationsForm();
        if (!dialog)
            qFatal("no dialog");
        return *dialog;
    }
};
}

// Qt Test runs the private slots in order of declaration, with init before each test. Tests build
// their own server and window, so they share no widgets.
class TestFindStations : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        clearstate();
        // The catalogue goes to the private data folder, never next to the test program.
        QDir().mkpath(datafolder());
    }

    void offerStandsInPlaceOfAnEmptyList()
    {
        TRig rig;
        rig.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.form.get()));
        auto* offer = control<QWidget>(*rig.form, "findOffer");
        QVERIFY(offer->isVisible());
        // Geometry is measured in the parent's coordinates and rect starts at 0,0, so the two
        // agree when the offer lies over the whole list as its child.
        QCOMPARE(offer->geometry(), control<QListWidget>(*rig.form, "stationList")->rect());
        control<QPushButton>(*offer, "findOfferButton")->click();
        QVERIFY(rig.form->findStationsForm() && rig.form->findStationsForm()->isVisible());
        QVERIFY(!rig.form->findStationsForm()->isModal());

        TRig withstations({{"Alpha"}});
        // This window is not shown, so isVisible would be false whatever the offer's state.
        // isVisibleTo asks whether it would appear once the window did.
        QVERIFY(!control<QWidget>(*withstations.form, "findOffer")->isVisibleTo(withstations.form.get()));
    }

    void searchesAsTheUserTypesInPages()
    {
        TRig rig;
        FindStationsDialog& dialog = rig.open();
        QVERIFY(searched(dialog));
        QCOMPARE(results(dialog).rowCount(), 100);
        QCOMPARE(results(dialog).item(0, 0)->text(), QString::fromUtf8("Радио Мир"));
        QCOMPARE(control<QLabel>(dialog, "pagelabel")->text(), QStringLiteral("Page 1"));
        QVERIFY(!control<QPushButton>(dialog, "prevbutton")->isEnabled());

        control<QPushButton>(dialog, "nextbutton")->click();
        QVERIFY(searched(dialog));
        QCOMPARE(control<QLabel>(dialog, "pagelabel")->text(), QStringLiteral("Page 2"));
        // A page holds 100 rows, so page 2 starts at offset 100.
        QVERIFY(rig.server.requests.back().find("offset=100") != std::string::npos);

        // Typing waits for a pause, then searches once, from the first page.
        const auto before = rig.server.requests.size();
        auto* edit = control<QLineEdit>(dialog, "searchedit");
        QTest::keyClicks(edit, QStringLiteral("Station 01"));
        // Straight after the keys no request has gone out yet; the count is taken before the pause
        // has run out.
        QCOMPARE(rig.server.requests.size(), before);
        // During the pause the cancel button is still hidden, and searched() would return too
        // early. Either sign will do here, as a quick search may already have ended between two
        // looks.
        QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(dialog, "cancelButton")->isVisible() ||
                                     rig.server.requests.size() > before,
                                 20000);
        QVERIFY(searched(dialog));
        // Ten keystrokes make one request, not ten.
        QCOMPARE(rig.server.requests.size(), before + 1);
        // Station names end in three digits, so "Station 01" matches 010 to 019.
        QCOMPARE(results(dialog).rowCount(), 10);
        QVERIFY(rig.server.requests.back().find("name=Station%2001") != std::string::npos);
        // The dialog was on page 2, at offset 100; new search text must take it back to the start.
        QVERIFY(rig.server.requests.back().find("offset=0") != std::string::npos);
        QVERIFY(rig.server.requests.back().find("User-Agent: tarntvradio/2.14") != std::string::npos);
        QVERIFY(rig.server.requests.back().find("hidebroken=true") != std::string::npos);

        // The choices came from the directory too; a country narrows the search by its code.
        auto* countries = control<QComboBox>(dialog, "countrycombo");
        // The lists load on their own, apart from the search. One entry, "(any)", is there from
        // the start, so a count above 1 means the directory's choices have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(countries->count() > 1, 20000);
        countries->setCurrentIndex(countries->findText(QStringLiteral("Germany")));
        QTRY_VERIFY_WITH_TIMEOUT(rig.server.requests.back().find("countrycode=DE") != std::string::npos, 20000);
        QVERIFY(searched(dialog));

        // Broken stations are marked when the user asks to see them.
        edit->clear();
        // Index 0 is "(any)". The text and the country are both reset, as either could keep the
        // broken station out of the results.
        countries->setCurrentIndex(0);
        control<QCheckBox>(dialog, "hidebrokencb")->setChecked(false);
        QTRY_VERIFY_WITH_TIMEOUT(rig.server.requests.back().find("hidebroken=false") != std::string::npos, 20000);
        QVERIFY(searched(dialog));
        // Stays false if the row is missing as well as if it is unmarked, so the check below
        // covers both. Column 6 holds the mark.
        bool marked = false;
        for (int row = 0; row < results(dialog).rowCount(); ++row)
            if (results(dialog).item(row, 0)->text() == "HLS Broken")
                marked = results(dialog).item(row, 6)->text() == "broken";
        QVERIFY(marked);
    }

    void showsSearchingAndCancels()
    {
        TRig rig;
        // Set before the dialog opens, because opening it starts the first search.
        rig.server.fault = TFault::stall;
        FindStationsDialog& dialog = rig.open();
        QCOMPARE(status(dialog), QString::fromUtf8("Searching…"));
        QVERIFY(control<QPushButton>(dialog, "cancelButton")->isVisible());
        // The window goes on working meanwhile.
        QTest::qWait(100);
        rig.form->fillList();
        control<QPushButton>(dialog, "cancelButton")->click();
        // Checked with no wait in between: cancelling takes effect within the click itself.
        QCOMPARE(status(dialog), QStringLiteral("Search cancelled."));
        QVERIFY(!control<QPushButton>(dialog, "cancelButton")->isVisible());
    }

    void aTricklingDirectoryMeetsTheTimeLimit()
    {
        TRig rig;
        rig.server.fault = TFault::trickle;
        FindStationsDialog& dialog = rig.open();
        // The first search began under the full limit; this one runs under a short one.
        dialog.setSearchLimit(std::chrono::milliseconds(300));
        dialog.search();
        QCOMPARE(status(dialog), QString::fromUtf8("Searching…"));
        QVERIFY(searched(dialog));
        // The limit of 300 ms is reported as 1 s, so the text gives whole seconds without dropping
        // to 0.
        QVERIFY2(status(dialog).startsWith("The station directory did not answer within 1 s."),
                 qPrintable(status(dialog)));
        QCOMPARE(results(dialog).rowCount(), 0);

        // The next search, to a directory that answers again, shows its stations.
        rig.server.fault = TFault::none;
        dialog.search();
        QVERIFY(searched(dialog));
        QCOMPARE(results(dialog).rowCount(), 100);
    }

    void failedChoiceListsLoadAgainOnTheNextOpening()
    {
        TRig rig;
        rig.server.failchoices = true;
        FindStationsDialog& dialog = rig.open();
        const QComboBox* combos[] = {control<QComboBox>(dialog, "tagcombo"), control<QComboBox>(dialog, "countrycombo"),
                                     control<QComboBox>(dialog, "languagecombo")};
        for (const QComboBox* combo : combos) {
            // A failed list reports itself in its tooltip, not in a message box, and keeps "(any)"
            // as its one usable entry.
            QTRY_VERIFY_WITH_TIMEOUT(combo->toolTip().startsWith("The list could not be loaded"), 20000);
            QCOMPARE(combo->count(), 1);
            QCOMPARE(combo->itemText(0), QStringLiteral("(any)"));
        }

        rig.server.failchoices = false;
        dialog.close();
        // Closing doesn't destroy the dialog, so the combo pointers taken earlier are still good
        // for the checks below.
        QCOMPARE(&rig.open(), &dialog);
        for (const QComboBox* combo : combos) {
            QTRY_VERIFY_WITH_TIMEOUT(combo->count() > 1, 20000);
            QVERIFY(combo->toolTip().isEmpty());
        }
        QCOMPARE(combos[1]->count(), 3);  // (any), France, Germany
    }

    void aTricklingDirectoryMeetsTheTimeLimitOfTheChoiceLists()
    {
        TRig rig;
        rig.server.fault = TFault::trickle;
        FindStationsDialog& dialog = rig.open();
        const QComboBox* combos[] = {control<QComboBox>(dialog, "tagcombo"), control<QComboBox>(dialog, "countrycombo"),
                                     control<QComboBox>(dialog, "languagecombo")};
        // The lists began under the full limit; from now on they run under a short one.
        dialog.setChoicesLimit(std::chrono::milliseconds(300));
        for (const QComboBox* combo : combos) {
            QTRY_VERIFY_WITH_TIMEOUT(combo->toolTip().startsWith("The list did not load within 1 s;"), 20000);
            QCOMPARE(combo->count(), 1);
        }

        // The next opening, to a directory that answers again, loads them.
        rig.server.fault = TFault::none;
        dialog.close();
        QCOMPARE(&rig.open(), &dialog);
        for (const QComboBox* combo : combos) {
            QTRY_VERIFY_WITH_TIMEOUT(combo->count() > 1, 20000);
            QVERIFY(combo->toolTip().isEmpty());
        }
    }

    void directoryFaultsAreMessagesInTheDialog()
    {
        for (TFault fault : {TFault::html, TFault::brokenjson, TFault::wrongshape, TFault::redirectloop,
                             TFault::noanswer, TFault::huge}) {
            // A new server and window for each fault, so no rows or messages carry over from the
            // one before.
            TRig rig;
            rig.server.fault = fault;
            FindStationsDialog& dialog = rig.open();
            QVERIFY(searched(dialog));
            QVERIFY2(status(dialog).startsWith("The station directory could not be searched."),
                     qPrintable(status(dialog)));
            QCOMPARE(results(dialog).rowCount(), 0);
            QCOMPARE(rig.form->stationTable().count(), 0);
        }
    }

    void listenPlaysAsATypedAddressAndCountsAClick()
    {
        TRig rig;
        FindStationsDialog& dialog = rig.open();
        QVERIFY(searched(dialog));
        results(dialog).setCurrentCell(1, 0);
        const QString name = results(dialog).item(1, 0)->text();
        control<QPushButton>(dialog, "listenbutton")->click();
        // The address has 317 characters, 17 and then 300, which is over the 254 a station record
        // takes. It must reach the engine whole, without passing through a record.
        QVERIFY(std::ranges::find(rig.fakes.log, "mpv.play http://long.test/" + std::string(300, 'x')) !=
                rig.fakes.log.end());
        QCOMPARE(name, QStringLiteral("Long Address"));
        // The click is reported to the directory in the background, so the count is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(rig.server.clicks["aaaaaaaa-0000-0000-0000-000000000002"], 1, 20000);
        QCOMPARE(rig.form->stationTable().count(), 0);  // listening adds nothing
    }

    void addTakesSeveralRowsAndRefusesWhatCannotBeStored()
    {
        TRig rig({{"Station 003"}});
        FindStationsDialog& dialog = rig.open();
        control<QCheckBox>(dialog, "hidebrokencb")->setChecked(false);
        // The changed box starts its search only after the typing delay. Without this wait
        // searched() could return on the earlier results, which lack the broken station.
        QTest::qWait(FindStationsDialog::debouncems + 50);
        QVERIFY(searched(dialog));
        selectnames(dialog,
                    {QString::fromUtf8("Радио Мир"), "Long Address", "", "HLS Broken", "Station 000", "Station 003"});
        const QStringList texts =
            answering(QMessageBox::No, [&] { control<QPushButton>(dialog, "addButton")->click(); });
        const StationTable& table = rig.form->stationTable();
        // Of the six rows chosen, Station 003 is a duplicate and two can't be stored, so three
        // join the one already there: 1 + 3 = 4. Positions count from 1, and the new stations
        // start at 2.
        QCOMPARE(table.count(), 4);
        // Outside the code page: a Latin stand-in in the record, the name whole beside it.
        QCOMPARE(table.station(2).name.text(), std::string("Radio Mir"));
        QCOMPARE(fullText(table, 2, TextField::name), QString::fromUtf8("Радио Мир").toStdString());
        QCOMPARE(table.station(2).streamUrl.text(), std::string("http://ru.test/live"));
        QCOMPARE(table.station(3).name.text(), std::string("HLS Broken"));
        QCOMPARE(table.station(3).speed.text(), std::string(""));
        QCOMPARE(table.station(4).name.text(), std::string("Station 000"));
        QCOMPARE(table.station(4).speed.text(), std::string("128k"));
        QCOMPARE(table.station(4).category.text(), std::string("rock"));
        QCOMPARE(table.station(4).language.text(), std::string("french"));
        QCOMPARE(table.station(4).country.text(), std::string("Germany"));
        QCOMPARE(table.station(4).description.text(), std::string(""));
        QVERIFY(!table.station(4).isTv());
        QCOMPARE(texts.size(), 2);  // the same-name question, then the report
        QCOMPARE(texts[0], QStringLiteral("1 station is already in your list."));
        QVERIFY2(texts[1].contains("1 station already in your list was skipped."), qPrintable(texts[1]));
        QVERIFY2(texts[1].contains("\"Long Address\" is longer than 254"), qPrintable(texts[1]));
        QVERIFY2(texts[1].contains("without a name"), qPrintable(texts[1]));
        QVERIFY(!control<QWidget>(*rig.form, "findOffer")->isVisibleTo(rig.form.get()));

        // Yes adds the same name all the same.
        selectnames(dialog, {"Station 000"});
        // Station 000 came in with the first round, so it now raises the same-name question
        // itself.
        answering(QMessageBox::Yes, [&] { control<QPushButton>(dialog, "addButton")->click(); });
        QCOMPARE(table.count(), 5);
    }

    void fullTableShowsItsMessage()
    {
        StationTable full;
        // Fills the table to its limit with names S0, S1 and so on. None equals "Station 000", so
        // the same-name question doesn't come up and the refusal is the only box.
        for (int i = 0; i < maxStations; ++i)
            full.append(makestation({"S" + std::to_string(i)}));
        seedcatalogue(full);
        // Declared before the window for the same reason as in TRig: the window must be destroyed
        // first.
        TLoopbackDirectory server;
        seedsettings({{"DirectoryServer", server.base()}});
        PlayerWindow form(quietparts());
        form.findStationsClick();
        FindStationsDialog& dialog = *form.findStationsForm();
        QVERIFY(searched(dialog));
        selectnames(dialog, {"Station 000"});
        const QStringList texts =
            answering(QMessageBox::Ok, [&] { control<QPushButton>(dialog, "addButton")->click(); });
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains("Sorry, cannot add any more."));
        QCOMPARE(form.stationTable().count(), maxStations);
    }
};

TARN_UI_TEST_MAIN(TestFindStations)
#include "findstations_test.moc"
