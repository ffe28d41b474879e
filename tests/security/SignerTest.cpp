// The certificate signer on OpenSSL: a PKCS#12 file and a SoftHSM token made by the
// test; every signature is checked with the openssl command line.
#include "SignTestSupport.h"

#include "platform/sign/CertificateSigner.h"
#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

namespace signertest {

using namespace signtest;

namespace {

// A GBK text with bytes of 0x80 and above, as the client signs and sends it.
const std::string kGbkText = Utf8ToGbk("2024-05-06 07:08:09开启CFCA证书验证转让,起点金额：任意金额");

// Plays the user at the signer's prompt: counts the questions, keeps the last request and returns
// a fixed answer. An answer without a value is a cancelled prompt.
struct Prompts {
    int asked = 0;
    PinRequest last;
    std::optional<std::string> answer;
    PinPrompt Fn()
    {
        // The lambda holds this, so a Prompts object must outlive the signer that uses it; the
        // tests declare it first for that reason.
        return [this](const PinRequest& r) {
            ++asked;
            last = r;
            return answer;
        };
    }
};

SignerConfig P12Config(const Identity& id)
{
    SignerConfig c;
    c.backend = SignerConfig::Backend::Pkcs12;
    c.pkcs12File = id.p12.toStdString();
    return c;
}

// Leaves the backend at its default, which has to be PKCS#11 for the module path to matter.
SignerConfig TokenConfig()
{
    SignerConfig c;
    c.pkcs11Module = kSoftHsmModule;
    return c;
}

} // namespace

TEST(SignerConfigText, SettingTextsChooseTheFormsAndUnknownTextsTheDefaults)
{
    using C = SignerConfig;
    EXPECT_EQ(C::BackendFrom("pkcs12"), C::Backend::Pkcs12);
    // Case and surrounding spaces are ignored, so a hand-edited setting still matches.
    EXPECT_EQ(C::BackendFrom(" PKCS12 "), C::Backend::Pkcs12);
    EXPECT_EQ(C::BackendFrom("pkcs11"), C::Backend::Pkcs11);
    EXPECT_EQ(C::BackendFrom(""), C::Backend::Pkcs11);
    // An unknown text falls back to the same value as an empty one instead of failing.
    EXPECT_EQ(C::BackendFrom("usb"), C::Backend::Pkcs11);
    EXPECT_EQ(C::CertificateTextFrom("der"), C::CertificateText::Base64Der);
    EXPECT_EQ(C::CertificateTextFrom("dn"), C::CertificateText::SubjectDn);
    EXPECT_EQ(C::CertificateTextFrom("x"), C::CertificateText::SubjectDn);
    EXPECT_EQ(C::SignatureFrom("pkcs1"), C::Signature::Pkcs1);
    EXPECT_EQ(C::SignatureFrom("cms"), C::Signature::CmsDetached);
    EXPECT_EQ(C::SignatureFrom("pkcs7"), C::Signature::CmsDetached);
    EXPECT_EQ(C::SignedBytesFrom("utf-16le"), C::SignedBytes::Utf16Le);
    EXPECT_EQ(C::SignedBytesFrom("UTF-8"), C::SignedBytes::Utf8);
    EXPECT_EQ(C::SignedBytesFrom("gbk"), C::SignedBytes::Gbk);
    EXPECT_EQ(C::SignedBytesFrom("latin1"), C::SignedBytes::Gbk);
}

TEST(Pkcs12Signer, SignsTheGbkBytesWithADetachedCmsThatOpensslVerifies)
{
    Identity id;
    Prompts prompts;
    prompts.answer = kPassphrase;
    CertificateSigner signer(P12Config(id), prompts.Fn());
    ASSERT_TRUE(signer.Open());
    // Two empty filters must not exclude the only certificate.
    const std::string dn = signer.SelectCertificate({ "", "" });
    EXPECT_NE(dn.find(std::string("CN=") + kCustomerCn), std::string::npos) << dn;
    EXPECT_NE(dn.find("O=Quorvel"), std::string::npos) << dn;
    // The certificate lies inside the protected file, so selecting it already needs the
    // passphrase; the token test below expects no question at this point.
    EXPECT_EQ(prompts.asked, 1);
    EXPECT_EQ(prompts.last.kind, PinRequest::Kind::FilePassphrase);
    // The label is the bare file name, without its folder.
    EXPECT_EQ(prompts.last.label, "customer.p12");

    // Checks the test's own input: pure ASCII has the same bytes in GBK and UTF-8, so signing in
    // the wrong encoding would go unnoticed.
    ASSERT_TRUE(std::any_of(kGbkText.begin(), kGbkText.end(), [](char c) { return (c & 0x80) != 0; }));
    const std::string sig = signer.Sign(kGbkText, "SHA-1");
    ASSERT_FALSE(sig.empty());
    // The Base64 has to be a single line, whereas OpenSSL's Base64 filter breaks lines by default.
    EXPECT_EQ(sig.find('\n'), std::string::npos);
    EXPECT_EQ(prompts.asked, 1) << "the file's passphrase is asked once per operation";
    QString out;
    EXPECT_TRUE(id.VerifyCms(sig, kGbkText, &out)) << out.toStdString();
    // One extra byte must make verification fail, which shows that the content takes part in the
    // check above.
    EXPECT_FALSE(id.VerifyCms(sig, kGbkText + "x")) << "the signature covers exactly the bytes";
}

TEST(Pkcs12Signer, FiltersMatchTheSubjectOrIssuerName)
{
    Identity id;
    Prompts prompts;
    prompts.answer = kPassphrase;
    struct Case {
        std::vector<std::string> filters;
        std::string expectCn; // empty: nothing found
    };
    // The cases cover the full subject name, the issuer's name alone, part of the subject together
    // with the issuer, and a name found in neither.
    const Case cases[] = {
        { { kCustomerCn, kCustomerCn }, kCustomerCn },
        { { "CN=Quorvel Test CA" }, kCustomerCn }, // the customer's issuer
        { { "张三", "Quorvel Test CA" }, kCustomerCn },
        { { "nobody" }, "" },
    };
    for (const Case& c : cases) {
        // A new signer for each case keeps an earlier selection from satisfying a later filter.
        CertificateSigner signer(P12Config(id), prompts.Fn());
        const std::string dn = signer.SelectCertificate(c.filters);
        if (c.expectCn.empty())
            EXPECT_TRUE(dn.empty()) << dn;
        else
            EXPECT_NE(dn.find("CN=" + c.expectCn), std::string::npos) << dn;
    }
}

TEST(Pkcs12Signer, WrongOrCancelledPassphraseOrMissingFileFindsNothing)
{
    Identity id;
    // One run answers with a wrong passphrase, the other cancels; both must end in the same empty
    // results.
    for (std::optional<std::string> answer : { std::optional<std::string>("wrong"), std::optional<std::string>() }) {
        Prompts prompts;
        prompts.answer = answer;
        CertificateSigner signer(P12Config(id), prompts.Fn());
        EXPECT_TRUE(signer.Open()) << "a configured file counts as usable";
        EXPECT_TRUE(signer.SelectCertificate({}).empty());
        // Signing after the failed selection must fail without a second question, so the count
        // below stays at 1 over both calls.
        EXPECT_TRUE(signer.Sign(kGbkText, "SHA-1").empty());
        EXPECT_EQ(prompts.asked, 1) << "never asked again after a wrong answer";
    }
    SignerConfig missing = P12Config(id);
    missing.pkcs12File = id.dir.filePath(QStringLiteral("absent.p12")).toStdString();
    Prompts prompts;
    CertificateSigner signer(missing, prompts.Fn());
    EXPECT_TRUE(signer.SelectCertificate({}).empty());
    // The absent file is noticed before the user is asked for a passphrase.
    EXPECT_EQ(prompts.asked, 0);
    SignerConfig none = P12Config(id);
    none.pkcs12File.clear();
    // Usable means that a path is configured: an empty path is not usable, while the path of the
    // absent file is.
    EXPECT_FALSE(CertificateSigner::BackendUsable(none));
    EXPECT_TRUE(CertificateSigner::BackendUsable(missing));
}

TEST(Pkcs12Signer, OtherFormsCertificateDerAndPkcs1Signature)
{
    Identity id;
    Prompts prompts;
    prompts.answer = kPassphrase;
    SignerConfig c = P12Config(id);
    c.certificateText = SignerConfig::CertificateText::Base64Der;
    c.signature = SignerConfig::Signature::Pkcs1;
    CertificateSigner signer(c, prompts.Fn());
    const std::string der64 = signer.SelectCertificate({});
    unsigned char* der = nullptr;
    // With a null pointer i2d_X509 allocates the buffer itself, so it is released with
    // OPENSSL_free after the comparison.
    const int n = i2d_X509(id.cert, &der);
    EXPECT_EQ(QByteArray::fromStdString(der64), QByteArray(reinterpret_cast<char*>(der), n).toBase64());
    OPENSSL_free(der);
    const std::string sig = signer.Sign(kGbkText, "SHA-1");
    ASSERT_FALSE(sig.empty());
    EXPECT_TRUE(id.VerifyPkcs1(sig, kGbkText));
    // The same signer has just signed successfully, so the empty result comes from the algorithm
    // name and not from a missing certificate.
    EXPECT_TRUE(signer.Sign(kGbkText, "MD5").empty()) << "unknown algorithms are refused";
}

TEST(SignedBytes, TheTextIsSignedInTheConfiguredEncoding)
{
    const std::string gbk = Utf8ToGbk("金额A");
    struct Case {
        SignerConfig::SignedBytes form;
        std::string bytes;
    };
    // U+91D1, U+989D and "A" become D1 91, 9D 98 and 41 00 in UTF-16LE. The explicit length 6
    // keeps the final zero byte, at which a plain C string would end. The literal is split because
    // "A" is a hex digit and would otherwise be read as part of \x98.
    const Case cases[] = {
        { SignerConfig::SignedBytes::Gbk, gbk },
        { SignerConfig::SignedBytes::Utf8, "金额A" },
        { SignerConfig::SignedBytes::Utf16Le,
            std::string("\xd1\x91\x9d\x98"
                        "A\0",
                6) },
    };
    for (const Case& c : cases) {
        SignerConfig config;
        config.signedBytes = c.form;
        // Converting the text involves no key, so no prompt is supplied.
        CertificateSigner signer(config, nullptr);
        bool ok = false;
        EXPECT_EQ(signer.SignedBytesOf(gbk, ok), c.bytes);
        EXPECT_TRUE(ok);
    }
    SignerConfig utf8;
    utf8.signedBytes = SignerConfig::SignedBytes::Utf8;
    // Starts as true so that the false below proves the call wrote it; the loop above does the
    // reverse.
    bool ok = true;
    // 0x81 is a GBK lead byte with no second byte after it, so it cannot be converted.
    CertificateSigner(utf8, nullptr).SignedBytesOf("\x81", ok);
    EXPECT_FALSE(ok) << "a broken GBK text is not signed in another encoding";
}

TEST(Pkcs11Signer, AModuleThatDoesNotLoadIsUnusable)
{
    SignerConfig c;
    c.pkcs11Module = "/nonexistent/libpkcs11-module.so";
    EXPECT_FALSE(CertificateSigner::BackendUsable(c));
    c.pkcs11Module.clear();
    EXPECT_FALSE(CertificateSigner::BackendUsable(c));
    Prompts prompts;
    // Uses the emptied module path; with no token to unlock, no PIN may be asked for.
    CertificateSigner signer(c, prompts.Fn());
    EXPECT_FALSE(signer.Open());
    EXPECT_TRUE(signer.SelectCertificate({}).empty());
    EXPECT_TRUE(signer.Sign(kGbkText, "SHA-1").empty());
    EXPECT_EQ(prompts.asked, 0);
}

TEST(Pkcs11Signer, SoftHsmTokenSignsAfterThePinAndAWrongPinSignsNothing)
{
    Identity id;
    // No token yet: the module loads, no certificate is found.
    QTemporaryDir empty;
    const QString conf = empty.filePath(QStringLiteral("softhsm2.conf"));
    // The token folder exists but holds no token, which separates "module loads" from "certificate
    // found".
    Identity::WriteFile(
        conf, QStringLiteral("directories.tokendir = %1\nlog.level = ERROR\n").arg(empty.path()).toUtf8());
    qputenv("SOFTHSM2_CONF", conf.toLocal8Bit());
    {
        EXPECT_TRUE(CertificateSigner::BackendUsable(TokenConfig()));
        // This signer ends with the block, before SetUpToken points SOFTHSM2_CONF at another
        // folder.
        CertificateSigner signer(TokenConfig(), nullptr);
        EXPECT_TRUE(signer.SelectCertificate({}).empty());
    }
    QString why;
    ASSERT_TRUE(id.SetUpToken(&why)) << why.toStdString();

    // Plugged in since: a new signer finds it; the authority's certificate is skipped.
    {
        Prompts prompts;
        prompts.answer = kPin;
        CertificateSigner signer(TokenConfig(), prompts.Fn());
        // The authority's certificate was stored first and no filter is given, so taking simply
        // the first one found would return the wrong name.
        const std::string dn = signer.SelectCertificate({});
        EXPECT_NE(dn.find(std::string("CN=") + kCustomerCn), std::string::npos) << dn;
        EXPECT_EQ(prompts.asked, 0) << "certificates are read without the PIN";
        const std::string sig = signer.Sign(kGbkText, "SHA-1");
        ASSERT_FALSE(sig.empty());
        EXPECT_EQ(prompts.asked, 1);
        EXPECT_EQ(prompts.last.kind, PinRequest::Kind::TokenPin);
        // For a token the label is the token's own name, where the PKCS#12 prompt shows the file
        // name.
        EXPECT_EQ(prompts.last.label, "qvtest");
        QString out;
        EXPECT_TRUE(id.VerifyCms(sig, kGbkText, &out)) << out.toStdString();
    }
    // The next operation asks again: the login does not outlive the signer.
    for (std::optional<std::string> answer : { std::optional<std::string>("000000"), std::optional<std::string>() }) {
        Prompts bad;
        bad.answer = answer;
        CertificateSigner again(TokenConfig(), bad.Fn());
        // Selection succeeds even with a bad PIN because it needs no login; only signing reaches
        // the prompt.
        EXPECT_FALSE(again.SelectCertificate({}).empty());
        EXPECT_TRUE(again.Sign(kGbkText, "SHA-1").empty());
        EXPECT_EQ(bad.asked, 1) << "a wrong PIN is not tried again";
    }
}

} // namespace signertest
