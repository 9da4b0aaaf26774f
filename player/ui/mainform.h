#pragma once
#include "common/mixer.h"
#include "common/runoutcome.h"
#include "player/app/playersession.h"
#include "player/catalogue/cataloguekeeper.h"
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/catalogue/stationundo.h"
#include "player/catalogue/streamnaming.h"
#include "player/playback/coredesktopmedia.h"
#include "player/playback/enginerouting.h"
#include "player/playback/enginetable.h"
#include "player/playback/nowplayinglisteners.h"
#include "player/playback/nowplayingnotice.h"
#include "player/shell/layout.h"
#include "player/shell/playbacksettings.h"
#include "player/shell/playersettings.h"
#include "player/ui/shellparts.h"
#include "player/ui/idlepanel.h"
#include "player/ui/stationlogo.h"
#include "player/ui/windowdisplays.h"
#include "player/ui/playerparts.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QTimer;
class FirstExposure;
class ListItemDelegate;
class CouplingWindow;
class RecorderCoupling;
class ScheduleKeeper;
class QtDelayTimer;
struct ScheduleSystem;
class StationEditorDialog;
class FindStationsDialog;
struct DirectorySearch;
class PlayerCore;
class VolumeControl;
struct StationFields;

// The player's main window.
class PlayerWindow : public QMainWindow, private IWindowCommands {
    Q_OBJECT
public:
    explicit PlayerWindow(PlayerParts parts, QWidget* parent = nullptr);
    // With another shell in place of the one in parts.
    PlayerWindow(PlayerParts parts, ShellParts shell, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // The logo of the station that plays, shown in the video panel while no picture plays; an
    // empty address shows none (see mainformnowplaying.cpp).
    void setStationLogoAddress(const std::string& address);

    // The program's arguments, kept for the command line's station.
    void setCommandLine(QStringList arguments) { m_commandLine = std::move(arguments); }
    // Acts on a command line a later copy handed over: answers once the outcome is known.
    void runHandedCommandLine(const std::vector<std::string>& arguments,
                              std::function<void(const HandOverAnswer&)> answer);
    // The program's exit code: how a scheduled recording went (0 for an ordinary run).
    int exitCode() const { return m_exitCode; }
    // Another copy was started, or the desktop asks: come back from the task bar and to the front.
    void bringtofront() override;
    // The ordinary shut-down; runs once, whichever way the program ends.
    void shutDown();
    // The program is being ended from outside (a signal, the session's end): nothing may wait for
    // an answer from the user any more.
    void sessionEnding() { m_noUser = true; }

    const StationTable& stationTable() const { return m_table; }
    const std::string& cataloguePath() const { return m_session->cataloguePath(); }

    // The engines that can play, set by playback's start-up step.
    AvailableEngines availableEngines;
    // The engines whose "Component required" notice is silenced ("Don't show this message again").
    SilencedNotices silencedNotices;

    // The station list.
    void fillList();
    int stationIndex(int row) const;
    void stationKindClick();
    void favoritesOnlyClick();
    void bandwidthChange();
    void stationListDoubleClick();
    void favoriteClick();
    void websiteClick();
    // Ticks and shows the context menu's items for the selected station.
    void prepareStationMenu();

    // Editing.
    void addClick();
    void editClick();
    void deleteClick();

    // Playback.
    void playClick();
    void stopClick();
    // "Play in the built-in player": the selected station's playlist, its first entry where the
    // routing plays it.
    void playFirstEntryClick();
    // The "Open" command's part after its dialog: the stop step, then the trimmed address, when
    // there is one, to the dispatch for a typed address. True when it was dispatched.
    bool playTypedAddress(const std::string& text);
    void stationMenuClick(int index);

    // Finding stations: the directory's dialog, playlist files, and the offer shown in place of
    // an empty list.
    void findStationsClick();
    void importClick();
    void exportClick(bool selectedonly);
    // Adds the playlist's stations; false (after its message) when the file could not be read.
    bool importPlaylist(const QString& path);
    // Writes the shown list, or the selected station, as PLS or (for a name ending in .m3u or
    // .m3u8) M3U; false (after its message) when it could not be written.
    bool exportPlaylist(const QString& path, bool selectedonly);
    // Every station with every field, as the player's own XSPF (a full backup Import reads back).
    void exportAllStationsClick();
    bool exportAllStations(const QString& path);
    bool writePlaylist(const QString& path, const std::string& text);
    // Adds stations from outside the program as the edit dialog adds them: a name the list holds
    // is put to the user, the full table stops the adding; then one message for what was refused.
    void addNewStations(const std::vector<StationFields>& stations, std::vector<std::string> refusals);
    FindStationsDialog* findStationsForm() const { return m_findStations.get(); }
    // The "Stations" menu opens: its four submenus are rebuilt from the station table.
    void stationsMenuOpens();
    void updateStationsClick();
    // "Schedule…": the dialog of the recordings and wake-ups kept as the user's timers.
    void openSchedules();
    // A wake-up begins: the volume rises from silence to the user's over the next 30 s.
    void startWakeUpRamp();
    // "Stop after": playback fades out and stops after the minutes (0: off).
    void setSleepTimer(int minutes);
    // The "Music player control" box.
    void remotePlayClick();
    void remoteStopClick();
    void remoteVolumeChange();
    void showRemoteTime();

    void quitClick();
    void toggleRecorderLink();
    void openClick();
    void aboutClick();
    void helpClick();
    void faqClick();
    void mixerClick();
    void playbackMixerClick();
    void addLabelClick();
    // The Open dialog's file chooser; tests answer it. Unset: the system's file dialog.
    std::function<QString(QWidget&, const QString&, const QString&)> chooseFile;
    // The station editor, made when it is first needed (its dialog is not part of the start).
    StationEditorDialog& stationEditor();
    // The recorder coupling, for the first showing's steps and the window's own events.
    RecorderCoupling& coupling() { return m_session->recorder(); }

    void layOutForSize();

signals:
    // The end of the first showing, once the layout is computed.
    void firstShown();
    // Engines left for after the first showing are in and started (their notices answered).
    void enginesLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CouplingWindow;
    // Puts the controls that the layout moves where it says.
    void placeLayout();
    void createPlaybackControls();
    void placePlaybackControls();
    // Space plays or stops, + and - change the volume; true when the key was one of them.
    bool playbackKey(const QKeyEvent& key, const QObject* receiver);
    void createControls();
    void createMenus();
    void createStationMenu();
    void createRemotePlayerControls();
    void createCore();
    // The desktop's quit: the ordinary shut-down, as the Quit menu command.
    void quitprogram() override;
    // The session's core, once createCore started playback.
    PlayerCore& core() { return m_session->core(); }
    void createCoupling();
    void createPlaybackMenu(QMenu* menu);
    void runCommandLine(const std::vector<std::string>& arguments, bool recordingRun);
    // Ends the player started for a scheduled recording, with its outcome.
    void endUnattended(RunOutcome outcome);
    void openMixer(MixerPage page);
    void setUpWindow();

    // Steps of the start-up and shut-down: playback's, and the recorder coupling's.
    void detectRemotePlayer();
    void startEngines();
    void windowOnScreen();
    void setButtonIcons();
    // The engines left for after the window is on the screen: made, started, and handed what
    // was asked for meanwhile.
    void loadEngines();
    void closeEngines();
    void endRecorderOnExit();

    // The catalogue file: loaded at creation; saved when the window closes, asking the user what
    // to do when that fails, or at the end of the program with no one to ask.
    void loadCatalogue();
    void saveCatalogueAsking();
    void saveCatalogueUnattended();
    // After the first showing: what the load found that the user must know or decide.
    void catalogueNotices();
    // Every change to the stations is saved a moment after it (changes in quick succession once);
    // a failure is told in the status bar and asked about when the window closes.
    void catalogueChanged();
    void autosaveCatalogue();
    QTimer* m_autosave = nullptr;
    // Edit > Undo takes back the newest changes to the stations; each change is named by the
    // action that made it (set just before it).
    void undoLastChange();
    void showUndoAction();
    StationUndo m_undo;
    bool m_undoStarted = false;  // the catalogue is loaded: changes count from here
    std::string m_changeAction;
    QAction* m_undoAction = nullptr;

    // The window where it was, all of it on its screen.
    void placeFrame(const QPoint& frameposition);
    void restorePlacement();
    void keepOnScreen(bool clipsize);
    void applySettings(const PlayerSettings& settings);
    PlayerSettings currentSettings() const;
    void restoreListPosition();
    void removeStationMenus();
    void createFindOffer();
    void updateFindOffer();
    void createStationsMenu();

    ListFilters listFilters() const;
    int selectedRow() const;
    int topRow() const;
    void selectRow(int row);
    void setTopRow(int row);
    void selectStation(int index);
    void showStationKind(bool tv);

    void listMouseDown(const QPoint& position);
    void listMouseUp(const QPoint& globalposition);
    bool handleKey(QKeyEvent& key, const QObject* receiver);

    // First: everything below may use the parts until it is gone.
    PlayerParts m_parts;
    MainLayout m_layout;
    // The player's stations, catalogue and settings; the window shows them.
    std::unique_ptr<PlayerSession> m_session;
    StationTable& m_table;
    StationList& m_list;
    bool m_noUser = false;
    // Where the window's frame belongs until the window manager has put it there.
    QPoint m_wantedFrame;
    bool m_placementPending = false;
    int m_placementTries = 0;
    std::string m_saveFolder;
    int m_listIndex = -1;
    int m_listTopIndex = -1;
    QStringList m_commandLine;
    bool m_firstShown = false;
    bool m_destroyed = false;

    QWidget* m_client = nullptr;
    QGroupBox* m_kindBox = nullptr;
    QRadioButton* m_radioChoice = nullptr;
    QRadioButton* m_tvChoice = nullptr;
    QLabel* m_statusLabel = nullptr;
    QListWidget* m_stationList = nullptr;
    ListItemDelegate* m_listDelegate = nullptr;
    QComboBox* m_bandwidthCombo = nullptr;
    QCheckBox* m_favoritesOnly = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_playButton = nullptr;
    // Beside Play: Stop, and the volume of whatever plays (see mainformplayback.cpp).
    QPushButton* m_stopButton = nullptr;
    QSlider* m_volumeSlider = nullptr;
    std::unique_ptr<VolumeControl> m_volumeControl;
    QGroupBox* m_remoteBox = nullptr;
    QFrame* m_videoPanel = nullptr;
    // The surfaces of the engines that draw video, by engine name.
    std::map<std::string, QWidget*, std::less<>> m_surfaces;
    QPushButton* m_remotePlayButton = nullptr;
    QPushButton* m_remoteStopButton = nullptr;
    QSlider* m_remoteVolume = nullptr;
    QLabel* m_remoteVolumeLabel = nullptr;
    QLabel* m_remoteTimeLabel = nullptr;
    QTimer* m_remoteTimeTick = nullptr;
    QLabel* m_addLabel = nullptr;
    QWidget* m_findOffer = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_titleLabel = nullptr;

    QAction* m_linkToRecorder = nullptr;
    QMenu* m_stationsMenu = nullptr;
    QMenu* m_radioByGenre = nullptr;
    QMenu* m_radioByCountry = nullptr;
    QMenu* m_tvByGenre = nullptr;
    QMenu* m_tvByCountry = nullptr;
    QMenu* m_stationMenu = nullptr;
    QAction* m_playItem = nullptr;
    QAction* m_playFirstEntryItem = nullptr;
    QAction* m_editItem = nullptr;
    QAction* m_favoriteItem = nullptr;
    QAction* m_websiteItem = nullptr;

    StationEditorDialog* m_editor = nullptr;

    PlaybackSettings m_playbackSettings;
    WindowDisplays* m_displays = nullptr;
    std::unique_ptr<WindowTimer> m_remoteTimer;
    // The waits of the session's core before an engine connects again.
    std::unique_ptr<QtDelayTimer> m_retryTimer;
    // The desktop's media controls over the core, and the service that offers them.
    std::unique_ptr<TCoreDesktopMedia> m_desktopMedia;
    // The video panel's own content while no picture plays, the logo it shows, and the desktop
    // notifications of new titles with their Config item (see mainformnowplaying.cpp).
    IdlePanel* m_idlePanel = nullptr;
    std::unique_ptr<StationLogo> m_stationLogo;
    std::unique_ptr<TitleNotice> m_titleNotice;
    std::unique_ptr<NowPlayingCallback> m_logoFollower;
    QAction* m_notifyTitlesItem = nullptr;
    void createIdlePanel();
    void createTitleNoticeItem(QMenu& config);
    void listenToNowPlaying();
    std::unique_ptr<QObject> m_desktopService;
    // The steps left for when the window is on the screen: the buttons' icons and, when the
    // parts ask for it, the engines.
    FirstExposure* m_onScreen = nullptr;
    // The directory is made on first use; its dialog refers to it, so goes first.
    std::unique_ptr<DirectorySearch> m_directory;
    std::unique_ptr<FindStationsDialog> m_findStations;
    // An import's untitled streams asked for their names, and the dialog that shows the asking
    // (its button or Escape skips it).
    std::unique_ptr<StreamNaming> m_streamNaming;
    QPointer<QProgressDialog> m_namingDialog;

    ShellParts m_shell;
    // The last address played through the Open dialog, for this run only.
    std::string m_lastAddress;
    // The window as the session's coupling and command runs see it.
    std::unique_ptr<CouplingWindow> m_couplingWindow;
    // The ticks of the session's volume ramps and the sleep timer's wait.
    QTimer* m_rampTick = nullptr;
    std::unique_ptr<WindowTimer> m_rampTimer;
    std::unique_ptr<QtDelayTimer> m_sleepWait;
    QMenu* m_stopAfterMenu = nullptr;
    // The schedules, made when the dialog is first opened.
    std::unique_ptr<ScheduleSystem> m_scheduleSystem;
    std::unique_ptr<ScheduleKeeper> m_schedules;
    int m_exitCode = 0;
};
