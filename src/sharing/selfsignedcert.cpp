/*
 * Makes an RSA key, builds a certificate that this same key signs, and renders both as PEM in
 * memory before either path is opened. The OpenSSL objects sit in unique_ptrs with the deleters
 * below, so an early return frees whatever exists by then. A failure before the files are opened
 * returns false with the disk untouched.
 */
#include "selfsignedcert.h"

#include "savefilewriter.h"

#include <QByteArray>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct X509Free
{
    void operator()(X509 *x) const { X509_free(x); }
};
struct BioFree
{
    void operator()(BIO *b) const { BIO_free(b); }
};

// Copies the bytes out, since BIO_get_mem_data only lends a pointer into the BIO's own buffer,
// which dies with the BIO. An empty result tells the caller that there is no PEM text to write.
QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    if (size <= 0 || !data)
        return QByteArray();
    return QByteArray(data, int(size));
}


} // namespace

bool makeSelfSignedCertificate(const QString &certPath, const QString &keyPath)
{
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048)));
    if (!key)
        return false;

    std::unique_ptr<X509, X509Free> cert(X509_new());
    if (!cert)
        return false;
    // No version is set: version 1, which carries no extensions.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    // 315360000 seconds are 3650 days of 86400, so ten years less their leap days.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 315360000L);
    if (X509_set_pubkey(cert.get(), key.get()) != 1)
        return false;
    X509_NAME *name = X509_get_subject_name(cert.get());
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>("vorla Live Share"), -1, -1, 0)
        != 1)
        return false;
    // Issuer and subject are the same name, as a self-signed certificate needs. Signing follows
    // because the signature covers the fields set so far.
    if (X509_set_issuer_name(cert.get(), name) != 1)
        return false;
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return false;

    std::unique_ptr<BIO, BioFree> certBio(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, BioFree> keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio)
        return false;
    if (PEM_write_bio_X509(certBio.get(), cert.get()) != 1)
        return false;
    if (PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return false;
    const QByteArray certPem = bioBytes(certBio.get());
    const QByteArray keyPem = bioBytes(keyBio.get());
    if (certPem.isEmpty() || keyPem.isEmpty())
        return false;

    // Both files are written and synced before either takes its place: a
    // disk that fills up leaves the pair there was, never a new certificate
    // beside an old key. The key file is narrowed before the key goes in.
    SaveFileWriter certFile(certPath, false);
    SaveFileWriter keyFile(keyPath, false);
    // The chain runs left to right and stops at the first false, so neither commit is reached
    // after a failed write or sync.
    return certFile.isOpen() && keyFile.isOpen() && keyFile.restrictToOwner() && certFile.write(certPem)
           && keyFile.write(keyPem) && certFile.sync() && keyFile.sync() && certFile.commit() && keyFile.commit();
}
