/*
 * Builds the notice about a missing component: two lines of text, an optional download link, OK
 * and a box to silence it. The controls get their texts and fonts first, then fittext adjusts
 * their widths, and last the dialog is centred on the primary screen. The choice in the box is not
 * stored here; the caller asks noMore while the dialog still exists.
 */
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

// Gives back the same pointer with its own type, so a new widget can be made, named and placed in
// one expression.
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
    // A size of 0 keeps the font inherited from the dialog, as the download link does.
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
    // In the 422 pixel dialog the widest control is 406. The message label at 24 with width 377
    // has its centre at 212; a text needing 500 pixels gets width 406, and the left edge 212 - 203
    // = 9 is clamped to 8, which leaves 8 pixels on both sides.
    const int widest = dialogwidth - 2 * margin;
    const int width = std::min(control->sizeHint().width(), widest);
    const int left = std::clamp(control->geometry().center().x() - width / 2, margin, dialogwidth - margin - width);
    control->setGeometry(left, control->y(), width, control->height());
    QFont font = control->font();
    // The size hint follows each font change, so the loop stops at the first size that fits, or at
    // 9 pixels. A font sized in points reports a pixel size of -1 and skips the loop.
    while (control->sizeHint().width() > width && font.pixelSize() > smallestpixelsize) {
        font.setPixelSize(font.pixelSize() - 1);
        control->setFont(font);
    }
}
}

ComponentNoticeDialog::ComponentNoticeDialog(const QString& msg, const QString& downloadurl, QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("componentNotice"));
    setWindowTitle(qtext(noticecaption));
    QFont dialogfont(QStringLiteral("MS Sans Serif"));
    dialogfont.setPixelSize(13);
    setFont(dialogfont);
    setFixedSize(422, 225);

    m_messageLabel = centredlabel(this, msg, "messageLabel", {24, 32, 377, 20}, 17);
    m_downloadCaption = centredlabel(this, qtext(noticedltext), "downloadCaption", {24, 72, 369, 20}, 17);

    // Escaping keeps an ampersand or a quote in the address from breaking the markup around it.
    // Both markers take the same address, as target and as visible text.
    m_downloadLink = centredlabel(this, QStringLiteral("<a href=\"%1\">%1</a>").arg(downloadurl.toHtmlEscaped()),
                                  "downloadLink", {64, 112, 297, 14}, 0);
    m_downloadLink->setTextFormat(Qt::RichText);
    m_downloadLink->setCursor(Qt::PointingHandCursor);
    connect(m_downloadLink, &QLabel::linkActivated, this, [](const QString& link) { openweblink(link); });
    m_downloadLink->setVisible(!downloadurl.isEmpty());

    m_okButton = placed(new QPushButton(qtext(noticeoktext), this), "okButton", {176, 152, 75, 33});
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_noMoreBox = placed(new QCheckBox(qtext(noticenomoretext), this), "noMoreBox", {104, 200, 212, 22});

    // Needs the final texts and fonts, as the size hints depend on them.
    for (QWidget* control : {static_cast<QWidget*>(m_messageLabel), static_cast<QWidget*>(m_downloadCaption),
                             static_cast<QWidget*>(m_downloadLink), static_cast<QWidget*>(m_noMoreBox)})
        fittext(control, width());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen starting at 0, 0 this gives 749, 427. Adding the area's own
        // corner keeps it right for a screen that starts elsewhere.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

bool ComponentNoticeDialog::noMore() const
{
    return m_noMoreBox->isChecked();
}
