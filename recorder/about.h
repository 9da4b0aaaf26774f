#pragma once
#include "recorder/pointerform.h"

#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

// The maker's addresses.
inline constexpr const char* otherproductpage = "https://www.tarnby.example/glasswipe-vault/";
inline constexpr const char* softwarepage = "https://www.tarnby.example/software/";
inline constexpr const char* homepage = "https://www.tarnby.example/";
inline constexpr const char* makeremail = "recorder@tarnby.example";

// The program's version: the main window puts it into the box it opens, over the box's first
// text (aboutdesignversion).
inline constexpr const char* recorderversion = "1.13";
inline constexpr const char* aboutdesignversion = "v1.1";

// "About this program": version, the maker's links and the help file.
class RecorderAboutDialog final : public OwnedDialog {
public:
    RecorderAboutDialog(QWidget* owner, std::function<void(const QUrl&)> openurl);

    QLabel* Label5 = nullptr;
    QLabel* Verlabel = nullptr;
    QLabel* pagelabel = nullptr;
    QLabel* phillabel = nullptr;
    QLabel* emaillabel = nullptr;
    QPushButton* purchasebutton = nullptr;
    QPushButton* helpbutton = nullptr;
    QPushButton* OKButton = nullptr;

    void pagelabelClick();
    void phillabelClick();
    void emaillabelClick();
    void purchasebuttonClick();
    void helpbuttonClick();

    // Enter and Escape close the box as OK does.
    void reject() override { accept(); }

private:
    std::function<void(const QUrl&)> Fopenurl;
};
