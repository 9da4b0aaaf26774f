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
class TFirstExposure;
class TListItemDelegate;
class TFormCouplingWindow;
class RecorderCoupling;
class ScheduleKeeper;
class TQtDelayTimer;
struct ScheduleSystem;
class Teditform;
class TFindStationsForm;
struct DirectorySearch;
class PlayerCore;
class VolumeControl;
struct StationFields;

// The player's main window.
class TForm1 : public QMainWindow, private IWindowCommands {
    Q_OBJECT
public:
    explicit TForm1(TPlayerParts parts, QWidget* parent = nullptr);
    // With another shell in place of the one in parts.
    TForm1(TPlayerParts parts, TShellParts shell, QWidget* parent = nullptr);
    ~TForm1() override;

    // The logo of the station that plays, shown in the video panel while no picture plays; an
    // empty address shows none (see mainformnowplaying.cpp).
    void setStationLogoAddress(const std::string& address);

    // The program's arguments, kept for the command line's station.
    void setcommandline(QStringList arguments) { Fcommandline = std::move(arguments); }
    // Acts on a command line a later copy handed over: answers once the outcome is known.
    void runhandedcommandline(const std::vector<std::string>& arguments,
                              std::function<void(const HandOverAnswer&)> answer);
    // The program's exit code: how a scheduled recording went (0 for an ordinary run).
    int exitcode() const { return m_exitcode; }
    // Another copy was started, or the desktop asks: come back from the task bar and to the front.
    void bringtofront() override;
    // The ordinary shut-down; runs once, whichever way the program ends.
    void FormDestroy();
    // The program is being ended from outside (a signal, the session's end): nothing may wait for
    // an answer from the user any more.
    void sessionending() { Fnouser = true; }

    const StationTable& stationtable() const { return Ftable; }
    const std::string& cataloguepath() const { return m_session->cataloguePath(); }

    // The engines that can play, set by playback's start-up step.
    AvailableEngines availableEngines;
    // The engines whose "Component required" notice is silenced ("Don't show this message again").
    SilencedNotices silencedNotices;

    // The station list.
    void filllist();
    int getindex(int row) const;
    void tvrbClick();
    void favonlycbClick();
    void bandwidthcomboChange();
    void lbDblClick();
    void Favorite1Click();
    void website1Click();
    // Ticks and shows the context menu's items for the selected station.
    void preparepopupmenu();

    // Editing.
    void addbuttonClick();
    void editbuttonClick();
    void deletebuttonClick();

    // Playback.
    void playbuttonClick();
    void stopClick();
    // "Play in the built-in player": the selected station's playlist, its first entry where the
    // routing plays it.
    void playFirstEntryClick();
    // The "Open" command's part after its dialog: the stop step, then the trimmed address, when
    // there is one, to the dispatch for a typed address. True when it was dispatched.
    bool playtypedaddress(const std::string& text);
    void onstationmenuclick(int index);

    // Finding stations: the directory's dialog, playlist files, and the offer shown in place of
    // an empty list.
    void FindStations1Click();
    void Import1Click();
    void Export1Click(bool selectedonly);
    // Adds the playlist's stations; false (after its message) when the file could not be read.
    bool importplaylist(const QString& path);
    // Writes the shown list, or the selected station, as PLS or (for a name ending in .m3u or
    // .m3u8) M3U; false (after its message) when it could not be written.
    bool exportplaylist(const QString& path, bool selectedonly);
    // Every station with every field, as the player's own XSPF (a full backup Import reads back).
    void exportAllStationsClick();
    bool exportAllStations(const QString& path);
    bool writePlaylist(const QString& path, const std::string& text);
    // Adds stations from outside the program as the edit dialog adds them: a name the list holds
    // is put to the user, the full table stops the adding; then one message for what was refused.
    void addnewstations(const std::vector<StationFields>& stations, std::vector<std::string> refusals);
    TFindStationsForm* findstationsform() const { return Ffindstations.get(); }
    // The "Stations" menu opens: its four submenus are rebuilt from the station table.
    void Stations1Click();
    void UpdateStations1Click();
    // "Schedule…": the dialog of the recordings and wake-ups kept as the user's timers.
    void openSchedules();
    // A wake-up begins: the volume rises from silence to the user's over the next 30 s.
    void startWakeUpRamp();
    // "Stop after": playback fades out and stops after the minutes (0: off).
    void setSleepTimer(int minutes);
    // The "Music player control" box.
    void waplaybuttonClick();
    void wastopbuttonClick();
    void volChange();
    void watimeTimer();

    void quittClick();
    void toggleRecorderLink();
    void openClick();
    void About1Click();
    void Help1Click();
    void FAQ1Click();
    void Mixer1Click();
    void PlaybackMixer1Click();
    void addlabelClick();
    // The Open dialog's file chooser; tests answer it. Unset: the system's file dialog.
    std::function<QString(QWidget&, const QString&, const QString&)> Fchoosefile;
    // The station editor, made when it is first needed (its dialog is not part of the start).
    Teditform& stationeditor();
    // The recorder coupling, for the first showing's steps and the window's own events.
    RecorderCoupling& coupling() { return m_session->recorder(); }

    void FormResize();

signals:
    // The end of the first showing, once the layout is computed.
    void firstshown();
    // Engines left for after the first showing are in and started (their notices answered).
    void enginesloaded();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TFormCouplingWindow;
    // Puts the controls that the layout moves where it says.
    void placelayout();
    void createplaybackcontrols();
    void placeplaybackcontrols();
    // Space plays or stops, + and - change the volume; true when the key was one of them.
    bool playbackkey(const QKeyEvent& key, const QObject* receiver);
    void createcontrols();
    void createmenus();
    void createpopupmenu();
    void createwinampcontrols();
    void createcore();
    // The desktop's quit: the ordinary shut-down, as the Quit menu command.
    void quitprogram() override;
    // The session's core, once createcore started playback.
    PlayerCore& core() { return m_session->core(); }
    void createcoupling();
    void createPlaybackMenu(QMenu* menu);
    void runcommandline(const std::vector<std::string>& arguments, bool recordingRun);
    // Ends the player started for a scheduled recording, with its outcome.
    void endunattended(RunOutcome outcome);
    void openMixer(MixerPage page);
    void FormCreate();

    // Steps of the start-up and shut-down: playback's, and the recorder coupling's.
    void detectRemotePlayer();
    void startengines();
    void windowonscreen();
    void setbuttonicons();
    // The engines left for after the window is on the screen: made, started, and handed what
    // was asked for meanwhile.
    void loadengines();
    void closeengines();
    void endRecorderOnExit();

    // The catalogue file: loaded at creation; saved when the window closes, asking the user what
    // to do when that fails, or at the end of the program with no one to ask.
    void loadcatalogue();
    void savecatalogueasking();
    void savecatalogueunattended();
    // After the first showing: what the load found that the user must know or decide.
    void cataloguenotices();
    // Every change to the stations is saved a moment after it (changes in quick succession once);
    // a failure is told in the status bar and asked about when the window closes.
    void cataloguechanged();
    void autosavecatalogue();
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
    void placeframe(const QPoint& frameposition);
    void restoreplacement();
    void keeponscreen(bool clipsize);
    void applysettings(const PlayerSettings& settings);
    PlayerSettings currentsettings() const;
    void restorelistposition();
    void removestationmenus();
    void createfindoffer();
    void updatefindoffer();
    void createstationsmenu();

    ListFilters listfilters() const;
    int selectedrow() const;
    int toprow() const;
    void selectrow(int row);
    void settoprow(int row);
    void selectstation(int index);
    void showstationkind(bool tv);

    void lbMouseDown(const QPoint& position);
    void lbMouseUp(const QPoint& globalposition);
    bool handlekey(QKeyEvent& key, const QObject* receiver);

    // First: everything below may use the parts until it is gone.
    TPlayerParts Fparts;
    MainLayout Flayout;
    // The player's stations, catalogue and settings; the window shows them.
    std::unique_ptr<PlayerSession> m_session;
    StationTable& Ftable;
    StationList& Flist;
    bool Fnouser = false;
    // Where the window's frame belongs until the window manager has put it there.
    QPoint Fwantedframe;
    bool Fplacementpending = false;
    int Fplacementtries = 0;
    std::string Fsavedir;
    int Flbindex = -1;
    int Flbtopindex = -1;
    QStringList Fcommandline;
    bool Ffirstshown = false;
    bool Fdestroyed = false;

    QWidget* Fclient = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* radrb = nullptr;
    QRadioButton* tvrb = nullptr;
    QLabel* statuslabel = nullptr;
    QListWidget* lb = nullptr;
    TListItemDelegate* Flbdelegate = nullptr;
    QComboBox* bandwidthcombo = nullptr;
    QCheckBox* favonlycb = nullptr;
    QPushButton* addbutton = nullptr;
    QPushButton* editbutton = nullptr;
    QPushButton* deletebutton = nullptr;
    QPushButton* playbutton = nullptr;
    // Beside Play: Stop, and the volume of whatever plays (see mainformplayback.cpp).
    QPushButton* stopbutton = nullptr;
    QSlider* volumeslider = nullptr;
    std::unique_ptr<VolumeControl> m_volumeControl;
    QGroupBox* wacontrolbox = nullptr;
    QFrame* Panel1 = nullptr;
    // The surfaces of the engines that draw video, by engine name.
    std::map<std::string, QWidget*, std::less<>> m_surfaces;
    QPushButton* waplaybutton = nullptr;
    QPushButton* wastopbutton = nullptr;
    QSlider* vol = nullptr;
    QLabel* vollabel = nullptr;
    QLabel* watimelabel = nullptr;
    QTimer* watime = nullptr;
    QLabel* addlabel = nullptr;
    QWidget* findoffer = nullptr;
    QStatusBar* sStatusBar1 = nullptr;
    QLabel* titlelabel = nullptr;

    QAction* linktorecorder = nullptr;
    QMenu* Stations1 = nullptr;
    QMenu* Bygenre1 = nullptr;
    QMenu* Bycountry1 = nullptr;
    QMenu* Bygenre2 = nullptr;
    QMenu* Bycountry2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Play2 = nullptr;
    QAction* playFirstEntryItem = nullptr;
    QAction* Edit2 = nullptr;
    QAction* Favorite1 = nullptr;
    QAction* website1 = nullptr;

    Teditform* editform = nullptr;

    PlaybackSettings Fplaybacksettings;
    TWindowDisplays* Fdisplays = nullptr;
    std::unique_ptr<TFormTimer> Fwatime;
    // The waits of the session's core before an engine connects again.
    std::unique_ptr<TQtDelayTimer> m_retryTimer;
    // The desktop's media controls over the core, and the service that offers them.
    std::unique_ptr<TCoreDesktopMedia> Fdesktopmedia;
    // The video panel's own content while no picture plays, the logo it shows, and the desktop
    // notifications of new titles with their Config item (see mainformnowplaying.cpp).
    IdlePanel* m_idlePanel = nullptr;
    std::unique_ptr<StationLogo> m_stationLogo;
    std::unique_ptr<TitleNotice> m_titleNotice;
    std::unique_ptr<NowPlayingCallback> m_logoFollower;
    QAction* notifyTitlesItem = nullptr;
    void createIdlePanel();
    void createTitleNoticeItem(QMenu& config);
    void listenToNowPlaying();
    std::unique_ptr<QObject> Fdesktopservice;
    // The steps left for when the window is on the screen: the buttons' icons and, when the
    // parts ask for it, the engines.
    TFirstExposure* Fonscreen = nullptr;
    // The directory is made on first use; its dialog refers to it, so goes first.
    std::unique_ptr<DirectorySearch> Fdirectory;
    std::unique_ptr<TFindStationsForm> Ffindstations;
    // An import's untitled streams asked for their names, and the dialog that shows the asking
    // (its button or Escape skips it).
    std::unique_ptr<StreamNaming> m_streamNaming;
    QPointer<QProgressDialog> m_namingDialog;

    TShellParts Fshell;
    // The last address played through the Open dialog, for this run only.
    std::string Flastaddress;
    // The window as the session's coupling and command runs see it.
    std::unique_ptr<TFormCouplingWindow> Fcouplingwindow;
    // The ticks of the session's volume ramps and the sleep timer's wait.
    QTimer* m_rampTick = nullptr;
    std::unique_ptr<TFormTimer> m_rampTimer;
    std::unique_ptr<TQtDelayTimer> m_sleepWait;
    QMenu* m_stopAfterMenu = nullptr;
    // The schedules, made when the dialog is first opened.
    std::unique_ptr<ScheduleSystem> m_scheduleSystem;
    std::unique_ptr<ScheduleKeeper> m_schedules;
    int m_exitcode = 0;
};
