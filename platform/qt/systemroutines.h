#pragma once
#include <string>

class QWidget;

// Routines both programs share that ask the system: waiting with the event loop running, fonts,
// folders and files, help pages, and the local time.

// Waits the given milliseconds while the event loop keeps running.
void delay(int milliseconds);

// Gives the window "Segoe UI" one point larger when that font is installed and not already used.
void useSegoeUi(QWidget& window);

// The folder of the running executable, with a trailing separator; fixed for the run.
std::string programFolder();

// A program's help page: next to the program when it is there, else in the program's folder of the
// install's data folder (share/<dataFolder>); the first place when neither holds it.
std::string helpFile(const std::string& name, const std::string& dataFolder);

// The user's data folder (XDG data home), empty when the system cannot give it.
std::string dataHomeFolder();

// The user's documents folder, empty when the system cannot give it.
std::string documentsFolder();

// True when the path, less one trailing separator, names an existing folder.
bool folderExists(const std::string& path);

// True when the file exists.
bool fileExists(const std::string& path);

// Creates one folder; true when it exists afterwards.
bool createFolder(const std::string& path);

// Creates the folder and every missing folder above it; empty when it exists afterwards, else
// the system's reason.
std::string createFolders(const std::string& path);

// True when the mount holding the path is on a block device marked removable in sysfs.
// sysRoot is for tests; the system's is "/sys".
bool isRemovableDrive(const std::string& path, const std::string& sysRoot = "/sys");

// The local date and time in days since 1899-12-30 00:00 (common/tdatetime.h).
double localNow();
