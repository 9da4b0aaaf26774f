#pragma once
#include "recorder/pointerform.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// "Choose input device": one row per capture device; its result is 100 + the chosen row for OK
// (99 with no row) and 2 for Cancel, Escape or the close box.
class InputDeviceDialog final : public OwnedDialog {
public:
    InputDeviceDialog(QWidget* owner, const std::vector<std::string>& devicenames);

    QListWidget* deviceslb = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;

    // Selects every row of that exact name in turn, so the last of them stays selected.
    void selectdevice(const std::string& devicename);
    void okbuttonClick();
    void cancelbuttonClick();
    // Escape and the close box cancel.
    void reject() override { cancelbuttonClick(); }

private:
    void fillDeviceList(const std::vector<std::string>& devicenames);
};
