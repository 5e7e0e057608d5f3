// A test of the core that reads files: a scratch folder of its own for the files it writes.
#pragma once

#include "tests/device/NamedRows.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::test {

class TCoreFileTest : public ::testing::Test {
protected:
    // The bytes as the file `name` in the test's folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_ / name, bytes);
        return (dir_ / name).string();
    }

    TScratchDir dir_;
};

} // namespace quorvane::test
