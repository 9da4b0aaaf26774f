#pragma once
#include <QFont>

class QWidget;

// The recorder's windows were sized for "MS Sans Serif". Where it is missing, the first installed
// sans serif of about its width stands in, rather than whatever wide font the system picks.
QFont designedfont(int pixelsize);

// Every label, button and group box title of the window that does not fit its given width
// gets its font made smaller until it does. Labels that cut their own text (property "elided")
// are left alone.
void fittexts(QWidget& window);

// True when the control's text fits its width (for the tests and for fittexts).
bool textfits(const QWidget& control);
