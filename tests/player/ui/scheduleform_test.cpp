// The Schedule dialog over a keeper with fake ports: the list, the editor, and the crontab line
// where no user manager answers.
#include "player/app/schedulekeeper.h"
#include "player/ui/scheduleform.h"
#include "tests/support/fakeschedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {
// The search goes through nested children and matches the type as well as the name, so a control
// of another widget type counts as missing. qFatal ends the run, which lets callers use the result
// without a null check.
template <typename Widget>
Widget* control(QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The row must exist, since topLevelItem gives null beyond the end; the callers compare the row
// count first.
QStringList rowOf(QTreeWidget& list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << list.topLevelItem(row)->text(column);
    return texts;
}

// Bit 0 of weekdays is Monday, so 1 means Mondays only. The action and the length keep their
// defaults, which the tests below expect to be a recording of 60 minutes.
Schedule mondayRecording()
{
    Schedule schedule;
    schedule.id = "1";
    schedule.station = "Jazz FM";
    schedule.weekdays = 1;
    schedule.hour = 7;
    schedule.minute = 30;
    return schedule;
}
}  // namespace

class TestScheduleForm : public QObject {
    Q_OBJECT
private slots:
    void withoutAManagerShowsTheSchedulesAndOffersTheCrontabLine()
    {
        FakeUserManager manager;
        manager.answers = false;
        FakeUnitFolder folder;
        FakeCalendarCheck calendar;
        ScheduleKeeper keeper({manager, folder, calendar, "/usr/bin/tarntvradio", {{"DISPLAY", ":0"}}});
        // The units carry an empty environment, so the DISPLAY expected in the crontab line below
        // can only come from the one given to the keeper.
        const ScheduleUnits units = writeScheduleUnits(mondayRecording(), "/usr/bin/tarntvradio", {});
        folder.files["tarntvradio-1.service"] = units.service;
        folder.files["tarntvradio-1.timer"] = units.timer;

        ScheduleForm form(keeper, {"Jazz FM"}, [](QDialog&) { return int(QDialog::Rejected); });
        auto* list = control<QTreeWidget>(form, "schedules");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(rowOf(*list, 0),
                 (QStringList{"Jazz FM", "Mon 07:30", "Record 60 min", "Fri 2026-12-25 07:30:00 CET"}));
        QVERIFY(!control<QLabel>(form, "noManager")->isHidden());
        QVERIFY(control<QLabel>(form, "noManager")->text().contains("crontab"));
        // Cron puts the minute before the hour and counts Monday as 1, so Monday 07:30 becomes "30
        // 7 * * 1".
        QCOMPARE(control<QLineEdit>(form, "crontabLine")->text(),
                 QStringLiteral("30 7 * * 1 DISPLAY=':0' '/usr/bin/tarntvradio' 'RECORD' '60' 'Jazz FM'"));
        QVERIFY(manager.calls.empty());
    }

    void addsEditsAndDeletesThroughTheManager()
    {
        FakeUserManager manager;
        FakeUnitFolder folder;
        FakeCalendarCheck calendar;
        ScheduleKeeper keeper({manager, folder, calendar, "/usr/bin/tarntvradio", {}});
        // The editor is answered as a user would: a wake-up with Tone Radio on Saturdays at 06:45.
        std::function<void(QDialog&)> fill = [](QDialog& editor) {
            // Index 1 is the second station handed to the form, Tone Radio.
            control<QComboBox>(editor, "station")->setCurrentIndex(1);
            control<QComboBox>(editor, "action")->setCurrentIndex(1);
            control<QRadioButton>(editor, "weekly")->setChecked(true);
            // Every box is set or cleared, so the result does not hang on the days a new schedule
            // starts with. Days count from Monday as 0, which makes 5 Saturday.
            for (int day = 0; day < scheduleWeekCount; ++day)
                control<QCheckBox>(editor, qPrintable(QStringLiteral("day%1").arg(day)))->setChecked(day == 5);
            control<QTimeEdit>(editor, "time")->setTime(QTime(6, 45));
        };
        // Holding fill by reference lets the test swap the user's answers later without building a
        // new form. The result is read back after accept(), so a refusal by the editor would reach
        // the form as a rejection.
        ScheduleForm form(keeper, {"Jazz FM", "Tone Radio"}, [&fill](QDialog& editor) {
            fill(editor);
            editor.accept();
            return editor.result();
        });
        QVERIFY(control<QLabel>(form, "noManager")->isHidden());
        auto* list = control<QTreeWidget>(form, "schedules");
        QCOMPARE(list->topLevelItemCount(), 0);

        control<QPushButton>(form, "add")->click();
        // Written, and the manager asked; the dialog goes on without its answer.
        QCOMPARE(manager.calls.front(), std::string("daemon-reload"));
        QCOMPARE(manager.pending.size(), std::size_t{1});
        QCOMPARE(list->topLevelItemCount(), 1);
        manager.answerAll();
        // The command is looked for anywhere in the calls, so its exact place after the reload is
        // not fixed here.
        QVERIFY(std::find(manager.calls.begin(), manager.calls.end(), "enable --now tarntvradio-1.timer") !=
                manager.calls.end());
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(rowOf(*list, 0), (QStringList{"Tone Radio", "Sat 06:45", "Wake-up", "Mon 2026-12-21 07:30:00 CET"}));
        QCOMPARE(control<QLabel>(form, "status")->text(), QString());

        // Only the action and the minutes are touched. The station and the day expected below
        // therefore show that the editor opened with the stored schedule.
        fill = [](QDialog& editor) {
            control<QComboBox>(editor, "action")->setCurrentIndex(0);
            control<QSpinBox>(editor, "minutes")->setValue(90);
        };
        list->setCurrentItem(list->topLevelItem(0));
        control<QPushButton>(form, "edit")->click();
        manager.answerAll();
        // The next run in the last column is left out of the comparison.
        QCOMPARE(rowOf(*list, 0).mid(0, 3), (QStringList{"Tone Radio", "Sat 06:45", "Record 90 min"}));
        // Still one schedule: the edit replaced the old entry instead of adding a second.
        QCOMPARE(keeper.schedules().size(), std::size_t{1});

        // The row is not selected again, so the current item has to survive the refill that
        // follows the edit.
        control<QPushButton>(form, "delete")->click();
        manager.answerAll();
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(folder.files.empty());
    }

    void theEditorSaysWhyItCannotKeepASchedule()
    {
        Schedule schedule = mondayRecording();
        schedule.weekdays = 0;
        ScheduleEditor editor(schedule, {"Jazz FM"});
        // accept() is called directly, as the OK button would; a refusal shows in result() not
        // becoming Accepted.
        editor.accept();
        QVERIFY(editor.result() != QDialog::Accepted);
        QVERIFY(control<QLabel>(editor, "problem")->text().contains("day of the week"));
        control<QCheckBox>(editor, "day2")->setChecked(true);
        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // Box day2 maps to bit 2, so the mask goes from 0 to 4, Wednesday alone.
        QCOMPARE(editor.schedule().weekdays, 1u << 2);
    }

    void aStationWithALineBreakIsRefusedInWords()
    {
        Schedule schedule = mondayRecording();
        // The same name is also in the station list, so the refusal is about its line break and
        // not about an unknown station.
        schedule.station = "Two\nLines";
        ScheduleEditor editor(schedule, {"Two\nLines"});
        editor.accept();
        QVERIFY(editor.result() != QDialog::Accepted);
        QVERIFY(control<QLabel>(editor, "problem")->text().contains("control character"));
    }
};

QTEST_MAIN(TestScheduleForm)
#include "scheduleform_test.moc"
