#pragma once
#include "player/playback/nowplaying.h"

#include <QImage>
#include <QString>
#include <QWidget>

// What the video panel shows while no picture plays: on black, the station's logo, its name and
// the stream's current title, drawn by the window itself. Empty while nothing is wanted.
class IdlePanel final : public QWidget, public INowPlayingListener {
    Q_OBJECT
public:
    explicit IdlePanel(QWidget* parent);

    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;
    // A null image shows no logo.
    void setLogo(const QImage& logo);

    QString stationName() const { return m_name; }
    QString title() const { return m_title; }
    const QImage& logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_title;
    QImage m_logo;
};
