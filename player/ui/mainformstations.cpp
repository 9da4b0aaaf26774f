// Finding stations: the station directory's dialog, playlist import and export, and the offer
// shown in place of an empty list.
#include "player/ui/mainform.h"

#include "player/catalogue/playlistfile.h"
#include "player/catalogue/stationimport.h"
#include "player/shell/version.h"
#include "player/ui/findstationsform.h"
#include "player/ui/messagebox.h"
#include "platform/qt/systemroutines.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString playlistfilter = QStringLiteral("Playlists (*.pls *.m3u *.m3u8 *.xspf);;All files (*)");
const QString plsfilter = QStringLiteral("PLS playlist (*.pls)");
const QString m3ufilter = QStringLiteral("M3U playlist (*.m3u)");
const QString xspfFilter = QStringLiteral("XSPF playlist (*.xspf)");

// The file's text in the format its name asks for: M3U, XSPF, else PLS.
std::string playlistText(const QString& path, const std::vector<PlaylistEntry>& entries)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "m3u" || suffix == "m3u8")
        return writeM3u(entries);
    if (suffix == "xspf")
        return writeXspf(entries);
    return writePls(entries);
}

// The question asked once for all the stations of an addition whose names the list holds.
DuplicateAnswer askSameNames(QWidget* owner, int sameNames)
{
    QMessageBox box(QMessageBox::Question, applicationtitle(), QString::fromStdString(sameNamesQuestion(sameNames)),
                    QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("samenamesbox"));
    QPushButton* addAll = box.addButton(QStringLiteral("&Add All"), QMessageBox::AcceptRole);
    addAll->setObjectName(QStringLiteral("addallbutton"));
    QPushButton* skip = box.addButton(QStringLiteral("&Skip Them"), QMessageBox::NoRole);
    skip->setObjectName(QStringLiteral("skipbutton"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelbutton"));
    box.setDefaultButton(skip);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == addAll ? DuplicateAnswer::add
        : box.clickedButton() == skip    ? DuplicateAnswer::skip
                                         : DuplicateAnswer::stop;
}
}

void TForm1::createfindoffer()
{
    findoffer = new QWidget(lb);  // covers the empty list; the list owns it
    findoffer->setObjectName(QStringLiteral("findoffer"));
    findoffer->setAutoFillBackground(true);
    auto* text = new QLabel(QStringLiteral("There are no stations yet.\nFind some in the community station directory, "
                                           "or add one of your own with New."),
                            findoffer);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* button = new QPushButton(QString::fromUtf8("Find Stations\u2026"), findoffer);
    button->setObjectName(QStringLiteral("findofferbutton"));
    connect(button, &QPushButton::clicked, this, &TForm1::FindStations1Click);
    auto* layout = new QVBoxLayout(findoffer);
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    findoffer->hide();
}

void TForm1::updatefindoffer()
{
    if (!findoffer)
        return;
    findoffer->setGeometry(lb->rect());
    findoffer->setVisible(Ftable.empty());
}

void TForm1::FindStations1Click()
{
    if (!Ffindstations) {
        if (!Fdirectory)
            Fdirectory = Fparts.directory(Fplaybacksettings.directoryServer);
        TFindStationsForm::THooks hooks;
        hooks.listen = [this](const std::string& address) { playtypedaddress(address); };
        hooks.add = [this](const std::vector<StationFields>& stations, const std::vector<std::string>& refusals) {
            addnewstations(stations, refusals);
        };
        Ffindstations = std::make_unique<TFindStationsForm>(Fdirectory->client, std::move(hooks), this);
        // A window of its own beside the main one, not a part of it.
        Ffindstations->setWindowFlag(Qt::Window);
    }
    Ffindstations->show();
    Ffindstations->raise();
    Ffindstations->activateWindow();
}

void TForm1::addnewstations(const std::vector<StationFields>& stations, std::vector<std::string> refusals)
{
    QWidget* owner = Ffindstations && Ffindstations->isVisible() ? static_cast<QWidget*>(Ffindstations.get()) : this;
    if (m_changeAction.empty())
        m_changeAction = "Add Stations";
    AddOutcome outcome = ::addNewStations(
        Ftable, stations, [owner](int sameNames) { return askSameNames(owner, sameNames); }, localNow());
    refusals.insert(refusals.end(), outcome.refusals.begin(), outcome.refusals.end());
    outcome.refusals = std::move(refusals);
    if (outcome.added > 0) {
        showstationkind(Ftable.station(outcome.firstAdded).isTv());
        filllist();
        selectstation(outcome.firstAdded);
    }
    m_changeAction.clear();
    if (const std::string text = addOutcomeText(outcome); !text.empty())
        showmessage(owner, text);
}

void TForm1::Import1Click()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Import Playlist"), QString(), playlistfilter);
    if (!path.isEmpty())
        importplaylist(path);
}

bool TForm1::importplaylist(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showmessage(this, "The playlist could not be opened: " + file.errorString().toStdString());
        return false;
    }
    // One byte more than the limit tells an oversized file from one just at it.
    const QByteArray bytes = file.read(static_cast<qint64>(maxPlaylistBytes) + 1);
    const PlaylistRead read = readPlaylist(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                           QFileInfo(path).absoluteFilePath().toStdString());
    if (!read.error.empty()) {
        showmessage(this, read.error);
        return false;
    }
    if (m_streamNaming && m_streamNaming->running()) {
        showmessage(this, "The streams of the last import are still being asked for their names.");
        return false;
    }
    const auto add = [this, notices = playlistNotices(read)](const std::vector<PlaylistEntry>& entries) {
        m_changeAction = "Import";
        std::vector<StationFields> stations;
        for (const PlaylistEntry& entry : entries)
            stations.push_back(stationFromEntry(entry));
        addnewstations(stations, notices);
    };
    if (!Fparts.streamNames || std::ranges::none_of(read.entries, &StreamNaming::wantsName)) {
        add(read.entries);
        return true;
    }
    // Untitled streams are asked for their names first; meanwhile the window stays usable.
    if (!m_streamNaming)
        m_streamNaming =
            std::make_unique<StreamNaming>(*Fparts.streamNames, "tarntvradio/" + std::string(playerVersion));
    const QString asking = QString::fromUtf8("Asking the streams for their names\u2026");
    const QString before = statuslabel->text();
    Fdisplays->setstatusline(asking.toStdString());
    auto* dialog = new QProgressDialog(asking, QString(), 0, 1, this);  // the window owns it
    m_namingDialog = dialog;
    dialog->setObjectName(QStringLiteral("streamnamingdialog"));
    dialog->setWindowTitle(QStringLiteral("Asking the Streams for Their Names"));
    auto* skip = new QPushButton(QStringLiteral("Skip"), dialog);
    skip->setObjectName(QStringLiteral("skipnamesbutton"));
    dialog->setCancelButton(skip);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    connect(dialog, &QProgressDialog::canceled, this, [this] { m_streamNaming->skip(); });
    m_streamNaming->start(
        read.entries,
        [this, add, asking, before](std::vector<PlaylistEntry> entries) {
            if (m_namingDialog) {
                m_namingDialog->disconnect(this);
                m_namingDialog->deleteLater();
            }
            if (statuslabel->text() == asking)
                Fdisplays->setstatusline(before.toStdString());
            // From the event loop: the dialog's signal or the lookup's answer that ended the
            // asking is over before the stations are added.
            QTimer::singleShot(0, this, [add, entries = std::move(entries)] { add(entries); });
        },
        [this](std::size_t answered, std::size_t toAsk) {
            if (m_namingDialog) {
                m_namingDialog->setMaximum(static_cast<int>(toAsk));
                m_namingDialog->setValue(static_cast<int>(answered));
            }
        });
    if (m_namingDialog && m_streamNaming->running()) {
        m_namingDialog->setMaximum(static_cast<int>(m_streamNaming->toAsk()));
        m_namingDialog->show();
    }
    return true;
}

void TForm1::Export1Click(bool selectedonly)
{
    if (selectedonly ? selectedrow() < 0 : lb->count() == 0) {
        showmessage(this, selectedonly ? "Select the station to export first." : "The list shows no stations.");
        return;
    }
    QString filter = plsfilter;
    // The caption says what is written: the stations the list shows, or the selected one.
    const QString caption = selectedonly ? QStringLiteral("Export the Selected Station")
                                         : QStringLiteral("Export the Stations Shown in the List");
    QString path = QFileDialog::getSaveFileName(this, caption, QString(),
                                                plsfilter + ";;" + m3ufilter + ";;" + xspfFilter, &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == m3ufilter ? QStringLiteral(".m3u")
            : filter == xspfFilter  ? QStringLiteral(".xspf")
                                    : QStringLiteral(".pls");
    exportplaylist(path, selectedonly);
}

void TForm1::exportAllStationsClick()
{
    if (Ftable.empty()) {
        showmessage(this, "There are no stations to export.");
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export All Stations with All Their Details"),
                                                QString(), xspfFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xspf");
    exportAllStations(path);
}

bool TForm1::exportAllStations(const QString& path)
{
    std::vector<PlaylistEntry> entries;
    for (int index = 1; index <= Ftable.count(); ++index)
        entries.push_back(entryFromStation(Ftable, index));
    return writePlaylist(path, writeXspf(entries));
}

bool TForm1::exportplaylist(const QString& path, bool selectedonly)
{
    std::vector<PlaylistEntry> entries;
    if (selectedonly) {
        if (const int row = selectedrow(); row >= 0)
            entries.push_back(entryFromStation(Ftable, getindex(row)));
    } else {
        for (int row = 0; row < lb->count(); ++row)
            entries.push_back(entryFromStation(Ftable, getindex(row)));
    }
    return writePlaylist(path, playlistText(path, entries));
}

bool TForm1::writePlaylist(const QString& path, const std::string& text)
{
    // Written whole or not at all: a file that was there stays as it was on failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        showmessage(this, "The playlist could not be written: " + file.errorString().toStdString());
        return false;
    }
    return true;
}
