#pragma once
#include "player/catalogue/cataloguefiles.h"

// The catalogue on the real disk; replacefile writes beside the old file and renames it into
// place only when complete (QSaveFile).
class TQtCatalogueFiles final : public ICatalogueFiles {
public:
    std::optional<std::string> readfile(const std::string& path, std::size_t maxbytes) override;
    std::optional<std::uintmax_t> filesize(const std::string& path) override;
    TWriteOutcome replacefile(const std::string& path, std::string_view contents) override;
    TWriteOutcome copyfile(const std::string& from, const std::string& to) override;
    bool removefile(const std::string& path) override;
};
