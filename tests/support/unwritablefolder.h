#pragma once
// Makes a folder unwritable for this process while the object lives. Root ignores permissions,
// so as root the folder gets the immutable attribute, or else a read-only bind mount over it;
// any other user loses the write permission.
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Runs a program with its arguments (no shell); true when it ends with status 0.
inline bool runprogram(const std::vector<std::string>& arguments)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stderr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TUnwritableFolder {
public:
    explicit TUnwritableFolder(std::string folder) : Ffolder(std::move(folder))
    {
        if (::geteuid() == 0) {
            if (runprogram({"chattr", "+i", Ffolder}))
                Fhow = "immutable";
            else if (runprogram({"mount", "--bind", Ffolder, Ffolder}) &&
                     runprogram({"mount", "-o", "remount,bind,ro", Ffolder}))
                Fhow = "read-only bind";
        } else if (::chmod(Ffolder.c_str(), 0555) == 0) {
            Fhow = "permissions";
        }
        Fok = !Fhow.empty() && !canwrite();
    }
    ~TUnwritableFolder() { release(); }
    TUnwritableFolder(const TUnwritableFolder&) = delete;
    TUnwritableFolder& operator=(const TUnwritableFolder&) = delete;

    // True when the folder really refuses a new file.
    bool ok() const { return Fok; }
    const std::string& how() const { return Fhow; }

    // Writable again (before the object ends, when a test needs it).
    void release()
    {
        if (Fhow == "immutable")
            runprogram({"chattr", "-i", Ffolder});
        else if (Fhow == "read-only bind")
            runprogram({"umount", Ffolder});
        else if (Fhow == "permissions")
            ::chmod(Ffolder.c_str(), 0755);
        Fhow.clear();
    }

private:
    bool canwrite() const
    {
        const std::string probe = Ffolder + "/.write-probe";
        const bool made = std::ofstream(probe).good();
        if (made)
            std::remove(probe.c_str());
        return made;
    }

    std::string Ffolder;
    std::string Fhow;
    bool Fok = false;
};

}  // namespace testsupport
