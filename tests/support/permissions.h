#pragma once

#include <gtest/gtest.h>

#include <string>

// Root passes every file-permission check while it holds its capabilities, so a test about an
// unreadable or read-only file proves nothing there. Such a test skips itself then; where the
// test command asks for these tests to run (LOTMARA_PERMISSION_TESTS=required, set when it runs
// the suite without root's capabilities), it fails instead, so it can never hide in a skip.

// Why file permissions do not bind this process, or "" when they do: found by trying to read
// a file that no one may read and to write one that no one may write.
std::string whyPermissionsDoNotBind();

// Whether the test command requires the permission tests to run.
bool permissionTestsRequired();

#define SKIP_UNLESS_FILE_PERMISSIONS_BIND()                                                        \
    do {                                                                                           \
        if (const std::string why = whyPermissionsDoNotBind(); !why.empty()) {                     \
            if (permissionTestsRequired())                                                         \
                FAIL() << why << "; the test command runs this test without those capabilities";   \
            GTEST_SKIP() << why;                                                                   \
        }                                                                                          \
    } while (false)
