// The providers that carry the issuer's credentials outside the message, each in the simulated city of its
// fixture folder: the key as the "Authorization" header (ISSLegal), a WS-Security token in the SOAP header
// (Saatri, SSInformatica), a header record of the city's own (SafeWeb, TcheInfo) and the key in the address
// (Tributus). The city receives each credential as it expects it, the answers its city gives are read, bad
// answers leave the note as it was, and no secret, in any form it travels in, is left in a saved file, a log
// line or an error text.

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_isslegal.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_saatri.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_safeweb.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_ssinformatica.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_tcheinfo.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_tributus.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QXmlStreamReader>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

// Named: the test files of a folder are built together.
namespace credenciais {

// Secrets with the characters that change when escaped or percent-encoded.
const QString kSenhaEspecial = QStringLiteral("p&ss \"<w>\" 7");
// The '/', '+', space and '&' all change when percent-encoded: the key travels in an address as
// "chave%2F%2B%209%26Z". A bare '&' would start a second parameter, and a bare '+' is often read
// back as a space.
const QString kChaveEspecial = QStringLiteral("chave/+ 9&Z");

// A new value needs its own case in provedor() and conferirCredencial() and a row in kPerfis, or
// perfil() throws for it. embrulhar() takes a class it doesn't name through its general branch.
enum class Classe { ISSLegal, Saatri201, Saatri203, SafeWeb, SSInformatica, TcheInfo, Tributus };

// One row describes one provider for both the parameterised test and perfil(). The pointers hold
// string literals, so copying a row, as the test parameters do, leaves nothing to free.
struct PerfilCredencial {
    Classe classe;
    const char* nome;
    const char* pacote;  // the schema folder its messages are held to
    const char* emissao; // the route an emission takes (one RPS, the synchronous or the asynchronous batch)
    bool assina;         // the emission is signed (an RPS or the batch)
};

// The class name serves three uses: montar() receives it, the manager test looks rows up by it,
// and the test suite takes its suffix from it by cutting 17 characters. A name that doesn't start
// with "TRUVeNFSeProvider" would give a wrong test name.
const std::vector<PerfilCredencial> kPerfis = {
    {Classe::ISSLegal, "TRUVeNFSeProviderISSLegal203", "nfse/ABRASF/2.03", "GerarNFSe", false},
    {Classe::Saatri201, "TRUVeNFSeProviderSaatri201", "nfse/ABRASF/2.01", "GerarNFSe", true},
    {Classe::Saatri203, "TRUVeNFSeProviderSaatri203", "nfse/ABRASF/2.03", "GerarNFSe", true},
    {Classe::SafeWeb, "TRUVeNFSeProviderSafeWeb200", "nfse/SAFEWEB", "Recepcionar", true},
    {Classe::SSInformatica, "TRUVeNFSeProviderSSInformatica203", "nfse/ABRASF/2.03", "RecepcionarSincrono",
     true},
    {Classe::TcheInfo, "TRUVeNFSeProviderTcheInfo204", "nfse/ABRASF/2.04", "GerarNFSe", true},
    {Classe::Tributus, "TRUVeNFSeProviderTributus204", "nfse/TRIBUTUS", "GerarNFSe", true},
};

// The text of the first element of that local name, decoded once; empty when there is none.
QString textoDe(const QString& xml, const QString& local) {
    // The name is compared without its prefix, so "wsse:Password" is found as "Password". Because
    // entities are decoded once, a document carried as escaped text or CDATA comes out as XML that
    // a second call can read, which is how the city header records are checked.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == local)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    // Malformed XML ends here too, since the reader reports atEnd() after an error. An empty
    // result can therefore mean a missing element, an empty one or unreadable text.
    return QString();
}

// An attribute of the first element of that local name.
QString atributoDe(const QString& xml, const QString& local, const QString& atributo) {
    // The element is matched by local name, but the attribute is looked up by its qualified name
    // as written. "wsu:Id" is thus found only if the message uses that very prefix. A missing
    // attribute gives an empty string.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == local)
            return r.attributes().value(atributo).toString();
    return QString();
}

// How each city wraps the ABRASF answer of the route's operation.
std::string embrulhar(Classe c, const QString& rota, const QString& abrasf) {
    // The ABRASF answer is a whole document of its own, with its XML declaration, and it travels
    // as text inside the result element rather than as child elements.
    QString dentro = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + abrasf;
    QString operacao, resultado, declaracao = QStringLiteral("xmlns:ns1=\"urn:cidade\"");
    // The operation names of this city differ from the route names, so they are mapped:
    // "Recepcionar" becomes "RecepcionarLoteRpsResponse" holding "RecepcionarLoteRpsResult". A
    // route missing from the map makes at() throw, which ends the test instead of giving a made-up
    // answer.
    if (c == Classe::SafeWeb) {
        const std::map<QString, QString> nomes = {{"Recepcionar", "RecepcionarLoteRps"},
                                                  {"ConsultarLote", "ConsultarLoteRps"},
                                                  {"ConsultarNFSePorRps", "ConsultarNfsePorRps"},
                                                  {"Cancelar", "CancelarNfse"}};
        operacao = nomes.at(rota);
        resultado = operacao + QStringLiteral("Result");
        declaracao = QStringLiteral("xmlns=\"http://tempuri.org/\"");
    } else if (c == Classe::TcheInfo) {
        // These are the three routes used with this provider. Asking for another, such as
        // "ConsultarLote", throws from at().
        const std::map<QString, QString> nomes = {{"GerarNFSe", "GERARNFSE"},
                                                  {"ConsultarNFSePorRps", "CONSULTARNFSERPS"},
                                                  {"Cancelar", "CANCELARNFSE"}};
        operacao = QStringLiteral("NfseWebService.") + nomes.at(rota);
        resultado = QStringLiteral("Outputxml");
        declaracao = QStringLiteral("xmlns=\"http://www.abrasf.org.br/\"");
    } else {
        operacao = QStringLiteral("ns1:") + rota;
        resultado = QStringLiteral("outputXML");
        // The single issue gets one more level around the answer. The XML declaration is dropped
        // here because it may stand only at the very start of a document, not inside an element.
        if (c == Classe::SSInformatica && rota == QLatin1String("GerarNFSe"))
            dentro = QStringLiteral("<nfseDadosMsg>") + abrasf + QStringLiteral("</nfseDadosMsg>");
    }
    // Both forms reach the client as the same text once the envelope is parsed; only the writing
    // differs. With CDATA the inner answer must not contain "]]>", which would close the section
    // early.
    const QString texto = c == Classe::Tributus ? QStringLiteral("<![CDATA[") + dentro + QStringLiteral("]]>")
                                                : dentro.toHtmlEscaped();
    return envelopeResposta(operacao + QStringLiteral("Response"), declaracao,
                            QLatin1Char('<') + resultado + QLatin1Char('>') + texto + QStringLiteral("</") +
                                resultado + QLatin1Char('>'));
}

// The note number 901 and the code 1 are the same values the cancellation test asks for. Every
// provider gets the same answer, whatever its own version, and embrulhar() adds the wrapping of
// its city.
QString respostaCancelamento() {
    return resposta(
        QStringLiteral("CancelarNfseResposta"),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido><DataHora>2024-03-06T09:00:00-03:00</DataHora>"
                       "</Confirmacao></NfseCancelamento></RetCancelamento>"));
}

// The helpers share two pieces of state, classe and ultimo, both set by provedor(). Call
// provedor() first: responderRota(), assinaturas() and conferirCredencial() all choose their form
// from classe.
class Credenciais : public CidadeDoProvedor {
protected:
    // Builds the provider of the profile and makes it the current one. The reference returned is
    // kept alive by ultimo, so don't use it after another call to provedor(), which replaces the
    // pointer. There is no default case: a class without its own case would leave the previous
    // provider in place.
    TRUVeNFSeXProvider& provedor(const PerfilCredencial& p) {
        const QString c = QString::fromLatin1(p.nome);
        const QString pacote = QString::fromLatin1(p.pacote);
        classe = p.classe;
        switch (p.classe) {
        case Classe::ISSLegal:
            ultimo = montar<TRUVeNFSeProviderISSLegal203>(c, pacote);
            break;
        case Classe::Saatri201:
            ultimo = montar<TRUVeNFSeProviderSaatri201>(c, pacote);
            break;
        case Classe::Saatri203:
            ultimo = montar<TRUVeNFSeProviderSaatri203>(c, pacote);
            break;
        case Classe::SafeWeb:
            ultimo = montar<TRUVeNFSeProviderSafeWeb200>(c, pacote);
            break;
        case Classe::SSInformatica:
            ultimo = montar<TRUVeNFSeProviderSSInformatica203>(c, pacote);
            break;
        case Classe::TcheInfo:
            ultimo = montar<TRUVeNFSeProviderTcheInfo204>(c, pacote);
            break;
        case Classe::Tributus:
            ultimo = montar<TRUVeNFSeProviderTributus204>(c, pacote);
            break;
        }
        return *ultimo;
    }
    // Returns a reference into kPerfis, which lives as long as the program, so it can be handed
    // straight to provedor().
    const PerfilCredencial& perfil(Classe c) {
        for (const PerfilCredencial& p : kPerfis)
            if (p.classe == c)
                return p;
        // A class without a row ends the test with an exception, so it can't run with the profile
        // of another provider.
        throw std::runtime_error("sem perfil");
    }
    // This is the live settings object, not a copy. What a test writes through it stays there for
    // the requests and the credential checks that follow.
    TEmitenteConfNFSe& emitente() { return nfse->Configuracoes().Geral().Emitente; }

    // The city's answer to that route from now on.
    void responderRota(const QString& rota, const QString& abrasf) {
        responderCom(rota, embrulhar(classe, rota, abrasf));
    }

    // The two named routes are recognised and all the rest count as the synchronous batch. A
    // misspelt route in kPerfis would therefore run as a synchronous batch instead of failing
    // here.
    static TmodoEnvio modo(const QString& emissao) {
        if (emissao == QLatin1String("GerarNFSe"))
            return TmodoEnvio::meUnitario;
        return emissao == QLatin1String("Recepcionar") ? TmodoEnvio::meLoteAssincrono
                                                       : TmodoEnvio::meLoteSincrono;
    }
    // Must stay in step with modo(): the same route has to give the sending mode and the answer
    // element of one operation, or the provider would look for an element the city didn't send.
    static QString elementoResposta(const QString& emissao) {
        if (emissao == QLatin1String("GerarNFSe"))
            return QStringLiteral("GerarNfseResposta");
        return emissao == QLatin1String("Recepcionar") ? QStringLiteral("EnviarLoteRpsResposta")
                                                       : QStringLiteral("EnviarLoteRpsSincronoResposta");
    }

    // The note issued as the provider sends it: one RPS alone, the synchronous batch, or the asynchronous
    // batch and then its query.
    void emitir(const PerfilCredencial& p, const QString& lista) {
        // The answer is set up before the request goes out. In the asynchronous case two answers
        // are needed, one after the other, since the note arrives only with the batch query.
        const QString emissao = QString::fromLatin1(p.emissao);
        const QString lote = QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>2024-03-05T10:21:00"
                                            "-03:00</DataRecebimento><Protocolo>PROT-12</Protocolo>");
        const TmodoEnvio m = modo(emissao);
        // A single issue answers with the note list alone, a synchronous batch with the receipt
        // data and the list, an asynchronous one with the receipt data alone. The last holds no
        // note, so the caller would find none without the query below.
        const QString conteudo = m == TmodoEnvio::meUnitario       ? lista
                                 : m == TmodoEnvio::meLoteSincrono ? lote + lista
                                                                   : lote;
        responderRota(emissao, resposta(elementoResposta(emissao), conteudo));
        nfse->Emitir(QStringLiteral("12"), m, false);
        if (m != TmodoEnvio::meLoteAssincrono)
            return;
        // The protocol read from the first answer is checked here because the query below passes
        // the same value as a literal. If it was not read, the city's errors are printed with the
        // failure.
        EXPECT_EQ(nfse->WebService().Emite().Protocolo, "PROT-12")
            << textos(nfse->WebService().Emite().Erros());
        responderRota(QStringLiteral("ConsultarLote"),
                      resposta(QStringLiteral("ConsultarLoteRpsResposta"),
                               QStringLiteral("<Situacao>4</Situacao>") + lista));
        nfse->ConsultarLoteRps(QStringLiteral("PROT-12"), QStringLiteral("12"));
    }

    // Each signature of the message through xmlsec1, in the message or else in the document it was made in
    // (the element holding it, cut out with the declarations in scope: an RPS signed on its own and
    // referenced as a whole verifies there, as the city checks it); Id attributes named as the provider
    // names them. Empty when all verify; none at all is a failure too.
    QString assinaturas(const QString& dados, const QString& idAttr) const {
        // The result is an error text, so a caller compares it with an empty string and gets the
        // reason printed on a mismatch. Signatures are collected first, then verified one by one
        // in the order of the document.
        TRUVeXmlDocument doc;
        doc.LoadFromXml(dados);
        std::vector<QByteArray> partes;
        // A std::function is used so that the lambda can call itself. It walks depth first and
        // doesn't go inside a Signature.
        const std::function<void(TRUVeXmlNode*)> andar = [&](TRUVeXmlNode* n) {
            for (int i = 0; i < n->Childrens().Count(); ++i) {
                TRUVeXmlNode* f = n->Childrens()[i];
                if (f->NodeType() != TRUVeXmlNodeType::ntElement)
                    continue;
                // One entry is stored per Signature, in document order, so partes[i] belongs to
                // the signature at XPath position i + 1. The loop at the end relies on that
                // pairing.
                if (f->LocalName() == QLatin1String("Signature"))
                    partes.push_back(n->OuterXmlComEscopo());
                else
                    andar(f);
            }
        };
        andar(doc.Root());
        if (partes.empty())
            return QStringLiteral("nenhuma assinatura");
        // The directory and its file are removed when the method returns. Each verification
        // rewrites the same m.xml, with the bytes exactly as given, since a change in them could
        // break a digest.
        QTemporaryDir d;
        const auto verificar = [&](const QByteArray& texto, const QString& xpath, QString& erro) {
            QFile f(d.filePath(QStringLiteral("m.xml")));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(texto);
            f.close();
            // Only X.509 data is accepted as a source of the key, and its certificate has to chain
            // to the test authority in pki->caFile. A signature that is correct but made with
            // another certificate therefore fails.
            QStringList a = {QStringLiteral("--verify"),
                             QStringLiteral("--enabled-key-data"),
                             QStringLiteral("x509"),
                             QStringLiteral("--trusted-pem"),
                             pki->caFile,
                             QStringLiteral("--node-xpath"),
                             xpath};
            // Without a DTD, xmlsec1 doesn't know which attributes are identifiers and can't
            // resolve a reference such as "#abc". Each option names the attribute, then the
            // element as namespace and local name in a separate argument. A newly signed element
            // has to be added to this list.
            for (const char* e : {"InfDeclaracaoPrestacaoServico", "LoteRps", "InfPedidoCancelamento", "Rps"})
                a << QStringLiteral("--id-attr:") + idAttr << kNsAbrasf + QLatin1Char(':') + QLatin1String(e);
            a << f.fileName();
            QProcess p;
            p.start(QStringLiteral("xmlsec1"), a);
            // A timeout of 20 seconds and a program that doesn't start both make waitForFinished()
            // return false, so they count as a failed verification. The error text may then be
            // empty.
            const bool ok = p.waitForFinished(20000) && p.exitCode() == 0;
            erro = QString::fromLocal8Bit(p.readAllStandardError());
            return ok;
        };
        // XPath positions start at 1, hence i + 1. The second attempt runs only if the first
        // fails, and erro then holds the output of the second. The prefix "assinatura 1: " keeps
        // the result non-empty even when xmlsec1 printed nothing.
        for (size_t i = 0; i < partes.size(); ++i) {
            QString erro;
            if (!verificar(dados.toUtf8(), QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(i + 1),
                           erro) &&
                !verificar(partes[i], QStringLiteral("/*/*[local-name()='Signature']"), erro))
                return QStringLiteral("assinatura %1: ").arg(i + 1) + erro;
        }
        return QString();
    }
    QString assinaturas(const QString& dados) const {
        // The identifier attribute is lower case for Tributus and "Id" for the rest. With the
        // wrong case the references would not resolve, and a good signature would be reported as
        // bad.
        return assinaturas(dados, classe == Classe::Tributus ? QStringLiteral("id") : QStringLiteral("Id"));
    }

    // The credential as the city received it in that request.
    void conferirCredencial(const talvex::test::NFSeRequisicao& q) {
        // Password and key are read from the settings at the time of the check, so call this
        // before changing them again after a request. The user is compared with the literal
        // "usuario", so it must still have its initial value.
        const QString senha = emitente().WSSenha, chave = emitente().WSChaveAutoriz;
        switch (classe) {
        case Classe::ISSLegal:
            // The whole header value must equal the key: a scheme word in front, such as "Bearer",
            // would fail.
            EXPECT_EQ(QString::fromStdString(q.authorization), chave);
            break;
        case Classe::Saatri201:
        case Classe::Saatri203:
            // The identifier is a fixed text here, unlike the one of SSInformatica, which is
            // computed for the request. The prefixes "wsu" and "soapenv" are part of what is
            // checked.
            EXPECT_EQ(atributoDe(q.cabecalho, "UsernameToken", "wsu:Id"), "UsernameToken-18") << q.cabecalho;
            EXPECT_EQ(textoDe(q.cabecalho, "Username"), "usuario");
            // The text is decoded once, so equality with the plain password shows it was escaped
            // exactly once. Escaped twice, "p&ss" would come back as "p&amp;ss"; not escaped, the
            // header would not parse and the result would be empty or cut.
            EXPECT_EQ(textoDe(q.cabecalho, "Password"), senha) << q.cabecalho;
            EXPECT_TRUE(atributoDe(q.cabecalho, "Password", "Type").endsWith(QLatin1String("#PasswordText")));
            EXPECT_EQ(atributoDe(q.cabecalho, "Security", "soapenv:mustUnderstand"), "1");
            break;
        case Classe::SafeWeb: {
            // Two readings are needed: the first takes the record out of the SOAP message as
            // decoded text, the second reads its fields. If the record were sent as plain child
            // elements, c would hold only their joined values and the fields would come out empty.
            const QString c = textoDe(QString::fromStdString(q.body), "cabecalho");
            EXPECT_EQ(textoDe(c, "TpAmb"), "2") << c;
            EXPECT_EQ(textoDe(c, "Cnpj"), "usuario") << c;
            EXPECT_EQ(textoDe(c, "CodigoIbge"), "9999999") << c;
            break;
        }
        case Classe::SSInformatica: {
            const QString c = q.cabecalho;
            // The password of this token is not WSSenha but the Base64 of the issuer's CNPJ with
            // its punctuation. Nonce and creation time change from request to request, so their
            // form is checked and the identifier is recomputed from the values received.
            const QString nonce = textoDe(c, "Nonce"), criado = textoDe(c, "Created");
            const QString cnpjB64 = QString::fromLatin1(QByteArray("12.345.678/0001-95").toBase64());
            EXPECT_EQ(textoDe(c, "Username"), "usuario");
            EXPECT_EQ(textoDe(c, "Password"), cnpjB64);
            // The nonce is the Base64 of a decimal number written as text, not of random bytes.
            // "MA==" decodes to "0", the shortest form allowed, and eight digits is the longest.
            EXPECT_TRUE(QByteArray::fromBase64(nonce.toLatin1()).size() >= 1 &&
                        QString::fromLatin1(QByteArray::fromBase64(nonce.toLatin1()))
                            .contains(QRegularExpression(QStringLiteral("^[0-9]{1,8}$"))))
                << c;
            // Seconds are followed directly by a numeric offset, as in 2024-03-05T10:20:30-03:00.
            // A fraction of a second or a final "Z" fails.
            EXPECT_TRUE(criado.contains(QRegularExpression(
                QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[-+]\\d\\d:\\d\\d$"))))
                << criado;
            // The digest covers the three texts exactly as sent, joined without separators: the
            // nonce still in Base64, the creation time, then the Base64 of the CNPJ. The raw 20
            // bytes of the SHA-1, not their hexadecimal form, are then put in Base64.
            const QByteArray id =
                QCryptographicHash::hash((nonce + criado + cnpjB64).toLatin1(), QCryptographicHash::Sha1)
                    .toBase64();
            EXPECT_EQ(atributoDe(c, "UsernameToken", "wsu:Id"), "UsernameToken-" + QString::fromLatin1(id));
            break;
        }
        case Classe::TcheInfo: {
            // The record is read in two steps, as for SafeWeb, but here it carries the password
            // too, in Token, beside the user in CpfCnpj.
            const QString c = textoDe(QString::fromStdString(q.body), "Nfsecabecmsg");
            EXPECT_EQ(textoDe(c, "CodigoIBGE"), "9999999") << c;
            EXPECT_EQ(textoDe(c, "CpfCnpj"), "usuario") << c;
            EXPECT_EQ(textoDe(c, "Token"), senha) << c;
            EXPECT_EQ(textoDe(c, "versaoDados"), "2.04") << c;
            break;
        }
        case Classe::Tributus:
            // The comparison covers the entire query, so the key must be its only parameter, sent
            // once and encoded once. A doubly encoded key would show "%252F" where "%2F" is
            // expected.
            EXPECT_EQ(QString::fromStdString(q.query),
                      QStringLiteral("tokenAuth=") + QString::fromLatin1(QUrl::toPercentEncoding(chave)));
            EXPECT_NE(q.body.find("<nfseDadosMsg><![CDATA["), std::string::npos) << q.body;
            break;
        }
    }

    // No secret in any form it travels in: in a saved file, a log line or the texts given.
    void semSegredos(const QStringList& textos = {}) {
        // Both secrets must be set before this is called, because an empty one would be found in
        // every text. The parameter hides the textos() helper that the tests use to print errors.
        QStringList formas;
        for (const QString& s : {emitente().WSSenha, emitente().WSChaveAutoriz}) {
            // '&' has to be replaced first, or the '&' of "&lt;" would be escaped again. This form
            // leaves quotes alone, while toHtmlEscaped() turns them into "&quot;". The doubled
            // form covers an escaped message placed as text inside another: "p&ss" appears there
            // as "p&amp;amp;ss".
            const QString texto = QString(s).replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
            formas << s << s.toHtmlEscaped() << texto << QString(texto).replace('&', "&amp;")
                   << QString::fromLatin1(QUrl::toPercentEncoding(s));
        }
        const auto conferir = [&](const QString& onde, const QString& t) {
            for (const QString& f : formas)
                EXPECT_FALSE(t.contains(f)) << onde.toStdString() << " tem " << f.toStdString();
        };
        // At least one saved file is required. Without this check the search would pass on an
        // empty folder and show nothing.
        const auto todos = arquivos();
        EXPECT_FALSE(todos.isEmpty());
        for (auto i = todos.begin(); i != todos.end(); ++i)
            conferir(i.key(), QString::fromUtf8(i.value()));
        for (const QString& l : log)
            conferir(QStringLiteral("log"), l);
        for (const QString& t : textos)
            conferir(QStringLiteral("texto"), t);
    }

    // Until provedor() runs, this names ISSLegal although no provider exists yet.
    Classe classe = Classe::ISSLegal;
    // Shared ownership keeps the provider alive for the reference provedor() returns and for the
    // tests that read its configuration or cast it to its concrete class.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

// Joins the shared helpers with a kPerfis row as parameter. The tests on Credenciais itself run
// once and choose their providers by hand.
class CredenciaisPorProvedor : public Credenciais, public ::testing::WithParamInterface<PerfilCredencial> {};

// Each provider in its city, with secrets that change when escaped or encoded: the note issued (its messages
// held to the package, signed where the provider signs, the credential arriving as the city wants it), the
// city's messages, the RPS query, bad answers that leave the stored note as it was, a cancellation; and
// then no secret in any form in what was saved, logged or reported.
TEST_P(CredenciaisPorProvedor, CarriesItsCredentialAndReadsItsCitysAnswers) {
    const PerfilCredencial& p = GetParam();
    // The secrets are set before the first request, and conferirCredencial() reads them back from
    // the same settings, so the test never repeats their values.
    provedor(p);
    emitente().WSSenha = kSenhaEspecial;
    emitente().WSChaveAutoriz = kChaveEspecial;
    QStringList textosErro;
    // Keeps the error texts and the envelope stored in the response. The envelope went out with
    // the credential, so semSegredos() checks at the end that the stored copy doesn't show it.
    // Call this after each operation, before the next one can replace the response.
    const auto guardarErros = [&](TNFSeWebserviceResponse& r) {
        for (int i = 0; i < r.Erros().Count(); ++i)
            textosErro << r.Erros()[i]->Descricao;
        textosErro << r.EnvelopeEnvio;
    };
    const QString lista =
        QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
    const QString emissao = QString::fromLatin1(p.emissao);

    // The note has to be in the list before the emission, because the answer for RPS 15 is matched
    // to it and its XML stored there.
    novaNota(15);
    emitir(p, lista);
    const auto q = aceita(emissao);
    conferirCredencial(q);
    // The signatures are checked on the message as the city received it, so a change made to it
    // after signing would show up here.
    if (p.assina)
        EXPECT_EQ(assinaturas(q.dados), QString()) << q.dados.toStdString();
    // The assertion stops the test on a missing note, since the next line goes through the
    // pointer.
    TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
    ASSERT_NE(n15, nullptr);
    EXPECT_TRUE(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")))
        << textos(nfse->WebService().Emite().Erros());
    guardarErros(nfse->WebService().Emite());

    // The city's messages, named by their code and text.
    nfse->NotasFiscais().Clear();
    // The list was cleared first so that this is a fresh RPS 15 with no stored answer. The earlier
    // note already holds 901 and would make the check for a refused emission fail.
    novaNota(15);
    const QString erros = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E10"), QStringLiteral("RPS já informado"),
                                   QStringLiteral("Use outro número")) +
                          QStringLiteral("</ListaMensagemRetorno>");
    // The errors come inside the normal answer element at HTTP 200, not as a SOAP fault, so the
    // provider must find them where it would otherwise find the note.
    responderRota(emissao, resposta(elementoResposta(emissao), erros));
    nfse->Emitir(QStringLiteral("13"), modo(emissao), false);
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    ASSERT_GT(e.Erros().Count(), 0);
    EXPECT_EQ(e.Erros()[0]->Codigo, "E10") << textos(e.Erros());
    EXPECT_TRUE(e.Erros()[0]->Descricao.contains(QStringLiteral("RPS já informado"))) << textos(e.Erros());
    // A refused emission must leave the RPS in the list but attach no issued note to it.
    EXPECT_FALSE(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->XmlNfse().contains("<Numero>901<"));
    guardarErros(e);

    // The RPS query, then the bad answers to it: the stored note stays as it was.
    const std::string boa =
        embrulhar(p.classe, QStringLiteral("ConsultarNFSePorRps"),
                  resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15())));
    const std::string html =
        "<html><head><title>Erro</title></head><body><h1>Internal Server Error</h1></body></html>";
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        const char* contentType;
        const char* erro; // in the one error's text; none: no error, the other note stored beside
    };
    // The two answers with status 500 differ on purpose: the HTML page gives an error that names
    // the status, while the SOAP fault gives the city's own text. The cut answer keeps two thirds
    // of a good one, so the closing tag of its root is missing and it can't be parsed, despite its
    // status 200.
    const std::vector<Caso> casos = {
        {"an HTML error page", html, 500, "text/html", "O servidor respondeu com o status HTTP 500."},
        {"a WS-Security fault at 500",
         NFSeSimulador::faultSoap11(QStringLiteral("wsse:FailedAuthentication"),
                                    QStringLiteral("Usuário ou senha inválidos")),
         500, "text/xml; charset=utf-8", "Usuário ou senha inválidos"},
        {"a cut answer", boa.substr(0, boa.size() * 2 / 3), 200, "text/xml; charset=utf-8",
         "não pôde ser lida"},
        {"another RPS's note",
         embrulhar(p.classe, QStringLiteral("ConsultarNFSePorRps"),
                   resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                            compNfse("905", {QStringLiteral("16"), QStringLiteral("A"),
                                             QStringLiteral("2024-03-05")}))),
         200, "text/xml; charset=utf-8", nullptr},
    };
    // Every case first stores the good note again and then receives the bad answer, so no case
    // depends on what the one before it left behind.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        responderCom(QStringLiteral("ConsultarNFSePorRps"), boa);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        conferirCredencial(aceita(QStringLiteral("ConsultarNFSePorRps")));
        // These two checks are assertions because the next step reads the first note of the list.
        // A failed good query would otherwise make the comparison after the bad answer
        // meaningless.
        ASSERT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        const QString antes = nfse->NotasFiscais()[0]->XmlNfse();

        // The new answer takes the place of the good one on the same route, and the query is
        // repeated with the same RPS, so the answer is all that differs.
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo, k.status, k.contentType);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        esperarDepoisDaConsulta(nfse->WebService().ConsultaNFSeporRps(), k.erro, antes);
        guardarErros(nfse->WebService().ConsultaNFSeporRps());
    }

    responderRota(QStringLiteral("Cancelar"), respostaCancelamento());
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 3550308;
    nfse->CancelarNFSe(canc);
    const auto c = aceita(QStringLiteral("Cancelar"));
    conferirCredencial(c);
    // The provider's own configuration decides here, because assina in the profile speaks only of
    // emissions.
    if (ultimo->GetConfigAssinar().CancelarNFSe)
        EXPECT_EQ(assinaturas(c.dados), QString()) << c.dados.toStdString();
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
    guardarErros(r);

    // This runs last so that the files, the log and the collected texts cover the emission, the
    // refusal, the queries and the cancellation together.
    semSegredos(textosErro);
}

INSTANTIATE_TEST_SUITE_P(Provedores, CredenciaisPorProvedor, ::testing::ValuesIn(kPerfis),
                         [](const ::testing::TestParamInfo<PerfilCredencial>& i) {
                             // "TRUVeNFSeProvider" has 17 characters, so
                             // "TRUVeNFSeProviderSaatri201" gives the test name "Saatri201". Test
                             // names must be unique and hold only letters, digits and underscores.
                             return std::string(i.param.nome).substr(17);
                         });

// What each provider writes or sends differently from the family, one row each: the RPS its writer makes
// of the note (what it must and must not hold), or what the city received.
TEST_F(Credenciais, WhatEachWritesAndSendsDifferently) {
    using Preparo = std::function<void(TRUVeNFSeXProvider&, TNFSe&)>;
    // preparar may be null, when the standard note is enough, and ausentes may be left out. The
    // patterns use ".*" to check the order of elements; a dot doesn't match a line break by
    // default, so they count on the RPS being written on one line.
    struct Caso {
        const char* nome;
        Classe classe;
        Preparo preparar;
        QStringList presentes, ausentes; // regular expressions over the RPS
    };
    // Used by the TcheInfo and Tributus rows, so that the missing CodigoPais is checked on a note
    // that has a country code set.
    const auto estrangeiro = [](TRUVeNFSeXProvider&, TNFSe& n) {
        n.Tomador.Endereco.CodigoPais = 1058;
        n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
        n.Servico.CodigoPais = 1058;
    };
    // In the first row the number 0015, series A and type 1 join as "rps0015A1", and
    // 12.345.678/0001-95 is reduced to 12345678000195. The two Saatri rows with an NBS code set
    // the same value and expect opposite orders. The 2.03 row also forbids the older order, so a
    // description written in both places would fail.
    const std::vector<Caso> casos = {
        {"Saatri 2.01: the RPS Id of number (zeros kept), series and type; the declaration's of the CNPJ's "
         "digits; a zero ISS amount and rate still written",
         Classe::Saatri201,
         [](TRUVeNFSeXProvider&, TNFSe& n) {
             n.IdentificacaoRps.Numero = QStringLiteral("0015");
             n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12.345.678/0001-95");
             n.Servico.Valores.ValorIss = 0;
             n.Servico.Valores.Aliquota = 0;
         },
         {"<Rps Id=\"rps0015A1\">", "<InfDeclaracaoPrestacaoServico Id=\"Declaracao_12345678000195\">",
          "<ValorIss>0\\.00</ValorIss>", "<Aliquota>0\\.0000</Aliquota>"}},
        {"Saatri 2.01: description and city code in the family's place",
         Classe::Saatri201,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.CodigoNBS = QStringLiteral("115012000"); },
         {"</ItemListaServico>.*<Discriminacao>.*<CodigoNbs>"}},
        {"Saatri 2.03: description and city code after the NBS code",
         Classe::Saatri203,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.CodigoNBS = QStringLiteral("115012000"); },
         {"<CodigoNbs>115012000</CodigoNbs>.*<Discriminacao>.*<CodigoMunicipio>3550308</CodigoMunicipio>"},
         {"<Discriminacao>.*<CodigoNbs>"}},
        {"SafeWeb: the RPS Id of number and series, no declaration Id, dates with their time, the rate with "
         "two "
         "decimals",
         Classe::SafeWeb,
         nullptr,
         {"<Rps Id=\"rps15A\">", "<InfDeclaracaoPrestacaoServico>", "<DataEmissao>2024-03-05T10:20:30<",
          "<Competencia>2024-03-01T00:00:00<", "<Aliquota>5\\.00</Aliquota>"},
         {"InfDeclaracaoPrestacaoServico Id="}},
        {"TcheInfo: no Id attribute, the taker as TomadorServico, no country code for a foreign taker",
         Classe::TcheInfo,
         estrangeiro,
         {"<TomadorServico>", "<Aliquota>5\\.00</Aliquota>"},
         {" [Ii]d=", "<CodigoPais>"}},
        {"Tributus: lower-case Ids on the RPS and the declaration, no country code in the taker's address",
         Classe::Tributus,
         estrangeiro,
         {"<InfDeclaracaoPrestacaoServico id=\"", "<Rps id=\"", "<TomadorServico>"},
         {" Id=\"", "<Endereco>.*<CodigoPais>.*</Endereco>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeNFSeXProvider& p = provedor(perfil(k.classe));
        nfse->NotasFiscais().Clear();
        // The reference points into the note held by the list, so the list is cleared before it is
        // taken. Changes made through it by preparar are what the writer then sees.
        TNFSe& n = novaNota(15)->NFSe();
        if (k.preparar)
            k.preparar(p, n);
        QString xml, alertas;
        ASSERT_TRUE(p.GerarXml(n, xml, alertas)) << alertas.toStdString();
        for (const QString& e : k.presentes)
            EXPECT_TRUE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
        for (const QString& e : k.ausentes)
            EXPECT_FALSE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
    }

    {
        SCOPED_TRACE("ISSLegal: the key as the whole header, once, whatever the header switch says");
        TRUVeNFSeXProvider& p = provedor(perfil(Classe::ISSLegal));
        // The query runs with the switch off and then on, and the result must be the same. This
        // guards against losing the header in one case and sending it twice in the other.
        for (bool chave : {false, true}) {
            p.GetConfigGeral().UseAuthorizationHeader = chave;
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            const auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
            // Header names are compared without regard to case, as HTTP treats them. Counting them
            // finds a repeated header, which a look at the value alone could miss.
            int vezes = 0;
            for (const auto& [nome, valor] : q.headers)
                if (QString::fromStdString(nome).compare(QLatin1String("Authorization"),
                                                         Qt::CaseInsensitive) == 0)
                    ++vezes;
            EXPECT_EQ(vezes, 1);
            EXPECT_EQ(q.authorization, kChave);
        }
    }
    {
        SCOPED_TRACE(
            "SSInformatica: nonce 0 as the Base64 of \"0\", created in the state's offset, no fraction");
        provedor(perfil(Classe::SSInformatica));
        // The random draw and the clock are members of the concrete class, so the shared pointer
        // to the base type has to be cast to reach them.
        auto* s = dynamic_cast<TRUVeNFSeProviderSSInformatica203*>(ultimo.get());
        ASSERT_NE(s, nullptr);
        s->Sorteio = [] { return 0u; };
        // 13:20:30.456 in UTC is 10:20:30 at the -03:00 offset expected for SP, with the
        // milliseconds dropped. Fixing both the clock and the draw makes the header predictable.
        s->Relogio = [] { return QDateTime(QDate(2024, 3, 5), QTime(13, 20, 30, 456), QTimeZone::utc()); };
        nfse->Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        const QString c = aceita(QStringLiteral("ConsultarNFSePorRps")).cabecalho;
        EXPECT_EQ(textoDe(c, "Nonce"), "MA==") << c;
        EXPECT_EQ(textoDe(c, "Created"), "2024-03-05T10:20:30-03:00") << c;
        EXPECT_TRUE(atributoDe(c, "Nonce", "EncodingType").endsWith(QLatin1String("#Base64Binary")));
        // The largest nonce has eight digits.
        EXPECT_TRUE(TokenSSInformatica(99999998u, QDateTime::currentDateTimeUtc(), QStringLiteral("AM"),
                                       QStringLiteral("u"), QStringLiteral("1"))
                        .contains(QStringLiteral(">") +
                                  QString::fromLatin1(QByteArray("99999998").toBase64()) +
                                  QStringLiteral("</wsse:Nonce>")));
    }
    {
        // Answers under the city's own elements: SSInformatica's single issue one level lower (or, without
        // that level, where the family looks), Saatri's synchronous batch under the asynchronous answer.
        struct Resposta {
            // nivelDados says whether the answer gets the extra nfseDadosMsg level, so the same
            // operation can be tried in both forms.
            const char* nome;
            Classe classe;
            TmodoEnvio modo;
            const char* rota;
            bool nivelDados;
        };
        const Resposta respostas[] = {
            {"SSInformatica: the single issue inside nfseDadosMsg", Classe::SSInformatica,
             TmodoEnvio::meUnitario, "GerarNFSe", true},
            {"SSInformatica: the single issue without that level", Classe::SSInformatica,
             TmodoEnvio::meUnitario, "GerarNFSe", false},
            {"Saatri: the synchronous batch under EnviarLoteRpsResposta", Classe::Saatri203,
             TmodoEnvio::meLoteSincrono, "RecepcionarSincrono", false},
        };
        const QString lista =
            QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
        for (const Resposta& k : respostas) {
            SCOPED_TRACE(k.nome);
            // A city of its own: the routes of a city already made would take the requests first.
            sim = std::make_unique<NFSeSimulador>(*pki);
            provedor(perfil(k.classe));
            nfse->NotasFiscais().Clear();
            novaNota(15);
            const bool unitario = k.modo == TmodoEnvio::meUnitario;
            // The batch row uses the element name of the asynchronous answer although the request
            // was synchronous. The answer also holds the note list, which a plain asynchronous
            // receipt in emitir() doesn't.
            QString abrasf =
                unitario
                    ? resposta(QStringLiteral("GerarNfseResposta"), lista)
                    : resposta(QStringLiteral("EnviarLoteRpsResposta"),
                               QStringLiteral("<NumeroLote>12</NumeroLote><Protocolo>P</Protocolo>") + lista);
            // ISSLegal is passed for every row to get the general wrapping, whichever provider is
            // under test. With SSInformatica, embrulhar() would add the nfseDadosMsg level by
            // itself and nivelDados could no longer switch it off. For the same reason
            // responderCom() is called directly below, not responderRota().
            std::string corpo = embrulhar(Classe::ISSLegal, QLatin1String(k.rota),
                                          k.nivelDados ? QStringLiteral("<nfseDadosMsg>") + abrasf +
                                                             QStringLiteral("</nfseDadosMsg>")
                                                       : abrasf);
            responderCom(QLatin1String(k.rota), corpo);
            nfse->Emitir(QStringLiteral("12"), k.modo, false);
            aceita(QLatin1String(k.rota));
            EXPECT_TRUE(nfse->NotasFiscais()
                            .FindByRps(QStringLiteral("15"))
                            ->XmlNfse()
                            .contains(QStringLiteral("<Numero>901</Numero>")))
                << textos(nfse->WebService().Emite().Erros());
        }
    }
    {
        SCOPED_TRACE("Tributus: a text holding the CDATA end still reaches the city as written");
        sim = std::make_unique<NFSeSimulador>(*pki);
        provedor(perfil(Classe::Tributus));
        nfse->NotasFiscais().Clear();
        // The message of this provider travels in a CDATA section, where a literal "]]>" would end
        // the section in the middle of the description.
        novaNota(15)->NFSe().Servico.Discriminacao = QStringLiteral("Pecas ]]> e <servico>");
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
        const auto q = aceita(QStringLiteral("GerarNFSe"));
        // Written as "]]&gt;", the text no longer contains the end mark, so the section stays
        // whole. CDATA is not decoded further, which is why the city still sees the entities in
        // the message.
        EXPECT_TRUE(
            q.dados.contains(QStringLiteral("<Discriminacao>Pecas ]]&gt; e &lt;servico&gt;</Discriminacao>")))
            << q.dados.toStdString();
        // The signature must still verify, which shows that the escaping was in place when the
        // message was signed and not applied afterwards.
        EXPECT_EQ(assinaturas(q.dados), QString());
    }
    {
        SCOPED_TRACE("TcheInfo: the three operations it offers, the others refused before anything is sent");
        provedor(perfil(Classe::TcheInfo));
        // The count is taken before the two emissions and the two queries and compared after them
        // all, so a request from any of the four would show.
        const size_t antes = sim->requisicoes().size();
        for (TmodoEnvio m : {TmodoEnvio::meLoteAssincrono, TmodoEnvio::meLoteSincrono}) {
            nfse->NotasFiscais().Clear();
            novaNota(15);
            nfse->Emitir(QStringLiteral("12"), m, false);
            // The whole list is compared, so exactly one error is allowed; a second error after
            // the refusal would fail.
            EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X001"})
                << textos(nfse->WebService().Emite().Erros());
        }
        nfse->ConsultarLoteRps(QStringLiteral("PROT-1"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X001"});
        nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X001"});
        EXPECT_EQ(sim->requisicoes().size(), antes);
        EXPECT_TRUE(ultimo->GetConfigGeral().ServicosDisponibilizados().EnviarUnitario &&
                    ultimo->GetConfigGeral().ServicosDisponibilizados().ConsultarRps &&
                    ultimo->GetConfigGeral().ServicosDisponibilizados().CancelarNfse);
    }
}

// The city's address with the key: after "?", or after "&" when it has a query of its own; the key trimmed
// and percent-encoded.
TEST(CredenciaisEndereco, TheKeyJoinsTheAddressAsOneParameter) {
    // The outer spaces are trimmed and the inner one is kept as %20, so " k/+ 9&Z " becomes
    // "k%2F%2B%209%26Z". Trimming comes before encoding, or the outer spaces would turn into %20
    // and stay.
    EXPECT_EQ(EnderecoComToken(QStringLiteral("https://c.example/ws"), QStringLiteral(" k/+ 9&Z ")),
              "https://c.example/ws?tokenAuth=k%2F%2B%209%26Z");
    EXPECT_EQ(EnderecoComToken(QStringLiteral("https://c.example/ws?wsdl=1"), QStringLiteral("k")),
              "https://c.example/ws?wsdl=1&tokenAuth=k");
}

// The faults mended: the header records follow the settings of each request; a required key or login
// left empty stops the request before anything is sent, naming the setting in Portuguese; the key joins an
// address that has a query of its own as a second parameter.
TEST_F(Credenciais, HeadersFollowTheSettingsAndMissingCredentialsStopTheRequest) {
    // Every block sends the same query, so the differences found in the requests come from the
    // settings alone.
    const auto consultar = [this] {
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        return aceita(QStringLiteral("ConsultarNFSePorRps"));
    };
    {
        SCOPED_TRACE("SafeWeb after a change of user and environment");
        provedor(perfil(Classe::SafeWeb));
        QString c = textoDe(QString::fromStdString(consultar().body), "cabecalho");
        EXPECT_EQ(textoDe(c, "TpAmb"), "2");
        // The settings change between two requests of the same provider. A header built once, when
        // the provider is made, would still carry the old user and environment in the second
        // request.
        emitente().WSUser = QStringLiteral("98765432000110");
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        c = textoDe(QString::fromStdString(consultar().body), "cabecalho");
        EXPECT_EQ(textoDe(c, "TpAmb"), "1") << c;
        EXPECT_EQ(textoDe(c, "Cnpj"), "98765432000110") << c;
    }
    {
        SCOPED_TRACE("TcheInfo after a change of user, password, city and environment");
        provedor(perfil(Classe::TcheInfo));
        // The SafeWeb block left the environment at production, so it is set back here before the
        // first query.
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        // A second city of the system in the table, configured after the provider was made.
        nfse->Configuracoes().WebServices().Params
            << QStringLiteral("[4314902]") << QStringLiteral("Nome=Porto Alegre") << QStringLiteral("UF=RS")
            << QStringLiteral("Provedor=TcheInfo") << QStringLiteral("Versao=2.04");
        // The new city is already selected when the first query goes out, yet that query still
        // carries 9999999. Only after the change to production does the header show 4314902: the
        // code follows the configured city in production and stays fixed in the test environment.
        nfse->Configuracoes().Geral().SetCodigoMunicipio(4314902);
        QString c = textoDe(QString::fromStdString(consultar().body), "Nfsecabecmsg");
        EXPECT_EQ(textoDe(c, "CodigoIBGE"), "9999999") << c;
        emitente().WSUser = QStringLiteral("outro");
        emitente().WSSenha = QStringLiteral("nova-senha");
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        c = textoDe(QString::fromStdString(consultar().body), "Nfsecabecmsg");
        EXPECT_EQ(textoDe(c, "CodigoIBGE"), "4314902") << c;
        EXPECT_EQ(textoDe(c, "CpfCnpj"), "outro") << c;
        EXPECT_EQ(textoDe(c, "Token"), "nova-senha") << c;
    }
    {
        SCOPED_TRACE("Tributus on an address with a query of its own");
        provedor(perfil(Classe::Tributus));
        // The address changed below belongs to the test environment, so that environment has to be
        // the active one for the query to use it.
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        TConfigWebServices& w = ultimo->GetConfigWebServices();
        w.Homologacao().ConsultarNFSeRps = w.Homologacao().ConsultarNFSeRps + QStringLiteral("?versao=2");
        // The existing parameter must come first and unchanged, with the key joined by '&'. A
        // second '?' would make the key part of the value of versao.
        EXPECT_EQ(consultar().query, "versao=2&tokenAuth=" + QUrl::toPercentEncoding(kChave).toStdString());
    }
    // campo points to a member of the issuer settings, so one loop can blank and restore any of
    // the three credentials. propriedade is the same name as text, for the error message.
    struct Caso {
        const char* nome;
        Classe classe;
        QString TEmitenteConfNFSe::*campo;
        const char* propriedade;
    };
    const Caso casos[] = {
        {"ISSLegal without key", Classe::ISSLegal, &TEmitenteConfNFSe::WSChaveAutoriz, "WSChaveAutoriz"},
        {"Tributus without key", Classe::Tributus, &TEmitenteConfNFSe::WSChaveAutoriz, "WSChaveAutoriz"},
        {"Saatri without user", Classe::Saatri201, &TEmitenteConfNFSe::WSUser, "WSUser"},
        {"Saatri without password", Classe::Saatri203, &TEmitenteConfNFSe::WSSenha, "WSSenha"},
        {"SafeWeb without user", Classe::SafeWeb, &TEmitenteConfNFSe::WSUser, "WSUser"},
        {"SSInformatica without user", Classe::SSInformatica, &TEmitenteConfNFSe::WSUser, "WSUser"},
        {"TcheInfo without password", Classe::TcheInfo, &TEmitenteConfNFSe::WSSenha, "WSSenha"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        provedor(perfil(k.classe));
        // Two spaces are used instead of an empty string, so a value of blanks alone must count as
        // missing too.
        emitente().*k.campo = QStringLiteral("  ");
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        // The refusal must come before the network: the number of requests the city has seen stays
        // the same.
        EXPECT_EQ(sim->requisicoes().size(), antes);
        ASSERT_EQ(codigos(r.Erros()), QStringList{"X006"}) << textos(r.Erros());
        // The message must give the full path of the setting, for example
        // "Configuracoes.Geral.Emitente.WSUser", so the user knows what to fill in.
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Configuracoes.Geral.Emitente.") +
                                                     QLatin1String(k.propriedade)))
            << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        // The field is restored before the next case, so that a later provider doesn't stop on a
        // credential blanked by an earlier row.
        emitente().*k.campo = k.campo == &TEmitenteConfNFSe::WSChaveAutoriz ? QString::fromLatin1(kChave)
                              : k.campo == &TEmitenteConfNFSe::WSSenha      ? QString::fromLatin1(kSenha)
                                                                            : QStringLiteral("usuario");
    }
}

// The manager gives Saatri by version (2.02 none, said in the log naming system and version), the others
// whatever the version; the built-in table names the two Tributus cities of the list.
TEST_F(Credenciais, TheManagerAndTheCityTable) {
    struct Caso {
        const char* classe;
        const char* versao;
        const char* esperada; // none: no provider
    };
    // The Saatri rows start from the same class name and differ in version, which shows that the
    // version picks the class. The other rows give a version different from the one in the class
    // name and still expect that class.
    const Caso casos[] = {
        {"TRUVeNFSeProviderSaatri201", "2.01", "TRUVeNFSeProviderSaatri201"},
        {"TRUVeNFSeProviderSaatri201", "2.03", "TRUVeNFSeProviderSaatri203"},
        {"TRUVeNFSeProviderSaatri201", "2.02", nullptr},
        {"TRUVeNFSeProviderISSLegal203", "1.00", "TRUVeNFSeProviderISSLegal203"},
        {"TRUVeNFSeProviderSafeWeb200", "2.04", "TRUVeNFSeProviderSafeWeb200"},
        {"TRUVeNFSeProviderSSInformatica203", "2.01", "TRUVeNFSeProviderSSInformatica203"},
        {"TRUVeNFSeProviderTcheInfo204", "2.00", "TRUVeNFSeProviderTcheInfo204"},
        {"TRUVeNFSeProviderTributus204", "2.02", "TRUVeNFSeProviderTributus204"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.classe) + " " + k.versao);
        for (const PerfilCredencial& p : kPerfis)
            if (QLatin1String(p.nome) == QLatin1String(k.classe))
                provedor(p);
        // The city table is a list of lines. It is joined into one text, each "Versao=" value is
        // replaced by the version of the row, and the text is split into lines again.
        QString t = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
        t.replace(QRegularExpression(QStringLiteral("Versao=[0-9.]+")), QStringLiteral("Versao=") + k.versao);
        nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
        // From here the manager's own GetProvider picks the class, so the type checked below is
        // its choice and not the one provedor() built.
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        // Clearing the log makes sure that the message looked for below comes from this
        // SetProvider() call.
        log.clear();
        const bool ok = nfse->SetProvider();
        EXPECT_EQ(ok, k.esperada != nullptr);
        // With no provider there is no object to inspect, so the case ends here, before the
        // pointer is used.
        if (!k.esperada) {
            EXPECT_TRUE(
                log.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Nenhum provedor atende o sistema proSaatri na versão 2.02")))
                << log.join(QLatin1Char('|')).toStdString();
            continue;
        }
        const auto* provider = nfse->Provider().get();
        // typeid on the dereferenced pointer gives the class of the actual object, not of the
        // pointer. The text of name() depends on the compiler and is often mangled, so the class
        // name is searched for inside it.
        EXPECT_EQ(QByteArray(typeid(*provider).name()).contains(k.esperada), true)
            << typeid(*provider).name();
    }

    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    // Groups the sections of the table by provider, so one lookup gives all the cities that name
    // it.
    QMap<QString, QStringList> por;
    // toInt() returns 0 for text that is not a number, so sections that aren't named by a city
    // code are skipped, as are cities without a provider.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // The comparison covers the whole list in its order, so another city given to this provider in
    // the table makes the test fail until it is added here.
    EXPECT_EQ(por.value("Tributus"), QStringList({"2606408", "2610004"}));
    // value() returns an empty list for a provider the table doesn't name, so these five pass only
    // while no city of the table uses them.
    for (const char* p : {"ISSLegal", "Saatri", "SafeWeb", "SSInformatica", "TcheInfo"})
        EXPECT_TRUE(por.value(p).isEmpty()) << p;
}

} // namespace credenciais
