/*
 * Redirects the process to a temporary home by changing its environment variables, which Qt and
 * child processes then read. prepare() has to come first, since the other methods build on the
 * root it stores; withoutKeychain() then overrides the bus address that prepare() set.
 */
#include "testenv.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
QString g_root;
}

void TestEnv::prepare()
{
    // mkdtemp() writes the unique name over the six X characters, so it needs a writable buffer.
    std::string tmpl = QDir::tempPath().toStdString() + "/vorla-test-XXXXXX";
    char *made = mkdtemp(tmpl.data());
    g_root = QString::fromLocal8Bit(made ? made : "/tmp");
    const QByteArray root = g_root.toLocal8Bit();
    const struct
    {
        const char *var;
        const char *sub;
    } dirs[] = {{"XDG_CONFIG_HOME", "/config"},
                {"XDG_DATA_HOME", "/data"},
                {"XDG_CACHE_HOME", "/cache"},
                {"XDG_RUNTIME_DIR", "/runtime"}};
    setenv("HOME", root.constData(), 1);
    for (const auto &d : dirs) {
        const QByteArray path = root + d.sub;
        QDir().mkpath(QString::fromLocal8Bit(path));
        // setenv() copies its value, so the local path may go out of scope.
        setenv(d.var, path.constData(), 1);
    }
    // The XDG rules ask for a runtime folder that only its owner can access.
    QFile::setPermissions(g_root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The only session bus a test may use is the private one of the test
    // services, never a desktop session's keyring.
    if (const char *bus = std::getenv("VORLA_TEST_DBUS_ADDRESS"))
        setenv("DBUS_SESSION_BUS_ADDRESS", bus, 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // VORLA_TEST_LOCALE (such as "de_DE") runs a test under another locale.
    const QByteArray locale = qgetenv("VORLA_TEST_LOCALE");
    // An unset or empty variable gives en_US, so number and date formats don't follow the
    // machine's settings.
    QLocale::setDefault(locale.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QString::fromLatin1(locale)));
}

QString TestEnv::root()
{
    return g_root;
}

void TestEnv::withoutKeychain()
{
    const QByteArray bus = "unix:path=" + root().toLocal8Bit() + "/no-such-bus";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.constData(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

QStringList TestEnv::filesHolding(const QByteArray &needle)
{
    QStringList hits;
    // Hidden files are searched too, while symbolic links are passed over.
    QDirIterator it(root(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // A file that cannot be opened is left out of the hits without notice.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            hits << f.fileName();
    }
    return hits;
}
