#pragma once
#include <functional>

class QLabel;
class QWidget;

// The recorder's colours: money green windows, pale blue label texts, olive message lines.
void applymoneygreen(QWidget& window);

// Makes a label act as a link: a left click runs the action.
void makeclickable(QLabel& label, std::function<void()> action);
