#include "player/ui/messagebox.h"

#include <QMessageBox>

namespace {
QString& title()
{
    static QString value;
    return value;
}
}

void setapplicationtitle(const QString& newtitle)
{
    title() = newtitle;
}

QString applicationtitle()
{
    return title();
}

namespace {
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}

void showmessage(QWidget* owner, std::string_view text)
{
    QMessageBox::information(owner, applicationtitle(), qtext(text));
}

void showerror(QWidget* owner, std::string_view text)
{
    QMessageBox::critical(owner, applicationtitle(), qtext(text));
}
