/*
 * Decides whether a test lacking a component fails or is skipped, depending on the CI environment
 * variable.
 */
#pragma once
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

// Under CI a missing component is a failure; on a developer's machine the test is skipped.
inline bool runningunderci()
{
    // getenv gives null when the variable is unset, so that is tested before the string_view is
    // built. Only the exact text "true" counts; "1" does not.
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

// FAIL and GTEST_SKIP both return from the current function, so this belongs directly in a test
// body or another void function.
#define TARN_REQUIRE_COMPONENT(available, what)                                                                        \
    do {                                                                                                               \
        if (!(available)) {                                                                                            \
            if (runningunderci())                                                                                      \
                FAIL() << "missing component: " << (what);                                                             \
            GTEST_SKIP() << "missing component: " << (what);                                                           \
        }                                                                                                              \
    } while (false)
