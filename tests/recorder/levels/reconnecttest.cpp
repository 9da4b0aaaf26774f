#include <QProgressBar>
#include <QtTest>

#include <memory>

#include "recorder/captureparts.h"
#include "recorder/leveldisplay.h"
#include "tests/support/privatepulse.h"

// The level display against a sound server of its own: the bars come with the server, come back
// after it restarts, and stay on the source they are told to follow.
class ReconnectTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TPrivatePulse> Fpulse;
    std::shared_ptr<CaptureParts> Fcapture;
    std::unique_ptr<QWidget> Fowner;
    LevelDisplay* Flevels = nullptr;  // owned by the owner window

    QProgressBar& left() { return *Flevels->leftlevelbar(); }
    bool showing() { return left().isVisible() && Flevels->rightlevelbar()->isVisible(); }

    // The bars after a few fresh buffers.
    int settledlevel()
    {
        int updates = 0;
        Flevels->controlsource().OnDataChanged = [&](TdeComponent*) { ++updates; };
        if (!QTest::qWaitFor([&] { return updates >= 10; }, 15000))
            return -1;
        Flevels->controlsource().OnDataChanged = nullptr;
        return left().value();
    }

private slots:
    void init()
    {
        Fpulse = std::make_unique<TPrivatePulse>(
            std::vector<TPrivatePulse::TSource>{{"tone", "Tone", 440}, {"quiet", "Quiet", 0}});
        qputenv("PULSE_SERVER", Fpulse->address());
        Fcapture = makeCaptureParts();
        Fowner = std::make_unique<QWidget>();
        Fowner->setFixedSize(391, 169);
    }

    void cleanup()
    {
        Fowner.reset();
        Fcapture.reset();
        Fpulse.reset();
    }

    void barsComeWithTheServerAndAfterItsRestart()
    {
        Flevels =
            new LevelDisplay(Fowner.get(), [this](const std::string& source) { return Fcapture->levelDevice(source); });
        Fowner->show();
        QVERIFY(!showing());  // no server yet

        QVERIFY(Fpulse->start());
        QTRY_VERIFY_WITH_TIMEOUT(showing(), 15000);
        QVERIFY(settledlevel() > 10);

        Fpulse->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!showing(), 15000);
        QCOMPARE(left().value(), 0);  // no last level held for the server's return
        QCOMPARE(Flevels->rightlevelbar()->value(), 0);
        QVERIFY(Fpulse->start());
        QTRY_VERIFY_WITH_TIMEOUT(showing(), 15000);
        QVERIFY(settledlevel() > 10);
    }

    void barsFollowTheChosenSourceNotTheDefault()
    {
        QVERIFY(Fpulse->start());
        Flevels =
            new LevelDisplay(Fowner.get(), [this](const std::string& source) { return Fcapture->levelDevice(source); });
        Fowner->show();
        QVERIFY(settledlevel() > 10);  // the default source, the tone

        QString chosen = QStringLiteral("quiet.monitor");
        Flevels->followsource([&] { return chosen.toStdString(); });
        QVERIFY(showing());
        QCOMPARE(settledlevel(), 0);
        QVERIFY(Fpulse->setdefaultsource(QStringLiteral("quiet")));
        QVERIFY(Fpulse->setdefaultsource(QStringLiteral("tone")));
        QCOMPARE(settledlevel(), 0);

        chosen = QStringLiteral("tone.monitor");
        Flevels->sourcechanged();
        QVERIFY(settledlevel() > 10);

        // A source that is not there shows no bars, rather than another source's sound.
        chosen = QStringLiteral("gone.monitor");
        Flevels->sourcechanged();
        QVERIFY(!showing());
        QVERIFY(Fpulse->addsource({"gone", "Gone", 1000}));
        QTRY_VERIFY_WITH_TIMEOUT(showing(), 15000);
        QVERIFY(settledlevel() > 10);
    }
};

QTEST_MAIN(ReconnectTest)
#include "reconnecttest.moc"
