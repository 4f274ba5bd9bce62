/*
 * Sends one NFS-e request to a city's web service and returns the useful text of the answer. An
 * operation finds its row in the provider's table, ExecutarOperacao turns the row into action,
 * address and body, and ProcessarMensagemCabecalhoSoap runs the fixed sequence: envelope, saved
 * request, certificate check, transmission, saved answer, extraction. The steps share object
 * state: FPEnvio is what goes out, FPRetorno and FPRetornoBytes what came back, and the FPLinha
 * flags tell later steps what kind of row is running. The variants at the end differ mainly in
 * MontarEnvelope, which takes the HTTP client before adding headers.
 */
#include "fiscal/nfse/nfse_webservice.h"

#include "fiscal/nfse/nfse_arquivos.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/webservice.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/text_codec.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString kJson = QStringLiteral("application/json");

struct Stems {
    TMetodo metodo;
    const char *envio, *resposta;
};
// Base names of the saved request and answer, by operation. A method missing here keeps the names
// the constructor sets first, request and response. Names may repeat: the query by key and the
// DANFSE download share both of theirs.
const Stems kStems[] = {
    {TMetodo::tmRecepcionar, "env-lot", "rec"},
    {TMetodo::tmConsultarLote, "con-lot", "lista-nfse-con-lot"},
    {TMetodo::tmConsultarSituacao, "con-sit", "sit"},
    {TMetodo::tmConsultarNFSePorRps, "con-nfse-rps", "comp-nfse"},
    {TMetodo::tmConsultarNFSe, "con-nfse", "lista-nfse-con"},
    {TMetodo::tmConsultarNFSePorChave, "con-nfse-chv", "lista-nfse-chv"},
    {TMetodo::tmConsultarNFSePorFaixa, "con-nfse-fai", "lista-nfse-fai"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "con-nfse-ser-pres", "lista-nfse-ser-pres"},
    {TMetodo::tmConsultarNFSeServicoTomado, "con-nfse-ser-tom", "lista-nfse-ser-tom"},
    {TMetodo::tmConsultarLinkNFSe, "con-link", "link"},
    {TMetodo::tmCancelarNFSe, "ped-can", "can"},
    {TMetodo::tmGerar, "ger-nfse", "lista-nfse-ger"},
    {TMetodo::tmRecepcionarSincrono, "env-lot-sinc", "lista-nfse-sinc"},
    {TMetodo::tmSubstituirNFSe, "ped-sub", "sub"},
    {TMetodo::tmGerarToken, "ped-token", "ret-token"},
    {TMetodo::tmAbrirSessao, "abr-ses", "ret-abr"},
    {TMetodo::tmFecharSessao, "fec-ses", "ret-fec"},
    {TMetodo::tmTeste, "env-lot-teste", "rec-teste"},
    {TMetodo::tmEnviarEvento, "env-eve", "eve"},
    {TMetodo::tmConsultarEvento, "con-eve", "eve"},
    {TMetodo::tmConsultarDFe, "con-dfe", "dfe"},
    {TMetodo::tmConsultarParam, "con-param", "param"},
    {TMetodo::tmConsultarSeqRps, "con-seqrps", "seqrps"},
    {TMetodo::tmObterDANFSE, "con-nfse-chv", "lista-nfse-chv"},
};

// Wraps a text in double quotes and doubles the quotes inside it, so a"b becomes "a""b".
QString quoted(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Eight upper-case hexadecimal digits, padded with zeros on the left: 255 gives 000000FF.
QString hex8(quint32 v) {
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

// The answer declares UTF-8 within its first 50 characters.
bool declaraUtf8(const QString& s) {
    const QString ini = s.left(50).toLower();
    // The charset is searched from the word encoding onwards, so a utf-8 that stands before it
    // does not count.
    const int e = ini.indexOf(QLatin1String("encoding"));
    return e >= 0 && ini.indexOf(QLatin1String("utf-8"), e) >= 0;
}

QString removerDeclaracao(const QString& s) {
    if (!s.startsWith(QLatin1String("<?xml")))
        return s;
    // A declaration that is never closed leaves the text as it is. Otherwise the cut falls just
    // after the two characters of the closing mark, and a line break that follows it stays.
    const int fim = s.indexOf(QLatin1String("?>"));
    return fim < 0 ? s : s.mid(fim + 2);
}

// The answer's text: by the charset its header or its XML declaration names, else UTF-8 when the bytes are
// valid UTF-8, else Windows-1252.
// The code page an XML declaration at the start of the bytes names, lower case; empty without one.
QByteArray codificacaoDeclarada(const QByteArray& bytes) {
    // Only the first 120 bytes are looked at, which is enough for a declaration and avoids copying
    // a large answer. The byte order mark goes first, or the test for the leading <?xml would
    // fail.
    const QByteArray ini = StripUtf8Bom(bytes.left(120)).trimmed().toLower();
    const int e = ini.indexOf("encoding=");
    if (!ini.startsWith("<?xml") || e < 0)
        return QByteArray();
    const QByteArray resto = ini.mid(e + 9);
    if (resto.isEmpty())
        return QByteArray();
    // The character after the equals sign is taken as the quote, single or double, and the name
    // ends where it comes again. From 'iso-8859-1'?> the closing quote is at index 11, so ten
    // characters from index 1 are kept. Without a second quote the result is empty.
    const char q = resto.at(0);
    const int f = resto.indexOf(q, 1);
    return f > 0 ? resto.mid(1, f - 1) : QByteArray();
}

bool utf8(const QByteArray& c) {
    return c == "utf-8" || c == "utf8";
}

bool latin1(const QByteArray& c) {
    return c == "windows-1252" || c == "iso-8859-1" || c == "cp1252" || c == "latin1";
}

QString decodificar(const QByteArray& bytes, const QByteArray& contentType) {
    QByteArray charset;
    const QByteArray ct = contentType.toLower();
    const int i = ct.indexOf("charset=");
    const QByteArray declarada = codificacaoDeclarada(bytes);
    // The HTTP header wins over the XML declaration. A header of text/xml; charset="ISO-8859-1"; x
    // is already lower case here, is cut at the semicolon and loses its quotes, leaving
    // iso-8859-1.
    if (i >= 0)
        charset = ct.mid(i + 8).split(';').first().trimmed().replace('"', "");
    else
        charset = declarada;
    if (utf8(charset)) {
        // Decoded strictly first: hasError tells whether some byte sequence was not UTF-8, which
        // decides between returning the text, trusting the declaration and refusing the answer.
        QStringDecoder d(QStringDecoder::Utf8);
        const QString t = d.decode(StripUtf8Bom(bytes));
        if (!d.hasError())
            return t;
        // A header that says UTF-8 over a document that declares its Latin-1: the document's word.
        if (latin1(declarada))
            return DecodeWin1252(bytes);
        // Read as UTF-8, the text would carry replacement marks where the city wrote letters.
        throw ERUVeDFeException(QStringLiteral(
            "A resposta se declara UTF-8, mas traz bytes que não são UTF-8 (um texto em Latin-1?): ela não "
            "foi lida, para que nenhum nome ou valor fique trocado. Avise a prefeitura ou o provedor."));
    }
    if (latin1(charset))
        return DecodeWin1252(bytes);
    // Reached with no charset at all or with a name neither helper knows; the bytes themselves
    // then decide.
    return DecodeText(bytes);
}

// Finds the first direct child element with this local name, whatever its prefix; deeper
// descendants are not searched. A null parent gives null, so lookups can be chained without a test
// between them. The pointer still belongs to the parent node.
TRUVeXmlNode* filhoLocal(TRUVeXmlNode* n, const QString& nome) {
    if (!n)
        return nullptr;
    for (const auto& c : n->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement && c->LocalName() == nome)
            return c.get();
    return nullptr;
}

} // namespace

// ---- base

TRUVeNFSeXWebservice::TRUVeNFSeXWebservice(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                           const QString& AMethod)
    : FPDFeOwner(AOwner) {
    // The configuration is the owner's own object, not a copy, so the owner must outlive this
    // client. Without an owner FPConfiguracoes is not set here, and the methods below test it
    // before use.
    if (AOwner)
        FPConfiguracoes = &AOwner->Configuracoes();
    FPArqEnv = QStringLiteral("request");
    FPArqResp = QStringLiteral("response");
    for (const Stems& s : kStems)
        if (s.metodo == AMetodo) {
            FPArqEnv = QString::fromLatin1(s.envio);
            FPArqResp = QString::fromLatin1(s.resposta);
        }
    FPURL = AURL;
    // The address as it was given is kept apart because a REST row rewrites FPURL for each call by
    // appending its path to this base.
    FURLBase = AURL;
    FPMethod = AMethod;
}

TRUVeNFSeXWebservice::~TRUVeNFSeXWebservice() = default;

// The buffer belongs to the caller and must stay alive while requests run: transmission clears it
// before each attempt and fills it with the raw answer. Null turns the copy off.
void TRUVeNFSeXWebservice::SetDestinoBytes(QByteArray* ADestino) {
    FPDestinoBytes = ADestino;
    if (FPDestinoBytes)
        FPDestinoBytes->clear();
}

QString TRUVeNFSeXWebservice::BaseURL() const {
    if (FPURL.isEmpty())
        return QString();
    // The search for the first slash of the path starts after the double slash of the scheme.
    // Without a scheme it starts at 0, so host/a/b gives host/. An address with no path comes back
    // whole, without a slash added.
    const int barras = FPURL.indexOf(QLatin1String("//"));
    const int fim = FPURL.indexOf(QLatin1Char('/'), barras >= 0 ? barras + 2 : 0);
    return fim < 0 ? FPURL : FPURL.left(fim + 1);
}

const talvex::nfse::TConfigGeral& TRUVeNFSeXWebservice::ConfigGeral() const {
    // Fallback for an owner that is not an NFS-e component or has no provider yet. It is static
    // because the method returns a reference, and it turns the client certificate on.
    static const talvex::nfse::TConfigGeral padrao = [] {
        talvex::nfse::TConfigGeral g;
        g.UseCertificateHTTP = true;
        return g;
    }();
    if (auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner))
        if (n->Provider())
            return n->Provider()->GetConfigGeral();
    return padrao;
}

bool TRUVeNFSeXWebservice::AmbienteHomologacao() const {
    // With a configuration, the environment code 2 means the test environment. Only a client
    // without one asks the provider's settings.
    return FPConfiguracoes ? FPConfiguracoes->WebServices->AmbienteCodigo() == 2
                           : ConfigGeral().Ambiente == TRUVeTipoAmbiente::taHomologacao;
}

const talvex::nfse::TWebserviceInfo& TRUVeNFSeXWebservice::InfoDoAmbiente() const {
    // An empty set of addresses with static lifetime, so the returned reference stays valid when
    // there is no provider.
    static const talvex::nfse::TWebserviceInfo vazio;
    if (auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner))
        if (n->Provider()) {
            const auto& ws = n->Provider()->GetConfigWebServices();
            return AmbienteHomologacao() ? ws.Homologacao() : ws.Producao();
        }
    return vazio;
}

QString TRUVeNFSeXWebservice::Mascarar(const QString& Texto) const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    // With no NFS-e configuration there are no known secrets to look for, and the text is returned
    // unchanged.
    if (!c)
        return Texto;
    const talvex::nfse::TEmitenteConfNFSe& e = c->Geral().Emitente;
    QStringList segredos{e.WSSenha, e.WSFraseSecr, e.WSChaveAcesso, e.WSChaveAutoriz};
    segredos << SegredosDerivados();
    // The token and the session hash are obtained at run time, so they are read from the owner's
    // services at each call and are not found in the configuration.
    if (auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner))
        segredos << n->WebService().GerarToken().Token << n->WebService().AbreSessao().HashIdent;
    // The provider says in which forms a secret may appear in the text. A JSON row adds the JSON
    // form, so FPLinhaJson has to be set before anything of that call is masked.
    return talvex::nfse::mascararSegredos(
        Texto, segredos, ConfigGeral().FormasSegredo | (FPLinhaJson ? unsigned(talvex::nfse::fsJson) : 0u));
}

QString TRUVeNFSeXWebservice::TokenObtido() const {
    auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner);
    // TokenInvalido returns the reason the token cannot be used, or an empty text. The reason is
    // thrown, so a caller gets a token that passed this check or an exception, not an empty string
    // to test.
    const QString erro = talvex::nfse::TokenInvalido(n ? &n->WebService().GerarToken() : nullptr);
    if (!erro.isEmpty())
        throw ERUVeDFeException(erro);
    return n->WebService().GerarToken().Token;
}

void TRUVeNFSeXWebservice::RegistrarLog(const QString& Msg, bool Show) {
    if (Msg.isEmpty() || !FPDFeOwner)
        return;
    // Masked once here, before either the log handler or the message box sees the text. The box is
    // shown only when the handler did not mark the message as handled, the caller wants it and the
    // Visualizar setting is on.
    const QString texto = Mascarar(Msg);
    bool tratado = false;
    FPDFeOwner->FazerLog(texto, tratado);
    if (!tratado && Show && FPConfiguracoes && FPConfiguracoes->WebServices->Visualizar &&
        TDFeWebService::MostrarMensagem)
        TDFeWebService::MostrarMensagem(texto);
}

void TRUVeNFSeXWebservice::GerarExcecao(const QString& Msg, const std::exception* E) {
    QString texto = Msg;
    if (E) {
        // The library's own exceptions carry their text as a QString; others give bytes through
        // what(), read here as UTF-8. The cause goes on a new line below the message.
        const auto* r = dynamic_cast<const ERUVeException*>(E);
        texto += CRLF + (r ? r->Message() : QString::fromUtf8(E->what()));
    }
    // An owner gets the error through its own GerarException; without one it is thrown from here.
    // Either way the text is masked first, since a cause may quote the request.
    if (FPDFeOwner)
        FPDFeOwner->GerarException(Mascarar(texto));
    else
        throw ERUVeDFeException(Mascarar(texto));
}

void TRUVeNFSeXWebservice::naoImplementado(const char* ANome) {
    throw ERUVeDFeException(
        QStringLiteral("Serviço %1 não implementado para este provedor.").arg(QString::fromUtf8(ANome)));
}

// Common path of the operations generated below. The provider's table decides what is supported:
// without a table, or without a row for this method, naoImplementado throws, so the row is not
// null when it is dereferenced.
QString TRUVeNFSeXWebservice::Operar(TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                                     const QString& AMSG) {
    const talvex::nfse::TTabelaCliente* t = Tabela();
    const talvex::nfse::TOperacaoCliente* l = t ? t->Linha(AMetodo) : nullptr;
    if (!l)
        naoImplementado(ANome);
    return ExecutarOperacao(*l, ACabecalho, AMSG);
}

QString TRUVeNFSeXWebservice::ExecutarOperacao(const talvex::nfse::TOperacaoCliente& L,
                                               const QString& ACabecalho, const QString& AMSG) {
    // Tabela is dereferenced without a test: whoever calls this must have taken the row from a
    // table that exists, as Operar does.
    const talvex::nfse::TTabelaCliente& t = *Tabela();
    // Kept as it was before any wrapping, because this is the message saved as the plain request
    // file, apart from the full envelope.
    FPMsgOrig = AMSG;
    // The environment the addresses are taken from.
    const bool hom = AmbienteHomologacao();
    const talvex::nfse::TWebserviceInfo* info = &InfoDoAmbiente();
    // Checked before anything is composed or sent.
    QStringList declaracoes = talvex::nfse::DeclaracoesEnvelope(t, *info, hom, &L);
    QStringList doCorpo = talvex::nfse::DeclaracoesCorpo(t, *info, hom, &L);
    // Some rows want the body's namespaces declared on the envelope. They are moved, not copied:
    // clearing doCorpo keeps ComporCorpo from declaring them a second time.
    if (L.declaracoesCorpoNoEnvelope) {
        declaracoes += doCorpo;
        doCorpo.clear();
    }
    // The action is put together from up to three parts: the city's prefix, or the table's default
    // when the city has none; the row's action, in its test form when there is one and the
    // environment is the test one; and the table's test suffix. A prefix P/ with action Enviar
    // gives P/Enviar in production.
    QString acao = talvex::nfse::ValorCidade(*info, t.prefixoAcao);
    if (acao.isEmpty() && t.prefixoAcaoPadrao)
        acao = QString::fromUtf8(t.prefixoAcaoPadrao);
    acao += QString::fromLatin1(hom && L.acaoHomologacao ? L.acaoHomologacao : L.acao);
    if (hom && t.sufixoAcaoHomologacao)
        acao += QString::fromLatin1(t.sufixoAcaoHomologacao);
    QStringList caminho;
    for (const char* c : L.resposta)
        caminho << QString::fromLatin1(c);
    QString corpo;
    // These flags describe the row now running and are set again on each call. Masking, file
    // formats, the reading of HTTP errors and the answer's parsing depend on them, so they must be
    // set before the message is processed.
    FPLinhaRest = L.Rest();
    FPLinhaJson = !L.json.empty();
    FPCorpoPronto = FPLinhaJson;
    if (FPLinhaRest) {
        auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
        const talvex::nfse::TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
        if (L.http)
            FPMethod = QString::fromLatin1(L.http);
        // Composed from the base and not from the current FPURL, so a second call on the same
        // object does not append its path to that of the first. User and CNPJ are passed for the
        // rows whose path needs them.
        FPURL = FURLBase +
                talvex::nfse::CaminhoDaLinha(L.caminho, e ? e->WSUser : QString(), e ? e->CNPJ : QString());
        if (L.tipo)
            FPMimeType = QString::fromLatin1(L.tipo);
        // The test keeps the charset from being added again when the object is reused, since
        // FPMimeType lives on between calls.
        if (FPLinhaJson && !FPMimeType.contains(QLatin1String("charset"), Qt::CaseInsensitive))
            FPMimeType += QStringLiteral("; charset=utf-8");
    }
    if (FPLinhaJson) {
        QString usuario, senha;
        // The credentials are demanded only when the row has a member that carries one of them.
        // VerificarCredenciais raises an error for an empty user or password, which would be wrong
        // for rows that send neither.
        bool credenciais = false;
        for (const talvex::nfse::TMembroJson& m : L.json)
            credenciais = credenciais || m.valor == talvex::nfse::TValorJson::vjUsuario ||
                          m.valor == talvex::nfse::TValorJson::vjSenha;
        if (credenciais)
            VerificarCredenciais(usuario, senha);
        // Members are added in the order of the row. The XML message goes in as a string value, so
        // escaping its quotes and line breaks is left to the JSON writer. Its header is passed
        // empty to ComporCorpo, because here the header travels as a member of its own.
        TRUVeJSONObject j;
        for (const talvex::nfse::TMembroJson& m : L.json) {
            const QString nome = QString::fromLatin1(m.nome);
            switch (m.valor) {
            case talvex::nfse::TValorJson::vjMensagem:
                j.AddPair(nome, talvex::nfse::ComporCorpo(t, L, QString(), AMSG, doCorpo));
                break;
            case talvex::nfse::TValorJson::vjCabecalho:
                j.AddPair(nome, ACabecalho);
                break;
            case talvex::nfse::TValorJson::vjUsuario:
                j.AddPair(nome, usuario);
                break;
            case talvex::nfse::TValorJson::vjSenha:
                j.AddPair(nome, senha);
                break;
            }
        }
        corpo = j.ToJSON();
    } else
        corpo = talvex::nfse::ComporCorpo(t, L, ACabecalho, AMSG, doCorpo, hom);
    return ProcessarMensagemCabecalhoSoap(acao, corpo, declaracoes, caminho, CabecalhoSoap());
}

// Each line below defines one public operation that differs only in its method code and in the
// name used in the error for an unsupported service. Adding an operation takes a line here, its
// declaration and a table row; without the row the call throws.
#define TALVEX_NFSE_OPERACAO(metodo, tm, nome)                                                               \
    QString TRUVeNFSeXWebservice::metodo(const QString& ACabecalho, const QString& AMSG) {                   \
        return Operar(TMetodo::tm, nome, ACabecalho, AMSG);                                                  \
    }
TALVEX_NFSE_OPERACAO(Recepcionar, tmRecepcionar, "Recepcionar")
TALVEX_NFSE_OPERACAO(ConsultarLote, tmConsultarLote, "Consultar Lote")
TALVEX_NFSE_OPERACAO(ConsultarSituacao, tmConsultarSituacao, "Consultar Situação")
TALVEX_NFSE_OPERACAO(ConsultarNFSePorRps, tmConsultarNFSePorRps, "Consultar NFSe Por RPS")
TALVEX_NFSE_OPERACAO(ConsultarNFSe, tmConsultarNFSe, "Consultar NFSe")
TALVEX_NFSE_OPERACAO(ConsultarNFSePorChave, tmConsultarNFSePorChave, "Consultar NFSe Por Chave")
TALVEX_NFSE_OPERACAO(ConsultarNFSePorFaixa, tmConsultarNFSePorFaixa, "Consultar NFSe Por Faixa")
TALVEX_NFSE_OPERACAO(ConsultarNFSeServicoPrestado, tmConsultarNFSeServicoPrestado,
                     "Consultar Serviço Prestado NFSe")
TALVEX_NFSE_OPERACAO(ConsultarNFSeServicoTomado, tmConsultarNFSeServicoTomado,
                     "Consultar Serviço Tomado NFSe")
TALVEX_NFSE_OPERACAO(ConsultarLinkNFSe, tmConsultarLinkNFSe, "Consultar Link NFSe")
TALVEX_NFSE_OPERACAO(Cancelar, tmCancelarNFSe, "Cancelar")
TALVEX_NFSE_OPERACAO(GerarNFSe, tmGerar, "Gerar NFSe")
TALVEX_NFSE_OPERACAO(RecepcionarSincrono, tmRecepcionarSincrono, "Recepcionar Síncrono")
TALVEX_NFSE_OPERACAO(SubstituirNFSe, tmSubstituirNFSe, "Substituir NFSe")
TALVEX_NFSE_OPERACAO(GerarToken, tmGerarToken, "Gerar Token")
TALVEX_NFSE_OPERACAO(AbrirSessao, tmAbrirSessao, "Abrir Sessão")
TALVEX_NFSE_OPERACAO(FecharSessao, tmFecharSessao, "Fechar Sessão")
TALVEX_NFSE_OPERACAO(TesteEnvio, tmTeste, "Teste Envio")
TALVEX_NFSE_OPERACAO(EnviarEvento, tmEnviarEvento, "Enviar Evento")
TALVEX_NFSE_OPERACAO(ConsultarEvento, tmConsultarEvento, "Consultar Evento")
TALVEX_NFSE_OPERACAO(ConsultarDFe, tmConsultarDFe, "Consultar DFe")
TALVEX_NFSE_OPERACAO(ConsultarParam, tmConsultarParam, "Consultar Parâmetro")
TALVEX_NFSE_OPERACAO(ConsultarSeqRps, tmConsultarSeqRps, "Consultar Sequencial RPS")
TALVEX_NFSE_OPERACAO(ObterDANFSE, tmObterDANFSE, "Obter DANFSE")
#undef TALVEX_NFSE_OPERACAO

QString TRUVeNFSeXWebservice::ProcessarMensagem(const QString& SoapAction, const QString& Message,
                                                const QStringList& Namespaces,
                                                const QStringList& ResponseTags) {
    return ProcessarMensagemCabecalhoSoap(SoapAction, Message, Namespaces, ResponseTags, QString());
}

QString TRUVeNFSeXWebservice::ProcessarMensagemCabecalhoSoap(const QString& SoapAction,
                                                             const QString& Message,
                                                             const QStringList& Namespaces,
                                                             const QStringList& ResponseTags,
                                                             const QString& SoapHeader) {
    // The envelope comes first because MontarEnvelope also empties the HTTP client, adds headers
    // and may settle the MIME type that transmission sends.
    FPEnvio = MontarEnvelope(Message, SoapAction, Namespaces, SoapHeader);
    // Saved before the certificate check and the transmission, so the request is on disk even when
    // one of them throws.
    GravarArquivoEnvio(FPEnvio, FPMsgOrig);
    VerificarValidadeCertificado();
    TransmitirHttp(SoapAction);
    // The raw answer is saved before it is parsed: if extraction meets a SOAP fault or broken XML
    // and throws, the file still shows what the city sent.
    GravarArquivoRetornoSoap(FPRetorno);
    FHtmlRetorno = ExtrairHtmlRetorno(FPRetorno);
    const QString r = ExtrairRetorno(FPRetorno, ResponseTags);
    GravarArquivoRetorno(r);
    return r;
}

void TRUVeNFSeXWebservice::TomarHttpClient() {
    if (!FPDFeOwner)
        throw ERUVeDFeException(QStringLiteral("Componente não informado para a transmissão."));
    // The HTTP client belongs to the owner's SSL object and is shared with other requests of that
    // owner; this is only a pointer to it. Clear drops what an earlier request left, so headers
    // have to be appended after this call, not before.
    FPHttpClient = &FPDFeOwner->SSL().SSLHttpClass();
    FPHttpClient->Clear();
}

void TRUVeNFSeXWebservice::VerificarCredenciais(QString& AUsuario, QString& ASenha) {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString provedor = c ? c->Geral().xProvedor() : QString();
    // Both outputs are trimmed, so a value made only of spaces counts as missing. The user is
    // checked before the password, and the message names the provider and the property to fill in.
    AUsuario = c ? c->Geral().Emitente.WSUser.trimmed() : QString();
    ASenha = c ? c->Geral().Emitente.WSSenha.trimmed() : QString();
    if (AUsuario.isEmpty())
        GerarExcecao(QStringLiteral("O provedor ") + provedor +
                     QStringLiteral(" necessita que a propriedade: Configuracoes.Geral.Emitente.WSUser seja "
                                    "informada."));
    if (ASenha.isEmpty())
        GerarExcecao(QStringLiteral("O provedor ") + provedor +
                     QStringLiteral(" necessita que a propriedade: Configuracoes.Geral.Emitente.WSSenha seja "
                                    "informada."));
}

QString TRUVeNFSeXWebservice::NomeArquivoMultipart() {
    return ObterDataHoraArquivo() + QLatin1Char('-') + FPArqEnv + QStringLiteral(".xml");
}

QString TRUVeNFSeXWebservice::MontarFormulario(const QList<talvex::nfse::TParteMultipart>& APartes,
                                               const QString& APrefixo, const QString& ASufixo) {
    // A source set on the object replaces the random one, which makes the boundary predictable.
    // When the random one is used, the reference keeps the temporary alive until the end of the
    // method.
    const talvex::nfse::TFonteBoundary& fonte =
        FFonteBoundary ? FFonteBoundary : talvex::nfse::FonteBoundaryAleatoria();
    const QString r = talvex::nfse::MontarMultipart(APartes, APrefixo, ASufixo, fonte, FPBound);
    // Must follow MontarMultipart, which chooses the boundary: the header has to name the very
    // text that separates the parts.
    FPMimeType = QStringLiteral("multipart/form-data; boundary=") + quoted(FPBound);
    return r;
}

bool TRUVeNFSeXWebservice::UsaCertificadoHttp() const {
    // A value set for the current call goes before the provider's setting, even when that value is
    // false; only an unset one falls back.
    return FChavesChamada.certificado.value_or(ConfigGeral().UseCertificateHTTP);
}

bool TRUVeNFSeXWebservice::UsaCabecalhoAutorizacao() const {
    return FChavesChamada.autorizacao.value_or(ConfigGeral().UseAuthorizationHeader);
}

QString TRUVeNFSeXWebservice::ExtrairBody(const QString& Xml) {
    int ini = -1;
    QString prefixo;
    // First looks for a Body without prefix. The character after the name must be > or a space, so
    // an element such as BodyData is passed over and the search goes on one position later.
    for (int p = Xml.indexOf(QLatin1String("<Body"), 0, Qt::CaseInsensitive); p >= 0;
         p = Xml.indexOf(QLatin1String("<Body"), p + 1, Qt::CaseInsensitive)) {
        const QChar c = p + 5 < Xml.size() ? Xml.at(p + 5) : QChar();
        if (c == QLatin1Char('>') || c.isSpace()) {
            ini = p;
            break;
        }
    }
    if (ini < 0) {
        // No plain Body: the first :Body is taken and its prefix read back to the opening bracket.
        // In <soap:Body>x</soap:Body> the bracket is at 0 and the colon at 5, so the five
        // characters soap: are kept and the result is x.
        const int dp = Xml.indexOf(QLatin1String(":Body"), 0, Qt::CaseInsensitive);
        if (dp < 0)
            return Xml;
        const int lt = Xml.lastIndexOf(QLatin1Char('<'), dp);
        if (lt < 0)
            return Xml;
        prefixo = Xml.mid(lt + 1, dp - lt); // "soap:"
        ini = lt;
    }
    const int abre = Xml.indexOf(QLatin1Char('>'), ini);
    // The closing tag must carry the same prefix. Searching from the end of the opening tag skips
    // its attributes. If either end is missing, the text comes back whole, since the caller may
    // have passed an answer without an envelope.
    const int fecha =
        Xml.indexOf(QStringLiteral("</") + prefixo + QStringLiteral("Body"), abre, Qt::CaseInsensitive);
    if (abre < 0 || fecha < 0)
        return Xml;
    return Xml.mid(abre + 1, fecha - abre - 1);
}

QString TRUVeNFSeXWebservice::ObterDataHoraArquivo() {
    if (FPrefixo.isEmpty())
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // Characters that would disturb a file name or its separators are removed: a prefix of 123-4/5
    // becomes 12345. Cleaning a cleaned prefix changes nothing, so gravar can store the result
    // back in FPrefixo.
    QString p = FPrefixo;
    for (QChar c : {QLatin1Char(' '), QLatin1Char('('), QLatin1Char(')'), QLatin1Char(','), QLatin1Char('-'),
                    QLatin1Char('.'), QLatin1Char('/')})
        p.remove(c);
    return p;
}

bool TRUVeNFSeXWebservice::GravarArquivoTexto(const QString& NomeArquivo, const QString& Conteudo,
                                              const QString& aPath) {
    try {
        // Only the base name counts: a name from outside never leaves the folder.
        const QString nome = QFileInfo(NomeArquivo).fileName();
        if (nome.trimmed().isEmpty())
            throw ERUVeDFeException(QStringLiteral("Nome de arquivo não informado"));
        // The folder given wins, and the configured save path is used when it is blank. mkpath
        // also succeeds when the folder already exists.
        QString pasta = aPath.trimmed();
        if (pasta.isEmpty() && FPConfiguracoes)
            pasta = FPConfiguracoes->Arquivos->PathSalvar().trimmed();
        if (!QDir().mkpath(pasta))
            throw ERUVeDFeException(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        QString texto = Conteudo;
        texto.remove(QStringLiteral("<-><->"));
        const QString arquivo = QDir(pasta).filePath(nome);
        // An empty text does not overwrite a file that is already there, because opening with
        // Truncate would destroy its content. If the file does not exist, an empty one is created.
        if (texto.isEmpty() && QFile::exists(arquivo))
            return true;
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(EncodeWin1252(texto)) < 0)
            throw ERUVeDFeException(f.errorString());
        return true;
    } catch (const std::exception& e) {
        // Failures from any step above arrive here and are reported once, with the cause below a
        // common heading.
        GerarExcecao(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

void TRUVeNFSeXWebservice::gravar(const QString& Nome, QString Conteudo, TFormatoArq AFormatoNome,
                                  TFormatoArq AFormatoGravacao, bool RemoverDeclaracao) {
    const QString arquivo =
        ObterDataHoraArquivo() + QLatin1Char('-') + Nome + talvex::nfse::ExtensaoDoFormato(AFormatoNome);
    // The first file of an operation fixes the stamp. Without this, an answer saved seconds after
    // its request would get another time in its name and the two could not be paired.
    FPrefixo = ObterDataHoraArquivo();
    // Masked before either way of writing below, so known secrets do not reach the saved file.
    Conteudo = Mascarar(Conteudo);
    if (AFormatoGravacao == TFormatoArq::tfaXml) {
        // The file is written as UTF-8. A declaration that does not say so would name the wrong
        // charset, so it is dropped; without one, XML is read as UTF-8.
        if (!declaraUtf8(Conteudo))
            Conteudo = removerDeclaracao(Conteudo);
        if (FPDFeOwner)
            FPDFeOwner->Gravar(QFileInfo(arquivo).fileName(), Conteudo.toUtf8(), FPath, true);
        return;
    }
    if (RemoverDeclaracao)
        Conteudo = removerDeclaracao(Conteudo);
    GravarArquivoTexto(arquivo, Conteudo, FPath);
}

void TRUVeNFSeXWebservice::GravarArquivoEnvio(const QString& Body, const QString& Msg) {
    if (FPArqEnv.isEmpty() || !FPConfiguracoes)
        return;
    // Two settings act independently: the general one saves the bare message, the web service one
    // the full envelope, with -soap added to its name. The format that picks the extension and the
    // one that picks how it is written are passed separately, since they can differ.
    const auto& g = ConfigGeral();
    if (FPConfiguracoes->Geral->Salvar)
        gravar(FPArqEnv, Msg, g.FormatoArqEnvio, g.FormatoArqEnvio, true);
    // A JSON row's body is kept as the JSON it is, whatever the provider's other files are.
    if (FPConfiguracoes->WebServices->Salvar)
        gravar(FPArqEnv + QStringLiteral("-soap"), Body,
               FPLinhaJson ? TFormatoArq::tfaJson
                           : FChavesChamada.formatoEnvio.value_or(g.FormatoArqEnvioSoap),
               FPLinhaJson ? TFormatoArq::tfaJson : g.FormatoArqEnvio, true);
}

void TRUVeNFSeXWebservice::GravarArquivoRetornoSoap(const QString& Retorno) {
    if (FPArqResp.isEmpty() || !FPConfiguracoes || !FPConfiguracoes->WebServices->Salvar)
        return;
    const auto& g = ConfigGeral();
    // A JSON row may still answer with something else, such as an HTML error page, so the text's
    // first character is checked before the file is called JSON.
    const TFormatoArq f = FPLinhaJson && Retorno.trimmed().startsWith(QLatin1Char('{'))
                              ? TFormatoArq::tfaJson
                              : g.FormatoArqRetornoSoap;
    gravar(FPArqResp + QStringLiteral("-soap"), Retorno, f, f, true);
}

void TRUVeNFSeXWebservice::GravarArquivoRetorno(const QString& Retorno) {
    if (FPArqResp.isEmpty() || !FPConfiguracoes || !FPConfiguracoes->Geral->Salvar)
        return;
    const auto& g = ConfigGeral();
    // For an answer that carries a PDF, the removal of an XML declaration is switched off.
    gravar(FPArqResp, Retorno, g.FormatoArqRetorno, g.FormatoArqRetorno,
           !Retorno.contains(QLatin1String("%PDF-")));
}

void TRUVeNFSeXWebservice::IncluirCabecalhoHttp() {
    const talvex::nfse::TTabelaCliente* t = Tabela();
    // A table that asks for a bearer key settles the matter: the access key is sent and the return
    // keeps a second Authorization header from being added. Otherwise the header is optional and
    // carries the authorization key as configured, with no scheme put before it.
    if (t && t->autorizacao == talvex::nfse::TAutorizacao::auBearerChaveAcesso) {
        auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
        FPHttpClient->HeaderReq.append(
            {QByteArrayLiteral("Authorization"),
             QByteArrayLiteral("Bearer ") + (c ? c->Geral().Emitente.WSChaveAcesso.toUtf8() : QByteArray())});
        return;
    }
    if (!UsaCabecalhoAutorizacao())
        return;
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    FPHttpClient->HeaderReq.append(
        {QByteArrayLiteral("Authorization"), c ? c->Geral().Emitente.WSChaveAutoriz.toUtf8() : QByteArray()});
}

// The base handling writes the parsed object out again as JSON; the original text, the second
// parameter, is not used here.
QString TRUVeNFSeXWebservice::TratarRespostaJson(const TRUVeJSONObject& AJson, const QString&) {
    return AJson.ToJSON();
}

QString TRUVeNFSeXWebservice::TratarXmlRetornado(const QString& aXML) {
    if (FPLinhaJson) {
        // Only a text that starts as a JSON object takes this path. Anything else a JSON row
        // receives, such as XML, falls through to the markup handling below.
        const QString t = aXML.trimmed();
        if (t.startsWith(QLatin1Char('{'))) {
            // Read strictly as it came; only an answer that does not parse is repaired.
            std::unique_ptr<TRUVeJSONObject> j;
            try {
                j = TRUVeJSONObject::Parse(t);
            } catch (const std::exception&) {
                try {
                    j = TRUVeJSONObject::Parse(RepararJson(t));
                } catch (const std::exception&) {
                    throw ERUVeDFeException(QStringLiteral(
                        "A resposta do WebService não pôde ser lida como JSON (está incompleta ou "
                        "malformada)."));
                }
            }
            return TratarRespostaJson(*j, t);
        }
    }
    // The provider's table says which clean-up its answers need. ExtrairBody is handed over as a
    // function so that the clean-up can open the envelope at the point where it needs to.
    const talvex::nfse::TTabelaCliente* t = Tabela();
    if (!t)
        return ExtrairBody(aXML);
    return talvex::nfse::AplicarLimpeza(aXML, t->limpeza,
                                        [this](const QString& x) { return ExtrairBody(x); });
}

QString TRUVeNFSeXWebservice::ExtrairRetorno(const QString& Retorno, const QStringList& ResponseTags) {
    // No clean-up of markup applies to a PDF.
    if (FPRetornoBytes.startsWith("%PDF-"))
        return Retorno;
    const QString t = TratarXmlRetornado(Retorno);
    if (t.isEmpty())
        return QString();
    // A text without markup, such as JSON or a plain message, is already the result, and so is any
    // text when the caller named no tags to look for.
    if (!t.contains(QLatin1Char('<')) || !t.contains(QLatin1Char('>')) || ResponseTags.isEmpty())
        return t;
    TRUVeXmlDocument doc;
    // The text is decoded already: parsed as the UTF-8 it becomes, whatever its declaration said.
    try {
        // The declaration is removed because the text has been decoded: one that still said
        // ISO-8859-1 would make the parser misread bytes that are now UTF-8.
        doc.LoadFromXml(removerDeclaracao(t));
    } catch (const ERUVeXmlException&) {
        // The parser's own words are not the user's: an HTML page, a cut answer.
        throw ERUVeDFeException(QStringLiteral("A resposta do WebService não pôde ser lida como XML (está "
                                               "incompleta, malformada ou é uma página HTML)."));
    }
    // Checked before the search for the result, or a fault would end up returned as if it were the
    // service's answer.
    VerificarSoapFault(doc);
    TRUVeXmlNode* raiz = doc.Root();
    if (!raiz)
        return t;
    TRUVeXmlNode* n = raiz;
    if (raiz->Name() != QLatin1String("a")) {
        // The tags are a path below the root, walked one level at a time. With X and Y the choice
        // is root/X/Y, then root/X, then the whole element root/Y, and last the root itself, so a
        // city that omits a wrapper is still read.
        for (const QString& tag : ResponseTags) {
            if (!n)
                break;
            n = filhoLocal(n, tag);
        }
        if (!n)
            n = filhoLocal(raiz, ResponseTags.first());
        // The document itself where its result element was expected: the city wrote it inline.
        if (!n && ResponseTags.size() > 1)
            if (TRUVeXmlNode* d = filhoLocal(raiz, ResponseTags.last()))
                return QString::fromUtf8(d->OuterXmlComEscopo());
        if (!n)
            n = raiz;
    }
    // Inner XML by default: the result element itself is the service's wrapper and the content is
    // what the readers need. FUseOuterXml keeps the wrapper.
    return QString::fromUtf8(FUseOuterXml ? n->OuterXml() : n->InnerXml());
}

void TRUVeNFSeXWebservice::VerificarSoapFault(TRUVeXmlDocument& Document) {
    TRUVeXmlNode* raiz = Document.Root();
    if (!raiz)
        return;
    // The fault may be the root, when the envelope was already removed, or a direct child of it.
    // The comparison uses the local name, so the SOAP prefix does not matter.
    TRUVeXmlNode* f = raiz->LocalName() == FPFaultNode ? raiz : filhoLocal(raiz, FPFaultNode);
    if (!f)
        return;
    auto texto = [f](const QString& nome) {
        TRUVeXmlNode* n = filhoLocal(f, nome);
        return n ? n->Content().trimmed() : QString();
    };
    const QString codigo = texto(FPFaultCodeNode), msg = texto(FPFaultMsgNode);
    QString erro;
    // If one of the two fields is present, the other gets a default: a message X without a code
    // becomes 999 - X. With neither, the fault is read by the names Code, Reason and Detail, the
    // ones SOAP 1.2 uses.
    if (!codigo.isEmpty() || !msg.isEmpty())
        erro = (codigo.isEmpty() ? QStringLiteral("999") : codigo) + QStringLiteral(" - ") +
               (msg.isEmpty() ? QStringLiteral("Erro Desconhecido.") : msg);
    else
        erro = texto(QStringLiteral("Code")) + QStringLiteral(" - ") + texto(QStringLiteral("Reason")) +
               QStringLiteral(" - ") + texto(QStringLiteral("Detail"));
    throw ERUVeDFeException(Mascarar(erro));
}

void TRUVeNFSeXWebservice::VerificarValidadeCertificado() {
    if (!FPDFeOwner || !FPConfiguracoes)
        return;
    TDFeSSL& ssl = FPDFeOwner->SSL();
    // More than a check: it tells the SSL object whether the connection presents a certificate. It
    // must therefore run before transmission, and it is set before the early returns so that a
    // disabled validity check does not skip it.
    ssl.UseCertificateHTTP = UsaCertificadoHttp();
    const TCertificadosConf& c = *FPConfiguracoes->Certificados;
    if (!ssl.UseCertificateHTTP || !c.VerificarValidade ||
        (c.NumeroSerie().isEmpty() && c.DadosPFX().isEmpty() && c.ArquivoPFX().isEmpty()))
        return;
    // The date is asked for only when a certificate is configured by serial number, data or file.
    // A date that cannot be determined does not block the request.
    const QDateTime venc = ssl.CertDataVenc();
    if (venc.isValid() && QDateTime::currentDateTime() > venc)
        throw ERUVeDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                venc.date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TRUVeNFSeXWebservice::PrepararRequisicaoHttp() {
    FPHttpClient->URL = FPURL;
    FPHttpClient->Method = FPMethod;
    // A request without a body names no type of one.
    FPHttpClient->MimeType = FPMethod == QLatin1String("GET") ? QString() : FPMimeType;
    // An answer the XML reader would refuse is refused while it arrives, not after it is all in memory.
    FPHttpClient->LimiteResposta = talvex::dfe::TamanhoMaximoXml();
    // Called after the client was filled by MontarEnvelope, and only appends, so headers the
    // envelope step added are kept.
    IncluirCabecalhoHttp();
    // The text becomes bytes only here. Each variant sets FPEnvioUtf8 when it builds the envelope,
    // and that choice has to agree with the charset its MIME type or form part declares.
    if (FPMethod == QLatin1String("POST"))
        FPHttpClient->DataReq = FPEnvioUtf8 ? FPEnvio.toUtf8() : EncodeWin1252(FPEnvio);
}

void TRUVeNFSeXWebservice::LevantarExcecaoHttp() {
    const int codigo = FPHttpClient->HTTPResultCode;
    // Statuses 200 to 202 count as an answer and are left for extraction, even when their body
    // holds a fault.
    if (codigo >= 200 && codigo <= 202)
        return;
    // A SOAP fault is reported by its own text, whatever code page the answer declares.
    TRUVeXmlDocument doc;
    // Only the parsing is inside the try. The fault check runs after it, because its exception is
    // the wanted result and the catch would swallow it.
    bool lido = false;
    try {
        doc.LoadFromXml(removerDeclaracao(ExtrairBody(FPRetorno)));
        lido = true;
    } catch (const std::exception&) {
    }
    if (lido)
        VerificarSoapFault(doc);
    // A page that is no SOAP fault still carries a failure: it is not taken for an answer.
    throw ERUVeDFeException(QStringLiteral("O servidor respondeu com o status HTTP %1.").arg(codigo));
}

void TRUVeNFSeXWebservice::VerificarRetornoHttp(int& HttpResultCode, int& InternalErrorCode) {
    PrepararRequisicaoHttp();
    try {
        try {
            FPHttpClient->Execute();
        } catch (...) {
            // The codes are copied out before the exception travels on, since the caller's
            // OnTransmitError handler receives them to decide about a retry.
            HttpResultCode = FPHttpClient->HTTPResultCode;
            InternalErrorCode = FPHttpClient->InternalErrorCode;
            throw;
        }
        HttpResultCode = FPHttpClient->HTTPResultCode;
        InternalErrorCode = FPHttpClient->InternalErrorCode;
        QByteArray contentType;
        for (const auto& h : FPHttpClient->HeaderResp)
            if (h.first.compare("content-type", Qt::CaseInsensitive) == 0)
                contentType = h.second;
        // The raw bytes are kept next to the decoded text: a PDF is recognised by them later, and
        // the caller's buffer gets them untouched by any charset conversion.
        FPRetornoBytes = FPHttpClient->DataResp;
        if (FPDestinoBytes)
            *FPDestinoBytes = FPRetornoBytes;
        // A PDF keeps one character per byte; what is kept of it as a file are the bytes.
        FPRetorno = FPRetornoBytes.startsWith("%PDF-") ? QString::fromLatin1(FPRetornoBytes)
                                                       : decodificar(FPRetornoBytes, contentType);
        FPStatusHttp = HttpResultCode;
        // Applies to REST rows whose connection worked but whose status is outside 200 to 299. A
        // 400 with a JSON body returns normally and is read as an answer; a 400 with only words
        // throws with the first 300 characters.
        if (FPLinhaRest && !FPRetorno.trimmed().isEmpty() && InternalErrorCode == 0 &&
            (HttpResultCode < 200 || HttpResultCode > 299)) {
            // A REST city reports its refusals in the body of a 4xx: it goes to the reading as it came,
            // when it is a document; a bare text is the failure itself, said with its status.
            const QString t = FPRetorno.trimmed();
            if (t.startsWith(QLatin1Char('{')) || t.startsWith(QLatin1Char('[')) ||
                t.startsWith(QLatin1Char('<')))
                return;
            throw ERUVeDFeException(QStringLiteral("O servidor respondeu com o status HTTP %1: %2")
                                        .arg(HttpResultCode)
                                        .arg(t.left(300)));
        }
        // An empty body is an error even with status 200. When the connection or the status
        // failed, the client's own description is used; otherwise the message says the answer was
        // empty.
        if (FPRetorno.isEmpty()) {
            if (InternalErrorCode != 0 || HttpResultCode < 200 || HttpResultCode > 299)
                throw ERUVeDFeException(FPHttpClient->LastErrorDesc());
            throw ERUVeDFeException(QStringLiteral("WebService retornou um XML vazio."));
        }
        // A text with markup may hold a SOAP fault that explains the failure better than the
        // status does; a text without it can only be judged by its status.
        if (FPRetorno.contains(QLatin1Char('<')) && FPRetorno.contains(QLatin1Char('>')))
            LevantarExcecaoHttp();
        else if (HttpResultCode < 200 || HttpResultCode > 202)
            throw ERUVeDFeException(
                QStringLiteral("O servidor respondeu com o status HTTP %1.").arg(HttpResultCode));
    } catch (const std::exception& e) {
        // Every failure above that derives from std::exception leaves as one type with both codes,
        // the address and the cause. TransmitirHttp catches the library's type, so this conversion
        // is what lets its retry handler see errors of other kinds. The address may carry
        // credentials, so the text is masked.
        const auto* r = dynamic_cast<const ERUVeException*>(&e);
        throw ERUVeDFeException(Mascarar(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                             .arg(FPHttpClient->InternalErrorCode)
                                             .arg(FPHttpClient->HTTPResultCode)
                                             .arg(FPURL) +
                                         CRLF + FPHttpClient->LastErrorDesc() + CRLF +
                                         (r ? r->Message() : QString::fromUtf8(e.what()))));
    }
}

void TRUVeNFSeXWebservice::VerificarEnderecoHttp() {
    const QUrl url(FPURL.trimmed());
    // Only plain http is examined further. An https address needs none of these checks.
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return;
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    // Masking doubles as a detector: if it changes the envelope or the address, one of the known
    // secrets is in there.
    bool credencial = Mascarar(FPEnvio) != FPEnvio || Mascarar(FPURL) != FPURL;
    if (c && UsaCabecalhoAutorizacao() && !c->Geral().Emitente.WSChaveAutoriz.isEmpty())
        credencial = true;
    if (FPHttpClient) {
        // The headers this request will carry (they are added as it is sent, after this check).
        const auto antes = FPHttpClient->HeaderReq;
        // The headers are added for a trial, copied and then put back as they were. Without
        // restoring them, PrepararRequisicaoHttp would add the same header again and send it
        // twice.
        IncluirCabecalhoHttp();
        const auto cabecalhos = FPHttpClient->HeaderReq;
        FPHttpClient->HeaderReq = antes;
        for (const auto& h : cabecalhos)
            if (h.first.compare("Authorization", Qt::CaseInsensitive) == 0 ||
                Mascarar(QString::fromUtf8(h.second)) != QString::fromUtf8(h.second))
                credencial = true;
    }
    // A configured client certificate counts as a credential too, although it does not appear in
    // the text of the request.
    if (FPConfiguracoes && UsaCertificadoHttp()) {
        const TCertificadosConf& k = *FPConfiguracoes->Certificados;
        if (!k.NumeroSerie().isEmpty() || !k.DadosPFX().isEmpty() || !k.ArquivoPFX().isEmpty())
            credencial = true;
    }
    // Plain http is accepted when nothing secret would travel; the table of cities matters only
    // from here on.
    if (!credencial)
        return;
    const int cidade = c ? c->Geral().CodigoMunicipio() : 0;
    // A table set on the object takes the place of the program's built-in one.
    const talvex::nfse::TabelaCidades& tabela =
        FPTabelaCidadesPrograma ? *FPTabelaCidadesPrograma : talvex::nfse::TabelaCidadesDoPrograma();
    if (!talvex::nfse::EnderecoHttpDaTabela(tabela, cidade, FPURL))
        throw ERUVeDFeException(Mascarar(
            QStringLiteral("Endereço recusado: \"%1\" usa http, sem criptografia, e não é um endereço que a "
                           "tabela de cidades do programa dá para o município %2. A senha, a chave ou o "
                           "certificado da empresa não são enviados a ele: informe o endereço https:// do "
                           "serviço da prefeitura.")
                .arg(FPURL.trimmed())
                .arg(cidade)));
    // The city's own http address is allowed, since the service may offer no other, but the user
    // is told through the log that the data travels unencrypted.
    RegistrarLog(Mascarar(QStringLiteral("Atenção: o serviço NFS-e desta cidade não é criptografado (http): "
                                         "usuário, senha e dados da nota seguem sem proteção para %1.")
                              .arg(FPURL.trimmed())));
}

void TRUVeNFSeXWebservice::TransmitirHttp(const QString& SoapAction) {
    // Done once, before the first attempt. It needs the client and FPEnvio ready, so
    // MontarEnvelope must have run.
    VerificarEnderecoHttp();
    // The handler may ask again; the attempts setting bounds it, and the last error is the answer.
    const int limite = FPConfiguracoes ? FPConfiguracoes->WebServices->Tentativas() : 5;
    int tentativa = 0;
    bool retentar = true;
    while (retentar) {
        retentar = false;
        bool tratado = false;
        // Each attempt starts clean, so a failed one does not leave part of its answer to be taken
        // for that of the next.
        FPRetorno.clear();
        FPRetornoBytes.clear();
        if (FPDestinoBytes)
            FPDestinoBytes->clear();
        int http = 0, interno = 0;
        ++tentativa;
        try {
            if (FPDFeOwner && FPDFeOwner->OnTransmit) {
                // A handler on the owner replaces the HTTP client entirely and fills the answer
                // and the codes itself. A non-zero internal code is its way of reporting failure.
                FPDFeOwner->OnTransmit(FPEnvio, FPURL, SoapAction, FPMimeType, FPRetorno, http, interno);
                if (interno != 0)
                    throw ERUVeDFeException(QStringLiteral("Erro ao Transmitir"));
                // A handler answers in text.
                FPRetornoBytes = FPRetorno.toUtf8();
                if (FPDestinoBytes)
                    *FPDestinoBytes = FPRetornoBytes;
            } else
                VerificarRetornoHttp(http, interno);
        } catch (const ERUVeException&) {
            if (!FPDFeOwner || !FPDFeOwner->OnTransmitError)
                throw;
            // The handler chooses among three outcomes: retentar runs the loop again, tratado ends
            // it quietly with whatever answer is held, and neither lets the error go on to the
            // caller. It receives the codes of this attempt.
            FPDFeOwner->OnTransmitError(http, interno, FPURL, FPEnvio, SoapAction, retentar, tratado);
            if (!retentar && !tratado)
                throw;
            // With a limit of 3 the third failure is thrown even if the handler asks for more, so
            // a handler that keeps asking cannot loop forever. Without a configuration the limit
            // is 5.
            if (retentar && tentativa >= limite)
                throw;
        }
    }
}

QString TRUVeNFSeXWebservice::ExtrairHtmlRetorno(const QString& aXML) {
    // Takes the HTML that comes inside the answer, with its surrounding tags. No opening tag gives
    // an empty text; a missing closing tag gives everything from the opening one to the end.
    const int ini = aXML.indexOf(QLatin1String("<codigo_html>"));
    if (ini < 0)
        return QString();
    const QString fimTag = QStringLiteral("</codigo_html>");
    const int fim = aXML.indexOf(fimTag, ini);
    QString r = fim < 0 ? aXML.mid(ini) : aXML.mid(ini, fim + fimTag.size() - ini);
    // The markup arrives escaped inside the XML, so brackets and double quotes are turned back
    // into characters to make it readable as HTML.
    r.replace(QLatin1String("&lt;"), QLatin1String("<"));
    r.replace(QLatin1String("&gt;"), QLatin1String(">"));
    r.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return r;
}

// ---- variants

namespace {
// Shared by the SOAP variants, which differ only in the version passed: the list of namespaces is
// first turned into attribute declarations for the envelope.
QString envelopeSoap(talvex::nfse::TVersaoSoap versao, const QString& Message, const QStringList& Namespaces,
                     const QString& SoapHeader) {
    return talvex::nfse::MontarEnvelopeSoap(versao, talvex::nfse::DeclaracoesDeAtributos(Namespaces),
                                            SoapHeader, Message);
}
} // namespace

TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebservice(AOwner, AMetodo, AURL, AMethod) {
    FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceSoap11::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                   const QStringList& Namespaces, const QString& SoapHeader) {
    const QString r = envelopeSoap(talvex::nfse::TVersaoSoap::Soap11, Message, Namespaces, SoapHeader);
    FPEnvioUtf8 = true;
    TomarHttpClient();
    // This variant sends the action as a header of its own. It is added after TomarHttpClient,
    // whose Clear would remove it.
    FPHttpClient->HeaderReq.append({QByteArrayLiteral("SOAPAction"), SoapAction.toUtf8()});
    return r;
}

TRUVeNFSeXWebserviceSoap12::TRUVeNFSeXWebserviceSoap12(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebservice(AOwner, AMetodo, AURL, AMethod), FMimeTypeBase(AMimeType) {
    FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceSoap12::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                   const QStringList& Namespaces, const QString& SoapHeader) {
    const QString r = envelopeSoap(talvex::nfse::TVersaoSoap::Soap12, Message, Namespaces, SoapHeader);
    FPEnvioUtf8 = true;
    // The action is appended to the type the client was made with, so a second request carries one.
    FPMimeType =
        FMimeTypeBase + QStringLiteral(";action=") + QLatin1Char('"') + SoapAction + QLatin1Char('"');
    // Emptying the client does not lose the type set above: it is held in FPMimeType and copied to
    // the client when the request is prepared.
    TomarHttpClient();
    return r;
}

TRUVeNFSeXWebserviceNoSoap::TRUVeNFSeXWebserviceNoSoap(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebservice(AOwner, AMetodo, AURL, AMethod) {
    FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceNoSoap::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                   const QStringList&, const QString&) {
    // The message travels bare: namespaces and SOAP header are ignored, but the action still goes
    // out as a header.
    FPEnvioUtf8 = true;
    TomarHttpClient();
    FPHttpClient->HeaderReq.append({QByteArrayLiteral("SOAPAction"), SoapAction.toUtf8()});
    return Message;
}

TRUVeNFSeXWebserviceRest::TRUVeNFSeXWebserviceRest(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                   const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebserviceNoSoap(AOwner, AMetodo, AURL, AMethod, QStringLiteral("application/xml")) {
    // The base constructor receives a default type first; the one the caller chose replaces it
    // here.
    FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceRest::MontarEnvelope(const QString& Message, const QString&, const QStringList&,
                                                 const QString&) {
    // Unlike its base, this variant sends no SOAPAction header.
    FPEnvioUtf8 = true;
    TomarHttpClient();
    return Message;
}

void TRUVeNFSeXWebserviceRest::IncluirAutorizacaoToken(const QString& APrefixo) {
    // Before the envelope step there is no client to receive the header, and the call does
    // nothing. It must come after TomarHttpClient, which would erase the header.
    if (!FPHttpClient)
        return;
    const QString token = TokenObtido();
    // A line break inside a header value would end the header and start another one. Control
    // characters below 0x20 and 0x7F are therefore refused before the token goes into the request.
    for (const QChar c : token)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw ERUVeDFeException(QStringLiteral(
                "O token de acesso recebido contém uma quebra de linha ou outro caractere de controle e não "
                "pode ir num cabeçalho HTTP: execute GerarToken de novo. Nada foi enviado."));
    auto& h = FPHttpClient->HeaderReq;
    // Earlier Authorization headers are removed, in any letter case, so the request carries one
    // and the token just obtained is the one used.
    h.removeIf([](const auto& c) { return c.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    h.append({QByteArrayLiteral("Authorization"), (APrefixo + token).toUtf8()});
}

TRUVeNFSeXWebserviceRest2::TRUVeNFSeXWebserviceRest2(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                     const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebserviceNoSoap(AOwner, AMetodo, AURL, AMethod, QStringLiteral("application/xml")) {
    FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceRest2::MontarEnvelope(const QString& Message, const QString&, const QStringList&,
                                                  const QString&) {
    FPEnvioUtf8 = true;
    // The JSON row already built the object, credentials included, in ExecutarOperacao. Wrapping
    // it again would put JSON inside the xml member.
    if (FPCorpoPronto) {
        TomarHttpClient();
        return Message;
    }
    QString usuario, senha;
    VerificarCredenciais(usuario, senha);
    // Written by the ordered JSON writer, so that no text of the message or the login can change the
    // object the city reads.
    TRUVeJSONObject j;
    j.AddPair(QStringLiteral("xml"), Message);
    j.AddPair(QStringLiteral("usuario"), usuario);
    j.AddPair(QStringLiteral("senha"), senha);
    if (!FPMimeType.contains(QLatin1String("charset"), Qt::CaseInsensitive))
        FPMimeType += QStringLiteral("; charset=utf-8");
    // Taken only now, after the credential check, so a missing login leaves the shared client
    // untouched.
    TomarHttpClient();
    return j.ToJSON();
}

namespace {
// The one file part of Multi2 and Misto4: the message as a Cp1252 text/xml file named as the saved request.
QList<talvex::nfse::TParteMultipart> parteArquivo(const QString& F, const QString& Message) {
    // The same text F serves as field name and file name. Because a charset is given,
    // MontarMultipart writes the long form of the part's headers.
    return {{F, Message, F, QStringLiteral("text/xml"), QStringLiteral("Cp1252")}};
}
} // namespace

TRUVeNFSeXWebserviceMulti2::TRUVeNFSeXWebserviceMulti2(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString&)
    : TRUVeNFSeXWebserviceNoSoap(AOwner, AMetodo, AURL, AMethod, QStringLiteral("application/xml")) {}

QString TRUVeNFSeXWebserviceMulti2::MontarEnvelope(const QString& Message, const QString&, const QStringList&,
                                                   const QString&) {
    // Building the form also replaces FPMimeType with the multipart type and its boundary, which
    // is why the type received by the constructor is not used.
    const QString r =
        MontarFormulario(parteArquivo(NomeArquivoMultipart(), Message), QStringLiteral("----=_Part_3_"), {});
    // The part declares Cp1252, so the whole body must be encoded as Windows-1252 when it is sent.
    // UTF-8 bytes would turn accented letters into pairs of wrong characters.
    FPEnvioUtf8 = false;
    TomarHttpClient();
    return r;
}

TRUVeNFSeXWebserviceMisto1::TRUVeNFSeXWebserviceMisto1(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebservice(AOwner, AMetodo, AURL, AMethod) {
    FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceMisto1::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                   const QStringList& Namespaces, const QString& SoapHeader) {
    // The comparison is exact. With the plain JSON type the message goes out without an envelope
    // and without an action header; any other type gets SOAP 1.1.
    if (FPMimeType == kJson) {
        FPEnvioUtf8 = false;
        TomarHttpClient();
        return Message;
    }
    const QString r = envelopeSoap(talvex::nfse::TVersaoSoap::Soap11, Message, Namespaces, SoapHeader);
    FPEnvioUtf8 = true;
    TomarHttpClient();
    FPHttpClient->HeaderReq.append({QByteArrayLiteral("SOAPAction"), SoapAction.toUtf8()});
    return r;
}

TRUVeNFSeXWebserviceMisto3::TRUVeNFSeXWebserviceMisto3(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebserviceNoSoap(AOwner, AMetodo, AURL, AMethod, QStringLiteral("application/xml")) {
    // Only the JSON type is taken over; any other leaves the value the base constructor set, and
    // the form replaces it at the first request.
    if (AMimeType == kJson)
        FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceMisto3::MontarEnvelope(const QString& Message, const QString&, const QStringList&,
                                                   const QString&) {
    FPEnvioUtf8 = false;
    if (FPMimeType == kJson) {
        TomarHttpClient();
        return Message;
    }
    QString u, p;
    VerificarCredenciais(u, p);
    // Three parts: login and password are plain fields without a file name, and the message is a
    // file without a charset, which gives it the short form of headers. Here the fixed text
    // follows the random digits, as in 000000FF_Synapse_boundary.
    const QString r = MontarFormulario(
        {{QStringLiteral("login"), u, {}, {}, {}},
         {QStringLiteral("senha"), p, {}, {}, {}},
         {QStringLiteral("f1"), Message, NomeArquivoMultipart(), QStringLiteral("text/xml"), {}}},
        {}, QStringLiteral("_Synapse_boundary"));
    TomarHttpClient();
    return r;
}

TRUVeNFSeXWebserviceMisto4::TRUVeNFSeXWebserviceMisto4(TRUVeDFe* AOwner, TMetodo AMetodo, const QString& AURL,
                                                       const QString& AMethod, const QString& AMimeType)
    : TRUVeNFSeXWebserviceNoSoap(AOwner, AMetodo, AURL, AMethod, QStringLiteral("application/xml")) {
    if (AMimeType == kJson)
        FPMimeType = AMimeType;
}

QString TRUVeNFSeXWebserviceMisto4::MontarEnvelope(const QString& Message, const QString&, const QStringList&,
                                                   const QString&) {
    // FPMimeType is tested before MontarFormulario changes it. After a form was sent the type is
    // multipart, so later requests on the same object build a form again.
    const QString r = FPMimeType == kJson ? Message
                                          : MontarFormulario(parteArquivo(NomeArquivoMultipart(), Message),
                                                             QStringLiteral("----=_Part_3_"), {});
    FPEnvioUtf8 = false;
    TomarHttpClient();
    return r;
}

namespace talvex::nfse {

TFonteBoundary FonteBoundaryAleatoria() {
    // The upper bound is exclusive, so the largest value is 2147483646. In eight hexadecimal
    // digits the first is therefore between 0 and 7.
    return [] { return QRandomGenerator::global()->bounded(2147483647u); };
}

QString MontarMultipart(const QList<TParteMultipart>& APartes, const QString& APrefixo,
                        const QString& ASufixo, const TFonteBoundary& AFonte, QString& ABoundary) {
    const auto quebra = [](const QString& t) {
        return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
    };
    // Names, file names, types and charsets go into header lines, where a line break would start a
    // new header. The value of a plain field is checked too, but a file's content may have line
    // breaks, as an XML message normally does.
    for (const TParteMultipart& p : APartes)
        if (quebra(p.nome) || quebra(p.arquivo) || quebra(p.tipo) || quebra(p.charset) ||
            (p.arquivo.isEmpty() && quebra(p.valor)))
            throw ERUVeDFeException(
                QStringLiteral("O campo \"%1\" do formulário tem uma quebra de linha, que o formulário não "
                               "pode levar: retire-a da configuração e envie de novo.")
                    .arg(QString(p.nome)
                             .remove(QLatin1Char('\r'))
                             .replace(QLatin1Char('\n'), QLatin1Char(' '))));
    // The boundary must occur in no part: drawn again until it does not.
    const auto ocorre = [&APartes](const QString& b) {
        for (const TParteMultipart& p : APartes)
            if (p.valor.contains(b) || p.nome.contains(b) || p.arquivo.contains(b))
                return true;
        return false;
    };
    QString b;
    for (int tentativa = 0;; ++tentativa) {
        // The limit ends the search after 64 draws. A source that returns the same number each
        // time would otherwise loop forever whenever that boundary occurs in the message.
        if (tentativa == 64)
            throw ERUVeDFeException(QStringLiteral(
                "Não foi possível montar o formulário: todo separador sorteado ocorre na mensagem."));
        // With the prefix ----=_Part_3_ and 255 drawn, the boundary is ----=_Part_3_000000FF.
        b = APrefixo + hex8(AFonte()) + ASufixo;
        if (!ocorre(b))
            break;
    }
    // Handed back only once it is accepted, so a failed attempt leaves the caller's boundary as it
    // was.
    ABoundary = b;
    const QString disp = QStringLiteral("Content-Disposition: form-data; name=");
    QString r;
    for (const TParteMultipart& p : APartes) {
        r += QStringLiteral("--") + b + CRLF;
        // Three forms of part headers: a plain field has only its disposition; a file without a
        // charset adds its name and type; a file with one puts the type first and also declares a
        // binary transfer.
        if (p.arquivo.isEmpty())
            r += disp + quoted(p.nome) + CRLF;
        else if (p.charset.isEmpty())
            r += disp + quoted(p.nome) + QStringLiteral("; filename=") + quoted(p.arquivo) + CRLF +
                 QStringLiteral("Content-Type: ") + p.tipo + CRLF;
        else
            r += QStringLiteral("Content-Type: ") + p.tipo + QStringLiteral("; charset=") + p.charset +
                 QStringLiteral("; name=") + p.arquivo + CRLF +
                 QStringLiteral("Content-Transfer-Encoding: binary") + CRLF + disp + quoted(p.nome) +
                 QStringLiteral("; filename=") + quoted(p.arquivo) + CRLF;
        // The empty line made by the first CRLF separates headers from content, and the last CRLF
        // belongs to the next separator, not to the value.
        r += CRLF + p.valor + CRLF;
    }
    // The closing separator has two hyphens after the boundary as well, which tells the receiver
    // that no part follows. With an empty list it is the whole body.
    return r + QStringLiteral("--") + b + QStringLiteral("--") + CRLF;
}

} // namespace talvex::nfse
