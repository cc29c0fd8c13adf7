#pragma once

#include <QString>

class SshTunnel;

// One tunnel opening of the connection path, carried from the pool thread
// through a QFuture. Whoever receives it owns `tunnel`.
struct TunnelResult
{
    int localPort = -1;        // -1 when no tunnel was started
    SshTunnel *tunnel = nullptr;
    QString error;             // why none was started
    // The SSH server's key is not in known_hosts; its keys were fetched for
    // the user to confirm and nothing was started.
    bool needsHostKeyConfirmation = false;
    QString host;              // "host:port" of the SSH server, as shown
    QString fingerprints;
    QString hostKeys;          // added to known_hosts on acceptance
};
