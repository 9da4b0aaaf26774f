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
#include <QTimer>

#include <cstdio>

namespace {
// Long enough to take a burst of changes in one write, short enough that a crash right after a
// change loses nothing.
constexpr int autosaveDelayMs = 300;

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
    m_undo.reset(Ftable);
    m_undoStarted = true;
    showUndoAction();
}

void TForm1::cataloguenotices()
{
    CatalogueKeeper& keeper = m_session->keeper();
    const std::string& cataloguepath = m_session->cataloguePath();
    if (keeper.damaged())
        showmessage(this,
                    damagedText(keeper.recovered(), cataloguepath, keeper.damagedCopy(), keeper.damagedProblem()));
    if (keeper.notLoaded() > 0)
        showmessage(this,
                    notLoadedText(keeper.notLoaded(), cataloguepath, keeper.backupPath(), keeper.backupProblem()));
    const std::string recovery = keeper.findRecovery();
    if (recovery.empty() || !askyesno(this, recoveryOfferText(recovery)))
        return;
    if (!keeper.loadRecovery(Ftable, recovery)) {
        showerror(this, recoveryUnreadableText(recovery));
        return;
    }
    filllist();
}

void TForm1::cataloguechanged()
{
    // Nothing is loaded yet: the settings' first fill of the list.
    if (!m_undoStarted)
        return;
    if (m_undo.noteChange(Ftable, m_changeAction.empty() ? std::string("Last Change") : m_changeAction)) {
        showUndoAction();
    }
    m_changeAction.clear();
    if (!m_autosave) {
        m_autosave = new QTimer(this);
        m_autosave->setObjectName(QStringLiteral("autosavetimer"));
        m_autosave->setSingleShot(true);
        m_autosave->setInterval(autosaveDelayMs);
        connect(m_autosave, &QTimer::timeout, this, [this] { autosavecatalogue(); });
    }
    m_autosave->start();
}

void TForm1::undoLastChange()
{
    if (!m_undo.canUndo())
        return;
    const std::string action = m_undo.undo(Ftable);
    filllist();
    showUndoAction();
    if (Fdisplays)
        Fdisplays->setstatusbar(undoneText(action));
}

void TForm1::showUndoAction()
{
    if (!m_undoAction)
        return;
    m_undoAction->setEnabled(m_undo.canUndo());
    m_undoAction->setText(QString::fromStdString(undoActionText(m_undo.nextAction())));
}

void TForm1::autosavecatalogue()
{
    CatalogueKeeper& keeper = m_session->keeper();
    if (Fdestroyed || m_session->catalogueSettled() || !keeper.changed(Ftable))
        return;
    const WriteOutcome outcome = keeper.save(Ftable);
    if (!outcome && Fdisplays)
        Fdisplays->setstatusbar(autosaveFailedText(m_session->cataloguePath(), outcome.reason));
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
    if (m_autosave)
        m_autosave->stop();
    CatalogueKeeper& keeper = m_session->keeper();
    const std::string& cataloguepath = m_session->cataloguePath();
    std::string path = cataloguepath;
    WriteOutcome outcome = keeper.save(Ftable);
    while (!outcome) {
        if (!keeper.wouldLose(Ftable)) {
            logline(harmlessSaveFailureText(path, outcome.reason));
            break;
        }
        switch (asksavefailed(this, saveFailedText(path, outcome.reason))) {
        case TSaveFailedAnswer::retry:
            path = cataloguepath;
            outcome = keeper.save(Ftable);
            break;
        case TSaveFailedAnswer::saveas: {
            const QString start = QFileInfo(QString::fromStdString(cataloguepath)).absolutePath();
            const QString chosen = QFileDialog::getSaveFileName(
                this, QString::fromUtf8(saveAsCaption.data(), static_cast<qsizetype>(saveAsCaption.size())), start);
            if (chosen.isEmpty())
                break;  // no file chosen: the same question again
            path = chosen.toStdString();
            outcome = keeper.saveAs(Ftable, path);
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
