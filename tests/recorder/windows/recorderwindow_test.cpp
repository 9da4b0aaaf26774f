/*
 * Runs the recorder's main window against fakes for its encoders, sound sources, settings store,
 * dialogs and desktop calls. A test first fills the fakes, then builds a window from their parts,
 * clicks its controls or calls its methods, and reads back both what the window shows and what the
 * fakes have noted. The order matters: settings, saved position and parameters are taken in when
 * the window is built, while the sources are looked up again later, when the input dialog opens or
 * a recording starts. Dialogs do not wait for a user, since the fakes' answer function receives
 * the dialog and its return value is taken as the result.
 */
#include "tests/recorder/windows/windowparts.h"

#include "platform/qt/systemroutines.h"
#include "recorder/about.h"
#include "recorder/chooseinput.h"
#include "recorder/leveldisplay.h"
#include "recorder/textfit.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// Each test keeps its window as a local, so the window is gone before init() replaces the fakes.
// This order has to stay: the window still writes its settings to the fakes' store while it is
// destroyed.
class TestRecorderWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFakes> Ffakes;

    // Finds a control by object name and type at any depth below the window. A missing one ends
    // the whole run with its name, which tells more than the crash on a null pointer that would
    // follow. Renaming a control in the window therefore breaks the tests here at run time, not
    // when they are built.
    template <typename T = QWidget>
    static T* child(RecorderWindow& form, const char* name)
    {
        auto* found = form.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Only for labels: a button of that name is not a QLabel and would end the run in child().
    static QString text(RecorderWindow& form, const char* name) { return child<QLabel>(form, name)->text(); }

private slots:
    // Qt Test calls this before each test function and each data row, so no counts, sources or
    // settings carry over from one to the next.
    void init() { Ffakes = std::make_unique<TWindowFakes>(); }

    // The places are relative to each control's parent, as geometry() gives them, so the same
    // small offsets can occur inside different boxes. The status and error texts are empty because
    // the window is looked at before anything has been recorded.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        const auto row = [](const char* name, QRect place, const char* caption, const char* hint = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromLatin1(caption)
                                << QString::fromLatin1(hint);
        };
        row("inputButton", {16, 10, 49, 25}, "Input", "Select input device for recording");
        row("startButton", {152, 10, 73, 25}, "Start", "Start recording");
        row("stopButton", {248, 10, 73, 25}, "Stop", "Stop recording");
        row("pauseButton", {344, 10, 33, 25}, "| |", "Pause");
        row("formatGroup", {15, 40, 173, 42}, " Save as ");
        row("mp3rb", {9, 17, 49, 19}, "MP3");
        row("wmarb", {62, 17, 54, 19}, "WMA");
        row("oggrb", {120, 17, 51, 19}, "OGG");
        row("qualityGroup", {194, 40, 183, 42}, " Quality ");
        row("lowQualityButton", {6, 16, 47, 19}, "Low");
        row("highQualityButton", {54, 16, 49, 19}, "High");
        row("excellentQualityButton", {106, 16, 70, 19}, "Excellent");
        row("statusPanel", {16, 84, 337, 22}, "");
        row("statusLabel", {8, 4, 46, 13}, "");
        row("timeLabel", {250, 4, 41, 13}, "");
        row("folderLabel", {72, 115, 273, 13}, "", "Click to open the folder where the files are saved");
        row("recordingLevelsButton", {0, 134, 16, 19}, "R", "Recording levels");
        row("playbackLevelsButton", {16, 134, 16, 19}, "P", "Playback levels");
        row("makerLink", {27, 134, 310, 13}, "Brought to you by \"Glasswipe Vault\"",
            "Click to look at \"Glasswipe Vault\" on the web");
        row("aboutButton", {327, 132, 15, 19}, "?", "About this program");
        row("errorLabel", {1, 152, 296, 17}, "");
        row("overrunsLabel", {300, 152, 70, 17}, "");
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        RecorderWindow form(Ffakes->parts());
        // The byte array is a temporary that lives until the end of this statement, long enough
        // for child() to use its characters.
        QWidget* widget = child(form, name.toLatin1().constData());
        QCOMPARE(widget->geometry(), place);
        // The folder's tool tip also holds the whole path.
        if (name == QLatin1String("folderLabel"))
            QVERIFY(widget->toolTip().startsWith(hint + QLatin1Char('\n')));
        else
            QCOMPARE(widget->toolTip(), hint);
        // Stays null for a control that is neither label, button nor group box, such as
        // statusPanel. Qt counts a null string equal to an empty one, so the comparison with the
        // empty caption still holds.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            shown = box->title();
        // The folder's text depends on the temporary documents folder and may be cut, so no fixed
        // caption can be given for it.
        if (name != QLatin1String("folderLabel"))
            QCOMPARE(shown, caption);
    }

    void window()
    {
        RecorderWindow form(Ffakes->parts());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tarnby's Audio Recorder"));
        QCOMPARE(form.size(), QSize(391, 169));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(child<QLabel>(form, "folderCaption")->text(), QStringLiteral("Saving in:"));
        QCOMPARE(child<QLabel>(form, "folderCaption")->pos(), QPoint(7, 113));
        // grab() paints the window without showing it. The points below are read as window
        // coordinates, which holds when one image pixel is one window pixel.
        const QImage image = form.grab().toImage();
        // A bare spot of background: the level display beside it covers x 349 to 376, so x 385
        // lies between it and the window's edge at 391.
        QCOMPARE(image.pixelColor(385, 100), QColor(192, 220, 192));
        QCOMPARE(image.pixelColor(250, 165), QColor(128, 128, 0));  // the olive error line
    }

    void levelDisplay()
    {
        RecorderWindow form(Ffakes->parts());
        // Without a sound server the display waits for one, showing no bars and no message.
        auto* display = form.findChild<QWidget*>(QStringLiteral("levelDisplay"));
        QVERIFY(Ffakes->messages.empty());
        // Has to come before the lines that use the pointer; a failed check leaves the test here.
        QVERIFY(display);
        QCOMPARE(display->geometry(), QRect(349, 82, 28, 71));
        QCOMPARE(display->toolTip(), leveldisplayhint);
    }

    // An empty store and no parameters: MP3 at high quality, the default input and a centred
    // window.
    void defaults()
    {
        RecorderWindow form(Ffakes->parts());
        QVERIFY(child<QRadioButton>(form, "mp3rb")->isChecked());
        QVERIFY(child<QRadioButton>(form, "highQualityButton")->isChecked());
        QVERIFY(child(form, "startButton")->isEnabled());
        QVERIFY(!child(form, "stopButton")->isEnabled());
        QVERIFY(!child(form, "pauseButton")->isEnabled());
        QVERIFY(child(form, "folderLabel")
                    ->toolTip()
                    .endsWith(QLatin1Char('\n') + Ffakes->documents.path() + QStringLiteral("/TBAR audio recordings")));
        QCOMPARE(text(form, "errorLabel"), QString());
        QCOMPARE(text(form, "overrunsLabel"), QString());
        // -1 says that no timed recording was asked for.
        QCOMPARE(form.recordingMinutes(), -1);
        // An empty source stands for the default input, and its name is empty too.
        QCOMPARE(form.chosenSource(), TCaptureSource{});
        QCOMPARE(form.deviceName(), std::string());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Without a saved Left and Top the window is centred on the primary screen, its frame
        // included. The halves are whole numbers: with no frame, a screen 1280 wide gives (1280 -
        // 391) / 2 = 444.
        QCOMPARE(form.pos(),
                 QPoint((screen.width() - form.frameGeometry().width()) / 2,
                        (screen.height() - form.frameGeometry().height()) / 2));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Merely showing the window must not record; only minutes given as a parameter do that.
        QCOMPARE(Ffakes->mp3().runs, 0);
    }

    void settingsareread()
    {
        // The store holds numbers as text: type 1 is WMA and quality 0 is Low. The device is
        // stored by its name alone, and the window finds the matching source, with its id "line",
        // in the fakes' list.
        Ffakes->store.values = {
            {"SaveAsType", "1"}, {"Quality", "0"}, {"InputDeviceName", "Line in"}, {"Left", "100"}, {"Top", "50"}};
        RecorderWindow form(Ffakes->parts());
        QVERIFY(child<QRadioButton>(form, "wmarb")->isChecked());
        QVERIFY(child<QRadioButton>(form, "lowQualityButton")->isChecked());
        QCOMPARE(form.pos(), QPoint(100, 50));
        QCOMPARE(form.chosenSource(), (TCaptureSource{"line", "Line in"}));
        QCOMPARE(form.deviceName(), std::string("Line in"));
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QCOMPARE(Ffakes->wma().runs, 1);
        // The encoder is asked to record by the source's id; the name serves only for the settings
        // and the display.
        QCOMPARE(Ffakes->sourcesasked, std::vector<std::string>{"line"});
        QCOMPARE(Ffakes->wma().quality.bitrate, 32);
    }

    // The inner block is needed because the settings are written when the window is destroyed;
    // read any earlier, the store would still hold the values put in above. The unknown type 7 is
    // replaced, as 0 is written back, while the unknown device name is written back unchanged.
    void settingsarewrittenatdestruction()
    {
        Ffakes->store.values = {{"InputDeviceName", "Gone"}, {"SaveAsType", "7"}};
        {
            RecorderWindow form(Ffakes->parts());
            // A vanished device is kept: it is not swapped for another input behind the user's back.
            QCOMPARE(form.deviceName(), std::string("Gone"));
            // A format the table does not know is MP3, and shown so.
            QVERIFY(child<QRadioButton>(form, "mp3rb")->isChecked());
            child<QRadioButton>(form, "excellentQualityButton")->setChecked(true);
            form.move(120, 80);
        }
        auto& values = Ffakes->store.values;
        QCOMPARE(values["InputDeviceName"], std::string("Gone"));
        QCOMPARE(values["SaveAsType"], std::string("0"));
        QCOMPARE(values["Quality"], std::string("2"));
        QCOMPARE(values["Left"], std::string("120"));
        QCOMPARE(values["Top"], std::string("80"));
    }

    // "12abc" is here because a lenient conversion would read it as 12, and 65537 because large
    // numbers have a limit too. All of them must leave the window as if no minutes had been given.
    void refusedminutesrecordnothing_data()
    {
        QTest::addColumn<QString>("parameter");
        for (const char* parameter : {"12abc", "-5", "-1", "0", "65537"})
            QTest::newRow(parameter) << QString::fromLatin1(parameter);
    }

    void refusedminutesrecordnothing()
    {
        // The program's entry refuses them before any window; a window given them waits for nobody.
        QFETCH(QString, parameter);
        RecorderWindow form(Ffakes->parts({parameter.toStdString()}));
        QVERIFY(Ffakes->messages.empty());
        QCOMPARE(form.recordingMinutes(), -1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Lets events run for a while, since the start of a timed recording may come only after
        // the window has appeared. Without the wait a recording begun a moment later would go
        // unnoticed.
        QTest::qWait(50);
        QCOMPARE(Ffakes->mp3().runs, 0);
    }

    // The minutes are known as soon as the window is built, but recording waits until it is shown.
    // Parameters after the first are ignored.
    void minutesstartarecordingwhenshown()
    {
        RecorderWindow form(Ffakes->parts({"1440", "ignored"}));
        QCOMPARE(form.recordingMinutes(), 1440);
        QCOMPARE(Ffakes->mp3().runs, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Tried repeatedly, because the recording may start some events after the window is
        // exposed.
        QTRY_COMPARE(Ffakes->mp3().runs, 1);
        // The length is handed to the encoder as a count of frames at 48000 a second: 1440 minutes
        // are 86400 seconds, thus 4147200000 frames. That is more than a 32-bit int can hold, so
        // the product has to start with a 64-bit factor.
        QCOMPARE(Ffakes->mp3().framelimit, 1440LL * 60 * 48000);
        QCOMPARE(text(form, "statusLabel"), QStringLiteral("Recording"));
    }

    void zerominutesstartnothing()
    {
        RecorderWindow form(Ffakes->parts({"0"}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(50);
        QCOMPARE(Ffakes->mp3().runs, 0);
        // 0 minutes set no timed end: a recording started by hand runs until it is stopped.
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        // A limit of 0 frames means no limit.
        QCOMPARE(Ffakes->mp3().framelimit, 0LL);
        QCOMPARE(Ffakes->mp3().stops, 0);
        QVERIFY(!child(form, "startButton")->isEnabled());
    }

    // Follows one recording through start, pause, resume and stop, checking after each click that
    // texts, buttons and timer agree.
    void startpauseandstop()
    {
        RecorderWindow form(Ffakes->parts());
        auto* timer = form.findChild<QTimer*>(QStringLiteral("secondTimer"));
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QCOMPARE(Ffakes->mp3().runs, 1);
        // The window chooses the file's name and passes it to the encoder; the folder itself is
        // made at the start, not by the encoder.
        QVERIFY(Ffakes->mp3().filename.starts_with(Ffakes->documents.path().toStdString() +
                                                   "/TBAR audio recordings/Audio "));
        QVERIFY(QDir(Ffakes->documents.filePath(QStringLiteral("TBAR audio recordings"))).exists());
        QCOMPARE(text(form, "statusLabel"), QStringLiteral("Recording"));
        // The time is there at once; it does not wait a second for the timer's first tick.
        QCOMPARE(text(form, "timeLabel"), QStringLiteral("00:00:00"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(!child(form, "startButton")->isEnabled());
        // The input cannot be changed while recording, so its button goes off with Start and comes
        // back after Stop.
        QVERIFY(!child(form, "inputButton")->isEnabled());
        QVERIFY(child(form, "stopButton")->isEnabled());
        QVERIFY(child(form, "pauseButton")->isEnabled());

        QTest::mouseClick(child(form, "pauseButton"), Qt::LeftButton);
        QCOMPARE(text(form, "statusLabel"), QStringLiteral("Recording paused"));
        QTest::mouseClick(child(form, "pauseButton"), Qt::LeftButton);
        QCOMPARE(text(form, "statusLabel"), QStringLiteral("Recording"));

        QTest::mouseClick(child(form, "stopButton"), Qt::LeftButton);
        QCOMPARE(Ffakes->mp3().stops, 1);
        QCOMPARE(text(form, "statusLabel"), QString());
        QCOMPARE(text(form, "timeLabel"), QString());
        QVERIFY(!timer->isActive());
        QVERIFY(child(form, "startButton")->isEnabled());
        QVERIFY(child(form, "inputButton")->isEnabled());
    }

    // The count goes up by one with each call and needs no recording to be running. The label has
    // room for a short form only; the tool tip explains what the number means.
    void overrunsareshown()
    {
        RecorderWindow form(Ffakes->parts());
        form.captureOverrun();
        form.captureOverrun();
        QCOMPARE(text(form, "overrunsLabel"), QStringLiteral("Lost: 2"));
        QCOMPARE(child(form, "overrunsLabel")->toolTip(),
                 QStringLiteral("Sound was lost 2 times: the recording could not keep up with the input"));
    }

    void encoderfailureisshownandstops()
    {
        RecorderWindow form(Ffakes->parts());
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        // The fake does not change its state by itself, so it is set to what a failed encoder
        // would report before the window is told of the failure.
        Ffakes->mp3().state = TEncoderStatus::idle;
        const QString failure = QStringLiteral("Could not write \"") + Ffakes->documents.path() +
            QStringLiteral("/TBAR audio recordings/Audio 2026-12-15 21-30-00.mp3\": No space left on device");
        // The message has the form of an action, a colon and a reason. The label turns it round,
        // giving the reason, " - " and then the action, while the tool tip keeps the original
        // order.
        form.encoderfailed(Ffakes->mp3(), failure);
        // The reason first; the line is cut at its right end, and the tool tip has it all.
        QVERIFY(text(form, "errorLabel").startsWith(QStringLiteral("No space left on device - Could not write")));
        QVERIFY(textfits(*child(form, "errorLabel")));
        QCOMPARE(child(form, "errorLabel")->toolTip(), failure);
        QVERIFY(child(form, "startButton")->isEnabled());
        QCOMPARE(text(form, "statusLabel"), QString());
    }

    // The count is read while the window still exists, so it is closing that stops the recording
    // and not the destructor. close() returning true also means that the window did not refuse to
    // go.
    void closingstopstherecording()
    {
        RecorderWindow form(Ffakes->parts());
        form.show();
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QVERIFY(form.close());
        QCOMPARE(Ffakes->mp3().stops, 1);
    }

    void inputdialogchoosesbyrow()
    {
        // "Monitor" is the third of the fakes' sources, so the dialog must open with row 2
        // current.
        Ffakes->store.values = {{"InputDeviceName", "Monitor"}};
        RecorderWindow form(Ffakes->parts());
        int selectedrow = -1;
        QColor colour;
        Ffakes->answer = [&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("deviceslb"));
            selectedrow = list->currentRow();
            // The point lies right of and below the list, which ends before x 201 and y 177, and
            // above the buttons, which begin at y 192. What is read is the dialog's own
            // background.
            colour = dialog.grab().toImage().pixelColor(205, 185);
            // Only the result counts: the list still stands on row 2, but 101 means row 1, which
            // is "Line in".
            return 101;
        };
        QTest::mouseClick(child(form, "inputButton"), Qt::LeftButton);
        QCOMPARE(selectedrow, 2);
        QCOMPARE(colour, QColor(192, 220, 192));
        QCOMPARE(form.chosenSource(), (TCaptureSource{"line", "Line in"}));
        QCOMPARE(form.deviceName(), std::string("Line in"));
    }

    // 2 is what the dialog returns on Cancel, and 99 is 100 plus the row -1. Neither may be taken
    // for a row, or the saved choice would be lost.
    void inputdialogcancelandnorowchangenothing_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("cancel") << 2;
        QTest::newRow("ok without a row") << 99;
    }

    void inputdialogcancelandnorowchangenothing()
    {
        QFETCH(int, result);
        Ffakes->store.values = {{"InputDeviceName", "Monitor"}};
        RecorderWindow form(Ffakes->parts());
        Ffakes->answer = [result](QDialog&) { return result; };
        QTest::mouseClick(child(form, "inputButton"), Qt::LeftButton);
        QCOMPARE(form.chosenSource(), (TCaptureSource{"mon", "Monitor"}));
        QCOMPARE(form.deviceName(), std::string("Monitor"));
    }

    void adeviceaddedlateisrecorded()
    {
        RecorderWindow form(Ffakes->parts());
        // Added after the window was built, so it is found only if the sources are listed anew
        // when the dialog opens. It is the fourth, row 3, hence the answer 103.
        Ffakes->sources.push_back({"usb", "USB microphone"});
        Ffakes->answer = [](QDialog&) { return 103; };
        QTest::mouseClick(child(form, "inputButton"), Qt::LeftButton);
        QCOMPARE(form.chosenSource(), (TCaptureSource{"usb", "USB microphone"}));
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QCOMPARE(Ffakes->sourcesasked, std::vector<std::string>{"usb"});
    }

    void thechosensourceisrecordedwhatevertheorder()
    {
        // The default source is listed first: a new default reorders the list after the choice.
        RecorderWindow form(Ffakes->parts());
        Ffakes->answer = [](QDialog&) { return 102; };
        QTest::mouseClick(child(form, "inputButton"), Qt::LeftButton);
        // Sine source, Line in, Monitor becomes Monitor, Sine source, Line in. Had the window kept
        // row 2 instead of the source itself, it would now record Line in.
        std::rotate(Ffakes->sources.begin(), Ffakes->sources.begin() + 2, Ffakes->sources.end());
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QCOMPARE(Ffakes->sourcesasked, std::vector<std::string>{"mon"});
        QCOMPARE(form.deviceName(), std::string("Monitor"));
    }

    void achosensourcethatisgoneisnotreplacedunasked()
    {
        Ffakes->store.values = {{"InputDeviceName", "Line in"}};
        RecorderWindow form(Ffakes->parts());
        QCOMPARE(text(form, "inputlabel"), QStringLiteral("Line in"));
        // Takes "Line in" away after the window has already found it, as when a device is
        // unplugged before the start.
        Ffakes->sources.erase(Ffakes->sources.begin() + 1);
        QStringList questions;
        // Captured by reference below, so changing it later changes the answer to the next
        // question.
        QMessageBox::StandardButton reply = QMessageBox::No;
        Ffakes->answer = [&](QDialog& dialog) {
            questions << qobject_cast<QMessageBox*>(&dialog)->text();
            return static_cast<int>(reply);
        };
        // No: nothing is recorded, and the window says why.
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.front().contains(QStringLiteral("\"Line in\" is not available")));
        QVERIFY(Ffakes->sourcesasked.empty());
        QCOMPARE(Ffakes->mp3().runs, 0);
        QVERIFY(child(form, "startButton")->isEnabled());
        // The label may break its text over two lines, so line breaks are turned into spaces
        // before comparing.
        QCOMPARE(text(form, "inputlabel").replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Line in (not available)"));
        QCOMPARE(child(form, "errorLabel")->toolTip(),
                 QStringLiteral("The input \"Line in\" is not available; nothing was recorded."));
        // The choice survives a No, so the next start looks for the same input and asks again.
        QCOMPARE(form.deviceName(), std::string("Line in"));

        // Yes: the default input is recorded, and shown.
        reply = QMessageBox::Yes;
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QCOMPARE(questions.size(), 2);
        // The empty id asks for the default input. It is the only entry, since the first click got
        // no further than the question.
        QCOMPARE(Ffakes->sourcesasked, std::vector<std::string>{""});
        QCOMPARE(Ffakes->mp3().runs, 1);
        // A Yes replaces the choice itself and not just the source of this one recording.
        QCOMPARE(form.chosenSource(), TCaptureSource{});
        QCOMPARE(text(form, "inputlabel"), QStringLiteral("Default input"));
    }

    void theinputlabelfollowsthechoice()
    {
        RecorderWindow form(Ffakes->parts());
        QCOMPARE(text(form, "inputlabel"), QStringLiteral("Default input"));
        // Result 100 is row 0. It is a choice like the others, so the borders to mind are 99 for
        // no row and 100 for the first.
        Ffakes->answer = [](QDialog&) { return 100; };
        QTest::mouseClick(child(form, "inputButton"), Qt::LeftButton);
        // Broken between words over two lines beside the Input button; the tool tip has it whole.
        QCOMPARE(text(form, "inputlabel").replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Sine source at 440 Hz"));
        QVERIFY(textfits(*child(form, "inputlabel")));
        QCOMPARE(child(form, "inputlabel")->toolTip(), QStringLiteral("Recording input: Sine source at 440 Hz"));
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        // Starting must not swap the text for something else; the source was found, so no remark
        // is added.
        QCOMPARE(text(form, "inputlabel").replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Sine source at 440 Hz"));
    }

    // The checked state has to follow the recording and not merely the clicks: stopping while
    // paused must release the button, or the next recording would begin with a button that looks
    // paused.
    void thepausebuttonshowsitsstate()
    {
        RecorderWindow form(Ffakes->parts());
        auto* pause = child<QPushButton>(form, "pauseButton");
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QVERIFY(!pause->isChecked());
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(pause->isChecked());
        QVERIFY(pause->toolTip().contains(QStringLiteral("resume")));
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(!pause->isChecked());
        QTest::mouseClick(pause, Qt::LeftButton);
        QTest::mouseClick(child(form, "stopButton"), Qt::LeftButton);
        QVERIFY(!pause->isChecked());
    }

    void thefilewrittenisshownandclickingshowsit()
    {
        RecorderWindow form(Ffakes->parts());
        // isVisible() is false for any child of a hidden window, so without this the checks for a
        // visible label below could not succeed.
        form.show();
        QVERIFY(!child(form, "filelabel")->isVisible());
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        // Taken from the encoder after the start, because the name is only made then.
        const QString file = QString::fromStdString(Ffakes->mp3().filename);
        QVERIFY(!child(form, "filelabel")->isVisible());
        QTest::mouseClick(child(form, "stopButton"), Qt::LeftButton);
        QVERIFY(child(form, "filelabel")->isVisible());
        QCOMPARE(text(form, "filelabel"), QStringLiteral("Saved: ") + QFileInfo(file).fileName());
        QVERIFY(child(form, "filelabel")->toolTip().contains(file));

        // The fake encoder wrote nothing: the folder opens.
        QTest::mouseClick(child(form, "filelabel"), Qt::LeftButton);
        // The list of opened addresses must hold this one entry, so the click opened the folder
        // and nothing else.
        QCOMPARE(Ffakes->opened, std::vector<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});
        QVERIFY(Ffakes->shownfiles.empty());
        // A file that is there is shown selected.
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.close();
        QTest::mouseClick(child(form, "filelabel"), Qt::LeftButton);
        // The second click finds the file created above and takes the other way: the file goes to
        // the call that shows it, not to the one that opens folders.
        QCOMPARE(Ffakes->shownfiles, std::vector<QString>{file});
    }

    // Parameters can also reach a window that is already running. An empty list is answered as
    // success and starts nothing, bad minutes are refused with a code, and good ones start
    // recording at once, even though this window was never shown.
    void handedoverparametersareansweredwiththeircode()
    {
        RecorderWindow form(Ffakes->parts());
        QCOMPARE(form.takeparameters({}), HandOverAnswer{});
        QCOMPARE(form.takeparameters({"-5"}).outcome, RunOutcome::badCommandLine);
        QCOMPARE(form.takeparameters({"99999"}).outcome, RunOutcome::badCommandLine);
        QCOMPARE(Ffakes->mp3().runs, 0);
        QCOMPARE(form.takeparameters({"5"}), HandOverAnswer{});
        QCOMPARE(Ffakes->mp3().runs, 1);
        // The new minutes are refused as a whole: the recording in progress keeps its 5 minutes
        // and no second one is queued.
        QCOMPARE(form.takeparameters({"7"}),
                 (HandOverAnswer{RunOutcome::recorderBusy, "A recording is already running; it goes on."}));
        QCOMPARE(Ffakes->mp3().runs, 1);
        QCOMPARE(form.recordingMinutes(), 5);
    }

    void theinputdialogsayswhyitslistisempty()
    {
        Ffakes->sources.clear();
        RecorderWindow form(Ffakes->parts());
        QString note;
        Ffakes->answer = [&](QDialog& dialog) {
            // The answer function gets a dialog that need not be on screen yet, and isVisible()
            // would be false for its note until it is shown.
            dialog.show();
            if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("noinputsnote")); label && label->isVisible())
                note = label->text();
            return 2;
        };
        QTest::mouseClick(child(form, "inputButton"), Qt::LeftButton);
        QVERIFY(note.contains(QStringLiteral("sound server")));

        // With at least one device the note is not merely hidden but does not exist, so a search
        // by name finds nothing.
        InputDeviceDialog listed(&form, {"Monitor"});
        QVERIFY(!listed.findChild<QLabel*>(QStringLiteral("noinputsnote")));
    }

    void withoutaserverthesavedchoiceiskept()
    {
        Ffakes->store.values = {{"InputDeviceName", "Line in"}};
        // A copy, because the list itself is emptied on the next line and put back later.
        auto sources = Ffakes->sources;
        Ffakes->sources.clear();
        RecorderWindow form(Ffakes->parts());
        QCOMPARE(form.deviceName(), std::string("Line in"));
        Ffakes->sources = sources;  // the server is there by the start
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        // The window could match the name to no source when it was built, so the id "line" can
        // only come from a new search at the start.
        QCOMPARE(Ffakes->sourcesasked, std::vector<std::string>{"line"});
    }

    void folderlinkcreatesthefolderagain()
    {
        RecorderWindow form(Ffakes->parts());
        const QString folder = Ffakes->documents.filePath(QStringLiteral("TBAR audio recordings"));
        // Building the window makes no folder; that is left to the first click on the link or the
        // first recording.
        QVERIFY(!QDir(folder).exists());
        QTest::mouseClick(child(form, "folderLabel"), Qt::LeftButton);
        QVERIFY(QDir(folder).exists());
        QCOMPARE(Ffakes->opened, std::vector<QUrl>{QUrl::fromLocalFile(folder)});
    }

    void otherproductlink()
    {
        RecorderWindow form(Ffakes->parts());
        QTest::mouseClick(child(form, "makerLink"), Qt::LeftButton);
        QCOMPARE(Ffakes->opened, std::vector<QUrl>{QUrl(QString::fromLatin1(otherproductpage))});
    }

    void mixerbuttons()
    {
        RecorderWindow form(Ffakes->parts());
        QTest::mouseClick(child(form, "recordingLevelsButton"), Qt::LeftButton);
        QTest::mouseClick(child(form, "playbackLevelsButton"), Qt::LeftButton);
        // The tests run with or without the mixer installed, so the expected result depends on
        // this search. Where the variable CI is "true" a missing mixer is a failure, because the
        // checks below would otherwise be skipped without notice.
        const QString mixer = QStandardPaths::findExecutable(QStringLiteral("pavucontrol"));
        if (mixer.isEmpty()) {
            if (qgetenv("CI") == "true")
                QFAIL("pavucontrol is not installed");
            QVERIFY(Ffakes->started.empty());
            return;
        }
        QCOMPARE(Ffakes->started.size(), 2u);
        // Each entry holds the program's full path followed by its arguments. The two buttons
        // differ only in the tab they ask for.
        QCOMPARE(Ffakes->started[0], (QStringList{mixer, QStringLiteral("--tab=4")}));
        QCOMPARE(Ffakes->started[1], (QStringList{mixer, QStringLiteral("--tab=3")}));
    }

    void mixerbuttonsdonothingwithoutthemixer()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        RecorderWindow form(Ffakes->parts());
        QTest::mouseClick(child(form, "recordingLevelsButton"), Qt::LeftButton);
        // Restored before the check: a failed QVERIFY leaves the function at once, and the tests
        // that follow would then run with the useless path.
        qputenv("PATH", path);
        QVERIFY(Ffakes->started.empty());
    }

    // The dialog by itself shows another text in this label, so the version seen here has been put
    // in by the window. The Help button is clicked from inside the answer function, as the dialog
    // exists only that long.
    void aboutboxshowstheversion()
    {
        RecorderWindow form(Ffakes->parts());
        QString version;
        Ffakes->answer = [&](QDialog& dialog) {
            version = dialog.findChild<QLabel*>(QStringLiteral("Verlabel"))->text();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("helpbutton")), Qt::LeftButton);
            return dialog.result();
        };
        QTest::mouseClick(child(form, "aboutButton"), Qt::LeftButton);
        QCOMPARE(version, QStringLiteral("1.13"));
        // Folder and file name are joined without a separator, so programFolder() has to end with
        // one.
        QCOMPARE(Ffakes->opened,
                 std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(programFolder()) +
                                                       QStringLiteral("Audio recorder help.html"))});
    }

    // The window corrects its own position after a move, so that all of it, frame included, lies
    // within the available screen area.
    void windowiskeptonthescreen()
    {
        RecorderWindow form(Ffakes->parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = form.screen()->availableGeometry();
        const QSize outer = form.frameGeometry().size();
        // QRect::right() is the last pixel inside, so this leaves 100 pixels of the width and 80
        // of the height on the screen. On an area from 0 to 1279 the window goes to 1180 and, if
        // 391 wide with its frame, must come back to 1280 - 391 = 889.
        form.move(screen.right() - 99, screen.bottom() - 79);
        QTRY_COMPARE(form.pos(), QPoint(screen.right() + 1 - outer.width(), screen.bottom() + 1 - outer.height()));
        form.move(-350, -60);
        QTRY_COMPARE(form.pos(), screen.topLeft());
        // A place that is wholly on the screen must be left alone; otherwise the user could not
        // move the window at all.
        form.move(screen.left() + 10, screen.top() + 20);
        QTRY_COMPARE(form.pos(), screen.topLeft() + QPoint(10, 20));
    }

    void windowrestoredoffthescreenstartsonit()
    {
        Ffakes->store.values = {{"Left", "-350"}, {"Top", "-60"}};
        RecorderWindow form(Ffakes->parts());
        // Already right before the window is shown, so it does not appear off the screen first and
        // jump. That is also why this is compared once, without retries.
        QCOMPARE(form.pos(), form.screen()->availableGeometry().topLeft());
    }

    void folderthatcannotbemadeissaid()
    {
        RecorderParts parts = Ffakes->parts();
        // An ordinary file under the folder's name makes creating the folder fail for any user,
        // which taking away write permission would not do for root.
        QFile blocker(Ffakes->documents.filePath(QStringLiteral("TBAR audio recordings")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
        blocker.close();
        RecorderWindow form(std::move(parts));
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QVERIFY(child(form, "folderLabel")->toolTip().endsWith(QLatin1Char('\n') + Ffakes->documents.path()));
        QVERIFY2(text(form, "errorLabel").contains(QStringLiteral(" - The folder \"")),
                 qPrintable(text(form, "errorLabel")));
        QVERIFY(
            child(form, "errorLabel")->toolTip().contains(QStringLiteral("saving in \"") + Ffakes->documents.path()));
        // The failure is not fatal: the recording goes into the documents folder itself, and the
        // error line only tells the user so.
        QCOMPARE(Ffakes->mp3().runs, 1);
    }

    // Neither "no" nor "Documents" exists below the temporary folder, so the parents have to be
    // created along with the last folder, and without a message.
    void wholefolderpathismade()
    {
        RecorderParts parts = Ffakes->parts();
        parts.documentsfolder = Ffakes->documents.filePath(QStringLiteral("no/Documents")).toStdString();
        RecorderWindow form(std::move(parts));
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QVERIFY(QDir(Ffakes->documents.filePath(QStringLiteral("no/Documents/TBAR audio recordings"))).exists());
        QCOMPARE(text(form, "errorLabel"), QString());
    }

    void longfolderstaysclearofthelevelbars()
    {
        RecorderParts parts = Ffakes->parts();
        const QString documents =
            Ffakes->documents.filePath(QStringLiteral("with a rather long name/and a deep folder/Documents"));
        parts.documentsfolder = documents.toStdString();
        RecorderWindow form(std::move(parts));
        QLabel* folder = child<QLabel>(form, "folderLabel");
        // The level display begins at x 349. A right edge of at most 346 leaves two free pixels
        // between them, however long the path is.
        QVERIFY(folder->geometry().right() < 349 - 2);
        QVERIFY(textfits(*folder));
        // U+2026 is the ellipsis that marks a cut text, which shows that this path really was too
        // long for the label.
        QVERIFY(text(form, "folderLabel").contains(QChar(0x2026)));
        QVERIFY(folder->toolTip().endsWith(QStringLiteral("/Documents/TBAR audio recordings")));
        QTest::mouseClick(folder, Qt::LeftButton);
        QCOMPARE(Ffakes->opened.size(), 1u);
        // The click must open the full path; going by the label's text would lead to a folder that
        // does not exist.
        QCOMPARE(Ffakes->opened[0].toLocalFile(), documents + QStringLiteral("/TBAR audio recordings"));
    }

    void textsfitattheirdesignedsizes()
    {
        // The longest texts each control shows.
        RecorderWindow form(Ffakes->parts());
        // Called directly, as the button is disabled now. A pause with no recording must leave
        // nothing behind: if it were remembered, the click after the start would resume, and the
        // status below would not read "Recording paused".
        form.pauseButtonClick();
        QTest::mouseClick(child(form, "startButton"), Qt::LeftButton);
        QTest::mouseClick(child(form, "pauseButton"), Qt::LeftButton);
        // Brings the count to five digits, a wide text for a label of only 70 pixels.
        for (int i = 0; i < 12345; ++i)
            form.captureOverrun();
        QCOMPARE(text(form, "statusLabel"), QStringLiteral("Recording paused"));
        QCOMPARE(text(form, "overrunsLabel"), QStringLiteral("Lost: 12345"));
        // Gives the name of the first control that does not fit, or an empty string, so a failed
        // comparison says which control is to blame.
        const auto checkwindow = [](QWidget& window) {
            for (QWidget* control : window.findChildren<QWidget*>()) {
                if (!textfits(*control))
                    return control->objectName();
                const QRect inside = control->geometry();
                // Only direct children are measured against the window, since the geometry of a
                // deeper control counts from its own parent and not from the window.
                if (control->parentWidget() == &window && !QRect(QPoint(0, 0), window.size()).contains(inside))
                    return control->objectName() + QStringLiteral(" reaches past the window");
            }
            return QString();
        };
        QCOMPARE(checkwindow(form), QString());
        RecorderAboutDialog about(&form, [](const QUrl&) {});
        QCOMPARE(checkwindow(about), QString());
        InputDeviceDialog dialog(&form, {"Monitor of Null Output", "Sine source at 440 Hz"});
        QCOMPARE(checkwindow(dialog), QString());
    }

    void notooltipnamesanotheroperatingsystem()
    {
        RecorderWindow form(Ffakes->parts());
        RecorderAboutDialog about(&form, [](const QUrl&) {});
        InputDeviceDialog dialog(&form, {"Monitor"});
        QVERIFY(!leveldisplayhint.contains(QStringLiteral("Windows")));
        // The type is spelled out because the three pointers have different types and share only
        // the base QWidget.
        for (QWidget* window : std::initializer_list<QWidget*>{&form, &about, &dialog})
            for (QWidget* control : window->findChildren<QWidget*>())
                QVERIFY2(!control->toolTip().contains(QStringLiteral("Windows")), qPrintable(control->objectName()));
    }

    void labelsarereadableonthegreen()
    {
        RecorderWindow form(Ffakes->parts());
        for (const char* name : {"folderCaption", "folderLabel", "makerLink", "statusLabel", "timeLabel"}) {
            // A widget that has not been shown may not have its style applied yet, and its palette
            // would still hold the default colours.
            child(form, name)->ensurePolished();
            // WindowText is the colour a label draws its text with. The green is (192, 220, 192),
            // and lightness is the mean of the largest and smallest part: (220 + 192) / 2 = 206.
            const QColor text = child(form, name)->palette().color(QPalette::WindowText);
            // Far darker than the window's green, whose lightness is about 206.
            QVERIFY2(text.lightness() < 100, name);
        }
    }
};

// Makes a main() that creates the application and runs the private slots in the order they are
// declared. The .moc file must be included after the class, because Q_OBJECT stands in a source
// file and not in a header.
QTEST_MAIN(TestRecorderWindow)
#include "recorderwindow_test.moc"
