/*
 * Carries the recorder's choices between the settings store and the struct the window holds.
 * Reading goes over the caller's defaults: format, quality and edges change only when the store
 * has text for them. Writing happens between beginWrite and endWrite, and is skipped when
 * beginWrite refuses.
 */
#include "recorder/logic/recordersettings.h"

#include "recorder/logic/commandline.h"
#include "recorder/logic/outputformats.h"

namespace {

std::string nonempty(const ISettingsStore& store, std::string_view name)
{
    return store.read(name).value_or(std::string{});
}

// Reads one edge; false when its text is not a number, which ends the reading of the edges.
bool readedge(const ISettingsStore& store, std::string_view name, std::optional<int>& edge)
{
    const std::string text = nonempty(store, name);
    if (text.empty())
        return true;
    const auto value = strtoint(text);
    if (!value)
        return false;
    edge = *value;
    return true;
}

}  // namespace

void readsettings(const ISettingsStore& store, TRecorderSettings& settings, std::span<const OutputFormat> formats)
{
    if (!store.exists())
        return;
    if (const std::string type = nonempty(store, "SaveAsType"); !type.empty())
        settings.saveastype = formatForStoredValue(formats, type).id;
    // Text other than 0 and 1 counts as excellent, so 2 and 7 both give it.
    if (const std::string quality = nonempty(store, "Quality"); !quality.empty())
        settings.quality = quality == "0" ? TQuality::low : quality == "1" ? TQuality::high : TQuality::excellent;
    settings.devicename = nonempty(store, "InputDeviceName");
    // A missing Left still lets Top be read, while a Left of "abc" leaves both edges as they were.
    if (readedge(store, "Left", settings.left))
        readedge(store, "Top", settings.top);
}

void writesettings(ISettingsStore& store, const TRecorderSettings& settings)
{
    if (!store.beginWrite())
        return;
    store.write("Left", std::to_string(settings.left.value_or(0)));
    store.write("Top", std::to_string(settings.top.value_or(0)));
    store.write("InputDeviceName", settings.devicename);
    store.write("SaveAsType", storedValueOf(settings.saveastype));
    // The enum's number is stored: high becomes 1, which readsettings turns back into high.
    // Renumbering TQuality would change what stored settings mean.
    store.write("Quality", std::to_string(static_cast<int>(settings.quality)));
    store.endWrite();
}
