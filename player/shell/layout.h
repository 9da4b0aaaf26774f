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
