#pragma once
#include "player/catalogue/stationediting.h"
#include "player/catalogue/stationtable.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The station dialog shared by adding and editing; created once and reused.
class Teditform final : public QDialog {
    Q_OBJECT
public:
    Teditform(const StationTable& table, QWidget* mainwindow);

    // The station being edited (whose own name the name test allows), or addingStation.
    int editedindex = addingStation;

    void clearedits();
    void setfields(const StationFields& fields);
    StationFields fields() const;

    // The Radio/TV choice, and whether "MP3Pro" is offered.
    void settv(bool tv);
    void setmp3provisible(bool visible);

    void okbuttonClick();
    void cancelbuttonClick();
    void urlbuttonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addedit(const char* name, const char* label, int maxlength, int row);

    const StationTable& Ftable;
    QWidget* Fmainwindow;
    QLineEdit* nameedit = nullptr;
    QLineEdit* streamedit = nullptr;
    QLineEdit* homeedit = nullptr;
    QLineEdit* langedit = nullptr;
    QLineEdit* countryedit = nullptr;
    QLineEdit* categoryedit = nullptr;
    QLineEdit* speededit = nullptr;
    QLineEdit* descedit = nullptr;
    QRadioButton* radrb = nullptr;
    QRadioButton* tvrb = nullptr;
    QCheckBox* favcb = nullptr;
    QCheckBox* mp3procb = nullptr;
    QPushButton* urlbutton = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
};
