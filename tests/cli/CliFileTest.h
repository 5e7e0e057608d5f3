// A test of the tool that writes files of its own: a scratch folder, removed at the end. The
// tool keeps no state between runs, so nothing else needs resetting.
#pragma once

#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::test {

class TCliFileTest : public ::testing::Test {
protected:
    // The bytes as the file `name` in the test's folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_ / name, bytes);
        return (dir_ / name).string();
    }

    TScratchDir dir_;
};

} // namespace quorvane::test
