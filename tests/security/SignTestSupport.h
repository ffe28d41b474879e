/*
 * Makes throwaway X.509 identities with OpenSSL and hands them to the signer tests through the
 * Identity class. Its constructor creates the authority first, because the customer's certificate
 * needs the authority's name and key, and writes the results to a temporary folder. SetUpToken
 * stores the same key and certificates on a token and changes SOFTHSM2_CONF for the whole process.
 * The two Verify methods reuse fixed file names in that folder, so each call replaces the input of
 * the one before.
 */
#pragma once
// Certificates for the signing tests, made by the test itself: a certificate authority
// and a customer certificate it issued (subject with Chinese characters), stored in a
// passphrase-protected PKCS#12 file and on a SoftHSM token; and the check of a signature
// with the openssl command line.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <libp11.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace signtest {

// Set as the token's user PIN by softhsm2-util and used again for the login in SetUpToken, so both
// steps must take the same value.
inline constexpr char kPin[] = "123456";
inline constexpr char kPassphrase[] = "p12-secret";
inline constexpr char kCustomerCn[] = "张三 测试客户";
inline constexpr char kCaCn[] = "Quorvel Test CA";
inline constexpr char kSoftHsmModule[] = "/usr/lib/softhsm/libsofthsm2.so";

inline EVP_PKEY* NewRsaKey()
{
    return EVP_RSA_gen(2048);
}

// A null issuer gives a self-signed certificate: it names itself as issuer and is signed with its
// own key. The caller owns the result and frees it with X509_free; both keys remain the caller's.
inline X509* NewCertificate(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca, long serial)
{
    X509* x = X509_new();
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Starting an hour in the past makes the certificate valid at once; it ends 3600 * 24 * 365 =
    // 31,536,000 seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 365);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    // MBSTRING_UTF8 tells OpenSSL how to read the bytes, so cn must be UTF-8, and the length -1
    // means the text ends at its NUL.
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("CN"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Quorvel"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // Both extensions have to agree: chain checking accepts an issuer with CA:TRUE whose key
    // usage, when present, includes keyCertSign.
    const char* bc = ca ? "critical,CA:TRUE" : "CA:FALSE";
    const char* ku = ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation";
    for (auto [nid, value] : { std::pair { NID_basic_constraints, bc }, std::pair { NID_key_usage, ku } }) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext stores a copy, so the original is freed here.
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields and extensions set above; a
    // later change would invalidate it.
    X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256());
    return x;
}

inline bool WritePem(const QString& path, X509* x)
{
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f)
        return false;
    const bool ok = PEM_write_X509(f, x) == 1;
    std::fclose(f);
    return ok;
}

inline bool WriteP12(const QString& path, EVP_PKEY* key, X509* cert, X509* ca, const char* pass)
{
    STACK_OF(X509)* chain = sk_X509_new_null();
    sk_X509_push(chain, ca);
    // The zeros leave the encryption algorithms, iteration counts and key type at OpenSSL's
    // defaults.
    PKCS12* p12 = PKCS12_create(pass, "qv", key, cert, chain, 0, 0, 0, 0, 0);
    // Frees the stack but not its elements, so ca stays with the caller.
    sk_X509_free(chain);
    if (!p12)
        return false;
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    const bool ok = f && i2d_PKCS12_fp(f, p12) == 1;
    if (f)
        std::fclose(f);
    PKCS12_free(p12);
    return ok;
}

inline QString Run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    // Error output joins the returned text, so a failing tool's reason reaches the caller.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// The test identity: files in a private folder, and a SoftHSM token set up on demand.
class Identity {
public:
    Identity()
    {
        caKey = NewRsaKey();
        ca = NewCertificate(caKey, kCaCn, nullptr, nullptr, true, 1);
        key = NewRsaKey();
        cert = NewCertificate(key, kCustomerCn, ca, caKey, false, 2);
        caPem = dir.filePath(QStringLiteral("ca.pem"));
        certPem = dir.filePath(QStringLiteral("cert.pem"));
        p12 = dir.filePath(QStringLiteral("customer.p12"));
        WritePem(caPem, ca);
        WritePem(certPem, cert);
        WriteP12(p12, key, cert, ca, kPassphrase);
    }
    // The certificates hold their own references to the public keys, so the order of these four
    // calls does not matter.
    ~Identity()
    {
        X509_free(cert);
        X509_free(ca);
        EVP_PKEY_free(key);
        EVP_PKEY_free(caKey);
    }

    // A token "qvtest" with the authority's certificate (no key) first, then the
    // customer's certificate and key. False (with the reason) when SoftHSM is missing.
    bool SetUpToken(QString* why)
    {
        if (!QFile::exists(QString::fromLatin1(kSoftHsmModule))) {
            *why = QStringLiteral("SoftHSM module missing");
            return false;
        }
        const QString tokens = dir.filePath(QStringLiteral("tokens"));
        QDir().mkpath(tokens);
        const QString conf = dir.filePath(QStringLiteral("softhsm2.conf"));
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral("directories.tokendir = %1\nobjectstore.backend = file\nlog.level = ERROR\n")
                    .arg(tokens)
                    .toUtf8());
        f.close();
        // The module reads this variable in this process and softhsm2-util inherits it, so it has
        // to be set before either runs for both to use the same token folder.
        qputenv("SOFTHSM2_CONF", conf.toLocal8Bit());
        int rc = 0;
        const QString out = Run(QStringLiteral("softhsm2-util"),
            { "--init-token", "--free", "--label", "qvtest", "--so-pin", "87654321", "--pin", kPin }, &rc);
        if (rc != 0) {
            *why = out;
            return false;
        }
        PKCS11_CTX* ctx = PKCS11_CTX_new();
        // Each later step runs only while ok holds, so the first failure skips the rest and still
        // reaches the release calls below.
        bool ok = PKCS11_CTX_load(ctx, kSoftHsmModule) == 0;
        PKCS11_SLOT* slotList = nullptr;
        unsigned int n = 0;
        ok = ok && PKCS11_enumerate_slots(ctx, &slotList, &n) == 0;
        PKCS11_SLOT* slot = ok ? PKCS11_find_token(ctx, slotList, n) : nullptr;
        // Storing objects needs a read-write session (the 1) and a login as the normal user (the
        // 0) rather than as security officer.
        ok = slot && PKCS11_open_session(slot, 1) == 0 && PKCS11_login(slot, 0, kPin) == 0;
        // The customer's certificate and private key share id 0x02, which is how PKCS#11 callers
        // pair them. The authority's certificate has 0x01 and no key beside it.
        unsigned char caId[] = { 0x01 }, id[] = { 0x02 };
        char caLabel[] = "ca", label[] = "customer";
        ok = ok && PKCS11_store_certificate(slot->token, ca, caLabel, caId, sizeof caId, nullptr) == 0;
        ok = ok && PKCS11_store_private_key(slot->token, key, label, id, sizeof id) == 0;
        ok = ok && PKCS11_store_certificate(slot->token, cert, label, id, sizeof id, nullptr) == 0;
        if (slotList)
            PKCS11_release_all_slots(ctx, slotList, n);
        PKCS11_CTX_unload(ctx);
        PKCS11_CTX_free(ctx);
        if (!ok)
            *why = QStringLiteral("storing the objects on the token failed");
        return ok;
    }

    // `openssl cms -verify` of a Base64 detached DER signature over `content`.
    bool VerifyCms(const std::string& signatureBase64, const std::string& content, QString* output = nullptr)
    {
        const QString sig = dir.filePath(QStringLiteral("sig.der"));
        const QString data = dir.filePath(QStringLiteral("content.bin"));
        WriteFile(sig, QByteArray::fromBase64(QByteArray::fromStdString(signatureBase64)));
        WriteFile(data, QByteArray::fromStdString(content));
        int rc = -1;
        // The content is passed separately because the signature is detached. -binary keeps
        // openssl from translating line ends, -CAfile makes the test authority the trusted root,
        // and -purpose any accepts the signer's certificate for any use.
        const QString out = Run(QStringLiteral("openssl"),
            { "cms", "-verify", "-binary", "-inform", "DER", "-in", sig, "-content", data, "-CAfile", caPem, "-purpose",
                "any", "-out", dir.filePath(QStringLiteral("verified.bin")) },
            &rc);
        if (output)
            *output = out;
        return rc == 0;
    }

    // `openssl dgst -sha1 -verify` of a Base64 PKCS#1 signature over `content`.
    bool VerifyPkcs1(const std::string& signatureBase64, const std::string& content)
    {
        const QString sig = dir.filePath(QStringLiteral("sig.bin"));
        const QString data = dir.filePath(QStringLiteral("content.bin"));
        const QString pub = dir.filePath(QStringLiteral("pub.pem"));
        WriteFile(sig, QByteArray::fromBase64(QByteArray::fromStdString(signatureBase64)));
        WriteFile(data, QByteArray::fromStdString(content));
        int rc = -1;
        // dgst -verify takes a bare public key, so it is first extracted from the certificate;
        // without it there is nothing to verify against.
        Run(QStringLiteral("openssl"), { "x509", "-in", certPem, "-pubkey", "-noout", "-out", pub }, &rc);
        if (rc != 0)
            return false;
        Run(QStringLiteral("openssl"), { "dgst", "-sha1", "-verify", pub, "-signature", sig, data }, &rc);
        return rc == 0;
    }

    // WriteOnly truncates an existing file, so no tail of an earlier, longer content remains.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    // Removes the folder with its contents on destruction, so the paths below are valid only while
    // the Identity lives.
    QTemporaryDir dir;
    // The four pointers are owned and freed by the destructor. QTemporaryDir cannot be copied, so
    // neither can this class, and no pointer is freed twice.
    EVP_PKEY* caKey = nullptr;
    X509* ca = nullptr;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    QString caPem, certPem, p12;
};

} // namespace signtest
