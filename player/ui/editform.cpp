/*
 * Shows one station's details for editing and gives them back as StationFields. The caller fills
 * the form with setfields or clearedits, sets editedindex for the name check, and reads fields
 * after the dialog was accepted. The form only reads the station table and writes nothing to it,
 * so cancelling needs no undo. Ok goes through the name check before closing, while Cancel and
 * Escape reject at once.
 */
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
// Rows start 28 pixels apart and the fields are 21 high, which leaves a gap of 7. Row 7, the last,
// spans 208 to 229.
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
// Station fields hold UTF-8 and Qt's widgets UTF-16, so texts are converted on the way in and out.
std::string utf8(const QLineEdit* edit)
{
    return edit->text().toStdString();
}
}

StationEditorDialog::StationEditorDialog(const StationTable& table, QWidget* mainwindow)
    : QDialog(mainwindow,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      m_table(table), m_mainWindow(mainwindow)
{
    setObjectName(QStringLiteral("editform"));
    setWindowTitle(QStringLiteral("Edit Station Details"));
    setFixedSize(440, 330);
    paintProgramBackground(*this);
    useSegoeUi(*this);

    // Texts longer than the record's fields are kept whole beside the catalogue; only the stream
    // address stops at what the record holds, as a cut address would play something else.
    m_nameEdit = addedit("nameedit", "Name:", fullTextLength, 0);
    // The limit holds for text set by the program as well as for typing: QLineEdit cuts both to
    // the maximum length.
    m_streamEdit = addedit("streamedit", "Stream URL:", 254, 1);
    m_homeEdit = addedit("homeedit", "Home URL:", fullTextLength, 2);
    m_languageEdit = addedit("langedit", "Language:", fullTextLength, 3);
    m_countryEdit = addedit("countryedit", "Country:", fullTextLength, 4);
    m_categoryEdit = addedit("categoryedit", "Genre:", fullTextLength, 5);
    m_speedEdit = addedit("speededit", "Speed:", fullTextLength, 6);
    m_descriptionEdit = addedit("descedit", "Description:", fullTextLength, 7);

    m_urlButton = new QPushButton(QStringLiteral("X"), this);
    m_urlButton->setObjectName(QStringLiteral("urlbutton"));
    m_urlButton->setToolTip(QStringLiteral("Launch URL"));
    // Row 2 is the home address, so the button stands at 402, 68, just right of that field. Moving
    // the field to another row means changing this number too.
    m_urlButton->setGeometry(editleft + editwidth + 6, firstrowtop + 2 * rowstep, 25, 21);
    connect(m_urlButton, &QPushButton::clicked, this, &StationEditorDialog::urlbuttonClick);

    // The first free place under the eight rows: 12 + 8 * 28 = 236.
    const int choicetop = firstrowtop + 8 * rowstep;
    auto* kindbox = new QGroupBox(this);
    kindbox->setObjectName(QStringLiteral("kindBox"));
    kindbox->setGeometry(editleft, choicetop, kindBoxWidth, kindBoxHeight);
    // Radio buttons with the same parent exclude each other, so both belong to the group box.
    // Their bounds count from its corner, not from the dialog's.
    m_radioChoice = new QRadioButton(QStringLiteral("Radio"), kindbox);
    m_radioChoice->setObjectName(QStringLiteral("radioChoice"));
    m_radioChoice->setGeometry(boundsrect(radioButtonBounds));
    m_tvChoice = new QRadioButton(QStringLiteral("TV"), kindbox);
    m_tvChoice->setObjectName(QStringLiteral("tvChoice"));
    m_tvChoice->setGeometry(boundsrect(tvButtonBounds));

    m_favoriteBox = new QCheckBox(QStringLiteral("Favorite"), this);
    m_favoriteBox->setObjectName(QStringLiteral("favcb"));
    m_favoriteBox->setGeometry(editleft + 165, choicetop + 8, 80, 19);
    m_mp3ProBox = new QCheckBox(QStringLiteral("MP3Pro"), this);
    m_mp3ProBox->setObjectName(QStringLiteral("mp3procb"));
    m_mp3ProBox->setGeometry(editleft + 250, choicetop + 8, 80, 19);

    m_okButton = new QPushButton(QStringLiteral("&Ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(240, 285, 75, 33);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &StationEditorDialog::okbuttonClick);

    m_cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(340, 285, 75, 33);
    // Keeps this button from becoming the default when it gets the focus, so Enter stays with Ok.
    m_cancelButton->setAutoDefault(false);
    // Escape rejects a QDialog already, as the cancel button would.
    connect(m_cancelButton, &QPushButton::clicked, this, &StationEditorDialog::cancelbuttonClick);

    // Has to come after all controls are made, since it writes to them through their pointers.
    clearedits();
}

// Places a caption and its field on the given row, counted from 0. Row 3 lies at 12 + 3 * 28 = 96,
// and its caption is named Label4, as those names count from 1. The dialog owns both widgets.
QLineEdit* StationEditorDialog::addedit(const char* name, const char* label, int maxlength, int row)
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

// Sets the state of a new station: empty texts, English, radio, neither favorite nor MP3Pro. The
// language is missing from the loop because it gets a text of its own. editedindex is left as it
// is.
void StationEditorDialog::clearedits()
{
    for (QLineEdit* edit :
         {m_nameEdit, m_streamEdit, m_homeEdit, m_countryEdit, m_speedEdit, m_descriptionEdit, m_categoryEdit})
        edit->clear();
    m_languageEdit->setText(QStringLiteral("English"));
    m_favoriteBox->setChecked(false);
    m_radioChoice->setChecked(true);
    m_mp3ProBox->setChecked(false);
}

// Replaces every value in the form, so nothing stays from a station shown before. editedindex is
// not touched and must be set by the caller to match.
void StationEditorDialog::setfields(const StationFields& fields)
{
    m_nameEdit->setText(qtext(fields.name));
    m_streamEdit->setText(qtext(fields.streamUrl));
    m_homeEdit->setText(qtext(fields.homeUrl));
    m_languageEdit->setText(qtext(fields.language));
    m_countryEdit->setText(qtext(fields.country));
    m_categoryEdit->setText(qtext(fields.category));
    m_speedEdit->setText(qtext(fields.speed));
    m_descriptionEdit->setText(qtext(fields.description));
    settv(fields.tv);
    m_favoriteBox->setChecked(fields.favorite);
    m_mp3ProBox->setChecked(fields.mp3Pro);
}

// Returns the form as it stands at the call, with the texts neither trimmed nor checked. The
// MP3Pro state is taken even while its box is hidden, so a station keeps that mark through an edit
// that never showed it.
StationFields StationEditorDialog::fields() const
{
    StationFields fields;
    fields.name = utf8(m_nameEdit);
    fields.streamUrl = utf8(m_streamEdit);
    fields.homeUrl = utf8(m_homeEdit);
    fields.language = utf8(m_languageEdit);
    fields.country = utf8(m_countryEdit);
    fields.category = utf8(m_categoryEdit);
    fields.speed = utf8(m_speedEdit);
    fields.description = utf8(m_descriptionEdit);
    fields.tv = m_tvChoice->isChecked();
    fields.favorite = m_favoriteBox->isChecked();
    fields.mp3Pro = m_mp3ProBox->isChecked();
    return fields;
}

// Checks one button of the pair and lets the group clear the other; unchecking the current one
// directly would have no effect, as an exclusive group keeps one button checked.
void StationEditorDialog::settv(bool tv)
{
    (tv ? m_tvChoice : m_radioChoice)->setChecked(true);
}

void StationEditorDialog::setmp3provisible(bool visible)
{
    // Hiding changes only what is seen; the box keeps its checked state.
    m_mp3ProBox->setVisible(visible);
}

void StationEditorDialog::okbuttonClick()
{
    // The name is checked as typed, together with the index of the station being edited.
    const NameCheck check = checkName(m_table, utf8(m_nameEdit), editedindex);
    if (check != NameCheck::ok) {
        showmessage(this, nameCheckMessage(check));
        // The dialog stays open with all entries in place, so the user can correct the name and
        // try again.
        return;
    }
    accept();
}

void StationEditorDialog::cancelbuttonClick()
{
    reject();
}

void StationEditorDialog::urlbuttonClick()
{
    // Uses the text now in the field, so an address can be tried before it is accepted.
    openweblink(m_homeEdit->text());
}

void StationEditorDialog::showEvent(QShowEvent* event)
{
    // Repeated at each show event, so a place the user dragged the dialog to does not last to the
    // next showing. With the main window at 100, 50 the dialog goes to 190, 80; without one the
    // position is left alone.
    if (m_mainWindow)
        move(m_mainWindow->pos() + QPoint(90, 30));
    QDialog::showEvent(event);
}
