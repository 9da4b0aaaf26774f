#include "recorder/logic/recordingtags.h"

#include <cstdio>

RecordingTags makeRecordingTags(const std::string& station, const std::string& inputName, const CivilTime& start)
{
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", start.year, start.month, start.day);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", start.hour, start.minute);
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, ":%02d", start.second);
    RecordingTags tags;
    const std::string& name = station.empty() ? inputName : station;
    tags.title = (name.empty() ? std::string() : name + " ") + date + " " + time;
    tags.artist = station;
    tags.album = station;
    tags.date = std::string(date) + "T" + time + seconds;
    tags.inputName = inputName;
    return tags;
}
