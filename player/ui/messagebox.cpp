#include "player/ui/messagebox.h"

#include <QGuiApplication>
#include <QMessageBox>

void showmessage(QWidget* owner, std::string_view text)
{
    QMessageBox::information(owner, QGuiApplication::applicationDisplayName(),
                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
