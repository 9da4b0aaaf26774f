#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a write ended: done, or failed with the system's reason in words.
struct WriteOutcome {
    bool ok = true;
    std::string reason;

    static WriteOutcome failed(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// The port through which the catalogue reaches the disk.
class ICatalogueFiles {
public:
    virtual ~ICatalogueFiles() = default;

    // At most maxBytes from the start of the file; nullopt when it cannot be opened.
    // A read error part way gives what was read before it.
    virtual std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) = 0;

    // The size of the file in bytes; nullopt when there is no file of that name.
    virtual std::optional<std::uintmax_t> fileSize(const std::string& path) = 0;

    // Puts the contents in place of the file only once they are completely written, so a failure
    // part way leaves the previous file as it was.
    virtual WriteOutcome replaceFile(const std::string& path, std::string_view contents) = 0;

    // Copies a file to a new name; an existing file of that name is never overwritten (a failure).
    virtual WriteOutcome copyFile(const std::string& from, const std::string& to) = 0;

    // False when the file could not be removed (or was not there).
    virtual bool removeFile(const std::string& path) = 0;
};
