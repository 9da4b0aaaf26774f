// The window's own playback controls: the volume slider on the core's one volume, and the label
// that cuts a long text short and keeps it whole.
#include "player/ui/elidedlabel.h"
#include "player/ui/volumecontrol.h"
#include "tests/player/playback/corerig.h"
#include "uitestsupport.h"

#include <QSlider>

namespace {
class TestPlaybackControls : public QObject {
    Q_OBJECT
private slots:
    // Whoever sets the volume (the slider, the keys, the desktop through the core), the slider
    // and the core agree, also while nothing plays and across engines.
    void theSliderAndTheCoreAgree()
    {
        TCoreRig rig;
        rig.addStation("Alpha", "http://a.example/a.mp3");
        rig.addStation("Real", "http://r.example/r.ram");
        QSlider slider(Qt::Horizontal);
        VolumeControl control(*rig.core, slider);
        QCOMPARE(slider.value(), 100);

        rig.core->playStation(1);
        slider.setValue(30);
        QCOMPARE(rig.mpv.vol, 30);
        QCOMPARE(rig.core->nowPlaying().volume, 30);
        rig.core->setVolumePercent(45);  // as the desktop's controls do
        QCOMPARE(slider.value(), 45);
        control.stepUp();
        QCOMPARE(rig.mpv.vol, 50);
        control.stepDown();
        control.stepDown();
        QCOMPARE(rig.core->nowPlaying().volume, 40);

        rig.core->playStation(2);
        rig.http.completeAll();
        QCOMPARE(rig.gstreamer.vol, 40);
        rig.core->stopPlayback();
        slider.setValue(20);
        QCOMPARE(rig.core->nowPlaying().volume, 20);
        rig.core->playStation(1);
        QCOMPARE(rig.mpv.vol, 20);
        QCOMPARE(slider.value(), 20);
    }

    void aLongTextIsCutShortAndKeptWhole()
    {
        ElidedLabel label;
        label.resize(80, 20);
        const QString whole =
            QStringLiteral("Error: Server returned 404 Not Found (the server replied: Not Found at all)");
        label.setText(whole);
        QCOMPARE(label.text(), whole);
        QVERIFY(label.shownText().endsWith(QChar(0x2026)));
        QVERIFY(whole.startsWith(label.shownText().chopped(1)));
        label.resize(label.fontMetrics().horizontalAdvance(whole) + 10, 20);
        QCOMPARE(label.shownText(), whole);
    }
};
}  // namespace

TARN_UI_TEST_MAIN(TestPlaybackControls)
#include "playbackcontrols_test.moc"
