#pragma once
#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "About this program": the version, the maker's links and where the catalogue is kept.
class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    TAboutForm(QWidget* owner, std::function<void(const QUrl&)> openurl);

    QLabel* Label5 = nullptr;
    QLabel* Verlabel = nullptr;
    QLabel* sWebLabel1 = nullptr;
    QLabel* sWebLabel2 = nullptr;
    QLabel* sWebLabel3 = nullptr;
    QLineEdit* pathedit = nullptr;
    // Two arrows above the data file's path: the left shows the path's start, the right its end.
    QToolButton* UpDown1left = nullptr;
    QToolButton* UpDown1right = nullptr;
    QPushButton* purchasebutton = nullptr;
    QPushButton* OKButton = nullptr;

    void UpDown1Click(bool right);
    void sWebLabel1Click();
    void sWebLabel3Click();
    void purchasebuttonClick();

    // Escape closes the box as OK does.
    void reject() override { accept(); }

private:
    std::function<void(const QUrl&)> Fopenurl;
};
