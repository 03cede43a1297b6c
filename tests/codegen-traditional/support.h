// Shared pieces of the non-extended code-list tests: variable symbols of
// either range and the listing of a code list as printOcode prints it
// (tests/common/codegen_listing.h), and the reports of a call captured from
// standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "support/cerror.h"
#include "tests/common/codegen_listing.h"

// What a call printed on standard output and how many errors it counted.
struct reports {
    std::string out;
    unsigned errors = 0;
};

inline reports capture_reports(const std::function<void()> &call) {
    reports r;
    unsigned before = get_error_count();
    testing::internal::CaptureStdout();
    call();
    fflush(stdout);
    r.out = testing::internal::GetCapturedStdout();
    r.errors = get_error_count() - before;
    return r;
}
