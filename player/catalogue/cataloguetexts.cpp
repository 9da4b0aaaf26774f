/*
 * Puts the outcome of loading, saving and recovering the station catalogue into English for
 * dialogs, the status bar, the Undo menu and the log. Each function joins its arguments into fixed
 * wording, opens no file and keeps no state. Where a function takes both a path and a problem, the
 * path decides: when it is not empty the copy exists and the problem is ignored, so a caller can
 * pass both as they are.
 */
#include "player/catalogue/cataloguetexts.h"

#include "player/catalogue/stationtable.h"

namespace {
std::string stationsWord(std::uintmax_t count)
{
    // Only 1 takes the singular, so 0 gives "0 stations".
    return std::to_string(count) + (count == 1 ? " station" : " stations");
}
}

std::string saveFailedText(const std::string& path, const std::string& reason)
{
    return "The stations could not be saved to\n" + path + "\n\nReason: " + reason +
        "\n\nRetry, save them to another file, or discard them (the changes of this session are lost)?";
}

std::string autosaveFailedText(const std::string& path, const std::string& reason)
{
    return "The stations could not be saved to " + path + ": " + reason +
        ". They are saved again at the next change and when the player ends.";
}

std::string undoActionText(const std::string& action)
{
    // The ampersand marks the menu's access key; an empty action leaves the bare item.
    return action.empty() ? std::string("&Undo") : "&Undo " + action;
}

std::string undoneText(const std::string& action)
{
    return "Undone: " + action + ".";
}

std::string deletedText(const std::string& name)
{
    return "\u201C" + name + "\u201D deleted. Edit > Undo (Ctrl+Z) brings it back.";
}

std::string unattendedSaveText(const std::string& path, const std::string& reason, const std::string& recoveryPath,
                               const std::string& recoveryProblem)
{
    std::string text = "tarntvradio: the stations could not be saved to " + path + ": " + reason;
    if (!recoveryPath.empty())
        return text + "; they were kept in " + recoveryPath + " and are offered at the next start";
    return text + "; they could not be kept elsewhere either (" + recoveryProblem + ")";
}

std::string harmlessSaveFailureText(const std::string& path, const std::string& reason)
{
    return "tarntvradio: the stations could not be saved to " + path + ": " + reason +
        "; nothing had changed since they were loaded";
}

std::string recoveryOfferText(const std::string& recoveryPath)
{
    return "The stations could not be saved when the player last ended. They were kept in\n" + recoveryPath +
        "\n\nLoad them now? (No keeps the file; it is offered again at the next start.)";
}

std::string recoveryUnreadableText(const std::string& recoveryPath)
{
    return "The stations kept in\n" + recoveryPath + "\ncould not be read; the file is left as it is.";
}

std::string notLoadedText(std::uintmax_t notLoaded, const std::string& cataloguePath, const std::string& backupPath,
                          const std::string& backupProblem)
{
    // The limit is taken from the table's own constant, so the notice follows when that changes.
    std::string text = stationsWord(notLoaded) + " of\n" + cataloguePath + "\ndid not fit: the station list holds " +
        std::to_string(maxStations) + ".";
    if (!backupPath.empty())
        return text + "\n\nThe full file is kept as\n" + backupPath;
    // This promise rests on CatalogueKeeper::save, which fails while the copy cannot be made; the
    // two must change together.
    return text + "\n\nThe full file could not be kept (" + backupProblem +
        "); the stations are not saved over it until it can be.";
}

std::string damagedText(int recovered, const std::string& cataloguePath, const std::string& copyPath,
                        const std::string& copyProblem)
{
    std::string text = "The station file\n" + cataloguePath + "\ncould not be read whole: it is damaged. ";
    // Noun and verb agree with the count: 1 gives "1 station was recovered", 5 gives "5 stations
    // were recovered". The count must not be negative, since the cast would turn it into a huge
    // number.
    text += recovered == 0 ? std::string("No station could be recovered from it.")
                           : stationsWord(static_cast<std::uintmax_t>(recovered)) +
            (recovered == 1 ? " was" : " were") + " recovered from it.";
    if (!copyPath.empty())
        return text + "\n\nThe file as it was is kept as\n" + copyPath;
    return text + "\n\nThe file could not be kept (" + copyProblem +
        "); the stations are not saved over it until it can be.";
}
