/*
 * Computes positions only, without touching a window. designedLayout supplies the starting bounds,
 * and resizeLayout then works from top to bottom, each row reading the one placed before it, so
 * the order of its steps matters. It derives the moving values from sizes and places it leaves
 * alone, so repeated resizing does not add up errors.
 */
#include "player/shell/layout.h"

MainLayout designedLayout(int statusLineHeight)
{
    MainLayout layout;
    layout.kindBox = {14, 7, kindBoxWidth, kindBoxHeight};
    layout.statusLine = {250, 7, 0, statusLineHeight};
    layout.stationList = {13, 46, 220, 208};
    layout.bandwidthBox = {14, 306, 106, 21};
    layout.favoritesOnlyBox = {128, 308, 95, 19};
    layout.addButton = {13, 332, 40, 21};
    layout.editButton = {60, 332, 39, 21};
    layout.deleteButton = {106, 332, 50, 21};
    layout.playButton = {174, 332, 57, 21};
    layout.remotePlayerBox = {292, 78, 267, 69};
    layout.videoPanel = {262, 152, 172, 38};
    layout.sponsorLabel = {297, 357, 246, 15};
    layout.statusBarHeight = 19;
    return layout;
}

void resizeLayout(MainLayout& layout, int clientWidth, int clientHeight, int outerWidth)
{
    // At the designed height of 420 this is 420 - 33 - 19 - 70 = 298. The list then ends at 344,
    // the buttons span 374 to 395, and the status bar begins at 401.
    layout.stationList.height = clientHeight - layout.kindBox.height - layout.statusBarHeight - 70;

    layout.bandwidthBox.top = layout.stationList.bottom() + 4;
    layout.favoritesOnlyBox.top = layout.bandwidthBox.top;

    layout.addButton.top = layout.bandwidthBox.bottom() + 5;
    layout.editButton.top = layout.addButton.top;
    layout.deleteButton.top = layout.addButton.top;
    layout.playButton.top = layout.addButton.top;

    layout.remotePlayerBox.top = layout.stationList.top;

    // The middle of the space right of the buttons, halves rounded toward zero.
    const int right = layout.playButton.right();
    // For a client width of 671 the buttons end at 231, so the middle is 231 + 440 / 2 = 451 and
    // the remote player's left edge is 451 - 133 = 318.
    const int middle = right + (clientWidth - right) / 2;
    layout.remotePlayerBox.left = middle - layout.remotePlayerBox.width / 2;

    layout.sponsorLabel.top = layout.addButton.top + 11;
    layout.sponsorLabel.left = middle - layout.sponsorLabel.width / 2;

    layout.videoPanel.top = layout.statusLine.bottom() + 2;
    layout.videoPanel.left = layout.statusLine.left;
    // Taken from the outer width, not the client width: 686 - 250 - 30 = 406.
    layout.videoPanel.width = outerWidth - layout.videoPanel.left - 30;
    layout.videoPanel.height = layout.stationList.height + 30;
}

Point aboutBoxOrigin(const Bounds& mainWindow, int boxWidth, int boxHeight)
{
    return {mainWindow.left + (mainWindow.width - boxWidth) / 2 + 30,
            mainWindow.top + (mainWindow.height - boxHeight) / 2 + 30};
}
