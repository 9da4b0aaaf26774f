// What the window shows and tells of what plays beyond the status line: the video panel's own
// content while no picture plays (name, title, logo), and desktop notifications of new titles.
#include "player/ui/mainform.h"

#include "player/catalogue/stationtexts.h"

#include <QDir>
#include <QFrame>
#include <QFileInfo>
#include <QMenu>

void PlayerWindow::createIdlePanel()
{
    m_idlePanel = new IdlePanel(m_videoPanel);
    m_idlePanel->setObjectName(QStringLiteral("idlePanel"));
}

void PlayerWindow::createTitleNoticeItem(QMenu& config)
{
    m_notifyTitlesItem = config.addAction(QStringLiteral("Notify of New Titles"));
    m_notifyTitlesItem->setObjectName(QStringLiteral("notifyTitlesItem"));
    m_notifyTitlesItem->setCheckable(true);
    m_notifyTitlesItem->setChecked(false);
    connect(m_notifyTitlesItem, &QAction::toggled, this, [this](bool checked) {
        if (m_titleNotice)
            m_titleNotice->setEnabled(checked);
    });
}

void PlayerWindow::listenToNowPlaying()
{
    core().addListener(*m_idlePanel);
    m_titleNotice = std::make_unique<TitleNotice>(TitleNotice::Ports{
        [this] { return isVisible() && !isMinimized(); },
        m_shell.notify,
    });
    m_titleNotice->setEnabled(m_notifyTitlesItem->isChecked());
    core().addListener(*m_titleNotice);
    // The panel shows the logo of the station that plays, where the catalogue keeps one.
    m_logoFollower =
        std::make_unique<NowPlayingCallback>([this](const TNowPlaying& now, const TNowPlayingChanges& changes) {
            if (changes.station)
                setStationLogoAddress(now.index > 0 ? stationLogo(m_table, now.index) : std::string());
        });
    core().addListener(*m_logoFollower);
}

void PlayerWindow::setStationLogoAddress(const std::string& address)
{
    if (!m_parts.logoHttp) {
        m_idlePanel->setLogo({});
        return;
    }
    if (!m_stationLogo) {
        // Kept beside the catalogue, in the program's data folder.
        const QString folder =
            QFileInfo(QString::fromStdString(cataloguePath())).absoluteDir().filePath(QStringLiteral("logos"));
        m_stationLogo = std::make_unique<StationLogo>(*m_parts.logoHttp, folder);
    }
    m_stationLogo->request(address, [this](const QImage& logo) { m_idlePanel->setLogo(logo); });
}
