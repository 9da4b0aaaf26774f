#include "player/ui/editform.h"

#include "platform/qt/programbackground.h"
#include "platform/qt/systemroutines.h"
#include "player/shell/layout.h"
#include "player/ui/boundsrect.h"
#include "player/ui/messagebox.h"
#include "player/ui/weblink.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int labelleft = 8;
constexpr int editleft = 96;
constexpr int editwidth = 300;
constexpr int firstrowtop = 12;
constexpr int rowstep = 28;
// A line of text as long as anyone types or pastes (Qt's own limit for a line edit).
constexpr int fullTextLength = 32767;

QString qtext(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}
std::string utf8(const QLineEdit* edit)
{
    return edit->text().toStdString();
}
}

Teditform::Teditform(const StationTable& table, QWidget* mainwindow)
    : QDialog(mainwindow,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      Ftable(table), Fmainwindow(mainwindow)
{
    setObjectName(QStringLiteral("editform"));
    setWindowTitle(QStringLiteral("Edit Station Details"));
    setFixedSize(440, 330);
    paintProgramBackground(*this);
    useSegoeUi(*this);

    // Texts longer than the record's fields are kept whole beside the catalogue; only the stream
    // address stops at what the record holds, as a cut address would play something else.
    nameedit = addedit("nameedit", "Name:", fullTextLength, 0);
    streamedit = addedit("streamedit", "Stream URL:", 254, 1);
    homeedit = addedit("homeedit", "Home URL:", fullTextLength, 2);
    langedit = addedit("langedit", "Language:", fullTextLength, 3);
    countryedit = addedit("countryedit", "Country:", fullTextLength, 4);
    categoryedit = addedit("categoryedit", "Genre:", fullTextLength, 5);
    speededit = addedit("speededit", "Speed:", fullTextLength, 6);
    descedit = addedit("descedit", "Description:", fullTextLength, 7);

    urlbutton = new QPushButton(QStringLiteral("X"), this);
    urlbutton->setObjectName(QStringLiteral("urlbutton"));
    urlbutton->setToolTip(QStringLiteral("Launch URL"));
    urlbutton->setGeometry(editleft + editwidth + 6, firstrowtop + 2 * rowstep, 25, 21);
    connect(urlbutton, &QPushButton::clicked, this, &Teditform::urlbuttonClick);

    const int choicetop = firstrowtop + 8 * rowstep;
    auto* kindbox = new QGroupBox(this);
    kindbox->setObjectName(QStringLiteral("kindBox"));
    kindbox->setGeometry(editleft, choicetop, kindBoxWidth, kindBoxHeight);
    radrb = new QRadioButton(QStringLiteral("Radio"), kindbox);
    radrb->setObjectName(QStringLiteral("radioChoice"));
    radrb->setGeometry(boundsrect(radioButtonBounds));
    tvrb = new QRadioButton(QStringLiteral("TV"), kindbox);
    tvrb->setObjectName(QStringLiteral("tvChoice"));
    tvrb->setGeometry(boundsrect(tvButtonBounds));

    favcb = new QCheckBox(QStringLiteral("Favorite"), this);
    favcb->setObjectName(QStringLiteral("favcb"));
    favcb->setGeometry(editleft + 165, choicetop + 8, 80, 19);
    mp3procb = new QCheckBox(QStringLiteral("MP3Pro"), this);
    mp3procb->setObjectName(QStringLiteral("mp3procb"));
    mp3procb->setGeometry(editleft + 250, choicetop + 8, 80, 19);

    okbutton = new QPushButton(QStringLiteral("&Ok"), this);
    okbutton->setObjectName(QStringLiteral("okButton"));
    okbutton->setGeometry(240, 285, 75, 33);
    okbutton->setDefault(true);
    okbutton->setAutoDefault(true);
    connect(okbutton, &QPushButton::clicked, this, &Teditform::okbuttonClick);

    cancelbutton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelbutton->setObjectName(QStringLiteral("cancelButton"));
    cancelbutton->setGeometry(340, 285, 75, 33);
    cancelbutton->setAutoDefault(false);
    // Escape rejects a QDialog already, as the cancel button would.
    connect(cancelbutton, &QPushButton::clicked, this, &Teditform::cancelbuttonClick);

    clearedits();
}

QLineEdit* Teditform::addedit(const char* name, const char* label, int maxlength, int row)
{
    const int top = firstrowtop + row * rowstep;
    auto* caption = new QLabel(QString::fromLatin1(label), this);
    caption->setObjectName(QStringLiteral("Label%1").arg(row + 1));
    caption->setGeometry(labelleft, top + 3, editleft - labelleft - 4, 15);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxlength);
    edit->setGeometry(editleft, top, editwidth, 21);
    caption->setBuddy(edit);
    return edit;
}

void Teditform::clearedits()
{
    for (QLineEdit* edit : {nameedit, streamedit, homeedit, countryedit, speededit, descedit, categoryedit})
        edit->clear();
    langedit->setText(QStringLiteral("English"));
    favcb->setChecked(false);
    radrb->setChecked(true);
    mp3procb->setChecked(false);
}

void Teditform::setfields(const StationFields& fields)
{
    nameedit->setText(qtext(fields.name));
    streamedit->setText(qtext(fields.streamUrl));
    homeedit->setText(qtext(fields.homeUrl));
    langedit->setText(qtext(fields.language));
    countryedit->setText(qtext(fields.country));
    categoryedit->setText(qtext(fields.category));
    speededit->setText(qtext(fields.speed));
    descedit->setText(qtext(fields.description));
    settv(fields.tv);
    favcb->setChecked(fields.favorite);
    mp3procb->setChecked(fields.mp3Pro);
}

StationFields Teditform::fields() const
{
    StationFields fields;
    fields.name = utf8(nameedit);
    fields.streamUrl = utf8(streamedit);
    fields.homeUrl = utf8(homeedit);
    fields.language = utf8(langedit);
    fields.country = utf8(countryedit);
    fields.category = utf8(categoryedit);
    fields.speed = utf8(speededit);
    fields.description = utf8(descedit);
    fields.tv = tvrb->isChecked();
    fields.favorite = favcb->isChecked();
    fields.mp3Pro = mp3procb->isChecked();
    return fields;
}

void Teditform::settv(bool tv)
{
    (tv ? tvrb : radrb)->setChecked(true);
}

void Teditform::setmp3provisible(bool visible)
{
    mp3procb->setVisible(visible);
}

void Teditform::okbuttonClick()
{
    const NameCheck check = checkName(Ftable, utf8(nameedit), editedindex);
    if (check != NameCheck::ok) {
        showmessage(this, nameCheckMessage(check));
        return;
    }
    accept();
}

void Teditform::cancelbuttonClick()
{
    reject();
}

void Teditform::urlbuttonClick()
{
    openweblink(homeedit->text());
}

void Teditform::showEvent(QShowEvent* event)
{
    if (Fmainwindow)
        move(Fmainwindow->pos() + QPoint(90, 30));
    QDialog::showEvent(event);
}
