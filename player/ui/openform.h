#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Open": an address on the Internet or a file on this computer to play.
class OpenAddressDialog final : public QDialog {
    Q_OBJECT
public:
    // The address offered at first; choosefile runs the file dialog (tests answer it) and gives
    // the chosen path, or an empty text when the user cancelled.
    OpenAddressDialog(
        QWidget* owner, const QString& lastaddress,
        std::function<QString(QWidget& parent, const QString& title, const QString& filter)> choosefile = {});

    QLabel* promptLabel = nullptr;
    QLabel* promptEndLabel = nullptr;
    QLineEdit* addressEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void browseClick();

private:
    std::function<QString(QWidget&, const QString&, const QString&)> m_chooseFile;
};
