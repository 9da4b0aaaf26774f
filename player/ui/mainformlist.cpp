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

// Fills the station list from the table through the filters and answers the clicks on it. The
// radio choice, the favorites box and the bandwidth box are read into one filter set, and a change
// of theirs refills the whole list. Widget rows count from 0, while each item carries its
// station's table index under Qt::UserRole; handlers turn the selected row into that index before
// they touch a station.
ListFilters PlayerWindow::listFilters() const
{
    ListFilters filters;
    filters.showRadio = m_radioChoice->isChecked();
    filters.favoritesOnly = m_favoritesOnly->isChecked();
    // With no item chosen the box hides nothing, as "All bandwidth".
    const int item = m_bandwidthCombo->currentIndex();
    filters.bandwidth = item == 1 ? BandwidthChoice::broadband
        : item == 2               ? BandwidthChoice::dialup
                                  : BandwidthChoice::all;
    return filters;
}

void PlayerWindow::fillList()
{
    m_list.fillList(m_table, listFilters());
    m_stationList->setUpdatesEnabled(false);
    m_stationList->clear();
    for (const ListRow& row : m_list.rows()) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.text));
        item->setData(Qt::UserRole, row.stationIndex);
        m_stationList->addItem(item);
    }
    m_stationList->setUpdatesEnabled(true);
    // The list can be filled before the displays exist; they are told only once they are there.
    if (m_displays)
        m_displays->listfilled();
    if (m_stationList->count() > 0) {
        selectRow(0);
        m_stationList->scrollToTop();
    }
    updateFindOffer();
    // Every change to the stations ends in a new fill of the list: the save follows from here.
    catalogueChanged();
}

int PlayerWindow::stationIndex(int row) const
{
    // The row must exist, as item() gives null outside the list. Callers here pass a selected row
    // tested for -1, or one below count().
    return m_stationList->item(row)->data(Qt::UserRole).toInt();
}

int PlayerWindow::selectedRow() const
{
    const QListWidgetItem* item = m_stationList->currentItem();
    // In Qt an item can be current without being selected, so both are asked; -1 means no
    // selection.
    return item && item->isSelected() ? m_stationList->row(item) : -1;
}

void PlayerWindow::selectRow(int row)
{
    m_stationList->setCurrentRow(row);
}

void PlayerWindow::stationKindClick()
{
    fillList();
}

void PlayerWindow::favoritesOnlyClick()
{
    fillList();
}

void PlayerWindow::bandwidthChange()
{
    fillList();
}

void PlayerWindow::stationListDoubleClick()
{
    playClick();
}

void PlayerWindow::listMouseDown(const QPoint& position)
{
    if (QListWidgetItem* item = m_stationList->itemAt(position)) {
        m_stationList->setCurrentItem(item);
        m_stationList->repaint();
    }
}

void PlayerWindow::listMouseUp(const QPoint& globalposition)
{
    if (selectedRow() < 0)
        return;
    prepareStationMenu();
    m_stationMenu->popup(globalposition);
}

void PlayerWindow::prepareStationMenu()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const StationRecord& station = m_table.station(stationIndex(row));
    m_favoriteItem->setChecked(station.isFavorite());
    m_websiteItem->setVisible(!trimmed(station.homeUrl.text()).empty());
    m_playFirstEntryItem->setVisible(offersFirstEntry(station.streamUrl.text(), availableEngines));
}

void PlayerWindow::favoriteClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const int index = stationIndex(row);
    m_changeAction = "Favorite";
    // prepareStationMenu() set the mark to the station's state, so the mark after the click is the
    // new state.
    m_table.station(index).setFavorite(m_favoriteItem->isChecked());
    const std::string text = stationText(m_table, index);
    // Only this row is rewritten, in m_list and in the widget alike, so selection and scroll
    // position stay. Under the favorites filter a station just unmarked therefore remains listed
    // until the next fill.
    m_list.replaceText(row, text);
    m_stationList->item(row)->setText(QString::fromStdString(text));
    catalogueChanged();
}

void PlayerWindow::websiteClick()
{
    const int row = selectedRow();
    if (row >= 0)
        openweblink(QString::fromStdString(m_table.station(stationIndex(row)).homeUrl.text()));
}
