/*
 * Keeps settings in a map in memory and logs the names read and written. A forwarder is a second
 * store that passes its calls to the first, so an owner can hold and destroy it while the values
 * and logs stay with the test.
 */
#pragma once
#include "common/settingsstore.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Settings kept in memory; records the names read and the names written, in order.
class TFakeSettingsStore final : public ISettingsStore {
public:
    bool present = true;
    bool writable = true;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    mutable std::vector<std::string> reads;
    std::vector<std::string> writes;

    bool exists() const override { return present; }
    std::optional<std::string> read(std::string_view name) const override
    {
        // Logged before the lookup, so names without a value appear as well.
        reads.emplace_back(name);
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool beginWrite() override
    {
        // A granted write makes the store exist even when no value follows; a refused one leaves
        // present as it was.
        if (writable)
            present = true;
        return writable;
    }
    void write(std::string_view name, std::string_view value) override
    {
        writes.emplace_back(name);
        values[std::string(name)] = std::string(value);
        present = true;
    }
    bool endWrite() override { return true; }

    // A store to hand to an owner (a window) while the test keeps this one to look into.
    std::unique_ptr<ISettingsStore> forwarder();
};

namespace fakesettings {
class TForwarder final : public ISettingsStore {
public:
    explicit TForwarder(TFakeSettingsStore& store) : Fstore(store) {}
    bool exists() const override { return Fstore.exists(); }
    std::optional<std::string> read(std::string_view name) const override { return Fstore.read(name); }
    bool beginWrite() override { return Fstore.beginWrite(); }
    void write(std::string_view name, std::string_view value) override { Fstore.write(name, value); }
    bool endWrite() override { return Fstore.endWrite(); }

private:
    // Not owned: the fake store must outlive its forwarders.
    TFakeSettingsStore& Fstore;
};
}

// Defined after TForwarder because make_unique needs the complete type.
inline std::unique_ptr<ISettingsStore> TFakeSettingsStore::forwarder()
{
    return std::make_unique<fakesettings::TForwarder>(*this);
}
