#pragma once

class QWidget;

// The recorder's colours: money green windows, dark label texts, dark blue link labels, olive
// message lines.
void applyrecordercolours(QWidget& window);
