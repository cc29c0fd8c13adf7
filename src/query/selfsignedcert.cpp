#include "selfsignedcert.h"

#include "savefilewriter.h"

#include <QByteArray>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <dlfcn.h>

#include <memory>
#include <optional>

namespace {

// libcrypto is loaded when the first certificate is made, not linked: only a
// Live Share over TLS without a certificate of its own needs it, and linked it
// made the loader map it and resolve some four thousand of its symbols on
// every start. The soname is the ABI of the headers above (OpenSSL 3).
constexpr char kLibCrypto[] = "libcrypto.so.3";

#define VORLA_CRYPTO_CALLS(X)                                                                                          \
    X(EVP_PKEY_Q_keygen)                                                                                               \
    X(EVP_PKEY_free)                                                                                                   \
    X(EVP_sha256)                                                                                                      \
    X(X509_new)                                                                                                        \
    X(X509_free)                                                                                                       \
    X(X509_get_serialNumber)                                                                                           \
    X(ASN1_INTEGER_set)                                                                                                \
    X(X509_gmtime_adj)                                                                                                 \
    X(X509_getm_notBefore)                                                                                             \
    X(X509_getm_notAfter)                                                                                              \
    X(X509_set_pubkey)                                                                                                 \
    X(X509_get_subject_name)                                                                                           \
    X(X509_NAME_add_entry_by_txt)                                                                                      \
    X(X509_set_issuer_name)                                                                                            \
    X(X509_sign)                                                                                                       \
    X(BIO_new)                                                                                                         \
    X(BIO_s_mem)                                                                                                       \
    X(BIO_ctrl)                                                                                                        \
    X(BIO_free)                                                                                                        \
    X(PEM_write_bio_X509)                                                                                              \
    X(PEM_write_bio_PrivateKey)

// The calls made here, with the types the headers declare.
struct Crypto
{
#define VORLA_CRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
    VORLA_CRYPTO_CALLS(VORLA_CRYPTO_MEMBER)
#undef VORLA_CRYPTO_MEMBER
};

// Loaded and resolved once (a function-local static, so a first call from two
// threads is safe); null when the library or one of its calls is missing,
// which fails the certificate as any other OpenSSL error does. The library
// stays loaded: Qt's TLS back end uses the same one.
const Crypto *crypto()
{
    static const std::optional<Crypto> loaded = []() -> std::optional<Crypto> {
        void *handle = dlopen(kLibCrypto, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        Crypto calls;
        bool complete = true;
#define VORLA_CRYPTO_RESOLVE(name)                                                                                     \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(handle, #name));                                         \
    complete = complete && calls.name;
        VORLA_CRYPTO_CALLS(VORLA_CRYPTO_RESOLVE)
#undef VORLA_CRYPTO_RESOLVE
        if (!complete)
            return std::nullopt;
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}

#undef VORLA_CRYPTO_CALLS

struct PkeyFree
{
    void operator()(EVP_PKEY *k) const { crypto()->EVP_PKEY_free(k); }
};
struct X509Free
{
    void operator()(X509 *x) const { crypto()->X509_free(x); }
};
struct BioFree
{
    void operator()(BIO *b) const { crypto()->BIO_free(b); }
};

QByteArray bioBytes(const Crypto &c, BIO *bio)
{
    // What BIO_get_mem_data expands to.
    char *data = nullptr;
    const long size = c.BIO_ctrl(bio, BIO_CTRL_INFO, 0, reinterpret_cast<char *>(&data));
    if (size <= 0 || !data)
        return QByteArray();
    return QByteArray(data, int(size));
}


} // namespace

bool makeSelfSignedCertificate(const QString &certPath, const QString &keyPath)
{
    const Crypto *loaded = crypto();
    if (!loaded)
        return false;
    const Crypto &c = *loaded;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(c.EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048)));
    if (!key)
        return false;

    std::unique_ptr<X509, X509Free> cert(c.X509_new());
    if (!cert)
        return false;
    // No version is set: version 1, which carries no extensions.
    c.ASN1_INTEGER_set(c.X509_get_serialNumber(cert.get()), 1);
    c.X509_gmtime_adj(c.X509_getm_notBefore(cert.get()), 0);
    c.X509_gmtime_adj(c.X509_getm_notAfter(cert.get()), 315360000L);
    if (c.X509_set_pubkey(cert.get(), key.get()) != 1)
        return false;
    X509_NAME *name = c.X509_get_subject_name(cert.get());
    if (c.X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char *>("vorla Live Share"), -1, -1, 0)
        != 1)
        return false;
    if (c.X509_set_issuer_name(cert.get(), name) != 1)
        return false;
    if (c.X509_sign(cert.get(), key.get(), c.EVP_sha256()) <= 0)
        return false;

    std::unique_ptr<BIO, BioFree> certBio(c.BIO_new(c.BIO_s_mem()));
    std::unique_ptr<BIO, BioFree> keyBio(c.BIO_new(c.BIO_s_mem()));
    if (!certBio || !keyBio)
        return false;
    if (c.PEM_write_bio_X509(certBio.get(), cert.get()) != 1)
        return false;
    if (c.PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return false;
    const QByteArray certPem = bioBytes(c, certBio.get());
    const QByteArray keyPem = bioBytes(c, keyBio.get());
    if (certPem.isEmpty() || keyPem.isEmpty())
        return false;

    // Both files are written and synced before either takes its place: a
    // disk that fills up leaves the pair there was, never a new certificate
    // beside an old key. The key file is narrowed before the key goes in.
    SaveFileWriter certFile(certPath, false);
    SaveFileWriter keyFile(keyPath, false);
    return certFile.isOpen() && keyFile.isOpen() && keyFile.restrictToOwner() && certFile.write(certPem)
           && keyFile.write(keyPem) && certFile.sync() && keyFile.sync() && certFile.commit() && keyFile.commit();
}
