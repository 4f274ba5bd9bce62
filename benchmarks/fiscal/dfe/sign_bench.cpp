// Signing and checking NF-e documents, beside the one RSA-2048 signature every signing must make, measured in
// the same run: what the document work (canonical form, digest, template, output) adds is the difference.
#include "fiscal/dfe/xmlsign.h"
#include "nfe_itens.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QFile>
#include <memory>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// An RSA-2048 key and a self-issued certificate made in memory, as a company's A1 certificate would be.
struct Signer {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    Signer() {
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("EMPRESA BENCH:06157250000116"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~Signer() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// The NF-e fixture: about 9 KB, the size of a typical invoice.
const QByteArray& nfe() {
    static const QByteArray xml = [] {
        QFile f(nfeFixture("nfe_layout4.xml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return xml;
}

void BM_AssinarNFe(benchmark::State& state) {
    static Signer s;
    TDFeSSLXmlSignLibXml2 signer;
    signer.SSLDgst = TSSLDgst::dgstSHA1;
    signer.SetCertificado(s.cert, s.key);
    const QByteArray xml = nfeDeItens(int(state.range(0)));
    if (xml.isEmpty())
        state.SkipWithError("fixture without items");
    for (auto _ : state)
        benchmark::DoNotOptimize(signer.Assinar(xml, "NFe", "infNFe"));
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_AssinarNFe)->Arg(1)->Arg(41)->Unit(benchmark::kMicrosecond);

// The floor: one RSA-2048 signature (SHA-1, as the NF-e signs) of a SignedInfo-sized text.
void BM_AssinaturaRSA2048(benchmark::State& state) {
    static Signer s;
    const QByteArray signedInfo(560, 'x');
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char sig[512];
    for (auto _ : state) {
        size_t len = sizeof sig;
        if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, s.key) != 1 ||
            EVP_DigestSign(ctx.get(), sig, &len,
                           reinterpret_cast<const unsigned char*>(signedInfo.constData()),
                           size_t(signedInfo.size())) != 1)
            state.SkipWithError("RSA signature failed");
        benchmark::DoNotOptimize(sig);
    }
}
BENCHMARK(BM_AssinaturaRSA2048)->Unit(benchmark::kMicrosecond);

void BM_Sign1000NFe(benchmark::State& state) {
    static Signer s;
    TDFeSSLXmlSignLibXml2 signer;
    signer.SSLDgst = state.range(0) ? TSSLDgst::dgstSHA256 : TSSLDgst::dgstSHA1;
    signer.SetCertificado(s.cert, s.key);
    const QByteArray& xml = nfe();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(signer.Assinar(xml, "NFe", "infNFe"));
    }
    state.counters["docs/s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sign1000NFe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Verify1000NFe(benchmark::State& state) {
    static Signer s;
    TDFeSSLXmlSignLibXml2 signer;
    signer.SetCertificado(s.cert, s.key);
    const QByteArray signedXml = signer.Assinar(nfe(), "NFe", "infNFe");
    QString msg;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(signer.VerificarAssinatura(signedXml, msg, "infNFe"));
    }
    state.counters["docs/s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Verify1000NFe)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
