#include "player/ui/dlmsg.h"

#include "player/playback/playbacktexts.h"
#include "player/ui/weblink.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& bounds)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(bounds);
    return widget;
}

QLabel* centredlabel(QWidget* parent, const QString& text, const char* name, const QRect& bounds, int pixelsize)
{
    auto* label = placed(new QLabel(text, parent), name, bounds);
    label->setAlignment(Qt::AlignCenter);
    if (pixelsize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelsize);
        label->setFont(font);
    }
    return label;
}

// The dialog's places are fixed pixels that suit a narrow font; where the font in use needs more
// room, a control grows around its own centre as far as the dialog allows, and a text that still
// does not fit gets a smaller font (when its size is given in pixels) rather than being cut off.
void fittext(QWidget* control, int dialogwidth)
{
    constexpr int margin = 8;
    constexpr int smallestpixelsize = 9;
    if (control->sizeHint().width() <= control->width())
        return;
    const int widest = dialogwidth - 2 * margin;
    const int width = std::min(control->sizeHint().width(), widest);
    const int left = std::clamp(control->geometry().center().x() - width / 2, margin, dialogwidth - margin - width);
    control->setGeometry(left, control->y(), width, control->height());
    QFont font = control->font();
    while (control->sizeHint().width() > width && font.pixelSize() > smallestpixelsize) {
        font.setPixelSize(font.pixelSize() - 1);
        control->setFont(font);
    }
}
}

TForm2::TForm2(const QString& msg, const QString& downloadurl, QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(qtext(noticecaption));
    QFont dialogfont(QStringLiteral("MS Sans Serif"));
    dialogfont.setPixelSize(13);
    setFont(dialogfont);
    setFixedSize(422, 225);

    label1 = centredlabel(this, msg, "label1", {24, 32, 377, 20}, 17);
    dllabel = centredlabel(this, qtext(noticedltext), "dllabel", {24, 72, 369, 20}, 17);

    urllabel = centredlabel(this, QStringLiteral("<a href=\"%1\">%1</a>").arg(downloadurl.toHtmlEscaped()), "urllabel",
                            {64, 112, 297, 14}, 0);
    urllabel->setTextFormat(Qt::RichText);
    urllabel->setCursor(Qt::PointingHandCursor);
    connect(urllabel, &QLabel::linkActivated, this, [](const QString& link) { openweblink(link); });
    urllabel->setVisible(!downloadurl.isEmpty());

    okbutton = placed(new QPushButton(qtext(noticeoktext), this), "okbutton", {176, 152, 75, 33});
    okbutton->setDefault(true);
    connect(okbutton, &QPushButton::clicked, this, &QDialog::accept);

    nomorecb = placed(new QCheckBox(qtext(noticenomoretext), this), "nomorecb", {104, 200, 212, 22});

    for (QWidget* control : {static_cast<QWidget*>(label1), static_cast<QWidget*>(dllabel),
                             static_cast<QWidget*>(urllabel), static_cast<QWidget*>(nomorecb)})
        fittext(control, width());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

bool TForm2::nomore() const
{
    return nomorecb->isChecked();
}
