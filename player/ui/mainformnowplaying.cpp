// What the window shows and tells of what plays beyond the status line: the video panel's own
// content while no picture plays (name, title, logo), and desktop notifications of new titles.
#include "player/ui/mainform.h"

#include "player/catalogue/stationtexts.h"

#include <QDir>
#include <QFrame>
#include <QFileInfo>
#include <QMenu>

void TForm1::createIdlePanel()
{
    m_idlePanel = new IdlePanel(Panel1);
    m_idlePanel->setObjectName(QStringLiteral("idlepanel"));
}

void TForm1::createTitleNoticeItem(QMenu& config)
{
    notifyTitlesItem = config.addAction(QStringLiteral("Notify of New Titles"));
    notifyTitlesItem->setObjectName(QStringLiteral("notifyTitlesItem"));
    notifyTitlesItem->setCheckable(true);
    notifyTitlesItem->setChecked(false);
    connect(notifyTitlesItem, &QAction::toggled, this, [this](bool checked) {
        if (m_titleNotice)
            m_titleNotice->setEnabled(checked);
    });
}

void TForm1::listenToNowPlaying()
{
    core().addListener(*m_idlePanel);
    m_titleNotice = std::make_unique<TitleNotice>(TitleNotice::Ports{
        [this] { return isVisible() && !isMinimized(); },
        Fshell.notify,
    });
    m_titleNotice->setEnabled(notifyTitlesItem->isChecked());
    core().addListener(*m_titleNotice);
    // The panel shows the logo of the station that plays, where the catalogue keeps one.
    m_logoFollower =
        std::make_unique<NowPlayingCallback>([this](const TNowPlaying& now, const TNowPlayingChanges& changes) {
            if (changes.station)
                setStationLogoAddress(now.index > 0 ? stationLogo(Ftable, now.index) : std::string());
        });
    core().addListener(*m_logoFollower);
}

void TForm1::setStationLogoAddress(const std::string& address)
{
    if (!Fparts.logoHttp) {
        m_idlePanel->setLogo({});
        return;
    }
    if (!m_stationLogo) {
        // Kept beside the catalogue, in the program's data folder.
        const QString folder =
            QFileInfo(QString::fromStdString(cataloguepath())).absoluteDir().filePath(QStringLiteral("logos"));
        m_stationLogo = std::make_unique<StationLogo>(*Fparts.logoHttp, folder);
    }
    m_stationLogo->request(address, [this](const QImage& logo) { m_idlePanel->setLogo(logo); });
}
