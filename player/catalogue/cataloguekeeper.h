#pragma once
#include "player/catalogue/cataloguefile.h"

#include <cstdint>
#include <string>

// The name under which a catalogue with more stations than the table holds is kept whole:
// "stations.dat.bak-<date>" beside it.
std::string backupPathFor(const std::string& cataloguePath, const std::string& date);

// The name under which a catalogue that could not be read whole is kept as it was:
// "stations.dat.damaged-<date>" beside it.
std::string damagedPathFor(const std::string& cataloguePath, const std::string& date);

// A failed save with no one to ask goes here: beside the catalogue, else in the user's data
// folder (when there is one).
std::string recoveryPathBeside(const std::string& cataloguePath);
std::string recoveryPathIn(const std::string& userDataFolder);

// What a recovery save came to: the file written, or why neither place took it.
struct RecoveryOutcome {
    bool ok = false;
    std::string path;
    std::string reason;
};

// The catalogue's life on disk over one run: the load, the whole copy of a file larger than the
// table, the save (an empty table included, where that is a real change) and the recovery file of
// a save that failed while no one could be asked.
class CatalogueKeeper {
public:
    CatalogueKeeper(ICatalogueFiles& files, std::string cataloguePath, std::string programFolder,
                    std::string userDataFolder);

    // loadCatalogue with the stations' identities kept beside the catalogue, then what the run must know of the file.
    // When stations did not fit, the whole file is copied beside it (today names the copy) before anything can be
    // written over it.
    void load(StationTable& table, const std::string& today);

    const std::string& cataloguePath() const { return m_cataloguePath; }
    // Stations in the file beyond the table's room.
    std::uintmax_t notLoaded() const { return m_notLoaded; }
    // Where the whole file is kept; empty while no copy was made.
    const std::string& backupPath() const { return m_backupPath; }
    // Why the copy could not be made; empty when it was made or was not needed.
    const std::string& backupProblem() const { return m_backupProblem; }

    // The file could not be read whole; recovered stations were taken from it.
    bool damaged() const { return m_damaged; }
    int recovered() const { return m_recovered; }
    // Where the damaged file is kept as it was; empty while no copy was made.
    const std::string& damagedCopy() const { return m_damagedCopy; }
    // Why that copy could not be made; empty when it was made or was not needed.
    const std::string& damagedProblem() const { return m_damagedProblem; }

    // The table differs from the catalogue as loaded.
    bool changed(const StationTable& table) const;
    // A failed save would lose something: the table changed, or the file holds stations that did
    // not fit (the save's copy of them may not be made yet).
    bool wouldLose(const StationTable& table) const;

    // Writes the table over the catalogue. An empty table is written when the file existed or the
    // table changed. A file with stations that did not fit, or one that could not be read whole, is
    // copied first, and a failed copy fails the save: no station is dropped without its copy.
    WriteOutcome save(const StationTable& table);
    // Writes the table to a file the user chose instead of the catalogue.
    WriteOutcome saveAs(const StationTable& table, const std::string& path);

    // The table to the recovery file, beside the catalogue or else in the user's data folder.
    RecoveryOutcome saveRecovery(const StationTable& table);
    // A recovery file an earlier run left; empty when there is none.
    std::string findRecovery();
    // Takes the recovery file's stations in place of the table; false when it cannot be read.
    // The file goes once the catalogue has been saved.
    bool loadRecovery(StationTable& table, const std::string& path);

private:
    bool keepWholeFile(const std::string& today);
    bool keepDamagedFile();
    // Copies the catalogue to the first free name of base, base-2, base-3, ... (or finds a copy of
    // it made there before); false with the problem in words when it cannot.
    bool copyAside(const std::string& base, std::string& copyPath, std::string& problem);
    // The stations' identities beside the catalogue, written when they differ from the disk's.
    void saveIds(const StationTable& table);
    // The texts the records cannot hold, beside the catalogue, written when they differ from the disk's.
    void saveTexts(const StationTable& table);
    std::string m_today;

    ICatalogueFiles& m_files;
    std::string m_cataloguePath;
    std::string m_programFolder;
    std::string m_userDataFolder;
    std::string m_loaded;  // the table as loaded, encoded
    bool m_existed = false;
    std::uintmax_t m_notLoaded = 0;
    std::string m_backupPath;
    std::string m_backupProblem;
    bool m_damaged = false;
    int m_recovered = 0;
    std::string m_damagedCopy;
    std::string m_damagedProblem;
    std::string m_recoveryTaken;
    std::string m_idsOnDisk;
    std::string m_textsOnDisk;
};
