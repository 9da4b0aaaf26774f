/*
 * Picks a font for the windows and shrinks text that is too wide for its control. fittexts walks
 * the window's child widgets, skips those ismeasured turns down, and lowers the font pixel by
 * pixel until textfits agrees or the lower limit is reached. The controls must already have their
 * final widths, because these are read and not changed.
 */
#include "recorder/textfit.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int smallestpixelsize = 8;

// Room a push button's frame takes from its text, and a group box's frame from its title.
constexpr int buttonframe = 6;
constexpr int groupframe = 10;

// A doubled "&" is set aside as one character before the single marks are removed, or it would
// vanish with them.
QString shown(QString text)
{
    // A mnemonic's "&" is not drawn.
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
}

bool ismeasured(const QWidget& control)
{
    if (control.property("elided").toBool())
        return false;
    // Rich text would be measured with its markup, and a wrapping label breaks its own lines.
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->textFormat() != Qt::RichText && !label->wordWrap();
    return qobject_cast<const QAbstractButton*>(&control) || qobject_cast<const QGroupBox*>(&control);
}

}  // namespace

QFont designedfont(int pixelsize)
{
    // Looked up once, on the first call, which needs the application object to exist. The order of
    // the candidates decides, not that of the installed list.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                      "Nimbus Sans", "Helvetica", "DejaVu Sans Condensed"}) {
            const QString name = QString::fromLatin1(candidate);
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return QStringLiteral("Sans Serif");
    }();
    QFont font(family);
    font.setPixelSize(pixelsize);
    return font;
}

bool textfits(const QWidget& control)
{
    const QFontMetrics metrics(control.font());
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A negative indent counts as none: width 100, margin 2 and indent -1 leave 96.
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        int widest = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest <= room;
    }
    // Must precede the QAbstractButton case, which a radio button also matches. The size hint
    // includes the round indicator.
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return radio->sizeHint().width() <= radio->width();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return metrics.horizontalAdvance(shown(button->text())) + buttonframe <= button->width();
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return metrics.horizontalAdvance(box->title()) + groupframe <= box->width();
    return true;
}

void fittexts(QWidget& window)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!ismeasured(*control))
            continue;
        QFont font = control->font();
        // pixelSize() is -1 for a font sized in points, so the real pixel size is asked for then.
        int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        while (!textfits(*control) && size > smallestpixelsize) {
            font.setPixelSize(--size);
            control->setFont(font);
        }
    }
}
