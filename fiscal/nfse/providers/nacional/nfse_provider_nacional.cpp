/*
 * Carries the national layout over a JSON API: issue and events are posted as compressed XML,
 * queries are GETs whose parameters sit in the path. A Preparar method checks the input and fills
 * ArquivoEnvio, AjustarArquivoEnvio wraps what is posted, and the client is created with the path
 * and HTTP method these steps left in the provider's fields. Answers go through LerJson or LerXml
 * and then a reading function run under Guardar, which turns exceptions into entries of the
 * response's errors. The batch helpers serve systems that post lists of compressed documents.
 */
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace nacional {

// Nothing replaces a break: "a\r\nb" becomes "ab". CR LF is folded first so that the last step has
// a single character to remove.
QString semQuebras(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// The expression is static, so it is compiled once; [0-9] keeps to ASCII digits.
bool chaveValida(const QString& k) {
    static const QRegularExpression f(QStringLiteral("^[0-9]{50}$"));
    return f.match(k).hasMatch();
}

bool idDpsValido(const QString& id) {
    static const QRegularExpression f(QStringLiteral("^DPS[0-9]{42}$"));
    return f.match(id).hasMatch();
}

QString texto(const QJsonObject& j, const QString& nome) {
    const QJsonValue v = j.value(nome);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A whole number is written without decimals or exponent, so a code sent as 118 reads
        // "118", while 0.5 stays "0.5".
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, lists and objects read as empty, the same as a missing member.
    return QString();
}

QDateTime dataIso(const QJsonObject& j, const QString& nome) {
    const QString t = texto(j, nome).trimmed();
    if (t.isEmpty())
        return QDateTime();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        throw ERUVeDFeException(QStringLiteral("Data e hora inválida em \"%1\": %2").arg(nome, t));
    return d;
}

// A null node raises the same error as a missing child, so callers can pass a document's root
// unchecked. The node returned still belongs to the tree and lasts only as long as its document.
const TRUVeXmlNode* filho(const TRUVeXmlNode* n, const QString& nome) {
    if (n)
        for (const auto& c : n->Childrens())
            if (c->NodeType() == TRUVeXmlNodeType::ntElement && c->LocalName() == nome)
                return c.get();
    throw ERUVeDFeException(QStringLiteral("Elemento %1 não encontrado no documento retornado.").arg(nome));
}

// Walks one element per name, so {"DPS", "infDPS", "nDPS"} reads DPS/infDPS/nDPS; a missing step
// raises with that step's name.
QString textoDe(const TRUVeXmlNode* n, const QStringList& caminho) {
    for (const QString& p : caminho)
        n = filho(n, p);
    return n->Content().trimmed();
}

// Stricter than dataIso: an empty text raises here instead of giving a null date.
QDateTime dataXml(const QString& t, const QString& nome) {
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        throw ERUVeDFeException(QStringLiteral("Data e hora inválida em %1: %2").arg(nome, t));
    // The schema's instants carry their offset: without it the instant would hang on the machine's zone.
    if (d.timeSpec() == Qt::LocalTime)
        throw ERUVeDFeException(
            QStringLiteral("Data e hora sem o fuso horário (como -03:00) em %1: %2").arg(nome, t));
    return d;
}

namespace {
// An error of the answer (the provider's own helper is not reachable from these functions).
void erroNacional(TNFSeWebserviceResponse& R, const char* ACodigo, const QString& ADescricao) {
    TNFSeEventoCollectionItem* i = R.Erros().Add();
    i->Codigo = QString::fromLatin1(ACodigo);
    i->Descricao = ADescricao;
}
} // namespace

// False means the X118 error is already in the response, so the caller just returns.
bool conferirChaveNacional(TNFSeWebserviceResponse& R, const QString& K) {
    if (K.isEmpty())
        erroNacional(R, "X118", QStringLiteral("Chave da NFSe não informada."));
    else if (!chaveValida(K))
        erroNacional(
            R, "X118",
            QStringLiteral(
                "Chave da NFSe inválida: informe os 50 dígitos da chave de acesso (recebido \"%1\").")
                .arg(K));
    else
        return true;
    return false;
}

// Reports through the response's errors and does not raise, so callers look at their count
// afterwards. MaxRps must be set before the call: with 1 and two notes, X003 reports a maximum of
// 1 and a quantity of 2.
void conferirQuantidadeDps(TNFSeEmiteResponse& R, int n) {
    if (n == 0)
        erroNacional(R, "X002", QStringLiteral("Nenhum RPS adicionado ao componente."));
    if (R.MaxRps < n)
        erroNacional(
            R, "X003",
            QStringLiteral("Conjunto de DPS transmitidos (máximo de %1 DPS) excedido. Quantidade atual: %2")
                .arg(R.MaxRps)
                .arg(n));
}

// The two switches are independent: with Rps off and RpsGerarNFSe on, a single DPS is signed and a
// batch is not. A mode in neither group gives false.
bool assinarDps(const TNFSeEmiteResponse& R, const TConfigAssinar& A) {
    const bool lote =
        R.ModoEnvio == TmodoEnvio::meLoteAssincrono || R.ModoEnvio == TmodoEnvio::meLoteSincrono;
    const bool unitario = R.ModoEnvio == TmodoEnvio::meAutomatico || R.ModoEnvio == TmodoEnvio::meUnitario;
    return (A.Rps && lote) || (A.RpsGerarNFSe && unitario);
}

} // namespace nacional

using namespace nacional;

void TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The base configuration runs first because the assignments below replace part of what it
    // sets.
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    const QString V = VersaoNFSeParaTexto(AConfiguracoes.Geral().Versao());
    TConfigGeral& g = ConfigGeral;
    g.Layout = TLayout::loPadraoNacional;
    g.QuebradeLinha = QStringLiteral("\\n");
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaLote = false;
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaJson;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarUnitario = s.ConsultarRps = s.EnviarEvento = s.ConsultarEvento = s.ConsultarDFe =
        s.ConsultarParam = s.ConsultarNfseChave = s.ObterDANFSE = true;
    g.Particularidades.AtendeReformaTributaria = true;

    ConfigWebServices.VersaoDados = ConfigWebServices.VersaoAtrib = V;
    ConfigWebServices.AtribVerLote = QStringLiteral("versao");
    DefinirTodosNameSpaces(QString::fromLatin1(kNameSpaceNacional));

    TConfigMsgDados& m = ConfigMsgDados;
    m.UsarNumLoteConsLote = false;
    m.DadosCabecalho = MontarCabecalho(QString());
    m.XmlRps.InfElemento = QStringLiteral("infDPS");
    m.XmlRps.DocElemento = QStringLiteral("DPS");
    m.EnviarEvento.InfElemento = QStringLiteral("infPedReg");
    m.EnviarEvento.DocElemento = QStringLiteral("pedRegEvento");

    ConfigAssinar.RpsGerarNFSe = ConfigAssinar.EnviarEvento = true;

    // The general value goes in first and the services that have a schema file replace it below;
    // in the other order their names would be lost. With V "1.00" the files are DPS_v1.00.xsd and
    // pedRegEvento_v1.00.xsd.
    DefinirTodosSchemas(QStringLiteral("***"));
    const QString dps = QStringLiteral("DPS_v") + V + QStringLiteral(".xsd");
    ConfigSchemas.GerarNFSe = ConfigSchemas.ConsultarNFSe = ConfigSchemas.ConsultarNFSeRps =
        ConfigSchemas.ConsultarEvento = dps;
    ConfigSchemas.EnviarEvento = QStringLiteral("pedRegEvento_v") + V + QStringLiteral(".xsd");
}

std::unique_ptr<TNFSeWClass> TRUVeNFSeProviderPadraoNacional::InstanciarGravadorXml(TNFSe&) {
    auto w = std::make_unique<TNFSeW_PadraoNacional>(*this);
    w->ManterComoLida = true;
    return w;
}

std::unique_ptr<TNFSeRClass> TRUVeNFSeProviderPadraoNacional::InstanciarLeitorXml(TNFSe&) {
    return std::make_unique<TNFSeR_PadraoNacional>(*this);
}

std::unique_ptr<TRUVeNFSeXWebservice>
TRUVeNFSeProviderPadraoNacional::InstanciarClienteWebservice(TMetodo M) {
    // Path and method are taken as they stand now, so PrepararGet or AjustarArquivoEnvio must have
    // run before. The raw answer goes into FRetornoBytes through its address, which
    // RespostaSemLeitura reads later; the provider has to outlive the client.
    return std::make_unique<TRUVeNFSeXWebservicePadraoNacional>(&Owner(), M, URLDoMetodo(M) + FPath, FMethod,
                                                                &FRetornoBytes, FMimeType);
}

void TRUVeNFSeProviderPadraoNacional::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // Issue and event are the messages that hold XML; a query's ArquivoEnvio is just its path and
    // has nothing to validate.
    if (M == TMetodo::tmGerar || M == TMetodo::tmEnviarEvento)
        TRUVeNFSeProviderProprio::ValidarMensagemSchema(R, M);
}

// Besides returning the body, this sets FPath and FMethod for the posted messages. Other methods
// pass through untouched and keep the path and GET that PrepararGet set.
QString TRUVeNFSeProviderPadraoNacional::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    if (M != TMetodo::tmGerar && M != TMetodo::tmEnviarEvento)
        return AMensagem;
    const TEventoApiMunicipal* e = M == TMetodo::tmEnviarEvento ? EventoMunicipal() : nullptr;
    // A batch row leaves here with its own path and list member. It needs its caminho filled in: a
    // null one would give an empty path, not the national one.
    if (e && e->membroLote) {
        FPath = QString::fromLatin1(e->caminho);
        FMethod = QStringLiteral("POST");
        return LoteCompactadoJson(QString::fromLatin1(e->membroLote), AMensagem, true);
    }
    // The UTF-8 bytes are what the API inflates: accents travel as they are. The signed parts hold no line
    // break (they were removed before signing); those left are the signer's, outside what it digested.
    const QByteArray b64 = DFeCompactarGzip(semQuebras(AMensagem).toUtf8()).toBase64();
    const bool gerar = M == TMetodo::tmGerar;
    // The event's path comes from FChave, which must hold the note's key by now.
    FPath = gerar ? QStringLiteral("/nfse") : QStringLiteral("/nfse/") + FChave + QStringLiteral("/eventos");
    // The pointer is tested, not the text, so an empty caminho also replaces the national path.
    if (e && e->caminho)
        FPath = QString::fromLatin1(e->caminho);
    FMethod = QStringLiteral("POST");
    // Plain concatenation is enough for valid JSON because Base64 has no quote or backslash to
    // escape.
    return QStringLiteral("{\"") +
           (gerar ? QStringLiteral("dpsXmlGZipB64") : QStringLiteral("pedidoRegistroEventoXmlGZipB64")) +
           QStringLiteral("\":\"") + QString::fromLatin1(b64) + QStringLiteral("\"}");
}

// A GET has no body, so the path itself is recorded as what was sent.
void TRUVeNFSeProviderPadraoNacional::PrepararGet(TNFSeWebserviceResponse& R, const QString& APath) {
    FPath = APath;
    FMethod = QStringLiteral("GET");
    R.ArquivoEnvio = APath;
}

// On false the error is already in the response and J is unchanged. The answer must be an object
// at its top level: a JSON list is refused with X999 even when it parses.
bool TRUVeNFSeProviderPadraoNacional::LerJson(TNFSeWebserviceResponse& R, QJsonObject& J) {
    if (R.ArquivoRetorno.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return false;
    }
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(R.ArquivoRetorno.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) {
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: ") +
                (e.error != QJsonParseError::NoError
                     ? QStringLiteral("JSON inválido na posição %1: %2").arg(e.offset).arg(e.errorString())
                     : QStringLiteral("a resposta não é um objeto JSON")));
        return false;
    }
    J = d.object();
    return true;
}

// Takes the API's messages first, then the date, then hands the object to ALeitura. ALeitura runs
// even when the answer brought errors, so that an identifier or key sent along is still kept; a
// reading that depends on there being none checks it itself.
void TRUVeNFSeProviderPadraoNacional::LerResposta(TNFSeWebserviceResponse& R, const QString& ADataMembro,
                                                  const std::function<void(const QJsonObject&)>& ALeitura) {
    QJsonObject J;
    if (!LerJson(R, J))
        return;
    Guardar(R, [&] {
        LerMensagensJson(J, R, QStringLiteral("Erros"));
        R.Sucesso = R.Erros().Count() == 0;
        // An empty member name skips the date. An unreadable date raises, which Guardar records as
        // X999, and ALeitura is then not called.
        if (!ADataMembro.isEmpty())
            R.Data = dataIso(J, ADataMembro);
        ALeitura(J);
    });
}

// Nothing is rolled back: what f assigned before the exception stays. Code that must keep all or
// nothing has to do its reading before its first assignment.
void TRUVeNFSeProviderPadraoNacional::Guardar(TNFSeWebserviceResponse& R, const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        AdicionarErro(R, QStringLiteral("X999"), QStringLiteral("Erro de Conexão: ") + e.Message());
    } catch (const std::exception& e) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: ") + QString::fromUtf8(e.what()));
    }
}

void TRUVeNFSeProviderPadraoNacional::LerNFSeCompactada(TNFSeWebserviceResponse& R,
                                                        TNFSeResumoCollectionItem& S, const QString& AB64,
                                                        const std::function<void(const QString&)>& ALer) {
    if (AB64.isEmpty())
        return;
    Guardar(R, [&] {
        const QString X = Descompactar(AB64);
        // The document is stored on the summary before it is read, so it is still there when ALer
        // fails.
        S.XmlRetorno = X;
        ALer(X);
    });
}

// The document lives only during the call, so ALeitura must copy what it needs and not keep nodes.
void TRUVeNFSeProviderPadraoNacional::LerXml(TNFSeWebserviceResponse& R,
                                             const std::function<void(const TRUVeXmlNode*)>& ALeitura) {
    if (R.ArquivoRetorno.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    Guardar(R, [&] {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(R.ArquivoRetorno);
        if (!doc.Root())
            throw ERUVeDFeException(QStringLiteral("a resposta não traz nenhum elemento."));
        ALeitura(doc.Root());
    });
}

// Descompactar with one Base64 layer undoes this.
QString TRUVeNFSeProviderPadraoNacional::Compactar(const QString& ATexto) {
    return QString::fromLatin1(DFeCompactarGzip(ATexto.toUtf8()).toBase64());
}

void TRUVeNFSeProviderPadraoNacional::PrepararLoteCompactado(
    TNFSeEmiteResponse& R, int AMaximo, const std::function<QString(const QString&)>& P) {
    // The limit has to be in place before PrepararEmite, which compares the number of notes with
    // it.
    R.MaxRps = AMaximo;
    // The qualified name skips virtual dispatch, so a derived class can call this method from its
    // own PrepararEmite without recursing.
    TRUVeNFSeProviderPadraoNacional::PrepararEmite(R);
    if (R.Erros().Count() > 0)
        return;
    TNotasFiscais& N = Owner().NotasFiscais();
    // Each DPS is compressed on its own, after P when there is one. The comma works as separator
    // because Base64 never contains it, and LoteCompactadoJson splits on it again.
    QStringList codificados;
    for (int i = 0; i < N.Count(); ++i)
        codificados << Compactar(P ? P(N[i]->XmlRps) : N[i]->XmlRps);
    R.ArquivoEnvio = codificados.join(QLatin1Char(','));
}

// The two kinds of message arrive in different states: an event is still XML and is cleaned,
// passed through P and compressed here; a DPS batch is already the comma-separated list from
// PrepararLoteCompactado, so P is not applied to it.
QString TRUVeNFSeProviderPadraoNacional::LoteCompactadoJson(const QString& AMembro, const QString& AMensagem,
                                                            bool AEvento,
                                                            const std::function<QString(const QString&)>& P) {
    TRUVeJSONObject j;
    TRUVeJSONArray& lote = j.AddArray(AMembro);
    if (AEvento) {
        const QString m = semQuebras(AMensagem);
        lote.Add(TRUVeJSONValue::string(Compactar(P ? P(m) : m)));
    } else {
        for (const QString& d : AMensagem.split(QLatin1Char(','), Qt::SkipEmptyParts))
            lote.Add(TRUVeJSONValue::string(d));
    }
    return j.ToJSON();
}

// Reads messages at two levels, the answer's own and those of each item, into the same
// collections. Sucesso is worked out again after every item, so one rejected item makes it false
// for the whole batch.
void TRUVeNFSeProviderPadraoNacional::LerLoteJson(TNFSeWebserviceResponse& R, const QString& ADataMembro,
                                                  const QString& ALoteMembro,
                                                  const std::function<void(const QJsonObject&)>& AItem) {
    QJsonObject J;
    if (!LerJson(R, J))
        return;
    Guardar(R, [&] {
        R.Data = dataIso(J, ADataMembro);
        // The answer's own messages too: a page that is not JSON comes as one of them.
        LerMensagensJson(J, R, QStringLiteral("Erros"));
        R.Sucesso = R.Erros().Count() == 0;
        // A missing member or one that is not a list gives an empty array, and the loop does not
        // run.
        for (const QJsonValue& v : J.value(ALoteMembro).toArray()) {
            const QJsonObject o = v.toObject();
            LerMensagensJson(o, R, QStringLiteral("Erros"));
            R.Sucesso = R.Erros().Count() == 0;
            if (AItem)
                AItem(o);
        }
    });
}

void TRUVeNFSeProviderPadraoNacional::LerLoteCompactado(
    TNFSeWebserviceResponse& R, const std::function<void(const QString&)>& ADocumento) {
    LerLoteJson(R, QStringLiteral("dataHoraProcessamento"), QStringLiteral("lote"),
                [&](const QJsonObject& o) {
                    // A summary is added before the document is looked at, so an item that brings
                    // no XML still shows its id and key.
                    TNFSeResumoCollectionItem* S = R.Resumos().Add();
                    S->idNota = texto(o, QStringLiteral("id"));
                    S->Link = texto(o, QStringLiteral("chaveAcesso"));
                    const QString b64 = texto(o, QStringLiteral("xmlGZipB64"));
                    if (b64.isEmpty())
                        return;
                    // With its own Guardar, a document that cannot be read costs one error and the
                    // next items are still read; the outer one alone would end the loop.
                    Guardar(R, [&] {
                        const QString X = Descompactar(b64);
                        S->XmlRetorno = X;
                        ADocumento(X);
                    });
                });
}

// The count is the number of Base64 layers around the gzip data: with 2, the first pass yields
// text that is decoded once more.
QString TRUVeNFSeProviderPadraoNacional::Descompactar(const QString& AB64, int n) {
    QByteArray b = AB64.trimmed().toLatin1();
    for (int i = 0; i < n; ++i) {
        // Decoding is strict: by default Qt skips invalid characters, and a damaged text would go
        // on as different bytes.
        auto r = QByteArray::fromBase64Encoding(b, QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            throw ERUVeDFeException(QStringLiteral("Base64 inválido no documento retornado."));
        b = r.decoded;
    }
    // No data is an empty text, not an error; LerNFSeRetornada reports that case as X203.
    if (b.isEmpty())
        return QString();
    try {
        // The limit applies to the inflated size, since a small compressed text can expand to a
        // very large one.
        return QString::fromUtf8(DFeDescompactar(b, talvex::dfe::TamanhoMaximoXml()));
    } catch (const ERUVeException& e) {
        throw ERUVeDFeException(QStringLiteral("Documento compactado inválido ou maior que %1 bytes: %2")
                                    .arg(talvex::dfe::TamanhoMaximoXml())
                                    .arg(e.Message()));
    }
}

void TRUVeNFSeProviderPadraoNacional::LerMensagensJson(const QJsonObject& J, TNFSeWebserviceResponse& R,
                                                       const QString& G) {
    // Accepts an object in either spelling, "Codigo" or "codigo", and the code decides which set
    // of names is read. An object with neither code adds nothing.
    const auto ler = [&R](const QJsonObject& o, bool erro) {
        TNFSeEventoCollectionItem* item = nullptr;
        const auto add = [&](const char* c, const char* d, const char* k) {
            item = erro ? R.Erros().Add() : R.Alertas().Add();
            item->Codigo = texto(o, QLatin1String(c));
            item->Descricao = texto(o, QLatin1String(d));
            item->Correcao = texto(o, QLatin1String(k));
        };
        if (!texto(o, QStringLiteral("Codigo")).isEmpty())
            add("Codigo", "Descricao", "Complemento");
        else if (!texto(o, QStringLiteral("codigo")).isEmpty())
            add("codigo", "descricao", "complemento");
    };
    // The API's group may be a list or a single object; other values, and list entries that are
    // not objects, are passed over.
    const auto grupo = [&](const QString& nome, bool erro) {
        const QJsonValue v = J.value(nome);
        if (v.isArray()) {
            for (const QJsonValue& i : v.toArray())
                if (i.isObject())
                    ler(i.toObject(), erro);
        } else if (v.isObject())
            ler(v.toObject(), erro);
    };
    // Member names are case-sensitive, so "Erros" and "erros" are different groups. G should not
    // be one of the fixed names, or its messages would be added twice.
    for (const QString& g : {G, QStringLiteral("erros"), QStringLiteral("erro")})
        grupo(g, true);
    for (const QString& g : {QStringLiteral("Alertas"), QStringLiteral("alertas")})
        grupo(g, false);
}

// --- issue ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& N = Owner().NotasFiscais();
    conferirQuantidadeDps(R, N.Count());
    if (R.Erros().Count() > 0)
        return;
    const bool assinar = assinarDps(R, ConfigAssinar);
    QString msg;
    for (int i = 0; i < N.Count(); ++i) {
        TNotaFiscal& nota = *N[i];
        // Breaks are removed through the function passed along, before the signature: removing
        // them from signed content would change what was digested.
        RpsDaMensagem(nota, assinar, QString(), [](const QString& x) { return semQuebras(x); });
        msg += nota.XmlRps;
    }
    // The documents simply follow one another here; batch systems build their message again from
    // each note's XmlRps.
    R.ArquivoEnvio = msg;
}

// ALerDhProc chooses the note's date: its own dhProc, which then must be present, or the date
// already read from the answer.
void TRUVeNFSeProviderPadraoNacional::LerNFSeRetornada(TNFSeWebserviceResponse& R, const QString& X,
                                                       bool ALerDhProc) {
    if (X.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    // Everything is read before anything is kept: a note that cannot be read leaves no number behind.
    Guardar(R, [&] {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(X);
        const TRUVeXmlNode* inf = filho(doc.Root(), QStringLiteral("infNFSe"));
        const QString numero = textoDe(inf, {QStringLiteral("nNFSe")});
        const QDateTime data =
            ALerDhProc ? dataXml(textoDe(inf, {QStringLiteral("dhProc")}), QStringLiteral("dhProc")) : R.Data;
        const QString nDPS =
            textoDe(inf, {QStringLiteral("DPS"), QStringLiteral("infDPS"), QStringLiteral("nDPS")});
        // A note is issued with its access key: its identifier, else the answer's member. Without either it
        // could never be found, queried nor cancelled.
        const TRUVeXmlAttribute* id = inf ? inf->Attributes()[QStringLiteral("Id")] : nullptr;
        // Either source of the key is enough, so a note without an Id passes when the caller has
        // already put "chaveAcesso" in R.Link.
        if ((!id || id->Content().trimmed().isEmpty()) && R.Link.trimmed().isEmpty())
            throw ERUVeDFeException(QStringLiteral(
                "a NFS-e retornada não traz a sua chave de acesso (nem o Id de infNFSe nem \"chaveAcesso\" "
                "na resposta): nada foi gravado. Consulte a DPS para obter a chave."));
        const QString xml = QString::fromUtf8(doc.Root()->OuterXml());
        // The DPS number inside the returned XML ties it to the component's note; the result may
        // be null, hence the test before the file is written.
        TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByRps(nDPS), xml);
        R.NumeroNota = numero;
        R.Data = data;
        R.XmlRetorno() = X;
        if (nota)
            GravarArquivoNFSe(*nota);
    });
}

void TRUVeNFSeProviderPadraoNacional::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R, QStringLiteral("dataHoraProcessamento"), [&](const QJsonObject& J) {
        // The identifier is accepted under two spellings, "idDPS" first.
        R.idNota = texto(J, QStringLiteral("idDPS"));
        if (R.idNota.isEmpty())
            R.idNota = texto(J, QStringLiteral("idDps"));
        // Must come before the note is read, because LerNFSeRetornada falls back on this key.
        R.Link = texto(J, QStringLiteral("chaveAcesso"));
        const QString b64 = texto(J, QStringLiteral("nfseXmlGZipB64"));
        // A rejected DPS comes without a document; skipping it keeps X203 from being added to the
        // API's own errors.
        if (!b64.isEmpty())
            LerNFSeRetornada(R, Descompactar(b64), true);
    });
}

// --- queries -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // NumeroRps carries the full DPS identifier here, "DPS" and 42 digits, not the short number of
    // the document.
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X126"), QStringLiteral("Chave da DPS não informada."));
        return;
    }
    if (!idDpsValido(R.NumeroRps)) {
        AdicionarErro(R, QStringLiteral("X126"),
                      QStringLiteral("Chave da DPS inválida: informe \"DPS\" seguido dos 42 dígitos do "
                                     "identificador (recebido \"%1\").")
                          .arg(R.NumeroRps));
        return;
    }
    PrepararGet(R, QStringLiteral("/dps/") + R.NumeroRps);
}

void TRUVeNFSeProviderPadraoNacional::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // This query yields just the note's access key; the note itself takes a second query, by that
    // key.
    LerResposta(R, QStringLiteral("dataHoraProcessamento"),
                [&](const QJsonObject& J) { R.idNota = texto(J, QStringLiteral("chaveAcesso")); });
}

// The path is a parameter so that a system with another address can reuse the key check; the key
// is appended to it, as in "/nfse/" plus the 50 digits.
void TRUVeNFSeProviderPadraoNacional::PrepararConsultaPorChave(TNFSeConsultaNFSeResponse& R,
                                                               const QString& ACaminho) {
    const QString K = R.InfConsultaNFSe().ChaveNFSe;
    if (!conferirChaveNacional(R, K))
        return;
    R.Metodo = TMetodo::tmConsultarNFSePorChave;
    PrepararGet(R, ACaminho + K);
}

// True means there is nothing left to read: either the answer was empty and X201 was added, or the
// PDF was handled from the raw bytes, which a conversion to text could damage.
bool TRUVeNFSeProviderPadraoNacional::RespostaSemLeitura(TNFSeConsultaNFSeResponse& R) {
    if (R.ArquivoRetorno.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return true;
    }
    // A PDF asked for and given is kept; an answer that is no PDF is read for its errors.
    if (R.InfConsultaNFSe().tpRetorno == TtpRetorno::trPDF && FRetornoBytes.startsWith("%PDF-")) {
        Guardar(R, [&] { GravarArquivoPdfNFSe(R.InfConsultaNFSe().ChaveNFSe, FRetornoBytes); });
        return true;
    }
    return false;
}

void TRUVeNFSeProviderPadraoNacional::PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    PrepararConsultaPorChave(R, QStringLiteral("/nfse/"));
}

void TRUVeNFSeProviderPadraoNacional::TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    if (RespostaSemLeitura(R))
        return;
    LerResposta(R, QStringLiteral("dataHoraProcessamento"), [&](const QJsonObject& J) {
        // Reaching this point with a PDF asked for means the bytes were not one. X214 is added
        // only when the API gave no error of its own.
        if (R.InfConsultaNFSe().tpRetorno == TtpRetorno::trPDF && R.Erros().Count() == 0) {
            AdicionarErro(
                R, QStringLiteral("X214"),
                QStringLiteral("Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado."));
            return;
        }
        // Unlike at issue, an absent document is an error here: it decompresses to an empty text
        // and ends as X203. The date is the answer's, not the note's dhProc.
        LerNFSeRetornada(R, Descompactar(texto(J, QStringLiteral("nfseXmlGZipB64"))), false);
    });
}

void registrarProvedorPadraoNacional(providers::RegistroProvedores& r) {
    // The provider is registered by its class name with a function that creates one for the
    // component it receives.
    r.Registrar(QStringLiteral("TRUVeNFSeProviderPadraoNacional"),
                [](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<TRUVeNFSeProviderPadraoNacional>(c); });
}

} // namespace talvex::nfse
