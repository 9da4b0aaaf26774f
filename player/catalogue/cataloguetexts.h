#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// What the player tells the user about the catalogue file. Paths are shown as they are.

// The answers offered when the stations could not be saved at shut-down.
inline constexpr std::string_view retrytext = "Retry";
inline constexpr std::string_view saveastext = "Save as\u2026";
inline constexpr std::string_view discardtext = "Discard";
inline constexpr std::string_view saveascaption = "Save the stations as";

// The stations could not be written to path, for reason.
std::string savefailedtext(const std::string& path, const std::string& reason);

// The line for the system log when a save failed with no one to ask: where the stations went
// instead (recoverypath), or why they could not be kept at all (recoveryproblem).
std::string unattendedsavetext(const std::string& path, const std::string& reason, const std::string& recoverypath,
                               const std::string& recoveryproblem);

// A failed save that loses nothing (the table is as loaded): for the log only.
std::string harmlesssavefailuretext(const std::string& path, const std::string& reason);

// The start-up question when an earlier run left its stations in a recovery file.
std::string recoveryoffertext(const std::string& recoverypath);
std::string recoveryunreadabletext(const std::string& recoverypath);

// The start-up notice for a catalogue with more stations than the list holds.
std::string notloadedtext(std::uintmax_t notloaded, const std::string& cataloguepath, const std::string& backuppath,
                          const std::string& backupproblem);
