/*
 * Builds the fixed-size dialog that asks for an address or file to play. The browse button runs
 * the file chooser and puts its path into the address field; Ok and Cancel only end the dialog.
 * The caller reads addressEdit afterwards, and the text is not checked here, so it may be empty.
 */
#include "player/ui/openform.h"

#include "platform/qt/systemroutines.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Names and positions a child, then returns it with its own type, so creation and placing fit in
// one assignment.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, QRect place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

// The chooser used when the constructor is given none; a cancelled dialog yields a null string,
// which browseClick sees as empty.
QString systemfiledialog(QWidget& parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(&parent, title, QString(), filter);
}
}  // namespace

OpenAddressDialog::OpenAddressDialog(QWidget* owner, const QString& lastaddress,
                                     std::function<QString(QWidget&, const QString&, const QString&)> choosefile)
    : QDialog(owner), m_chooseFile(choosefile ? std::move(choosefile) : systemfiledialog)
{
    setObjectName(QStringLiteral("openAddressDialog"));
    setWindowTitle(QStringLiteral("Open"));
    setFixedSize(448, 137);
    promptLabel =
        placed(new QLabel(QStringLiteral("Enter the address of a movie or audio file (on the Internet or on"), this),
               "promptLabel", {32, 8, 400, 16});
    promptEndLabel = placed(new QLabel(QStringLiteral("your computer):"), this), "promptEndLabel", {32, 24, 400, 16});
    addressEdit = placed(new QLineEdit(lastaddress, this), "addressEdit", {32, 48, 361, 21});
    browseButton = placed(new QPushButton(QStringLiteral("..."), this), "browseButton", {400, 48, 25, 25});
    browseButton->setToolTip(QStringLiteral("Browse for file"));
    // Dialog buttons are auto-default unless told otherwise; switched off, Enter still goes to Ok
    // while this button has the focus.
    browseButton->setAutoDefault(false);
    okButton = placed(new QPushButton(QStringLiteral("&Ok"), this), "okButton", {240, 88, 75, 33});
    okButton->setDefault(true);
    cancelButton = placed(new QPushButton(QStringLiteral("&Cancel"), this), "cancelButton", {352, 88, 75, 33});
    cancelButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, &OpenAddressDialog::browseClick);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Escape rejects a dialog on its own: the cancel button's role.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    useSegoeUi(*this);
}

void OpenAddressDialog::browseClick()
{
    const QString chosen = m_chooseFile(*this, QStringLiteral("Select file to play"), QStringLiteral("All files (*)"));
    // After a cancel the address already typed stays.
    if (!chosen.isEmpty())
        addressEdit->setText(chosen);
}
