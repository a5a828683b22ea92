#pragma once
// A test program too long for one run on a loaded machine runs as parts (QV_TEST_PART "k/n", set
// by CMakeLists.txt on each part's test): its test functions are dealt out in their order, one to
// each part in turn, so that every function runs in exactly one part, a function added later
// included, and neighbours that wait out the same kind of fault go to different parts.
#include <QMetaMethod>
#include <QObject>
#include <QtTest>

namespace qv::test {

// Whether the function running now belongs to another part than this run's (false when the
// program runs whole).
inline bool AnotherPartsFunction(const QObject &tests)
{
    static const std::pair<int, int> part = [] {
        const QList<QByteArray> kn = qgetenv("QV_TEST_PART").split('/');
        bool okK = false, okN = false;
        const int k = kn.size() == 2 ? kn[0].toInt(&okK) : 0, n = kn.size() == 2 ? kn[1].toInt(&okN) : 1;
        return okK && okN && n > 1 && k >= 1 && k <= n ? std::pair{k - 1, n} : std::pair{0, 1};
    }();
    if (part.second <= 1)
        return false;
    const QByteArray now = QTest::currentTestFunction();
    const QMetaObject *meta = tests.metaObject();
    int index = 0;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        const QByteArray name = m.name();
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private || m.parameterCount() != 0 ||
            name == "initTestCase" || name == "cleanupTestCase" || name == "init" || name == "cleanup" ||
            name.endsWith("_data"))
            continue;
        if (name == now)
            return index % part.second != part.first;
        ++index;
    }
    return false;
}

}  // namespace qv::test
