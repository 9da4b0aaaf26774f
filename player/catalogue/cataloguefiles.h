#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The port through which the catalogue reaches the disk.
class ICatalogueFiles {
public:
    virtual ~ICatalogueFiles() = default;

    // At most maxbytes from the start of the file; nullopt when it cannot be opened.
    // A read error part way gives what was read before it.
    virtual std::optional<std::string> readfile(const std::string& path, std::size_t maxbytes) = 0;

    // Puts the contents in place of the file only once they are completely written, so a failure
    // part way leaves the previous file as it was. False when it failed.
    virtual bool replacefile(const std::string& path, std::string_view contents) = 0;
};
