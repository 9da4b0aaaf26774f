// The video panel's own content while no picture plays: the name of what plays, its title and
// the station's logo, fetched once and kept under a hashed name, only when it is an image.
#include "player/ui/idlepanel.h"
#include "player/ui/stationlogo.h"
#include "tests/support/fakehttprequests.h"
#include "uitestsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Paints the idle panel, grabs it as an image and counts pixels of one exact colour, and runs the
// logo fetcher against a fake web and a temporary folder. The fetcher tests put an answer in
// http.answers under its address, make the request, then call completeAll to deliver it. What went
// out is read from http.sent and http.cancelled, and what was kept is read from the folder. The
// callbacks count themselves, so an answer that is lost or given twice shows up as a wrong number.
QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The comparison is exact and adds 1 or 0 per pixel, so smoothed edges in a blended colour do not
// count.
int pixelsOf(const QImage& picture, QColor colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == colour;
    return count;
}

// An empty station gives index 0, the case of a typed address; any other name gives index 1.
TNowPlaying playing(const std::string& station, const std::string& title)
{
    TNowPlaying now;
    now.station = station;
    now.index = station.empty() ? 0 : 1;
    now.phase = PlaybackPhase::playing;
    now.title = title;
    return now;
}

const std::string logoAddress = "http://radio.example/logo.png";

}  // namespace

class TestIdlePanel : public QObject {
    Q_OBJECT
private slots:
    void showsTheNameAndTitleOfWhatPlaysAndNothingWhenStopped()
    {
        QWidget window;
        IdlePanel panel(&window);
        panel.resize(320, 200);
        window.show();
        TNowPlaying now = playing("Jazz FM", "So What");
        panel.nowplayingchanged(now, {.station = true, .title = true});
        QCOMPARE(panel.stationName(), QStringLiteral("Jazz FM"));
        QCOMPARE(panel.title(), QStringLiteral("So What"));
        QCOMPARE(panel.toolTip(), QStringLiteral("So What"));
        const QImage drawn = panel.grab().toImage();
        // Fewer black pixels than the whole area means that something was painted on the black
        // ground; which text it was is checked through the getters above.
        QVERIFY(pixelsOf(drawn, Qt::black) < drawn.width() * drawn.height());

        // A typed address is named by the stream.
        now = playing("", "");
        now.phase = PlaybackPhase::starting;
        now.address = "http://radio.example/live";
        now.streamname = "Loopback";
        panel.nowplayingchanged(now, {.station = true, .title = true});
        QCOMPARE(panel.stationName(), QStringLiteral("Loopback"));
        QCOMPARE(panel.title(), QString());

        now.phase = PlaybackPhase::stopped;
        // The stream name is still set here, so the empty name must come from the stopped phase.
        panel.nowplayingchanged(now, {.status = true});
        QCOMPARE(panel.stationName(), QString());
        const QImage empty = panel.grab().toImage();
        QCOMPARE(pixelsOf(empty, Qt::black), empty.width() * empty.height());
    }

    void drawsTheLogoAboveTheName()
    {
        QWidget window;
        IdlePanel panel(&window);
        panel.resize(320, 200);
        window.show();
        panel.nowplayingchanged(playing("Jazz FM", ""), {.station = true});
        const QColor red(255, 0, 0);
        QImage logo(40, 40, QImage::Format_RGB32);
        logo.fill(red);
        panel.setLogo(logo);
        // The logo has 40 x 40 = 1600 red pixels; asking for just over 100 leaves room for scaling
        // and smoothed edges.
        QVERIFY(pixelsOf(panel.grab().toImage(), red) > 100);
        // A null image takes the logo away again.
        panel.setLogo({});
        QCOMPARE(pixelsOf(panel.grab().toImage(), red), 0);
    }

    void aLogoIsFetchedOnceAndKeptUnderAHashedName()
    {
        QTemporaryDir folder;
        FakeHttpRequests http;
        const QByteArray png = pngOf({16, 16}, Qt::green);
        // An answer holds success, the body and the error text, in that order.
        http.answers[logoAddress] = {true, png.toStdString(), {}};
        StationLogo logos(http, folder.filePath(QStringLiteral("logos")));
        QImage shown;
        int answers = 0;
        const auto take = [&](const QImage& image) {
            shown = image;
            ++answers;
        };
        logos.request(logoAddress, take);
        // A logo that has to come from the web is not answered inside request, only once the
        // download completes.
        QCOMPARE(answers, 0);
        http.completeAll();
        QCOMPARE(answers, 1);
        QCOMPARE(shown.size(), QSize(16, 16));
        const QString kept = logos.filePath(logoAddress);
        QVERIFY(QFile::exists(kept));
        QVERIFY(!kept.contains(QStringLiteral("radio.example")));
        QVERIFY(kept.startsWith(folder.filePath(QStringLiteral("logos"))));

        // Again, and by another logo keeper on the same folder (the next run): from the folder.
        StationLogo later(http, folder.filePath(QStringLiteral("logos")));
        later.request(logoAddress, take);
        // No completeAll stands between the request and this check: a kept logo is answered before
        // request returns, and the count of sent requests stays at 1.
        QCOMPARE(answers, 2);
        QCOMPARE(shown.size(), QSize(16, 16));
        QCOMPARE(http.sent.size(), std::size_t{1});
    }

    void onlyImagesWithinTheLimitsFromTheWebAreShown()
    {
        // The first four go out and are turned down by their answer, two of them one step past a
        // limit; the last three are refused by their address before anything is sent.
        const struct {
            const char* name;
            std::string address;
            HttpResult answer;
            bool asked;
        } cases[] = {
            {"not an image", logoAddress, {true, "<html>not found</html>", {}}, true},
            {"failed", logoAddress, {false, {}, "Connection refused"}, true},
            {"too many bytes", logoAddress, {true, std::string(logoByteLimit + 1, 'x'), {}}, true},
            {"too large a picture",
             logoAddress,
             {true, pngOf({logoSideLimit + 1, 8}, Qt::blue).toStdString(), {}},
             true},
            {"a file on disk", "file:///etc/passwd", {}, false},
            {"no address", "", {}, false},
            {"no host", "http:///logo.png", {}, false},
        };
        for (const auto& c : cases) {
            QTemporaryDir folder;
            FakeHttpRequests http;
            http.answers[c.address] = c.answer;
            StationLogo logos(http, folder.path());
            int answers = 0;
            bool image = false;
            logos.request(c.address, [&](const QImage& logo) {
                ++answers;
                image = !logo.isNull();
            });
            http.completeAll();
            // A failure still calls back exactly once, with a null image, so the caller learns
            // that there is no logo.
            QVERIFY2(answers == 1 && !image, c.name);
            QCOMPARE(http.sent.size(), std::size_t{c.asked ? 1u : 0u});
            // A rejected answer leaves no file behind, or a later run would take it for a kept
            // logo.
            QVERIFY2(QDir(folder.path()).isEmpty(), c.name);
            // A logo that could not be had is not asked for again.
            logos.request(c.address, [&](const QImage&) { ++answers; });
            http.completeAll();
            // The second request is answered too, though nothing more is sent.
            QCOMPARE(answers, 2);
            QCOMPARE(http.sent.size(), std::size_t{c.asked ? 1u : 0u});
        }
    }

    void aNewerRequestReplacesOneStillWaiting()
    {
        QTemporaryDir folder;
        FakeHttpRequests http;
        const std::string other = "https://other.example/logo.png";
        // The two pictures differ in width, 8 and 4, so the width told shows which one arrived.
        http.answers[logoAddress] = {true, pngOf({8, 8}, Qt::green).toStdString(), {}};
        http.answers[other] = {true, pngOf({4, 4}, Qt::green).toStdString(), {}};
        StationLogo logos(http, folder.path());
        QStringList told;
        logos.request(logoAddress, [&](const QImage&) { told << QStringLiteral("first"); });
        logos.request(other, [&](const QImage& logo) { told << QString::number(logo.width()); });
        // The waiting download is cancelled as soon as the second request is made, not when its
        // answer comes in.
        QCOMPARE(http.cancelled, 1);
        http.completeAll();
        // The first callback is dropped without being called, not even with a null image.
        QCOMPARE(told, QStringList{QStringLiteral("4")});
    }
};

TARN_UI_TEST_MAIN(TestIdlePanel)
#include "idlepanel_test.moc"
