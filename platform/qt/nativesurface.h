#pragma once

class QWidget;

// Gives the surface an X11 window of its own for an engine to draw into, without making its
// parents native too.
void makeNative(QWidget& surface);
