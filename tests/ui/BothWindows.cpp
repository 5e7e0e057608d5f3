#include "tests/ui/BothWindows.h"

#include <QTest>

namespace quorvane::test {

void TBothWindowsTest::init() {
    window_.Open();
    window_.Help()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.Help()));
}

void TBothWindowsTest::cleanup() {
    QVERIFY(window_.Errors.isEmpty());
    window_.Close();
}

} // namespace quorvane::test
