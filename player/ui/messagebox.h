#pragma once
#include <QString>

#include <string_view>

class QWidget;

// The application's title, the caption of its message boxes. (Not Qt's display name: on X11 Qt
// appends that to every window title, and the windows' captions are given exactly.)
void setapplicationtitle(const QString& title);
QString applicationtitle();

// A plain message with an OK button, captioned with the application's title.
void showmessage(QWidget* owner, std::string_view text);

// The general error box: a failure reported by a component (a download that failed).
void showerror(QWidget* owner, std::string_view text);
