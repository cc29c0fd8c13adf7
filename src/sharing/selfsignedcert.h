#pragma once

#include <QString>

// Writes a self-signed TLS certificate ("vorla Live Share", RSA 2048,
// X.509 version 1 without extensions, serial 1, ten years from now, SHA-256)
// and its unencrypted PKCS#8 private key as PEM. The key file is made
// readable and writable by its owner only, before the key goes in. Each
// file is replaced whole or not at all: a full disk leaves a file that was
// there as it was. Returns true when both files were written.
bool makeSelfSignedCertificate(const QString &certPath, const QString &keyPath);
