#pragma once
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

// The median of timings in milliseconds; -1 marks a round that gave none and is left out. 0 when
// no timing is left.
inline double medianMs(std::vector<qint64> values)
{
    std::erase(values, -1);
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? static_cast<double>(values[n / 2]) : static_cast<double>(values[n / 2 - 1] + values[n / 2]) / 2.0;
}
