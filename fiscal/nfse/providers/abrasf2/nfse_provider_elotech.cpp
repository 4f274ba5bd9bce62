/*
 * Builds and reads the messages of one ABRASF 2.03 dialect by adjusting the family's writer,
 * reader and provider. The writer calls the family's methods for the declaration, the values and
 * the INI text and then appends to their results, while the item list and the recipient come from
 * the layout tables alone. The reader mirrors it, filling the same note from the XML answer or the
 * INI text. The provider supplies the code tables that writer and reader share, sets the
 * configuration, and assembles request texts around one requester block. Those texts are joined as
 * strings, so values typed by a user are escaped at the point where they enter.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_elotech.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/codigos_cidade.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf2/campos_elotech.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

// The provider uses this one value both for the message namespaces and for the header, so the two
// cannot drift apart.
const QString kNameSpaceEloTech = QStringLiteral(TALVEX_XMLNS_ELOTECH);

namespace {

using T = TRUVeTipoCampo;
// The city's groups (campos_elotech.campos).
namespace elo = campos::elotech;

// An item's deduction data in the INI form, written and read alike.
const ini::Campos<TDadosDeducao>& camposDadosDeducao() {
    using D = TDadosDeducao;
    using P = IRUVeNFSeXProvider;
    // Built on the first call and shared afterwards. GerarIniDadosDeducao and LerIni both walk
    // this table, so a key added here is written and read back without further code. The kind goes
    // through the provider's own conversions, which is why an ini::Contexto with the provider has
    // to accompany each use.
    static const ini::Campos<D> c = {
        ini::codigoProvedor<D>("TipoDeducao", TALVEX_NFSE_M(TipoDeducao), &P::TipoDeducaoToStr,
                               &P::StrToTipoDeducao),
        ini::texto<D>("CpfCnpj", TALVEX_NFSE_M(CpfCnpj)),
        ini::texto<D>("NumeroNotaFiscalReferencia", TALVEX_NFSE_M(NumeroNotaFiscalReferencia)),
        ini::decimal<D>("ValorTotalNotaFiscal", TALVEX_NFSE_M(ValorTotalNotaFiscal)),
        ini::decimal<D>("PercentualADeduzir", TALVEX_NFSE_M(PercentualADeduzir)),
        ini::decimal<D>("ValorADeduzir", TALVEX_NFSE_M(ValorADeduzir)),
    };
    return c;
}

// Takes the zero-based position of the item and numbers the section from one: item 0 asks for
// number 1, item 4 for number 5. Writer and reader both go through here, which keeps a deduction
// tied to its item.
QString secaoDeducao(int indice) {
    return ini::secaoNumerada("DadosDeducao", indice + 1, 3);
}

// The names of the city's layouts: the deduction's kind by the provider's table, the recipient's document
// as the writer's CPF/CNPJ group, the national codes.
const leiaute::Ganchos& ganchosEloTech() {
    // The lambda fills the hooks once; later calls get the same object, so nothing that belongs to
    // a single note may be kept in it. Note data has to come from the context handed to each hook.
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos r;
        // Registered in both directions, unlike the codes below, which have a conversion to text
        // alone.
        r.codigos("tipoDeducao", &IRUVeNFSeXProvider::TipoDeducaoToStr,
                  &IRUVeNFSeXProvider::StrToTipoDeducao);
        r.codigoEscrito("naoNif", &NaoNIFToStr).codigoEscrito("cstPisCofins", &CSTToStr);
        // Ignores the text it is given and takes the document from the note's IBS/CBS recipient,
        // letting the writer choose between the CPF and CNPJ forms.
        r.grupoEscrito("cpfCnpjDestinatario", [](const leiaute::Contexto& c, const QString&) {
            return c.escritor->GerarCpfCnpj(c.nota.IBSCBS.dest.CNPJCPF);
        });
        return r;
    }();
    return g;
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

TNFSeW_ABRASFv2::No TNFSeW_Elotech203::GerarInfDeclaracaoPrestacaoServico() {
    // The family's group must be complete first, because AppendChild puts the IBS/CBS group after
    // whatever is already there.
    No n = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    // Two conditions: the family may have returned no group, and a note without tax-reform data
    // gets no IBS/CBS element at all.
    if (n && NFSe->IBSCBS.Informado())
        n->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return n;
}

// The argument is not read: the layout works on the whole note, and the document hook takes the
// recipient from NFSe->IBSCBS.dest. Passing another person here does not change the output.
std::unique_ptr<TRUVeXmlNode> TNFSeW_Elotech203::GerarDest(TDadosdaPessoa&) {
    return leiaute::escrever(*this, elo::leiautes::destinatario, *NFSe, ganchosEloTech());
}

// The family's values with four-decimal rates, then the federal CST of PIS and COFINS.
TNFSeW_ABRASFv2::No TNFSeW_Elotech203::GerarValores() {
    // Writes into the group the family returned instead of creating a second one, so the layout's
    // fields land after the family's. When there is no family group, nothing is added and the null
    // result is passed on.
    No g = TNFSeW_ABRASFv2::GerarValores();
    if (g)
        leiaute::escreverEm(*this, elo::leiautes::valores, *NFSe, ganchosEloTech(), *g);
    return g;
}

TNFSeW_ABRASFv2::No TNFSeW_Elotech203::GerarListaItensServico() {
    return leiaute::escrever(*this, elo::leiautes::itens, *NFSe, ganchosEloTech());
}

// An item with no deduction kind leaves no section behind, even if its other deduction fields are
// filled. LerIni tests for the section and so leaves such an item's data as it was. The kind is
// therefore what decides whether a deduction survives the INI form.
void TNFSeW_Elotech203::GerarIniDadosDeducao(TCustomIniFile& AINIRec, TItemServicoCollectionItem& it, int i) {
    if (it.DadosDeducao.TipoDeducao == TTipoDeducao::tdNenhum)
        return;
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    const QString secao = secaoDeducao(i);
    for (const ini::CampoIni<TDadosDeducao>& f : camposDadosDeducao())
        if (f.escrito())
            AINIRec.WriteString(secao, f.chaveTexto(), f.escrever(it.DadosDeducao, ctx));
}

// The deductions are gathered in an INI file in memory and added as text after the family's
// output, so the family's sections stay exactly as written.
QString TNFSeW_Elotech203::GerarIni() {
    QString texto = TNFSeW_ABRASFv2::GerarIni();
    TMemIniFile deducoes;
    TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i)
        GerarIniDadosDeducao(deducoes, *itens[i], i);
    // No item had a deduction: the family's text goes back unchanged, without an extra blank line.
    const QStringList linhas = deducoes.GetStrings();
    if (linhas.isEmpty())
        return texto;
    // Follows the line ending already in the text, so the result does not mix two kinds. A text
    // without CR LF, including an empty one, gets LF.
    const QString quebra =
        texto.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Closes an unfinished last line; otherwise the break added below would merely end that line
    // and the blank separator would be lost.
    if (!texto.isEmpty() && !texto.endsWith(quebra))
        texto += quebra;
    // With LF, a text ending in "a=1" becomes "a=1", a blank line, the deduction lines and a final
    // break.
    return texto + quebra + linhas.join(quebra) + quebra;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_EloTech203::LerIni() {
    // The family's reading has to come first: the loop below walks the items it created and adds
    // none itself. A deduction section numbered beyond the last item is therefore not read.
    if (!TNFSeR_ABRASFv2::LerIni())
        return false;
    ini::IniLido ini(TextoIniDeEntrada());
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    // Conversion errors from all the items are collected here and handed over together after the
    // loop, so one bad field does not keep later items from being read.
    QStringList erros;
    TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
        const QString secao = secaoDeducao(i);
        // Items without a section are normal, since the writer skips those with no deduction kind.
        if (ini.SectionExists(secao))
            ini::lerCampos(ini, secao, itens[i]->DadosDeducao, camposDadosDeducao(), ctx, erros);
    }
    fecharLeituraIni(erros);
    return true;
}

// Steps from the given node to the service group and then to the item list. Without the list, no
// item is added to the note.
void TNFSeR_EloTech203::LerListaServicos(No ANode) {
    namespace la = leitura_abrasf;
    if (const No l = la::filho(la::filho(ANode, campos::abrasf2::Servico::grupo), elo::kListaItensServico))
        LerItemListaServicos(l);
}

// Expects the list element itself, not its parent. Children are matched by name in whatever
// namespace they carry, and each one appends a new item, so calling this twice on one note would
// duplicate its items.
void TNFSeR_EloTech203::LerItemListaServicos(No ANode) {
    namespace la = leitura_abrasf;
    IRUVeNFSeXProvider& p = Provider();
    for (const No e : talvex::dfe::filhosQualquerNs(ANode, QLatin1String(elo::item::nome))) {
        TItemServicoCollectionItem* it = NFSe->Servico.ItemServico.New();
        // The code is completed before the description is looked up, because the lookup uses the
        // completed form stored in the item.
        it->ItemListaServico = CompletarItemListaServico(la::texto(e, elo::item::ItemListaServico));
        it->xItemListaServico = BuscarDescricaoServico(it->ItemListaServico);
        it->CodigoCnae = la::texto(e, elo::item::CodigoCnae);
        it->Descricao = SemQuebras(la::texto(e, elo::item::Descricao));
        // The item's current value is passed as the fallback for the conversion.
        it->Tributavel = la::codigo(
            e, elo::item::Tributavel, [&p](bool& ok, const QString& t) { return p.StrToSimNao(ok, t); },
            it->Tributavel);
        it->Quantidade = la::decimal(e, elo::item::Quantidade);
        it->ValorUnitario = la::decimal(e, elo::item::ValorUnitario);
        // The city's discount is kept as the unconditional discount, and its net value below
        // becomes the item's total. The total is taken as received, not recomputed from quantity
        // and unit price.
        it->DescontoIncondicionado = la::decimal(e, elo::item::ValorDesconto);
        it->ValorTotal = la::decimal(e, elo::item::ValorLiquido);
        LerDadosDeducao(e, it->DadosDeducao);
    }
}

// An item without the deduction group returns early with its data untouched, which is the normal
// case for a service with nothing to deduct.
void TNFSeR_EloTech203::LerDadosDeducao(No e, TDadosDeducao& d) {
    namespace la = leitura_abrasf;
    const No g = la::filho(e, elo::deducao::nome);
    if (!g)
        return;
    IRUVeNFSeXProvider& p = Provider();
    d.TipoDeducao = la::codigo(
        g, elo::deducao::TipoDeducao, [&p](bool& ok, const QString& t) { return p.StrToTipoDeducao(ok, t); },
        d.TipoDeducao);
    // One field holds either document: the CNPJ is tried first, and the CPF is read when the CNPJ
    // came back empty.
    d.CpfCnpj = la::texto(g, elo::deducao::Cnpj);
    if (d.CpfCnpj.isEmpty())
        d.CpfCnpj = la::texto(g, elo::deducao::Cpf);
    d.NumeroNotaFiscalReferencia = la::texto(g, elo::deducao::NumeroNotaFiscalReferencia);
    d.ValorTotalNotaFiscal = la::decimal(g, elo::deducao::ValorTotalNotaFiscal);
    d.PercentualADeduzir = la::decimal(g, elo::deducao::PercentualADeduzir);
    d.ValorADeduzir = la::decimal(g, elo::deducao::ValorADeduzir);
}

// The node is the parent of the values group. The family reads its own fields first; this adds the
// PIS and COFINS situation code, with the value already in the note as the fallback.
void TNFSeR_EloTech203::LerValores(No ANode) {
    namespace la = leitura_abrasf;
    TNFSeR_ABRASFv2::LerValores(ANode);
    const No g = la::filho(ANode, campos::abrasf2::Valores::grupo);
    if (!g)
        return;
    NFSe->Servico.Valores.tribFed.CST = la::codigo(
        g, elo::kCSTPisCofins, [](bool& ok, const QString& t) { return StrToCST(ok, t); },
        NFSe->Servico.Valores.tribFed.CST);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

namespace {

using RET = TnfseRegimeEspecialTributacao;
// The family's regimes together with two entries of this city: no regime, with an empty code, and
// the Simples Nacional regime under code 7. The three conversions below share this table.
const abrasf::TCodigosCidade<RET> kRegimesEloTech{
    abrasf::RegimesAbrasf(),
    {{RET::retNenhum, "", "Nenhum"}, {RET::retSimplesNacional, "7", "7 - Optante pelo Simples Nacional"}}};

// Pairs a deduction kind with the city's letter. One list serves both directions, so each kind and
// each letter should appear once: the searches stop at the first match.
struct DeducaoEloTech {
    TTipoDeducao tipo;
    const char* codigo;
};
const DeducaoEloTech kDeducoesEloTech[] = {
    {TTipoDeducao::tdMateriais, "M"},
    {TTipoDeducao::tdSubEmpreitada, "S"},
    {TTipoDeducao::tdEquipamento, "E"},
};

} // namespace

// The family's defaults are set first, then overridden; calling it later would undo the values
// below.
void TRUVeNFSeProviderEloTech203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    // The server's certificate is still verified on https; the client's is not presented.
    g.UseCertificateHTTP = false;
    // The company is identified by the requester block that MontarIdentificacaoRequerente writes,
    // which is also where the web-service password required below is sent.
    g.Identificador.clear();
    // The verification code is never sent: it is not asked for.
    g.CancPreencherCodVerificacao = false;
    g.DetalharServico = true;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.Autenticacao().RequerLogin = true;
    // Turns off sending a single note as an operation of its own.
    g.ServicosDisponibilizados().EnviarUnitario = false;
    g.Particularidades.PermiteMaisDeUmServico = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.03");
    // Goes with ConferirConsultaLote and GerarMsgDadosConsultaLoteRps, which find the batch by its
    // number.
    ConfigMsgDados.UsarNumLoteConsLote = true;
    DefinirTodosNameSpaces(kNameSpaceEloTech);
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(kNameSpaceEloTech);
    DefinirTodosSchemas(QStringLiteral("nfse_v2_03.xsd"));
}

QString TRUVeNFSeProviderEloTech203::RegimeEspecialTributacaoToStr(RET t) {
    return kRegimesEloTech.Codigo(t);
}

// The fallback handed to the table is "no regime".
RET TRUVeNFSeProviderEloTech203::StrToRegimeEspecialTributacao(bool& ok, const QString& s) {
    return kRegimesEloTech.Valor(ok, s, RET::retNenhum);
}

QString TRUVeNFSeProviderEloTech203::RegimeEspecialTributacaoDescricao(RET t) {
    return kRegimesEloTech.Descricao(t);
}

// A kind outside the table gives an empty text, which StrToTipoDeducao reads back as tdNenhum.
// Materials survive the round trip as "M"; a kind without a letter does not.
QString TRUVeNFSeProviderEloTech203::TipoDeducaoToStr(TTipoDeducao t) {
    for (const DeducaoEloTech& d : kDeducoesEloTech)
        if (d.tipo == t)
            return QString::fromLatin1(d.codigo);
    return QString();
}

// Accepts surrounding spaces and either letter case: " m " gives tdMateriais with ok true.
TTipoDeducao TRUVeNFSeProviderEloTech203::StrToTipoDeducao(bool& ok, const QString& s) {
    // No code is what a type without one of the city's codes is written as: no type, not materials.
    if (s.trimmed().isEmpty()) {
        ok = true;
        return TTipoDeducao::tdNenhum;
    }
    for (const DeducaoEloTech& d : kDeducoesEloTech)
        if (s.trimmed().compare(QLatin1String(d.codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return d.tipo;
        }
    // The value returned with an unknown code equals the one for "M", so callers have to test ok
    // before using it.
    ok = false;
    return TTipoDeducao::tdMateriais;
}

// The single source of the requester block for the batch, the queries, the cancellation and the
// substitution. It is inserted as ready XML, which is why the registration and the password are
// escaped here. Its elements carry no prefix. Environment code 2 gives "true" in Homologa, and
// other codes give "false".
QString TRUVeNFSeProviderEloTech203::MontarIdentificacaoRequerente() const {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    const auto& e = c.Geral().Emitente;
    const bool homologacao = c.WebServices().AmbienteCodigo() == 2;
    // The CNPJ as the schema's digits, whatever punctuation the settings keep.
    return QStringLiteral("<IdentificacaoRequerente><CpfCnpj><Cnpj>") + talvex::text::onlyDigits(e.CNPJ) +
           QStringLiteral("</Cnpj></CpfCnpj>") +
           el(QString(), QStringLiteral("InscricaoMunicipal"), EscaparTextoXml(e.InscMun)) +
           el(QString(), QStringLiteral("Senha"), EscaparTextoXml(e.WSSenha)) +
           el(QString(), QStringLiteral("Homologa"),
              homologacao ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral("</IdentificacaoRequerente>");
}

// Chooses between two shapes by sending mode. Outside the two batch modes, the prepared XML is
// merely wrapped in the operation's tag and the method ends, with no requester block. In a batch,
// the requester is placed ahead of the batch element.
void TRUVeNFSeProviderEloTech203::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    const QString abre = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + m + P.TagEnvio + QLatin1Char('>');
    if (R.ModoEnvio != TmodoEnvio::meLoteAssincrono && R.ModoEnvio != TmodoEnvio::meLoteSincrono) {
        R.ArquivoEnvio = abre + P.Xml + fecha;
        return;
    }
    // The company's document and registration stand in the batch itself, never in a provider group.
    R.ArquivoEnvio =
        talvex::nfse::abrasf::MontarLoteRps(P, R.NumeroLote, BlocoEmitente(t), Owner().NotasFiscais().Count(),
                                            {.antesDoLote = MontarIdentificacaoRequerente()});
}

// A number made of spaces counts as missing. The error is added to the response and false tells
// the caller not to go on.
bool TRUVeNFSeProviderEloTech203::ConferirConsultaLote(TNFSeConsultaLoteRpsResponse& R) {
    if (!R.NumeroLote.trimmed().isEmpty())
        return true;
    AdicionarErro(R, QStringLiteral("X111"),
                  QStringLiteral("Número do Lote não informado. Esta prefeitura consulta o lote pelo seu "
                                 "número."));
    return false;
}

// The requester comes before the batch number; the protocol plays no part in this query.
void TRUVeNFSeProviderEloTech203::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R,
                                                               TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>') +
                     MontarIdentificacaoRequerente() +
                     el(m, QStringLiteral("NumeroLote"), EscaparTextoXml(R.NumeroLote)) +
                     QStringLiteral("</") + m + P.TagEnvio + QLatin1Char('>');
}

// The RPS is identified by number, series and type, using the type prefix inside and the message
// prefix on the group around them.
void TRUVeNFSeProviderEloTech203::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                  TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    const QString id = el(t, QStringLiteral("Numero"), EscaparTextoXml(R.NumeroRps)) +
                       el(t, QStringLiteral("Serie"), EscaparTextoXml(R.SerieRps)) +
                       el(t, QStringLiteral("Tipo"), EscaparTextoXml(R.TipoRps));
    // Here the requester follows the RPS.
    R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>') +
                     el(m, QStringLiteral("IdentificacaoRps"), id) + MontarIdentificacaoRequerente() +
                     QStringLiteral("</") + m + P.TagEnvio + QLatin1Char('>');
}

// Hands the family's cancellation builder the pieces that differ here: the requester goes before
// the request, and the access key goes before the cancellation code. The key is trimmed before it
// is escaped.
void TRUVeNFSeProviderEloTech203::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                           TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& t = P.Prefixo2;
    // The configured city, whatever the cancellation data name; the access key always, empty or not.
    const int cidade = Owner().Configuracoes().Geral().CodigoMunicipio();
    R.ArquivoEnvio = abrasf::PedidoCancelamentoEscrito(
        P,
        {.identificacao = abrasf::IdentificacaoNfseEscrita(P, i.NumeroNFSe, BlocoEmitente(t), cidade, true),
         .codigo = i.CodCancelamento,
         .atributos = P.IdAttr + P.NameSpace2,
         .prefixoPedido = t,
         .antesDoPedido = MontarIdentificacaoRequerente(),
         .antesDoCodigo =
             el(QString(), QStringLiteral("ChaveAcesso"), EscaparTextoXml(i.ChaveNFSe.trimmed()))});
}

// Replaces R.PedCanc with the extracted part, so the response no longer holds the full
// cancellation message afterwards. The search is for the bare tag: one with a prefix or attributes
// does not match and leaves the text empty.
void TRUVeNFSeProviderEloTech203::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& R,
                                                             TNFSeParamsResponse& P) {
    // Only the cancellation's request goes in: the text from "<Pedido>" to "</Pedido>", none without it.
    const int ini = int(R.PedCanc.indexOf(QStringLiteral("<Pedido>")));
    // The search for the closing tag starts at the opening one, so an earlier closing tag cannot
    // be picked. When there is no opening tag it starts at 0, since Qt counts a negative start
    // from the end of the string.
    const int fim = int(R.PedCanc.indexOf(QStringLiteral("</Pedido>"), ini < 0 ? 0 : ini));
    // The 9 is the length of "</Pedido>", which keeps the closing tag in the cut. With ini 10 and
    // fim 50, 49 characters are taken, positions 10 to 58.
    R.PedCanc = ini < 0 || fim < 0 ? QString() : R.PedCanc.mid(ini, fim + 9 - ini);
    const QString& m = P.Prefixo;
    // The order is the requester, then the substitution group holding the cancellation request
    // followed by the replacement RPS.
    R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>') +
                     MontarIdentificacaoRequerente() + QLatin1Char('<') + m +
                     QStringLiteral("SubstituicaoNfse") + P.IdAttr + QLatin1Char('>') + R.PedCanc + P.Xml +
                     QStringLiteral("</") + m + QStringLiteral("SubstituicaoNfse>") + QStringLiteral("</") +
                     m + P.TagEnvio + QLatin1Char('>');
}

// An answer without the cancellation element is reported as error X209 and nothing more is read
// from it. Otherwise the confirmation is looked for one level down, inside the cancelled-note
// group.
void TRUVeNFSeProviderEloTech203::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const No retorno = filho(raiz, elo::kTcRetCancelamento);
        if (!retorno) {
            AdicionarErro(R, QStringLiteral("X209"),
                          QStringLiteral("Retorno do Cancelamento não encontrado."));
            return;
        }
        LerNfseCancelamento(filho(retorno, canc::NfseCancelamento), canc::ConfirmacaoCancelamento, R);
    });
}

// Both arguments are ignored, so the page-wise queries carry the same requester block whichever of
// them is running.
QString TRUVeNFSeProviderEloTech203::EmissorPaginado(TNFSeParamsResponse&, TConsultaPaginada) {
    return MontarIdentificacaoRequerente();
}

} // namespace providers

} // namespace talvex::nfse
