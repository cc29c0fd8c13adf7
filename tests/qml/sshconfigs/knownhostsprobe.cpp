#include "knownhostsprobe.h"

#include "sshfixture.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QtQml>

QString KnownHostsProbe::text() const
{
    return SshFixture::knownHostsText();
}

void KnownHostsProbe::forget() const
{
    SshFixture::forgetHosts();
}

QString KnownHostsProbe::scratchFile(const QString &name) const
{
    const QString path = TestEnv::root() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

static void registerKnownHostsProbe()
{
    qmlRegisterSingletonType<KnownHostsProbe>("SshProbe", 1, 0, "KnownHostsProbe",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new KnownHostsProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerKnownHostsProbe)
