// Adding, editing and deleting stations through the edit dialog.
#include "player/ui/editform.h"
#include "player/ui/mainform.h"
#include "player/ui/weblink.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include "platform/qt/systemroutines.h"

#include <QAction>
#include <QCheckBox>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

using namespace uitest;

namespace {
QLineEdit* edit(const QWidget& dialog, const char* name)
{
    return control<QLineEdit>(dialog, name);
}

void press(const QWidget& dialog, const char* button)
{
    // click() runs the button's handler before it returns. Code after a press therefore sees the
    // outcome, and a press that brings up a message box returns only after that box has been
    // answered.
    control<QPushButton>(dialog, button)->click();
}

// Answers the message box that comes next, keeping its text.
void acceptmessage(QStringList& messages)
{
    // The list is filled by reference when the box opens, so it must live until then. Call this
    // before the press that brings the box, once for each box.
    whenmodal<QMessageBox>([&messages](QMessageBox* box) {
        messages << box->text();
        box->accept();
    });
}

QListWidget& list(const PlayerWindow& form)
{
    return *control<QListWidget>(form, "stationList");
}

QString selectedtext(const PlayerWindow& form)
{
    // In a QListWidget the current item need not be selected. Both are asked for, so a row that is
    // merely current gives an empty text, as does an empty list.
    const QListWidgetItem* item = list(form).currentItem();
    return item && item->isSelected() ? item->text() : QString();
}
}

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void init() { clearstate(); }

    void dialogControls()
    {
        PlayerWindow form(quietparts());
        // The editor exists without having been run, so its controls can be read here with no
        // modal loop.
        auto* dialog = &form.stationEditor();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Station Details"));
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(192, 220, 192));
        struct Field {
            const char* name;
            // 32767 is the limit a QLineEdit has from the start, so the fields listed with it are
            // not cut any shorter.
            int limit;
        };
        // Only the stream address stops at what the record holds; other texts are kept whole.
        for (const Field field : {Field{"nameedit", 32767}, Field{"streamedit", 254}, Field{"homeedit", 32767},
                                  Field{"langedit", 32767}, Field{"countryedit", 32767}, Field{"categoryedit", 32767},
                                  Field{"speededit", 32767}, Field{"descedit", 32767}})
            QCOMPARE(edit(*dialog, field.name)->maxLength(), field.limit);
        // Taken in the order the labels were made, and from the dialog's direct children alone, so
        // a label inside another control does not count.
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            labels << label->text();
        QCOMPARE(labels,
                 (QStringList{"Name:", "Stream URL:", "Home URL:", "Language:", "Country:", "Genre:", "Speed:",
                              "Description:"}));
        QCOMPARE(control<QRadioButton>(*dialog, "radioChoice")->text(), QStringLiteral("Radio"));
        QCOMPARE(control<QRadioButton>(*dialog, "tvChoice")->text(), QStringLiteral("TV"));
        QCOMPARE(control<QCheckBox>(*dialog, "favcb")->text(), QStringLiteral("Favorite"));
        QCOMPARE(control<QCheckBox>(*dialog, "mp3procb")->text(), QStringLiteral("MP3Pro"));
        QCOMPARE(control<QPushButton>(*dialog, "urlbutton")->text(), QStringLiteral("X"));
        QCOMPARE(control<QPushButton>(*dialog, "urlbutton")->toolTip(), QStringLiteral("Launch URL"));
        QCOMPARE(control<QPushButton>(*dialog, "okButton")->text(), QStringLiteral("&Ok"));
        QVERIFY(control<QPushButton>(*dialog, "okButton")->isDefault());
        QCOMPARE(control<QPushButton>(*dialog, "cancelButton")->text(), QStringLiteral("&Cancel"));

        // Values away from the defaults go in first, so that clearedits() has something to undo.
        edit(*dialog, "nameedit")->setText(QStringLiteral("x"));
        edit(*dialog, "langedit")->setText(QStringLiteral("Welsh"));
        control<QRadioButton>(*dialog, "tvChoice")->setChecked(true);
        control<QCheckBox>(*dialog, "favcb")->setChecked(true);
        dialog->clearedits();
        const StationFields cleared = dialog->fields();
        QCOMPARE(cleared.name, std::string());
        // The language goes back to English and not to an empty text.
        QCOMPARE(cleared.language, std::string("English"));
        QVERIFY(!cleared.tv && !cleared.favorite && !cleared.mp3Pro);
    }

    void addPlacesTheDialogAndSelectsTheNewStation()
    {
        seedcatalogue({{"Alpha"}});
        PlayerWindow form(quietparts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The same clock is read again after the add, and the new station's time has to lie
        // between the two.
        const double before = localNow();
        QPoint dialogpos;
        bool mp3provisible = true;
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            dialogpos = dialog->pos();
            // isVisibleTo asks whether the box would be seen with the dialog open, so it tells
            // hidden from shown whatever the state of the dialog itself.
            mp3provisible = control<QCheckBox>(*dialog, "mp3procb")->isVisibleTo(dialog);
            QVERIFY(control<QRadioButton>(*dialog, "radioChoice")->isChecked());
            edit(*dialog, "nameedit")->setText(QStringLiteral("Vision One"));
            edit(*dialog, "speededit")->setText(QStringLiteral("300k"));
            control<QRadioButton>(*dialog, "tvChoice")->setChecked(true);
            press(*dialog, "okButton");
        });
        form.addClick();
        QCOMPARE(dialogpos, form.pos() + QPoint(90, 30));
        QVERIFY(mp3provisible);
        QCOMPARE(form.stationTable().count(), 2);
        // Table indexes start at 1 and a new station goes to the end, so the second is the one
        // just added.
        const StationRecord& added = form.stationTable().station(2);
        QVERIFY(added.isTv());
        QVERIFY(added.modified() >= before && added.modified() <= localNow());
        // The main list turns to TV along with the new station; in the Radio view it would have no
        // row to select.
        QVERIFY(control<QRadioButton>(form, "tvChoice")->isChecked());
        QCOMPARE(selectedtext(form), QStringLiteral("Vision One  (300k)"));

        // Adding while TV is shown hides "MP3Pro".
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            mp3provisible = control<QCheckBox>(*dialog, "mp3procb")->isVisibleTo(dialog);
            QVERIFY(control<QRadioButton>(*dialog, "tvChoice")->isChecked());
            press(*dialog, "cancelButton");
        });
        form.addClick();
        QVERIFY(!mp3provisible);
        QCOMPARE(form.stationTable().count(), 2);
    }

    void nameMessagesKeepTheDialogOpen()
    {
        seedcatalogue({{"Jazz One"}});
        PlayerWindow form(quietparts());
        QStringList messages;
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            // Blanks alone count as no name.
            edit(*dialog, "nameedit")->setText(QStringLiteral("   "));
            acceptmessage(messages);
            press(*dialog, "okButton");
            QVERIFY(dialog->isVisible());
            // Blanks around the name and the case of its letters are ignored in the comparison, so
            // this is Jazz One again.
            edit(*dialog, "nameedit")->setText(QStringLiteral(" jAZZ one "));
            acceptmessage(messages);
            press(*dialog, "okButton");
            QVERIFY(dialog->isVisible());
            // No message is arranged for this press, as the name is free and the dialog closes.
            edit(*dialog, "nameedit")->setText(QStringLiteral("Jazz Two"));
            press(*dialog, "okButton");
        });
        form.addClick();
        QCOMPARE(messages,
                 (QStringList{"You must give this station a name", "This station name already exists in the list"}));
        QCOMPARE(form.stationTable().count(), 2);
        // A row is the name, two blanks, the speed in brackets if there is one, and a blank and a
        // star for a favorite. With neither, the two blanks stay at the end.
        QCOMPARE(selectedtext(form), QStringLiteral("Jazz Two  "));
    }

    void addingToAFullTableIsRefusedAfterTheDialog()
    {
        StationTable table;
        // The numbers run from 1000 to 1499, so the 500 names are all different.
        for (int i = 0; i < maxStations; ++i)
            table.append(makestation({"Station " + std::to_string(1000 + i)}));
        seedcatalogue(table);
        PlayerWindow form(quietparts());
        QCOMPARE(form.stationTable().count(), 500);
        QStringList messages;
        bool filledin = false;
        // The dialog still opens on a full table; the refusal comes after OK, and filledin proves
        // that the dialog was reached.
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            edit(*dialog, "nameedit")->setText(QStringLiteral("One Too Many"));
            filledin = true;
            acceptmessage(messages);
            press(*dialog, "okButton");
        });
        form.addClick();
        QVERIFY(filledin);
        QCOMPARE(messages, (QStringList{"Sorry, cannot add any more."}));
        QCOMPARE(form.stationTable().count(), 500);
    }

    void hiddenNewStationSelectsRowZero()
    {
        // Both are favorites, so both rows stay when the list is narrowed; the new station is not
        // one and gets no row.
        seedcatalogue({{"Alpha", "", false, true}, {"Beta", "", false, true}});
        PlayerWindow form(quietparts());
        control<QCheckBox>(form, "favoritesOnly")->click();
        // Starting from row 1 makes the later row 0 a real move.
        list(form).setCurrentRow(1);
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            edit(*dialog, "nameedit")->setText(QStringLiteral("Aardvark"));
            press(*dialog, "okButton");
        });
        form.addClick();
        QCOMPARE(form.stationTable().count(), 3);
        QCOMPARE(list(form).currentRow(), 0);
        // No speed here: the two blanks after the name meet the blank before the star, which makes
        // three.
        QCOMPARE(selectedtext(form), QStringLiteral("Alpha   *"));
        // The user is told why the new station is not in sight.
        QCOMPARE(form.statusBar()->currentMessage(),
                 QStringLiteral(
                     "\u201CAardvark\u201D is in your stations but not shown: \u201CFavorites only\u201D is on."));
    }

    void editFillsTheDialogAndRefusesAnotherStationsName()
    {
        seedcatalogue({{"Alpha", "128k", false, false, "http://a.example"}, {"Beta", "64k", false, true}});
        PlayerWindow form(quietparts());
        list(form).setCurrentRow(1);
        StationFields shown;
        // Starts as the value for adding, so reading 2 later proves that the dialog was told which
        // station it edits.
        int editedindex = addingStation;
        QStringList messages;
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            shown = dialog->fields();
            editedindex = dialog->editedindex;
            // Station 1 has this name apart from case and blanks, so the edit of station 2 is
            // refused.
            edit(*dialog, "nameedit")->setText(QStringLiteral(" alpha "));
            acceptmessage(messages);
            press(*dialog, "okButton");
            // Refused: the dialog stays open; the station's own name in other letters is its own.
            QVERIFY(dialog->isVisible());
            edit(*dialog, "nameedit")->setText(QStringLiteral("BETA"));
            control<QRadioButton>(*dialog, "tvChoice")->setChecked(true);
            press(*dialog, "okButton");
        });
        const double before = localNow();
        form.editClick();
        QCOMPARE(messages, QStringList{"This station name already exists in the list"});
        QCOMPARE(shown.name, std::string("Beta"));
        QCOMPARE(shown.speed, std::string("64k"));
        QVERIFY(shown.favorite);
        // Row 1 of the list is station 2 of the table: rows count from 0 and stations from 1.
        QCOMPARE(editedindex, 2);
        // Once closed, the dialog is back to adding, so its next use does not start from the index
        // of the last edit.
        QCOMPARE(form.findChild<StationEditorDialog*>()->editedindex, addingStation);
        QCOMPARE(form.stationTable().count(), 2);
        QCOMPARE(form.stationTable().station(1).name.text(), std::string("Alpha"));
        const StationRecord& edited = form.stationTable().station(2);
        QCOMPARE(edited.name.text(), std::string("BETA"));
        QVERIFY(edited.isTv());
        QVERIFY(edited.modified() >= before);
        // Editing moves the view too: the station became TV, and the list follows so that its row
        // is still there to select.
        QVERIFY(control<QRadioButton>(form, "tvChoice")->isChecked());
        QCOMPARE(selectedtext(form), QStringLiteral("BETA  (64k) *"));
    }

    void namesInAnyLanguageAreShownKeptAndFoundAgain()
    {
        seedcatalogue({{"Alpha"}});
        const QString rok = QStringLiteral("\u0420\u0430\u0434\u0438\u043e \u0420\u043e\u043a");
        const QString pop = QStringLiteral("\u0420\u0430\u0434\u0438\u043e \u041f\u043e\u043f");
        const QString voice = QStringLiteral("\u4e2d\u56fd\u4e4b\u58f0");
        {
            // This window closes and is destroyed before the second is built, so what the second
            // shows has come from the disk.
            PlayerWindow form(quietparts());
            form.show();
            for (const QString& name : {rok, pop, voice}) {
                whenmodal<StationEditorDialog>([name](StationEditorDialog* dialog) {
                    edit(*dialog, "nameedit")->setText(name);
                    press(*dialog, "okButton");
                });
                form.addClick();
                QCOMPARE(selectedtext(form), name + QStringLiteral("  "));
            }
            QCOMPARE(form.stationTable().count(), 4);
            // The record itself holds the name in Latin letters; the full one is kept besides and
            // is what the list shows.
            QCOMPARE(form.stationTable().station(2).name.text(), std::string("Radio Rok"));
            QCOMPARE(form.stationTable().station(3).name.text(), std::string("Radio Pop"));
            form.close();
        }
        QFile saved(cataloguefile());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A question mark is what a conversion commonly leaves for a letter it cannot hold, so
        // none may be in the file.
        QVERIFY(!saved.readAll().contains('?'));
        PlayerWindow form(quietparts());
        QStringList rows;
        for (int row = 0; row < list(form).count(); ++row)
            rows << list(form).item(row)->text().trimmed();
        // Both lists are sorted because the order of the rows is not what is checked here.
        rows.sort();
        QStringList expected{QStringLiteral("Alpha"), rok, pop, voice};
        expected.sort();
        QCOMPARE(rows, expected);
        // The full name is what the dialog shows, and it is the station's own.
        list(form).setCurrentRow(list(form).row(list(form).findItems(voice, Qt::MatchStartsWith).front()));
        QString shown;
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            shown = edit(*dialog, "nameedit")->text();
            // Another field is changed, so OK has to take the untouched name as the station's own
            // and close.
            edit(*dialog, "categoryedit")->setText(QStringLiteral("News"));
            press(*dialog, "okButton");
        });
        form.editClick();
        QCOMPARE(shown, voice);
        QVERIFY(!form.findChild<StationEditorDialog*>()->isVisible());
        form.close();
    }

    void longTextsAreKeptWholeThroughTheDialogAndARestart()
    {
        seedcatalogue({{"Alpha"}});
        const QString name = QString(150, QLatin1Char('N'));
        // 56 characters long. The dialog must give back all of them, while the record keeps the
        // first 30, "The United Kingdom Of Great Br".
        const QString country = QStringLiteral("The United Kingdom Of Great Britain And Northern Ireland");
        const QString genre = QStringLiteral("Progressive Rock And Psychedelic Folk");
        const QString home = QStringLiteral("http://home.test/") + QString(300, QLatin1Char('h'));
        {
            PlayerWindow form(quietparts());
            form.show();
            list(form).setCurrentRow(0);
            whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
                const std::pair<const char*, QString> typed[] = {{"nameedit", name},
                                                                 {"countryedit", country},
                                                                 {"categoryedit", genre},
                                                                 {"homeedit", home}};
                for (const auto& [field, text] : typed) {
                    // The dialog opens filled with the station, and typed keys add to what is
                    // there, so each field is emptied first.
                    edit(*dialog, field)->clear();
                    QTest::keyClicks(edit(*dialog, field), text);
                }
                press(*dialog, "okButton");
            });
            form.editClick();
            form.close();
        }
        PlayerWindow form(quietparts());
        list(form).setCurrentRow(0);
        StationFields shown;
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            shown = dialog->fields();
            // Cancelled, as this second run is for reading what came back from the disk.
            press(*dialog, "cancelButton");
        });
        form.editClick();
        QCOMPARE(QString::fromStdString(shown.name), name);
        QCOMPARE(QString::fromStdString(shown.country), country);
        QCOMPARE(QString::fromStdString(shown.category), genre);
        QCOMPARE(QString::fromStdString(shown.homeUrl), home);
        // The record keeps its stand-in, cut to its field.
        QCOMPARE(form.stationTable().station(1).country.text(), country.left(30).toStdString());
        form.close();
    }

    void aTwinLetInAllTheSameCanStillBeEdited()
    {
        // The dialog refuses a second station of one name, but a catalogue on the disk may already
        // hold one.
        seedcatalogue({{"Twin"}, {"Twin"}});
        PlayerWindow form(quietparts());
        list(form).setCurrentRow(1);
        // Only the genre changes: OK closes the dialog, no message about the name.
        bool closed = false;
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            edit(*dialog, "categoryedit")->setText(QStringLiteral("Jazz"));
            press(*dialog, "okButton");
            closed = !dialog->isVisible();
            // If OK was refused, Cancel ends the dialog, so editClick() returns and the test fails
            // below instead of waiting.
            if (!closed)
                press(*dialog, "cancelButton");
        });
        form.editClick();
        QVERIFY(closed);
        // A row is not a table index, so stationIndex() turns the one into the other.
        QCOMPARE(form.stationTable().station(form.stationIndex(1)).category.text(), std::string("Jazz"));
        form.close();
    }

    void deleteAsksNothingAndUndoTakesBackEachChange()
    {
        seedcatalogue({{"Alpha"}, {"Beta"}});
        PlayerWindow form(quietparts());
        form.show();
        QAction* undo = control<QAction>(form, "undoItem");
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        QVERIFY(!undo->isEnabled());
        // An edit, an addition and a delete; no question is asked by the delete.
        list(form).setCurrentRow(0);
        whenmodal<StationEditorDialog>([](StationEditorDialog* dialog) {
            edit(*dialog, "categoryedit")->setText(QStringLiteral("Jazz"));
            press(*dialog, "okButton");
        });
        form.editClick();
        whenmodal<StationEditorDialog>([](StationEditorDialog* dialog) {
            edit(*dialog, "nameedit")->setText(QStringLiteral("Gamma"));
            press(*dialog, "okButton");
        });
        form.addClick();
        // Gamma has joined the list, so Beta is looked up by its text instead of by a row number.
        list(form).setCurrentRow(
            list(form).row(list(form).findItems(QStringLiteral("Beta"), Qt::MatchStartsWith).front()));
        form.deleteClick();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(form.statusBar()->currentMessage(),
                 QStringLiteral("\u201CBeta\u201D deleted. Edit > Undo (Ctrl+Z) brings it back."));
        QCOMPARE(form.stationTable().count(), 2);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Delete"));

        const struct {
            const char* action;
            // Stations left after the step, newest change first: 2 seeded + 1 added - 1 deleted
            // leaves 2, so undoing the delete gives 3, undoing the addition 2, and undoing the
            // edit changes no count.
            int count;
        } steps[] = {{"Delete", 3}, {"Add", 2}, {"Edit", 2}};
        for (const auto& step : steps) {
            QVERIFY(undo->isEnabled());
            undo->trigger();
            QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Undone: %1.").arg(QLatin1String(step.action)));
            QCOMPARE(form.stationTable().count(), step.count);
        }
        // Three changes were made and three taken back, so nothing is left to undo.
        QVERIFY(!undo->isEnabled());
        // Contents and order are checked as well as the count: Alpha has lost its genre again and
        // Beta is back in second place.
        QCOMPARE(form.stationTable().station(1).name.text(), std::string("Alpha"));
        QCOMPARE(form.stationTable().station(1).category.text(), std::string(""));
        QCOMPARE(form.stationTable().station(2).name.text(), std::string("Beta"));
        form.close();
        StationTable saved;
        QFile file(cataloguefile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        decodeCatalogue(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), saved);
        QCOMPARE(saved.count(), 2);
    }

    void editCancelledChangesNothing()
    {
        seedcatalogue({{"Alpha"}});
        PlayerWindow form(quietparts());
        whenmodal<StationEditorDialog>([&](StationEditorDialog* dialog) {
            edit(*dialog, "nameedit")->setText(QStringLiteral("Changed"));
            press(*dialog, "cancelButton");
        });
        form.editClick();
        QCOMPARE(form.stationTable().station(1).name.text(), std::string("Alpha"));
        // Seeded stations carry the time 0, so this one was not stamped by the cancelled dialog.
        QCOMPARE(form.stationTable().station(1).modified(), 0.0);
    }

    void deleteSelectsTheNextRowOrTheLast()
    {
        seedcatalogue({{"Alpha"}, {"Beta"}, {"Gamma"}});
        PlayerWindow form(quietparts());
        // Row 1 is Beta. With it gone, Gamma moves up into row 1 and is selected; with Gamma gone
        // there is no row 1 and the last row, Alpha, takes over.
        list(form).setCurrentRow(1);
        form.deleteClick();
        QCOMPARE(form.stationTable().count(), 2);
        QCOMPARE(selectedtext(form), QStringLiteral("Gamma  "));
        form.deleteClick();
        QCOMPARE(selectedtext(form), QStringLiteral("Alpha  "));
        QCOMPARE(form.stationTable().station(1).name.text(), std::string("Alpha"));
        form.deleteClick();
        QCOMPARE(form.stationTable().count(), 0);
        QCOMPARE(list(form).count(), 0);
        QVERIFY(list(form).selectedItems().isEmpty());
        // With no station left a delete does nothing.
        form.deleteClick();
        QCOMPARE(form.stationTable().count(), 0);
    }

    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://example.com/radio" << true;
        // Blanks around an address do not count against it.
        QTest::newRow("https with blanks") << "  https://example.com  " << true;
        QTest::newRow("capital scheme") << "HTTP://EXAMPLE.COM" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("plain path") << "/usr/bin/xterm" << false;
        // An address with no scheme is turned down and not completed to http.
        QTest::newRow("no scheme") << "www.example.com" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        // The right scheme is not enough: there must be a host to go to.
        QTest::newRow("no host") << "http://" << false;
    }

    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, text);
        QFETCH(bool, opened);
        QCOMPARE(weblinkof(text).has_value(), opened);
    }
};

TARN_UI_TEST_MAIN(TestEditing)
#include "editing_test.moc"
