/*
 * Runs the recorder's main window: it builds the widgets, passes the user's choices to the
 * recording control and paints the control's view back onto the widgets. The recording itself is
 * left to the control and the encoders, which come with the parts handed to the constructor. Setup
 * has a fixed order: widgets first, then level display, encoders and control, then stored
 * settings, input choice and command line. The chosen input is one shared value that the settings,
 * the input label, the level display and the encoders' source function all go through.
 */
#include "recorder/recorderwindow.h"

#include "common/paths.h"
#include "platform/qt/systemroutines.h"
#include "recorder/logic/commandline.h"
#include "recorder/logic/inputdevices.h"
#include "recorder/logic/statustexts.h"
#include "common/windowplacement.h"
#include "recorder/clickablelabel.h"
#include "recorder/colours.h"
#include "recorder/leveldisplay.h"
#include "recorder/textfit.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <iostream>

namespace {

const QString windowtitle = QStringLiteral("Tarnby's Audio Recorder");
const QString folderhint = QStringLiteral("Click to open the folder where the files are saved");

// The text cut to the label's width, where the label cuts it.
void showcut(QLabel& label, const QString& text, Qt::TextElideMode mode)
{
    // The label keeps just the cut text, so callers that need the whole text to stay readable put
    // it in the tool tip.
    label.setText(label.fontMetrics().elidedText(text, mode, label.contentsRect().width()));
}

// The text broken between words into at most two lines of that width; the rest of a longer
// text is cut at the end of the second line.
QString twoLines(const QString& text, const QFontMetrics& metrics, int width)
{
    // Dropping empty parts turns a run of spaces into one when the words are joined again.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    qsizetype used = 0;
    // Afterwards used is the index of the first word that did not fit. If "USB Audio" fits and
    // "USB Audio Analog" does not, used is 2 and the second line starts with "Analog".
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        if (metrics.horizontalAdvance(longer) > width)
            break;
        first = longer;
    }
    if (first.isEmpty())  // one word wider than the line
        return metrics.elidedText(text, Qt::ElideRight, width);
    const QString rest = words.mid(used).join(QLatin1Char(' '));
    if (rest.isEmpty())
        return first;
    return first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
}

// Works for widget classes whose constructor takes a text and a parent. QFrame and QToolButton
// have no such constructor, which is why createcontrols makes those by hand. The place is in the
// parent's coordinates, and the parent owns the widget.
template <typename T>
T* placed(QWidget* parent, const char* name, QRect place, const QString& caption = {}, const QString& hint = {})
{
    auto* widget = new T(caption, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

}  // namespace

RecorderWindow::RecorderWindow(RecorderParts parts, QWidget* parent) : QWidget(parent), m_parts(std::move(parts))
{
    setUpWindow();
}

// The settings are written first, while the buttons they are read from still exist. The display is
// deleted by hand because a child widget would otherwise go in QWidget's own destructor, when
// m_parts is already gone.
RecorderWindow::~RecorderWindow()
{
    writeSettingsOnce();
    // The display's input goes before the parts it reads through.
    delete m_levelDisplay;
    m_levelDisplay = nullptr;
}

// Makes the widgets, sets the initial choices and connects the signals last, so the initial
// choices set off no handler. It must run before anything else in setUpWindow, since the later
// steps use these widgets.
void RecorderWindow::createcontrols()
{
    setObjectName(QStringLiteral("recorderWindow"));
    setWindowTitle(windowtitle);
    setFixedSize(391, 169);
    setFont(designedfont(12));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_inputButton =
        placed<QPushButton>(this, "inputButton", {16, 10, 49, 25}, "Input", "Select input device for recording");
    m_startButton = placed<QPushButton>(this, "startButton", {152, 10, 73, 25}, "Start", "Start recording");
    m_stopButton = placed<QPushButton>(this, "stopButton", {248, 10, 73, 25}, "Stop", "Stop recording");
    m_pauseButton = placed<QPushButton>(this, "pauseButton", {344, 10, 33, 25}, "| |", "Pause");
    // Pressed while the recording is paused.
    m_pauseButton->setCheckable(true);
    // Between the Input and Start buttons: the input the recording takes, on up to two lines.
    m_inputLabel = placed<QLabel>(this, "inputlabel", {68, 8, 82, 29});
    // The mark is on the four labels whose text this class cuts to their width itself: input,
    // file, folder and error line.
    m_inputLabel->setProperty("elided", true);
    QFont small = m_inputLabel->font();
    small.setPixelSize(10);
    m_inputLabel->setFont(small);

    m_formatGroup = placed<QGroupBox>(this, "formatGroup", {15, 40, 173, 42}, " Save as ");
    // Buttons are added in the order of m_parts.formats, so button i stands for format i.
    // applysettings and currentsettings depend on that match.
    for (const OutputFormat& format : m_parts.formats) {
        const std::string name(format.buttonName);
        m_formatButtons.push_back(
            placed<QRadioButton>(m_formatGroup, name.c_str(), {format.buttonLeft, 17, format.buttonWidth, 19},
                                 QString::fromUtf8(format.label.data(), static_cast<qsizetype>(format.label.size()))));
    }
    // front() on an empty vector is undefined, so a window without formats must skip this.
    if (!m_formatButtons.empty())
        m_formatButtons.front()->setChecked(true);

    m_qualityGroup = placed<QGroupBox>(this, "qualityGroup", {194, 40, 183, 42}, " Quality ");
    m_lowQualityButton = placed<QRadioButton>(m_qualityGroup, "lowQualityButton", {6, 16, 47, 19}, "Low");
    m_highQualityButton = placed<QRadioButton>(m_qualityGroup, "highQualityButton", {54, 16, 49, 19}, "High");
    m_excellentQualityButton =
        placed<QRadioButton>(m_qualityGroup, "excellentQualityButton", {106, 16, 70, 19}, "Excellent");
    m_highQualityButton->setChecked(true);

    m_statusPanel = new QFrame(this);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    m_statusPanel->setGeometry(16, 84, 337, 22);
    m_statusPanel->setFrameShape(QFrame::Panel);
    m_statusLabel = placed<QLabel>(m_statusPanel, "statusLabel", {8, 4, 46, 13});
    QFont bold = m_statusLabel->font();
    bold.setBold(true);
    m_statusLabel->setFont(bold);
    m_timeLabel = placed<QLabel>(m_statusPanel, "timeLabel", {250, 4, 41, 13});
    // In the status's place while no recording runs.
    m_fileLabel = placed<QLabel>(m_statusPanel, "filelabel", {8, 4, 321, 13});
    QFont linked = m_fileLabel->font();
    linked.setUnderline(true);
    m_fileLabel->setFont(linked);
    m_fileLabel->setCursor(Qt::PointingHandCursor);
    m_fileLabel->setProperty("elided", true);
    m_fileLabel->hide();

    m_folderCaption = placed<QLabel>(this, "folderCaption", {7, 113, 47, 13}, "Saving in:");
    // 47 is the least width; a font that needs more room widens the caption instead of cutting it.
    m_folderCaption->resize(std::max(47, m_folderCaption->sizeHint().width()), 13);
    // The folder ends short of the level bars; a long path is cut in its middle.
    m_folderLabel = placed<QLabel>(this, "folderLabel", {72, 115, 273, 13}, {}, folderhint);
    m_folderLabel->setProperty("elided", true);
    QFont underlined = m_folderLabel->font();
    underlined.setUnderline(true);
    m_folderLabel->setFont(underlined);
    m_folderLabel->setCursor(Qt::PointingHandCursor);

    m_recordingLevelsButton = new QToolButton(this);
    m_recordingLevelsButton->setObjectName(QStringLiteral("recordingLevelsButton"));
    m_recordingLevelsButton->setGeometry(0, 134, 16, 19);
    m_recordingLevelsButton->setText(QStringLiteral("R"));
    m_recordingLevelsButton->setToolTip(QStringLiteral("Recording levels"));
    m_playbackLevelsButton = new QToolButton(this);
    m_playbackLevelsButton->setObjectName(QStringLiteral("playbackLevelsButton"));
    m_playbackLevelsButton->setGeometry(16, 134, 16, 19);
    m_playbackLevelsButton->setText(QStringLiteral("P"));
    m_playbackLevelsButton->setToolTip(QStringLiteral("Playback levels"));

    m_makerLink = placed<QLabel>(this, "makerLink", {27, 134, 310, 13}, "Brought to you by \"Glasswipe Vault\"",
                                 "Click to look at \"Glasswipe Vault\" on the web");
    m_makerLink->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont times(QStringLiteral("Times New Roman"));
    times.setPixelSize(9);
    times.setUnderline(true);
    times.setStyleHint(QFont::Serif);
    m_makerLink->setFont(times);
    m_makerLink->setCursor(Qt::PointingHandCursor);

    m_aboutButton = placed<QPushButton>(this, "aboutButton", {327, 132, 15, 19}, "?", "About this program");
    // The two message lines end at the window's bottom edge.
    m_errorLabel = placed<QLabel>(this, "errorLabel", {1, 152, 296, 17});
    m_errorLabel->setProperty("elided", true);
    m_overrunsLabel = placed<QLabel>(this, "overrunsLabel", {300, 152, 70, 17});
    for (QLabel* line : {m_errorLabel, m_overrunsLabel})
        line->setAutoFillBackground(true);

    // The timer just drives showElapsedTime once a second; showstate starts and stops it.
    m_secondTimer = new QTimer(this);
    m_secondTimer->setObjectName(QStringLiteral("secondTimer"));
    m_secondTimer->setInterval(1000);

    connect(m_startButton, &QPushButton::clicked, this, [this] { startbuttonClick(m_startButton); });
    connect(m_stopButton, &QPushButton::clicked, this, &RecorderWindow::stopbuttonClick);
    connect(m_pauseButton, &QPushButton::clicked, this, &RecorderWindow::pauseButtonClick);
    connect(m_secondTimer, &QTimer::timeout, this, &RecorderWindow::showElapsedTime);
    connect(m_inputButton, &QPushButton::clicked, this, &RecorderWindow::inputbuttonClick);
    connect(m_aboutButton, &QPushButton::clicked, this, &RecorderWindow::aboutbuttonClick);
    connect(m_recordingLevelsButton, &QToolButton::clicked, this, &RecorderWindow::recordinglevelsbuttonClick);
    connect(m_playbackLevelsButton, &QToolButton::clicked, this, &RecorderWindow::playbacklevelsbuttonClick);
    makeclickable(*m_folderLabel, [this] { folderlabelClick(); });
    makeclickable(*m_makerLink, [this] { makerLinkClick(); });
    makeclickable(*m_fileLabel, [this] { filelabelClick(); });
    // A change of choice emits toggled twice, once for the button released and once for the one
    // pressed. syncchoices reads all the buttons anew each time, so it does not matter which one
    // called it.
    for (QRadioButton* button : m_formatButtons)
        connect(button, &QRadioButton::toggled, this, &RecorderWindow::syncchoices);
    for (QRadioButton* button : {m_lowQualityButton, m_highQualityButton, m_excellentQualityButton})
        connect(button, &QRadioButton::toggled, this, &RecorderWindow::syncchoices);
}

void RecorderWindow::setUpWindow()
{
    // The single-instance link (a later copy waking this one or handing it its command line) and
    // the session's end on SIGTERM, SIGHUP or SIGINT are wired in recorder/main.cpp.
    createcontrols();
    useSegoeUi(*this);
    QApplication::setApplicationDisplayName(windowtitle);
    applyrecordercolours(*this);
    m_errorLabel->clear();
    m_overrunsLabel->clear();

    createlevels();

    // m_encoders owns the encoders and the control gets plain pointers to them, in the order of
    // the formats. The pointers stay good while the vector grows, because it moves the owning
    // pointers and not the encoders.
    std::vector<IEncoder*> encoders;
    for (const OutputFormat& format : m_parts.formats) {
        // The encoder gets a function rather than a name, so the input is looked up when it is
        // asked for and a choice made in between takes effect.
        m_encoders.push_back(m_parts.makeencoder(
            format, [this] { return sourcename(); }, *this));
        encoders.push_back(m_encoders.back().get());
    }
    // Clock and folders are dereferenced here and so must be present in the parts, while the
    // settings store may be null and is checked before use.
    m_control = std::make_unique<TRecordingControl>(m_parts.formats, std::move(encoders), *m_parts.clock,
                                                    *m_parts.folders, static_cast<IRecorderWindow&>(*this));
    m_control->setdocsfolder(m_parts.documentsfolder);
    m_control->setFallbackFolders(m_parts.fallbackfolders);
    m_control->useInput(static_cast<IRecordingInput&>(*this));

    m_chosenSource = {};
    // Needs m_control, whose view it reads, so it cannot come earlier.
    showstate();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = frameGeometry().size();
    const Point centre = centredOrigin(screen.width(), screen.height(), outer.width(), outer.height());
    move(centre.x, centre.y);

    // The capture format is fixed by the encoders (48000 Hz, 16-bit stereo).
    TRecorderSettings settings = currentsettings();
    settings.left.reset();
    settings.top.reset();
    if (m_parts.settings)
        readsettings(*m_parts.settings, settings, m_parts.formats);
    applysettings(settings);

    // Must follow applysettings, which puts the stored description into m_chosenSource for the
    // search here.
    choosedevice();
    // Qt holds move events back while a window is hidden, so moveEvent has not yet corrected a
    // stored position that is off the screen.
    keeponitsscreen();
    fittexts(*this);
    readthecommandline();
}

void RecorderWindow::createlevels()
{
    // Without a recording source the display cannot open its input: the window then has no
    // level display, and says nothing.
    try {
        // The display places itself on the window.
        m_levelDisplay = new LevelDisplay(this, m_parts.levelDevice);
        m_levelDisplay->setObjectName(QStringLiteral("levelDisplay"));
        // Opened on the default source until the settings have named the chosen one.
    } catch (...) {
        m_levelDisplay = nullptr;
    }
}

void RecorderWindow::choosedevice()
{
    const std::vector<TCaptureSource> current = m_parts.listsources();
    // Only the description survives from one run to the next, so it is what the present sources
    // are searched by.
    m_chosenSource = choiceatstartup(current, m_chosenSource.description);
    showInput(missingSource(current, m_chosenSource).has_value());
    // The display gets a function too and can ask for the current input again after the choice has
    // changed; chooseDefaultInput tells it when that happens.
    if (m_levelDisplay)
        m_levelDisplay->followsource([this] { return sourcename(); });
}

void RecorderWindow::showInput(bool missing)
{
    const QString text = QString::fromStdString(inputLabelText(m_chosenSource, missing));
    m_inputLabel->setToolTip(QStringLiteral("Recording input: ") + text);
    const QFontMetrics metrics = m_inputLabel->fontMetrics();
    const int width = m_inputLabel->contentsRect().width();
    // A missing input keeps its mark whole on the second line; its name is cut if need be.
    if (missing)
        m_inputLabel->setText(
            metrics.elidedText(QString::fromStdString(inputLabelText(m_chosenSource, false)), Qt::ElideRight, width) +
            QLatin1Char('\n') + QString::fromLatin1(missingInputMark));
    else
        m_inputLabel->setText(twoLines(text, metrics, width));
}

// Lists the sources afresh, so an input unplugged or plugged in since the last look is noticed,
// and brings the label up to date on the way. An empty result means the chosen input is not
// reported missing.
std::optional<std::string> RecorderWindow::missingInput()
{
    const auto missing = missingSource(m_parts.listsources(), m_chosenSource);
    showInput(missing.has_value());
    return missing;
}

bool RecorderWindow::askYesNo(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, windowtitle, QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("questionbox"));
    // Enter then answers No, and any result other than Yes counts as No.
    box.setDefaultButton(QMessageBox::No);
    return m_parts.execdialog(box) == QMessageBox::Yes;
}

void RecorderWindow::chooseDefaultInput()
{
    // This clears the description as well, and currentsettings takes the device name to be stored
    // from there. The earlier choice is therefore not kept for the next run.
    m_chosenSource = {};
    showInput(false);
    if (m_levelDisplay)
        m_levelDisplay->sourcechanged();
}

void RecorderWindow::readthecommandline()
{
    // The program's entry refuses a command line it cannot follow before any window is made.
    const RecorderCommandLine commandline = readRecorderCommandLine(m_parts.parameters);
    // showEvent reads the minutes to decide on a scheduled start, so they have to be set before
    // the window is first shown; the constructor sees to that.
    m_control->recminutes = commandline.recordingMinutes;
    m_control->takePlaying(commandline.station, commandline.title);
    if (commandline.refusal)
        reporterror(*commandline.refusal);
}

// More than a lookup: a source that is found replaces m_chosenSource, so name and description
// follow what the sound server lists now, and the input label is redrawn. Encoders and level
// display both reach this through the functions they were given.
std::string RecorderWindow::sourcename()
{
    const std::vector<TCaptureSource> current = m_parts.listsources();
    if (const auto found = resolvesource(current, m_chosenSource)) {
        m_chosenSource = *found;
        showInput(false);
        return found->name;
    }
    // With no sources listed at all, the label goes without the missing mark; the mark appears
    // when others are listed but the chosen one is not among them.
    showInput(!current.empty());
    // The chosen source is not there: opening it fails and says so, rather than taking another.
    return m_chosenSource.name.empty() ? m_chosenSource.description : m_chosenSource.name;
}

void RecorderWindow::applysettings(const TRecorderSettings& settings)
{
    // Qt ignores setChecked(false) on the checked button of an exclusive group; checking the
    // wanted one releases it. For the third format the first two calls change nothing and the last
    // one moves the mark.
    for (std::size_t i = 0; i < m_formatButtons.size(); ++i)
        m_formatButtons[i]->setChecked(i == formatIndex(m_parts.formats, settings.saveastype));
    m_lowQualityButton->setChecked(settings.quality == TQuality::low);
    m_highQualityButton->setChecked(settings.quality == TQuality::high);
    m_excellentQualityButton->setChecked(settings.quality == TQuality::excellent);
    // The name stays empty until a lookup finds the source; until then sourcename falls back on
    // the description.
    m_chosenSource = {{}, settings.devicename};
    // Left and top are applied separately, so a store that holds just one of them leaves the other
    // coordinate as it is.
    if (settings.left)
        move(*settings.left, y());
    if (settings.top)
        move(x(), *settings.top);
    // Called outright because toggled does not fire when the settings match the buttons already
    // checked, and the control would then miss the values.
    syncchoices();
}

TRecorderSettings RecorderWindow::currentsettings() const
{
    // If no format button is checked, the save type keeps the default of TRecorderSettings.
    TRecorderSettings settings;
    for (std::size_t i = 0; i < m_formatButtons.size(); ++i)
        if (m_formatButtons[i]->isChecked())
            settings.saveastype = m_parts.formats[i].id;
    settings.quality = m_lowQualityButton->isChecked() ? TQuality::low
        : m_highQualityButton->isChecked()             ? TQuality::high
                                                       : TQuality::excellent;
    settings.devicename = m_chosenSource.description;
    // x() and y() include the window frame, as move() does, so a stored position comes back
    // without drifting by the size of the title bar.
    settings.left = x();
    settings.top = y();
    return settings;
}

void RecorderWindow::syncchoices()
{
    // The control is made after the buttons, so a call that comes before it exists has nowhere to
    // put the choices.
    if (!m_control)
        return;
    const TRecorderSettings settings = currentsettings();
    m_control->saveastype = settings.saveastype;
    m_control->quality = settings.quality;
}

void RecorderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the window is hidden and shown, but a scheduled start must
    // happen once.
    if (m_shown)
        return;
    m_shown = true;
    // Queued: a timed run that cannot record waits a few seconds showing why, and the window
    // must be on the screen meanwhile.
    if (m_control->recminutes > 0)
        QMetaObject::invokeMethod(
            this, [this] { m_control->startscheduled(); }, Qt::QueuedConnection);
}

void RecorderWindow::closeEvent(QCloseEvent* event)
{
    // A disabled Start button, set by showstate from the control's view, is taken here and in the
    // two session-end handlers as the sign that there is something to stop. The close is accepted
    // after the stop and a wait of one second.
    if (!m_startButton->isEnabled()) {
        stopbuttonClick();
        delay(1000);
    }
    event->accept();
}

void RecorderWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The correction may move the window and so bring another move event. The chain ends once the
    // corner no longer changes, because keeponitsscreen then moves nothing.
    keeponitsscreen();
}

void RecorderWindow::keeponitsscreen()
{
    // The screen that holds most of the window, else the nearest one Qt gives.
    const QRect frame = frameGeometry();
    // The centre of the frame picks the screen, so a window lying across two screens is pushed
    // wholly onto the one its centre is on.
    const QScreen* onscreen = QGuiApplication::screenAt(frame.center());
    if (!onscreen)
        onscreen = screen();
    if (!onscreen)
        return;
    // The available area leaves out panels and task bars, so the window is not placed beneath
    // them.
    const QRect area = onscreen->availableGeometry();
    const Bounds kept = keepWithin({frame.left(), frame.top(), frame.width(), frame.height()},
                                   {area.left(), area.top(), area.width(), area.height()});
    if (kept.left != frame.left() || kept.top != frame.top())
        move(kept.left, kept.top);
}

// Connected directly to the session manager's request in main, so the stop is called before that
// signal returns. It does not quit, since the session may still go on.
void RecorderWindow::querysessionend()
{
    if (!m_startButton->isEnabled())
        stopbuttonClick();
    QCoreApplication::processEvents();
}

void RecorderWindow::sessionend()
{
    if (!m_startButton->isEnabled())
        stopbuttonClick();
    // Events already waiting, such as those the stop has posted, are handled before the
    // application is told to quit.
    QCoreApplication::processEvents();
    QCoreApplication::quit();
}

void RecorderWindow::bringtofront()
{
    // Only the minimized flag is taken away; other window states stay as they were.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void RecorderWindow::writeSettingsOnce()
{
    // The flag is set before the write, so a second call does nothing, even if the first write
    // failed.
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (m_parts.settings)
        writesettings(*m_parts.settings, currentsettings());
}

// Copies the control's view onto the widgets and changes nothing in the control, so it can be
// called after any change there, however often.
void RecorderWindow::showstate()
{
    const TRecordingView& view = m_control->view();
    m_startButton->setEnabled(view.startenabled);
    m_stopButton->setEnabled(view.stopenabled);
    m_pauseButton->setEnabled(view.pauseenabled);
    m_pauseButton->setChecked(view.paused);
    m_pauseButton->setToolTip(view.paused ? QStringLiteral("Paused: click to resume") : QStringLiteral("Pause"));
    m_inputButton->setEnabled(view.inputenabled);
    m_statusLabel->setText(QString::fromStdString(view.status));
    m_timeLabel->setText(QString::fromStdString(view.timetext));
    const QString folder = QString::fromStdString(view.folder);
    showcut(*m_folderLabel, folder, Qt::ElideMiddle);
    m_folderLabel->setToolTip(folder.isEmpty() ? folderhint : folderhint + QLatin1Char('\n') + folder);
    // The reason first, so a cut line still says why; the whole text in the tool tip.
    showcut(*m_errorLabel, QString::fromStdString(errorline(view.errmsg)), Qt::ElideRight);
    m_errorLabel->setToolTip(QString::fromStdString(view.errmsg));
    const QString file = QString::fromStdString(view.lastFile);
    // The link takes the status label's place only when a finished file is known and a new
    // recording could start.
    m_fileLabel->setVisible(!file.isEmpty() && view.startenabled);
    showcut(*m_fileLabel, QStringLiteral("Saved: ") + QFileInfo(file).fileName(), Qt::ElideMiddle);
    m_fileLabel->setToolTip(file.isEmpty() ? QString() : QStringLiteral("Click to show the file\n") + file);
    m_overrunsLabel->setText(QString::fromStdString(view.overruns));
    m_overrunsLabel->setToolTip(QString::fromStdString(view.overrunshint));
    // The status and time labels grow with their text from their starting size (46 and 41 by 13).
    m_statusLabel->resize(std::max(46, m_statusLabel->sizeHint().width()), 13);
    m_timeLabel->resize(std::max(41, m_timeLabel->sizeHint().width()), 13);
    // start() on a running timer begins its second anew. Without the check, frequent calls here
    // could keep putting off the tick and the time shown would stand still.
    if (view.timeron && !m_secondTimer->isActive())
        m_secondTimer->start();
    else if (!view.timeron)
        m_secondTimer->stop();
}

void RecorderWindow::showmessage(const std::string& text)
{
    m_parts.messagebox(QString::fromStdString(text));
}

// The leading colons choose the global function; without them this method would call itself
// without end.
void RecorderWindow::delay(int milliseconds)
{
    ::delay(milliseconds);
}

// The text always goes to the error output, the notification only where the parts supply one.
void RecorderWindow::reporterror(const std::string& text)
{
    std::cerr << text << std::endl;
    if (m_parts.notify)
        m_parts.notify(QString::fromStdString(text));
}

void RecorderWindow::endapplication(int exitcode)
{
    // The code becomes the result of exec() and so of main. Qt ignores exit() before the event
    // loop runs, which is one more reason the scheduled start in showEvent is queued.
    QCoreApplication::exit(exitcode);
}
