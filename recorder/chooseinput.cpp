/*
 * Lets the user pick one capture device from a list and gives the choice back as the dialog's
 * result code. The constructor builds the widgets, and fillDeviceList adds a row for each name in
 * the order given, so a row number is also an index into devicenames. A device can then be
 * preselected with selectdevice before the dialog runs. OK, Cancel and the close box all end in
 * done.
 */
#include "recorder/chooseinput.h"

#include "platform/qt/systemroutines.h"
#include "recorder/logic/inputdevices.h"
#include "recorder/textfit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

InputDeviceDialog::InputDeviceDialog(QWidget* owner, const std::vector<std::string>& devicenames) : OwnedDialog(owner)
{
    setObjectName(QStringLiteral("inputDeviceDialog"));
    setWindowTitle(QStringLiteral("Choose input device"));
    setFixedSize(211, 224);
    setFont(designedfont(12));

    deviceslb = new QListWidget(this);
    deviceslb->setObjectName(QStringLiteral("deviceslb"));
    deviceslb->setGeometry(8, 8, 193, 169);
    deviceslb->setSelectionMode(QAbstractItemView::SingleSelection);
    deviceslb->setStyleSheet(QStringLiteral("QListWidget { background-color: rgb(198, 230, 243); color: black; }"));

    okbutton = new QPushButton(QStringLiteral("&Ok"), this);
    okbutton->setObjectName(QStringLiteral("okbutton"));
    okbutton->setGeometry(40, 192, 75, 25);
    okbutton->setDefault(true);
    cancelbutton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelbutton->setObjectName(QStringLiteral("cancelbutton"));
    cancelbutton->setGeometry(128, 192, 75, 25);

    connect(okbutton, &QPushButton::clicked, this, &InputDeviceDialog::okbuttonClick);
    connect(cancelbutton, &QPushButton::clicked, this, &InputDeviceDialog::cancelbuttonClick);
    fillDeviceList(devicenames);
}

void InputDeviceDialog::fillDeviceList(const std::vector<std::string>& devicenames)
{
    useSegoeUi(*this);
    // Set after useSegoeUi, so that call does not overwrite the list's own 8 point size.
    QFont small = deviceslb->font();
    small.setPointSize(8);
    deviceslb->setFont(small);
    for (const std::string& name : devicenames) {
        // Giving the list to the constructor appends the row and makes the list its owner.
        auto* row = new QListWidgetItem(QString::fromStdString(name), deviceslb);
        row->setSizeHint(QSize(0, 15));
    }
    // The note is a label on the viewport and not a row, so the row count stays 0 and OK still
    // finds nothing chosen.
    if (devicenames.empty()) {
        // An empty list says why it is empty.
        auto* note = new QLabel(QStringLiteral("No inputs to choose from: the sound server is not running, or it "
                                               "lists no inputs."),
                                deviceslb->viewport());
        note->setObjectName(QStringLiteral("noinputsnote"));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        note->setGeometry(deviceslb->viewport()->rect().adjusted(6, 6, -6, -6));
        note->setStyleSheet(QStringLiteral("color: black;"));
    }
    // When initialrow gives no row, no current row is set here.
    if (const auto row = initialrow(devicenames, {}))
        deviceslb->setCurrentRow(*row);
    fittexts(*this);
    // A description wider than the list is seen whole in its tool tip.
    for (int row = 0; row < deviceslb->count(); ++row)
        deviceslb->item(row)->setToolTip(deviceslb->item(row)->text());
}

void InputDeviceDialog::selectdevice(const std::string& devicename)
{
    // An empty name keeps the row chosen when the list was filled.
    if (devicename.empty())
        return;
    const QString name = QString::fromStdString(devicename);
    // The comparison is case-sensitive, and a name that matches no row leaves the selection as it
    // was.
    for (int row = 0; row < deviceslb->count(); ++row)
        if (deviceslb->item(row)->text() == name)
            deviceslb->setCurrentRow(row);
}

void InputDeviceDialog::okbuttonClick()
{
    const int row = deviceslb->currentRow();
    // A current row may be unselected, for instance after a Ctrl+click on it, so both are checked.
    // The test for row 0 or more comes first because item(-1) is null.
    const bool selected = row >= 0 && deviceslb->item(row)->isSelected();
    // With the third row selected, okresult gets 2 and the dialog ends with 102.
    done(okresult(selected ? std::optional<int>(row) : std::nullopt));
}

void InputDeviceDialog::cancelbuttonClick()
{
    // Calls done and not reject, because reject leads back here and the two would call each other
    // without end.
    done(dialogcancel);
}
