#include "player/catalogue/cataloguekeeper.h"

#include "common/paths.h"
#include "player/catalogue/stationids.h"

namespace {
constexpr int mostbackupsaday = 99;
// Far more than the lines of a full table of identities.
constexpr std::size_t mostIdsBytes = 1 << 20;
}

std::string backuppathfor(const std::string& cataloguepath, const std::string& date)
{
    return cataloguepath + ".bak-" + date;
}

std::string recoverypathbeside(const std::string& cataloguepath)
{
    return cataloguepath + ".recovery";
}

std::string recoverypathin(const std::string& userdatafolder)
{
    return userdatafolder.empty() ? std::string{} : joinpath(userdatafolder, "tarntvradio-stations.recovery");
}

TCatalogueKeeper::TCatalogueKeeper(ICatalogueFiles& files, std::string cataloguepath, std::string programfolder,
                                   std::string userdatafolder)
    : Ffiles(files), Fcataloguepath(std::move(cataloguepath)), Fprogramfolder(std::move(programfolder)),
      Fuserdatafolder(std::move(userdatafolder))
{}

void TCatalogueKeeper::load(TStationTable& table, const std::string& today)
{
    Ftoday = today;
    loaddb(table, Ffiles, Fcataloguepath, Fprogramfolder);
    m_idsOnDisk = Ffiles.readfile(stationIdsPath(Fcataloguepath), mostIdsBytes).value_or(std::string{});
    restoreStationIds(m_idsOnDisk, table);
    Floaded = encodecatalogue(table);
    const auto size = Ffiles.filesize(Fcataloguepath);
    Fexisted = size.has_value();
    if (!size || !table.full())
        return;
    // Only a file of today's form is written over; the version-less one stays where it is.
    const auto start = Ffiles.readfile(Fcataloguepath, 2);
    if (!start || start->size() < 2 || (*start)[1] != ':')
        return;
    const std::uintmax_t records = recordsinfile(*size);
    if (records > static_cast<std::uintmax_t>(maxstations))
        Fnotloaded = records - static_cast<std::uintmax_t>(maxstations);
    if (Fnotloaded > 0)
        keepwholefile(today);
}

bool TCatalogueKeeper::keepwholefile(const std::string& today)
{
    if (!Fbackuppath.empty())
        return true;
    const auto wholesize = [this](const std::string& path) {
        return static_cast<std::size_t>(Ffiles.filesize(path).value_or(0));
    };
    const auto original = Ffiles.readfile(Fcataloguepath, wholesize(Fcataloguepath));
    const std::string first = backuppathfor(Fcataloguepath, today);
    std::string lastproblem;
    for (int attempt = 1; attempt <= mostbackupsaday; ++attempt) {
        const std::string path = attempt == 1 ? first : first + "-" + std::to_string(attempt);
        if (Ffiles.filesize(path)) {
            // An earlier run today may have kept this very file already.
            if (original && Ffiles.readfile(path, wholesize(path)) == original) {
                Fbackuppath = path;
                Fbackupproblem.clear();
                return true;
            }
            continue;
        }
        const TWriteOutcome copied = Ffiles.copyfile(Fcataloguepath, path);
        if (copied) {
            Fbackuppath = path;
            Fbackupproblem.clear();
            return true;
        }
        Fbackupproblem = "the whole file could not be copied to " + path + ": " + copied.reason;
        return false;
    }
    Fbackupproblem = "the whole file could not be copied beside it: too many copies of today";
    return false;
}

bool TCatalogueKeeper::changed(const TStationTable& table) const
{
    return !Frecoverytaken.empty() || encodecatalogue(table) != Floaded;
}

bool TCatalogueKeeper::wouldlose(const TStationTable& table) const
{
    return changed(table) || Fnotloaded > 0;
}

TWriteOutcome TCatalogueKeeper::save(const TStationTable& table)
{
    if (Fnotloaded > 0 && !keepwholefile(Ftoday))
        return TWriteOutcome::failed(Fbackupproblem);
    const bool writeempty = Fexisted || changed(table);
    TWriteOutcome outcome = savedb(table, Ffiles, Fcataloguepath, writeempty);
    if (!outcome)
        return outcome;
    saveIds(table);
    // What is on disk now is the table: a later save compares with it.
    Floaded = encodecatalogue(table);
    Fexisted = Fexisted || writeempty || !table.empty();
    Fnotloaded = 0;
    if (!Frecoverytaken.empty()) {
        Ffiles.removefile(Frecoverytaken);
        Frecoverytaken.clear();
    }
    return outcome;
}

void TCatalogueKeeper::saveIds(const TStationTable& table)
{
    std::string ids = encodeStationIds(table);
    if (ids == m_idsOnDisk || (table.empty() && !Fexisted))
        return;
    // Identities that do not reach the disk are found again by name at the next load.
    if (Ffiles.replacefile(stationIdsPath(Fcataloguepath), ids))
        m_idsOnDisk = std::move(ids);
}

TWriteOutcome TCatalogueKeeper::saveas(const TStationTable& table, const std::string& path)
{
    return savedb(table, Ffiles, path, true);
}

TRecoveryOutcome TCatalogueKeeper::saverecovery(const TStationTable& table)
{
    TRecoveryOutcome outcome;
    for (const std::string& path : {recoverypathbeside(Fcataloguepath), recoverypathin(Fuserdatafolder)}) {
        if (path.empty())
            continue;
        const TWriteOutcome written = savedb(table, Ffiles, path, true);
        if (written)
            return {true, path, {}};
        outcome.reason += (outcome.reason.empty() ? "" : "; ") + path + ": " + written.reason;
    }
    return outcome;
}

std::string TCatalogueKeeper::findrecovery()
{
    for (const std::string& path : {recoverypathbeside(Fcataloguepath), recoverypathin(Fuserdatafolder)})
        if (!path.empty() && Ffiles.filesize(path))
            return path;
    return {};
}

bool TCatalogueKeeper::loadrecovery(TStationTable& table, const std::string& path)
{
    const auto contents = Ffiles.readfile(path, stationrecsize * (maxstations + 1));
    if (!contents || contents->size() < 2 || (*contents)[1] != ':')
        return false;
    decodecatalogue(*contents, table);
    Frecoverytaken = path;
    return true;
}
