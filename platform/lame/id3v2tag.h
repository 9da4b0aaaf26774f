#pragma once
#include "recorder/logic/recordingtags.h"

#include <vector>

// An ID3v2.4 tag of the recording's tags, every text in UTF-8: title (TIT2), artist (TPE1), album
// (TALB), date (TDRC), encoder (TSSE) and the input as a user text "INPUT" (TXXX). Empty fields
// are left out.
std::vector<unsigned char> makeId3v2Tag(const RecordingTags& tags);

// The ID3v1 tag that closes every MP3 recording: "TAG", zero bytes, and 255 as the genre (none).
std::vector<unsigned char> makeEmptyId3v1Tag();
