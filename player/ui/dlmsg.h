#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// The "Component required" notice: what is missing, a link to where the engine's components come
// from (when it has such a page), and "Don't show this message again".
class TForm2 final : public QDialog {
    Q_OBJECT
public:
    // No link when downloadurl is empty.
    TForm2(const QString& msg, const QString& downloadurl, QWidget* owner);

    // "Don't show this message again" is checked.
    bool nomore() const;

private:
    QLabel* label1 = nullptr;
    QLabel* dllabel = nullptr;
    QLabel* urllabel = nullptr;
    QPushButton* okbutton = nullptr;
    QCheckBox* nomorecb = nullptr;
};
