#include "player/ui/mainform.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tarnby's Duririva RO raz Evere Player"));
}
