#pragma once
// What one of the administration's own verbs answers (those its backup and restore run in processes
// of their own, which the program takes from no other caller): asked here, in the test's process,
// of the administration's library, with the environment entries `env` for the call.
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "admin/Administration.h"

namespace qv::test {

struct OwnVerbRun {
    int exitCode = 0;
    QString out, err;
};

inline OwnVerbRun ownVerb(const QString &place, const QString &schemaDir, const QStringList &env,
                          const std::function<void(admin::Admin &)> &verb)
{
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> before;
    for (const QString &kv : env) {
        const QByteArray name = kv.section(QLatin1Char('='), 0, 0).toUtf8();
        before.emplace_back(name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt);
        qputenv(name.constData(), kv.section(QLatin1Char('='), 1).toUtf8());
    }
    OwnVerbRun run;
    try {
        admin::Admin a(admin::TargetOf(place, schemaDir), [&](const QString &s) { run.err += s + QLatin1Char('\n'); },
                       [&](const QString &s) { run.out += s + QLatin1Char('\n'); });
        verb(a);
    } catch (const admin::Failure &f) {
        run.exitCode = f.code();
        run.err += f.message() + QLatin1Char('\n');
    }
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        it->second ? qputenv(it->first.constData(), *it->second) : qunsetenv(it->first.constData());
    return run;
}

}  // namespace qv::test
