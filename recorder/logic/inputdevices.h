#pragma once
#include <optional>
#include <string>
#include <vector>

// Choosing the capture source. A source is identified by the sound server's name for it; its
// description is what the user sees and what the settings keep.

struct TCaptureSource {
    std::string name;  // empty: the server's default source
    std::string description;
    bool operator==(const TCaptureSource&) const = default;
};

// The first source of that exact description (case matters); nullopt when none bears it.
std::optional<int> finddevice(const std::vector<std::string>& descriptions, const std::string& devicename);

// The row the input dialog opens with: the last device of the saved name, else row 0 when there
// are two or more devices; nullopt for no selection.
std::optional<int> initialrow(const std::vector<std::string>& descriptions, const std::string& devicename);

inline constexpr int dialogcancel = 2;

// The dialog's result for OK: 100 + the row, 99 with no row selected.
int okresult(std::optional<int> row);

// The source a dialog result chooses from the list the dialog showed, or nullopt when nothing
// changes (Cancel, and OK with no row or a row the list lacks).
std::optional<TCaptureSource> choicefor(int result, const std::vector<TCaptureSource>& shown);

// The choice the saved description names at start-up. A description the server does not list now
// (no server yet, the device unplugged or renamed) is kept: it is found when it comes back, and
// until then a recording says that it is missing rather than taking another input.
TCaptureSource choiceatstartup(const std::vector<TCaptureSource>& current, const std::string& devicename);

// The chosen source as the current list has it: by its server name, else by its description (a
// source that came back under another name). The default source needs no list; nullopt when the
// chosen source is not there.
std::optional<TCaptureSource> resolvesource(const std::vector<TCaptureSource>& current, const TCaptureSource& chosen);

// The description of the chosen source when the server lists sources but not this one; nullopt
// when it is there or is the default source, and when there is no list (no server: the recording
// itself then says why it cannot start).
std::optional<std::string> missingSource(const std::vector<TCaptureSource>& current, const TCaptureSource& chosen);

// What the window says it records: the chosen source's description (marked when it is not
// there), or the default input.
std::string inputLabelText(const TCaptureSource& chosen, bool missing);
// The mark after the description of a chosen source that is not there.
inline constexpr const char* missingInputMark = "(not available)";

std::vector<std::string> descriptionsof(const std::vector<TCaptureSource>& sources);
