// The core's tests also run under node, built by the browser build's toolchain. Node lacks a
// few things the desktop has (FIFOs, child processes, the desktop's URL opener): a test that
// needs one starts with GEARYARD_SKIP_UNDER_NODE("what it needs") and is skipped there.
#pragma once

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define GEARYARD_SKIP_UNDER_NODE(needs) GTEST_SKIP() << "needs " needs ", which node has not"
#else
#define GEARYARD_SKIP_UNDER_NODE(needs) static_cast<void>(0)
#endif
