#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Open": an address on the Internet or a file on this computer to play.
class Topenform final : public QDialog {
    Q_OBJECT
public:
    // The address offered at first; choosefile runs the file dialog (tests answer it) and gives
    // the chosen path, or an empty text when the user cancelled.
    Topenform(QWidget* owner, const QString& lastaddress,
              std::function<QString(QWidget& parent, const QString& title, const QString& filter)> choosefile = {});

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* browsebutton = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;

    void browsebuttonClick();

private:
    std::function<QString(QWidget&, const QString&, const QString&)> Fchoosefile;
};
