/*
 * Puts a recording's chapters into the shape its files need: sorted and cleaned, written out as a
 * cue sheet, or shortened to fit limited room. makeCueSheet and chaptersWithinRoom take the
 * chapters in the order given, so they count on a list already in order of start, as tidyChapters
 * returns it.
 */
#include "recorder/logic/recordingchapters.h"

#include "recorder/logic/recorderports.h"

#include <algorithm>
#include <cstdio>

std::vector<RecordingChapter> tidyChapters(std::vector<RecordingChapter> chapters, long long frames)
{
    // The sort must be stable: chapters on the same frame keep the order they were told in, and
    // the loop below lets the later one replace the earlier.
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const RecordingChapter& a, const RecordingChapter& b) { return a.frame < b.frame; });
    std::vector<RecordingChapter> tidy;
    for (RecordingChapter& chapter : chapters) {
        if (chapter.frame < 0 || chapter.frame >= frames)
            continue;
        if (!tidy.empty() && tidy.back().frame == chapter.frame)
            tidy.back() = std::move(chapter);
        else
            tidy.push_back(std::move(chapter));
    }
    return tidy;
}

namespace {

// A cue sheet's quoted text holds no quotation marks.
std::string quoted(const std::string& text)
{
    std::string plain = plainTagText(text);
    std::replace(plain.begin(), plain.end(), '"', '\'');
    return "\"" + plain + "\"";
}

}  // namespace

std::string makeCueSheet(const std::string& audioFileName, const RecordingTags& tags,
                         const std::vector<RecordingChapter>& chapters)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name stays.
    const std::string name = audioFileName.substr(audioFileName.find_last_of('/') + 1);
    std::string sheet;
    if (!tags.artist.empty())
        sheet += "PERFORMER " + quoted(tags.artist) + "\r\n";
    if (!tags.title.empty())
        sheet += "TITLE " + quoted(tags.title) + "\r\n";
    sheet += "FILE " + quoted(name) + " WAVE\r\n";
    int track = 0;
    for (const RecordingChapter& chapter : chapters) {
        // Multiplied before dividing, so that parts of a second survive: frame 3000000 at 48000 a
        // second gives 4687, which is 62 s and 37 frames, written as 01:02:37.
        const long long cueFrames = chapter.frame * 75 / framespersecond;
        char line[64];
        std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\r\n", ++track);
        sheet += line;
        sheet += "    TITLE " + quoted(chapter.title) + "\r\n";
        std::snprintf(line, sizeof line, "    INDEX 01 %02lld:%02lld:%02lld\r\n", cueFrames / 75 / 60,
                      cueFrames / 75 % 60, cueFrames % 75);
        sheet += line;
    }
    return sheet;
}

std::string titlesNotListed(std::size_t count)
{
    return "(" + std::to_string(count) + (count == 1 ? " more title" : " more titles") + " not listed)";
}

std::vector<RecordingChapter> chaptersWithinRoom(const std::vector<RecordingChapter>& chapters,
                                                 const std::function<bool(const std::vector<RecordingChapter>&)>& fits)
{
    if (chapters.empty() || fits(chapters))
        return chapters;
    // The most chapters that fit with the closing one, found from the most down.
    for (std::size_t kept = chapters.size() - 1;; --kept) {
        // Of 5 chapters the first try lists 4 and closes at the fifth's frame for 1 title; the
        // next lists 3 and closes at the fourth's frame for 2.
        std::vector<RecordingChapter> listed(chapters.begin(), chapters.begin() + static_cast<std::ptrdiff_t>(kept));
        listed.push_back({chapters[kept].frame, titlesNotListed(chapters.size() - kept)});
        if (fits(listed))
            return listed;
        // Tested before the count goes down, as an unsigned 0 would wrap.
        if (kept == 0)
            return {};
    }
}
