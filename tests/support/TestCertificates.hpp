#pragma once
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <string>

namespace testing_support {

// Certificates made in memory when a test runs, for local https servers: an authority
// of the test's own, and server identities it signs. Nothing here is kept on disk, and
// none of it is trusted by anything but the test that made it.
class TestCertificate {
  public:
    // `subjectAltName` in OpenSSL's form, such as "IP:127.0.0.1" or "DNS:example.test";
    // signed by `issuer`, or by its own key when there is none.
    TestCertificate(const std::string& commonName, const std::string& subjectAltName,
                    bool authority, const TestCertificate* issuer) {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), ++serials_);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                   -1, 0);
        X509* signer = issuer ? issuer->cert : cert;
        X509_set_issuer_name(cert, X509_get_subject_name(signer));
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, signer, cert, nullptr, nullptr, 0);
        Extend(ctx, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE");
        Extend(ctx, NID_key_usage,
               authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
        if (!subjectAltName.empty()) Extend(ctx, NID_subject_alt_name, subjectAltName);
        X509_sign(cert, issuer ? issuer->key : key, EVP_sha256());
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    std::string Pem() const {
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, cert);
        char* data = nullptr;
        long size = BIO_get_mem_data(out, &data);
        std::string text(data, static_cast<std::size_t>(size));
        BIO_free(out);
        return text;
    }

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

  private:
    void Extend(X509V3_CTX& ctx, int nid, const std::string& value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    static inline long serials_ = 0;
};

}  // namespace testing_support
