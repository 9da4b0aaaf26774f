#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// What the player tells the user about the catalogue file. Paths are shown as they are.

// The answers offered when the stations could not be saved at shut-down.
inline constexpr std::string_view retryText = "Retry";
inline constexpr std::string_view saveAsText = "Save as\u2026";
inline constexpr std::string_view discardText = "Discard";
inline constexpr std::string_view saveAsCaption = "Save the stations as";

// The stations could not be written to path, for reason.
std::string saveFailedText(const std::string& path, const std::string& reason);

// The status bar's word when a change could not be saved as it was made.
std::string autosaveFailedText(const std::string& path, const std::string& reason);

// Edit > Undo as it names the action it takes back ("&Undo" when there is none), the status bar's
// word once it is taken back, and after a delete how to take it back.
std::string undoActionText(const std::string& action);
std::string undoneText(const std::string& action);
std::string deletedText(const std::string& name);

// The line for the system log when a save failed with no one to ask: where the stations went
// instead (recoveryPath), or why they could not be kept at all (recoveryProblem).
std::string unattendedSaveText(const std::string& path, const std::string& reason, const std::string& recoveryPath,
                               const std::string& recoveryProblem);

// A failed save that loses nothing (the table is as loaded): for the log only.
std::string harmlessSaveFailureText(const std::string& path, const std::string& reason);

// The start-up question when an earlier run left its stations in a recovery file.
std::string recoveryOfferText(const std::string& recoveryPath);
std::string recoveryUnreadableText(const std::string& recoveryPath);

// The start-up notice for a catalogue with more stations than the list holds.
std::string notLoadedText(std::uintmax_t notLoaded, const std::string& cataloguePath, const std::string& backupPath,
                          const std::string& backupProblem);

// The start-up notice for a catalogue that could not be read whole: how many stations were
// recovered, and where the file is kept as it was (or why it could not be kept).
std::string damagedText(int recovered, const std::string& cataloguePath, const std::string& copyPath,
                        const std::string& copyProblem);
