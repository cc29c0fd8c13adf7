#pragma once

#include <QString>

// Test process set-up, run before the application object exists: HOME and the
// XDG folders point into a fresh temporary folder, so no test touches the real
// user's settings, data or keyring; the locale is pinned to en_US.
class TestEnv
{
public:
    static void prepare();
    // The temporary root that prepare() made (HOME).
    static QString root();
};
