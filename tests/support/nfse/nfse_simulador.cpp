/*
 * Runs two HTTPS servers that hand their requests to one shared handler, which picks a service and
 * an answer for the path, checks the message, records the request and replies. A service or queued
 * answer set for the exact path comes first; otherwise the matching routes compete in escolher.
 * verificar returns an error text, empty on success, and that text decides between the answer and
 * the refusal. Services, answers, routes and records are shared by the servers' threads and the
 * test's, so they are touched under FMutex, while checks, builders and delays run outside it.
 */
#include "nfse_simulador.h"

#include "fiscal/dfe/distdfe.h"
#include "platform/base/text_codec.h"
#include "sefaz_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <regex>

namespace talvex::test {

namespace {

const char* const kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// Outside XML: no entities, no DTD, no network.
xmlDoc* lerXml(const QByteArray& b) {
    // Without the recover option malformed input gives null, which callers use as their test for
    // bad XML. A document that is returned belongs to the caller, who must free it with
    // xmlFreeDoc.
    return xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

// Formatting is off (the last 0), so no indentation is added: whitespace is part of what a
// signature digests, and a reformatted message would fail its signature check.
QString serializar(xmlDoc* doc, const xmlNode* n) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, const_cast<xmlNode*>(n), 0, 0);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)));
    xmlBufferFree(buf);
    return r;
}

// An element on its own: the copy declares the namespaces it inherits (a message under a prefix of the
// envelope stays readable).
QString destacar(const xmlNode* n) {
    xmlDoc* um = xmlNewDoc(BAD_CAST "1.0");
    xmlNode* copia = xmlDocCopyNode(const_cast<xmlNode*>(n), um, 1);
    // As root the copy belongs to the new document, so the one xmlFreeDoc below releases both; the
    // node passed in stays with its own document.
    xmlDocSetRootElement(um, copia);
    const QString r = serializar(um, copia);
    xmlFreeDoc(um);
    return r;
}

// Skips the whitespace and comments between elements. A null node gives null, which lets soap()
// pass a Body it did not find.
const xmlNode* primeiroFilho(const xmlNode* n) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return c;
    return nullptr;
}

// Depth-first search in document order over the node, its later siblings and their descendants, by
// local name and whatever the namespace. In <a><b><x/></b><x/></a> the x inside b is found first.
const xmlNode* procurar(const xmlNode* n, const QByteArray& nome) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nome == reinterpret_cast<const char*>(n->name))
            return n;
        if (const xmlNode* a = procurar(n->children, nome))
            return a;
    }
    return nullptr;
}

// xmlNodeGetContent joins the text of all descendants with entities and CDATA resolved, so an
// escaped &lt;Rps&gt; comes back as <Rps>. The buffer is a fresh allocation, hence the xmlFree.
QString texto(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return r;
}

// An element without a namespace does not match, so an envelope of the other SOAP version is told
// apart by its namespace alone.
bool eh(const xmlNode* n, const char* nome, const char* ns) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome) && n->ns &&
           xmlStrEqual(n->ns->href, BAD_CAST ns);
}

// An XML text re-serialised from its root (declaration and code page gone); bytes that are not UTF-8 and
// declare nothing are read as Windows-1252, as the cities' single-byte bodies are.
QString normalizar(const QByteArray& bytes, QString& erro) {
    // The second parse is reached when the first fails. A lone byte E7 before an ASCII letter is
    // not valid UTF-8, so the first parse rejects it and the second reads it as "ç". XML that is
    // really malformed fails both times and ends in the error.
    xmlDoc* d = lerXml(bytes);
    if (!d)
        d = lerXml(DecodeWin1252(bytes).toUtf8());
    if (!d) {
        erro = QStringLiteral("XML mal formado");
        return QString();
    }
    const QString r = serializar(d, xmlDocGetRootElement(d));
    xmlFreeDoc(d);
    return r;
}

// The message a node carries: its first element child, or the XML text of that child or of the node itself
// (the wrappers that send it escaped or as CDATA).
QString mensagemEm(const xmlNode* portador, QString& erro) {
    // A child that has element children of its own is real XML and is taken as it stands.
    // Otherwise the text decides: in <dados>&lt;Rps/&gt;</dados> there is no child element, the
    // text is "<Rps/>", and that is parsed as the message.
    const xmlNode* c = primeiroFilho(portador);
    if (c && primeiroFilho(c))
        return destacar(c);
    // Trimming matters because an XML declaration must be the very first thing in a document; a
    // line break ahead of it would make the parse fail.
    const QString t = texto(c ? c : portador).trimmed();
    if (t.startsWith(QLatin1Char('<')))
        return normalizar(t.toUtf8(), erro);
    // A child with neither element children nor XML text is itself the message, for instance a
    // query made of one empty element.
    if (c)
        return destacar(c);
    erro = QStringLiteral("sem mensagem de dados");
    return QString();
}

// Errors are gathered in erro instead of returned at once, so that the single xmlFreeDoc at the
// end is reached on each path after a successful parse; each later step runs only while erro is
// still empty. The nodes point into doc, so what leaves here are serialised copies.
QString soap(const NFSeServico& s, const std::string& body, QString& dados, QString& cabecalho) {
    xmlDoc* doc = lerXml(QByteArray::fromStdString(body));
    if (!doc)
        return QStringLiteral("XML mal formado");
    const char* ns = s.tipo == NFSeTipoServico::Soap11 ? kSoap11 : kSoap12;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    QString erro;
    const xmlNode* corpo = nullptr;
    if (!eh(raiz, "Envelope", ns))
        erro = s.tipo == NFSeTipoServico::Soap11 ? QStringLiteral("envelope não é SOAP 1.1")
                                                 : QStringLiteral("envelope não é SOAP 1.2");
    else
        for (const xmlNode* c = raiz->children; c; c = c->next) {
            if (eh(c, "Body", ns))
                corpo = c;
            if (eh(c, "Header", ns))
                if (const xmlNode* h = primeiroFilho(c))
                    cabecalho = destacar(h);
        }
    // Null both when the Body is missing and when it is empty, so one message covers the two
    // cases.
    const xmlNode* wrapper = primeiroFilho(corpo);
    if (erro.isEmpty() && !wrapper)
        erro = QStringLiteral("Body sem operação");
    if (erro.isEmpty()) {
        const QString local = QString::fromUtf8(reinterpret_cast<const char*>(wrapper->name)),
                      nsOp = wrapper->ns ? QString::fromUtf8(reinterpret_cast<const char*>(wrapper->ns->href))
                                         : QString();
        // The arguments go in through one arg call, which replaces all markers in a single pass; a
        // percent sign inside a namespace sent by the client is therefore not taken for a marker.
        if (!s.elementoCorpo.isEmpty() && (local != s.elementoCorpo || nsOp != s.namespaceCorpo))
            erro = QStringLiteral("operação desconhecida: {%1}%2 (esperada {%3}%4)")
                       .arg(nsOp, local, s.namespaceCorpo, s.elementoCorpo);
    }
    if (erro.isEmpty()) {
        // The search starts at the wrapper's children, so a wrapper with the same name as the data
        // element is not mistaken for it.
        const xmlNode* portador =
            s.elementoDados.isEmpty() ? wrapper : procurar(wrapper->children, s.elementoDados.toUtf8());
        if (!portador)
            erro = QStringLiteral("operação sem ") + s.elementoDados;
        else
            dados = mensagemEm(portador, erro);
    }
    xmlFreeDoc(doc);
    return erro;
}

QString json(const NFSeServico& s, const std::string& body, QString& dados) {
    QByteArray b = QByteArray::fromStdString(body);
    QJsonParseError pe;
    // Bytes that do not parse as JSON are read once more as Windows-1252, the same second chance
    // normalizar gives XML.
    QJsonDocument d = QJsonDocument::fromJson(b, &pe);
    if (pe.error != QJsonParseError::NoError)
        d = QJsonDocument::fromJson(DecodeWin1252(b).toUtf8(), &pe);
    if (pe.error != QJsonParseError::NoError || !d.isObject())
        return QStringLiteral("JSON mal formado");
    const QJsonValue v = d.object().value(s.campoJson);
    if (!v.isString())
        return QStringLiteral("JSON sem ") + s.campoJson;
    QByteArray msg = v.toString().toUtf8();
    if (s.jsonCompactado) {
        try {
            // With AbortOnBase64DecodingErrors an illegal character yields an empty array instead
            // of a partly decoded message. An exception from the decompression becomes a refusal
            // here and does not escape into the server's thread.
            msg = DFeDescompactar(QByteArray::fromBase64(msg, QByteArray::AbortOnBase64DecodingErrors),
                                  16 * 1024 * 1024);
        } catch (const std::exception&) {
            return s.campoJson + QStringLiteral(" compactado corrompido");
        }
    }
    QString erro;
    // A message that is not XML, such as JSON held inside the JSON member, is kept as its plain
    // text; valorEm later tells the two apart by the first character.
    dados = msg.trimmed().startsWith('<') ? normalizar(msg, erro) : QString::fromUtf8(msg);
    return erro;
}

// The first element (or JSON member) of that name in the message, as text.
QString valorEm(const QString& dados, const QString& nome) {
    if (dados.startsWith(QLatin1Char('{')))
        return QJsonDocument::fromJson(dados.toUtf8()).object().value(nome).toVariant().toString();
    xmlDoc* d = lerXml(dados.toUtf8());
    QString r;
    // The value is escaped again because it is placed into an XML answer: a name read as "A & B"
    // must go back as "A &amp; B". A name that is not found, or a message that does not parse,
    // gives an empty text.
    if (const xmlNode* n = d ? procurar(xmlDocGetRootElement(d), nome.toUtf8()) : nullptr)
        r = texto(n).toHtmlEscaped();
    if (d)
        xmlFreeDoc(d);
    return r;
}

bool ehSoap(const NFSeServico& s) {
    return s.tipo == NFSeTipoServico::Soap11 || s.tipo == NFSeTipoServico::Soap12;
}

// The action a SOAP request names (1.1: its header; 1.2: its content type's parameter), against the one the
// service expects; the refusal when they differ.
QString conferirAcao(const NFSeServico& s, const NFSeRequisicao& r) {
    // An empty result means accepted, so a service without an expected action, or of a kind other
    // than SOAP, passes here.
    if (!s.acao || !ehSoap(s))
        return QString();
    QString enviada;
    if (s.tipo == NFSeTipoServico::Soap11) {
        // An empty action is taken without the header as well: the transport does not send an empty one.
        if (!r.temSoapAction && !s.acao->isEmpty())
            return QStringLiteral("sem o cabeçalho SOAPAction");
        // The header is compared as it arrived, quotes included: a client that sends the action in
        // quotes matches only an expected action written with them.
        enviada = QString::fromStdString(r.soapAction);
    } else {
        int vezes = 0;
        // For application/soap+xml; charset=utf-8; action="urn:x/Op" the third piece, trimmed,
        // loses the 7 characters of action= and then its quotes, leaving urn:x/Op. Without the
        // parameter enviada stays null, which compares equal to an expected empty action.
        for (const QString& p : QString::fromStdString(r.contentType).split(QLatin1Char(';'))) {
            const QString t = p.trimmed();
            if (!t.startsWith(QLatin1String("action="), Qt::CaseInsensitive))
                continue;
            ++vezes;
            enviada = t.mid(7);
            if (enviada.size() >= 2 && enviada.startsWith(QLatin1Char('"')) &&
                enviada.endsWith(QLatin1Char('"')))
                enviada = enviada.mid(1, enviada.size() - 2);
        }
        if (vezes > 1)
            return QStringLiteral("action repetida no Content-Type: ") +
                   QString::fromStdString(r.contentType);
    }
    if (enviada != *s.acao)
        return QStringLiteral("SOAPAction desconhecida: \"%1\" (esperada \"%2\")").arg(enviada, *s.acao);
    return QString();
}

// The operation element of a SOAP body (namespace, local name); empty when the body has none.
std::pair<QString, QString> operacaoDoCorpo(const std::string& body) {
    std::pair<QString, QString> r;
    xmlDoc* doc = lerXml(QByteArray::fromStdString(body));
    if (!doc)
        return r;
    // The Body is matched by local name whatever its namespace, since the route, and with it the
    // SOAP version, has not been chosen yet at this point.
    for (const xmlNode* c = primeiroFilho(xmlDocGetRootElement(doc)); c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "Body")) {
            if (const xmlNode* op = primeiroFilho(c)) {
                r.first = op->ns ? QString::fromUtf8(reinterpret_cast<const char*>(op->ns->href)) : QString();
                r.second = QString::fromUtf8(reinterpret_cast<const char*>(op->name));
            }
            break;
        }
    xmlFreeDoc(doc);
    return r;
}

} // namespace

QString NFSeSimulador::extrair(const NFSeServico& s, const std::string& body, const std::string& contentType,
                               const std::vector<NFSeParte>& partes, QString& dados, QString& cabecalho) {
    switch (s.tipo) {
    case NFSeTipoServico::Livre:
        return QString();
    case NFSeTipoServico::Soap11:
    case NFSeTipoServico::Soap12: {
        // A prefix test, as the charset and action parameters may follow. SOAP 1.1 thus refuses
        // application/soap+xml and takes other content types, while 1.2 requires it.
        const bool ct12 = contentType.rfind("application/soap+xml", 0) == 0;
        if (ct12 != (s.tipo == NFSeTipoServico::Soap12))
            return QStringLiteral("Content-Type errado: ") + QString::fromStdString(contentType);
        return soap(s, body, dados, cabecalho);
    }
    case NFSeTipoServico::Xml: {
        QString erro;
        dados = normalizar(QByteArray::fromStdString(body), erro);
        if (erro.isEmpty() && !s.elementoDados.isEmpty()) {
            // The normalised text is parsed again to search it. The root itself may be the element
            // looked for, and d must outlive mensagemEm because p points into it.
            xmlDoc* d = lerXml(dados.toUtf8());
            const xmlNode* p = procurar(xmlDocGetRootElement(d), s.elementoDados.toUtf8());
            dados = p ? mensagemEm(p, erro) : QString();
            if (!p)
                erro = QStringLiteral("sem ") + s.elementoDados;
            xmlFreeDoc(d);
        }
        return erro;
    }
    case NFSeTipoServico::Json:
        return json(s, body, dados);
    case NFSeTipoServico::Multipart: {
        // The message is taken from a part with a file name; plain form fields are passed over,
        // and of several files the last one is used.
        const NFSeParte* arquivo = nullptr;
        for (const NFSeParte& p : partes)
            if (!p.filename.empty())
                arquivo = &p;
        if (!arquivo)
            return QStringLiteral("multipart sem arquivo");
        QString erro;
        dados = normalizar(QByteArray::fromStdString(arquivo->content), erro);
        return erro;
    }
    }
    return QString();
}

// The first failing step gives the refusal: extraction, action, schema, then signature. The
// message and header are written into r along the way, so a refused request is still recorded with
// what was found in it. Only FPki is read, which is set at construction, so no lock is needed.
QString NFSeSimulador::verificar(const NFSeServico& s, NFSeRequisicao& r) const {
    QString erro = extrair(s, r.body, r.contentType, r.partes, r.dados, r.cabecalho);
    if (erro.isEmpty())
        erro = conferirAcao(s, r);
    if (!erro.isEmpty())
        return erro;
    if (!s.schema.isEmpty()) {
        erro = SefazSimulador::validar(s.schema, r.dados);
        if (!erro.isEmpty())
            return QStringLiteral("Falha no Schema XML: ") + erro;
    }
    if (!s.elementoAssinado.isEmpty()) {
        erro = verificarAssinaturas(r.dados, s.elementoAssinado, s.namespaceAssinado, FPki.caFile, s.idAttr);
        if (!erro.isEmpty())
            return QStringLiteral("Assinatura inválida: ") + erro;
    }
    return QString();
}

// The servers start in the body, not in the initialiser list, because their handlers use the mutex
// and the maps, which are declared after them and must already exist.
NFSeSimulador::NFSeSimulador(const TestPki& pki) : FPki(pki) {
    iniciar(FComCertificado, true);
    iniciar(FSemCertificado, false);
}

void NFSeSimulador::iniciar(Servidor& s, bool exigeCertificado) {
    const QByteArray cert = QFile::encodeName(FPki.serverCertFile),
                     key = QFile::encodeName(FPki.serverKeyFile), ca = QFile::encodeName(FPki.caFile);
    // With the authority given, the server demands a client certificate it issued.
    s.server = exigeCertificado
                   ? std::make_unique<httplib::SSLServer>(cert.constData(), key.constData(), ca.constData())
                   : std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
    if (!exigeCertificado) {
        // Asked for, never demanded nor judged: a certificate a client sends here is only noted.
        SSL_CTX* ctx = s.server->ssl_context();
        SSL_CTX_set_client_CA_list(ctx, SSL_load_client_CA_file(ca.constData()));
        // SSL_VERIFY_PEER is what makes the server ask for a certificate at all; the callback that
        // returns 1 then accepts whatever comes, or nothing.
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, [](int, X509_STORE_CTX*) { return 1; });
    }
    auto tratar = [this](const httplib::Request& req, httplib::Response& res, const std::string& corpo,
                         std::vector<NFSeParte> partes) {
        NFSeRequisicao r;
        r.method = req.method;
        r.path = req.path;
        r.contentType = req.get_header_value("Content-Type");
        r.soapAction = req.get_header_value("SOAPAction");
        // Kept apart because get_header_value gives an empty string both for a missing header and
        // for an empty one, and conferirAcao has to tell them apart.
        r.temSoapAction = req.has_header("SOAPAction");
        r.authorization = req.get_header_value("Authorization");
        for (const auto& h : req.headers)
            r.headers.emplace_back(h.first, h.second);
        r.body = corpo;
        r.partes = std::move(partes);
        if (req.ssl)
            if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
                char buf[512];
                X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
                r.clientSubject = buf;
                X509_free(peer);
            }
        r.alvo = req.target;
        {
            const auto q = req.target.find('?');
            if (q != std::string::npos)
                r.query = req.target.substr(q + 1);
        }
        // These defaults hold when nothing is set for the path: a Livre service that accepts
        // anything and a 404 answer. A path with a service but no queued answer also ends in this
        // 404 if its request passes the checks.
        NFSeServico servico;
        NFSeResposta resposta;
        resposta.status = 404;
        resposta.contentType = "text/plain";
        resposta.body = "sem resposta";
        NFSeGerador gerador;
        {
            // The service, answer and builder are copied out so the lock can end before they are
            // used. A builder may call the simulator's own methods, which take this same
            // non-recursive mutex and would deadlock if it were still held.
            std::lock_guard g(FMutex);
            const auto i = FServicos.find(req.path);
            if (i != FServicos.end())
                servico = i->second;
            auto it = FRespostas.find(req.path);
            if (it != FRespostas.end() && !it->second.empty()) {
                resposta = it->second.front();
                // With A and B queued, three requests get A, B and B, since the last one is not
                // popped. An answer is taken before the checks run, so a refused request uses one
                // up too.
                if (it->second.size() > 1)
                    it->second.pop_front();
            } else if (i == FServicos.end()) {
                std::vector<const Rota*> candidatas;
                for (const Rota& rt : FRotas)
                    if (rt.metodo == req.method && std::regex_match(req.path, std::regex(rt.padrao)))
                        candidatas.push_back(&rt);
                // The pointer leads into FRotas, where adding a route may move the elements, so
                // its contents are copied while the lock is held.
                if (const Rota* rt = escolher(candidatas, r)) {
                    servico = rt->servico;
                    gerador = rt->gerador;
                }
            }
        }
        r.operacao = servico.operacao;
        r.erro = verificar(servico, r);
        // A route answers in its own kind, its refusals too.
        if (gerador)
            resposta = gerador(r);
        {
            std::lock_guard g(FMutex);
            // Recorded after the builder, which may still set erro, and before any delay or reply,
            // so a client that has its answer, or that gave up waiting, finds the request in
            // requisicoes().
            FRequisicoes.push_back(r);
        }
        if (!r.erro.isEmpty() && !gerador) {
            // A request the city cannot take: a fault of the sender in its own kind, a 400 elsewhere.
            const NFSeResposta f = recusa(servico, r.erro);
            res.status = f.status;
            res.set_content(f.body, f.contentType);
            return;
        }
        if (resposta.ecoar) {
            static const QRegularExpression marca(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
            QString b = QString::fromStdString(resposta.body);
            // The matches run over a copy because b changes inside the loop. One replace fills all
            // places with the same name, so a later match of that name finds nothing left to do.
            for (auto m = marca.globalMatch(QString(b)); m.hasNext();) {
                const auto x = m.next();
                b.replace(x.captured(0), valorEm(r.dados, x.captured(1)));
            }
            resposta.body = b.toStdString();
        }
        // The wait happens without the lock, so the other threads can go on serving requests
        // meanwhile.
        if (resposta.atrasoMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(resposta.atrasoMs));
        res.status = resposta.status;
        res.set_content(resposta.body, resposta.contentType);
    };
    // The body is read raw, multipart bodies too, so that the tests see the bytes as sent.
    auto comCorpo = [tratar](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& leitor) {
        std::string corpo;
        std::vector<NFSeParte> partes;
        // For a multipart body the first callback opens a part and the second appends to the
        // latest one, as its content may come in several pieces; corpo then stays empty.
        if (req.is_multipart_form_data())
            leitor(
                [&partes](const httplib::MultipartFormData& f) {
                    partes.push_back({f.name, f.filename, f.content_type, {}});
                    return true;
                },
                [&partes](const char* d, size_t n) {
                    partes.back().content.append(d, n);
                    return true;
                });
        else
            leitor([&corpo](const char* d, size_t n) {
                corpo.append(d, n);
                return true;
            });
        tratar(req, res, corpo, std::move(partes));
    };
    s.server->Post(R"(/.*)", comCorpo);
    s.server->Put(R"(/.*)", comCorpo);
    // A GET is handled with no body and no parts, so its service has to be Livre: the other kinds
    // find no message and refuse it.
    s.server->Get(R"(/.*)", [tratar](const httplib::Request& req, httplib::Response& res) {
        tratar(req, res, {}, {});
    });
    // The system picks a free port, so simulators can run side by side. The port is stored before
    // the thread starts because listen_after_bind blocks until the server stops.
    s.port = s.server->bind_to_any_port("127.0.0.1");
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    // Waiting here means that once the constructor returns both servers are listening and a test
    // can send at once.
    while (!s.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// stop() ends the blocking listen and join() waits for that thread, both before the members the
// handlers use are destroyed. A thread still joinable at its destruction would end the program.
NFSeSimulador::~NFSeSimulador() {
    for (Servidor* s : {&FComCertificado, &FSemCertificado}) {
        s->server->stop();
        s->thread.join();
    }
}

QString NFSeSimulador::url(const QString& path, bool exigeCertificado) const {
    // The path goes in last: a percent-encoding such as %20 in it would be read as a marker by an
    // arg call that came after it.
    return QStringLiteral("https://127.0.0.1:%1%2")
        .arg(exigeCertificado ? FComCertificado.port : FSemCertificado.port)
        .arg(path);
}

// Replaces an earlier service of the same path. The key is the exact path, and once it is set,
// routes matching that path are no longer considered.
void NFSeSimulador::configurar(const QString& path, const NFSeServico& servico) {
    std::lock_guard g(FMutex);
    FServicos[path.toStdString()] = servico;
}

void NFSeSimulador::responder(const QString& path, const NFSeResposta& resposta) {
    std::lock_guard g(FMutex);
    FRespostas[path.toStdString()].push_back(resposta);
}

// The file is read now, so later changes to it do not reach the answer. A missing file does not
// stop the test here: it is queued as a 500 whose body names the file.
void NFSeSimulador::responderArquivo(const QString& path, const QString& arquivo, int status,
                                     const std::string& contentType, bool ecoar) {
    QFile f(arquivo);
    NFSeResposta r;
    r.status = status;
    r.contentType = contentType;
    r.ecoar = ecoar;
    if (f.open(QIODevice::ReadOnly))
        r.body = f.readAll().toStdString();
    else
        r = {500, "text/plain", "arquivo de resposta ausente: " + arquivo.toStdString(), 0, false};
    responder(path, r);
}

// The order of the calls counts, as escolher keeps the earlier route on a tie.
void NFSeSimulador::rota(const std::string& metodo, const std::string& padrao, const NFSeServico& servico,
                         NFSeGerador gerador) {
    std::lock_guard g(FMutex);
    FRotas.push_back({metodo, padrao, servico, std::move(gerador)});
}

// With the queue gone, a path without a service of its own falls back to the routes.
void NFSeSimulador::esquecerRespostas(const QString& path) {
    std::lock_guard g(FMutex);
    FRespostas.erase(path.toStdString());
}

// Returns a copy, so a test can walk through it while the servers keep adding records.
std::vector<NFSeRequisicao> NFSeSimulador::requisicoes() const {
    std::lock_guard g(FMutex);
    return FRequisicoes;
}

QString NFSeSimulador::certificadoContraConfiguracao(const std::vector<NFSeRequisicao>& requisicoes,
                                                     size_t desde, bool exigido) {
    for (size_t i = desde; i < requisicoes.size(); ++i) {
        const NFSeRequisicao& r = requisicoes[i];
        // True in the two bad cases: no subject though one is required, or a subject though none
        // is. A test that noted 3 records before its call passes desde = 3 to judge only the later
        // ones; a desde at or past the end gives an empty text.
        if (r.clientSubject.empty() == exigido)
            return QString::fromStdString(r.method + ' ' + r.path) +
                   (exigido ? QStringLiteral(": sem o certificado que o provedor exige")
                            : QStringLiteral(": certificado apresentado (") +
                                  QString::fromStdString(r.clientSubject) +
                                  QStringLiteral(") sem que o provedor o use"));
    }
    return QString();
}

NFSeResposta NFSeSimulador::recusa(const NFSeServico& servico, const QString& erro) {
    NFSeResposta f;
    // Escaped for the XML faults, since an error can quote names or text sent by the client; the
    // plain text answer carries the raw form.
    const QString e = erro.toHtmlEscaped();
    if (servico.tipo == NFSeTipoServico::Soap11) {
        f.status = 500;
        f.body = faultSoap11(QStringLiteral("soap:Client"), e);
    } else if (servico.tipo == NFSeTipoServico::Soap12) {
        f.status = 500;
        f.contentType = "application/soap+xml; charset=utf-8";
        f.body = faultSoap12(QStringLiteral("soap:Sender"), e);
    } else {
        f.status = 400;
        f.contentType = "text/plain; charset=utf-8";
        f.body = erro.toStdString();
    }
    return f;
}

const NFSeSimulador::Rota* NFSeSimulador::escolher(const std::vector<const Rota*>& candidatas,
                                                   const NFSeRequisicao& r) {
    // A lone candidate is taken without reading the body: if the request does not suit it, its own
    // checks supply the refusal.
    if (candidatas.size() < 2)
        return candidatas.empty() ? nullptr : candidatas.front();
    const auto [ns, elemento] = operacaoDoCorpo(r.body);
    const Rota* melhor = candidatas.front();
    int pontos = 0;
    for (const Rota* rt : candidatas) {
        const NFSeServico& s = rt->servico;
        // The element weighs 2 and the action 1, so element alone (2) beats action alone (1) and
        // both together (3) beat either. Only a strictly higher score replaces the choice, so ties
        // and all zeros stay with the earliest route.
        const int p =
            (!s.elementoCorpo.isEmpty() && s.elementoCorpo == elemento && s.namespaceCorpo == ns ? 2 : 0) +
            (s.acao && conferirAcao(s, r).isEmpty() ? 1 : 0);
        if (p > pontos) {
            melhor = rt;
            pontos = p;
        }
    }
    return melhor;
}

// Both texts are inserted as they are, so the caller escapes them first, as recusa does. The
// code's prefix has to be soap, the one the envelope declares.
std::string NFSeSimulador::faultSoap11(const QString& codigo, const QString& texto) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
            QLatin1String(kSoap11) + QStringLiteral("\"><soap:Body><soap:Fault><faultcode>") + codigo +
            QStringLiteral("</faultcode><faultstring>") + texto +
            QStringLiteral("</faultstring></soap:Fault></soap:Body></soap:Envelope>"))
        .toStdString();
}

// SOAP 1.2 has its own fault layout: the code sits in Code/Value, and the reason in a Text element
// that must carry xml:lang.
std::string NFSeSimulador::faultSoap12(const QString& codigo, const QString& texto) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
            QLatin1String(kSoap12) + QStringLiteral("\"><soap:Body><soap:Fault><soap:Code><soap:Value>") +
            codigo + QStringLiteral("</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">") +
            texto + QStringLiteral("</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>"))
        .toStdString();
}

} // namespace talvex::test
