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
        : QLabel(text, parent), Faction(std::move(action))
    {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (Faction && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Faction();
    }

private:
    std::function<void()> Faction;
};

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

TAboutForm::TAboutForm(QWidget* owner, std::function<void(const QUrl&)> openurl)
    : QDialog(owner), Fopenurl(std::move(openurl))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About this program"));
    setFixedSize(268, 276);

    Label5 = label(this, "Label5", {0, 0, 268, 23}, QStringLiteral("Tarnby's Duririva RO raz Evere"));
    QFont title = Label5->font();
    title.setBold(true);
    title.setPixelSize(15);
    Label5->setFont(title);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Verlabel = label(this, "Verlabel", {92, 25, 85, 12}, QString());
    QFont bold = Verlabel->font();
    bold.setBold(true);
    Verlabel->setFont(bold);
    Verlabel->setAlignment(Qt::AlignCenter);

    label(this, "Label10", {82, 79, 120, 16}, QStringLiteral("Software page:"));
    sWebLabel1 = weblabel(this, "sWebLabel1", {22, 96, 230, 16}, QString::fromLatin1(softwarepage),
                          [this] { sWebLabel1Click(); });
    label(this, "Label1", {76, 112, 120, 16}, QStringLiteral("Philosophy page:"));
    // The philosophy page is drawn as a link but opens nothing when clicked.
    sWebLabel2 = weblabel(this, "sWebLabel2", {22, 129, 230, 16}, QString::fromLatin1(homepage), {});
    label(this, "Label11", {111, 144, 60, 16}, QStringLiteral("Email:"));
    sWebLabel3 = weblabel(this, "sWebLabel3", {22, 159, 230, 16}, QString::fromLatin1(makeremail),
                          [this] { sWebLabel3Click(); });

    label(this, "Label2", {0, 178, 200, 16}, QStringLiteral("Data file location: "));
    pathedit = new QLineEdit(this);
    pathedit->setObjectName(QStringLiteral("pathedit"));
    pathedit->setGeometry(0, 195, 267, 21);
    pathedit->setReadOnly(true);
    UpDown1left = new QToolButton(this);
    UpDown1left->setObjectName(QStringLiteral("UpDown1left"));
    UpDown1left->setArrowType(Qt::LeftArrow);
    UpDown1left->setGeometry(247, 179, 10, 13);
    UpDown1right = new QToolButton(this);
    UpDown1right->setObjectName(QStringLiteral("UpDown1right"));
    UpDown1right->setArrowType(Qt::RightArrow);
    UpDown1right->setGeometry(257, 179, 10, 13);
    connect(UpDown1left, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
    connect(UpDown1right, &QToolButton::clicked, this, [this] { UpDown1Click(true); });

    purchasebutton = new QPushButton(QStringLiteral("Please look at \"GLASSWIPE VAULT\""), this);
    purchasebutton->setObjectName(QStringLiteral("purchasebutton"));
    purchasebutton->setGeometry(0, 224, 268, 20);
    purchasebutton->setToolTip(QStringLiteral("Click here to have a look at this software"));
    purchasebutton->setAutoDefault(false);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(100, 251, 75, 25);
    OKButton->setToolTip(QStringLiteral("Close this dialog"));
    OKButton->setDefault(true);
    connect(purchasebutton, &QPushButton::clicked, this, &TAboutForm::purchasebuttonClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    paintProgramBackground(*this);
    useSegoeUi(*this);
    Verlabel->setText(QString::fromUtf8(playerVersion.data(), static_cast<qsizetype>(playerVersion.size())));
}

void TAboutForm::UpDown1Click(bool right)
{
    pathedit->setCursorPosition(right ? static_cast<int>(pathedit->text().size()) : 0);
}

void TAboutForm::sWebLabel1Click()
{
    Fopenurl(QUrl(QString::fromLatin1(softwarepage)));
}

void TAboutForm::sWebLabel3Click()
{
    QUrl mail(QStringLiteral("mailto:") + QString::fromLatin1(makeremail));
    mail.setQuery(QStringLiteral("subject=Tarnby's TV and Radio Player"));
    Fopenurl(mail);
}

void TAboutForm::purchasebuttonClick()
{
    Fopenurl(QUrl(QString::fromLatin1(otherproductpage)));
}
