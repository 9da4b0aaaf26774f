#pragma once
#include <string_view>

class QWidget;

// A plain message with an OK button, captioned with the application's title.
void showmessage(QWidget* owner, std::string_view text);
