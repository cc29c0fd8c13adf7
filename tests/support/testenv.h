#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Test process set-up, run before the application object exists: HOME and the
// XDG folders point into a fresh temporary folder, so no test touches the real
// user's settings, data or keyring; the locale is pinned to en_US.
class TestEnv
{
public:
    static void prepare();
    // The temporary root that prepare() made (HOME).
    static QString root();
    // Points the session bus at a socket that does not exist and removes the
    // displays a bus could be started from: no keychain answers.
    static void withoutKeychain();
    // Every file under root() whose bytes contain `needle`.
    static QStringList filesHolding(const QByteArray &needle);
};
