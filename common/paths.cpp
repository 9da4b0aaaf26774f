#include "common/paths.h"

std::string addbackslash(std::string_view path)
{
    std::string result(path);
    if (!result.empty() && result.back() != pathseparator)
        result += pathseparator;
    return result;
}

std::string joinpath(std::string_view folder, std::string_view name)
{
    return addbackslash(folder) + std::string(name);
}
