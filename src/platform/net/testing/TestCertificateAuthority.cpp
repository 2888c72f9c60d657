/*
 * Makes a throwaway PKI when constructed. It generates a P-256 CA key with a self-signed CA
 * certificate, and a server key with a certificate that CA signs. It then writes the CA
 * certificate, the server certificate and the server key as PEM files in the object's temporary
 * folder. makeCertificate builds both certificates and picks CA or server extensions by whether an
 * issuer is passed. shared keeps one instance as a function-local static, built on first call.
 */
#include "platform/net/testing/TestCertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tickora::test {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Turns a failed OpenSSL step into a runtime_error that names the step, so the constructor fails
// by exception.
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate authority: ") + what);
}

Key makeKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key generation");
    return key;
}

// The -1 position appends the new extension after those already present.
void addExtension(X509* certificate, X509V3_CTX* context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by the issuer (or by itself).
Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                            const std::string& serverNames = {}) {
    Certificate certificate(X509_new(), X509_free);
    X509* x = certificate.get();
    // Version value 2 means an X.509 v3 certificate, which is what allows the extensions added
    // below.
    X509_set_version(x, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // The serial is a signed integer, so clearing the top bit of the 16 random bytes keeps it
    // positive.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(x));
    BN_free(number);
    // Validity starts 3600 s (one hour) before now and ends 2*24*3600 = 172800 s (two days) after
    // it.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 2 * 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Tickora tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // With no issuer, the certificate names itself as issuer, which makes it self-signed.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    // The issuer certificate in the context is the source for the authority key identifier added
    // to the server certificate. For the CA, the certificate stands as its own issuer.
    X509V3_set_ctx(&context, issuer ? issuer : x, x, nullptr, nullptr, 0);
    addExtension(x, &context, NID_subject_key_identifier, "hash");
    if (!issuer) {
        addExtension(x, &context, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x, &context, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(x, &context, NID_authority_key_identifier, "keyid:always");
        addExtension(x, &context, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x, &context, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(x, &context, NID_ext_key_usage, "serverAuth");
        addExtension(x, &context, NID_subject_alt_name, serverNames.c_str());
    }
    // With no issuer key, the certificate is signed with its own key.
    check(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return certificate;
}

template <typename Write>
void writePem(const std::filesystem::path& path, Write write) {
    // The file is closed even when the write fails, and only then does the failure throw.
    FILE* file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "writing a PEM file");
    const bool ok = write(file);
    std::fclose(file);
    check(ok, "writing a PEM file");
}

// Four random bytes become eight hex digits; text[9] leaves room for the terminator. The label
// gives each authority a CA name of its own.
std::string randomLabel() {
    unsigned char bytes[4];
    RAND_bytes(bytes, sizeof bytes);
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

}  // namespace

// These initializers call folder_.path(), so folder_ must stay declared before the three paths in
// the class.
TestCertificateAuthority::TestCertificateAuthority(const std::string& serverNames)
    : caCertificate_(folder_.path() / "ca.pem"),
      serverCertificate_(folder_.path() / "server.pem"),
      serverKey_(folder_.path() / "server-key.pem") {
    Key caKey = makeKey();
    Certificate ca = makeCertificate(caKey.get(), "Tickora Test CA " + randomLabel(), nullptr, nullptr);
    Key serverKey = makeKey();
    Certificate server =
        makeCertificate(serverKey.get(), "Tickora test server", ca.get(), caKey.get(), serverNames);

    writePem(caCertificate_, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; });
    writePem(serverCertificate_, [&](FILE* f) { return PEM_write_X509(f, server.get()) == 1; });
    // The null cipher writes the key unencrypted, so the TLS server can load it without a
    // passphrase.
    writePem(serverKey_, [&](FILE* f) {
        return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

const TestCertificateAuthority& TestCertificateAuthority::shared() {
    // A function-local static is built once, even under concurrent first calls, and then lives for
    // the rest of the process.
    static TestCertificateAuthority authority;
    return authority;
}

}  // namespace tickora::test
