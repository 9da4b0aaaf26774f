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

// A question with Yes and No; true for Yes.
bool askyesno(QWidget* owner, std::string_view text);

// The stations could not be saved: the user's choice among "Retry", "Save as…" and "Discard", or
// unanswered when the box was ended from outside (the program told to end meanwhile).
enum class SaveFailedAnswer { retry, saveAs, discard, unanswered };
SaveFailedAnswer asksavefailed(QWidget* owner, std::string_view text);
