#pragma once
#include <optional>
#include <string>
#include <string_view>

// The port to the per-user store of string settings (one key of named string values).
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    // True when the key exists at all.
    virtual bool exists() const = 0;
    // A value as text; nullopt when it is missing.
    virtual std::optional<std::string> read(std::string_view name) const = 0;

    // Opens the key for writing, creating it; false when that fails (nothing is written then).
    virtual bool beginWrite() = 0;
    virtual void write(std::string_view name, std::string_view value) = 0;
    // Puts what was written on disk; false when that failed.
    virtual bool endWrite() = 0;
};
