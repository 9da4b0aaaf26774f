#include "player/ui/openform.h"

#include "platform/qt/systemroutines.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
template <typename Widget>
Widget* placed(Widget* widget, const char* name, QRect place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

QString systemfiledialog(QWidget& parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(&parent, title, QString(), filter);
}
}  // namespace

Topenform::Topenform(QWidget* owner, const QString& lastaddress,
                     std::function<QString(QWidget&, const QString&, const QString&)> choosefile)
    : QDialog(owner), Fchoosefile(choosefile ? std::move(choosefile) : systemfiledialog)
{
    setObjectName(QStringLiteral("openform"));
    setWindowTitle(QStringLiteral("Open"));
    setFixedSize(448, 137);
    Label1 =
        placed(new QLabel(QStringLiteral("Enter the address of a movie or audio file (on the Internet or on"), this),
               "Label1", {32, 8, 400, 16});
    Label2 = placed(new QLabel(QStringLiteral("your computer):"), this), "Label2", {32, 24, 400, 16});
    Edit1 = placed(new QLineEdit(lastaddress, this), "Edit1", {32, 48, 361, 21});
    browsebutton = placed(new QPushButton(QStringLiteral("..."), this), "browsebutton", {400, 48, 25, 25});
    browsebutton->setToolTip(QStringLiteral("Browse for file"));
    browsebutton->setAutoDefault(false);
    okbutton = placed(new QPushButton(QStringLiteral("&Ok"), this), "okbutton", {240, 88, 75, 33});
    okbutton->setDefault(true);
    cancelbutton = placed(new QPushButton(QStringLiteral("&Cancel"), this), "cancelbutton", {352, 88, 75, 33});
    cancelbutton->setAutoDefault(false);
    connect(browsebutton, &QPushButton::clicked, this, &Topenform::browsebuttonClick);
    connect(okbutton, &QPushButton::clicked, this, &QDialog::accept);
    // Escape rejects a dialog on its own: the cancel button's role.
    connect(cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
    useSegoeUi(*this);
}

void Topenform::browsebuttonClick()
{
    const QString chosen = Fchoosefile(*this, QStringLiteral("Select file to play"), QStringLiteral("All files (*)"));
    if (!chosen.isEmpty())
        Edit1->setText(chosen);
}
