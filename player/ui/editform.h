#pragma once
#include "player/catalogue/stationediting.h"
#include "player/catalogue/stationtable.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The station dialog shared by adding and editing; created once and reused.
class StationEditorDialog final : public QDialog {
    Q_OBJECT
public:
    StationEditorDialog(const StationTable& table, QWidget* mainwindow);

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

    const StationTable& m_table;
    QWidget* m_mainWindow;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_streamEdit = nullptr;
    QLineEdit* m_homeEdit = nullptr;
    QLineEdit* m_languageEdit = nullptr;
    QLineEdit* m_countryEdit = nullptr;
    QLineEdit* m_categoryEdit = nullptr;
    QLineEdit* m_speedEdit = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    QRadioButton* m_radioChoice = nullptr;
    QRadioButton* m_tvChoice = nullptr;
    QCheckBox* m_favoriteBox = nullptr;
    QCheckBox* m_mp3ProBox = nullptr;
    QPushButton* m_urlButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
