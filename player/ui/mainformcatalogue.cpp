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
    m_session->loadCatalogue(today());
}

void TForm1::cataloguenotices()
{
    TCatalogueKeeper& keeper = m_session->keeper();
    const std::string& cataloguepath = m_session->cataloguePath();
    if (keeper.notloaded() > 0)
        showmessage(this,
                    notloadedtext(keeper.notloaded(), cataloguepath, keeper.backuppath(), keeper.backupproblem()));
    const std::string recovery = keeper.findrecovery();
    if (recovery.empty() || !askyesno(this, recoveryoffertext(recovery)))
        return;
    if (!keeper.loadrecovery(Ftable, recovery)) {
        showerror(this, recoveryunreadabletext(recovery));
        return;
    }
    filllist();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // With no one to ask, the shut-down that follows saves without asking.
    if (!m_session->catalogueSettled() && !Fdestroyed && !Fnouser)
        savecatalogueasking();
    QMainWindow::closeEvent(event);
}

void TForm1::savecatalogueasking()
{
    TCatalogueKeeper& keeper = m_session->keeper();
    const std::string& cataloguepath = m_session->cataloguePath();
    std::string path = cataloguepath;
    TWriteOutcome outcome = keeper.save(Ftable);
    while (!outcome) {
        if (!keeper.wouldlose(Ftable)) {
            logline(harmlesssavefailuretext(path, outcome.reason));
            break;
        }
        switch (asksavefailed(this, savefailedtext(path, outcome.reason))) {
        case TSaveFailedAnswer::retry:
            path = cataloguepath;
            outcome = keeper.save(Ftable);
            break;
        case TSaveFailedAnswer::saveas: {
            const QString start = QFileInfo(QString::fromStdString(cataloguepath)).absolutePath();
            const QString chosen = QFileDialog::getSaveFileName(
                this, QString::fromUtf8(saveascaption.data(), static_cast<qsizetype>(saveascaption.size())), start);
            if (chosen.isEmpty())
                break;  // no file chosen: the same question again
            path = chosen.toStdString();
            outcome = keeper.saveas(Ftable, path);
            break;
        }
        case TSaveFailedAnswer::discard: m_session->settleCatalogue(); return;
        case TSaveFailedAnswer::unanswered: return;  // the unattended save follows at the end
        }
    }
    m_session->settleCatalogue();
}

void TForm1::savecatalogueunattended()
{
    if (const auto failure = m_session->saveCatalogueUnattended())
        logline(*failure);
}
