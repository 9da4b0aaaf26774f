/*
 * Runs the real recorder window against a private sound server and judges each recording by the
 * tone in it. The server's sources have different frequencies, so the decoded file itself proves
 * which one was captured, whatever the window claims. For every test init starts a new server and
 * new fakes; the window then gets real capture, source list, levels and encoder, and fakes for the
 * rest. The helpers drive it as a user would, by clicking its buttons and answering its dialogs,
 * and wait on the file or the encoder to learn how far it has got.
 */
#include "recorder/chooseinput.h"
#include "recorder/systemparts.h"
#include "recorder/leveldisplay.h"
#include "tests/recorder/windows/windowparts.h"
#include "tests/support/privatepulse.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

// The window records what the user chose: sources told apart by their tones, on a server whose
// default source changes and which gains a source while the window is open.
class SourcesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TPrivatePulse> Fpulse;
    std::unique_ptr<TWindowFakes> Ffakes;

    // Starts from the fakes and swaps in the four parts that touch sound. Settings, dialogs and
    // folders stay fake, so a test can preset and inspect them. The server's address must be in
    // the environment by now, as init sees to.
    RecorderParts realparts()
    {
        RecorderParts parts = Ffakes->parts();
        RecorderParts real = systemParts({});
        parts.capture = real.capture;
        parts.listsources = std::move(real.listsources);
        parts.levelDevice = std::move(real.levelDevice);
        parts.makeencoder = std::move(real.makeencoder);
        return parts;
    }

    // Picks the row of that description in the input dialog and presses OK.
    void choose(RecorderWindow& form, const QString& description)
    {
        QString offered;
        // Set before the click below, because the click opens the dialog and this function answers
        // it.
        Ffakes->answer = [&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("deviceslb"));
            const auto rows = list->findItems(description, Qt::MatchExactly);
            for (int row = 0; row < list->count(); ++row)
                offered += list->item(row)->text() + QLatin1Char(';');
            // Without exactly one match it leaves OK alone. The choice then stays as it was, and
            // the check at the end fails with the list of rows that were offered.
            if (rows.size() != 1)
                return 2;
            list->setCurrentItem(rows.first());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okbutton")), Qt::LeftButton);
            return dialog.result();
        };
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("inputButton")), Qt::LeftButton);
        QVERIFY2(form.deviceName() == description.toStdString(), qPrintable(offered));
    }

    // Empty until a recording exists. QDir::Time sorts the newest first, so the first entry is the
    // latest.
    QString newestrecording() const
    {
        const QDir folder(Ffakes->documents.filePath(QStringLiteral("TBAR audio recordings")));
        const QStringList files = folder.entryList({QStringLiteral("Audio *")}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : folder.filePath(files.first());
    }

    // Records about a second and a half of sound and gives the file's name. A monitor of a fresh
    // null sink may deliver its first seconds in one late burst: the file's size says when sound
    // has come.
    QString recordsound(RecorderWindow& form)
    {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("startButton")), Qt::LeftButton);
        // The wait keeps the event loop running, which the window needs in order to record.
        const bool sound = QTest::qWaitFor(
            [&] {
                const QString file = newestrecording();
                return !file.isEmpty() && QFileInfo(file).size() > 30000;  // 1.5 s at 160 kbit/s
            },
            20000);
        // Pressed even if no sound came, so that a failed wait doesn't leave the recording
        // running.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("stopButton")), Qt::LeftButton);
        const IEncoder* encoder = form.control().currentout();
        // The file is complete only once the encoder is idle again; decoding it earlier could miss
        // its end. An empty name tells the caller that sound, encoder or finish failed.
        if (!sound || !encoder || !QTest::qWaitFor([&] { return encoder->status() == TEncoderStatus::idle; }, 30000))
            return {};
        QTest::qWait(100);  // the queued events of its end
        return newestrecording();
    }

    // The test server's tones.
    static constexpr double tones[] = {440, 1000, 2500};

    // Which of the server's tones a recording holds: the one far stronger than the others
    // (Goertzel power over the whole file); 0 when none is, or the file cannot be read.
    static double tone(const QString& file)
    {
        QProcess ffmpeg;
        // Decodes any format to raw 16-bit mono at 48000 a second on standard output, the rate
        // that the sums below count on.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file, QStringLiteral("-f"),
                      QStringLiteral("s16le"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                      QStringLiteral("48000"), QStringLiteral("-")});
        // Also false when ffmpeg couldn't be started.
        if (!ffmpeg.waitForFinished(60000))
            return 0;
        const QByteArray pcm = ffmpeg.readAllStandardOutput();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(pcm.size()) / 2);
        std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
        // Less than 0.2 seconds is too little to tell the tones apart by; the decoder's own
        // messages go to the log.
        if (samples.size() < 9600) {
            qWarning("%s: %zu samples; %s", qPrintable(file), samples.size(),
                     ffmpeg.readAllStandardError().constData());
            return 0;
        }
        std::vector<double> powers;
        for (const double hz : tones) {
            // For 440 Hz this is about 1.9967. Each tone gets its own pass over all the samples.
            const double coefficient = 2 * std::cos(2 * M_PI * hz / 48000);
            double previous = 0, beforethat = 0;
            for (const std::int16_t sample : samples) {
                // A resonator tuned to the tone: its state grows steadily while the samples
                // contain that frequency and stays small otherwise. The last two states are all
                // that the power below needs.
                const double current = sample + coefficient * previous - beforethat;
                beforethat = previous;
                previous = current;
            }
            powers.push_back(previous * previous + beforethat * beforethat - coefficient * previous * beforethat);
        }
        const auto strongest = std::max_element(powers.begin(), powers.end()) - powers.begin();
        // The others must stay at or below a hundredth of the strongest power. A strongest of 1000
        // with another at 20 gives 0, since 20 * 100 is more than 1000; with the other at 5 the
        // tone is accepted.
        for (std::size_t i = 0; i < powers.size(); ++i)
            if (static_cast<std::ptrdiff_t>(i) != strongest &&
                powers[i] * 100 > powers[static_cast<std::size_t>(strongest)])
                return 0;
        return tones[strongest];
    }

private slots:
    // The order matters: the server must run before its address goes into the environment, and
    // both come before any window is made. A frequency of 0 makes the quiet source silent.
    void init()
    {
        Fpulse = std::make_unique<TPrivatePulse>(std::vector<TPrivatePulse::TSource>{{"low", "LowTone", 440},
                                                                                     {"high", "HighTone", 1000},
                                                                                     {"quiet", "Quiet", 0}});
        QVERIFY(Fpulse->start());
        qputenv("PULSE_SERVER", Fpulse->address());
        Ffakes = std::make_unique<TWindowFakes>();
    }

    // The fakes go first, while the server they were used with still runs.
    void cleanup()
    {
        Ffakes.reset();
        Fpulse.reset();
    }

    void theChosenSourceIsRecordedWhileTheDefaultChanges()
    {
        {
            RecorderWindow form(realparts());
            // Changed after the window is made, so a recording that followed the default would
            // hold 1000 Hz instead of 440.
            QVERIFY(Fpulse->setdefaultsource(QStringLiteral("high")));
            choose(form, QStringLiteral("Monitor of LowTone"));
            const QString file = recordsound(form);
            QVERIFY(!file.isEmpty());
            QCOMPARE(tone(file), 440.0);
            QCOMPARE(form.deviceName(), std::string("Monitor of LowTone"));
            QCOMPARE(form.chosenSource().name, std::string("low.monitor"));
        }
        // Looked up after the block has destroyed the window, when its settings have been saved.
        // The description is stored, not the name.
        QCOMPARE(Ffakes->store.values["InputDeviceName"], std::string("Monitor of LowTone"));
    }

    void theSavedChoiceIsRecordedNotTheDefault()
    {
        // The store is filled before the window exists, since the saved choice is read as it
        // starts.
        Ffakes->store.values = {{"InputDeviceName", "Monitor of HighTone"}};
        RecorderWindow form(realparts());
        const QString file = recordsound(form);
        // The default here is the first source at 440 Hz, so 1000 can only come from the saved
        // choice.
        QCOMPARE(tone(file), 1000.0);
    }

    void aSavedChoiceThatIsGoneIsShownAndAskedAbout()
    {
        // The label may break its text over two lines; joining them lets the text be compared
        // whole.
        const auto inputlabel = [](RecorderWindow& form) {
            return form.findChild<QLabel*>(QStringLiteral("inputlabel"))
                ->text()
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
        };
        // First a saved source that does exist, to show that the mark below isn't always there.
        Ffakes->store.values = {{"InputDeviceName", "Monitor of HighTone"}};
        {
            RecorderWindow form(realparts());
            QCOMPARE(inputlabel(form), QStringLiteral("Monitor of HighTone"));
        }
        Ffakes->store.values = {{"InputDeviceName", "Monitor of GoneTone"}};
        RecorderWindow form(realparts());
        // The mark stays whole on the second line; the tool tip has the whole name.
        QVERIFY(inputlabel(form).endsWith(QStringLiteral(" (not available)")));
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("inputlabel"))->toolTip(),
                 QStringLiteral("Recording input: Monitor of GoneTone (not available)"));
        // Counts the questions over both attempts, so a missing or repeated one is noticed.
        int asked = 0;
        Ffakes->answer = [&](QDialog&) {
            ++asked;
            return static_cast<int>(QMessageBox::No);
        };
        // Answering No starts nothing: no file appears, and the start button is ready for another
        // try.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("startButton")), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QVERIFY(newestrecording().isEmpty());
        QVERIFY(form.findChild<QPushButton*>(QStringLiteral("startButton"))->isEnabled());

        // Yes: the default source (the first tone) is recorded, and the window says so.
        Ffakes->answer = [&](QDialog&) {
            ++asked;
            return static_cast<int>(QMessageBox::Yes);
        };
        // Presses start again, which brings the second question and this time the Yes.
        const QString file = recordsound(form);
        QCOMPARE(asked, 2);
        QCOMPARE(tone(file), 440.0);
        QCOMPARE(inputlabel(form), QStringLiteral("Default input"));
    }

    void aSourceAddedAfterStartUpRecords()
    {
        RecorderWindow form(realparts());
        // Added once the window is already open, so the dialog can offer it only by asking the
        // server afresh.
        QVERIFY(Fpulse->addsource({"late", "LateTone", 2500}));
        choose(form, QStringLiteral("Monitor of LateTone"));
        const QString file = recordsound(form);
        QVERIFY(!file.isEmpty());
        QCOMPARE(tone(file), 2500.0);
        // An empty tool tip on the error label means that no error was reported.
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("errorLabel"))->toolTip(), QString());
    }

    void theBarsFollowTheChosenSource()
    {
        RecorderWindow form(realparts());
        // The bars are later checked with isVisible, which is true only inside a shown window.
        form.show();
        auto* levels = form.findChild<LevelDisplay*>(QStringLiteral("levelDisplay"));
        QVERIFY(levels);
        // Waits for ten new updates before reading the bar, so that the value belongs to the
        // present source and not the one before. If they don't come within 15 seconds it gives -1,
        // which fails the checks for sound and for silence alike.
        const auto settled = [&] {
            int updates = 0;
            levels->controlsource().OnDataChanged = [&](TdeComponent*) { ++updates; };
            const bool fresh = QTest::qWaitFor([&] { return updates >= 10; }, 15000);
            // The callback refers to the local counter, so it has to be removed before the counter
            // goes out of scope.
            levels->controlsource().OnDataChanged = nullptr;
            return fresh ? levels->leftlevelbar()->value() : -1;
        };
        QVERIFY(settled() > 10);  // the default source, a tone
        choose(form, QStringLiteral("Monitor of Quiet"));
        QCOMPARE(settled(), 0);
        choose(form, QStringLiteral("Monitor of HighTone"));
        QVERIFY(settled() > 10);

        // The server restarts: the bars come back on the chosen source.
        Fpulse->stop();
        // The bars hide when the server is lost. Waiting for that first makes sure the later wait
        // sees them return, not linger.
        QTRY_VERIFY_WITH_TIMEOUT(!levels->leftlevelbar()->isVisible(), 15000);
        QVERIFY(Fpulse->start());
        QTRY_VERIFY_WITH_TIMEOUT(levels->leftlevelbar()->isVisible(), 15000);
        QVERIFY(settled() > 10);
        // The recording too must find the chosen source again on the restarted server.
        const QString file = recordsound(form);
        QCOMPARE(tone(file), 1000.0);
    }
};

QTEST_MAIN(SourcesTest)
#include "sourcestest.moc"
