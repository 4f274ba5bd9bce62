/*
 * Adapts the ABRASF 2 family to VersaTecnologia, whose service address, namespace and SOAP action
 * are derived from the city's parameters. The client builds all three from URL(), adding a path
 * that depends on the version, and caches the resulting request table. Before sending,
 * ValidarMensagemSchema checks the message as the family built it and only then moves its root to
 * the service's namespace, leaving the elements below in their old one. The version providers set
 * version, namespaces and schema after the base configuration, and 2.04 switches between two sets
 * of them by the GerarGrupoIBSCBS parameter.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_versatecnologia.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <QUrl>

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

// Used by 2.04 when the city has the IBS/CBS group; otherwise the namespaces come from the city
// table.
const QString kNameSpaceAbrasfVersa = QStringLiteral(TALVEX_XMLNS_ABRASF);

// The root element of each message whose namespace the city's service wants changed.
struct RaizVersa {
    TMetodo metodo;
    const char* raiz;
};
// ValidarMensagemSchema looks up the expected root here; a method without an entry keeps its
// message as the family made it.
const RaizVersa kRaizesVersa[] = {
    {TMetodo::tmRecepcionar, "EnviarLoteRpsEnvio"},
    {TMetodo::tmConsultarLote, "ConsultarLoteRpsEnvio"},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio"},
    {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio"},
    {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio"},
    {TMetodo::tmCancelarNFSe, "CancelarNfseEnvio"},
    {TMetodo::tmGerar, "GerarNfseEnvio"},
    {TMetodo::tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio"},
    {TMetodo::tmSubstituirNFSe, "SubstituirNfseEnvio"},
};

// Each element right below the root without a default namespace of its own gets the one given (as it
// stood in the message, escapes included). The message is the family's own markup, from `inicio`, just
// after the root's start tag.
void manterNameSpaceDosFilhos(QString& x, qsizetype inicio, const QString& ANameSpace) {
    // Matches a default declaration only: in "xmlns:ns1=" a colon follows the word, so an element
    // that declares just a prefix still receives the default namespace.
    static const QRegularExpression temXmlns(QStringLiteral("^<[^\\s/>]+[^>]*\\sxmlns\\s*="));
    static const QRegularExpression nome(QStringLiteral("^<[^\\s/>]+"));
    // With an empty namespace this becomes an empty xmlns, which in XML cancels the inherited
    // default. Children that had no namespace thus stay without one under the changed root.
    const QString declaracao = QStringLiteral(" xmlns=\"") + ANameSpace + QLatin1Char('"');
    // Counts the elements open below the root; a start tag met at zero is a direct child, and only
    // those get the declaration, since deeper ones inherit it.
    int nivel = 0;
    for (qsizetype i = x.indexOf(QLatin1Char('<'), inicio); i >= 0; i = x.indexOf(QLatin1Char('<'), i + 1)) {
        // Moves to the end marker, from where the search for the next "<" goes on; without an end
        // marker it moves to the end of the text, which ends the loop. Markup quoted in a comment
        // or CDATA section is thus never counted as a level.
        const auto pular = [&](const char* fim) {
            const qsizetype f = x.indexOf(QLatin1String(fim), i);
            i = f < 0 ? x.size() : f;
        };
        if (x.mid(i, 4) == QLatin1String("<!--")) {
            pular("-->");
            continue;
        }
        if (x.mid(i, 9) == QLatin1String("<![CDATA[")) {
            pular("]]>");
            continue;
        }
        if (x.mid(i, 2) == QLatin1String("<?")) {
            pular("?>");
            continue;
        }
        const qsizetype fim = x.indexOf(QLatin1Char('>'), i);
        if (fim < 0)
            return;
        if (x.at(i + 1) == QLatin1Char('/')) {
            // Each closing tag lowers the level, and the first one that brings it below zero
            // belongs to the root itself.
            if (--nivel < 0)
                return; // the root's end
            i = fim;
            continue;
        }
        const QString tag = x.mid(i, fim - i + 1);
        const bool vazio = tag.endsWith(QLatin1String("/>"));
        if (nivel == 0 && !temXmlns.match(tag).hasMatch()) {
            const qsizetype depoisDoNome = i + nome.match(tag).capturedLength();
            x.insert(depoisDoNome, declaracao);
            // The insertion pushes the closing bracket to the right by the length of the
            // declaration. For a tag Lote starting at 10 with its bracket at 15, the text goes in
            // at 15 and the scan resumes from 15 plus that length.
            i = fim + declaracao.size();
        } else
            i = fim;
        // An empty element has no closing tag to lower the level again, so it must not raise it.
        if (!vazio)
            ++nivel;
    }
}

// The single switch for the IBS/CBS form of 2.04: the writer, the configuration and the schema
// folder all ask it, so that group, namespace and schema change together.
bool comGrupoIBSCBS(const TConfigGeral& g) {
    return g.Params().TemParametro(QStringLiteral("GerarGrupoIBSCBS"));
}

} // namespace

// --- writers
// -------------------------------------------------------------------------------------------------

TNFSeW_ABRASFv2::No TNFSeW_VersaTecnologia201::GerarValores() {
    TValores& v = NFSe->Servico.Valores;
    // The substitution is needed only when there is no ISS value but a withheld one; in all other
    // cases the amounts go out as they are.
    if (v.ValorIss != 0 || v.ValorIssRetido <= 0)
        return TNFSeW_VersaTecnologia200::GerarValores();
    // Only the XML carries the withheld value as the ISS value.
    const double iss = v.ValorIss;
    v.ValorIss = v.ValorIssRetido;
    // Puts the old value back when the scope ends, after the return expression has been evaluated
    // and also if the writer throws. With ISS 0 and 50 withheld, the XML is built with 50 and the
    // note holds 0 again afterwards.
    struct Repor {
        TValores& v;
        double iss;
        ~Repor() { v.ValorIss = iss; }
    } repor{v, iss};
    return TNFSeW_VersaTecnologia200::GerarValores();
}

void TNFSeW_VersaTecnologia204::DefinirConfiguracao() {
    // The base settings come first, because the assignments below replace some of what it sets.
    TNFSeW_VersaTecnologia200::DefinirConfiguracao();
    DivAliq100 = false;
    FormatoAliq = TRUVeTipoCampo::tcDe4;
    NrOcorrCodigoPaisServico = -1;
    TagTomador = QStringLiteral("TomadorServico");
    GerarTagNifTomador = GerarEnderecoExterior = true;
    NrOcorrNumProcesso = 0;
    NrOcorrValTotTrib = 1;
    // The NBS code after the municipal tax code, the non-exigibility after the exigibility; no second
    // positions and no national service code.
    using E = TElementoServico;
    OrdemServico = {E::esIssRetido,
                    E::esResponsavelRetencao,
                    E::esItemListaServico,
                    E::esCodigoCnae,
                    E::esCodigoTributacaoMunicipio_1,
                    E::esCodigoNbs,
                    E::esDiscriminacao_1,
                    E::esCodigoMunicipio_1,
                    E::esCodigoPais,
                    E::esExigibilidadeISS,
                    E::esIdentifNaoExigibilidade,
                    E::esOutrasInformacoes,
                    E::esMunicipioIncidencia,
                    E::esNumeroProcesso,
                    E::esInfAdicional,
                    E::esListaItensServico};
}

TNFSeW_ABRASFv2::No TNFSeW_VersaTecnologia204::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_VersaTecnologia200::GerarInfDeclaracaoPrestacaoServico();
    // Both the city's parameter and data in the note are needed; the group is appended as the last
    // child of the declaration.
    if (comGrupoIBSCBS(Provider().GetConfigGeral()) && NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

// --- client
// --------------------------------------------------------------------------------------------------

TRUVeNFSeXWebserviceVersaTecnologia200::~TRUVeNFSeXWebserviceVersaTecnologia200() = default;

// Gives the address for the current environment and version, or throws before anything is sent.
// The namespace and the SOAP action are built from this same result, so a change here alters them
// as well.
QString TRUVeNFSeXWebserviceVersaTecnologia200::URL() const {
    const bool producao = !AmbienteHomologacao();
    const QString nome = producao ? QStringLiteral("URLProducao") : QStringLiteral("URLHomologacao");
    QString url = ConfigGeral().Params().ValorParametro(nome).trimmed();
    if (url.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("O parâmetro ") + nome +
            QStringLiteral(" da cidade não está informado (Params da tabela de cidades): "
                           "informe o endereço do serviço VersaTecnologia da cidade. Nada "
                           "foi enviado."));
    // A city may write its address without the scheme: the namespace and the actions are plain http.
    if (!url.contains(QLatin1String("://")))
        url = QStringLiteral("http://") + url;
    const QUrl u(url, QUrl::StrictMode);
    // Only printable ASCII without spaces is accepted, and the double quote is refused separately,
    // since the address also becomes the value of a namespace declaration.
    static const QRegularExpression visivel(QStringLiteral("^[!-~]+$"));
    if (!u.isValid() || u.host().isEmpty() || !visivel.match(url).hasMatch() ||
        url.contains(QLatin1Char('"')) ||
        (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        throw ERUVeDFeException(QStringLiteral("O parâmetro ") + nome + QStringLiteral(" da cidade (\"") +
                                url +
                                QStringLiteral("\") não é um endereço http(s) válido. Nada foi enviado."));
    // Trailing slashes are dropped so that the suffixes below, which begin with one, don't produce
    // a double slash.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    switch (ConfigGeral().Versao) {
    case TVersaoNFSe::ve201:
        return url + QStringLiteral("/webservice");
    case TVersaoNFSe::ve202:
        return url + QStringLiteral("/webservices/2.02");
    case TVersaoNFSe::ve204:
        return url + QStringLiteral("/webservices/2.04");
    default:
        return url;
    }
}

QString TRUVeNFSeXWebserviceVersaTecnologia200::UrlHttp() const {
    QString u = URL();
    if (u.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        u = QStringLiteral("http://") + u.mid(8);
    return u;
}

QString TRUVeNFSeXWebserviceVersaTecnologia200::NameSpace() const {
    // The version's path is already in the address, so 2.01 yields one ending in
    // "/webservice/nfse.wsdl" and 2.04 one ending in "/webservices/2.04/nfse.wsdl".
    return UrlHttp() + QStringLiteral("/nfse.wsdl");
}

QString TRUVeNFSeXWebserviceVersaTecnologia200::SoapAction() const {
    return UrlHttp() + (ConfigGeral().Versao == TVersaoNFSe::ve204 ? QStringLiteral("/nfse.wsdl/")
                                                                   : QStringLiteral("/servicos#"));
}

const TTabelaCliente* TRUVeNFSeXWebserviceVersaTecnologia200::Tabela() const {
    // Built on the first call and then reused, so later changes to the city's parameters don't
    // reach this client. If URL() throws, the table is still unset and the next call tries again.
    if (!FTabela) {
        // The bytes are held in members because the request description takes pointers to them;
        // they must stay unchanged for as long as the table is in use.
        FNameSpace = NameSpace().toUtf8();
        FSoapAction = SoapAction().toUtf8();
        FTabela = std::make_unique<TTabelaPedidoAbrasf>(TPedidoAbrasf{
            .prefixo = "ns1",
            .declaracao = {"xmlns:ns1", TValorCidade::vcNenhum, FNameSpace.constData()},
            .prefixoAcao = TValorCidade::vcNenhum,
            .prefixoAcaoPadrao = FSoapAction.constData(),
            .acao = TAcaoPedido::apOperacao,
            .limpeza = {{TLimpeza::lpBody},
                        {TLimpeza::lpDecodificarEntidades},
                        {TLimpeza::lpRemoverDeclaracao}},
        });
    }
    return &FTabela->Tabela();
}

// --- providers
// -----------------------------------------------------------------------------------------------

namespace providers {

// Only taker and provider have a code; any other value gives an empty text.
QString TRUVeNFSeProviderVersaTecnologia200::ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) {
    switch (t) {
    case TnfseResponsavelRetencao::rtTomador:
        return QStringLiteral("1");
    case TnfseResponsavelRetencao::rtPrestador:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

TnfseResponsavelRetencao TRUVeNFSeProviderVersaTecnologia200::StrToResponsavelRetencao(bool& ok,
                                                                                       const QString& s) {
    // An empty text is valid and means no one is responsible. An unknown one clears ok yet still
    // returns rtTomador, so the caller has to look at ok before using the result.
    ok = true;
    if (s == QLatin1String("1"))
        return TnfseResponsavelRetencao::rtTomador;
    if (s == QLatin1String("2"))
        return TnfseResponsavelRetencao::rtPrestador;
    if (s.isEmpty())
        return TnfseResponsavelRetencao::rtNenhum;
    ok = false;
    return TnfseResponsavelRetencao::rtTomador;
}

QString TRUVeNFSeProviderVersaTecnologia200::ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) {
    switch (t) {
    case TnfseResponsavelRetencao::rtTomador:
        return QStringLiteral("1 - Tomador");
    case TnfseResponsavelRetencao::rtPrestador:
        return QStringLiteral("2 - Prestador");
    default:
        return QString();
    }
}

bool TRUVeNFSeProviderVersaTecnologia200::CodigoIbgeValido() const {
    static const QRegularExpression sete(QStringLiteral("^[0-9]{7}$"));
    return sete.match(ConfigGeral.CodIBGE).hasMatch();
}

// A code of "1234567" adds the subfolder "1234567/" to the family's path. Any other code leaves
// that path as it is, and ValidarMensagemSchema reports the bad code for the versions other than
// 2.00.
QString TRUVeNFSeProviderVersaTecnologia200::PastaDaCidade() {
    // Only seven digits become a folder name.
    return TRUVeNFSeProviderABRASFv2::GetSchemaPath() +
           (CodigoIbgeValido() ? ConfigGeral.CodIBGE + QLatin1Char('/') : QString());
}

// Checks the message and then rewrites its root for the service. Every failure is added to the
// response as X800 with the text left as it was, and the rewriting is the last step.
void TRUVeNFSeProviderVersaTecnologia200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (ConfigWebServices.VersaoDados != QLatin1String("2.00") && !CodigoIbgeValido()) {
        AdicionarErro(
            R, QStringLiteral("X800"),
            QStringLiteral("Erro de Validação: o código IBGE da cidade (\"%1\") não tem sete dígitos: "
                           "o schema da cidade não pode ser achado. Nada foi enviado.")
                .arg(ConfigGeral.CodIBGE));
        return;
    }
    // Runs on the message as it was built, before the root changes namespace, since afterwards the
    // root would no longer be in the namespace the family wrote it in.
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
    // Any error already in the response, not just one from this check, stops the rewriting.
    if (R.Erros().Count() > 0)
        return;
    const char* raiz = nullptr;
    for (const RaizVersa& r : kRaizesVersa)
        if (r.metodo == M)
            raiz = r.raiz;
    if (!raiz)
        return;
    // Environment code 1 is production; any other value takes the homologation entry.
    const TWebserviceInfo& w = Owner().Configuracoes().WebServices().AmbienteCodigo() == 1
                                   ? ConfigWebServices.Producao()
                                   : ConfigWebServices.Homologacao();
    QString ns = w.NameSpace.trimmed();
    // The 2.01 service names its namespace without the first "/webservice" of its address.
    if (const qsizetype i = ns.indexOf(QLatin1String("/webservice"));
        i >= 0 && ConfigWebServices.VersaoDados == QLatin1String("2.01"))
        ns.remove(i, 11);
    const QString nome = QString::fromLatin1(raiz);
    QString& x = R.ArquivoEnvio;
    // The root found by name in the parsed message, whatever namespace it was built with; its start tag then
    // gets the service's namespace as its default one.
    try {
        // The parsed document serves only for this test; the rewriting below works on the text, so
        // the rest of the message keeps its exact characters. A parse failure and a wrong root
        // both end in the same error, which is why the exception needs no text.
        TRUVeXmlDocument doc;
        doc.LoadFromXml(x.toUtf8());
        if (!doc.Root() || doc.Root()->LocalName() != nome)
            throw ERUVeDFeException(QString());
    } catch (const std::exception&) {
        AdicionarErro(
            R, QStringLiteral("X800"),
            QStringLiteral("Erro de Validação: a mensagem não tem a raiz %1 esperada pelo serviço da "
                           "cidade. Nada foi enviado.")
                .arg(nome));
        return;
    }
    if (ns.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X800"),
            QStringLiteral("Erro de Validação: o namespace do serviço da cidade não está configurado "
                           "(chave %1 da tabela de cidades). Nada foi enviado.")
                .arg(ChaveCidade(TValorCidade::vcNameSpace,
                                 Owner().Configuracoes().WebServices().AmbienteCodigo() != 1)));
        return;
    }
    // Finds the first start tag. An XML declaration before it doesn't match, because a name must
    // begin with a letter or underscore. The groups are the prefix with its colon, the local name
    // and the attributes.
    static const QRegularExpression abre(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?([A-Za-z_][\\w.-]*)(\\s[^>]*)?>"));
    const QRegularExpressionMatch m = abre.match(x);
    if (!m.hasMatch() || m.captured(2) != nome)
        return;
    QString atributos = m.captured(3);
    static const QRegularExpression padrao(QStringLiteral("\\sxmlns\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"));
    const QRegularExpressionMatch antigo = padrao.match(atributos);
    // Only one of the two quote styles can match, so one capture is empty and joining them gives
    // the value.
    const QString nsAntigo = antigo.hasMatch() ? antigo.captured(2) + antigo.captured(3) : QString();
    // The old default declaration has to go first, as XML forbids the same attribute twice in a
    // tag.
    atributos.remove(padrao);
    // Prefix and remaining attributes are kept. If the root was in namespace A and the service
    // wants B, the root now declares B and a LoteRps directly below it is given A.
    const QString novo = QLatin1Char('<') + m.captured(1) + nome + QStringLiteral(" xmlns=\"") +
                         ns.toHtmlEscaped() + QLatin1Char('"') + atributos + QLatin1Char('>');
    x.replace(m.capturedStart(), m.capturedLength(), novo);
    // What stands below the root keeps the namespace it was built and signed in, so that its signatures
    // still hold.
    manterNameSpaceDosFilhos(x, m.capturedStart() + novo.size(), nsAntigo);
}

// ValidarMensagemSchema compares the data version as text with "2.00" and "2.01", so it must be
// written in exactly that form.
void TRUVeNFSeProviderVersaTecnologia200::DefinirVersao(const QString& AVersaoDados,
                                                        const QString& AVersaoAtrib) {
    ConfigWebServices.VersaoDados = AVersaoDados;
    ConfigWebServices.VersaoAtrib = AVersaoAtrib;
}

// The header follows the namespace of the current environment, while the messages take the
// production entry's XML namespace in both environments.
void TRUVeNFSeProviderVersaTecnologia200::DefinirNameSpacesDaCidade(TConfiguracoesNFSe& AConfiguracoes,
                                                                    const QString& AEsquema) {
    const TConfigWebServices& w = ConfigWebServices;
    const bool hom = AConfiguracoes.WebServices().AmbienteCodigo() != 1;
    ConfigMsgDados.DadosCabecalho =
        MontarCabecalho((hom ? w.Homologacao() : w.Producao()).NameSpace.trimmed());
    DefinirTodosNameSpaces(w.Producao().XMLNameSpace.trimmed());
    DefinirTodosSchemas(AEsquema);
}

void TRUVeNFSeProviderVersaTecnologia201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The base configuration runs first in each version, so that the version, header and schemas
    // set afterwards are the ones that remain.
    TRUVeNFSeProviderVersaTecnologia200::DefinirConfiguracao(AConfiguracoes);
    DefinirVersao(QStringLiteral("2.01"), QStringLiteral("201"));
    DefinirNameSpacesDaCidade(AConfiguracoes, QStringLiteral("nfse_v201.xsd"));
}

void TRUVeNFSeProviderVersaTecnologia202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderVersaTecnologia200::DefinirConfiguracao(AConfiguracoes);
    DefinirVersao(QStringLiteral("2.02"), QStringLiteral("202"));
    DefinirNameSpacesDaCidade(AConfiguracoes, QStringLiteral("nfse_v202.xsd"));
}

void TRUVeNFSeProviderVersaTecnologia204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderVersaTecnologia200::DefinirConfiguracao(AConfiguracoes);
    DefinirVersao(QStringLiteral("2.04"), QStringLiteral("204"));
    // With the group, header and messages use the ABRASF namespace and the family's nfse.xsd;
    // without it, the city's namespaces and its own 2.04 schema.
    if (comGrupoIBSCBS(ConfigGeral)) {
        ConfigMsgDados.DadosCabecalho = MontarCabecalho(kNameSpaceAbrasfVersa);
        DefinirTodosNameSpaces(kNameSpaceAbrasfVersa);
        DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
    } else {
        DefinirNameSpacesDaCidade(AConfiguracoes, QStringLiteral("nfse_v204.xsd"));
    }
    ConfigAssinar.CancelarNFSe = false;
    ConfigMsgDados.GerarPrestadorLoteRps = true;
}

QString TRUVeNFSeProviderVersaTecnologia204::GetSchemaPath() {
    // Must follow the same switch as DefinirConfiguracao, since nfse.xsd is looked for in the
    // family's folder and nfse_v204.xsd in the city's.
    return comGrupoIBSCBS(ConfigGeral) ? TRUVeNFSeProviderABRASFv2::GetSchemaPath() : PastaDaCidade();
}

namespace {

// The cancellation of 2.01 and 2.04: the family's elements, the city code of the company's settings, and no
// second declaration on the request; 2.01 keeps the request's Id.
void pedidoCancelamento(TNFSeCancelaNFSeResponse& R, TNFSeParamsResponse& P, const QString& ACnpj,
                        const QString& AInscricao, int ACodigoMunicipio, bool AComId) {
    // Note number and reason code come from the request's data, but the city code is the
    // parameter: the one in InfCancelamento is not read.
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& t = P.Prefixo2;
    const QString emitente = abrasf::ParteEscrita(ACnpj, AInscricao, t);
    R.ArquivoEnvio = abrasf::PedidoCancelamentoEscrito(
        P, {.identificacao = abrasf::IdentificacaoNfseEscrita(P, i.NumeroNFSe, emitente, ACodigoMunicipio),
            .codigo = i.CodCancelamento,
            .atributos = AComId ? P.IdAttr : QString(),
            .prefixoPedido = t});
}

} // namespace

void TRUVeNFSeProviderVersaTecnologia201::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                                   TNFSeParamsResponse& P) {
    const auto& g = Owner().Configuracoes().Geral();
    pedidoCancelamento(R, P, g.Emitente.CNPJ, g.Emitente.InscMun, g.CodigoMunicipio(), true);
}

void TRUVeNFSeProviderVersaTecnologia204::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                                   TNFSeParamsResponse& P) {
    const auto& g = Owner().Configuracoes().Geral();
    // Sent without the Id, in line with the cancellation signature being switched off in this
    // version's configuration.
    pedidoCancelamento(R, P, g.Emitente.CNPJ, g.Emitente.InscMun, g.CodigoMunicipio(), false);
}

} // namespace providers

} // namespace talvex::nfse
