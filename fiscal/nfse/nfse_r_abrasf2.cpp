/*
 * Reads an ABRASF 2.x RPS or NFS-e from XML into the current note, with entry points for the INI
 * form too. LerXml picks one of two paths, and both end in LerInfDeclaracaoPrestacaoServico,
 * because an issued note carries the declaration it was made from. The methods pass values to each
 * other only through the shared NFSe object, so call order sets precedence: what the city issued
 * is read first, and several later steps fill only what is still empty, zero or stNenhum.
 * Cancellation and substitution come last, since they settle SituacaoNfse from what was read
 * before.
 */
#include "fiscal/nfse/nfse_r_abrasf2.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_intermediario.h"
#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_abrasf2_prestador.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;

namespace talvex::nfse {

namespace ra2 = campos::abrasf2;
namespace lr2 = campos::leitura::abrasf2;
namespace rr = campos::retorno;

namespace leitura_abrasf2 {

namespace la = leitura_abrasf;

using No = const TRUVeXmlNode*;

// Keeps only the calendar day, at midnight: 2024-03-15T18:40 becomes 2024-03-15T00:00. No city
// time zone is passed here, unlike the readers of full instants below. A date that cannot be read
// stays an invalid QDateTime, which callers test with isValid.
QDateTime dia2(No pai, const Campo& c) {
    const QDateTime d = la::instante(pai, c);
    return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
}

// The CPF, else the CNPJ, of a CpfCnpj child (the block of 1.00); a Cnpj directly under the group first
// when asked.
QString documento2(No grupo, bool cnpjDireto) {
    namespace cc1 = campos::abrasf1::CpfCnpj;
    // With cnpjDireto false a Cnpj placed directly under the group is not looked at, and only the
    // CpfCnpj child counts. Each later source is tried only while the result is empty, so the
    // order here is the precedence.
    QString d = cnpjDireto ? la::texto(grupo, ra2::Prestador::Cnpj) : QString();
    const No cc = la::filho(grupo, cc1::grupo);
    if (d.isEmpty())
        d = la::texto(cc, cc1::Cpf);
    if (d.isEmpty())
        d = la::texto(cc, cc1::Cnpj);
    return d;
}

} // namespace leitura_abrasf2

using namespace leitura_abrasf2;

// The INI form goes through the reader shared by the ABRASF family; only the V2 argument selects
// this layout.
bool TNFSeR_ABRASFv2::LerIni() {
    return LerIniAbrasf(ini::abrasf::V2);
}

bool TNFSeR_ABRASFv2::LerXml() {
    // Read on a scratch note first: what is refused leaves the note as it was.
    bool ok = false;
    // The lambda returns nothing, so the outcome comes out through ok, captured by reference. It
    // starts as false and is set only once one of the two readers has returned.
    LerEmRascunho([this, &ok] {
        // Faults noted by an earlier read are dropped before this one starts, so that
        // VerificarErros judges this document alone.
        LimparErros();
        const No raiz = IniciarLeitura();
        // tpXML is tested only after IniciarLeitura has run on the document. Whatever is not
        // txmlNFSe is read as an RPS.
        ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
        // The nodes handed to the readers are raw pointers into this document, so it is cleared
        // only after the last of them has returned. No reader may keep a node beyond this point.
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

bool TNFSeR_ABRASFv2::LerXmlRps(No ANode) {
    // LerValores and LerServico take the ISS retention from the XML only while it is stNenhum.
    // Without this reset a value already in the note would block both of them.
    NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    LerInfDeclaracaoPrestacaoServico(ANode);
    return true;
}

// The order of the calls matters. LerInfNfse brings in the RPS status that LerConfirmacao
// consults, LerConfirmacao rewrites SituacaoNfse, and the substitution comes after it, so a note
// both cancelled and replaced ends as snSubstituido.
bool TNFSeR_ABRASFv2::LerXmlNfse(No ANode) {
    NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    const No nfse = la::filho(ANode, rr::nota::Nfse);
    // ANode may be the wrapper around Nfse or the Nfse element itself; with no Nfse child, the
    // node given is taken as the note. Cancellation and substitution are looked up under ANode,
    // beside Nfse rather than inside it.
    LerInfNfse(nfse ? nfse : ANode);
    LerNfseCancelamento(ANode);
    LerNfseSubstituicao(ANode);
    LerCampoLink();
    return true;
}

// Reads the same field as LerDataHora, but from another element: LerConfirmacao passes the
// Confirmacao group here and its InfConfirmacaoCancelamento child to the other.
QDateTime TNFSeR_ABRASFv2::LerDataHoraCancelamento(No ANode) {
    return la::instante(ANode, ra2::Confirmacao::DataHora, FusoDaCidade());
}
QDateTime TNFSeR_ABRASFv2::LerDataHora(No ANode) {
    return la::instante(ANode, ra2::Confirmacao::DataHora, FusoDaCidade());
}
QDateTime TNFSeR_ABRASFv2::LerDataEmissao(No ANode) {
    return la::instante(ANode, ra2::InfNfse::DataEmissao, FusoDaCidade());
}
QDateTime TNFSeR_ABRASFv2::LerDataEmissaoRps(No ANode) {
    return la::instante(ANode, ra2::Rps::DataEmissao, FusoDaCidade());
}
// The competence is a day, not an instant, so it goes through dia2 and loses any time of day given
// in the XML.
QDateTime TNFSeR_ABRASFv2::LerCompetencia(No ANode) {
    return dia2(ANode, ra2::InfDeclaracaoPrestacaoServico::Competencia);
}
int TNFSeR_ABRASFv2::LerCodigoPaisServico(No ANode) {
    return la::inteiro(ANode, ra2::Servico::CodigoPais);
}
int TNFSeR_ABRASFv2::LerCodigoPaisTomador(No ANode) {
    return la::inteiro(ANode, ra2::Endereco::CodigoPais);
}

// Fills the note from what the city issued, then from the declaration nested inside it. Without an
// InfNfse group nothing is touched, and LerXmlNfse still goes on to the cancellation and the
// substitution.
void TNFSeR_ABRASFv2::LerInfNfse(No ANode) {
    namespace i = ra2::InfNfse;
    const No inf = la::filho(ANode, i::grupo);
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    // The name of the identifying attribute comes from the provider's configuration. With none
    // configured the ID is left alone, and the access key below then has no new ID to fall back
    // on.
    const QString identificador = p.GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        n.infNFSe.ID = talvex::dfe::atributo(inf, identificador);
    n.Numero = la::texto(inf, i::Numero);
    n.CodigoVerificacao = la::texto(inf, i::CodigoVerificacao);
    n.DataEmissao = LerDataEmissao(inf);
    n.NfseSubstituida = la::texto(inf, i::NfseSubstituida);
    n.OutrasInformacoes = SemQuebras(la::texto(inf, i::OutrasInformacoes));
    n.InformacoesComplementares = SemQuebras(la::texto(inf, i::InformacoesComplementares));
    n.Link = la::texto(inf, i::UrlNfse);
    n.Competencia = LerCompetencia(inf);
    // The retention given at this level has first claim: LerValores and LerServico look at their
    // own IssRetido only if this leaves it at stNenhum.
    AtribuirIssRetido(la::texto(inf, i::IssRetido));
    // UrlNfse is preferred and LinkNota is the second choice. The ampersand clean-up comes after
    // the choice, so it covers both.
    if (n.Link.isEmpty())
        n.Link = la::texto(inf, i::LinkNota);
    n.Link = la::semAmp(n.Link);
    // Must come before LerServico and the declaration: LerValores keeps the non-zero amounts
    // stored here instead of the declared ones.
    LerValoresNfse(inf);
    n.DescricaoCodigoTributacaoMunicipio = la::texto(inf, i::DescricaoCodigoTributacaoMunicipio);
    n.ValorCredito = la::decimal(inf, i::ValorCredito);
    LerIdentificacaoRps(inf);
    LerServico(inf);
    LerTomadorServico(inf);
    LerPrestadorServico(inf);
    // Runs after LerPrestadorServico, which may already have read an address from inside its own
    // group. If EnderecoPrestadorServico is also present, it overwrites that address field by
    // field.
    LerEnderecoPrestador(inf, QString::fromLatin1(lr2::EnderecoPrestadorServico));
    LerOrgaoGerador(inf);
    // The declaration is read after the issued groups. Competencia, the provider's name and the
    // complementary texts are kept if already filled, while the taker's fields are assigned again
    // when the declaration has that group.
    if (const No decl = la::filho(inf, lr2::Declaracao))
        LerInfDeclaracaoPrestacaoServico(decl);
    n.ChaveAcesso = la::texto(inf, i::ChaveAcesso);
    // A city that sends no ChaveAcesso gets the InfNfse identifier as its access key.
    if (n.ChaveAcesso.isEmpty())
        n.ChaveAcesso = n.infNFSe.ID;
    // Tested only after the declaration, which may bring the RPS number in its own
    // IdentificacaoRps. The loose NumeroRps is the last resort.
    if (n.IdentificacaoRps.Numero.isEmpty())
        n.IdentificacaoRps.Numero = la::texto(inf, i::NumeroRps);
}

// Stores the issued totals twice: in ValoresNfse, as the city's own figures, and in
// Servico.Valores, where LerValores and CalcularDerivados work on them. CalcularDerivados may
// later zero the service's ValorIss, while the copy in ValoresNfse stays.
void TNFSeR_ABRASFv2::LerValoresNfse(No ANode) {
    namespace vn = ra2::ValoresNfse;
    namespace v = ra2::Valores;
    const No g = la::filho(ANode, vn::grupo);
    if (!g)
        return;
    TValoresNfse& x = NFSe->ValoresNfse;
    TValores& s = NFSe->Servico.Valores;
    x.BaseCalculo = la::decimal(g, vn::BaseCalculo);
    x.Aliquota = NormatizarAliquota(la::decimal(g, vn::Aliquota));
    x.ValorIss = la::decimal(g, vn::ValorIss);
    x.ValorLiquidoNfse = la::decimal(g, vn::ValorLiquidoNfse);
    s.AliquotaIr = la::decimal(g, v::AliquotaIr);
    s.AliquotaInss = la::decimal(g, v::AliquotaInss);
    s.AliquotaPis = la::decimal(g, v::AliquotaPis);
    s.AliquotaCofins = la::decimal(g, v::AliquotaCofins);
    s.AliquotaCsll = la::decimal(g, v::AliquotaCsll);
    s.AliquotaCpp = la::decimal(g, v::AliquotaCpp);
    s.ValorIr = la::decimal(g, v::ValorIr);
    s.ValorInss = la::decimal(g, v::ValorInss);
    s.ValorPis = la::decimal(g, v::ValorPis);
    s.ValorCofins = la::decimal(g, v::ValorCofins);
    s.ValorCsll = la::decimal(g, v::ValorCsll);
    s.ValorCpp = la::decimal(g, v::ValorCpp);
    s.BaseCalculo = x.BaseCalculo;
    s.Aliquota = x.Aliquota;
    s.ValorIss = x.ValorIss;
    s.ValorLiquidoNfse = x.ValorLiquidoNfse;
    // A provisional figure for layouts whose service group has no Valores. When that group exists,
    // LerValores replaces it outright with the declared ValorServicos.
    s.ValorServicos = x.ValorLiquidoNfse;
}

// Shared by both paths: an RPS enters with its root node, an NFS-e with the declaration element of
// InfNfse. If the inner group is missing, the node given is itself taken as the declaration.
void TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(No ANode) {
    namespace d = ra2::InfDeclaracaoPrestacaoServico;
    No inf = la::filho(ANode, d::grupo);
    if (!inf)
        inf = ANode;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    LerRps(inf);
    // The competence of InfNfse, when valid, wins over the declared one. For an RPS, the
    // declaration is the only place it is read from.
    if (!n.Competencia.isValid())
        n.Competencia = LerCompetencia(inf);
    // The list is read before the single service. When a Servico also stands directly under the
    // declaration, LerServico runs last and its service-level codes and texts replace those left
    // by the items.
    LerListaServicos(inf);
    LerServico(inf);
    if (const No pr = la::filho(inf, ra2::Prestador::grupo))
        LerIdentificacaoPrestador(pr);
    LerTomadorServico(inf);
    n.DataFatoGerador = dia2(inf, Campo{"#1", "DataFatoGerador", TRUVeTipoCampo::tcDat, 10, 10, 0, 1, ""});
    LerIntermediarioServico(inf);
    LerConstrucaoCivil(inf);
    // The descriptive codes of an issued note never lose it: one its table does not know is an alert.
    const la::AlertaCodigo alerta = AlertaDaNota();
    // The fallback passed is the value already in the note, whereas the nature of the operation
    // and the two yes/no codes below fall back to fixed values: noNenhum and snNao.
    n.RegimeEspecialTributacao = la::codigoDaNota(
        inf, d::RegimeEspecialTributacao.campo,
        [&p](bool& ok, const QString& t) { return p.StrToRegimeEspecialTributacao(ok, t); },
        n.RegimeEspecialTributacao, alerta);
    n.NaturezaOperacao = la::codigoDaNota(
        inf, d::NaturezaOperacao.campo,
        [](bool& ok, const QString& t) { return StrToNaturezaOperacao(ok, t); },
        TnfseNaturezaOperacao::noNenhum, alerta);
    const auto simNao = [&p](bool& ok, const QString& t) { return p.StrToSimNao(ok, t); };
    n.OptanteSimplesNacional =
        la::codigoDaNota(inf, d::OptanteSimplesNacional.campo, simNao, TnfseSimNao::snNao, alerta);
    n.IncentivadorCultural =
        la::codigoDaNota(inf, d::IncentivoFiscal.campo, simNao, TnfseSimNao::snNao, alerta);
    n.DataPagamento = dia2(inf, d::DataPagamento.campo);
    // Fills a text only if InfNfse has not already given it. The literal escaped br mark becomes
    // the note's line-break marker before SemQuebras runs, so both kinds of break get the same
    // treatment.
    const auto complementar = [&](QString& destino, const Campo& c) {
        if (!destino.isEmpty())
            return;
        QString t = la::texto(inf, c);
        t.replace(QStringLiteral("&lt;br&gt;"), FpQuebradeLinha);
        destino = SemQuebras(t);
    };
    complementar(n.InformacoesComplementares, d::InformacoesComplementares.campo);
    complementar(n.OutrasInformacoes, d::OutrasInformacoes.campo);
}

// Accepts the RPS data in its own Rps group or directly under the node given, so the same code
// serves a nested and a flat declaration.
void TNFSeR_ABRASFv2::LerRps(No ANode) {
    No rps = la::filho(ANode, ra2::Rps::grupo);
    if (!rps)
        rps = ANode;
    TNFSe& n = *NFSe;
    LerIdentificacaoRps(rps);
    n.DataEmissaoRps = LerDataEmissaoRps(rps);
    // The status is converted only when the element exists; otherwise StatusRps keeps its value
    // and the note is not marked cancelled on its account.
    if (la::filho(rps, ra2::Rps::Status.campo.tag)) {
        IRUVeNFSeXProvider& p = Provider();
        n.StatusRps = la::codigo(
            rps, ra2::Rps::Status.campo, [&p](bool& ok, const QString& t) { return p.StrToStatusRPS(ok, t); },
            n.StatusRps);
        // For an RPS this settles the situation. For an NFS-e with a Confirmacao group,
        // LerConfirmacao first sets it back to snNormal and then consults StatusRps again, so the
        // cancellation is not lost.
        if (n.StatusRps == TStatusRPS::srCancelado)
            n.SituacaoNfse = TStatusNFSe::snCancelado;
    }
    LerRpsSubstituido(rps);
}

// Called for InfNfse and again from LerRps. A missing group leaves the earlier identification
// intact, while a present one replaces number, series and type together.
void TNFSeR_ABRASFv2::LerIdentificacaoRps(No ANode) {
    namespace i = ra2::IdentificacaoRps;
    const No g = la::filho(ANode, i::grupo);
    if (!g)
        return;
    IRUVeNFSeXProvider& p = Provider();
    NFSe->IdentificacaoRps.Numero = la::texto(g, i::Numero.campo);
    NFSe->IdentificacaoRps.Serie = la::texto(g, i::Serie.campo);
    // The fallback type is whatever the provider's own table returns for an empty code, so a city
    // can have its own default. semTipo only satisfies the signature and is not read.
    bool semTipo = false;
    NFSe->IdentificacaoRps.Tipo = la::codigo(
        g, i::Tipo.campo, [&p](bool& ok, const QString& t) { return p.StrToTipoRPS(ok, t); },
        p.StrToTipoRPS(semTipo, QString()));
}

void TNFSeR_ABRASFv2::LerRpsSubstituido(No ANode) {
    namespace s = ra2::RpsSubstituido;
    const No g = la::filho(ANode, s::grupo);
    if (!g)
        return;
    IRUVeNFSeXProvider& p = Provider();
    NFSe->RpsSubstituido.Numero = la::texto(g, s::Numero.campo);
    NFSe->RpsSubstituido.Serie = la::texto(g, s::Serie.campo);
    bool semTipo = false;
    NFSe->RpsSubstituido.Tipo = la::codigo(
        g, s::Tipo.campo, [&p](bool& ok, const QString& t) { return p.StrToTipoRPS(ok, t); },
        p.StrToTipoRPS(semTipo, QString()));
}

void TNFSeR_ABRASFv2::LerListaServicos(No ANode) {
    if (const No l = la::filho(ANode, lr2::ListaServicos))
        LerItemListaServicos(l);
}

// Adds one item to the note for each Servico child, with its amounts, code and description. The
// codes, municipality and retention go to the service itself, which all the items share.
void TNFSeR_ABRASFv2::LerItemListaServicos(No ANode) {
    namespace s = ra2::Servico;
    namespace v = ra2::Valores;
    TDadosServico& sv = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    for (const No item : talvex::dfe::filhosQualquerNs(ANode, QString::fromLatin1(s::grupo.nome))) {
        TItemServicoCollectionItem* it = sv.ItemServico.New();
        // The quantity is not read from the XML. With 1, a ValorServicos of 150.00 becomes both
        // the unit value and the total; an item without a Valores group keeps the quantity but
        // gets no amounts.
        it->Quantidade = 1;
        if (const No val = la::filho(item, v::grupo)) {
            it->ValorUnitario = la::decimal(val, v::ValorServicos.campo);
            it->ValorDeducoes = la::decimal(val, v::ValorDeducoes.campo);
            it->ValorISS = la::decimal(val, v::ValorIss.campo);
            it->Aliquota = NormatizarAliquota(la::decimal(val, v::Aliquota.campo));
            it->BaseCalculo =
                la::decimal(val, Campo{"#1", "BaseCalculo", TRUVeTipoCampo::tcDe2, 1, 15, 0, 1, ""});
            it->ValorTotal = it->Quantidade * it->ValorUnitario;
        }
        it->ItemListaServico = CompletarItemListaServico(la::texto(item, s::ItemListaServico.campo));
        it->CodigoCnae = la::texto(item, s::CodigoCnae.campo);
        it->Descricao = SemQuebras(la::texto(item, s::Discriminacao));
        sv.CodigoTributacaoMunicipio = la::texto(item, s::CodigoTributacaoMunicipio);
        sv.CodigoServicoNacional = la::texto(item, s::CodigoServicoNacional.campo);
        sv.CodigoNBS = la::texto(item, s::CodigoNbs.campo);
        sv.CodigoMunicipio = la::texto(item, s::CodigoMunicipio);
        sv.CodigoPais = la::inteiro(item, s::CodigoPais.campo);
        sv.ExigibilidadeISS = la::codigo(
            item, s::ExigibilidadeISS.campo,
            [&p](bool& ok, const QString& t) { return p.StrToExigibilidadeISS(ok, t); }, sv.ExigibilidadeISS);
        sv.MunicipioIncidencia = la::inteiro(item, s::MunicipioIncidencia.campo);
        sv.NumeroProcesso = la::texto(item, s::NumeroProcesso.campo);
        sv.InfAdicional = la::texto(item, s::InfAdicional.campo);
        AtribuirIssRetido(la::texto(item, s::IssRetido.campo));
        CalcularDerivados(false);
    }
}

// Reads the single service group, then derives the net value, the retained ISS and the place
// names. It returns early when the group is missing, so nothing is derived in that case.
void TNFSeR_ABRASFv2::LerServico(No ANode) {
    namespace s = ra2::Servico;
    No g = la::filho(ANode, s::grupo);
    if (!g)
        return;
    // Some documents wrap the fields in one more element, tcDadosServico. When it is there, every
    // later lookup starts from it.
    if (const No interno = la::filho(g, lr2::tcDadosServico))
        g = interno;
    TDadosServico& sv = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    // Amounts come first: CalcularDerivados at the end needs them, and the Valores group gets to
    // give the retention before the service level is asked.
    LerValores(g);
    QString item = la::texto(g, s::ItemListaServico.campo);
    // Without a service list item, the municipal tax code stands in for it, passed through
    // SomenteDigitos. The completed code is what BuscarDescricaoServico is given, so completion
    // must come before the description lookup.
    if (item.isEmpty())
        item = SomenteDigitos(la::texto(g, s::CodigoTributacaoMunicipio));
    sv.ResponsavelRetencao = la::codigoDaNota(
        g, s::ResponsavelRetencao.campo,
        [&p](bool& ok, const QString& t) { return p.StrToResponsavelRetencao(ok, t); },
        TnfseResponsavelRetencao::rtNenhum, AlertaDaNota());
    sv.ItemListaServico = CompletarItemListaServico(item);
    sv.xItemListaServico = BuscarDescricaoServico(sv.ItemListaServico);
    sv.CodigoCnae = la::texto(g, s::CodigoCnae.campo);
    sv.CodigoTributacaoMunicipio = la::texto(g, s::CodigoTributacaoMunicipio);
    sv.CodigoServicoNacional = la::texto(g, s::CodigoServicoNacional.campo);
    sv.CodigoNBS = la::texto(g, s::CodigoNbs.campo);
    sv.Discriminacao = SemQuebras(la::texto(g, s::Discriminacao));
    LerItensDiscriminacao(sv.Discriminacao);
    sv.CodigoMunicipio = la::texto(g, s::CodigoMunicipio);
    if (sv.CodigoMunicipio.isEmpty())
        sv.CodigoMunicipio = la::texto(g, lr2::Servico::MunicipioPrestacaoServico);
    // The name is rebuilt from the code each time, so one left by an earlier read cannot outlive
    // it. A city found as Campinas in SP gives "Campinas/SP"; with no code the field stays empty.
    sv.MunicipioPrestacaoServico.clear();
    if (!sv.CodigoMunicipio.isEmpty()) {
        QString uf, nome;
        BuscarUFNomeMunicipio(sv.CodigoMunicipio.toInt(), uf, nome);
        sv.MunicipioPrestacaoServico = nome + QLatin1Char('/') + uf;
    }
    sv.CodigoPais = LerCodigoPaisServico(g);
    sv.ExigibilidadeISS = la::codigoDaNota(
        g, s::ExigibilidadeISS.campo,
        [&p](bool& ok, const QString& t) { return p.StrToExigibilidadeISS(ok, t); }, sv.ExigibilidadeISS,
        AlertaDaNota());
    sv.IdentifNaoExigibilidade = la::texto(g, s::IdentifNaoExigibilidade.campo);
    sv.MunicipioIncidencia = la::inteiro(g, s::MunicipioIncidencia.campo);
    sv.xMunicipioIncidencia.clear();
    // A code of zero or less means no municipality of incidence was given; the name then stays
    // cleared and the table is not consulted.
    if (sv.MunicipioIncidencia > 0) {
        QString uf, nome;
        BuscarUFNomeMunicipio(sv.MunicipioIncidencia, uf, nome);
        sv.xMunicipioIncidencia = nome + QLatin1Char('/') + uf;
    }
    sv.NumeroProcesso = la::texto(g, s::NumeroProcesso.campo);
    // The last of the three places for the retention, after InfNfse and the Valores group. It must
    // be settled before the next step, which moves the ISS amount according to it.
    if (sv.Valores.IssRetido == TnfseSituacaoTributaria::stNenhum)
        AtribuirIssRetido(la::texto(g, s::IssRetido.campo));
    CalcularDerivados(true);
    NFSe->TipoRecolhimento = p.SituacaoTributariaDescricao(sv.Valores.IssRetido);
}

// Derives the retained ISS, the federal total, the net value and the note total. Example: services
// 1000.00, PIS 6.50, COFINS 30.00 and ISS 50.00 retained give federal retentions of 36.50, a net
// value of 913.50 and a note total of 1000.00.
void TNFSeR_ABRASFv2::CalcularDerivados(bool comTaxaTurismo) {
    TValores& v = NFSe->Servico.Valores;
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) {
        // The ISS is moved, not copied: with 50.00 retained, ValorIssRetido becomes 50.00 and
        // ValorIss 0. The net value below subtracts only the retained amount, so ISS that is not
        // retained does not lower it.
        v.ValorIssRetido = v.ValorIss;
        v.ValorIss = 0;
    } else {
        v.ValorIssRetido = 0;
    }
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll + v.ValorCpp;
    const double liquido = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                           v.DescontoIncondicionado - v.DescontoCondicionado;
    // A net value from the document is kept only if it does not exceed the computed one. With
    // 913.50 computed, 900.00 stays, while 950.00 or 0 is replaced by 913.50.
    if (v.ValorLiquidoNfse == 0 || v.ValorLiquidoNfse > liquido)
        v.ValorLiquidoNfse = liquido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado +
                             (comTaxaTurismo ? double(v.ValorTaxaTurismo) : 0.0);
}

// Reads the declared amounts around those the city may already have given. Fields read through
// seZero keep an issued value, while ValorServicos, the deductions, the discounts and
// OutrasRetencoes are always taken from this group.
void TNFSeR_ABRASFv2::LerValores(No ANode) {
    namespace v = ra2::Valores;
    const No g = la::filho(ANode, v::grupo);
    if (!g)
        return;
    TValores& x = NFSe->Servico.Valores;
    TValoresNfse& vn = NFSe->ValoresNfse;
    IRUVeNFSeXProvider& p = Provider();
    // Zero counts as not yet read. An issued ValorIss of 20.00 survives a declared 18.00, but an
    // issued 0 is replaced by the 18.00.
    const auto seZero = [&](DecimalExato& destino, const Campo& c) {
        if (destino == 0)
            destino = la::decimal(g, c);
    };
    // Passes the present flag as the fallback for the conversion, so no fixed yes or no is imposed
    // here.
    const auto retido = [&](TnfseSimNao& destino, const Campo& c) {
        destino = la::codigo(
            g, c, [&p](bool& ok, const QString& t) { return p.StrToSimNao(ok, t); }, destino);
    };
    x.ValorServicos = la::decimal(g, v::ValorServicos.campo);
    // Some groups give only the net value; it then stands for the value of the services, from
    // which the derived totals start.
    if (x.ValorServicos == 0)
        x.ValorServicos = la::decimal(g, ra2::ValoresNfse::ValorLiquidoNfse);
    x.ValorDeducoes = la::decimal(g, v::ValorDeducoes.campo);
    seZero(x.AliquotaPis, v::AliquotaPis.campo);
    retido(x.RetidoPis, v::RetidoPis.campo);
    seZero(x.ValorPis, v::ValorPis.campo);
    seZero(x.AliquotaCofins, v::AliquotaCofins.campo);
    retido(x.RetidoCofins, v::RetidoCofins.campo);
    seZero(x.ValorCofins, v::ValorCofins.campo);
    seZero(x.AliquotaInss, v::AliquotaInss.campo);
    retido(x.RetidoInss, v::RetidoInss.campo);
    seZero(x.ValorInss, v::ValorInss.campo);
    seZero(x.AliquotaIr, v::AliquotaIr.campo);
    retido(x.RetidoIr, v::RetidoIr.campo);
    seZero(x.ValorIr, v::ValorIr.campo);
    seZero(x.AliquotaCsll, v::AliquotaCsll.campo);
    retido(x.RetidoCsll, v::RetidoCsll.campo);
    seZero(x.ValorCsll, v::ValorCsll.campo);
    seZero(x.ValorIss, v::ValorIss.campo);
    seZero(x.AliquotaCpp, v::AliquotaCpp.campo);
    retido(x.RetidoCpp, v::RetidoCpp.campo);
    seZero(x.ValorCpp, v::ValorCpp.campo);
    x.OutrasRetencoes = la::decimal(g, v::OutrasRetencoes.campo);
    // The writer's name and the one some cities use.
    x.ValorTotalTributos = la::decimal(g, v::ValTotTributos.campo);
    if (x.ValorTotalTributos == 0)
        x.ValorTotalTributos = la::decimal(g, v::ValTotTributos.campo.comTag("ValorTotTributos"));
    // The test is on the issued copy in ValoresNfse. When the city gave a base, both copies were
    // set by LerValoresNfse and stay; otherwise both take the declared one. The net value below
    // follows the same rule.
    if (vn.BaseCalculo == 0) {
        x.BaseCalculo = la::decimal(g, ra2::ValoresNfse::BaseCalculo);
        vn.BaseCalculo = x.BaseCalculo;
    }
    // Copied here because CalcularDerivados, which runs later, sets the service's ValorIss to 0
    // when the tax is retained.
    if (vn.ValorIss == 0)
        vn.ValorIss = x.ValorIss;
    seZero(x.Aliquota, v::Aliquota.campo);
    x.Aliquota = NormatizarAliquota(x.Aliquota);
    if (vn.ValorLiquidoNfse == 0) {
        x.ValorLiquidoNfse = la::decimal(g, ra2::ValoresNfse::ValorLiquidoNfse);
        vn.ValorLiquidoNfse = x.ValorLiquidoNfse;
    }
    x.DescontoCondicionado = la::decimal(g, v::DescontoCondicionado.campo);
    x.DescontoIncondicionado = la::decimal(g, v::DescontoIncondicionado.campo);
    if (x.IssRetido == TnfseSituacaoTributaria::stNenhum)
        AtribuirIssRetido(la::texto(g, ra2::Servico::IssRetido.campo));
    seZero(x.ValorTaxaTurismo, v::ValorTTS.campo);
}

void TNFSeR_ABRASFv2::LerPrestadorServico(No ANode) {
    const No g = la::filho(ANode, lr2::PrestadorServico);
    if (!g)
        return;
    // The identification may sit in its own child or directly in this group. The name assigned
    // afterwards by LerDadosPrestador is the one that stays.
    LerIdentificacaoPrestador(g);
    LerDadosPrestador(g);
}

void TNFSeR_ABRASFv2::LerDadosPrestador(No g) {
    TDadosPrestador& x = NFSe->Prestador;
    x.RazaoSocial = la::semAmp(la::texto(g, ra2::Prestador::RazaoSocial.campo));
    x.NomeFantasia = la::texto(g, campos::abrasf1::PrestadorServico::NomeFantasia);
    LerEnderecoPrestador(g, QString::fromLatin1(ra2::Endereco::grupo.nome));
    if (const No c = la::filho(g, ra2::Contato::grupo)) {
        x.Contato.Telefone = la::texto(c, ra2::Contato::Telefone.campo);
        x.Contato.Email = la::texto(c, ra2::Contato::Email.campo);
    }
}

// Serves the issued PrestadorServico group and the declared Prestador group. The document and
// municipal registration are assigned on each call, so the declaration's replace the issued ones.
void TNFSeR_ABRASFv2::LerIdentificacaoPrestador(No ANode) {
    No g = la::filho(ANode, campos::leitura::IdentificacaoPrestador);
    if (!g)
        g = ANode;
    TDadosPrestador& x = NFSe->Prestador;
    x.IdentificacaoPrestador.CpfCnpj = documento2(g, true);
    x.IdentificacaoPrestador.InscricaoMunicipal = la::texto(g, ra2::Prestador::InscricaoMunicipal.campo);
    // Only fills a gap: the name from the issued PrestadorServico is not replaced by the one in
    // the declaration.
    if (x.RazaoSocial.isEmpty())
        x.RazaoSocial = la::semAmp(la::texto(g, ra2::Prestador::RazaoSocial.campo));
}

// The tag is a parameter because the address occurs under two names: one directly in InfNfse, the
// other inside the provider's group. When the element is missing, an address already read is left
// alone.
void TNFSeR_ABRASFv2::LerEnderecoPrestador(No ANode, const QString& aTag) {
    namespace e = ra2::Endereco;
    const No g = ANode ? talvex::dfe::filhoQualquerNs(ANode, aTag) : nullptr;
    if (!g)
        return;
    TEndereco& x = NFSe->Prestador.Endereco;
    x.Endereco = la::texto(g, e::Endereco.campo);
    if (x.Endereco.isEmpty())
        x.Endereco = la::texto(g, e::Logradouro.campo);
    x.Numero = la::texto(g, e::Numero.campo);
    x.Complemento = la::texto(g, e::Complemento.campo);
    x.Bairro = la::texto(g, e::Bairro.campo);
    x.CodigoMunicipio = la::texto(g, e::CodigoMunicipio.campo);
    x.UF = la::texto(g, e::Uf.campo);
    x.CodigoPais = la::inteiro(g, e::CodigoPais.campo);
    x.CEP = la::texto(g, e::Cep);
    QString uf, nome;
    BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, nome);
    x.xMunicipio = nome;
    // The state written in the document wins; the one found through the city code only fills a
    // blank. The city name, by contrast, is taken from the lookup and not from the XML.
    if (x.UF.isEmpty())
        x.UF = uf;
}

void TNFSeR_ABRASFv2::LerTomadorServico(No ANode) {
    const No g = la::filho(ANode, lr2::Tomador);
    if (!g)
        return;
    TDadosTomador& x = NFSe->Tomador;
    x.RazaoSocial = la::semAmp(la::texto(g, ra2::Tomador::RazaoSocial.campo));
    x.IdentificacaoTomador.Nif = la::texto(g, ra2::Tomador::NifTomador.campo);
    // The identification may hold its own address and contact, which are read first. The ones
    // directly under the taker come next and overwrite them when both exist.
    LerIdentificacaoTomador(g);
    LerEnderecoTomador(g);
    LerContatoTomador(g);
}

void TNFSeR_ABRASFv2::LerIdentificacaoTomador(No ANode) {
    const No g = la::filho(ANode, ra2::IdentificacaoTomador::grupo);
    if (!g)
        return;
    TDadosTomador& x = NFSe->Tomador;
    x.IdentificacaoTomador.CpfCnpj = documento2(g, false);
    x.IdentificacaoTomador.InscricaoMunicipal =
        la::texto(g, ra2::IdentificacaoTomador::InscricaoMunicipal.campo);
    x.IdentificacaoTomador.InscricaoEstadual =
        la::texto(g, ra2::IdentificacaoTomador::InscricaoEstadual.campo);
    // Used by layouts that put the name inside the identification; a name already read from the
    // taker's group is kept.
    if (x.RazaoSocial.isEmpty())
        x.RazaoSocial = la::semAmp(la::texto(g, ra2::Tomador::RazaoSocial.campo));
    LerEnderecoTomador(g);
    LerContatoTomador(g);
}

// Reads the domestic address and then the foreign one on top of it. Either group may be missing,
// and with neither the address is unchanged.
void TNFSeR_ABRASFv2::LerEnderecoTomador(No ANode) {
    namespace e = ra2::Endereco;
    TEndereco& x = NFSe->Tomador.Endereco;
    if (const No g = la::filho(ANode, e::grupo)) {
        x.Endereco = la::texto(g, e::Endereco.campo);
        if (x.Endereco.isEmpty())
            x.Endereco = la::texto(g, e::Logradouro.campo);
        x.Numero = la::texto(g, e::Numero.campo);
        x.Complemento = la::texto(g, e::Complemento.campo);
        x.Bairro = la::texto(g, e::Bairro.campo);
        x.CodigoMunicipio = la::texto(g, e::CodigoMunicipio.campo);
        x.UF = la::texto(g, e::Uf.campo);
        x.CEP = la::texto(g, e::Cep);
        QString uf, nome;
        BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, nome);
        x.xMunicipio = nome;
        x.CodigoPais = LerCodigoPaisTomador(g);
        if (x.UF.isEmpty())
            x.UF = uf;
    }
    // Read second so that it overrides the domestic data: a non-empty full address replaces the
    // street, and the country code is replaced as soon as the group exists.
    if (const No g = la::filho(ANode, ra2::EnderecoExterior::grupo)) {
        const QString rua = la::texto(g, ra2::EnderecoExterior::EnderecoCompletoExterior.campo);
        if (!rua.isEmpty())
            x.Endereco = rua;
        x.CodigoPais = la::inteiro(g, ra2::EnderecoExterior::CodigoPais.campo);
        // A country code above zero other than 1058 forces the state to "EX", over any state read
        // above. With 1058 or 0 the state stays as it was.
        if (x.CodigoPais > 0 && x.CodigoPais != 1058)
            x.UF = QStringLiteral("EX");
    }
}

void TNFSeR_ABRASFv2::LerContatoTomador(No ANode) {
    const No g = la::filho(ANode, ra2::Contato::grupo);
    if (!g)
        return;
    NFSe->Tomador.Contato.Telefone = la::texto(g, ra2::Contato::Telefone.campo);
    NFSe->Tomador.Contato.Email = la::texto(g, ra2::Contato::Email.campo);
}

void TNFSeR_ABRASFv2::LerIntermediarioServico(No ANode) {
    const No g = la::filho(ANode, ra2::Intermediario::grupo);
    if (!g)
        return;
    TDadosIntermediario& x = NFSe->Intermediario;
    // The document and registration need the identification child; the name and city code are read
    // from the intermediary's group even without it.
    if (const No id = la::filho(g, ra2::IdentificacaoIntermediario::grupo)) {
        x.Identificacao.CpfCnpj = documento2(id, false);
        x.Identificacao.InscricaoMunicipal =
            la::texto(id, ra2::IdentificacaoIntermediario::InscricaoMunicipal.campo);
    }
    x.RazaoSocial = la::texto(g, ra2::Intermediario::RazaoSocial.campo);
    x.CodigoMunicipio = la::texto(g, ra2::Intermediario::CodigoMunicipio.campo);
}

void TNFSeR_ABRASFv2::LerConstrucaoCivil(No ANode) {
    const No g = la::filho(ANode, ra2::ConstrucaoCivil::grupo);
    if (!g)
        return;
    NFSe->ConstrucaoCivil.CodigoObra = la::texto(g, ra2::ConstrucaoCivil::CodigoObra);
    NFSe->ConstrucaoCivil.Art = la::texto(g, ra2::ConstrucaoCivil::Art);
}

void TNFSeR_ABRASFv2::LerOrgaoGerador(No ANode) {
    const No g = la::filho(ANode, ra2::OrgaoGerador::grupo);
    if (!g)
        return;
    NFSe->OrgaoGerador.CodigoMunicipio = la::texto(g, ra2::OrgaoGerador::CodigoMunicipio);
    NFSe->OrgaoGerador.Uf = la::texto(g, ra2::OrgaoGerador::Uf);
}

void TNFSeR_ABRASFv2::LerNfseCancelamento(No ANode) {
    if (const No g = la::filho(ANode, rr::cancelamento::NfseCancelamento))
        LerConfirmacao(g);
}

// Reads the confirmed cancellation and decides the note's situation again. Without a Confirmacao
// group it returns before the reset below, so a situation set by LerRps stands.
void TNFSeR_ABRASFv2::LerConfirmacao(No ANode) {
    const No conf = la::filho(ANode, ra2::Confirmacao::grupo);
    if (!conf)
        return;
    TNFSe& n = *NFSe;
    TConfirmacaoCancelamento& c = n.NfseCancelamento;
    c.ID = talvex::dfe::atributo(conf, "Id");
    if (const No inf = la::filho(la::filho(conf, rr::cancelamento::Pedido),
                                 rr::cancelamento::InfPedidoCancelamento::nome)) {
        if (const No id = la::filho(inf, ra2::IdentificacaoNfse::grupo)) {
            TIdentificacaoNfse& i = c.Pedido.IdentificacaoNfse;
            i.Numero = la::texto(id, ra2::IdentificacaoNfse::Numero);
            i.Cnpj = documento2(id, true);
            i.InscricaoMunicipal = la::texto(id, ra2::IdentificacaoNfse::InscricaoMunicipal);
            i.CodigoMunicipio = la::texto(id, ra2::IdentificacaoNfse::CodigoMunicipio);
        }
        c.Pedido.CodigoCancelamento = la::texto(inf, ra2::Confirmacao::CodigoCancelamento);
    }
    // Starts again from normal, so only the evidence below can mark the note cancelled: a valid
    // date in either place, or a cancelled RPS status.
    n.SituacaoNfse = TStatusNFSe::snNormal;
    if (const No inf = la::filho(conf, rr::cancelamento::InfConfirmacaoCancelamento::nome)) {
        // Accepts "true" in any letter case, or "1"; anything else, a missing element included,
        // gives false. The situation is decided by the dates and does not depend on this flag.
        c.Sucesso =
            la::texto(inf, ra2::Confirmacao::Sucesso).compare(QStringLiteral("true"), Qt::CaseInsensitive) ==
                0 ||
            la::texto(inf, ra2::Confirmacao::Sucesso) == QStringLiteral("1");
        c.DataHora = LerDataHora(inf);
        if (c.DataHora.isValid())
            n.SituacaoNfse = TStatusNFSe::snCancelado;
    }
    // A date given only inside the confirmation is kept: a missing DataHora here replaces nothing.
    const QDateTime direta = LerDataHoraCancelamento(conf);
    // A date directly under Confirmacao takes precedence over the inner one. If only the inner one
    // exists, it stays in DataHora and has already marked the note cancelled.
    if (direta.isValid())
        c.DataHora = direta;
    // The RPS status is consulted again because the reset above wiped the mark LerRps may have
    // made from it.
    if (direta.isValid() || n.StatusRps == TStatusRPS::srCancelado)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
}

void TNFSeR_ABRASFv2::LerNfseSubstituicao(No ANode) {
    const No s =
        la::filho(la::filho(ANode, rr::substituicao::NfseSubstituicao), ra2::SubstituicaoNfse::grupo);
    if (!s)
        return;
    NFSe->NfseSubstituidora = la::texto(s, ra2::SubstituicaoNfse::NfseSubstituidora);
    // Only a number for the replacing note marks this one as replaced. An empty one leaves the
    // situation set by the cancellation.
    if (!NFSe->NfseSubstituidora.isEmpty())
        NFSe->SituacaoNfse = TStatusNFSe::snSubstituido;
}

// Takes only the CST key from the tribFederal section, leaving the section's other keys unread.
// Without the section the note is untouched and no fault is raised.
void TNFSeR_ABRASFv2::LerIniTribFederal(TCustomIniFile& AINIRec) {
    const QString secao = QStringLiteral("tribFederal");
    if (!AINIRec.SectionExists(secao))
        return;
    // The CST key of the federal table, so its conversion and its message are the INI form's own.
    static const ini::Campos<TNFSe> cst = [] {
        ini::Campos<TNFSe> c;
        for (const ini::CampoIni<TNFSe>& f : ini::campostribFederal())
            if (qstrcmp(f.chave, "CST") == 0)
                c.push_back(f);
        return c;
    }();
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    // Faults found while converting are collected here and handed over together once the section
    // has been read.
    QStringList erros;
    ini::lerCampos(AINIRec, secao, *NFSe, cst, ctx, erros);
    fecharLeituraIni(erros);
}

} // namespace talvex::nfse
