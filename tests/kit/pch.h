// The headers every test program precompiles (cmake/orbt.cmake): the test
// framework and the standard headers nearly every test reaches through its
// kits. Parsing them was most of a test source's compile time. Only headers
// from outside the project belong here: a project header in it would
// recompile a whole test program whenever it changes.
//
// An include guard rather than #pragma once: a game test source reads this
// header twice, once precompiled ahead of its routine declarations and once
// more where the build's own include of it comes, and the guard, kept in the
// precompiled state, skips the second.
#ifndef ORBT_TESTS_KIT_PCH_H
#define ORBT_TESTS_KIT_PCH_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#endif
