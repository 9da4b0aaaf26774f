/*
 * Lets the user list, add, edit and delete schedules, which the keeper holds. ScheduleForm hands a
 * copy of a schedule to ScheduleEditor, and only an accepted editor's result goes back to the
 * keeper to be saved. The keeper reports through callbacks that may come after the form is gone,
 * so they hold a QPointer and check it first. After a change the form rereads the whole list, and
 * rows of the list always stand in the order of m_shown, which is how a selected row finds its
 * schedule.
 */
#include "player/ui/scheduleform.h"

#include "player/app/schedulekeeper.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The index is also the bit number in Schedule::weekdays: Mon is bit 0, Sun bit 6.
const char* const dayNames[scheduleWeekCount] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Auto-default is off so that Enter elsewhere in the dialog does not press one of these buttons.
QPushButton* namedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}
}  // namespace

ScheduleEditor::ScheduleEditor(const Schedule& schedule, const std::vector<std::string>& stations, QWidget* parent)
    : QDialog(parent), m_id(schedule.id)
{
    setObjectName(QStringLiteral("scheduleEditor"));
    setWindowTitle(QStringLiteral("Schedule"));
    auto* form = new QFormLayout;

    m_station = new QComboBox(this);
    m_station->setObjectName(QStringLiteral("station"));
    for (const std::string& name : stations)
        m_station->addItem(fromUtf8(name));
    // A station that is no longer among those offered is added, otherwise opening and accepting
    // the editor would silently switch the schedule to another one.
    if (m_station->findText(fromUtf8(schedule.station), Qt::MatchExactly) < 0 && !schedule.station.empty())
        m_station->addItem(fromUtf8(schedule.station));
    // Only an empty station name can still be missing here; its -1 becomes 0, the first station.
    m_station->setCurrentIndex(std::max(0, m_station->findText(fromUtf8(schedule.station), Qt::MatchExactly)));
    form->addRow(QStringLiteral("&Station:"), m_station);

    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("action"));
    m_action->addItem(QStringLiteral("Record"));
    m_action->addItem(QStringLiteral("Play (wake-up)"));
    // The order of the entries matters: showKind and schedule() take index 0 for Record and 1 for
    // Play.
    m_action->setCurrentIndex(schedule.action == ScheduleAction::play ? 1 : 0);
    form->addRow(QStringLiteral("&Action:"), m_action);

    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    // At most 24 hours. The spin box clamps what it is given, so a schedule of 2000 minutes would
    // show, and be saved, as 1440.
    m_minutes->setRange(1, 1440);
    m_minutes->setValue(schedule.minutes);
    m_minutes->setSuffix(QStringLiteral(" min"));
    form->addRow(QStringLiteral("&Minutes:"), m_minutes);

    m_once = new QRadioButton(QStringLiteral("&Once on"), this);
    m_once->setObjectName(QStringLiteral("once"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A weekly schedule has no date, so today is offered in case the user switches to Once.
    m_date->setDate(schedule.date ? QDate(schedule.date->year, schedule.date->month, schedule.date->day)
                                  : QDate::currentDate());
    form->addRow(m_once, m_date);

    m_weekly = new QRadioButton(QStringLiteral("&Weekly on"), this);
    m_weekly->setObjectName(QStringLiteral("weekly"));
    auto* days = new QHBoxLayout;
    for (int day = 0; day < scheduleWeekCount; ++day) {
        auto* box = new QCheckBox(QString::fromLatin1(dayNames[day]), this);
        box->setObjectName(QStringLiteral("day%1").arg(day));
        // Weekdays of 31 (binary 0011111), for example, tick Mon to Fri and leave Sat and Sun
        // empty.
        box->setChecked((schedule.weekdays & (1u << day)) != 0);
        days->addWidget(box);
        m_days.push_back(box);
    }
    form->addRow(m_weekly, days);
    (schedule.date ? m_once : m_weekly)->setChecked(true);

    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setTime(QTime(schedule.hour, schedule.minute));
    form->addRow(QStringLiteral("&Time:"), m_time);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScheduleEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ScheduleEditor::reject);
    // Watching m_once is enough: radio buttons with the same parent exclude each other, so
    // choosing Weekly toggles it too.
    connect(m_once, &QRadioButton::toggled, this, &ScheduleEditor::showKind);
    connect(m_action, &QComboBox::currentIndexChanged, this, &ScheduleEditor::showKind);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    // The starting values were set before the signals were connected, so the enabled states are
    // worked out once by hand.
    showKind();
}

// Enables just the fields that count for the chosen kind and action. Disabled fields keep their
// values, so switching back and forth loses nothing.
void ScheduleEditor::showKind()
{
    m_date->setEnabled(m_once->isChecked());
    for (QCheckBox* box : m_days)
        box->setEnabled(m_weekly->isChecked());
    m_minutes->setEnabled(m_action->currentIndex() == 0);
}

// Builds a new Schedule from the fields, under the id the editor was opened with. Fields of the
// kind not chosen keep the defaults of a new Schedule, whatever the disabled widgets show.
Schedule ScheduleEditor::schedule() const
{
    Schedule schedule;
    schedule.id = m_id;
    schedule.station = m_station->currentText().toStdString();
    schedule.action = m_action->currentIndex() == 1 ? ScheduleAction::play : ScheduleAction::record;
    schedule.minutes = schedule.action == ScheduleAction::record ? m_minutes->value() : Schedule().minutes;
    if (m_once->isChecked()) {
        const QDate date = m_date->date();
        schedule.date = ScheduleDate{date.year(), date.month(), date.day()};
    } else {
        for (int day = 0; day < scheduleWeekCount; ++day) {
            // Mon and Wed ticked add 1 and 4.
            if (m_days[static_cast<std::size_t>(day)]->isChecked())
                schedule.weekdays |= 1u << day;
        }
    }
    schedule.hour = m_time->time().hour();
    schedule.minute = m_time->time().minute();
    return schedule;
}

// Overrides the dialog's accept, so OK closes the editor only if scheduleProblem finds nothing;
// otherwise its text is shown and the input stays. ScheduleForm::edit can therefore save whatever
// an accepted editor gives.
void ScheduleEditor::accept()
{
    if (const std::optional<std::string> problem = scheduleProblem(schedule())) {
        m_problem->setText(fromUtf8(*problem));
        return;
    }
    QDialog::accept();
}

// The keeper is held by reference and must outlive the form.
ScheduleForm::ScheduleForm(ScheduleKeeper& keeper, std::vector<std::string> stations,
                           std::function<int(QDialog& dialog)> execDialog, QWidget* parent)
    : QDialog(parent), m_keeper(keeper), m_stations(std::move(stations)), m_execDialog(std::move(execDialog))
{
    setObjectName(QStringLiteral("scheduleForm"));
    setWindowTitle(QStringLiteral("Schedule"));
    resize(640, 360);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("schedules"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("Station"), QStringLiteral("When"), QStringLiteral("Action"), QStringLiteral("Next run")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ScheduleForm::showCrontabLine);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ScheduleForm::editSchedule);

    auto* add = namedButton("add", QStringLiteral("&Add\u2026"), this);
    m_edit = namedButton("edit", QStringLiteral("&Edit\u2026"), this);
    m_delete = namedButton("delete", QStringLiteral("&Delete"), this);
    auto* close = namedButton("close", QStringLiteral("Close"), this);
    connect(add, &QPushButton::clicked, this, &ScheduleForm::addSchedule);
    connect(m_edit, &QPushButton::clicked, this, &ScheduleForm::editSchedule);
    connect(m_delete, &QPushButton::clicked, this, &ScheduleForm::deleteSchedule);
    connect(close, &QPushButton::clicked, this, &ScheduleForm::accept);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, m_edit, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    m_noManager = new QLabel(QStringLiteral("No systemd user service manager answers, so these schedules do not run "
                                            "by themselves. Add the line below to your crontab (crontab -e) to run "
                                            "the schedule chosen; a one-off schedule then comes back every year."),
                             this);
    m_noManager->setObjectName(QStringLiteral("noManager"));
    m_noManager->setWordWrap(true);
    m_crontabLine = new QLineEdit(this);
    m_crontabLine->setObjectName(QStringLiteral("crontabLine"));
    m_crontabLine->setReadOnly(true);
    m_copy = namedButton("copy", QStringLiteral("&Copy"), this);
    connect(m_copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(m_crontabLine->text()); });
    auto* cron = new QHBoxLayout;
    cron->addWidget(m_crontabLine);
    cron->addWidget(m_copy);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->addWidget(m_noManager);
    layout->addLayout(cron);

    // Shown once the manager is known not to answer.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_noManager, m_crontabLine, m_copy})
        widget->setVisible(false);
    // The answer may come after the form has been closed and deleted; the QPointer is then null.
    QPointer<ScheduleForm> self(this);
    m_keeper.probe([self](bool answers) {
        if (!self)
            return;
        for (QWidget* widget : std::initializer_list<QWidget*>{self->m_noManager, self->m_crontabLine, self->m_copy})
            widget->setVisible(!answers);
        self->refresh();
    });
    // Fills the list at once instead of waiting for the probe, whose answer refreshes it again.
    refresh();
}

void ScheduleForm::refresh()
{
    // Next-run answers carry the number of the refresh that asked. One asked for in refresh 3 that
    // arrives after refresh 4 is dropped, since its row may now show another schedule.
    const int generation = ++m_generation;
    // Must be read before m_shown is replaced and the list cleared, because chosen() needs both to
    // match. The id then finds the same schedule again even if its row has moved.
    const std::optional<Schedule> was = chosen();
    m_shown = m_keeper.schedules();
    m_list->clear();
    QPointer<ScheduleForm> self(this);
    for (const Schedule& schedule : m_shown) {
        auto* item = new QTreeWidgetItem(m_list,
                                         {fromUtf8(schedule.station), fromUtf8(scheduleWhenText(schedule)),
                                          fromUtf8(scheduleActionText(schedule)), QStringLiteral("\u2026")});
        if (was && was->id == schedule.id)
            m_list->setCurrentItem(item);
        // The callback keeps the row number, not the item, because the next clear() deletes the
        // items.
        const int row = m_list->indexOfTopLevelItem(item);
        m_keeper.nextRun(schedule, [self, generation, row](std::optional<std::string> next) {
            if (!self || self->m_generation != generation)
                return;
            // An answer without a value means no run is to come; until an answer arrives the
            // column shows an ellipsis.
            if (QTreeWidgetItem* shown = self->m_list->topLevelItem(row))
                shown->setText(3, next ? fromUtf8(*next) : QStringLiteral("never"));
        });
    }
    // If the schedule chosen before is gone, the first row is taken, so a list that is not empty
    // has a current row for Edit and Delete.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_edit->setEnabled(!m_shown.empty());
    m_delete->setEnabled(!m_shown.empty());
    // Called directly as well, because with an empty list no row gets selected and the old crontab
    // line would stay.
    showCrontabLine();
}

// Maps the current row to its entry in m_shown and returns a copy, which stays valid when a
// refresh replaces the vector. With no current item the row is -1 and the result is empty.
std::optional<Schedule> ScheduleForm::chosen() const
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= static_cast<int>(m_shown.size()))
        return std::nullopt;
    return m_shown[static_cast<std::size_t>(row)];
}

// Runs on selection changes and refreshes, also while the line is hidden, so it is up to date when
// the probe makes it visible.
void ScheduleForm::showCrontabLine()
{
    const std::optional<Schedule> schedule = chosen();
    m_crontabLine->setText(schedule ? fromUtf8(m_keeper.crontabLineOf(*schedule)) : QString());
}

// Ends a save or removal: the keeper's text replaces the status, an empty one clearing it, and the
// list is read again.
void ScheduleForm::showProblem(const std::string& problem)
{
    m_status->setText(fromUtf8(problem));
    refresh();
}

// Runs the editor on a copy; unless it is accepted nothing reaches the keeper, so an id fetched by
// addSchedule simply goes unused.
void ScheduleForm::edit(Schedule schedule)
{
    ScheduleEditor editor(schedule, m_stations, this);
    if (m_execDialog(editor) != QDialog::Accepted)
        return;
    // Set before save is called: if the callback runs at once, its result must not be overwritten
    // by this text.
    m_status->setText(QStringLiteral("Saving\u2026"));
    QPointer<ScheduleForm> self(this);
    m_keeper.save(editor.schedule(), [self](const std::string& problem) {
        if (self)
            self->showProblem(problem);
    });
    // Shows the keeper's present list without waiting; the callback refreshes again when the save
    // has ended.
    refresh();
}

void ScheduleForm::addSchedule()
{
    Schedule schedule;
    schedule.id = m_keeper.newId();
    if (!m_stations.empty())
        schedule.station = m_stations.front();
    // Takes out bits 5 and 6, Sat and Sun: from seven set bits, 127 - 96 leaves 31, Mon to Fri.
    // Together with the hour this offers a weekday morning to start from.
    schedule.weekdays = everyWeekday & ~((1u << 5) | (1u << 6));
    schedule.hour = 7;
    edit(schedule);
}

void ScheduleForm::editSchedule()
{
    // Also reached by a double click in the list; without a current row it does nothing.
    if (const std::optional<Schedule> schedule = chosen())
        edit(*schedule);
}

void ScheduleForm::deleteSchedule()
{
    const std::optional<Schedule> schedule = chosen();
    if (!schedule)
        return;
    QPointer<ScheduleForm> self(this);
    // The row stays until the keeper answers; showProblem then rereads the list.
    m_keeper.remove(schedule->id, [self](const std::string& problem) {
        if (self)
            self->showProblem(problem);
    });
}
