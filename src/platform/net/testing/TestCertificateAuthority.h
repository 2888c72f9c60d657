// A throwaway certificate authority for tests: a fresh key and CA certificate, and
// a server certificate it signed for 127.0.0.1 and "localhost", all as PEM files in
// a temporary folder that goes with the object. Nothing here is ever trusted
// outside the HttpClient a test configures with certificatePath().
#pragma once

#include <filesystem>
#include <string>

#include "platform/Paths.h"

namespace tickora::test {

class TestCertificateAuthority {
  public:
    // The server certificate names 127.0.0.1 and localhost unless other names are given,
    // in the form of a subjectAltName list ("DNS:elsewhere.example,IP:10.0.0.1").
    explicit TestCertificateAuthority(const std::string& serverNames = "IP:127.0.0.1,DNS:localhost");
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // One authority for the whole test process (made on first use).
    static const TestCertificateAuthority& shared();

    // The CA certificate, for HttpClientConfiguration::trustedCertificateAuthorityForTesting.
    const std::filesystem::path& certificatePath() const { return caCertificate_; }
    // The server's certificate and key, for a TLS server.
    const std::filesystem::path& serverCertificatePath() const { return serverCertificate_; }
    const std::filesystem::path& serverKeyPath() const { return serverKey_; }

  private:
    TemporaryDirectory folder_;
    std::filesystem::path caCertificate_;
    std::filesystem::path serverCertificate_;
    std::filesystem::path serverKey_;
};

}  // namespace tickora::test
