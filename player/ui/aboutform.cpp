/*
 * Lays out the About box in fixed pixels and turns its clicks into addresses for the opener given
 * by the owner. The software page, email and purchase controls each lead to a click method that
 * builds a QUrl and passes it to m_openUrl, so the dialog starts no browser or mail program
 * itself. The data file field is created empty and is public, for other code to fill. OK and
 * Escape both end in accept, so the result code does not tell them apart.
 */
#include "player/ui/aboutform.h"

#include "player/shell/version.h"
#include "player/ui/makerpages.h"
#include "platform/qt/programbackground.h"
#include "platform/qt/systemroutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

// A label that runs an action when clicked.
class TClickLabel final : public QLabel {
public:
    TClickLabel(const QString& text, QWidget* parent, std::function<void()> action)
        : QLabel(text, parent), m_action(std::move(action))
    {}

protected:
    // The base class handles the release first, so the label's own mouse handling stays as it was.
    // Qt sends the release to the widget that was pressed, even when the pointer has left it; the
    // rectangle test lets the user drag off the label to cancel the click.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (m_action && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action();
    }

private:
    // May be empty, in which case a click does nothing.
    std::function<void()> m_action;
};

// The parent owns the label, so callers may drop the returned pointer, as the plain captions below
// do.
QLabel* label(QWidget* parent, const char* name, QRect place, const QString& text)
{
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

// Drawn as a link; without an action it is only drawn so.
QLabel* weblabel(QWidget* parent, const char* name, QRect place, const QString& text, std::function<void()> action)
{
    auto* widget = new TClickLabel(text, parent, std::move(action));
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    widget->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    widget->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    widget->setCursor(Qt::PointingHandCursor);
    return widget;
}

}  // namespace

// The opener must hold a callable, since the click methods call it without a test.
PlayerAboutDialog::PlayerAboutDialog(QWidget* owner, std::function<void(const QUrl&)> openurl)
    : QDialog(owner), m_openUrl(std::move(openurl))
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About this program"));
    setFixedSize(268, 276);

    programNameLabel =
        label(this, "programNameLabel", {0, 0, 268, 23}, QStringLiteral("Tarnby's Duririva RO raz Evere"));
    // font() gives a read-only reference, so a copy is changed and set back.
    QFont title = programNameLabel->font();
    title.setBold(true);
    title.setPixelSize(15);
    programNameLabel->setFont(title);
    programNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    versionLabel = label(this, "versionLabel", {92, 25, 85, 12}, QString());
    QFont bold = versionLabel->font();
    bold.setBold(true);
    versionLabel->setFont(bold);
    versionLabel->setAlignment(Qt::AlignCenter);

    label(this, "softwarePageCaption", {82, 79, 120, 16}, QStringLiteral("Software page:"));
    softwarePageLink = weblabel(this, "softwarePageLink", {22, 96, 230, 16}, QString::fromLatin1(softwarepage),
                                [this] { softwarePageClick(); });
    label(this, "homePageCaption", {76, 112, 120, 16}, QStringLiteral("Philosophy page:"));
    // The philosophy page is drawn as a link but opens nothing when clicked.
    homePageLink = weblabel(this, "homePageLink", {22, 129, 230, 16}, QString::fromLatin1(homepage), {});
    label(this, "emailCaption", {111, 144, 60, 16}, QStringLiteral("Email:"));
    emailLink =
        weblabel(this, "emailLink", {22, 159, 230, 16}, QString::fromLatin1(makeremail), [this] { emailClick(); });

    label(this, "dataFileCaption", {0, 178, 200, 16}, QStringLiteral("Data file location: "));
    dataFileEdit = new QLineEdit(this);
    dataFileEdit->setObjectName(QStringLiteral("dataFileEdit"));
    dataFileEdit->setGeometry(0, 195, 267, 21);
    dataFileEdit->setReadOnly(true);
    pathStartButton = new QToolButton(this);
    pathStartButton->setObjectName(QStringLiteral("pathStartButton"));
    pathStartButton->setArrowType(Qt::LeftArrow);
    // The two arrows touch: 247 plus 10 is 257, where the right one starts, and that one ends at
    // 267, level with the right edge of the field below.
    pathStartButton->setGeometry(247, 179, 10, 13);
    pathEndButton = new QToolButton(this);
    pathEndButton->setObjectName(QStringLiteral("pathEndButton"));
    pathEndButton->setArrowType(Qt::RightArrow);
    pathEndButton->setGeometry(257, 179, 10, 13);
    connect(pathStartButton, &QToolButton::clicked, this, [this] { showPathSide(false); });
    connect(pathEndButton, &QToolButton::clicked, this, [this] { showPathSide(true); });

    purchaseButton = new QPushButton(QStringLiteral("Please look at \"GLASSWIPE VAULT\""), this);
    purchaseButton->setObjectName(QStringLiteral("purchaseButton"));
    purchaseButton->setGeometry(0, 224, 268, 20);
    purchaseButton->setToolTip(QStringLiteral("Click here to have a look at this software"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
    // on getting the focus; this leaves Enter to OK.
    purchaseButton->setAutoDefault(false);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(100, 251, 75, 25);
    okButton->setToolTip(QStringLiteral("Close this dialog"));
    okButton->setDefault(true);
    connect(purchaseButton, &QPushButton::clicked, this, &PlayerAboutDialog::purchaseClick);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    paintProgramBackground(*this);
    useSegoeUi(*this);
    // A string_view need not end in a zero, so the length is passed along with the data.
    versionLabel->setText(QString::fromUtf8(playerVersion.data(), static_cast<qsizetype>(playerVersion.size())));
}

void PlayerAboutDialog::showPathSide(bool right)
{
    // A line edit scrolls to keep its cursor in view, so moving the cursor is enough to show that
    // side of a long path. For a path of 80 characters the right arrow sets position 80, just
    // after the last one, and the left arrow sets 0. With an empty field both give 0.
    dataFileEdit->setCursorPosition(right ? static_cast<int>(dataFileEdit->text().size()) : 0);
}

void PlayerAboutDialog::softwarePageClick()
{
    m_openUrl(QUrl(QString::fromLatin1(softwarepage)));
}

void PlayerAboutDialog::emailClick()
{
    QUrl mail(QStringLiteral("mailto:") + QString::fromLatin1(makeremail));
    // Set as the query and not as part of the address, so the mail program receives it as the
    // subject of a new message.
    mail.setQuery(QStringLiteral("subject=Tarnby's TV and Radio Player"));
    m_openUrl(mail);
}

void PlayerAboutDialog::purchaseClick()
{
    m_openUrl(QUrl(QString::fromLatin1(otherproductpage)));
}
