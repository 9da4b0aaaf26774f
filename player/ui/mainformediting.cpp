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

Teditform& TForm1::stationeditor()
{
    if (!editform)
        editform = new Teditform(Ftable, this);
    return *editform;
}

void TForm1::addbuttonClick()
{
    Teditform& editor = stationeditor();
    editor.clearedits();
    editor.editedindex = addingStation;
    editor.settv(tvrb->isChecked());
    editor.setmp3provisible(radrb->isChecked());
    if (editor.exec() != QDialog::Accepted)
        return;
    m_changeAction = "Add";
    const auto index = addStation(Ftable, editor.fields(), localNow());
    if (!index) {
        m_changeAction.clear();
        showmessage(this, tableFullMessage);
        return;
    }
    showstationkind(Ftable.station(*index).isTv());
    filllist();
    selectstation(*index);
}

void TForm1::editbuttonClick()
{
    const int row = selectedrow();
    if (row < 0 || Ftable.empty())
        return;
    const int index = getindex(row);
    Teditform& editor = stationeditor();
    editor.clearedits();
    editor.setfields(fieldsOf(Ftable, index));
    editor.editedindex = index;
    const int result = editor.exec();
    editor.editedindex = addingStation;
    if (result != QDialog::Accepted)
        return;
    m_changeAction = "Edit";
    editStation(Ftable, index, editor.fields(), localNow());
    showstationkind(Ftable.station(index).isTv());
    filllist();
    selectstation(index);
}

void TForm1::deletebuttonClick()
{
    const int row = selectedrow();
    if (row < 0 || Ftable.empty() || lb->count() == 0)
        return;
    const int index = getindex(row);
    const std::string name = fullText(Ftable, index, TextField::name);
    m_changeAction = "Delete";
    deleteStation(Ftable, index);
    filllist();
    const int next = rowAfterDelete(row, lb->count());
    if (next >= 0)
        selectrow(next);
    // Delete asks nothing: the status bar says how to take it back.
    if (Fdisplays)
        Fdisplays->setstatusbar(deletedText(name));
}

void TForm1::showstationkind(bool tv)
{
    (tv ? tvrb : radrb)->setChecked(true);
}

// Selects the station's row, or row 0 when the filters hide it (and says so in the status bar).
void TForm1::selectstation(int index)
{
    const int row = Flist.rowOfStation(index);
    if (row >= 0)
        selectrow(row);
    else if (lb->count() > 0)
        selectrow(0);
    if (row < 0 && Fdisplays)
        Fdisplays->setstatusbar(
            hiddenStationText(Ftable.station(index), fullText(Ftable, index, TextField::name), listfilters()));
}
