#pragma once
#include <string>

// The texts of the main window's two message lines.

// The error line puts the reason first: failures read "<what failed>: <reason>", and the
// reason is what a line cut at its right end must still show.
std::string errorline(const std::string& failure);

// The lost-sound line: a short label with the count, and its tool tip.
std::string lostsoundtext(long long count);
std::string lostsoundhint(long long count);

// The recording folder could not be made or written, so recordings go to another folder.
std::string folderfallbacktext(const std::string& folder, const std::string& fallback, const std::string& reason);
// The recording folder cannot be made or written, and no other folder takes the recordings.
std::string folderUnwritableText(const std::string& folder, const std::string& reason);

// A later start handed minutes to a recorder that records: its recording goes on.
std::string recordingRunsText();
// The last recording's file is still being completed: nothing new starts yet.
std::string lastRecordingBusyText();
// The chosen input is not among the sound server's sources, so nothing is recorded.
std::string missingInputText(const std::string& description);
// Asked before an interactive start whose chosen input is not there.
std::string recordDefaultQuestion(const std::string& description);

// The sound the server dropped, in seconds with one decimal: "Lost: 3.0 s", and its tool tip.
std::string lostSecondsText(long long frames);
std::string lostSecondsHint(long long frames);
