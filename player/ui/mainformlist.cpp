// The station list, its filters and its context menu.
#include "player/ui/mainform.h"

#include "common/text.h"
#include "player/ui/weblink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

TListFilters TForm1::listfilters() const
{
    TListFilters filters;
    filters.showradio = radrb->isChecked();
    filters.favoritesonly = favonlycb->isChecked();
    // With no item chosen the box hides nothing, as "All bandwidth".
    const int item = bandwidthcombo->currentIndex();
    filters.bandwidth = item == 1 ? TBandwidthChoice::broadband
        : item == 2               ? TBandwidthChoice::dialup
                                  : TBandwidthChoice::all;
    return filters;
}

void TForm1::filllist()
{
    Flist.filllist(Ftable, listfilters());
    lb->setUpdatesEnabled(false);
    lb->clear();
    for (const TListRow& row : Flist.rows()) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.text));
        item->setData(Qt::UserRole, row.stationindex);
        lb->addItem(item);
    }
    lb->setUpdatesEnabled(true);
    if (Fdisplays)
        Fdisplays->listfilled();
    if (lb->count() > 0) {
        selectrow(0);
        lb->scrollToTop();
    }
    updatefindoffer();
}

int TForm1::getindex(int row) const
{
    return lb->item(row)->data(Qt::UserRole).toInt();
}

int TForm1::selectedrow() const
{
    const QListWidgetItem* item = lb->currentItem();
    return item && item->isSelected() ? lb->row(item) : -1;
}

void TForm1::selectrow(int row)
{
    lb->setCurrentRow(row);
}

void TForm1::tvrbClick()
{
    filllist();
}

void TForm1::favonlycbClick()
{
    filllist();
}

void TForm1::bandwidthcomboChange()
{
    filllist();
}

void TForm1::lbDblClick()
{
    playbuttonClick();
}

void TForm1::lbMouseDown(const QPoint& position)
{
    if (QListWidgetItem* item = lb->itemAt(position)) {
        lb->setCurrentItem(item);
        lb->repaint();
    }
}

void TForm1::lbMouseUp(const QPoint& globalposition)
{
    if (selectedrow() < 0)
        return;
    preparepopupmenu();
    PopupMenu1->popup(globalposition);
}

void TForm1::preparepopupmenu()
{
    const int row = selectedrow();
    if (row < 0)
        return;
    const TStationRec& station = Ftable.station(getindex(row));
    Favorite1->setChecked(station.isfavorite());
    website1->setVisible(!trimmed(station.homeurl.text()).empty());
    playFirstEntryItem->setVisible(offersFirstEntry(station.streamurl.text(), availableEngines));
}

void TForm1::Favorite1Click()
{
    const int row = selectedrow();
    if (row < 0)
        return;
    TStationRec& station = Ftable.station(getindex(row));
    station.setfavorite(Favorite1->isChecked());
    const std::string text = stationtext(station);
    Flist.replacetext(row, text);
    lb->item(row)->setText(QString::fromStdString(text));
}

void TForm1::website1Click()
{
    const int row = selectedrow();
    if (row >= 0)
        openweblink(QString::fromStdString(Ftable.station(getindex(row)).homeurl.text()));
}
