/*
 * Joins folder and name with one separator; an empty folder gives the bare name, not "/name".
 */
#include "common/paths.h"

std::string addTrailingSeparator(std::string_view path)
{
    std::string result(path);
    if (!result.empty() && result.back() != pathSeparator)
        result += pathSeparator;
    return result;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    return addTrailingSeparator(folder) + std::string(name);
}
