// The base of test classes that look at both windows as shown: before each test the main
// window and the help window are open and exposed, and after it no error was reported.
#pragma once

#include "tests/ui/WindowFixture.h"

#include <QObject>

namespace quorvane::test {

class TBothWindowsTest : public QObject {
    Q_OBJECT

protected:
    TWindowFixture window_;

private slots:
    void init();
    void cleanup();
};

} // namespace quorvane::test
