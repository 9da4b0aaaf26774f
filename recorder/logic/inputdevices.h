#pragma once
#include <optional>
#include <string>
#include <vector>

// Choosing the capture device by its name.

// The first device of that exact name (case matters); nullopt when none bears it.
std::optional<int> finddevice(const std::vector<std::string>& names, const std::string& devicename);

// The row the input dialog opens with: the last device of the saved name, else row 0 when there
// are two or more devices; nullopt for no selection.
std::optional<int> initialrow(const std::vector<std::string>& names, const std::string& devicename);

inline constexpr int dialogcancel = 2;

// The dialog's result for OK: 100 + the row, 99 with no row selected.
int okresult(std::optional<int> row);

// What a dialog result does to the recorder's device: the new index and name, or nullopt when
// nothing changes (Cancel, and OK with no row, which names no device).
struct TDeviceChoice {
    int index = 0;
    std::string devicename;
};
std::optional<TDeviceChoice> choicefor(int result, const std::vector<std::string>& startupnames);
