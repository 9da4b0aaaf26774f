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

ListFilters TForm1::listfilters() const
{
    ListFilters filters;
    filters.showRadio = radrb->isChecked();
    filters.favoritesOnly = favonlycb->isChecked();
    // With no item chosen the box hides nothing, as "All bandwidth".
    const int item = bandwidthcombo->currentIndex();
    filters.bandwidth = item == 1 ? BandwidthChoice::broadband
        : item == 2               ? BandwidthChoice::dialup
                                  : BandwidthChoice::all;
    return filters;
}

void TForm1::filllist()
{
    Flist.fillList(Ftable, listfilters());
    lb->setUpdatesEnabled(false);
    lb->clear();
    for (const ListRow& row : Flist.rows()) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.text));
        item->setData(Qt::UserRole, row.stationIndex);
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
    // Every change to the stations ends in a new fill of the list: the save follows from here.
    cataloguechanged();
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
    const StationRecord& station = Ftable.station(getindex(row));
    Favorite1->setChecked(station.isFavorite());
    website1->setVisible(!trimmed(station.homeUrl.text()).empty());
    playFirstEntryItem->setVisible(offersFirstEntry(station.streamUrl.text(), availableEngines));
}

void TForm1::Favorite1Click()
{
    const int row = selectedrow();
    if (row < 0)
        return;
    const int index = getindex(row);
    m_changeAction = "Favorite";
    Ftable.station(index).setFavorite(Favorite1->isChecked());
    const std::string text = stationText(Ftable, index);
    Flist.replaceText(row, text);
    lb->item(row)->setText(QString::fromStdString(text));
    cataloguechanged();
}

void TForm1::website1Click()
{
    const int row = selectedrow();
    if (row >= 0)
        openweblink(QString::fromStdString(Ftable.station(getindex(row)).homeUrl.text()));
}
