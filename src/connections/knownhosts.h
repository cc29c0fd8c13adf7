#pragma once

#include <QString>

// Host-key trust. ssh runs with StrictHostKeyChecking=yes and never adds a key
// by itself; before a tunnel or a login test the caller asks whether the server
// is known and, when it is not, fetches its keys and fingerprints for the user
// to compare. Only after the user has confirmed are the fetched lines appended
// to the user's known_hosts file. No state; the OpenSSH tools come from PATH.

// "<home>/.ssh/known_hosts", with the home directory of the environment. ssh
// and ssh-keygen are pointed at this same file explicitly: left to themselves
// they take the home directory from the password database, which need not be
// the one the program writes to, and a trusted key would then never be seen.
QString knownHostsPath();

// The file's name for a server: the bare host on port 22, else "[host]:port".
QString knownHostsName(const QString &host, int port);

// Whether the known_hosts file holds a key for the server (ssh-keygen -F).
// Blocks up to 5 s; any failure answers false. Pool threads only.
bool isHostKnown(const QString &host, int port);

// The server's key lines (ssh-keyscan) and their fingerprints (ssh-keygen -lf);
// on false `error` says why. Reads only. Blocks up to 25 s; pool threads only.
bool fetchHostKey(const QString &host, int port, QString &hostKeys, QString &fingerprints,
                  QString &error);

// Appends the confirmed lines to the known_hosts file, creating ~/.ssh
// (owner-only) and the file (owner read/write) as needed. False when nothing
// was written in full.
bool appendKnownHost(const QString &lines);
