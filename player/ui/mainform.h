#pragma once
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/shell/layout.h"
#include "player/shell/playersettings.h"
#include "platform/qt/catalogueqtfiles.h"

#include <QByteArray>
#include <QMainWindow>
#include <QStringList>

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
class QStatusBar;
class TListItemDelegate;
class Teditform;

// The player's main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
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

    // Playback and the other menu commands (their work arrives with playback and the dialogs).
    void playbuttonClick();
    void stopClick();
    void quittClick();

    void FormResize();

signals:
    // The end of the first showing, once the layout is computed.
    void firstshown();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createcontrols();
    void createmenus();
    void createpopupmenu();
    void FormCreate();

    // Steps whose work belongs to playback, the update and the recorder coupling.
    void detectwinamp();
    void startengines();
    void closeengines();
    void endrecorder();

    void choosecatalogue();
    void applysettings(const TPlayerSettings& settings);
    TPlayerSettings currentsettings() const;
    void restorelistposition();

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

    TMainLayout Flayout;
    TStationTable Ftable;
    TStationList Flist;
    TQtCatalogueFiles Ffiles;
    std::string Fprogramfolder;
    bool Fportable = false;
    std::string Fcataloguepath;
    std::string Fsavedir;
    int Flbindex = -1;
    int Flbtopindex = -1;
    QByteArray Fupdatebuffer;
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
    QLabel* addlabel = nullptr;
    QStatusBar* sStatusBar1 = nullptr;

    QAction* linktorecorder = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Play2 = nullptr;
    QAction* PlayinWindowsMediaPlayer1 = nullptr;
    QAction* Edit2 = nullptr;
    QAction* Favorite1 = nullptr;
    QAction* website1 = nullptr;

    Teditform* editform = nullptr;
};
