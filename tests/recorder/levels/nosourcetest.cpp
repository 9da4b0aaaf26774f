#include <QMessageBox>
#include <QProgressBar>
#include <QtTest>

#include <cstdlib>

#include "recorder/captureparts.h"
#include "recorder/leveldisplay.h"

// A machine without a recording source: the display waits for one, showing no bars and no message.
class NoSourceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native"); }

    void noBarsNoMessage()
    {
        const auto capture = makeCaptureParts();
        QWidget owner;
        owner.setFixedSize(391, 169);
        auto* levels = new LevelDisplay(&owner);
        owner.show();
        QVERIFY(!levels->audioin().Active());
        QVERIFY(!levels->leftlevelbar()->isVisible());
        QVERIFY(!levels->rightlevelbar()->isVisible());
        QTest::qWait(1500);  // a try to open it again changes nothing
        QVERIFY(!levels->leftlevelbar()->isVisible());
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(qobject_cast<QMessageBox*>(widget) == nullptr);
    }
};

QTEST_MAIN(NoSourceTest)
#include "nosourcetest.moc"
