#pragma once
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/shell/layout.h"
#include "player/shell/playbacksettings.h"
#include "player/shell/playersettings.h"
#include "player/ui/formplaybackview.h"
#include "player/ui/playerparts.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QTimer;
class TListItemDelegate;
class Teditform;
struct TFormPlayback;

// The player's main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(TPlayerParts parts, QWidget* parent = nullptr);
    ~TForm1() override;

    // The program's arguments, kept for the command line's station.
    void setcommandline(QStringList arguments) { Fcommandline = std::move(arguments); }
    // Another copy was started: come back from the task bar and to the front.
    void bringtofront();
    // The ordinary shut-down; runs once, whichever way the program ends.
    void FormDestroy();

    const TStationTable& stationtable() const { return Ftable; }
    const std::string& cataloguepath() const { return Fcataloguepath; }

    // Engine flags, set by playback's start-up step.
    bool mppresent = false;
    bool rapresent = false;
    bool wainstalled = false;
    // "Don't show this message again" of the "Component required" notices.
    bool noramsg = false;
    bool nompmsg = false;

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
    void PlayinWindowsMediaPlayer1Click();
    // The "Open" command's part after its dialog: the stop step, then the trimmed address, when
    // there is one, to the dispatch for a typed address. True when it was dispatched.
    bool playtypedaddress(const std::string& text);
    void onstationmenuclick(int index);
    // The "Stations" menu opens: its four submenus are rebuilt from the station table.
    void Stations1Click();
    void UpdateStations1Click();
    // The "WinAmp Control" box.
    void waplaybuttonClick();
    void wastopbuttonClick();
    void volChange();
    void watimeTimer();

    void quittClick();

    void FormResize();

signals:
    // The end of the first showing, once the layout is computed.
    void firstshown();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the controls that the layout moves where it says.
    void placelayout();
    void createcontrols();
    void createmenus();
    void createpopupmenu();
    void createwinampcontrols();
    void createplayback();
    void FormCreate();

    // Steps of the start-up and shut-down: playback's, and the recorder coupling's.
    void detectwinamp();
    void startengines();
    void closeengines();
    void endrecorder();

    void choosecatalogue();
    void applysettings(const TPlayerSettings& settings);
    TPlayerSettings currentsettings() const;
    void restorelistposition();
    void removestationmenus();
    void createstationsmenu();

    TListFilters listfilters() const;
    int selectedrow() const;
    int toprow() const;
    void selectrow(int row);
    void settoprow(int row);
    void selectstation(int index);
    void showstationkind(bool tv);

    void lbMouseDown(const QPoint& position);
    void lbMouseUp(const QPoint& globalposition);
    bool handlekey(QKeyEvent& key);

    // First: everything below may use the parts until it is gone.
    TPlayerParts Fparts;
    TMainLayout Flayout;
    TStationTable Ftable;
    TStationList Flist;
    std::string Fprogramfolder;
    bool Fportable = false;
    std::string Fcataloguepath;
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
    QGroupBox* wacontrolbox = nullptr;
    QFrame* Panel1 = nullptr;
    QWidget* mediasurface = nullptr;
    QWidget* realsurface = nullptr;
    QPushButton* waplaybutton = nullptr;
    QPushButton* wastopbutton = nullptr;
    QSlider* vol = nullptr;
    QLabel* vollabel = nullptr;
    QLabel* watimelabel = nullptr;
    QTimer* watime = nullptr;
    QLabel* addlabel = nullptr;
    QStatusBar* sStatusBar1 = nullptr;

    QAction* linktorecorder = nullptr;
    QMenu* Stations1 = nullptr;
    QMenu* Bygenre1 = nullptr;
    QMenu* Bycountry1 = nullptr;
    QMenu* Bygenre2 = nullptr;
    QMenu* Bycountry2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Play2 = nullptr;
    QAction* PlayinWindowsMediaPlayer1 = nullptr;
    QAction* Edit2 = nullptr;
    QAction* Favorite1 = nullptr;
    QAction* website1 = nullptr;

    Teditform* editform = nullptr;

    TPlaybackSettings Fplaybacksettings;
    TFormPlaybackView* Fview = nullptr;
    std::unique_ptr<TFormTimer> Fwatime;
    // Last: it refers to the controls, the table and the list above.
    std::unique_ptr<TFormPlayback> Fplayback;
};
