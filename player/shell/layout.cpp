#include "player/shell/layout.h"

TMainLayout designedlayout(int statuslabelheight)
{
    TMainLayout layout;
    layout.groupbox1 = {14, 7, kindboxwidth, kindboxheight};
    layout.statuslabel = {250, 7, 0, statuslabelheight};
    layout.lb = {13, 46, 220, 208};
    layout.bandwidthcombo = {14, 306, 106, 21};
    layout.favonlycb = {128, 308, 95, 19};
    layout.addbutton = {13, 332, 40, 21};
    layout.editbutton = {60, 332, 39, 21};
    layout.deletebutton = {106, 332, 50, 21};
    layout.playbutton = {174, 332, 57, 21};
    layout.wacontrolbox = {292, 78, 267, 69};
    layout.panel1 = {262, 152, 172, 38};
    layout.addlabel = {297, 357, 246, 15};
    layout.statusbarheight = 19;
    return layout;
}

void formresize(TMainLayout& layout, int clientwidth, int clientheight, int outerwidth)
{
    layout.lb.height = clientheight - layout.groupbox1.height - layout.statusbarheight - 70;

    layout.bandwidthcombo.top = layout.lb.bottom() + 4;
    layout.favonlycb.top = layout.bandwidthcombo.top;

    layout.addbutton.top = layout.bandwidthcombo.bottom() + 5;
    layout.editbutton.top = layout.addbutton.top;
    layout.deletebutton.top = layout.addbutton.top;
    layout.playbutton.top = layout.addbutton.top;

    layout.wacontrolbox.top = layout.lb.top;

    // The middle of the space right of the buttons; C++ division rounds toward zero like div.
    const int right = layout.playbutton.right();
    const int middle = right + (clientwidth - right) / 2;
    layout.wacontrolbox.left = middle - layout.wacontrolbox.width / 2;

    layout.addlabel.top = layout.addbutton.top + 11;
    layout.addlabel.left = middle - layout.addlabel.width / 2;

    layout.panel1.top = layout.statuslabel.bottom() + 2;
    layout.panel1.left = layout.statuslabel.left;
    layout.panel1.width = outerwidth - layout.panel1.left - 30;
    layout.panel1.height = layout.lb.height + 30;
}

Point aboutboxorigin(const Bounds& mainwindow, int boxwidth, int boxheight)
{
    return {mainwindow.left + (mainwindow.width - boxwidth) / 2 + 30,
            mainwindow.top + (mainwindow.height - boxheight) / 2 + 30};
}
