/*
 * Checks the level display against a live sound server: where its two bars sit, the values they
 * settle at, and what closing, reopening and deleting do to them. Each test gets fresh capture
 * parts and a fresh owner window with the display in it, and cleanup takes them down in reverse.
 * Levels arrive through the event loop, so the tests that need them poll with a timeout.
 */
#include <QProgressBar>
#include <QtTest>

#include <cstdlib>
#include <memory>

#include "audiokit/deoscilloscopegeometry.h"
#include "recorder/captureparts.h"
#include "recorder/leveldisplay.h"

// The level display on the test server's default source, a 440 Hz sine at -6 dBFS.
class LevelsTest : public QObject {
    Q_OBJECT

    static bool underci()
    {
        const char* ci = std::getenv("CI");
        return ci != nullptr && QByteArray(ci) == "true";
    }

private slots:
    void init()
    {
        // On CI a missing server is a failure, so the tests cannot drop out there unnoticed;
        // elsewhere they are skipped.
        if (std::getenv("PULSE_SERVER") == nullptr) {
            if (underci())
                QFAIL("missing component: PulseAudio test server (PULSE_SERVER)");
            QSKIP("missing component: PulseAudio test server (PULSE_SERVER)");
        }
        capture = makeCaptureParts();
        owner = std::make_unique<QWidget>();
        owner->setFixedSize(391, 169);
        try {
            levels = new LevelDisplay(owner.get());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        owner->show();
    }
    void cleanup()
    {
        // The window takes the display with it, so the capture parts are released only once their
        // user is gone.
        owner.reset();
        capture.reset();
    }

    void barsAtTheirPlaces()
    {
        QCOMPARE(levels->geometry(), QRect(349, 82, 28, 71));
        // Both corners belong to the rectangle, so 349 to 362 is 14 pixels wide and 82 to 152 is
        // 71 high.
        QCOMPARE(levels->leftlevelbar()->geometry(), QRect(QPoint(349, 82), QPoint(362, 152)));
        QCOMPARE(levels->rightlevelbar()->geometry(), QRect(QPoint(364, 82), QPoint(377, 152)));
        for (QProgressBar* bar : {levels->leftlevelbar(), levels->rightlevelbar()}) {
            QCOMPARE(bar->parentWidget(), owner.get());
            QCOMPARE(bar->orientation(), Qt::Vertical);
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 100);
            QCOMPARE(bar->toolTip(), leveldisplayhint);
        }
        QCOMPARE(levels->NumberOfPoints(), 100);
        QVERIFY(!levels->Transparent());
        // The control source's own format, a tenth of a second a buffer.
        QCOMPARE(levels->audioin().BufferSize(), 19200u);
        QCOMPARE(levels->audioin().DeviceNumber(), -1);
        QCOMPARE(levels->audioin().Format().SamplesPerSec(), 48000u);
        QCOMPARE(levels->audioin().Format().BitsPerSample(), 16);
        QCOMPARE(levels->audioin().Format().Channels(), 2);
    }

    void barsSettleWhereTheSineAmplitudePredicts()
    {
        // -6 dBFS is a peak of 16384 of 32768, which the rule turns into 50.
        const int predicted = levelbarposition(16384);
        QCOMPARE(predicted, 50);
        int updates = 0;
        levels->controlsource().OnDataChanged = [&](TdeComponent*) { ++updates; };
        // At a tenth of a second per buffer, ten updates are about one second of sound.
        QTRY_VERIFY_WITH_TIMEOUT(updates >= 10, 30000);
        QVERIFY(std::abs(levels->leftlevelbar()->value() - predicted) <= 2);
        QVERIFY(std::abs(levels->rightlevelbar()->value() - predicted) <= 2);
    }

    void closedInputLeavesTheBarsAndTakesAnotherDevice()
    {
        // Waits for a level above zero, so that the value kept after closing differs from an empty
        // bar.
        QTRY_VERIFY_WITH_TIMEOUT(levels->leftlevelbar()->value() > 0, 30000);
        // The device cannot be changed while the input is open; the same call goes through after
        // closeaudioin.
        QVERIFY_THROWS_EXCEPTION(EACMAudioIOError, levels->changedevicenumber(0));
        levels->closeaudioin();
        const int kept = levels->leftlevelbar()->value();
        levels->repaint();
        QCOMPARE(levels->leftlevelbar()->value(), kept);
        levels->changedevicenumber(0);
        levels->reopenaudioin();
        QVERIFY(levels->audioin().Active());
    }

    void destructionTakesTheBarsAlong()
    {
        QPointer<QProgressBar> left = levels->leftlevelbar();
        // Deleting the display also removes it from its parent, so cleanup does not delete it
        // twice. The bars are children of the window, so the display has to remove them itself.
        delete levels;
        QVERIFY(left.isNull());
        QVERIFY(owner->findChildren<QProgressBar*>().isEmpty());
    }

private:
    std::shared_ptr<CaptureParts> capture;
    std::unique_ptr<QWidget> owner;
    LevelDisplay* levels = nullptr;  // owned by the owner window
};

QTEST_MAIN(LevelsTest)
#include "levelstest.moc"
