// Signing and checking NF-e documents, in alternating blocks of the same run: a signing beside the one
// RSA-2048 signature it must make (what the document work, canonical form, digest, template and output,
// adds is the difference), a check beside bare libxml2 and OpenSSL doing what any check must: parse, the
// canonical forms of the signed element and of SignedInfo, the digest and the RSA verification with a key
// at hand.
#include "alternado.h"
#include "fiscal/dfe/xmlsign.h"
#include "nfe_itens.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QFile>
#include <memory>

#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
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

using talvex::bench::segundos;

// The floor: `vezes` RSA-2048 signatures (or verifications) of a SignedInfo-sized text with that digest;
// a negative time when one fails.
double rsa(EVP_PKEY* key, const EVP_MD* md, int vezes, bool verificar) {
    static const QByteArray signedInfo(560, 'x');
    const auto* dados = reinterpret_cast<const unsigned char*>(signedInfo.constData());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char sig[512];
    size_t len = sizeof sig;
    if (verificar && (EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, key) != 1 ||
                      EVP_DigestSign(ctx.get(), sig, &len, dados, size_t(signedInfo.size())) != 1))
        return -1;
    bool ok = true;
    const double t = segundos([&] {
        for (int i = 0; i < vezes && ok; ++i) {
            if (verificar) {
                ok = EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key) == 1 &&
                     EVP_DigestVerify(ctx.get(), sig, len, dados, size_t(signedInfo.size())) == 1;
            } else {
                size_t n = sizeof sig;
                ok = EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, key) == 1 &&
                     EVP_DigestSign(ctx.get(), sig, &n, dados, size_t(signedInfo.size())) == 1;
            }
            benchmark::DoNotOptimize(sig);
        }
    });
    return ok ? t : -1;
}

void BM_AssinarNFe(benchmark::State& state) {
    static Signer s;
    TDFeSSLXmlSignLibXml2 signer;
    signer.SSLDgst = TSSLDgst::dgstSHA1;
    signer.SetCertificado(s.cert, s.key);
    const QByteArray xml = nfeDeItens(int(state.range(0)));
    if (xml.isEmpty())
        state.SkipWithError("fixture without items");
    talvex::bench::Alternar(
        state,
        [&] { return segundos([&] { benchmark::DoNotOptimize(signer.Assinar(xml, "NFe", "infNFe")); }); },
        [&] { return rsa(s.key, EVP_sha1(), 1, false); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_AssinarNFe)->Arg(1)->Arg(41)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_Sign1000NFe(benchmark::State& state) {
    static Signer s;
    TDFeSSLXmlSignLibXml2 signer;
    signer.SSLDgst = state.range(0) ? TSSLDgst::dgstSHA256 : TSSLDgst::dgstSHA1;
    signer.SetCertificado(s.cert, s.key);
    const QByteArray& xml = nfe();
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                for (int i = 0; i < 1000; ++i)
                    benchmark::DoNotOptimize(signer.Assinar(xml, "NFe", "infNFe"));
            });
        },
        [&] { return rsa(s.key, state.range(0) ? EVP_sha256() : EVP_sha1(), 1000, false); });
    state.counters["docs/s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sign1000NFe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor of a check: the elements by name, each canonical form by libxml2's own, the rest by OpenSSL.
xmlNodePtr elemento(xmlNodePtr n, const char* nome) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome)))
            return n;
        if (xmlNodePtr d = elemento(n->children, nome))
            return d;
    }
    return nullptr;
}

int dentroDe(void* apex, xmlNodePtr node, xmlNodePtr parent) {
    for (xmlNodePtr n = node->type == XML_NAMESPACE_DECL ? parent : node; n; n = n->parent)
        if (n == apex)
            return 1;
    return 0;
}

QByteArray canonicoPuro(xmlDocPtr doc, xmlNodePtr apex) {
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    QByteArray r;
    if (xmlC14NExecute(doc, dentroDe, apex, XML_C14N_1_0, nullptr, 0, buf) >= 0)
        r = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)),
                       qsizetype(xmlOutputBufferGetSize(buf)));
    xmlOutputBufferClose(buf);
    return r;
}

QByteArray textoDe(xmlNodePtr n) {
    xmlChar* c = n ? xmlNodeGetContent(n) : nullptr;
    QByteArray r(c ? reinterpret_cast<const char*>(c) : "");
    xmlFree(c);
    return r;
}

bool verificarPuro(const QByteArray& xml, EVP_PKEY* pub, const EVP_MD* md) {
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return false;
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    xmlNodePtr inf = elemento(raiz, "infNFe");
    xmlNodePtr si = elemento(raiz, "SignedInfo");
    bool ok = inf && si;
    if (ok) {
        const QByteArray c = canonicoPuro(doc, inf);
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        ok = EVP_Digest(c.constData(), size_t(c.size()), d, &n, md, nullptr) == 1 &&
             QByteArray(reinterpret_cast<const char*>(d), int(n)) ==
                 QByteArray::fromBase64(textoDe(elemento(si, "DigestValue")));
    }
    if (ok) {
        const QByteArray c = canonicoPuro(doc, si);
        const QByteArray sig = QByteArray::fromBase64(textoDe(elemento(raiz, "SignatureValue")));
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        ok = EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, pub) == 1 &&
             EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()),
                              size_t(sig.size()), reinterpret_cast<const unsigned char*>(c.constData()),
                              size_t(c.size())) == 1;
    }
    xmlFreeDoc(doc);
    return ok;
}

void BM_Verify1000NFe(benchmark::State& state) {
    static Signer s;
    TDFeSSLXmlSignLibXml2 signer;
    signer.SetCertificado(s.cert, s.key);
    const QByteArray signedXml = signer.Assinar(nfe(), "NFe", "infNFe");
    QString msg;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                for (int i = 0; i < 1000; ++i)
                    benchmark::DoNotOptimize(signer.VerificarAssinatura(signedXml, msg, "infNFe"));
            });
        },
        [&] {
            const EVP_MD* md = signer.SSLDgst == TSSLDgst::dgstSHA256 ? EVP_sha256() : EVP_sha1();
            bool ok = true;
            const double t = segundos([&] {
                for (int i = 0; i < 1000 && ok; ++i)
                    ok = verificarPuro(signedXml, s.key, md);
            });
            return ok ? t : -1.0;
        });
    state.counters["docs/s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Verify1000NFe)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
