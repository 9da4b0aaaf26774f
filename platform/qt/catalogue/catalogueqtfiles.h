#pragma once
#include "player/catalogue/cataloguefiles.h"

// The catalogue on the real disk; replaceFile writes beside the old file and renames it into
// place only when complete (QSaveFile).
class QtCatalogueFiles final : public ICatalogueFiles {
public:
    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) override;
    std::optional<std::uintmax_t> fileSize(const std::string& path) override;
    WriteOutcome replaceFile(const std::string& path, std::string_view contents) override;
    WriteOutcome copyFile(const std::string& from, const std::string& to) override;
    bool removeFile(const std::string& path) override;
};
