#pragma once
#include "player/app/schedule.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;
class ScheduleKeeper;

// The editor of one schedule: the station (from the catalogue), once on a date or weekly on some
// days, the time, the minutes of a recording and the action. OK keeps the dialog open and says
// why while the schedule cannot be kept.
class ScheduleEditor final : public QDialog {
    Q_OBJECT
public:
    ScheduleEditor(const Schedule& schedule, const std::vector<std::string>& stations, QWidget* parent = nullptr);

    Schedule schedule() const;
    void accept() override;

private:
    void showKind();

    std::string m_id;
    QComboBox* m_station = nullptr;
    QComboBox* m_action = nullptr;
    QSpinBox* m_minutes = nullptr;
    QRadioButton* m_once = nullptr;
    QRadioButton* m_weekly = nullptr;
    QDateEdit* m_date = nullptr;
    std::vector<QCheckBox*> m_days;
    QTimeEdit* m_time = nullptr;
    QLabel* m_problem = nullptr;
};

// "Schedule…": the schedules with station, when, action and next run; Add, Edit and Delete.
// Where no user service manager answers it says so and offers the crontab line of the schedule
// chosen, to copy.
class ScheduleForm final : public QDialog {
    Q_OBJECT
public:
    // execDialog runs the editor (tests answer it).
    ScheduleForm(ScheduleKeeper& keeper, std::vector<std::string> stations,
                 std::function<int(QDialog& dialog)> execDialog, QWidget* parent = nullptr);

    // Reads the schedules again and asks for their next runs.
    void refresh();
    void addSchedule();
    void editSchedule();
    void deleteSchedule();

private:
    void edit(Schedule schedule);
    void showProblem(const std::string& problem);
    void showCrontabLine();
    std::optional<Schedule> chosen() const;

    ScheduleKeeper& m_keeper;
    std::vector<std::string> m_stations;
    std::function<int(QDialog&)> m_execDialog;
    std::vector<Schedule> m_shown;
    QTreeWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_noManager = nullptr;
    QLineEdit* m_crontabLine = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    // Counts refreshes: next-run answers of an earlier one are dropped.
    int m_generation = 0;
};
