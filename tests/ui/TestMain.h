// One program holds several Qt Test classes; CTest runs each on its own by name:
//   <program> <Class> [Qt Test options]
// A class registers itself with QUORVANE_TEST_CLASS. A program may also register child
// modes, which a test starts as a separate process (another user, a file-size limit):
//   <program> --child <mode> [arguments]
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace quorvane::test {

using TClassFactory = std::function<std::unique_ptr<QObject>()>;
int RegisterClass(const char* name, TClassFactory factory);

using TChildMode = std::function<int(const QStringList& arguments)>;
int RegisterChildMode(const char* name, TChildMode mode);

} // namespace quorvane::test

#define QUORVANE_TEST_CLASS(Class)                                                                 \
    static const int Class##Registered =                                                           \
        quorvane::test::RegisterClass(#Class, [] { return std::make_unique<Class>(); });
