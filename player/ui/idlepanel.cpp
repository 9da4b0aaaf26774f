/*
 * Paints the station's logo, name and title as one block centred in a black panel.
 * nowplayingchanged and setLogo store what they are given and ask for a repaint; paintEvent works
 * the layout out afresh from these members each time. Without a name and a title nothing is drawn,
 * not even a logo that is set.
 */
#include "player/ui/idlepanel.h"

#include "player/playback/nowplayingname.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int margin = 8;
constexpr int gap = 6;
// The logo takes at most this share of the panel's height.
constexpr double logoShare = 0.5;
}  // namespace

IdlePanel::IdlePanel(QWidget* parent) : QWidget(parent)
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    // Qt then fills the panel with the palette's Window colour before paintEvent, which draws no
    // background itself.
    setAutoFillBackground(true);
}

void IdlePanel::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges&)
{
    const bool wanted = now.phase != PlaybackPhase::stopped;
    const QString name = wanted ? QString::fromStdString(nowPlayingName(now)) : QString();
    const QString title = wanted ? QString::fromStdString(now.title) : QString();
    // Reports that change neither text end here without a repaint.
    if (name == m_name && title == m_title)
        return;
    m_name = name;
    m_title = title;
    // The whole title, where the panel cuts it.
    setToolTip(m_title);
    update();
}

void IdlePanel::setLogo(const QImage& logo)
{
    m_logo = logo;
    update();
}

void IdlePanel::paintEvent(QPaintEvent*)
{
    if (m_name.isEmpty() && m_title.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics titleMetrics(font());
    const int textHeight = nameMetrics.height() + (m_title.isEmpty() ? 0 : gap + titleMetrics.height());
    QSize logoSize;
    if (!m_logo.isNull()) {
        // The logo gets the smaller of half the height and what the text leaves. With a height of
        // 200 and 40 of text that is min(100, 154) = 100; with a height of 80 it is min(40, 34) =
        // 34. At zero or below the logo is left out.
        const int room = std::min(static_cast<int>(area.height() * logoShare), area.height() - textHeight - gap);
        // The box is at most room wide as well, so with a room of 100 a logo of 200 by 100 is
        // drawn 100 by 50.
        if (room > 0)
            logoSize = m_logo.size().scaled(std::min(area.width(), room), room, Qt::KeepAspectRatio);
    }
    const int total = textHeight + (logoSize.isEmpty() ? 0 : logoSize.height() + gap);
    // A block taller than the area starts at its top, not above it.
    int y = area.top() + std::max(0, (area.height() - total) / 2);
    if (!logoSize.isEmpty()) {
        const QRect target(area.left() + (area.width() - logoSize.width()) / 2, y, logoSize.width(), logoSize.height());
        painter.drawImage(target, m_logo);
        y += logoSize.height() + gap;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(nameFont);
    painter.drawText(QRect(area.left(), y, area.width(), nameMetrics.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                     nameMetrics.elidedText(m_name, Qt::ElideRight, area.width()));
    y += nameMetrics.height() + gap;
    if (!m_title.isEmpty()) {
        painter.setPen(QColor(200, 200, 200));
        painter.setFont(font());
        painter.drawText(QRect(area.left(), y, area.width(), titleMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         titleMetrics.elidedText(m_title, Qt::ElideRight, area.width()));
    }
}
