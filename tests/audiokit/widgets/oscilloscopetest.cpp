/*
 * Checks the oscilloscope widget by painting it into images and reading single pixels. Samples go
 * from a source to the control source attached to it, and the scope connected to that control
 * source draws them when grab() or render() makes it paint. The remaining tests cover the
 * defaults, who paints the background, and what happens when the connected source has the wrong
 * type or is destroyed.
 */
#include <QImage>
#include <QtTest>

#include <vector>

#include "audiokit/dedrivers.h"
#include "audiokit/widgets/deoscilloscope.h"
#include "platform/pcmconvert/pcmconversiondriver.h"

namespace {
// Publishes 16-bit stereo at 48000 Hz, which the control source passes through unchanged.
class TSource : public TdeComponent {
public:
    TSource() : subject(this, &format) {}
    ~TSource() override { Destroying(); }
    IdeAudioSubject* AsAudioSubject() override { return &subject; }
    void publish(const std::vector<std::int16_t>& interleaved)
    {
        // The size is in bytes, two for a 16-bit value: 800 interleaved values make 1600 bytes,
        // which the control source counts as 400 samples per channel.
        subject.NotifyObservers(subject, interleaved.data(), static_cast<std::int32_t>(interleaved.size() * 2));
    }
    // subject is given the address of format, so format is declared first and is destroyed last.
    TdeWaveFormat format = pcmformat(48000, 16, 2);
    TdeAudioSubject subject;
};
}  // namespace

class OscilloscopeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installpcmconversion(); }

    void defaults()
    {
        TdeOscilloscope scope;
        QCOMPARE(scope.width(), 80);
        QCOMPARE(scope.height(), 40);
        QCOMPARE(scope.NumberOfPoints(), 200);
        QVERIFY(scope.Layout() == TOscilloscopeLayout::olTopBottom);
        QVERIFY(scope.Orientation() == TOscilloscopeOrientation::ooHorizontal);
        QCOMPARE(scope.PenLeft().width(), 1);
        QVERIFY(scope.PenRight() == scope.PenLeft());
        QVERIFY(scope.AudioControlSource() == nullptr);
        // 9 is below the minimum of 10; the refused value must not replace the old one.
        QVERIFY_THROWS_EXCEPTION(EOscilloscopeError, scope.SetNumberOfPoints(9));
        QCOMPARE(scope.NumberOfPoints(), 200);
    }

    void drawsTheTracesWhereTheGeometrySays()
    {
        // Declared in the order of the data flow, so destruction runs backwards: the scope goes
        // first, then the control source, then the source.
        TSource source;
        TdeAudioControlSource control;
        control.SetAudioSource(&source);
        TdeOscilloscope scope;
        // Two halves of 50 rows put the centre lines at y 25 and y 75.
        scope.resize(200, 100);
        scope.SetColor(Qt::white);
        scope.SetPenLeft(QPen(Qt::red));
        scope.SetPenRight(QPen(Qt::blue));
        scope.SetNumberOfPoints(100);
        scope.SetAudioControlSource(&control);

        QImage before = scope.grab().toImage();
        QCOMPARE(before.pixelColor(100, 25), QColor(Qt::white));  // no data yet: background only

        // Left: a constant 32767 (drawn at 25 + 25 = 50); right: silence (its centre line, y 75).
        std::vector<std::int16_t> samples;
        for (int i = 0; i < 400; ++i) {
            samples.push_back(32767);
            samples.push_back(0);
        }
        source.publish(samples);
        QCOMPARE(control.AudioSamples(), 400);
        const QImage image = scope.grab().toImage();
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::red));
        QCOMPARE(image.pixelColor(100, 75), QColor(Qt::blue));
        // The left trace lies at y 50, so its centre line shows plain background.
        QCOMPARE(image.pixelColor(100, 25), QColor(Qt::white));
    }

    void backgroundRules()
    {
        TdeOscilloscope scope;
        scope.resize(20, 20);
        scope.SetColor(Qt::green);
        QCOMPARE(scope.grab().toImage().pixelColor(5, 5), QColor(Qt::green));
        bool asked = false;
        scope.OnPaintBackground = [&](TdeAudioControl* sender, bool& handled) {
            QVERIFY(sender == &scope);
            asked = true;
            // Tells the scope that the background is done, so it paints none of its own.
            handled = true;
        };
        QPixmap canvas(20, 20);
        canvas.fill(Qt::black);
        // Without the DrawWindowBackground flag Qt does not fill the background itself, so a pixel
        // that is still black means the scope left the canvas alone.
        scope.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(asked);
        QCOMPARE(canvas.toImage().pixelColor(5, 5), QColor(Qt::black));

        // With the handler gone, transparency is the one reason left for a missing background.
        scope.OnPaintBackground = nullptr;
        scope.SetTransparent(true);
        canvas.fill(Qt::black);
        scope.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(canvas.toImage().pixelColor(5, 5), QColor(Qt::black));
    }

    void anotherKindOfSourceFailsTheCast()
    {
        TSource source;
        TdeOscilloscope scope;
        // The setter accepts this component; the cast to the control source type happens in the
        // getter and throws there.
        scope.SetAudioControlSource(&source);
        QVERIFY_THROWS_EXCEPTION(std::bad_cast, scope.AudioControlSource());
    }

    void theSourcesDestructionDetachesTheScope()
    {
        TdeOscilloscope scope;
        {
            TdeAudioControlSource control;
            scope.SetAudioControlSource(&control);
            QVERIFY(scope.AudioControlSource() == &control);
        }
        QVERIFY(scope.AudioControlSource() == nullptr);
        // Painting must still work after the source has gone.
        scope.grab();
    }
};

// Creates the application object that widgets need. The moc file is included because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(OscilloscopeTest)
#include "oscilloscopetest.moc"
