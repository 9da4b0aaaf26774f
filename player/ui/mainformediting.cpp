// Adding, editing and deleting stations.
#include "player/ui/mainform.h"

#include "player/catalogue/stationediting.h"
#include "player/ui/editform.h"
#include "player/ui/messagebox.h"
#include "platform/qt/systemroutines.h"

#include <QListWidget>
#include <QRadioButton>

void TForm1::addbuttonClick()
{
    editform->clearedits();
    editform->editedindex = addingstation;
    editform->settv(tvrb->isChecked());
    editform->setmp3provisible(radrb->isChecked());
    if (editform->exec() != QDialog::Accepted)
        return;
    const auto index = addstation(Ftable, editform->fields(), localnow());
    if (!index) {
        showmessage(this, msgtablefull);
        return;
    }
    showstationkind(Ftable.station(*index).istv());
    filllist();
    selectstation(*index);
}

void TForm1::editbuttonClick()
{
    const int row = selectedrow();
    if (row < 0 || Ftable.empty())
        return;
    const int index = getindex(row);
    editform->clearedits();
    editform->setfields(fieldsof(Ftable.station(index)));
    editform->editedindex = index;
    const int result = editform->exec();
    editform->editedindex = addingstation;
    if (result != QDialog::Accepted)
        return;
    editstation(Ftable, index, editform->fields(), localnow());
    showstationkind(Ftable.station(index).istv());
    filllist();
    selectstation(index);
}

void TForm1::deletebuttonClick()
{
    const int row = selectedrow();
    if (row < 0 || Ftable.empty() || lb->count() == 0)
        return;
    deletestation(Ftable, getindex(row));
    filllist();
    const int next = rowafterdelete(row, lb->count());
    if (next >= 0)
        selectrow(next);
}

void TForm1::showstationkind(bool tv)
{
    (tv ? tvrb : radrb)->setChecked(true);
}

// Selects the station's row found by its text, or row 0 when the filters hide it.
void TForm1::selectstation(int index)
{
    const int row = Flist.findrow(stationtext(Ftable.station(index)));
    if (row >= 0)
        selectrow(row);
    else if (lb->count() > 0)
        selectrow(0);
}
