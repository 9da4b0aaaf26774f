#pragma once
#include "common/windowplacement.h"

// Where the main window's controls sit: Bounds within the window's client area.

// The Radio and TV choice, the same in the main window and the station editor: its box's size and
// its two buttons inside the box.
inline constexpr int kindBoxWidth = 149;
inline constexpr int kindBoxHeight = 33;
inline constexpr Bounds radioButtonBounds{13, 9, 70, 17};
inline constexpr Bounds tvButtonBounds{91, 9, 50, 17};

// The remote player's controls inside their box, which moves as a whole.
inline constexpr Bounds remotePlayButtonBounds{18, 31, 54, 20};
inline constexpr Bounds remoteStopButtonBounds{92, 31, 50, 20};
inline constexpr Bounds volumeSliderBounds{163, 35, 85, 14};
inline constexpr int volumeLabelLeft = 195;
inline constexpr int volumeLabelTop = 22;
inline constexpr Bounds remoteTimeLabelBounds{110, 9, 48, 12};

// The station list's row height and the width it scrolls over sideways.
inline constexpr int listItemHeight = 17;
inline constexpr int listHorizontalExtent = 350;

// The controls that resizeLayout reads or moves.
struct MainLayout {
    Bounds kindBox;
    Bounds statusLine;
    Bounds stationList;
    Bounds bandwidthBox;
    Bounds favoritesOnlyBox;
    Bounds addButton;
    Bounds editButton;
    Bounds deleteButton;
    Bounds playButton;
    Bounds remotePlayerBox;
    Bounds videoPanel;
    Bounds sponsorLabel;
    int statusBarHeight = 19;

    bool operator==(const MainLayout&) const = default;
};

// The main window's controls at its starting client size (designedClientWidth by
// designedClientHeight); the status line is statusLineHeight high.
MainLayout designedLayout(int statusLineHeight);

// The client area every control's starting place is given for (below the menu, status bar
// included); resizeLayout moves them from there.
inline constexpr int designedClientWidth = 671;
inline constexpr int designedClientHeight = 420;
inline constexpr int smallestOuterWidth = 686;
inline constexpr int smallestOuterHeight = 420;
inline constexpr int startHeight = 510;

// Recomputes the moving parts for a client area of the given size and the window's outer width.
void resizeLayout(MainLayout& layout, int clientWidth, int clientHeight, int outerWidth);

// Where the About box goes over the main window (outer bounds): centred on it and 30 pixels
// further right and down, halves rounded toward zero.
Point aboutBoxOrigin(const Bounds& mainWindow, int boxWidth, int boxHeight);

// The Open dialog sits this far right of and below the main window's top-left corner.
inline constexpr int openDialogOffset = 70;
