#pragma once
#include "common/windowplacement.h"

// Where the main window's controls sit: Bounds within the window's client area.

// The Radio and TV choice, the same in the main window and the station editor: its box's size and
// its two buttons inside the box.
inline constexpr int kindboxwidth = 149;
inline constexpr int kindboxheight = 33;
inline constexpr Bounds radiobuttonbounds{13, 9, 70, 17};
inline constexpr Bounds tvbuttonbounds{91, 9, 50, 17};

// The remote player's controls inside their box, which moves as a whole.
inline constexpr Bounds waplaybuttonbounds{18, 31, 54, 20};
inline constexpr Bounds wastopbuttonbounds{92, 31, 50, 20};
inline constexpr Bounds volbounds{163, 35, 85, 14};
inline constexpr int vollabelleft = 195;
inline constexpr int vollabeltop = 22;
inline constexpr Bounds watimelabelbounds{110, 9, 48, 12};

// The station list's row height and the width it scrolls over sideways.
inline constexpr int listitemheight = 17;
inline constexpr int listhorizontalextent = 350;

// The controls that FormResize reads or moves.
struct TMainLayout {
    Bounds groupbox1;
    Bounds statuslabel;
    Bounds lb;
    Bounds bandwidthcombo;
    Bounds favonlycb;
    Bounds addbutton;
    Bounds editbutton;
    Bounds deletebutton;
    Bounds playbutton;
    Bounds wacontrolbox;
    Bounds panel1;
    Bounds addlabel;
    int statusbarheight = 19;

    bool operator==(const TMainLayout&) const = default;
};

// The main window as designed; the status line is statuslabelheight high.
TMainLayout designedlayout(int statuslabelheight);

// The client area the window was designed for (below the menu, status bar included).
inline constexpr int designedclientwidth = 671;
inline constexpr int designedclientheight = 420;
inline constexpr int smallestouterwidth = 686;
inline constexpr int smallestouterheight = 420;
inline constexpr int startheight = 510;

// Recomputes the moving parts for a client area of the given size and the window's outer width.
void formresize(TMainLayout& layout, int clientwidth, int clientheight, int outerwidth);

// Where the About box goes over the main window (outer bounds): centred on it and 30 pixels
// further right and down, halves rounded toward zero.
Point aboutboxorigin(const Bounds& mainwindow, int boxwidth, int boxheight);

// The Open dialog sits this far right of and below the main window's top-left corner.
inline constexpr int openformoffset = 70;
