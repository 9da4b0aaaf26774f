/*
 * Guards the catalogue file between loading and saving. load comes first: it fills the table, sets
 * aside a copy of a file that is damaged or holds more than the table takes, and keeps encodings
 * of what it read. changed compares the table with those encodings, and save brings them up to
 * date once the catalogue is written. Recovery files lie apart from the catalogue, and one that
 * was loaded is removed after the next successful save.
 */
#include "player/catalogue/cataloguekeeper.h"

#include "common/paths.h"
#include "player/catalogue/stationids.h"
#include "player/catalogue/stationtexts.h"

namespace {
constexpr int mostBackupsPerDay = 99;
// Far more than the lines of a full table of identities.
constexpr std::size_t mostIdsBytes = 1 << 20;
// Far more than the full texts of a full table (each field of each station a few KiB).
constexpr std::size_t mostTextsBytes = 32 << 20;
}

std::string backupPathFor(const std::string& cataloguePath, const std::string& date)
{
    return cataloguePath + ".bak-" + date;
}

std::string damagedPathFor(const std::string& cataloguePath, const std::string& date)
{
    return cataloguePath + ".damaged-" + date;
}

std::string recoveryPathBeside(const std::string& cataloguePath)
{
    return cataloguePath + ".recovery";
}

std::string recoveryPathIn(const std::string& userDataFolder)
{
    // An empty folder gives an empty path, which the loops over recovery paths skip.
    return userDataFolder.empty() ? std::string{} : joinPath(userDataFolder, "tarntvradio-stations.recovery");
}

CatalogueKeeper::CatalogueKeeper(ICatalogueFiles& files, std::string cataloguePath, std::string programFolder,
                                 std::string userDataFolder)
    : m_files(files), m_cataloguePath(std::move(cataloguePath)), m_programFolder(std::move(programFolder)),
      m_userDataFolder(std::move(userDataFolder))
{}

void CatalogueKeeper::load(StationTable& table, const std::string& today)
{
    m_today = today;
    const CatalogueReading reading = loadCatalogue(table, m_files, m_cataloguePath, m_programFolder);
    m_damaged = reading.damaged;
    m_recovered = reading.recovered;
    // Kept as it was before anything can be written over it.
    if (m_damaged)
        keepDamagedFile();
    m_idsOnDisk = m_files.readFile(stationIdsPath(m_cataloguePath), mostIdsBytes).value_or(std::string{});
    restoreStationIds(m_idsOnDisk, table);
    // A missing or damaged file of texts loses those texts only: the records stand.
    restoreStationTexts(m_files.readFile(stationTextsPath(m_cataloguePath), mostTextsBytes).value_or(std::string{}),
                        table);
    // Encoded from the table and not taken from the file, so that changed compares two results of
    // the same function.
    m_textsOnDisk = encodeStationTexts(table);
    // Taken after loading, so fields cleared by a migration do not count as a change.
    m_loaded = encodeCatalogue(table);
    const auto size = m_files.fileSize(m_cataloguePath);
    m_existed = size.has_value();
    // Only a full table can have left stations behind in the file.
    if (!size || !table.full())
        return;
    // Only a file of today's form is written over; the version-less one stays where it is.
    const auto start = m_files.readFile(m_cataloguePath, 2);
    if (!start || start->size() < 2 || (*start)[1] != ':')
        return;
    const std::uintmax_t records = recordsInFile(*size);
    // A file with five records more than maxStations gives 5 here, and the copy is made at once.
    if (records > static_cast<std::uintmax_t>(maxStations))
        m_notLoaded = records - static_cast<std::uintmax_t>(maxStations);
    if (m_notLoaded > 0)
        keepWholeFile(today);
}

bool CatalogueKeeper::keepWholeFile(const std::string& today)
{
    // One copy is enough: once m_backupPath is set, later calls succeed without touching the disk.
    return !m_backupPath.empty() || copyAside(backupPathFor(m_cataloguePath, today), m_backupPath, m_backupProblem);
}

bool CatalogueKeeper::keepDamagedFile()
{
    return !m_damagedCopy.empty() ||
        copyAside(damagedPathFor(m_cataloguePath, m_today), m_damagedCopy, m_damagedProblem);
}

bool CatalogueKeeper::copyAside(const std::string& first, std::string& copyPath, std::string& problem)
{
    // A file without a size counts as zero bytes. Whole files are read, because a comparison of
    // shortened ones could take different files for equal.
    const auto wholeSize = [this](const std::string& path) {
        return static_cast<std::size_t>(m_files.fileSize(path).value_or(0));
    };
    const auto original = m_files.readFile(m_cataloguePath, wholeSize(m_cataloguePath));
    for (int attempt = 1; attempt <= mostBackupsPerDay; ++attempt) {
        // The first try uses the plain name, the later ones add -2, -3 and so on up to -99.
        const std::string path = attempt == 1 ? first : first + "-" + std::to_string(attempt);
        if (m_files.fileSize(path)) {
            // An earlier run today may have kept this very file already.
            if (original && m_files.readFile(path, wholeSize(path)) == original) {
                copyPath = path;
                problem.clear();
                return true;
            }
            // The name is taken by other contents, which stay as they are; the next number is
            // tried.
            continue;
        }
        const WriteOutcome copied = m_files.copyFile(m_cataloguePath, path);
        if (copied) {
            copyPath = path;
            problem.clear();
            return true;
        }
        // A failed copy ends the search without trying further names. The text kept here is what
        // save returns as its reason.
        problem = "the whole file could not be copied to " + path + ": " + copied.reason;
        return false;
    }
    problem = "the whole file could not be copied beside it: too many copies of today";
    return false;
}

bool CatalogueKeeper::changed(const StationTable& table) const
{
    // A loaded recovery counts as a change even when its stations equal the catalogue's, because
    // its file goes away only with a save.
    return !m_recoveryTaken.empty() || encodeCatalogue(table) != m_loaded || encodeStationTexts(table) != m_textsOnDisk;
}

bool CatalogueKeeper::wouldLose(const StationTable& table) const
{
    // Stations that did not fit the table would vanish from the file when it is written, even if
    // the user changed nothing.
    return changed(table) || m_notLoaded > 0;
}

WriteOutcome CatalogueKeeper::save(const StationTable& table)
{
    // The copies have to exist before the write below, which replaces the only file that still
    // holds the missing or damaged records.
    if (m_notLoaded > 0 && !keepWholeFile(m_today))
        return WriteOutcome::failed(m_backupProblem);
    if (m_damaged && !keepDamagedFile())
        return WriteOutcome::failed(m_damagedProblem);
    // An existing file is written even when the table is now empty, so deleting the last station
    // lasts. An untouched empty table creates no file.
    const bool writeEmpty = m_existed || changed(table);
    WriteOutcome outcome = saveCatalogue(table, m_files, m_cataloguePath, writeEmpty);
    // Returning before the encodings are updated keeps changed true, so the save can be tried
    // again.
    if (!outcome)
        return outcome;
    // This runs before m_existed is updated, because saveIds needs to know whether there was a
    // catalogue before this save.
    saveIds(table);
    // A failure here does not alter the outcome. m_textsOnDisk then keeps its old value, so
    // changed stays true and the next save writes the texts again.
    saveTexts(table);
    // What is on disk now is the table: a later save compares with it.
    m_loaded = encodeCatalogue(table);
    m_existed = m_existed || writeEmpty || !table.empty();
    m_notLoaded = 0;
    if (!m_recoveryTaken.empty()) {
        // Removed only now that the catalogue holds the stations; earlier, a failed write would
        // have left them in memory alone.
        m_files.removeFile(m_recoveryTaken);
        m_recoveryTaken.clear();
    }
    return outcome;
}

void CatalogueKeeper::saveIds(const StationTable& table)
{
    std::string ids = encodeStationIds(table);
    if (ids == m_idsOnDisk || (table.empty() && !m_existed))
        return;
    // Identities that do not reach the disk are found again by name at the next load.
    if (m_files.replaceFile(stationIdsPath(m_cataloguePath), ids))
        m_idsOnDisk = std::move(ids);
}

void CatalogueKeeper::saveTexts(const StationTable& table)
{
    std::string texts = encodeStationTexts(table);
    if (texts == m_textsOnDisk)
        return;
    // Texts that do not reach the disk leave their stand-ins in the records at the next load.
    if (m_files.replaceFile(stationTextsPath(m_cataloguePath), texts))
        m_textsOnDisk = std::move(texts);
}

WriteOutcome CatalogueKeeper::saveAs(const StationTable& table, const std::string& path)
{
    // The encodings and flags stay untouched, so a copy saved elsewhere does not make the
    // catalogue count as saved.
    return saveCatalogue(table, m_files, path, true);
}

RecoveryOutcome CatalogueKeeper::saveRecovery(const StationTable& table)
{
    RecoveryOutcome outcome;
    for (const std::string& path : {recoveryPathBeside(m_cataloguePath), recoveryPathIn(m_userDataFolder)}) {
        if (path.empty())
            continue;
        const WriteOutcome written = saveCatalogue(table, m_files, path, true);
        if (written)
            return {true, path, {}};
        // The first path that can be written ends the loop; if both fail, the two reasons are
        // joined with "; ".
        outcome.reason += (outcome.reason.empty() ? "" : "; ") + path + ": " + written.reason;
    }
    return outcome;
}

std::string CatalogueKeeper::findRecovery()
{
    // The order is that of saveRecovery, so the file beside the catalogue wins when both exist.
    for (const std::string& path : {recoveryPathBeside(m_cataloguePath), recoveryPathIn(m_userDataFolder)})
        if (!path.empty() && m_files.fileSize(path))
            return path;
    return {};
}

bool CatalogueKeeper::loadRecovery(StationTable& table, const std::string& path)
{
    const auto contents = m_files.readFile(path, stationRecordSize * (maxStations + 1));
    // Checked before decoding, which clears the table: a file refused here leaves the table as it
    // was.
    if (!contents || contents->size() < 2 || (*contents)[1] != ':')
        return false;
    decodeCatalogue(*contents, table);
    // Remembered so that the next successful save can remove the file.
    m_recoveryTaken = path;
    return true;
}
