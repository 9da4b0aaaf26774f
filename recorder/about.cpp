/*
 * Builds the recorder's fixed-size about box and opens what its links and buttons lead to. The
 * helpers label, link and button make the children at set places under set object names. A click
 * on a link, the purchase button or Help goes to a handler that hands a URL to Fopenurl, so the
 * box itself starts no browser or mail program. The link handlers read the address from the
 * label's own text, so what is shown is also what is opened.
 */
#include "recorder/about.h"

#include "common/paths.h"
#include "platform/qt/systemroutines.h"
#include "recorder/clickablelabel.h"
#include "recorder/textfit.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* label(QWidget* parent, const char* name, QRect place, const QString& caption, const char* colour, bool bold,
              int height = 12)
{
    // The parent owns the label, so a caller may drop the pointer, as the constructor does for the
    // plain captions.
    auto* widget = new QLabel(caption, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    // The height is 12 unless given; the heading asks for 16 and the version for 10.
    QFont font = designedfont(height);
    font.setBold(bold);
    widget->setFont(font);
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(colour)));
    return widget;
}

QLabel* link(QWidget* parent, const char* name, QRect place, const QString& caption, std::function<void()> action)
{
    QLabel* widget = label(parent, name, place, caption, "blue", false);
    // Works on a copy of the font label has set, so the underline is added and the size stays.
    QFont font = widget->font();
    font.setUnderline(true);
    widget->setFont(font);
    widget->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    widget->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click is caught by an event filter.
    makeclickable(*widget, std::move(action));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& hint)
{
    auto* widget = new QPushButton(caption, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    widget->setToolTip(hint);
    return widget;
}

}  // namespace

// The function must be callable: the handlers call it without a check, and an empty std::function
// throws.
RecorderAboutDialog::RecorderAboutDialog(QWidget* owner, std::function<void(const QUrl&)> openurl)
    : OwnedDialog(owner), Fopenurl(std::move(openurl))
{
    setObjectName(QStringLiteral("recorderAboutDialog"));
    setWindowTitle(QStringLiteral("About this program"));
    setFixedSize(293, 260);

    Label5 = label(this, "Label5", {13, 8, 268, 24}, "Tarnby's Audio Recorder", "blue", true, 16);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Verlabel = label(this, "Verlabel", {124, 33, 26 + 20, 13}, aboutdesignversion, "black", true, 10);
    label(this, "Label10", {95, 87, 87, 13}, "Software page:", "green", true);
    // The action may hold this, because the label is a child of the box and is deleted with it.
    pagelabel = link(this, "pagelabel", {34, 102, 228, 17}, softwarepage, [this] { pagelabelClick(); });
    label(this, "Label1", {90, 121, 98, 13}, "Philosophy page:", "green", true);
    phillabel = link(this, "phillabel", {26, 136, 228, 17}, homepage, [this] { phillabelClick(); });
    label(this, "Label11", {121, 152, 35, 13}, "Email:", "green", true);
    emaillabel = link(this, "emaillabel", {34, 166, 228, 17}, makeremail, [this] { emaillabelClick(); });

    purchasebutton = button(this, "purchasebutton", {13, 192, 268, 21}, "Please look at \"GLASSWIPE VAULT\"",
                            "Click here to have a look at this software");
    helpbutton = button(this, "helpbutton", {41, 224, 75, 25}, "&Help", "Help on this program");
    OKButton = button(this, "OKButton", {177, 224, 75, 25}, "&OK", "Close this dialog");
    OKButton->setDefault(true);
    // Enter closes the box whichever button has the focus.
    purchasebutton->setAutoDefault(false);
    helpbutton->setAutoDefault(false);

    connect(purchasebutton, &QPushButton::clicked, this, &RecorderAboutDialog::purchasebuttonClick);
    connect(helpbutton, &QPushButton::clicked, this, &RecorderAboutDialog::helpbuttonClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // These two take the whole box, so they come after all its children are made.
    useSegoeUi(*this);
    fittexts(*this);
}

void RecorderAboutDialog::pagelabelClick()
{
    Fopenurl(QUrl(pagelabel->text()));
}

void RecorderAboutDialog::phillabelClick()
{
    Fopenurl(QUrl(phillabel->text()));
}

void RecorderAboutDialog::emaillabelClick()
{
    QUrl mail(QStringLiteral("mailto:") + emaillabel->text());
    // The subject becomes the query of the mailto address, after a question mark, and a mail
    // program fills it into the new message.
    mail.setQuery(QStringLiteral("Subject=Tarnby's Audio Recorder"));
    Fopenurl(mail);
}

void RecorderAboutDialog::purchasebuttonClick()
{
    Fopenurl(QUrl(QString::fromLatin1(otherproductpage)));
}

void RecorderAboutDialog::helpbuttonClick()
{
    // A bare path has no scheme, so fromLocalFile turns it into a file address that the desktop
    // can open.
    Fopenurl(QUrl::fromLocalFile(QString::fromStdString(helpFile("Audio recorder help.html", "zededirarerovidor"))));
    // Help closes the box with the same result as OK; the links and the purchase button leave it
    // open.
    accept();
}
