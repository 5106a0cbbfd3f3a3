#pragma once
#include <QtTest>
#include <unistd.h>

// Leaves a test whose setup needs root's rights (a mount, a loop device,
// another user's file) and did not work: as root, as the tests run in CI,
// the test fails, since nothing excuses it there; a developer's run skips it
// and says why.
#define SKIP_UNLESS_ROOT(why)                     \
    do {                                          \
        if (::geteuid() == 0) QFAIL(why);         \
        QSKIP(why);                               \
    } while (false)
