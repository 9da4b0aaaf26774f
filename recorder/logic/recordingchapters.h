#pragma once
#include "recorder/logic/recordingtags.h"

#include <functional>
#include <string>
#include <vector>

// One chapter of a recording: what played from this frame on (48000 a second) until the next.
struct RecordingChapter {
    long long frame = 0;
    std::string title;

    bool operator==(const RecordingChapter&) const = default;
};

// The chapters as a file carries them, for a recording of this many frames: in order of their
// start, none at or past the end, and of several that start on the same frame only the last told.
std::vector<RecordingChapter> tidyChapters(std::vector<RecordingChapter> chapters, long long frames);

// A cue sheet of the chapters for the audio file of that name (the sheet's own folder), UTF-8 with
// CRLF line ends: one track per chapter, its index in minutes, seconds and frames of 1/75 s.
std::string makeCueSheet(const std::string& audioFileName, const RecordingTags& tags,
                         const std::vector<RecordingChapter>& chapters);

// The chapters as a file with limited room lists them: all of them when they fit; otherwise as
// many of the first as fit, then one more chapter, from where the first left out starts, whose
// title says how many titles are not listed. `fits` tells whether a list fits. Empty when not even
// that closing chapter fits.
std::vector<RecordingChapter> chaptersWithinRoom(const std::vector<RecordingChapter>& chapters,
                                                 const std::function<bool(const std::vector<RecordingChapter>&)>& fits);

// The title of the closing chapter that stands for that many titles not listed.
std::string titlesNotListed(std::size_t count);
