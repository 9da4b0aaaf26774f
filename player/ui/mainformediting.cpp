// Adding, editing and deleting stations.
#include "player/ui/mainform.h"

#include "player/catalogue/cataloguetexts.h"
#include "player/catalogue/stationediting.h"
#include "player/catalogue/stationtexts.h"
#include "player/ui/editform.h"
#include "player/ui/messagebox.h"
#include "platform/qt/systemroutines.h"

#include <QListWidget>
#include <QRadioButton>

// Made on first use and then kept, with the window as its Qt parent. One dialog serves adding and
// editing, so callers clear it and set editedindex before each exec().
StationEditorDialog& PlayerWindow::stationEditor()
{
    if (!m_editor)
        m_editor = new StationEditorDialog(m_table, this);
    return *m_editor;
}

void PlayerWindow::addClick()
{
    StationEditorDialog& editor = stationEditor();
    editor.clearedits();
    editor.editedindex = addingStation;
    editor.settv(m_tvChoice->isChecked());
    editor.setmp3provisible(m_radioChoice->isChecked());
    if (editor.exec() != QDialog::Accepted)
        return;
    // catalogueChanged() names the undo step from this text and then clears it, so it is set
    // before the table changes.
    m_changeAction = "Add";
    const auto index = addStation(m_table, editor.fields(), localNow());
    if (!index) {
        // Nothing was added, so the name must not be left for the next, unrelated change.
        m_changeAction.clear();
        showmessage(this, tableFullMessage);
        return;
    }
    // The list switches to the station's own kind before it is refilled, and the station's row is
    // looked up only after that.
    showStationKind(m_table.station(*index).isTv());
    fillList();
    selectStation(*index);
}

void PlayerWindow::editClick()
{
    const int row = selectedRow();
    if (row < 0 || m_table.empty())
        return;
    const int index = stationIndex(row);
    StationEditorDialog& editor = stationEditor();
    editor.clearedits();
    editor.setfields(fieldsOf(m_table, index));
    editor.editedindex = index;
    const int result = editor.exec();
    // Set back whether the dialog was accepted or cancelled, so the shared editor no longer points
    // at this station.
    editor.editedindex = addingStation;
    if (result != QDialog::Accepted)
        return;
    m_changeAction = "Edit";
    editStation(m_table, index, editor.fields(), localNow());
    showStationKind(m_table.station(index).isTv());
    fillList();
    selectStation(index);
}

void PlayerWindow::deleteClick()
{
    const int row = selectedRow();
    if (row < 0 || m_table.empty() || m_stationList->count() == 0)
        return;
    const int index = stationIndex(row);
    // Read before the deletion, after which index no longer stands for this station.
    const std::string name = fullText(m_table, index, TextField::name);
    m_changeAction = "Delete";
    deleteStation(m_table, index);
    fillList();
    const int next = rowAfterDelete(row, m_stationList->count());
    if (next >= 0)
        selectRow(next);
    // Delete asks nothing: the status bar says how to take it back.
    if (m_displays)
        m_displays->setstatusbar(deletedText(name));
}

void PlayerWindow::showStationKind(bool tv)
{
    (tv ? m_tvChoice : m_radioChoice)->setChecked(true);
}

// Selects the station's row, or row 0 when the filters hide it (and says so in the status bar).
void PlayerWindow::selectStation(int index)
{
    const int row = m_list.rowOfStation(index);
    if (row >= 0)
        selectRow(row);
    else if (m_stationList->count() > 0)
        selectRow(0);
    // row still holds the look-up's result: for a station hidden by the favorites filter it stays
    // negative after row 0 is selected instead, and the message also comes when the list is empty.
    if (row < 0 && m_displays)
        m_displays->setstatusbar(
            hiddenStationText(m_table.station(index), fullText(m_table, index, TextField::name), listFilters()));
}
