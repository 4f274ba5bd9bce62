/*
 * Plays a tax authority over HTTPS for tests: it issues throwaway certificates, checks each SOAP
 * request it receives and sends back a scripted or generated answer. makeSefazPki must run first,
 * because the simulator, the signing helpers and the expired-certificate maker read the files it
 * leaves in its folder. A request enters through tratar, which snapshots the service's rules and
 * answer under FMutex, has verificar unwrap and check the message, records the outcome and only
 * then replies. The checking functions return their verdict as text, with an empty string meaning
 * accepted. Test threads and server threads share the rules, queues, generators and request log,
 * so access to these goes through FMutex.
 */
#include "sefaz_server.h"

#include "fiscal/dfe/distdfe.h"

#include "fiscal/dfe/xmlsign.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace talvex::test {

namespace {

const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// Compares the namespace by its URI and not by prefix, so "soap:Body" and "env:Body" both match
// when they are bound to the same URI. A null ns accepts any namespace, and a null node gives
// false.
bool eh(const xmlNode* n, const char* nome, const char* ns = nullptr) {
    if (!n || n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, BAD_CAST nome) != 0)
        return false;
    return !ns || (n->ns && xmlStrcmp(n->ns->href, BAD_CAST ns) == 0);
}

// Skips whitespace text and comments between elements. Null in gives null out, which lets
// verificar chain lookups from Body to wrapper to message without testing each level.
const xmlNode* primeiroElemento(const xmlNode* n) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return c;
    return nullptr;
}

// Dumps the node with formatting off and without an XML declaration. Indentation added here would
// change the content that signature digests are computed over.
QString serializar(xmlDoc* doc, const xmlNode* n) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, const_cast<xmlNode*>(n), 0, 0);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)));
    xmlBufferFree(buf);
    return r;
}

// Each signed document of a batch on its own, as the authority checks them: the parent of every element of
// that name, copied out (the copy declares the namespaces it inherits). Empty when the text has at most one.
QList<QByteArray> documentosAssinados(const QByteArray& dados, const QString& elementoAssinado) {
    QList<QByteArray> partes;
    xmlDoc* d = xmlReadMemory(dados.constData(), int(dados.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!d)
        return partes;
    // Keeps only the last path segment: "NFe/infNFe" becomes "infNFe", and a bare name stays as it
    // is.
    const QByteArray nome = elementoAssinado.section(QLatin1Char('/'), -1).toUtf8();
    QList<xmlNode*> pais;
    // The lambda calls itself, so it needs a std::function with a name to capture. It walks
    // siblings in the loop and children by recursion, which collects the parents in document
    // order.
    std::function<void(xmlNode*)> procurar = [&](xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            // The root element's parent is the document node, not an element, so a signed element
            // that is itself the root is not collected.
            if (nome == reinterpret_cast<const char*>(n->name) && n->parent &&
                n->parent->type == XML_ELEMENT_NODE)
                pais << n->parent;
            procurar(n->children);
        }
    };
    procurar(xmlDocGetRootElement(d));
    // Splitting happens from two matches upwards: three infNFe elements give three parts, while
    // one gives an empty list and verificarAssinaturas then checks the whole text.
    if (pais.size() > 1) {
        for (xmlNode* pai : pais) {
            xmlDoc* um = xmlNewDoc(BAD_CAST "1.0");
            // The deep copy belongs to um and is released with it. The pointers in pais refer to
            // nodes of d, so d has to stay alive until this loop ends.
            xmlNode* copia = xmlDocCopyNode(pai, um, 1);
            xmlDocSetRootElement(um, copia);
            partes << serializar(um, copia).toUtf8();
            xmlFreeDoc(um);
        }
    }
    xmlFreeDoc(d);
    return partes;
}

// Validates the data message against the service's schema, as the authority does before anything else.
QString validarSchema(const QString& arquivo, xmlDoc* dados) {
    const QByteArray caminho = QFile::encodeName(arquivo);
    xmlSchemaParserCtxt* pc = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchema* schema = pc ? xmlSchemaParse(pc) : nullptr;
    QString erro;
    if (!schema) {
        erro = QStringLiteral("schema ilegível: ") + arquivo;
    } else {
        xmlSchemaValidCtxt* vc = xmlSchemaNewValidCtxt(schema);
        // Validation can report many errors, but only the first message is kept because the
        // handler writes while erro is still empty. The lambda captures nothing so that it
        // converts to a C callback, and erro reaches it through ctx.
        xmlSchemaSetValidStructuredErrors(
            vc,
            [](void* ctx, xmlError* e) {
                auto* out = static_cast<QString*>(ctx);
                if (out->isEmpty() && e && e->message)
                    *out = QString::fromUtf8(e->message).trimmed();
            },
            &erro);
        // A nonzero result covers both an invalid document and an internal failure. The generic
        // text ensures that neither comes back as an empty string, which would read as valid.
        if (xmlSchemaValidateDoc(vc, dados) != 0 && erro.isEmpty())
            erro = QStringLiteral("schema não confere");
        // The validation context refers to the schema, so it is released first.
        xmlSchemaFreeValidCtxt(vc);
        xmlSchemaFree(schema);
    }
    if (pc)
        xmlSchemaFreeParserCtxt(pc);
    return erro;
}

// The second opinion on a signature: xmlsec1 with the test authority as the only trusted root.
QString verificarComXmlsec(const QString& dados, const QString& elemento, const QString& ns,
                           const QString& idAttr, const QString& ca) {
    // The folder is removed when dir goes out of scope. The QProcess is declared later and
    // therefore destroyed earlier, which ends a tool still running after a timeout before its
    // input disappears.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("dados.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("xmlsec1: arquivo temporário");
    f.write(dados.toUtf8());
    f.close();
    QProcess p;
    // Without a DTD, xmlsec1 does not know which attribute is an ID and cannot resolve the
    // signature's "#..." reference. The id-attr option supplies that: idAttr "Id", ns "urn:x" and
    // elemento "infNFe" give "--id-attr:Id urn:x:infNFe".
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--enabled-key-data"), QStringLiteral("x509"),
             QStringLiteral("--trusted-pem"), ca, QStringLiteral("--id-attr:") + idAttr,
             ns.isEmpty() ? elemento : ns + QLatin1Char(':') + elemento, f.fileName()});
    // This is also false when the tool could not be started, so a machine without xmlsec1 gets the
    // same message as a timeout of 20 seconds.
    if (!p.waitForFinished(20000))
        return QStringLiteral("xmlsec1 não terminou");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("xmlsec1: ") + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return QString();
}

// Runs the tool inside pasta, which is why callers pass bare file names such as ca.pem. A missing
// tool, a crash, a nonzero exit code and a run over 30 seconds all give false.
bool openssl(const QString& pasta, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An unreadable file and an empty one both give an empty array, so callers cannot tell them apart.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates a key and a request, then signs the request with ca.pem and ca.key, which must already
// be in pasta. The name "servidor" leaves servidor.ext, .key, .csr and .pem there, and later code
// relies on those names.
bool emitir(const QString& pasta, const QString& nome, const QString& sujeito, const QString& extensoes) {
    QFile ext(pasta + QLatin1Char('/') + nome + QStringLiteral(".ext"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write(extensoes.toUtf8());
    ext.close();
    // The key is written unencrypted so that it can be loaded later without a password prompt. The
    // extensions are passed at the signing step through the .ext file, since the request does not
    // carry them.
    return openssl(pasta, {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                           QStringLiteral("-nodes"), QStringLiteral("-keyout"), nome + QStringLiteral(".key"),
                           QStringLiteral("-out"), nome + QStringLiteral(".csr"), QStringLiteral("-subj"),
                           sujeito}) &&
           openssl(pasta, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                           nome + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                           QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                           QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("30"),
                           QStringLiteral("-out"), nome + QStringLiteral(".pem"), QStringLiteral("-extfile"),
                           nome + QStringLiteral(".ext")});
}

} // namespace

// The authority comes first because both emitir calls sign with its files, and the && chain stops
// at the first failure. caFile is filled in only after the PKCS#12 export has succeeded, so it
// stays unset when any step fails.
TestPki makeSefazPki(const QString& folder) {
    TestPki r;
    const bool ok =
        openssl(folder, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                         QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem"),
                         QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                         QStringLiteral("/C=BR/O=Teste/CN=AC Teste Talvex"), QStringLiteral("-addext"),
                         QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
        emitir(folder, QStringLiteral("servidor"), QStringLiteral("/C=BR/O=Teste/CN=127.0.0.1"),
               QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n")) &&
        emitir(folder, QStringLiteral("cliente"),
               QStringLiteral("/C=BR/O=Teste/CN=EMPRESA TESTE:06929383000163"),
               QStringLiteral("keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment\n"
                              "extendedKeyUsage=clientAuth,emailProtection\n"));
    if (!ok)
        return r;
    // bounded(26) yields 0 to 25, so each of the 24 characters falls between 'a' and 'z'. Plain
    // ASCII makes the Latin-1 conversion here and the environment's encoding agree on the same
    // bytes.
    QByteArray senha(24, '\0');
    for (char& c : senha)
        c = char('a' + QRandomGenerator::system()->bounded(26));
    r.clientPkcs12Password = QString::fromLatin1(senha);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVEX_PFX_PASS"), r.clientPkcs12Password);
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(env);
    // The password goes through the environment, never on the command line.
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"),
             QStringLiteral("cliente.pem"), QStringLiteral("-inkey"), QStringLiteral("cliente.key"),
             QStringLiteral("-out"), QStringLiteral("cliente.pfx"), QStringLiteral("-passout"),
             QStringLiteral("env:TALVEX_PFX_PASS")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return r;
    // The authority and server files are handed over as paths and reopened later, for instance by
    // assinar on each call, so the folder must outlive the simulator. The client's material is
    // copied into memory.
    r.caFile = folder + QStringLiteral("/ca.pem");
    r.serverCertFile = folder + QStringLiteral("/servidor.pem");
    r.serverKeyFile = folder + QStringLiteral("/servidor.key");
    r.clientCertPem = lerArquivo(folder + QStringLiteral("/cliente.pem"));
    r.clientKeyPem = lerArquivo(folder + QStringLiteral("/cliente.key"));
    r.clientPkcs12 = lerArquivo(folder + QStringLiteral("/cliente.pfx"));
    return r;
}

// Builds the certificate through the OpenSSL API, where both validity dates can be set in the
// past. It needs ca.pem and ca.key from makeSefazPki, and if either cannot be parsed the result is
// empty.
QByteArray makeSefazExpiredPkcs12(const QString& folder, const QString& password) {
    QByteArray r;
    const QByteArray caPem = lerArquivo(folder + QStringLiteral("/ca.pem")),
                     caKeyPem = lerArquivo(folder + QStringLiteral("/ca.key"));
    BIO* b1 = BIO_new_mem_buf(caPem.constData(), int(caPem.size()));
    BIO* b2 = BIO_new_mem_buf(caKeyPem.constData(), int(caKeyPem.size()));
    X509* ca = PEM_read_bio_X509(b1, nullptr, nullptr, nullptr);
    EVP_PKEY* caKey = PEM_read_bio_PrivateKey(b2, nullptr, nullptr, nullptr);
    BIO_free(b1);
    BIO_free(b2);
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (ca && caKey && key && cert) {
        // The encoded version counts from zero, so 2 means an X.509 v3 certificate.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 4242);
        // Offsets are seconds relative to now: validity began 60 days ago and ended 30 days ago,
        // that is 30 x 86400 = 2592000 seconds in the past.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60L * 86400);
        X509_gmtime_adj(X509_getm_notAfter(cert), -30L * 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* nome = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("EMPRESA VENCIDA:06929383000163"),
                                   -1, -1, 0);
        // The issuer name must equal the authority's subject name for a chain to be built up to
        // ca.pem.
        X509_set_issuer_name(cert, X509_get_subject_name(ca));
        // The signature covers every field set above, so anything changed on the certificate after
        // this call would invalidate it.
        if (X509_sign(cert, caKey, EVP_sha256()) > 0) {
            const QByteArray senha = password.toUtf8();
            PKCS12* p12 = PKCS12_create(senha.constData(), "vencido", key, cert, nullptr, 0, 0, 0, 0, 0);
            if (p12) {
                unsigned char* der = nullptr;
                // Starting from a null der makes OpenSSL allocate the output buffer, which is why
                // it is released with OPENSSL_free once its bytes have been copied into r.
                const int n = i2d_PKCS12(p12, &der);
                if (n > 0)
                    r = QByteArray(reinterpret_cast<const char*>(der), n);
                OPENSSL_free(der);
                PKCS12_free(p12);
            }
        }
    }
    // The setters copied the issuer name and took their own reference to the key, so these four
    // objects are still owned here. The free functions accept null, which lets this cleanup serve
    // the failed paths too.
    X509_free(cert);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    X509_free(ca);
    return r;
}

// Two independent verifiers must agree. Ours runs once per document of a batch and stops at the
// first failure; xmlsec1 then receives the complete text. The split looks only at element names,
// and ns is used for xmlsec1 alone.
QString verificarAssinaturas(const QString& dados, const QString& elementoAssinado, const QString& ns,
                             const QString& caFile, const QString& idAttr) {
    TDFeSSLXmlSignLibXml2 verificador;
    verificador.ArquivoCA = caFile;
    QString msg;
    QList<QByteArray> documentos = documentosAssinados(dados.toUtf8(), elementoAssinado);
    if (documentos.isEmpty())
        documentos << dados.toUtf8();
    for (const QByteArray& documento : documentos)
        if (!verificador.VerificarAssinatura(documento, msg, elementoAssinado, QString(), QString(),
                                             QString(), idAttr))
            return msg.isEmpty() ? QStringLiteral("assinatura inválida") : msg;
    return verificarComXmlsec(dados, elementoAssinado.section(QLatin1Char('/'), -1), ns, idAttr, caFile);
}

SefazSimulador::SefazSimulador(const TestPki& pki) : FPki(pki) {
    const QByteArray cert = QFile::encodeName(pki.serverCertFile), key = QFile::encodeName(pki.serverKeyFile),
                     ca = QFile::encodeName(pki.caFile);
    // The third argument makes the server demand a client certificate issued by the test authority.
    FServer = std::make_unique<httplib::SSLServer>(cert.constData(), key.constData(), ca.constData());
    // The captured path segment is the key into the rule, answer and generator maps. Service names
    // are therefore limited to letters, digits and underscores, and must match what the tests pass
    // to configurar and responder.
    FServer->Post(R"(/ws/([A-Za-z0-9_]+))", [this](const httplib::Request& req, httplib::Response& res) {
        tratar(req.matches[1], req, res);
    });
    // The system picks a free port, so several simulators can run at once. Binding before the
    // thread starts makes FPort available to url as soon as the constructor returns.
    FPort = FServer->bind_to_any_port("127.0.0.1");
    FThread = std::thread([this] { FServer->listen_after_bind(); });
    // Waiting here means the first request finds a server that is accepting, and that stop in the
    // destructor acts on one already running.
    while (!FServer->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// stop makes listen_after_bind return so that join can finish. The thread must end before the
// members are destroyed, because handlers use the maps and the mutex, and destroying a joinable
// std::thread terminates the program.
SefazSimulador::~SefazSimulador() {
    FServer->stop();
    FThread.join();
}

QString SefazSimulador::url(const QString& servico, const QString& host) const {
    return QStringLiteral("https://%1:%2/ws/%3").arg(host).arg(FPort).arg(servico);
}

// Replaces the service's whole rule set instead of merging. A request already past its snapshot in
// tratar keeps the earlier rules.
void SefazSimulador::configurar(const QString& servico, const SefazServico& regras) {
    std::lock_guard g(FMutex);
    FRegras[servico.toStdString()] = regras;
}

void SefazSimulador::responder(const QString& servico, const SefazResposta& resposta) {
    std::lock_guard g(FMutex);
    FRespostas[servico.toStdString()].push_back(resposta);
}

void SefazSimulador::esquecerRespostas(const QString& servico) {
    std::lock_guard g(FMutex);
    FRespostas.erase(servico.toStdString());
}

// The generator is copied out and called without the lock, so it may itself use methods that take
// FMutex. If the tests send requests in parallel, it must tolerate concurrent calls.
void SefazSimulador::gerar(const QString& servico, SefazGerador gerador) {
    std::lock_guard g(FMutex);
    FGeradores[servico.toStdString()] = std::move(gerador);
}

// Returns a copy, so the caller can walk it while new requests arrive. Refused requests are
// included, with erro telling why.
std::vector<SefazRequisicao> SefazSimulador::requisicoes() const {
    std::lock_guard g(FMutex);
    return FRequisicoes;
}

// conteudo is inserted verbatim, so it must be well-formed XML without a declaration of its own.
// It sits inside the wsdl default namespace and has to declare its own namespace, as status does.
std::string SefazSimulador::envelope(const QString& wsdl, const QString& conteudo, const QString& resultado) {
    const QString nome = wsdl.section(QLatin1Char('/'), -1);
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
            QLatin1String(kSoap12) +
            QStringLiteral("\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><") +
            resultado + QStringLiteral(" xmlns=\"") + wsdl + QStringLiteral("\">") + conteudo +
            QStringLiteral("</") + resultado + QStringLiteral("></soap:Body></soap:Envelope>"))
        .toStdString();
}

// codigo is the part after the prefix, so "Sender" becomes soap:Sender. motivo is inserted
// unescaped; tratar escapes its error text before calling.
std::string SefazSimulador::fault(const QString& codigo, const QString& motivo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
            QLatin1String(kSoap12) +
            QStringLiteral("\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:") + codigo +
            QStringLiteral("</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">") + motivo +
            QStringLiteral("</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>"))
        .toStdString();
}

// The authority's verdict travels in cStat, while the HTTP status keeps its default of 200 even
// for a rejection. The time is the current instant expressed at UTC-3: 15:00 UTC is written as
// 12:00:00-03:00.
SefazResposta SefazSimulador::status(int cStat, const QString& xMotivo, const QString& wsdl, int cUF) {
    SefazResposta r;
    r.body = envelope(
        wsdl, QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                             "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SIM_NFE_4.00</verAplic>"
                             "<cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>%3</cUF>"
                             "<dhRecbto>%4</dhRecbto><tMed>1</tMed></retConsStatServ>")
                  .arg(cStat)
                  .arg(xMotivo)
                  .arg(cUF)
                  .arg(QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate)));
    return r;
}

QString SefazSimulador::validar(const QString& schema, const QString& xml) {
    const QByteArray utf8 = xml.toUtf8();
    xmlDoc* d = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d)
        return QStringLiteral("XML mal formado");
    const QString erro = validarSchema(schema, d);
    xmlFreeDoc(d);
    return erro;
}

// Loads the server certificate and key from their files on each call and returns an empty string
// if either cannot be read. It changes no member, so a generator can call it while other requests
// are being served.
QString SefazSimulador::assinar(const QString& xml, const QString& docElement,
                                const QString& infElement) const {
    const QByteArray certPem = lerArquivo(FPki.serverCertFile), keyPem = lerArquivo(FPki.serverKeyFile);
    BIO* b1 = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    BIO* b2 = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
    X509* cert = PEM_read_bio_X509(b1, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(b2, nullptr, nullptr, nullptr);
    BIO_free(b1);
    BIO_free(b2);
    QString r;
    if (cert && key) {
        // The signer is confined to this block, so cert and key outlive it and are freed only
        // after it is gone.
        TDFeSSLXmlSignLibXml2 assinador;
        assinador.SetCertificado(cert, key);
        r = QString::fromUtf8(assinador.Assinar(xml.toUtf8(), docElement, infElement));
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return r;
}

// Stops at the first problem, in the order envelope, message, schema, signature. dados, cabecalho
// and compactada keep whatever was reached by then, so a refused request is still recorded with
// the message that caused it.
QString SefazSimulador::verificar(const SefazServico& regras, const std::string& body, QString& dados,
                                  QString& cabecalho, bool& compactada) const {
    // Outside XML: no entities, no DTD, no network.
    xmlDoc* doc = xmlReadMemory(body.data(), int(body.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return QStringLiteral("XML mal formado");
    QString erro;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    const xmlNode* corpo = nullptr;
    if (!eh(raiz, "Envelope", kSoap12)) {
        erro = QStringLiteral("envelope não é SOAP 1.2");
    } else {
        // The loop goes on after finding Body, since Header and Body are picked by name and not by
        // position.
        for (const xmlNode* c = raiz->children; c; c = c->next) {
            if (eh(c, "Body", kSoap12))
                corpo = c;
            if (eh(c, "Header", kSoap12))
                if (const xmlNode* h = primeiroElemento(c))
                    cabecalho = serializar(doc, h);
        }
        // corpo is null when the envelope has no Body; wrapper and mensagem then become null too,
        // and the branches below report it.
        const xmlNode* wrapper = primeiroElemento(corpo);
        // Normally the nesting is Body, nfeDadosMsg, enviNFe, and the message is the wrapper's
        // first element. With nfeDistDFeInteresse as the wrapper, that first element is
        // nfeDadosMsg, so one more step down reaches the message.
        const xmlNode* mensagem = primeiroElemento(wrapper);
        // Some services wrap the data wrapper once more (the distribution's nfeDistDFeInteresse).
        if (mensagem && xmlStrstr(mensagem->name, BAD_CAST "DadosMsg"))
            mensagem = primeiroElemento(mensagem);
        // A wrapper holding text only carries the message compressed (the CT-e single-document services).
        const bool soTexto =
            wrapper && !mensagem && wrapper->children && wrapper->children->type == XML_TEXT_NODE;
        // This test comes before the one for a missing message because a compressed wrapper has no
        // child element and would otherwise be refused as an empty Body.
        if (wrapper &&
            (regras.compactado || xmlStrEqual(wrapper->name, BAD_CAST "nfeDadosMsgZip") || soTexto)) {
            compactada = true;
            // A zipped batch: Base64 of the gzip of the UTF-8 message.
            xmlChar* conteudo = xmlNodeGetContent(wrapper);
            const QByteArray zip =
                QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(conteudo)));
            xmlFree(conteudo);
            // An exception leaving this function would also leave tratar before it records the
            // request. Turning it into erro keeps the log complete and gives the client a SOAP
            // fault.
            try {
                const QByteArray xml = DFeDescompactar(zip, 16 * 1024 * 1024);
                xmlDoc* d =
                    xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
                if (d) {
                    // Serialising just the root drops any XML declaration, so dados has the same
                    // form as in the uncompressed case.
                    dados = serializar(d, xmlDocGetRootElement(d));
                    xmlFreeDoc(d);
                } else {
                    erro = QStringLiteral("lote compactado ilegível");
                }
            } catch (const std::exception&) {
                erro = QStringLiteral("lote compactado corrompido");
            }
        } else if (!corpo)
            erro = QStringLiteral("envelope sem Body");
        else if (!mensagem)
            erro = QStringLiteral("Body sem mensagem de dados");
        else
            dados = serializar(doc, mensagem);
    }
    xmlFreeDoc(doc);
    if (!erro.isEmpty())
        return erro;

    // The message is parsed again as a document of its own, because the schema describes it as the
    // root and not as something nested in an envelope.
    if (!regras.schema.isEmpty() || regras.schemaDaVersao) {
        const QByteArray utf8 = dados.toUtf8();
        xmlDoc* d = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, nullptr, XML_PARSE_NONET);
        QString schema = regras.schema;
        // schemaDaVersao takes precedence over schema when both are set. It receives an empty
        // string if neither the root nor its first child element has a versao attribute.
        if (d && regras.schemaDaVersao) {
            // A document names its version on its first element (infCte), a message on its root.
            const xmlNode* r = xmlDocGetRootElement(d);
            xmlChar* v = xmlGetProp(r, BAD_CAST "versao");
            if (!v)
                if (const xmlNode* f = primeiroElemento(r))
                    v = xmlGetProp(f, BAD_CAST "versao");
            schema =
                regras.schemaDaVersao(v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString());
            xmlFree(v);
        } else if (d && schema.contains(QLatin1String("{versao}"))) {
            // A schema of "nfe_v{versao}.xsd" and a root with versao="4.00" give "nfe_v4.00.xsd".
            // Here only the root is consulted, not its first child.
            xmlChar* v = xmlGetProp(xmlDocGetRootElement(d), BAD_CAST "versao");
            schema.replace(QLatin1String("{versao}"), QString::fromUtf8(reinterpret_cast<const char*>(v)));
            xmlFree(v);
        }
        erro = d ? validarSchema(schema, d) : QStringLiteral("mensagem ilegível");
        if (d)
            xmlFreeDoc(d);
        if (!erro.isEmpty())
            return QStringLiteral("Rejeição: Falha no Schema XML: ") + erro;
    }
    // Signatures are checked after the schema, so a message failing both is reported as a schema
    // error.
    if (!regras.elementoAssinado.isEmpty()) {
        const QString e =
            verificarAssinaturas(dados, regras.elementoAssinado, regras.namespaceAssinado, FPki.caFile);
        if (!e.isEmpty())
            return QStringLiteral("Rejeição: Assinatura difere do calculado: ") + e;
    }
    return QString();
}

// Runs on the server's worker threads, possibly for several requests at once. FMutex is held only
// to take the snapshot and to append to the log, leaving slow work such as xmlsec1, generators and
// delays outside it.
void SefazSimulador::tratar(const std::string& servico, const httplib::Request& req, httplib::Response& res) {
    SefazRequisicao r;
    r.soapAction = req.get_header_value("SOAPAction");
    r.contentType = req.get_header_value("Content-Type");
    r.authorization = req.get_header_value("Authorization");
    r.body = req.body;
    r.autorizador = QString::fromStdString(req.get_param_value("autorizador"));
    if (req.ssl) {
        // SSL_get1_peer_certificate hands over a reference of its own, which has to be released.
        // clientSubject stays empty without a certificate, and that is what the check further down
        // tests.
        if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
            char buf[512];
            X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
            r.clientSubject = buf;
            X509_free(peer);
        }
    }
    SefazServico regras;
    SefazResposta resposta;
    SefazGerador gerador;
    bool roteiro = false;
    {
        std::lock_guard g(FMutex);
        // Indexing creates default rules for a service that was not configured: no schema,
        // signature or header is demanded, but the SOAP envelope is still checked.
        regras = FRegras[servico];
        if (auto i = FGeradores.find(servico); i != FGeradores.end())
            gerador = i->second;
        auto& fila = FRespostas[servico];
        // With A and B queued, successive requests get A, B, B, because the last entry is left in
        // place. The entry is taken before the request is checked, so a refused request also uses
        // one up.
        if (!fila.empty()) {
            resposta = fila.front();
            roteiro = true;
            if (fila.size() > 1)
                fila.pop_front();
        }
    }

    // rfind with position 0 is a starts-with test, so parameters after the media type, such as a
    // charset, are accepted.
    if (r.contentType.rfind("application/soap+xml", 0) != 0)
        r.erro = QStringLiteral("Content-Type não é SOAP 1.2: ") + QString::fromStdString(r.contentType);
    else if (r.clientSubject.empty())
        r.erro = QStringLiteral("sem certificado do cliente");
    else
        r.erro = verificar(regras, req.body, r.dados, r.cabecalho, r.compactada);
    if (r.erro.isEmpty() && regras.cabecalhoObrigatorio && r.cabecalho.isEmpty())
        r.erro = QStringLiteral("Rejeição: Elemento de cabeçalho inexistente no SOAP Header");
    {
        std::lock_guard g(FMutex);
        // Recording happens before any reply is set, so a test that has received its response will
        // find the request in requisicoes.
        FRequisicoes.push_back(r);
    }

    // The status is chosen by how erro begins: "Content-Type" gives 415 and anything else 500.
    // Rewording that message above would change the HTTP status.
    if (!r.erro.isEmpty()) {
        // A request the authority cannot take is a SOAP fault of the sender.
        res.status = r.erro.startsWith(QLatin1String("Content-Type")) ? 415 : 500;
        res.set_content(fault(QStringLiteral("Sender"), r.erro.toHtmlEscaped()),
                        "application/soap+xml; charset=utf-8");
        return;
    }
    // A queued answer wins over the generator, which sees only requests that passed every check.
    if (!roteiro && gerador) {
        resposta = gerador(r);
        roteiro = true;
    }
    // The fault blames the Receiver here, which tells a service missing from the test's setup
    // apart from a request that was refused.
    if (!roteiro) {
        res.status = 500;
        res.set_content(fault(QStringLiteral("Receiver"), QStringLiteral("Serviço sem resposta configurada")),
                        "application/soap+xml; charset=utf-8");
        return;
    }
    // The delay holds up only this worker, since the lock is not held, and other services keep
    // answering meanwhile.
    if (resposta.atrasoMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(resposta.atrasoMs));
    res.status = resposta.status;
    res.set_content(resposta.body, resposta.contentType);
}

} // namespace talvex::test
