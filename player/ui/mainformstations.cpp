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
// Brings stations into the table from the directory's dialog or a playlist file, and writes them
// out as PLS, M3U or XSPF. Both ways in end in the member addNewStations(), which has repeated
// names asked about, refills the list and reports the outcome in one message. An import with
// nameless streams may ask those streams first, so importPlaylist() can return before its stations
// are added. Exports collect entries from the shown rows, the selected one or the whole table, and
// share writePlaylist(). The directory's dialog and the stream naming are made at first use and
// kept.
const QString playlistfilter = QStringLiteral("Playlists (*.pls *.m3u *.m3u8 *.xspf);;All files (*)");
// exportClick() compares the filter the file dialog hands back with these texts, so the dialog
// must be given the very same strings.
const QString plsfilter = QStringLiteral("PLS playlist (*.pls)");
const QString m3ufilter = QStringLiteral("M3U playlist (*.m3u)");
const QString xspfFilter = QStringLiteral("XSPF playlist (*.xspf)");

// The file's text in the format its name asks for: M3U, XSPF, else PLS.
std::string playlistText(const QString& path, const std::vector<PlaylistEntry>& entries)
{
    // Only the part after the last dot counts, in lower case: "My.List.M3U8" gives "m3u8" and is
    // written as M3U.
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
    box.setObjectName(QStringLiteral("sameNamesBox"));
    QPushButton* addAll = box.addButton(QStringLiteral("&Add All"), QMessageBox::AcceptRole);
    addAll->setObjectName(QStringLiteral("addAllButton"));
    QPushButton* skip = box.addButton(QStringLiteral("&Skip Them"), QMessageBox::NoRole);
    skip->setObjectName(QStringLiteral("skipButton"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    box.setDefaultButton(skip);
    box.setEscapeButton(cancel);
    box.exec();
    // With the default and escape buttons set above, Enter answers skip, while Escape or closing
    // the box counts as Cancel and answers stop.
    return box.clickedButton() == addAll ? DuplicateAnswer::add
        : box.clickedButton() == skip    ? DuplicateAnswer::skip
                                         : DuplicateAnswer::stop;
}
}

void PlayerWindow::createFindOffer()
{
    m_findOffer = new QWidget(m_stationList);  // covers the empty list; the list owns it
    m_findOffer->setObjectName(QStringLiteral("findOffer"));
    m_findOffer->setAutoFillBackground(true);
    auto* text = new QLabel(QStringLiteral("There are no stations yet.\nFind some in the community station directory, "
                                           "or add one of your own with New."),
                            m_findOffer);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* button = new QPushButton(QString::fromUtf8("Find Stations\u2026"), m_findOffer);
    button->setObjectName(QStringLiteral("findOfferButton"));
    connect(button, &QPushButton::clicked, this, &PlayerWindow::findStationsClick);
    auto* layout = new QVBoxLayout(m_findOffer);
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Hidden until updateFindOffer() finds the table empty.
    m_findOffer->hide();
}

void PlayerWindow::updateFindOffer()
{
    // fillList() calls this too, possibly before the offer has been created.
    if (!m_findOffer)
        return;
    // No layout manages the offer inside the list, so it is fitted to the list's size by hand.
    m_findOffer->setGeometry(m_stationList->rect());
    // The table is asked, not the list: a list emptied only by its filters gets no offer.
    m_findOffer->setVisible(m_table.empty());
}

void PlayerWindow::findStationsClick()
{
    if (!m_findStations) {
        if (!m_directory)
            m_directory = m_parts.directory(m_playbackSettings.directoryServer);
        FindStationsDialog::Hooks hooks;
        hooks.listen = [this](const std::string& address) { playTypedAddress(address); };
        hooks.add = [this](const std::vector<StationFields>& stations, const std::vector<std::string>& refusals) {
            addNewStations(stations, refusals);
        };
        // The window is the Qt parent, yet the member pointer does the deleting: members are
        // destroyed before the base class deletes its children, so the dialog is gone from them by
        // then.
        m_findStations = std::make_unique<FindStationsDialog>(m_directory->client, std::move(hooks), this);
        // A window of its own beside the main one, not a part of it.
        m_findStations->setWindowFlag(Qt::Window);
    }
    m_findStations->show();
    // show() alone would leave an already open dialog behind other windows.
    m_findStations->raise();
    m_findStations->activateWindow();
}

void PlayerWindow::addNewStations(const std::vector<StationFields>& stations, std::vector<std::string> refusals)
{
    // Questions and messages belong to the directory's dialog while it is visible, so that they
    // appear over it and not behind.
    QWidget* owner = m_findStations && m_findStations->isVisible() ? static_cast<QWidget*>(m_findStations.get()) : this;
    // An import has already put its own name here, which must stay. The name has to be set before
    // fillList(), since that ends in catalogueChanged().
    if (m_changeAction.empty())
        m_changeAction = "Add Stations";
    // The leading :: picks the free function; without it the name would mean this member.
    AddOutcome outcome = ::addNewStations(
        m_table, stations, [owner](int sameNames) { return askSameNames(owner, sameNames); }, localNow());
    // The caller's notices come first, followed by the refusals of the addition itself, and all
    // are reported together.
    refusals.insert(refusals.end(), outcome.refusals.begin(), outcome.refusals.end());
    outcome.refusals = std::move(refusals);
    if (outcome.added > 0) {
        // The list shows radio or TV, not both, so the kind is switched to that of the first
        // station added before the fill. In a mixed addition that first station decides.
        showStationKind(m_table.station(outcome.firstAdded).isTv());
        fillList();
        // Has to follow the fill, which makes all rows anew and selects row 0.
        selectStation(outcome.firstAdded);
    }
    // Cleared even when nothing was added, or the next addition would go under this one's name.
    m_changeAction.clear();
    if (const std::string text = addOutcomeText(outcome); !text.empty())
        showmessage(owner, text);
}

void PlayerWindow::importClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Import Playlist"), QString(), playlistfilter);
    if (!path.isEmpty())
        importPlaylist(path);
}

bool PlayerWindow::importPlaylist(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showmessage(this, "The playlist could not be opened: " + file.errorString().toStdString());
        return false;
    }
    // One byte more than the limit tells an oversized file from one just at it.
    const QByteArray bytes = file.read(static_cast<qint64>(maxPlaylistBytes) + 1);
    // The view points into bytes without copying, so bytes must outlive the reading.
    const PlaylistRead read = readPlaylist(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                           QFileInfo(path).absoluteFilePath().toStdString());
    if (!read.error.empty()) {
        showmessage(this, read.error);
        return false;
    }
    // One asking at a time: the naming object and the dialog pointer serve a single import. The
    // file is read before this test, so an unreadable one is reported as such even while an asking
    // runs.
    if (m_streamNaming && m_streamNaming->running()) {
        showmessage(this, "The streams of the last import are still being asked for their names.");
        return false;
    }
    // May run long after this function has returned, so it owns a copy of the notices instead of
    // referring to read.
    const auto add = [this, notices = playlistNotices(read)](const std::vector<PlaylistEntry>& entries) {
        m_changeAction = "Import";
        std::vector<StationFields> stations;
        for (const PlaylistEntry& entry : entries)
            stations.push_back(stationFromEntry(entry));
        addNewStations(stations, notices);
    };
    // none_of is also true for a playlist without entries, which therefore goes straight on to the
    // addition. Without a service for stream names the entries are added as they are.
    if (!m_parts.streamNames || std::ranges::none_of(read.entries, &StreamNaming::wantsName)) {
        add(read.entries);
        return true;
    }
    // Untitled streams are asked for their names first; meanwhile the window stays usable.
    if (!m_streamNaming)
        m_streamNaming =
            std::make_unique<StreamNaming>(*m_parts.streamNames, "tarntvradio/" + std::string(playerVersion));
    const QString asking = QString::fromUtf8("Asking the streams for their names\u2026");
    // Remembered so that the status line can be put back when the asking ends.
    const QString before = m_statusLabel->text();
    m_displays->setstatusline(asking.toStdString());
    // The maximum of 1 is a placeholder until the number of streams to ask is known. The empty
    // label suppresses the standard cancel button, which the Skip button below replaces.
    auto* dialog = new QProgressDialog(asking, QString(), 0, 1, this);  // the window owns it
    m_namingDialog = dialog;
    dialog->setObjectName(QStringLiteral("streamnamingdialog"));
    dialog->setWindowTitle(QStringLiteral("Asking the Streams for Their Names"));
    auto* skip = new QPushButton(QStringLiteral("Skip"), dialog);
    skip->setObjectName(QStringLiteral("skipnamesbutton"));
    dialog->setCancelButton(skip);
    // Otherwise the dialog would reset and hide itself on reaching its maximum; here the end of
    // the asking decides.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    // Closing the dialog emits canceled as well, so it has the same effect as Skip.
    connect(dialog, &QProgressDialog::canceled, this, [this] { m_streamNaming->skip(); });
    m_streamNaming->start(
        read.entries,
        [this, add, asking, before](std::vector<PlaylistEntry> entries) {
            if (m_namingDialog) {
                // Cut off first, so that the dialog's going cannot call skip() on an asking
                // already over. Deletion is deferred because this may run inside one of the
                // dialog's own signals.
                m_namingDialog->disconnect(this);
                m_namingDialog->deleteLater();
            }
            // Restored only if the asking text still stands there; a newer message, say from
            // playback started meanwhile, is left alone.
            if (m_statusLabel->text() == asking)
                m_displays->setstatusline(before.toStdString());
            // From the event loop: the dialog's signal or the lookup's answer that ended the
            // asking is over before the stations are added.
            QTimer::singleShot(0, this, [add, entries = std::move(entries)] { add(entries); });
        },
        [this](std::size_t answered, std::size_t toAsk) {
            if (m_namingDialog) {
                // The maximum goes first: with 12 streams to ask, a value of 5 would lie outside
                // the starting range of 0 to 1.
                m_namingDialog->setMaximum(static_cast<int>(toAsk));
                m_namingDialog->setValue(static_cast<int>(answered));
            }
        });
    // The asking may already have ended within start(), and then no dialog is to appear.
    if (m_namingDialog && m_streamNaming->running()) {
        m_namingDialog->setMaximum(static_cast<int>(m_streamNaming->toAsk()));
        m_namingDialog->show();
    }
    return true;
}

void PlayerWindow::exportClick(bool selectedonly)
{
    // Each kind of export has its own test: the selection for a single station, the number of
    // shown rows for the list.
    if (selectedonly ? selectedRow() < 0 : m_stationList->count() == 0) {
        showmessage(this, selectedonly ? "Select the station to export first." : "The list shows no stations.");
        return;
    }
    // Preselects PLS; the dialog overwrites this with the filter the user picked.
    QString filter = plsfilter;
    // The caption says what is written: the stations the list shows, or the selected one.
    const QString caption = selectedonly ? QStringLiteral("Export the Selected Station")
                                         : QStringLiteral("Export the Stations Shown in the List");
    QString path = QFileDialog::getSaveFileName(this, caption, QString(),
                                                plsfilter + ";;" + m3ufilter + ";;" + xspfFilter, &filter);
    if (path.isEmpty())
        return;
    // A typed ending wins over the filter, as playlistText() goes by the name. "list" with the
    // XSPF filter becomes "list.xspf", while "list.m3u" stays M3U under any filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == m3ufilter ? QStringLiteral(".m3u")
            : filter == xspfFilter  ? QStringLiteral(".xspf")
                                    : QStringLiteral(".pls");
    exportPlaylist(path, selectedonly);
}

void PlayerWindow::exportAllStationsClick()
{
    if (m_table.empty()) {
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

bool PlayerWindow::exportAllStations(const QString& path)
{
    std::vector<PlaylistEntry> entries;
    // Goes through the table, whose stations count from 1, so the list's filters play no part.
    for (int index = 1; index <= m_table.count(); ++index)
        entries.push_back(entryFromStation(m_table, index));
    // The format is XSPF whatever ending the path has, unlike in exportPlaylist().
    return writePlaylist(path, writeXspf(entries));
}

bool PlayerWindow::exportPlaylist(const QString& path, bool selectedonly)
{
    std::vector<PlaylistEntry> entries;
    if (selectedonly) {
        if (const int row = selectedRow(); row >= 0)
            entries.push_back(entryFromStation(m_table, stationIndex(row)));
    } else {
        // Rows are taken from the widget, so the file keeps the order and the filtering on screen.
        for (int row = 0; row < m_stationList->count(); ++row)
            entries.push_back(entryFromStation(m_table, stationIndex(row)));
    }
    return writePlaylist(path, playlistText(path, entries));
}

bool PlayerWindow::writePlaylist(const QString& path, const std::string& text)
{
    // Written whole or not at all: a file that was there stays as it was on failure.
    QSaveFile file(path);
    // The order matters: commit() is reached only after a successful write and puts the new file
    // in place of the old one. On an earlier failure the QSaveFile is destroyed uncommitted and
    // drops what it wrote.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        showmessage(this, "The playlist could not be written: " + file.errorString().toStdString());
        return false;
    }
    return true;
}
