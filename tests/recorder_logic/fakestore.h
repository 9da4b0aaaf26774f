/*
 * Holds settings in a map and lets a test play a store that is missing or refuses to be written.
 */
#pragma once
#include "common/settingsstore.h"

#include <map>
#include <string>
#include <vector>

// Settings kept in memory; records the order of the writes.
class TFakeStore final : public ISettingsStore {
public:
    bool present = true;
    bool writable = true;
    // std::less<> lets read() search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> order;

    bool exists() const override { return present; }
    std::optional<std::string> read(std::string_view name) const override
    {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    bool beginwrite() override
    {
        // A begun write makes the store exist, even when no value follows.
        if (writable)
            present = true;
        return writable;
    }
    void write(std::string_view name, std::string_view value) override
    {
        values[std::string(name)] = std::string(value);
        // A name written twice appears twice here, while values keeps only the last value.
        order.emplace_back(name);
    }
    bool endwrite() override { return true; }
};
