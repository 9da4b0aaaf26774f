#pragma once
#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "About this program": the version, the maker's links and where the catalogue is kept.
class PlayerAboutDialog final : public QDialog {
    Q_OBJECT
public:
    PlayerAboutDialog(QWidget* owner, std::function<void(const QUrl&)> openurl);

    QLabel* programNameLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* softwarePageLink = nullptr;
    QLabel* homePageLink = nullptr;
    QLabel* emailLink = nullptr;
    QLineEdit* dataFileEdit = nullptr;
    // Two arrows above the data file's path: the left shows the path's start, the right its end.
    QToolButton* pathStartButton = nullptr;
    QToolButton* pathEndButton = nullptr;
    QPushButton* purchaseButton = nullptr;
    QPushButton* okButton = nullptr;

    void showPathSide(bool right);
    void softwarePageClick();
    void emailClick();
    void purchaseClick();

    // Escape closes the box as OK does.
    void reject() override { accept(); }

private:
    std::function<void(const QUrl&)> m_openUrl;
};
