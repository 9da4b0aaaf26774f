#include "player/catalogue/cataloguetexts.h"

#include "player/catalogue/stationtable.h"

namespace {
std::string stationsword(std::uintmax_t count)
{
    return std::to_string(count) + (count == 1 ? " station" : " stations");
}
}

std::string savefailedtext(const std::string& path, const std::string& reason)
{
    return "The stations could not be saved to\n" + path + "\n\nReason: " + reason +
        "\n\nRetry, save them to another file, or discard them (the changes of this session are lost)?";
}

std::string unattendedsavetext(const std::string& path, const std::string& reason, const std::string& recoverypath,
                               const std::string& recoveryproblem)
{
    std::string text = "tarntvradio: the stations could not be saved to " + path + ": " + reason;
    if (!recoverypath.empty())
        return text + "; they were kept in " + recoverypath + " and are offered at the next start";
    return text + "; they could not be kept elsewhere either (" + recoveryproblem + ")";
}

std::string harmlesssavefailuretext(const std::string& path, const std::string& reason)
{
    return "tarntvradio: the stations could not be saved to " + path + ": " + reason +
        "; nothing had changed since they were loaded";
}

std::string recoveryoffertext(const std::string& recoverypath)
{
    return "The stations could not be saved when the player last ended. They were kept in\n" + recoverypath +
        "\n\nLoad them now? (No keeps the file; it is offered again at the next start.)";
}

std::string recoveryunreadabletext(const std::string& recoverypath)
{
    return "The stations kept in\n" + recoverypath + "\ncould not be read; the file is left as it is.";
}

std::string notloadedtext(std::uintmax_t notloaded, const std::string& cataloguepath, const std::string& backuppath,
                          const std::string& backupproblem)
{
    std::string text = stationsword(notloaded) + " of\n" + cataloguepath + "\ndid not fit: the station list holds " +
        std::to_string(maxstations) + ".";
    if (!backuppath.empty())
        return text + "\n\nThe full file is kept as\n" + backuppath;
    return text + "\n\nThe full file could not be kept (" + backupproblem +
        "); the stations are not saved over it until it can be.";
}
