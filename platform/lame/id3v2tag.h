#pragma once
#include "recorder/logic/recordingchapters.h"
#include "recorder/logic/recordingtags.h"

#include <cstddef>

#include <vector>

// An ID3v2.4 tag of the recording's tags, every text in UTF-8: title (TIT2), artist (TPE1), album
// (TALB), date (TDRC), encoder (TSSE) and the input as a user text "INPUT" (TXXX). Empty fields
// are left out. The chapters of a recording of that many frames (48000 a second) follow as CHAP
// frames with their titles, listed in order by one CTOC frame. With a size, the tag is padded to
// exactly that many bytes, and the last chapters that would not fit are left out.
std::vector<unsigned char> makeId3v2Tag(const RecordingTags& tags, const std::vector<RecordingChapter>& chapters = {},
                                        long long frames = 0, std::size_t size = 0);

// The ID3v1 tag that closes every MP3 recording: "TAG", zero bytes, and 255 as the genre (none).
std::vector<unsigned char> makeEmptyId3v1Tag();
