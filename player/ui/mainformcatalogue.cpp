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

void PlayerWindow::loadCatalogue()
{
    m_session->loadCatalogue(today());
    m_undo.reset(m_table);
    m_undoStarted = true;
    showUndoAction();
}

void PlayerWindow::catalogueNotices()
{
    CatalogueKeeper& keeper = m_session->keeper();
    const std::string& cataloguePath = m_session->cataloguePath();
    if (keeper.damaged())
        showmessage(this,
                    damagedText(keeper.recovered(), cataloguePath, keeper.damagedCopy(), keeper.damagedProblem()));
    if (keeper.notLoaded() > 0)
        showmessage(this,
                    notLoadedText(keeper.notLoaded(), cataloguePath, keeper.backupPath(), keeper.backupProblem()));
    const std::string recovery = keeper.findRecovery();
    if (recovery.empty() || !askyesno(this, recoveryOfferText(recovery)))
        return;
    if (!keeper.loadRecovery(m_table, recovery)) {
        showerror(this, recoveryUnreadableText(recovery));
        return;
    }
    fillList();
}

void PlayerWindow::catalogueChanged()
{
    // Nothing is loaded yet: the settings' first fill of the list.
    if (!m_undoStarted)
        return;
    if (m_undo.noteChange(m_table, m_changeAction.empty() ? std::string("Last Change") : m_changeAction)) {
        showUndoAction();
    }
    m_changeAction.clear();
    if (!m_autosave) {
        m_autosave = new QTimer(this);
        m_autosave->setObjectName(QStringLiteral("autosaveTimer"));
        m_autosave->setSingleShot(true);
        m_autosave->setInterval(autosaveDelayMs);
        connect(m_autosave, &QTimer::timeout, this, [this] { autosaveCatalogue(); });
    }
    m_autosave->start();
}

void PlayerWindow::undoLastChange()
{
    if (!m_undo.canUndo())
        return;
    const std::string action = m_undo.undo(m_table);
    fillList();
    showUndoAction();
    if (m_displays)
        m_displays->setstatusbar(undoneText(action));
}

void PlayerWindow::showUndoAction()
{
    if (!m_undoAction)
        return;
    m_undoAction->setEnabled(m_undo.canUndo());
    m_undoAction->setText(QString::fromStdString(undoActionText(m_undo.nextAction())));
}

void PlayerWindow::autosaveCatalogue()
{
    CatalogueKeeper& keeper = m_session->keeper();
    if (m_destroyed || m_session->catalogueSettled() || !keeper.changed(m_table))
        return;
    const WriteOutcome outcome = keeper.save(m_table);
    if (!outcome && m_displays)
        m_displays->setstatusbar(autosaveFailedText(m_session->cataloguePath(), outcome.reason));
}

void PlayerWindow::closeEvent(QCloseEvent* event)
{
    // With no one to ask, the shut-down that follows saves without asking.
    if (!m_session->catalogueSettled() && !m_destroyed && !m_noUser)
        saveCatalogueAsking();
    QMainWindow::closeEvent(event);
}

void PlayerWindow::saveCatalogueAsking()
{
    if (m_autosave)
        m_autosave->stop();
    CatalogueKeeper& keeper = m_session->keeper();
    const std::string& cataloguePath = m_session->cataloguePath();
    std::string path = cataloguePath;
    WriteOutcome outcome = keeper.save(m_table);
    while (!outcome) {
        if (!keeper.wouldLose(m_table)) {
            logline(harmlessSaveFailureText(path, outcome.reason));
            break;
        }
        switch (asksavefailed(this, saveFailedText(path, outcome.reason))) {
        case SaveFailedAnswer::retry:
            path = cataloguePath;
            outcome = keeper.save(m_table);
            break;
        case SaveFailedAnswer::saveAs: {
            const QString start = QFileInfo(QString::fromStdString(cataloguePath)).absolutePath();
            const QString chosen = QFileDialog::getSaveFileName(
                this, QString::fromUtf8(saveAsCaption.data(), static_cast<qsizetype>(saveAsCaption.size())), start);
            if (chosen.isEmpty())
                break;  // no file chosen: the same question again
            path = chosen.toStdString();
            outcome = keeper.saveAs(m_table, path);
            break;
        }
        case SaveFailedAnswer::discard: m_session->settleCatalogue(); return;
        case SaveFailedAnswer::unanswered: return;  // the unattended save follows at the end
        }
    }
    m_session->settleCatalogue();
}

void PlayerWindow::saveCatalogueUnattended()
{
    if (const auto failure = m_session->saveCatalogueUnattended())
        logline(*failure);
}
