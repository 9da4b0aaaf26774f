#pragma once
#include "player/catalogue/cataloguefile.h"

#include <cstdint>
#include <string>

// The name under which a catalogue with more stations than the table holds is kept whole:
// "stations.dat.bak-<date>" beside it.
std::string backuppathfor(const std::string& cataloguepath, const std::string& date);

// A failed save with no one to ask goes here: beside the catalogue, else in the user's data
// folder (when there is one).
std::string recoverypathbeside(const std::string& cataloguepath);
std::string recoverypathin(const std::string& userdatafolder);

// What a recovery save came to: the file written, or why neither place took it.
struct TRecoveryOutcome {
    bool ok = false;
    std::string path;
    std::string reason;
};

// The catalogue's life on disk over one run: the load, the whole copy of a file larger than the
// table, the save (an empty table included, where that is a real change) and the recovery file of
// a save that failed while no one could be asked.
class TCatalogueKeeper {
public:
    TCatalogueKeeper(ICatalogueFiles& files, std::string cataloguepath, std::string programfolder,
                     std::string userdatafolder);

    // loaddb with the stations' identities kept beside the catalogue, then what the run must know of the file. When
    // stations did not fit, the whole file is copied beside it (today names the copy) before anything can be written
    // over it.
    void load(TStationTable& table, const std::string& today);

    const std::string& cataloguepath() const { return Fcataloguepath; }
    // Stations in the file beyond the table's room.
    std::uintmax_t notloaded() const { return Fnotloaded; }
    // Where the whole file is kept; empty while no copy was made.
    const std::string& backuppath() const { return Fbackuppath; }
    // Why the copy could not be made; empty when it was made or was not needed.
    const std::string& backupproblem() const { return Fbackupproblem; }

    // The table differs from the catalogue as loaded.
    bool changed(const TStationTable& table) const;
    // A failed save would lose something: the table changed, or the file holds stations that did
    // not fit (the save's copy of them may not be made yet).
    bool wouldlose(const TStationTable& table) const;

    // Writes the table over the catalogue. An empty table is written when the file existed or the
    // table changed. A file with stations that did not fit is copied first, and a failed copy fails
    // the save: no station is dropped without its copy.
    TWriteOutcome save(const TStationTable& table);
    // Writes the table to a file the user chose instead of the catalogue.
    TWriteOutcome saveas(const TStationTable& table, const std::string& path);

    // The table to the recovery file, beside the catalogue or else in the user's data folder.
    TRecoveryOutcome saverecovery(const TStationTable& table);
    // A recovery file an earlier run left; empty when there is none.
    std::string findrecovery();
    // Takes the recovery file's stations in place of the table; false when it cannot be read.
    // The file goes once the catalogue has been saved.
    bool loadrecovery(TStationTable& table, const std::string& path);

private:
    bool keepwholefile(const std::string& today);
    // The stations' identities beside the catalogue, written when they differ from the disk's.
    void saveIds(const TStationTable& table);
    std::string Ftoday;

    ICatalogueFiles& Ffiles;
    std::string Fcataloguepath;
    std::string Fprogramfolder;
    std::string Fuserdatafolder;
    std::string Floaded;  // the table as loaded, encoded
    bool Fexisted = false;
    std::uintmax_t Fnotloaded = 0;
    std::string Fbackuppath;
    std::string Fbackupproblem;
    std::string Frecoverytaken;
    std::string m_idsOnDisk;
};
