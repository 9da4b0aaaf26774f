// The catalogue file over the window's life: load, the start-up notices, and the save that never
// lets stations go without the user's word.
#include "player/ui/mainform.h"

#include "player/catalogue/cataloguetexts.h"
#include "player/ui/messagebox.h"
#include "platform/qt/systemroutines.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>

namespace {
std::string today()
{
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// The system log of a desktop program: its standard error, which the session's journal keeps.
void logline(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
}

void TForm1::loadcatalogue()
{
    Fkeeper = std::make_unique<TCatalogueKeeper>(*Fparts.files, Fcataloguepath, Fprogramfolder, appdatafolder());
    Ftable.clear();
    Fkeeper->load(Ftable, today());
}

void TForm1::cataloguenotices()
{
    if (Fkeeper->notloaded() > 0)
        showmessage(this,
                    notloadedtext(Fkeeper->notloaded(), Fcataloguepath, Fkeeper->backuppath(),
                                  Fkeeper->backupproblem()));
    const std::string recovery = Fkeeper->findrecovery();
    if (recovery.empty() || !askyesno(this, recoveryoffertext(recovery)))
        return;
    if (!Fkeeper->loadrecovery(Ftable, recovery)) {
        showerror(this, recoveryunreadabletext(recovery));
        return;
    }
    filllist();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // With no one to ask, the shut-down that follows saves without asking.
    if (!Fcataloguesettled && !Fdestroyed && !Fnouser)
        savecatalogueasking();
    QMainWindow::closeEvent(event);
}

void TForm1::savecatalogueasking()
{
    std::string path = Fcataloguepath;
    TWriteOutcome outcome = Fkeeper->save(Ftable);
    while (!outcome) {
        if (!Fkeeper->wouldlose(Ftable)) {
            logline(harmlesssavefailuretext(path, outcome.reason));
            break;
        }
        switch (asksavefailed(this, savefailedtext(path, outcome.reason))) {
        case TSaveFailedAnswer::retry:
            path = Fcataloguepath;
            outcome = Fkeeper->save(Ftable);
            break;
        case TSaveFailedAnswer::saveas: {
            const QString start = QFileInfo(QString::fromStdString(Fcataloguepath)).absolutePath();
            const QString chosen = QFileDialog::getSaveFileName(
                this, QString::fromUtf8(saveascaption.data(), static_cast<qsizetype>(saveascaption.size())), start);
            if (chosen.isEmpty())
                break;  // no file chosen: the same question again
            path = chosen.toStdString();
            outcome = Fkeeper->saveas(Ftable, path);
            break;
        }
        case TSaveFailedAnswer::discard: Fcataloguesettled = true; return;
        case TSaveFailedAnswer::unanswered: return;  // the unattended save follows at the end
        }
    }
    Fcataloguesettled = true;
}

void TForm1::savecatalogueunattended()
{
    Fcataloguesettled = true;
    const TWriteOutcome outcome = Fkeeper->save(Ftable);
    if (outcome)
        return;
    if (!Fkeeper->wouldlose(Ftable)) {
        logline(harmlesssavefailuretext(Fcataloguepath, outcome.reason));
        return;
    }
    const TRecoveryOutcome kept = Fkeeper->saverecovery(Ftable);
    logline(unattendedsavetext(Fcataloguepath, outcome.reason, kept.path, kept.reason));
}
