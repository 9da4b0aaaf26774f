// The station menus of a large catalogue: a long menu becomes sub-menus, and a station chosen
// deep inside them plays.
#include "player/catalogue/stationmenus.h"
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include <algorithm>

using namespace uitest;

namespace {
// The stations in the menu and the menus under it, and the most levels of menus below it.
int levelsbelow(const QMenu& menu, int& stations)
{
    int deepest = 0;
    for (QAction* action : menu.actions()) {
        if (action->menu())
            deepest = std::max(deepest, 1 + levelsbelow(*action->menu(), stations));
        else
            ++stations;
    }
    return deepest;
}

// Every menu from this one down holds at most the limit.
bool withinlimit(const QMenu& menu)
{
    if (static_cast<std::size_t>(menu.actions().size()) > longMenuLimit)
        return false;
    for (QAction* action : menu.actions())
        if (action->menu() && !withinlimit(*action->menu()))
            return false;
    return true;
}
}

class TestLongMenus : public QObject {
    Q_OBJECT
private slots:
    void init() { clearstate(); }

    void aLargeGenreIsSplitIntoSubMenus()
    {
        StationTable table;
        for (int i = 0; i < 483; ++i) {
            const QString name = QStringLiteral("Radio %1").arg(i, 3, 10, QChar('0'));
            table.append(makestation(
                {name.toStdString(), "", false, false, "", "http://s.example/" + std::to_string(i), "Pop", "NL"}));
        }
        seedcatalogue(table);
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        emit control<QMenu>(form, "stationsMenu")->aboutToShow();
        auto* bygenre = control<QMenu>(form, "radioByGenre");
        QCOMPARE(bygenre->actions().size(), 1);
        QMenu* pop = bygenre->actions().at(0)->menu();
        QVERIFY(pop);
        QVERIFY(withinlimit(*bygenre));
        int stations = 0;
        QCOMPARE(levelsbelow(*bygenre, stations), 3);
        QCOMPARE(stations, 483);

        // "Radio 1" > "Radio 10–Radio 13" > "Radio 123" plays that station.
        QMenu* hundreds = pop->actions().at(1)->menu();
        QVERIFY(hundreds);
        QCOMPARE(hundreds->title(), QStringLiteral("Radio 1"));
        QMenu* tens = hundreds->actions().at(0)->menu();
        QVERIFY(tens);
        QCOMPARE(tens->title(), QString::fromUtf8("Radio 10–Radio 13"));
        QAction* station = tens->actions().at(23);
        QCOMPARE(station->text(), QStringLiteral("Radio 123"));
        QVERIFY(control<QListWidget>(form, "stationList")->count() > 0);
        station->trigger();
        QVERIFY(std::ranges::count(fakes.log, "mpv.play http://s.example/123") == 1);

        // Reopening rebuilds the same tree, the old one gone.
        const auto menus = bygenre->findChildren<QMenu*>().size();
        emit control<QMenu>(form, "stationsMenu")->aboutToShow();
        QCOMPARE(bygenre->actions().size(), 1);
        QCOMPARE(bygenre->findChildren<QMenu*>().size(), menus);
    }
};

TARN_UI_TEST_MAIN(TestLongMenus)
#include "longmenus_test.moc"
