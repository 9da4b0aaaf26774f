#pragma once
#include <functional>

class QLabel;

// Makes a label act as a link: a left click runs the action.
void makeclickable(QLabel& label, std::function<void()> action);
