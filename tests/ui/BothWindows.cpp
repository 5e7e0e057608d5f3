/*
 * Shows Form2 only after window_.Open(), and checks the collected errors before window_.Close()
 * ends the test's window.
 */
#include "tests/ui/BothWindows.h"

#include <QTest>

namespace quorvane::test {

void TBothWindowsTest::init() {
    window_.Open();
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

void TBothWindowsTest::cleanup() {
    QVERIFY(window_.Errors.isEmpty());
    window_.Close();
}

} // namespace quorvane::test
