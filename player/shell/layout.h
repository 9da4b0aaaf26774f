#pragma once

// Where the main window's controls sit, in pixels within the window's client area.
struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TBounds&) const = default;
};

// The Radio and TV choice, the same in the main window and the station editor: its box's size and
// its two buttons inside the box.
inline constexpr int kindboxwidth = 149;
inline constexpr int kindboxheight = 33;
inline constexpr TBounds radiobuttonbounds{13, 9, 70, 17};
inline constexpr TBounds tvbuttonbounds{91, 9, 50, 17};

// The remote player's controls inside their box, which moves as a whole.
inline constexpr TBounds waplaybuttonbounds{18, 31, 54, 20};
inline constexpr TBounds wastopbuttonbounds{92, 31, 50, 20};
inline constexpr TBounds volbounds{163, 35, 85, 14};
inline constexpr int vollabelleft = 195;
inline constexpr int vollabeltop = 22;
inline constexpr TBounds watimelabelbounds{110, 9, 48, 12};

// The station list's row height and the width it scrolls over sideways.
inline constexpr int listitemheight = 17;
inline constexpr int listhorizontalextent = 350;

// The controls that FormResize reads or moves.
struct TMainLayout {
    TBounds groupbox1;
    TBounds statuslabel;
    TBounds lb;
    TBounds bandwidthcombo;
    TBounds favonlycb;
    TBounds addbutton;
    TBounds editbutton;
    TBounds deletebutton;
    TBounds playbutton;
    TBounds wacontrolbox;
    TBounds panel1;
    TBounds addlabel;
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

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// The top-left corner that centres a window on the screen, halves rounded toward zero.
TPoint centredorigin(int screenwidth, int screenheight, int windowwidth, int windowheight);

// Where the About box goes over the main window (outer bounds): centred on it and 30 pixels
// further right and down, halves rounded toward zero.
TPoint aboutboxorigin(const TBounds& mainwindow, int boxwidth, int boxheight);

// The Open dialog sits this far right of and below the main window's top-left corner.
inline constexpr int openformoffset = 70;
