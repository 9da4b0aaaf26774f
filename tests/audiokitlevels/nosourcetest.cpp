/*
 * Checks that creating the level display throws, and leaves no widget or message box behind, when
 * the sound server cannot be reached.
 */
#include <QMessageBox>
#include <QtTest>

#include <cstdlib>

#include "recorder/mylevels.h"

// A machine without a recording source: the display cannot be made, and nothing shows of it.
class NoSourceTest : public QObject {
    Q_OBJECT

private slots:
    // Set before the display is made, so that it looks for the server at this path.
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native"); }

    void noBarsNoMessage()
    {
        QWidget owner;
        owner.setFixedSize(391, 169);
        tmyoscill* levels = nullptr;
        QString raised;
        try {
            // When the constructor throws, the assignment does not happen and levels stays null.
            levels = new tmyoscill(&owner);
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what());
        }
        QVERIFY(levels == nullptr);
        QVERIFY(raised.contains(QStringLiteral("Bad device ID.")));
        owner.show();
        QVERIFY(owner.findChildren<QWidget*>().isEmpty());
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(qobject_cast<QMessageBox*>(widget) == nullptr);
    }
};

QTEST_MAIN(NoSourceTest)
#include "nosourcetest.moc"
