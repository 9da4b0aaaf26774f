#pragma once
#include "player/shell/couplingports.h"

class TForm1;

// The main window as the recorder coupling sees it.
class TFormCouplingWindow final : public IPlayerWindow {
public:
    explicit TFormCouplingWindow(TForm1& form) : Fform(form) {}

    bool linked() const override;
    void setlinked(bool linked) override;
    bool maximised() const override;
    bool active() const override;
    Bounds outerbounds() const override;
    void raise() override;
    void processmessages() override;
    void showmessage(const std::string& text) override;
    void showstationkind(bool tv) override;
    std::optional<int> rowofstation(int index) const override;
    void playrow(int row) override;
    void quit() override;

private:
    TForm1& Fform;
};
