#include "player/ui/formcouplingwindow.h"

#include "player/ui/mainform.h"
#include "player/ui/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>

bool TFormCouplingWindow::linked() const
{
    return Fform.linktorecorder->isChecked();
}

void TFormCouplingWindow::setlinked(bool linked)
{
    Fform.linktorecorder->setChecked(linked);
}

bool TFormCouplingWindow::maximised() const
{
    return Fform.isMaximized();
}

bool TFormCouplingWindow::active() const
{
    return Fform.isActiveWindow();
}

Bounds TFormCouplingWindow::outerbounds() const
{
    const QRect frame = Fform.frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void TFormCouplingWindow::raise()
{
    Fform.raise();
}

void TFormCouplingWindow::processmessages()
{
    QApplication::processEvents();
}

void TFormCouplingWindow::showmessage(const std::string& text)
{
    ::showmessage(&Fform, text);
}

void TFormCouplingWindow::showstationkind(bool tv)
{
    QRadioButton* button = tv ? Fform.tvrb : Fform.radrb;
    if (button->isChecked())
        return;
    button->setChecked(true);
    Fform.tvrbClick();
}

std::optional<int> TFormCouplingWindow::rowofstation(int index) const
{
    for (int row = 0; row < Fform.lb->count(); ++row)
        if (Fform.getindex(row) == index)
            return row;
    return std::nullopt;
}

void TFormCouplingWindow::playrow(int row)
{
    Fform.selectrow(row);
    Fform.settoprow(row);
    Fform.playbuttonClick();
}

void TFormCouplingWindow::quit()
{
    Fform.quittClick();
}
