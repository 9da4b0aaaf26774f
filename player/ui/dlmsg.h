#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// The "Component required" notice: what is missing, a link to where the engine's components come
// from (when it has such a page), and "Don't show this message again".
class ComponentNoticeDialog final : public QDialog {
    Q_OBJECT
public:
    // No link when downloadurl is empty.
    ComponentNoticeDialog(const QString& msg, const QString& downloadurl, QWidget* owner);

    // "Don't show this message again" is checked.
    bool noMore() const;

private:
    QLabel* m_messageLabel = nullptr;
    QLabel* m_downloadCaption = nullptr;
    QLabel* m_downloadLink = nullptr;
    QPushButton* m_okButton = nullptr;
    QCheckBox* m_noMoreBox = nullptr;
};
