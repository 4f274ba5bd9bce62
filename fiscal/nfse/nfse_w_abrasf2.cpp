/*
 * Builds the "Rps" document whose single child, "InfDeclaracaoPrestacaoServico", declares the
 * service of the note in NFSe. GerarXml sets the switches that depend on VersaoNFSe and then
 * starts a chain of group methods, whose call order is the element order of the result. Inside
 * "Servico" the order is data instead: OrdemServico lists the elements and GerarElementoServico
 * writes them one at a time. Occurrence settings decide whether a field is written (1 required, 0
 * optional, -1 left out), and hooks returning null or an empty list mark the places for municipal
 * additions. Building is not free of side effects, since GerarRps can fill in a date of the note.
 */
#include "fiscal/nfse/nfse_w_abrasf2.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_intermediario.h"
#include "fiscal/nfse/campos_abrasf2_prestador.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace wa2 = campos::abrasf2;

TNFSeW_ABRASFv2::TNFSeW_ABRASFv2(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASF(AOwner, ini::abrasf::V2) {
    // Virtual calls made from a constructor stop at the class being built, so a municipal override
    // does not run here. The derived constructor must apply its changes once this one is done.
    TNFSeW_ABRASFv2::DefinirConfiguracao();
}

void TNFSeW_ABRASFv2::DefinirConfiguracao() {
    // General settings first, since the lines below replace some of them with the defaults of this
    // layout.
    TNFSeWClass::DefinirConfiguracao();
    FormatoEmissao = TRUVeTipoCampo::tcDat;
    FormatoCompetencia = TRUVeTipoCampo::tcDat;
    // GerarTagServicos turned off reduces "Servico" to its "Valores" group; GerarTagRps turned off
    // drops the inner "Rps" even when the note has an RPS number.
    GerarTagServicos = GerarIDDeclaracao = GerarTagRps = true;
    GerarTagNifTomador = GerarEnderecoExterior = false;
    GerarAtividadeEventoAposConstrucaoCivil = GerarAtividadeEventoAposIncentivoFiscal = false;
    // The names of these two groups are settings because a city may call them something else;
    // GerarTomador and GerarIntermediario open their groups with them.
    TagTomador = QStringLiteral("Tomador");
    TagIntermediario = QStringLiteral("Intermediario");
    using E = TElementoServico;
    // An element missing from this list is not written, whatever its occurrence says:
    // esIdentifNaoExigibilidade, for one, has a case in GerarElementoServico but must be added
    // here by the writer that wants it. Entries ending in _1 and _2 are two possible places for
    // one value. By default the second places of Discriminacao, CodigoMunicipio and
    // CodigoTributacaoMunicipio are off.
    OrdemServico = {E::esIssRetido,
                    E::esResponsavelRetencao,
                    E::esItemListaServico,
                    E::esCodigoCnae,
                    E::esCodigoTributacaoMunicipio_1,
                    E::esDiscriminacao_1,
                    E::esCodigoMunicipio_1,
                    E::esCodigoTributacaoMunicipio_2,
                    E::esCodigoServicoNacional,
                    E::esCodigoNbs,
                    E::esDiscriminacao_2,
                    E::esCodigoMunicipio_2,
                    E::esCodigoPais,
                    E::esExigibilidadeISS,
                    E::esOutrasInformacoes,
                    E::esMunicipioIncidencia,
                    E::esNumeroProcesso,
                    E::esInfAdicional,
                    E::esListaItensServico};

    // The reference to the base makes the next assignment replace only the occurrence settings. It
    // has to come before the two loops, which would otherwise be undone; settings named in neither
    // loop keep the initial value of TOcorrenciasABRASFv2.
    TOcorrenciasABRASFv2& o = *this;
    o = TOcorrenciasABRASFv2();
    // The fields that are required by default: an empty value in one of them earns an alert.
    for (int* p : {&NrOcorrIssRetido, &NrOcorrOptanteSimplesNacional, &NrOcorrIncentCultural,
                   &NrOcorrCompetencia, &NrOcorrSerieRPS, &NrOcorrTipoRPS, &NrOcorrDiscriminacao_1,
                   &NrOcorrExigibilidadeISS, &NrOcorrCodigoMunic_1})
        *p = 1;
    // The fields that are left out by default. A municipal writer turns one on by setting it to 0
    // or 1 after this method has run. NrOcorrCodigoMunicInterm is a special case, because GerarXml
    // sets it again from the version.
    for (int* p : {&NrOcorrCodTribMun_2,
                   &NrOcorrDiscriminacao_2,
                   &NrOcorrNaturezaOperacao,
                   &NrOcorrIdCidade,
                   &NrOcorrValorTotalRecebido,
                   &NrOcorrInscEstTomador_1,
                   &NrOcorrInscEstTomador_2,
                   &NrOcorrOutrasInformacoes,
                   &NrOcorrOutrasInformacoes_2,
                   &NrOcorrTipoNota,
                   &NrOcorrSiglaUF,
                   &NrOcorrEspDoc,
                   &NrOcorrSerieTal,
                   &NrOcorrFormaPag,
                   &NrOcorrNumParcelas,
                   &NrOcorrBaseCalcCRS,
                   &NrOcorrIrrfInd,
                   &NrOcorrRazaoSocialPrest,
                   &NrOcorrPercCargaTrib,
                   &NrOcorrValorCargaTrib,
                   &NrOcorrPercCargaTribMun,
                   &NrOcorrValorCargaTribMun,
                   &NrOcorrPercCargaTribEst,
                   &NrOcorrValorCargaTribEst,
                   &NrOcorrInformacoesComplemetares,
                   &NrOcorrValTotTrib,
                   &NrOcorrTipoLogradouro,
                   &NrOcorrLogradouro,
                   &NrOcorrDDD,
                   &NrOcorrTipoTelefone,
                   &NrOcorrProducao,
                   &NrOcorrAtualizaTomador,
                   &NrOcorrCepTomador_2,
                   &NrOcorrTomadorExterior,
                   &NrOcorrCodigoMunic_2,
                   &NrOcorrCodigoMunicInterm,
                   &NrOcorrID,
                   &NrOcorrToken,
                   &NrOcorrSenha,
                   &NrOcorrFraseSecreta,
                   &NrOcorrAliquotaPis,
                   &NrOcorrRetidoPis,
                   &NrOcorrAliquotaCofins,
                   &NrOcorrRetidoCofins,
                   &NrOcorrAliquotaInss,
                   &NrOcorrRetidoInss,
                   &NrOcorrAliquotaIr,
                   &NrOcorrRetidoIr,
                   &NrOcorrAliquotaCsll,
                   &NrOcorrAliquotaCpp,
                   &NrOcorrRetidoCsll,
                   &NrOcorrRetidoCpp,
                   &NrOcorrValorTTS,
                   &NrOcorrQuantDiarias,
                   &NrOcorrDataPagamento,
                   &NrOcorrValorCpp,
                   &NrOcorrInfAdicional})
        *p = -1;
}

// Resolves the occurrence at the time of writing, so settings changed after construction are
// honoured.
void TNFSeW_ABRASFv2::campo(GrupoWriter& g, const wa2::Elemento& e, const QVariant& valor) {
    g.campo(e.campo, valor, ocorrencias(e));
}

// Makes one detached element for the small methods such as GerarTipoRps, so that an override can
// swap a single element while the group around it stays untouched.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::campo(const wa2::Elemento& e, const QVariant& valor) {
    return talvex::dfe::escreverCampo(*this, e.campo, valor, ocorrencias(e));
}

// Gives the shortest form within 15 significant digits: 12.50 becomes "12.5" and 3.00 becomes "3".
// Zero gives "0", not an empty text. QString::number writes a point whatever the locale, which is
// why the separator is replaced afterwards.
QString TNFSeW_ABRASFv2::NumeroSimples(double valor) const {
    QString s = QString::number(valor, 'g', 15);
    // Opcoes is not callable on a const object; the cast is there just to read DecimalChar, and
    // nothing is changed through it.
    const QChar d = const_cast<TNFSeW_ABRASFv2*>(this)->Opcoes().DecimalChar;
    s.replace(QLatin1Char('.'), d);
    return s;
}

// Codes 0 and 1058 count as a taker at home and other codes as one abroad, so a country that was
// not filled in keeps the ordinary address.
bool TNFSeW_ABRASFv2::TomadorNoExterior() const {
    const int pais = NFSe->Tomador.Endereco.CodigoPais;
    return pais != 0 && pais != 1058;
}

// Starts from empty alerts and an empty document, so the writer can be used for one note after
// another. It returns true whatever alerts were raised; those are in ListaDeAlertas.
bool TNFSeW_ABRASFv2::GerarXml() {
    ListaDeAlertas().clear();
    // Runs on every call, so the version has the last word over what DefinirConfiguracao or a
    // municipal writer chose for these switches. Both ve203 and ve204 turn on the taker's NIF and
    // require the intermediary's city; the separate address group for a taker abroad is turned on
    // by ve204 alone.
    if (VersaoNFSe == TVersaoNFSe::ve203) {
        GerarTagNifTomador = true;
        NrOcorrCodigoMunicInterm = 1;
    } else if (VersaoNFSe == TVersaoNFSe::ve204) {
        GerarTagNifTomador = true;
        GerarEnderecoExterior = true;
        NrOcorrCodigoMunicInterm = 1;
    } else {
        GerarTagNifTomador = false;
        GerarEnderecoExterior = false;
        NrOcorrCodigoMunicInterm = -1;
    }

    Document().Clear();
    // GerarNSRps decides whether the root carries the namespace; the text of xmlns itself is not
    // tested here.
    No raiz = GerarNSRps ? CreateElement(QStringLiteral("Rps"), Provider().GetConfigMsgDados().XmlRps.xmlns,
                                         PrefixoPadrao)
                         : CreateElement(QStringLiteral("Rps"));
    Document().SetRoot(std::move(raiz));
    // Must come before the tree is built: both Discriminacao elements copy the note's text as it
    // is when "Servico" is written.
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        MontarDiscriminacaoItens();
    Document().Root()->AppendChild(GerarInfDeclaracaoPrestacaoServico());
    return true;
}

// An empty result means that the declaration group gets no namespace set on it; a municipal writer
// returns one here when its layout asks for it.
QString TNFSeW_ABRASFv2::ObterNameSpaceInfDeclaracao() {
    return QString();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico() {
    namespace d = wa2::InfDeclaracaoPrestacaoServico;
    GrupoWriter g(*this, QStringLiteral("InfDeclaracaoPrestacaoServico"));
    const QString ns = ObterNameSpaceInfDeclaracao();
    if (!ns.isEmpty())
        g.no()->SetNamespace(ns);
    // The declaration and the inner "Rps" share the single field InfID.ID. The attribute and the
    // Id element of the declaration are therefore written before GerarRps, which calls MontarIdRps
    // and reads the same field again.
    MontarIdDeclaracao();
    const QString identificador = Provider().GetConfigGeral().Identificador;
    if (!identificador.isEmpty() && GerarIDDeclaracao)
        g.no()->SetAttribute(identificador, NFSe->InfID.ID);
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();

    campo(g, d::Id, n.InfID.ID);
    // A declaration without an RPS number is valid input here: it goes on with the service data
    // and has no inner "Rps".
    if (!n.IdentificacaoRps.Numero.isEmpty() && GerarTagRps)
        g.anexar(GerarRps());
    g.anexar(GerarListaServicos());
    // The type follows FormatoCompetencia, while the occurrence still comes from the settings,
    // unlike the issue date in GerarRps, which is required by a literal 1.
    g.campo(d::Competencia.campo.comTipo(FormatoCompetencia, 10), n.Competencia, ocorrencias(d::Competencia));
    g.anexar(GerarServico());
    g.anexar(GerarGruposAposServico());
    g.anexar(GerarPrestador());
    g.anexar(GerarTomador());
    g.anexar(GerarGruposAposTomador());
    g.anexar(GerarIntermediario());
    g.anexar(GerarConstrucaoCivil());
    // The same GerarEvento hook is called from two places, here and after IncentivoFiscal, each
    // under its own switch. Both are off by default; a writer that turned on both would get the
    // group twice.
    if (GerarAtividadeEventoAposConstrucaoCivil)
        g.anexar(GerarEvento());
    // There is no test for an absent regime: the provider's text is handed over as it comes, and
    // the occurrence setting settles what happens when it is empty.
    campo(g, d::RegimeEspecialTributacao, p.RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao));
    campo(g, d::NaturezaOperacao, NaturezaOperacaoToStr(n.NaturezaOperacao));
    campo(g, d::OptanteSimplesNacional, p.SimNaoToStr(n.OptanteSimplesNacional));
    campo(g, d::IncentivoFiscal, p.SimNaoToStr(n.IncentivadorCultural));
    if (GerarAtividadeEventoAposIncentivoFiscal)
        g.anexar(GerarEvento());
    const TDadosServico& s = n.Servico;
    // Percentage and amount of the tax burden go as ready text from NumeroSimples, so they carry
    // no padding zeros.
    campo(g, d::PercentualCargaTributaria, NumeroSimples(s.PercentualCargaTributaria));
    campo(g, d::ValorCargaTributaria, NumeroSimples(s.ValorCargaTributaria));
    // Neither the municipal nor the state share has a field of its own in the note: cities that ask for
    // them fill these from their writers.
    campo(g, d::PercentualCargaTributariaMunicipal, QString());
    campo(g, d::ValorCargaTributariaMunicipal, QString());
    campo(g, d::PercentualCargaTributariaEstadual, QString());
    campo(g, d::ValorCargaTributariaEstadual, QString());
    campo(g, d::OutrasInformacoes, ComQuebras(n.OutrasInformacoes));
    campo(g, d::InformacoesComplementares, ComQuebras(n.InformacoesComplementares));
    // A literal 0, as for the document kind, talon series, payment form and number of instalments
    // below: these are not read from the note, so a city that needs real values has to supply them
    // from its own writer.
    campo(g, d::TipoNota, 0);
    campo(g, d::SiglaUF, n.Prestador.Endereco.UF);
    // The provider's city comes first, and the city of the service stands in when the provider's
    // address has none.
    campo(g, d::IdCidade,
          n.Prestador.Endereco.CodigoMunicipio.isEmpty() ? s.CodigoMunicipio
                                                         : n.Prestador.Endereco.CodigoMunicipio);
    campo(g, d::EspecieDocumento, 0);
    campo(g, d::SerieTalonario, 0);
    campo(g, d::FormaPagamento, 0);
    campo(g, d::NumeroParcelas, 0);
    campo(g, d::Producao, p.SimNaoToStr(n.Producao));
    campo(g, d::DataPagamento, n.DataPagamento);
    g.anexar(GerarValoresServico());
    g.anexar(GerarQuartos());
    return g.fechar();
}

// Opens the inner "Rps", not to be confused with the document root of the same name. For the issue
// date, the integer division of the city code gives the state: 3550308 / 100000 is 35.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarRps() {
    GrupoWriter g(*this, QStringLiteral("Rps"));
    // Kept ahead of the attribute, which takes InfID.ID as this call leaves it.
    MontarIdRps();
    const QString identificador = Provider().GetConfigGeral().Identificador;
    if (!identificador.isEmpty() && GerarIDRps)
        g.no()->SetAttribute(identificador, NFSe->InfID.ID);
    TNFSe& n = *NFSe;
    // Writes the fallback into the note itself, not into a local copy, so whoever reads
    // DataEmissaoRps after this sees the issue date of the note. A date already given is
    // respected.
    if (!n.DataEmissaoRps.isValid())
        n.DataEmissaoRps = n.DataEmissao;
    g.anexar(GerarIdentificacaoRps());
    // Written in the zone of the issuing city's state (the first two digits of its code).
    g.campo(wa2::Rps::DataEmissao.campo.comTipo(FormatoEmissao, 10),
            RUVeDFeUtil::AjustarFusoUF(n.DataEmissaoRps, CodMunEmit / 100000), 1);
    g.anexar(GerarStatusRps());
    // Decided by the number alone; a series or type without it does not bring up the group.
    if (!n.RpsSubstituido.Numero.isEmpty())
        g.anexar(GerarRpsSubstituido());
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarIdentificacaoRps() {
    namespace i = wa2::IdentificacaoRps;
    GrupoWriter g(*this, QStringLiteral("IdentificacaoRps"));
    campo(g, i::Numero, SomenteDigitos(NFSe->IdentificacaoRps.Numero));
    campo(g, i::Serie, NFSe->IdentificacaoRps.Serie);
    // The type has its own method, since cities can differ in this one element while number and
    // series stay the same.
    g.anexar(GerarTipoRps());
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarTipoRps() {
    return campo(wa2::IdentificacaoRps::Tipo, Provider().TipoRPSToStr(NFSe->IdentificacaoRps.Tipo));
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarStatusRps() {
    return campo(wa2::Rps::Status, Provider().StatusRPSToStr(NFSe->StatusRps));
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarRpsSubstituido() {
    namespace s = wa2::RpsSubstituido;
    GrupoWriter g(*this, QStringLiteral("RpsSubstituido"));
    const TIdentificacaoRps& r = NFSe->RpsSubstituido;
    campo(g, s::Numero, SomenteDigitos(r.Numero));
    campo(g, s::Serie, r.Serie);
    campo(g, s::Tipo, Provider().TipoRPSToStr(r.Tipo));
    return g.fechar();
}

// "Valores" always comes first and is not part of OrdemServico, so reordering the list cannot move
// it.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarServico() {
    GrupoWriter g(*this, QStringLiteral("Servico"));
    g.anexar(GerarValores());
    // Without the service tags the group is closed with the amounts alone, and the list is not
    // walked.
    if (!GerarTagServicos)
        return g.fechar();
    for (const TElementoServico e : OrdemServico)
        GerarElementoServico(g, e);
    return g.fechar();
}

// Writes the one element it is asked for; a value listed twice in OrdemServico is written twice,
// subject to its occurrence. Each case returns on its own, and there is no default: a new value of
// TElementoServico needs a case here or nothing is written for it.
void TNFSeW_ABRASFv2::GerarElementoServico(GrupoWriter& g, TElementoServico AElemento) {
    namespace s = wa2::Servico;
    using E = TElementoServico;
    const TDadosServico& v = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    switch (AElemento) {
    case E::esIssRetido:
        return campo(g, s::IssRetido, p.SituacaoTributariaToStr(v.Valores.IssRetido));
    case E::esResponsavelRetencao:
        return campo(g, s::ResponsavelRetencao, p.ResponsavelRetencaoToStr(v.ResponsavelRetencao));
    case E::esItemListaServico:
        // Takes its setting directly instead of through ocorrencias, after FormatoItemListaServico
        // has shaped the code.
        return g.campo(s::ItemListaServico.campo,
                       AjustarCodigoItemServico(v.ItemListaServico, FormatoItemListaServico),
                       NrOcorrItemListaServico);
    case E::esCodigoCnae:
        return campo(g, s::CodigoCnae, SomenteDigitos(v.CodigoCnae));
    case E::esCodigoTributacaoMunicipio_1:
        return campo(g, s::CodigoTributacaoMunicipio_1, v.CodigoTributacaoMunicipio);
    case E::esDiscriminacao_1:
        return campo(g, s::Discriminacao_1, ComQuebras(v.Discriminacao));
    case E::esCodigoMunicipio_1:
        return campo(g, s::CodigoMunicipio_1, SomenteDigitos(v.CodigoMunicipio));
    case E::esCodigoTributacaoMunicipio_2:
        return campo(g, s::CodigoTributacaoMunicipio_2, v.CodigoTributacaoMunicipio);
    case E::esCodigoServicoNacional:
        return campo(g, s::CodigoServicoNacional, v.CodigoServicoNacional);
    case E::esCodigoNbs:
        return campo(g, s::CodigoNbs, v.CodigoNBS);
    case E::esDiscriminacao_2:
        return campo(g, s::Discriminacao_2, ComQuebras(v.Discriminacao));
    case E::esCodigoMunicipio_2:
        return campo(g, s::CodigoMunicipio_2, SomenteDigitos(v.CodigoMunicipio));
    case E::esCodigoPais:
        // Passed through a method of its own so that a municipal writer can change how the country
        // is given without touching the switch.
        return g.anexar(GerarCodigoPaisServico());
    case E::esExigibilidadeISS:
        return campoExigibilidadeISS(g);
    case E::esIdentifNaoExigibilidade: {
        // A text that is no number goes as 0.
        bool ok = false;
        // An empty text counts as no number too and gives 0, as does "3A", while " 3 " gives 3.
        const int naoExig = v.IdentifNaoExigibilidade.trimmed().toInt(&ok);
        return campo(g, s::IdentifNaoExigibilidade, ok ? naoExig : 0);
    }
    case E::esOutrasInformacoes:
        return campo(g, s::OutrasInformacoes, ComQuebras(NFSe->OutrasInformacoes));
    case E::esMunicipioIncidencia:
        return campo(g, s::MunicipioIncidencia, v.MunicipioIncidencia);
    case E::esNumeroProcesso:
        return campo(g, s::NumeroProcesso, v.NumeroProcesso);
    case E::esInfAdicional:
        return campo(g, s::InfAdicional, v.InfAdicional);
    case E::esListaItensServico:
        return g.anexar(GerarListaItensServico());
    }
}

void TNFSeW_ABRASFv2::campoExigibilidadeISS(GrupoWriter& g) {
    namespace s = wa2::Servico;
    // A code the provider's table gives as something other than a number is the table's fault: the note is
    // still written, with the field and the code named.
    const QString exig = Provider().ExigibilidadeISSToStr(NFSe->Servico.ExigibilidadeISS);
    bool ok = false;
    const int codigo = exig.trimmed().toInt(&ok);
    // The allowed size comes from NrMinExigISS and NrMaxExigISS, because the code is sent as a
    // number: "01" from the provider's table is the number 1 by the time it is written.
    const talvex::dfe::Campo exigCampo = s::ExigibilidadeISS.campo.comTamanho(NrMinExigISS, NrMaxExigISS);
    // With the occurrence at -1 a code that is not numeric passes in silence, since the field
    // would not be written anyway; at 0 or 1 it raises the alert and the element is missing from
    // the note.
    if (ok)
        g.campo(exigCampo, codigo, ocorrencias(s::ExigibilidadeISS));
    else if (ocorrencias(s::ExigibilidadeISS) >= 0)
        g.alerta(exigCampo, QStringLiteral("Código não numérico: \"%1\"").arg(exig));
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarCodigoPaisServico() {
    return campo(wa2::Servico::CodigoPais, NFSe->Servico.CodigoPais);
}

// Follows the layout's order, in which each federal contribution has its rate, its withheld mark
// and its amount together. Most of the extra fields are off by default, so a plain note shows far
// fewer than are listed here.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarValores() {
    namespace v = wa2::Valores;
    GrupoWriter g(*this, QStringLiteral("Valores"));
    const TValores& x = NFSe->Servico.Valores;
    IRUVeNFSeXProvider& p = Provider();
    // Replaces the type of a rate with FormatoAliq and keeps the maximum size of its description,
    // so one setting governs the format of all the rates written through it.
    const auto aliq = [&](const wa2::Elemento& e, double valor) {
        g.campo(e.campo.comTipo(FormatoAliq, e.campo.max), valor, ocorrencias(e));
    };
    campo(g, v::BaseCalculoCRS, x.BaseCalculo);
    campo(g, v::IrrfIndenizacao, x.IrrfIndenizacao);
    campo(g, v::ValorServicos, x.ValorServicos);
    campo(g, v::ValorDeducoes, x.ValorDeducoes);
    aliq(v::AliquotaPis, x.AliquotaPis);
    campo(g, v::RetidoPis, p.SimNaoToStr(x.RetidoPis));
    campo(g, v::ValorPis, x.ValorPis);
    aliq(v::AliquotaCofins, x.AliquotaCofins);
    campo(g, v::RetidoCofins, p.SimNaoToStr(x.RetidoCofins));
    campo(g, v::ValorCofins, x.ValorCofins);
    aliq(v::AliquotaInss, x.AliquotaInss);
    campo(g, v::RetidoInss, p.SimNaoToStr(x.RetidoInss));
    campo(g, v::ValorInss, x.ValorInss);
    aliq(v::AliquotaIr, x.AliquotaIr);
    campo(g, v::RetidoIr, p.SimNaoToStr(x.RetidoIr));
    campo(g, v::ValorIr, x.ValorIr);
    aliq(v::AliquotaCsll, x.AliquotaCsll);
    campo(g, v::RetidoCsll, p.SimNaoToStr(x.RetidoCsll));
    campo(g, v::ValorCsll, x.ValorCsll);
    aliq(v::AliquotaCpp, x.AliquotaCpp);
    campo(g, v::RetidoCpp, p.SimNaoToStr(x.RetidoCpp));
    campo(g, v::ValorCpp, x.ValorCpp);
    campo(g, v::OutrasRetencoes, x.OutrasRetencoes);
    campo(g, v::ValTotTributos, x.ValorTotalTributos);
    campo(g, v::ValorIss, x.ValorIss);
    campo(g, v::ValorTTS, x.ValorTaxaTurismo);
    campo(g, v::QuantDiarias, x.QtdeDiaria);
    // The ISS rate does not use the helper above: it has a size of its own and passes through
    // AjustarAliquota, so DivAliq100 affects this rate and not those of PIS, COFINS, INSS, IR,
    // CSLL or CPP.
    g.campo(v::Aliquota.campo.comTipo(FormatoAliq, 5), AjustarAliquota(x.Aliquota, DivAliq100),
            ocorrencias(v::Aliquota));
    campo(g, v::DescontoIncondicionado, x.DescontoIncondicionado);
    campo(g, v::DescontoCondicionado, x.DescontoCondicionado);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarPrestador() {
    namespace pr = wa2::Prestador;
    GrupoWriter g(*this, QStringLiteral("Prestador"));
    const TDadosPrestador& x = NFSe->Prestador;
    g.anexar(GerarCpfCnpj(x.IdentificacaoPrestador.CpfCnpj));
    campo(g, pr::RazaoSocial, x.RazaoSocial);
    campo(g, pr::InscricaoMunicipal, x.IdentificacaoPrestador.InscricaoMunicipal);
    // Token, password and secret phrase come from the writer's own settings, not from the note, so
    // they must be set on the writer before GerarXml when a city turns these fields on.
    campo(g, pr::Token, ChaveAutoriz);
    campo(g, pr::Senha, Senha);
    campo(g, pr::FraseSecreta, FraseSecreta);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarTomador() {
    namespace t = wa2::Tomador;
    const TDadosTomador& x = NFSe->Tomador;
    // These five values decide whether there is a taker. A registration, a NIF or a country alone
    // is not enough, and no group is written.
    if (x.IdentificacaoTomador.CpfCnpj.isEmpty() && x.RazaoSocial.isEmpty() &&
        x.Endereco.Endereco.isEmpty() && x.Contato.Telefone.isEmpty() && x.Contato.Email.isEmpty())
        return nullptr;
    IRUVeNFSeXProvider& p = Provider();
    GrupoWriter g(*this, TagTomador);
    // The municipal registration alone is enough to open the identification, once another value
    // has let the taker through the test above.
    if (!x.IdentificacaoTomador.CpfCnpj.isEmpty() || !x.IdentificacaoTomador.InscricaoMunicipal.isEmpty())
        g.anexar(GerarIdentificacaoTomador());
    // Needs the version switch, the state "EX" and a NIF, all three. This goes by the state, while
    // the choice of address below goes by the country code, so a taker abroad should have both
    // filled in.
    if (GerarTagNifTomador && x.Endereco.UF == QStringLiteral("EX") && !x.IdentificacaoTomador.Nif.isEmpty())
        campo(g, t::NifTomador, x.IdentificacaoTomador.Nif);
    campo(g, t::RazaoSocial, x.RazaoSocial);
    // With the switch off, a taker abroad still gets the ordinary address, with the country inside
    // it when the city code is 9999999. With it on, country 0 or 1058 leads to the ordinary
    // address and another code to the foreign one.
    if (GerarEnderecoExterior && TomadorNoExterior())
        g.anexar(GerarEnderecoExteriorTomador());
    else
        g.anexar(GerarEnderecoTomador());
    g.anexar(GerarContatoTomador());
    // The state registration has a place here and another inside the identification group, both
    // off by default; a city turns on the one its layout has.
    campo(g, t::InscricaoEstadual, x.IdentificacaoTomador.InscricaoEstadual);
    campo(g, t::AtualizaTomador, p.SimNaoToStr(x.AtualizaTomador));
    campo(g, t::TomadorExterior, p.SimNaoToStr(x.TomadorExterior));
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarIdentificacaoTomador() {
    namespace i = wa2::IdentificacaoTomador;
    GrupoWriter g(*this, QStringLiteral("IdentificacaoTomador"));
    const TIdentificacao& x = NFSe->Tomador.IdentificacaoTomador;
    // A taker without a document keeps its registrations, and no CpfCnpj group is attempted.
    if (!x.CpfCnpj.isEmpty())
        g.anexar(GerarCpfCnpj(x.CpfCnpj));
    campo(g, i::InscricaoMunicipal, x.InscricaoMunicipal);
    campo(g, i::InscricaoEstadual, x.InscricaoEstadual);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarEnderecoTomador() {
    namespace e = wa2::Endereco;
    const TEndereco& x = NFSe->Tomador.Endereco;
    // The complement, the kind of street and the country are not looked at: filled in alone, they
    // leave the address out.
    if (x.Endereco.isEmpty() && x.Numero.isEmpty() && x.Bairro.isEmpty() && x.CodigoMunicipio.isEmpty() &&
        x.UF.isEmpty() && x.CEP.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("Endereco"));
    campo(g, e::Endereco, x.Endereco);
    campo(g, e::TipoLogradouro, x.TipoLogradouro);
    // The same street as Endereco above, under the name some cities use together with
    // TipoLogradouro. It is off by default, so the street appears once.
    campo(g, e::Logradouro, x.Endereco);
    campo(g, e::Numero, x.Numero);
    campo(g, e::Complemento, x.Complemento);
    campo(g, e::Bairro, x.Bairro);
    const QString cep = SomenteDigitos(x.CEP);
    // The postal code can stand before the city or at the end of the group. This earlier place is
    // off unless a city turns it on.
    campo(g, e::Cep_2, cep);
    campo(g, e::CodigoMunicipio, SomenteDigitos(x.CodigoMunicipio));
    campo(g, e::Uf, x.UF);
    // City 3550308 gets a country only when NrOcorrCodigoPaisTomador is 1. For 9999999 the call is
    // always made, and the field's own occurrence then decides.
    if (SomenteDigitos(x.CodigoMunicipio) == QStringLiteral("9999999") || NrOcorrCodigoPaisTomador == 1)
        g.anexar(GerarCodigoPaisTomador());
    campo(g, e::Cep_1, cep);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarCodigoPaisTomador() {
    return campo(wa2::Endereco::CodigoPais, NFSe->Tomador.Endereco.CodigoPais);
}

// GerarTomador calls this after TomadorNoExterior has said yes, so the country is neither 0 nor
// 1058 at that point. Unlike the ordinary address, this group has no test that leaves it out.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarEnderecoExteriorTomador() {
    namespace e = wa2::EnderecoExterior;
    const TEndereco& x = NFSe->Tomador.Endereco;
    GrupoWriter g(*this, QStringLiteral("EnderecoExterior"));
    g.anexar(GerarCodigoPaisExterior());
    // Without a street the group keeps its country; the empty required street earns its alert.
    g.campo(e::EnderecoCompletoExterior.campo, x.Endereco, x.Endereco.isEmpty() ? 1 : 0);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarCodigoPaisExterior() {
    return campo(wa2::EnderecoExterior::CodigoPais, NFSe->Tomador.Endereco.CodigoPais);
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarContatoTomador() {
    namespace c = wa2::Contato;
    const TContato& x = NFSe->Tomador.Contato;
    // An area code or a kind of telephone without a number does not make a contact; it takes a
    // telephone or an e-mail.
    if (x.Telefone.isEmpty() && x.Email.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("Contato"));
    campo(g, c::Telefone, SomenteDigitos(x.Telefone));
    campo(g, c::Ddd, x.DDD);
    campo(g, c::TipoTelefone, x.TipoTelefone);
    campo(g, c::Email, x.Email);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarIntermediario() {
    namespace i = wa2::Intermediario;
    const TDadosIntermediario& x = NFSe->Intermediario;
    // Name or document is enough to bring up the group; a municipal registration or a city alone
    // is not.
    if (x.RazaoSocial.isEmpty() && x.Identificacao.CpfCnpj.isEmpty())
        return nullptr;
    GrupoWriter g(*this, TagIntermediario);
    // Without a document the whole identification is skipped, and the municipal registration goes
    // with it, since its place is inside that group.
    if (!x.Identificacao.CpfCnpj.isEmpty())
        g.anexar(GerarIdentificacaoIntermediario());
    campo(g, i::RazaoSocial, x.RazaoSocial);
    campo(g, i::CodigoMunicipio, x.CodigoMunicipio);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarIdentificacaoIntermediario() {
    GrupoWriter g(*this, QStringLiteral("IdentificacaoIntermediario"));
    const TIdentificacao& x = NFSe->Intermediario.Identificacao;
    g.anexar(GerarCpfCnpj(x.CpfCnpj));
    campo(g, wa2::IdentificacaoIntermediario::InscricaoMunicipal, x.InscricaoMunicipal);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarConstrucaoCivil() {
    namespace c = wa2::ConstrucaoCivil;
    const TDadosConstrucaoCivil& x = NFSe->ConstrucaoCivil;
    // Either value opens the group. With a code of 123 and no ART, the code is required and the
    // ART optional; with the ART alone, the roles swap. Neither case raises an alert for the value
    // that is missing.
    if (x.CodigoObra.isEmpty() && x.Art.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("ConstrucaoCivil"));
    // The work code is required when there is one; the ART only when it stands alone.
    g.campo(c::CodigoObra, x.CodigoObra, x.CodigoObra.isEmpty() ? 0 : 1);
    g.campo(c::Art, x.Art, x.CodigoObra.isEmpty() ? 1 : 0);
    return g.fechar();
}

// The hooks a municipal writer fills.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarEvento() {
    // Null adds nothing where the declaration calls this hook. An override returns one complete
    // group.
    return nullptr;
}
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarEnderecoEvento() {
    return nullptr;
}
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarEndExtEvento() {
    return nullptr;
}
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarListaServicos() {
    // Its place is before Competencia, ahead of the "Servico" group.
    return nullptr;
}
TNFSeW_ABRASFv2::Nos TNFSeW_ABRASFv2::GerarGruposAposServico() {
    // A list, so that a city can add several sibling groups between "Servico" and "Prestador" and
    // keep their order.
    return {};
}
TNFSeW_ABRASFv2::Nos TNFSeW_ABRASFv2::GerarGruposAposTomador() {
    // The same arrangement between the taker and the intermediary.
    return {};
}
TNFSeW_ABRASFv2::Nos TNFSeW_ABRASFv2::GerarListaValores() {
    return {};
}
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarValoresServico() {
    // Called near the end of the declaration, after DataPagamento; the "Valores" inside "Servico"
    // is a separate group.
    return nullptr;
}
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarListaItensServico() {
    // Reached through esListaItensServico, the last entry of the default OrdemServico, so its
    // place moves with that entry.
    return nullptr;
}
TNFSeW_ABRASFv2::Nos TNFSeW_ABRASFv2::GerarItemServico() {
    return {};
}
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarQuartos() {
    // The last group of the declaration; what an override returns ends up after everything else.
    return nullptr;
}
TNFSeW_ABRASFv2::Nos TNFSeW_ABRASFv2::GerarQuarto() {
    return {};
}

// Passes a callback to the walk over the items, so the deduction data is written for each item
// with the same index the walk gives it.
void TNFSeW_ABRASFv2::GerarIniItens(TCustomIniFile& AINIRec) {
    GerarIniCadaItem(
        AINIRec, [&](TItemServicoCollectionItem& item, int i) { GerarIniDadosDeducao(AINIRec, item, i); });
}

// Sets the order of the INI sections. Service items and rooms come between the general part and
// the item list, and the values follow once the items are done.
void TNFSeW_ABRASFv2::GerarIniSecoes(TCustomIniFile& AINIRec) {
    GerarIniAteServico(AINIRec);
    GerarIniItensServico(AINIRec);
    GerarIniQuartos(AINIRec);
    GerarIniItens(AINIRec);
    GerarIniItensValores(AINIRec);
    GerarIniValores(AINIRec);
    GerarIniOrgaoGerador(AINIRec);
}

} // namespace talvex::nfse
