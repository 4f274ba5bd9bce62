#include "fiscal/nfse/providers/abrasf2/nfse_provider_tecnos.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/codigos_cidade.h"
#include "fiscal/nfse/providers/abrasf2/campos_tecnos.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QDate>

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

// Tecnos's own elements, tables and helpers (named: the library is built as unity files).
namespace tecnos {

namespace la = leitura_abrasf;
using T = TRUVeTipoCampo;

// The elements Tecnos adds to the family's, each described once for its writer and its reader.
using namespace campos::tecnos;

const QString kNameSpaceAbrasf = QStringLiteral(TALVEX_XMLNS_ABRASF);
// The declaration goes wrapped in the element of its type's name.
inline constexpr char kTcDeclaracao[] = "tcDeclaracaoPrestacaoServico";
// The provider's own namespace in the header it builds (the client never sends the header).
const QString kNameSpaceTecnos = QStringLiteral(TALVEX_XMLNS_TECNOS);

// Every operation element declares the city's service namespace (the table's NameSpace) as its own and
// carries the escaped message in "remessa"; the action is that namespace followed by the element's name. The
// answer comes escaped in "{Op}Result".
TOperacaoCliente operacao(TMetodo m, const char* elemento, const char* acao, const char* resultado,
                          const char* resposta) {
    return {.metodo = m, .elemento = elemento, .acao = acao, .resposta = {resultado, resposta}};
}

const TTabelaCliente& clienteTecnos() {
    static const TTabelaCliente t{
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNameSpace,
        .mensagem = {"remessa", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpSubstituir, "EnviarLoteRpsSincronoResposta",
                     "EnviarLoteRpsSincronoComDadosResposta"},
                    // The city answers the services rendered under either name of its result.
                    {TLimpeza::lpSubstituir, "mConsultaNFSeServicosPrestadosResult",
                     "mConsultaNFSeServicoPrestadosResult"}},
        .operacoes = {
            operacao(TMetodo::tmRecepcionar, "mRecepcaoLoteRPS", "mRecepcaoLoteRPS", "mRecepcaoLoteRPSResult",
                     "RecepcaoLoteRPSResposta"),
            operacao(TMetodo::tmRecepcionarSincrono, "mEnvioLoteRPSSincronoComRetornoLista",
                     "mEnvioLoteRPSSincronoComRetornoLista", "mEnvioLoteRPSSincronoComRetornoListaResult",
                     "EnviarLoteRpsSincronoComDadosResposta"),
            operacao(TMetodo::tmConsultarLote, "mConsultaLoteRPS", "mConsultaLoteRPS",
                     "mConsultaLoteRPSResult", "ConsultarLoteRpsResposta"),
            operacao(TMetodo::tmConsultarNFSePorFaixa, "mConsultaNFSePorFaixa", "mConsultaNFSePorFaixa",
                     "mConsultaNFSePorFaixaResult", "ConsultarNfseFaixaResposta"),
            operacao(TMetodo::tmConsultarNFSePorRps, "mConsultaNFSePorRPS", "mConsultaNFSePorRPS",
                     "mConsultaNFSePorRPSResult", "ConsultarNfseRpsResposta"),
            operacao(TMetodo::tmConsultarNFSeServicoPrestado, "mConsultaNFSeServicosPrestados",
                     "mConsultaNFSeServicosPrestados", "mConsultaNFSeServicoPrestadosResult",
                     "ConsultarNfseServicoPrestadosResposta"),
            operacao(TMetodo::tmConsultarNFSeServicoTomado, "mConsultaNFSeServicosTomadosIntermediados",
                     "mConsultaNFSeServicosTomadosIntermediados",
                     "mConsultaNFSeServicosTomadosIntermediadosResult",
                     "ConsultaNFSeServicosTomadosIntermediadosResposta"),
            operacao(TMetodo::tmCancelarNFSe, "mCancelamentoNFSe", "mCancelamentoNFSe",
                     "mCancelamentoNFSeResult", "CancelarNfseResposta"),
        }};
    return t;
}

// The IBS/CBS values Tecnos adds to the family's Valores, each field with its member, for the writer and
// the reader alike.
struct ValorIBSCBS {
    const Campo* campo;
    DecimalExato Tvalorestrib::*membro;
};
const ValorIBSCBS kValoresIBSCBS[] = {
    {&kIbsMunicipal, &Tvalorestrib::IbsMunicipal},
    {&kValorIbsMunicipal, &Tvalorestrib::ValorIbsMunicipal},
    {&kIbsEstadual, &Tvalorestrib::IbsEstadual},
    {&kValorIbsEstadual, &Tvalorestrib::ValorIbsEstadual},
    {&kCbs, &Tvalorestrib::Cbs},
    {&kValorCbs, &Tvalorestrib::ValorCbs},
};

// The code tables: the first row is what an unknown code reads as.
using RET = TnfseRegimeEspecialTributacao;
using RR = TnfseResponsavelRetencao;
const abrasf::TCodigosCidade<RET> kRegimesTecnos{abrasf::RegimesAbrasf(),
                                                 {{RET::retNenhum, "0", "0 - Nenhum"}}};
const abrasf::TCodigosCidade<RR> kRetencoesTecnos{
    {RR::rtNenhum, "1", "1 - Nenhum"},
    {RR::rtTomador, "2", "2 - Tomador"},
    {RR::rtIntermediario, "3", "3 - Intermediário"},
};

QString digitos(const QString& s) {
    return talvex::text::onlyDigits(s);
}

// The digits left-padded with "0" to n; a longer text keeps its first n.
QString preencher(const QString& s, int n) {
    return s.size() >= n ? s.left(n) : s.rightJustified(n, QLatin1Char('0'));
}

// Accented Latin letters as their plain letters; any other character outside printable ASCII, backspace,
// line feed and carriage return excepted, as a blank.
QString SemAcentos(const QString& s) {
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        r += (u >= 0x20 && u <= 0x7e) || u == '\b' || u == '\n' || u == '\r' ? c : QLatin1Char(' ');
    }
    return r;
}

// The INI sections, described once for the writer and the reader. The service keys absent from a read
// section leave the note's values.
namespace ini = talvex::nfse::ini;
#define M TALVEX_NFSE_M
using N = TNFSe;
bool temObra(const N& n) {
    const TDadosConstrucaoCivil& c = n.ConstrucaoCivil;
    return !c.LocalConstrucao.trimmed().isEmpty() || !c.CodigoObra.trimmed().isEmpty() ||
           !c.Art.trimmed().isEmpty();
}
const ini::Campos<N>& iniConstrucaoCivil() {
    static const ini::Campos<N> c = {
        ini::texto<N>("LocalConstrucao", M(ConstrucaoCivil.LocalConstrucao)),
        ini::texto<N>("CodigoObra", M(ConstrucaoCivil.CodigoObra)),
        ini::texto<N>("Art", M(ConstrucaoCivil.Art)),
        ini::codigoProvedor<N>("ReformaCivil", M(ConstrucaoCivil.ReformaCivil),
                               &IRUVeNFSeXProvider::SimNaoToStr, &IRUVeNFSeXProvider::StrToSimNao),
        ini::inteiro<N>("Cib", M(ConstrucaoCivil.Cib)),
        ini::texto<N>("UF", M(ConstrucaoCivil.Endereco.UF)),
        ini::texto<N>("CodigoMunicipio", M(ConstrucaoCivil.Endereco.CodigoMunicipio)),
        ini::texto<N>("Logradouro", M(ConstrucaoCivil.Endereco.Endereco)),
        ini::texto<N>("Numero", M(ConstrucaoCivil.Endereco.Numero), "0"),
        ini::texto<N>("Bairro", M(ConstrucaoCivil.Endereco.Bairro)),
        ini::texto<N>("CEP", M(ConstrucaoCivil.Endereco.CEP)),
        ini::texto<N>("Complemento", M(ConstrucaoCivil.Endereco.Complemento)),
    };
    return c;
}
const ini::Campos<N>& iniServico() {
    static const ini::Campos<N> c = {
        ini::codigoProvedor<N>("ResponsavelRetencao", M(Servico.ResponsavelRetencao),
                               &IRUVeNFSeXProvider::ResponsavelRetencaoToStr,
                               &IRUVeNFSeXProvider::StrToResponsavelRetencao, nullptr),
        ini::texto<N>("ItemListaServico", M(Servico.ItemListaServico), nullptr),
        ini::texto<N>("xItemListaServico", M(Servico.xItemListaServico), nullptr),
        ini::texto<N>("CodigoCnae", M(Servico.CodigoCnae), nullptr),
        ini::texto<N>("CodigoTributacaoMunicipio", M(Servico.CodigoTributacaoMunicipio), nullptr),
        ini::texto<N>("xCodigoTributacaoMunicipio", M(Servico.xCodigoTributacaoMunicipio), nullptr),
        ini::texto<N>("Discriminacao", M(Servico.Discriminacao), nullptr),
        ini::texto<N>("CodigoMunicipio", M(Servico.CodigoMunicipio), nullptr),
        ini::inteiro<N>("CodigoPais", M(Servico.CodigoPais), nullptr),
        ini::codigoProvedor<N>("ExigibilidadeISS", M(Servico.ExigibilidadeISS),
                               &IRUVeNFSeXProvider::ExigibilidadeISSToStr,
                               &IRUVeNFSeXProvider::StrToExigibilidadeISS, nullptr),
        ini::inteiro<N>("MunicipioIncidencia", M(Servico.MunicipioIncidencia), nullptr),
        ini::texto<N>("xMunicipioIncidencia", M(Servico.xMunicipioIncidencia), nullptr),
        ini::texto<N>("NumeroProcesso", M(Servico.NumeroProcesso), nullptr),
        ini::texto<N>("xPed", M(Servico.xPed), nullptr),
        ini::texto<N>("nItemPed", M(Servico.nItemPed), nullptr),
        ini::texto<N>("CodigoNBS", M(Servico.CodigoNBS), nullptr),
        ini::texto<N>("CodigoServicoNacional", M(Servico.CodigoServicoNacional), nullptr),
    };
    return c;
}
bool temIBSCBS(const N& n) {
    for (const ValorIBSCBS& c : kValoresIBSCBS)
        if (n.IBSCBS.valores.*c.membro > 0)
            return true;
    return false;
}
const ini::Campos<N>& iniIBSCBSValores() {
    static const ini::Campos<N> c = {
        ini::decimal<N>("IbsMunicipal", M(IBSCBS.valores.IbsMunicipal)),
        ini::decimal<N>("ValorIbsMunicipal", M(IBSCBS.valores.ValorIbsMunicipal)),
        ini::decimal<N>("IbsEstadual", M(IBSCBS.valores.IbsEstadual)),
        ini::decimal<N>("ValorIbsEstadual", M(IBSCBS.valores.ValorIbsEstadual)),
        ini::decimal<N>("Cbs", M(IBSCBS.valores.Cbs)),
        ini::decimal<N>("ValorCbs", M(IBSCBS.valores.ValorCbs)),
    };
    return c;
}
#undef M
struct SecaoTecnos {
    const char* nome;
    const ini::Campos<N>& (*campos)();
    bool (*escrita)(const N&);
};
const SecaoTecnos kSecoesIni[] = {
    {"ConstrucaoCivil", &iniConstrucaoCivil, &temObra},
    {"Servico", &iniServico, nullptr},
    {"IBSCBSValores", &iniIBSCBSValores, &temIBSCBS},
};
const SecaoTecnos& secaoIni(const char* nome) {
    for (const SecaoTecnos& s : kSecoesIni)
        if (qstrcmp(s.nome, nome) == 0)
            return s;
    throw std::logic_error("secao");
}

} // namespace tecnos

// --- writer ------------------------------------------------------------------------------------------------

void TNFSeW_Tecnos201::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoEmissao = FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    GerarTagServicos = false;
    NrOcorrInscEstTomador_1 = 0;
    for (int* p : {&NrOcorrValorPis,
                   &NrOcorrValorCofins,
                   &NrOcorrValorInss,
                   &NrOcorrValorIr,
                   &NrOcorrValorCsll,
                   &NrOcorrValorIss,
                   &NrOcorrAliquota,
                   &NrOcorrTipoNota,
                   &NrOcorrSiglaUF,
                   &NrOcorrIdCidade,
                   &NrOcorrEspDoc,
                   &NrOcorrSerieTal,
                   &NrOcorrFormaPag,
                   &NrOcorrCodigoPaisServico,
                   &NrOcorrCodigoPaisTomador,
                   &NrOcorrDescIncond,
                   &NrOcorrDescCond,
                   &NrOcorrComplTomador,
                   &NrOcorrNaturezaOperacao,
                   &NrOcorrBaseCalcCRS,
                   &NrOcorrIrrfInd,
                   &NrOcorrValorDeducoes,
                   &NrOcorrOutrasRet,
                   &NrOcorrRespRetencao,
                   &NrOcorrNumParcelas,
                   &NrOcorrRazaoSocialPrest,
                   &NrOcorrPercCargaTrib,
                   &NrOcorrValorCargaTrib,
                   &NrOcorrPercCargaTribMun,
                   &NrOcorrValorCargaTribMun,
                   &NrOcorrPercCargaTribEst,
                   &NrOcorrValorCargaTribEst,
                   &NrOcorrOutrasInformacoes,
                   &NrOcorrRegimeEspecialTributacao,
                   &NrOcorrRazaoSocialInterm,
                   &NrOcorrInscEstInter,
                   &NrOcorrInscMunTomador,
                   &NrOcorrCodigoCNAE,
                   &NrOcorrNumProcesso})
        *p = 1;
    // The family's elements of tcDadosServico, in the city's order; its own follow them.
    using E = TElementoServico;
    OrdemServico = {E::esIssRetido,
                    E::esResponsavelRetencao,
                    E::esItemListaServico,
                    E::esCodigoCnae,
                    E::esCodigoTributacaoMunicipio_1,
                    E::esDiscriminacao_1,
                    E::esCodigoMunicipio_1,
                    E::esCodigoPais,
                    E::esExigibilidadeISS,
                    E::esMunicipioIncidencia,
                    E::esNumeroProcesso};
}

void TNFSeW_Tecnos201::MontarIdDeclaracao() {
    NFSe->InfID.ID = QLatin1Char('1') + tecnos::digitos(NFSe->Prestador.IdentificacaoPrestador.CpfCnpj) +
                     tecnos::preencher(tecnos::digitos(NFSe->IdentificacaoRps.Numero.trimmed()), 16);
}

QString TNFSeW_Tecnos201::ObterNameSpaceInfDeclaracao() {
    return tecnos::kNameSpaceAbrasf;
}

TNFSeW_ABRASFv2::No TNFSeW_Tecnos201::GerarInfDeclaracaoPrestacaoServico() {
    No decl = CreateElement(QString::fromLatin1(tecnos::kTcDeclaracao));
    decl->AppendChild(TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico());
    return decl;
}

TNFSeW_ABRASFv2::No TNFSeW_Tecnos201::GerarValores() {
    No valores = TNFSeW_ABRASFv2::GerarValores();
    const Tvalorestrib& ibscbs = NFSe->IBSCBS.valores;
    for (const tecnos::ValorIBSCBS& c : tecnos::kValoresIBSCBS)
        if (No n = talvex::dfe::escreverCampo(*this, *c.campo, ibscbs.*c.membro, 0))
            valores->AppendChild(std::move(n));

    GrupoWriter g(*this, QString::fromLatin1(campos::leitura::abrasf2::tcDadosServico));
    g.anexar(std::move(valores));
    for (const TElementoServico e : OrdemServico)
        GerarElementoServico(g, e);
    const TDadosServico& v = NFSe->Servico;
    g.campo(tecnos::kxPed, v.xPed, 0);
    g.campo(tecnos::knItemPed, v.nItemPed, 0);
    g.campo(tecnos::kCodigoNBS, v.CodigoNBS, 0);
    g.campo(tecnos::kCodigoServicoNacional, v.CodigoServicoNacional, 0);
    return g.fechar();
}

TNFSeW_ABRASFv2::Nos TNFSeW_Tecnos201::GerarGruposAposTomador() {
    Nos r;
    if (No n = talvex::dfe::escreverCampo(*this, tecnos::kDataFatoGerador, NFSe->DataFatoGerador, 0))
        r.push_back(std::move(n));
    return r;
}

TNFSeW_ABRASFv2::No TNFSeW_Tecnos201::GerarConstrucaoCivil() {
    const TDadosConstrucaoCivil& x = NFSe->ConstrucaoCivil;
    if (x.LocalConstrucao.trimmed().isEmpty() && x.CodigoObra.trimmed().isEmpty() &&
        x.Art.trimmed().isEmpty())
        return nullptr;
    // A site's number that is not a whole number ("S/N") is not sent as another one: the alert names it.
    leiaute::Ganchos g;
    g.escrito("numeroObra",
              [](const leiaute::Contexto& c, GrupoWriter& grupo, const talvex::dfe::Campo& campo) {
                  const QString numero = c.nota.ConstrucaoCivil.Endereco.Numero.trimmed();
                  static const QRegularExpression inteiro(QStringLiteral("^[0-9]+$"));
                  if (numero.isEmpty() || inteiro.match(numero).hasMatch())
                      grupo.campo(campo.comTipo(TRUVeTipoCampo::tcStr, campo.max), numero, 1);
                  else
                      grupo.alerta(campo, QStringLiteral("Não é um número inteiro: \"%1\"").arg(numero));
              });
    return leiaute::escrever(*this, tecnos::leiautes::construcaoCivil, *NFSe, g);
}

namespace {
void gravarSecao(TCustomIniFile& AINIRec, const tecnos::SecaoTecnos& s, const TNFSe& n,
                 IRUVeNFSeXProvider& p) {
    if (s.escrita && !s.escrita(n))
        return;
    ini::Contexto ctx{&p, p.GetConfigGeral().QuebradeLinha};
    for (const ini::CampoIni<TNFSe>& f : s.campos())
        AINIRec.WriteString(QString::fromLatin1(s.nome), f.chaveTexto(), ini::escaparIni(f.escrever(n, ctx)));
}
} // namespace

void TNFSeW_Tecnos201::GerarIniConstrucaoCivil(TCustomIniFile& AINIRec) {
    gravarSecao(AINIRec, tecnos::secaoIni("ConstrucaoCivil"), *NFSe, Provider());
}

void TNFSeW_Tecnos201::GerarIniServico(TCustomIniFile& AINIRec) {
    gravarSecao(AINIRec, tecnos::secaoIni("Servico"), *NFSe, Provider());
}

void TNFSeW_Tecnos201::GerarIniSecoes(TCustomIniFile& AINIRec) {
    TNFSeW_ABRASFv2::GerarIniSecoes(AINIRec);
    gravarSecao(AINIRec, tecnos::secaoIni("IBSCBSValores"), *NFSe, Provider());
}

// --- reader ------------------------------------------------------------------------------------------------

bool TNFSeR_Tecnos201::LerXmlNfse(No ANode) {
    const No tc = leitura_abrasf::filho(ANode, campos::retorno::nota::tcCompNfse);
    if (!tc)
        return TNFSeR_ABRASFv2::LerXmlNfse(ANode);
    TNFSeR_ABRASFv2::LerXmlNfse(tc);
    LerNfseCancelamento(ANode);
    LerNfseSubstituicao(ANode);
    return true;
}

void TNFSeR_Tecnos201::LerInfDeclaracaoPrestacaoServico(No ANode) {
    const No tc = leitura_abrasf::filho(ANode, tecnos::kTcDeclaracao);
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(tc ? tc : ANode);
}

void TNFSeR_Tecnos201::LerServico(No ANode) {
    TNFSeR_ABRASFv2::LerServico(ANode);
    const No g = leitura_abrasf::filho(leitura_abrasf::filho(ANode, campos::abrasf2::Servico::grupo),
                                       campos::leitura::abrasf2::tcDadosServico);
    if (!g)
        return;
    TDadosServico& sv = NFSe->Servico;
    sv.xPed = leitura_abrasf::texto(g, tecnos::kxPed);
    sv.nItemPed = leitura_abrasf::texto(g, tecnos::knItemPed);
    if (sv.CodigoNBS.isEmpty())
        sv.CodigoNBS = leitura_abrasf::texto(g, tecnos::kCodigoNBS);
    if (sv.CodigoServicoNacional.isEmpty())
        sv.CodigoServicoNacional = leitura_abrasf::texto(g, tecnos::kCodigoServicoNacional);
    if (const No v = leitura_abrasf::filho(g, campos::abrasf2::Valores::grupo)) {
        Tvalorestrib& x = NFSe->IBSCBS.valores;
        for (const tecnos::ValorIBSCBS& c : tecnos::kValoresIBSCBS)
            x.*c.membro = leitura_abrasf::decimal(v, *c.campo);
    }
}

void TNFSeR_Tecnos201::LerConstrucaoCivil(No ANode) {
    const No g = leitura_abrasf::filho(ANode, campos::abrasf2::ConstrucaoCivil::grupo);
    if (!g)
        return;
    TDadosConstrucaoCivil& x = NFSe->ConstrucaoCivil;
    TEndereco& e = x.Endereco;
    IRUVeNFSeXProvider& p = Provider();
    x.LocalConstrucao = leitura_abrasf::texto(g, tecnos::kLocalConstrucao);
    x.CodigoObra = leitura_abrasf::texto(g, tecnos::kCodigoObra);
    x.Art = leitura_abrasf::texto(g, tecnos::kArt);
    x.ReformaCivil = leitura_abrasf::codigo(
        g, tecnos::kReformaCivil, [&p](bool& ok, const QString& t) { return p.StrToSimNao(ok, t); },
        x.ReformaCivil);
    x.Cib = leitura_abrasf::inteiro(g, tecnos::kCib);
    e.UF = leitura_abrasf::texto(g, tecnos::kEstadoObra);
    e.CodigoMunicipio = leitura_abrasf::texto(g, tecnos::kCidadeObra);
    e.Endereco = leitura_abrasf::texto(g, tecnos::kEnderecoObra);
    e.Numero = leitura_abrasf::texto(g, tecnos::kNumeroObra);
    e.Bairro = leitura_abrasf::texto(g, tecnos::kBairroObra);
    e.CEP = leitura_abrasf::texto(g, tecnos::kCepObra);
    e.Complemento = leitura_abrasf::texto(g, tecnos::kComplementoObra);
}

bool TNFSeR_Tecnos201::LerIni() {
    if (!TNFSeR_ABRASFv2::LerIni())
        return false;
    ini::IniLido arquivo(TextoIniDeEntrada());
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    // Read on a scratch note first: a value that does not read leaves the note as it was.
    for (TNFSe* destino : {static_cast<TNFSe*>(nullptr), NFSe}) {
        TNFSe rascunho;
        QStringList erros;
        for (const tecnos::SecaoTecnos& s : tecnos::kSecoesIni) {
            const QString nome = QString::fromLatin1(s.nome);
            if (arquivo.SectionExists(nome))
                ini::lerCampos(arquivo, nome, destino ? *destino : rascunho, s.campos(), ctx, erros);
        }
        if (!erros.isEmpty())
            throw ERUVeNFSeException(erros.join(QLatin1Char('\n')));
    }
    return true;
}

// --- client ------------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceTecnos201::Tabela() const {
    return &tecnos::clienteTecnos();
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderTecnos201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.RequerNameSpace = true;
    g.CancPreencherMotivo = true;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    // Neither the asynchronous batch nor the query of services taken has a schema the city names: both stay
    // unoffered, as the one-note issue and the substitution.
    TRUVeNFSeXServicosDispobilizados& o = g.ServicosDisponibilizados();
    o.EnviarUnitario = o.SubstituirNfse = o.EnviarLoteAssincrono = o.ConsultarServicoTomado = false;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.RpsGerarNFSe = a.CancelarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("20.01");
    TConfigMsgDados& m = ConfigMsgDados;
    for (TDocElement* e : {&m.XmlRps, &m.LoteRps}) {
        e->InfElemento = QString::fromLatin1(campos::retorno::nota::InfDeclaracaoPrestacaoServico);
        e->DocElemento = QString::fromLatin1(tecnos::kTcDeclaracao);
    }
    m.DadosCabecalho = MontarCabecalho(tecnos::kNameSpaceTecnos);
    // Every service the city does not offer stays "***"; its messages are held to the eight files it names.
    DefinirTodosSchemas(QStringLiteral("***"));
    TConfigSchemas& s = ConfigSchemas;
    s.Validar = true;
    s.ConsultarLote = QStringLiteral("ConsultarLoteRpsEnvio.xsd");
    s.ConsultarNFSeRps = QStringLiteral("ConsultarNfseRpsEnvio.xsd");
    s.ConsultarNFSePorFaixa = QStringLiteral("ConsultarNfseFaixaEnvio.xsd");
    s.ConsultarNFSeServicoPrestado = QStringLiteral("ConsultarNfseServicoPrestadoEnvio.xsd");
    s.CancelarNFSe = QStringLiteral("CancelarNfseEnvio.xsd");
    s.GerarNFSe = QStringLiteral("GeracaoNFSe.xsd");
    s.RecepcionarSincrono = QStringLiteral("EnviarLoteRpsSincronoEnvio.xsd");
    s.SubstituirNFSe = QStringLiteral("SubstituicaoNFSe.xsd");
}

QString TRUVeNFSeProviderTecnos201::RegimeEspecialTributacaoToStr(tecnos::RET t) {
    return tecnos::kRegimesTecnos.Codigo(t);
}
tecnos::RET TRUVeNFSeProviderTecnos201::StrToRegimeEspecialTributacao(bool& ok, const QString& s) {
    return tecnos::kRegimesTecnos.Valor(ok, s, tecnos::RET::retNenhum);
}
QString TRUVeNFSeProviderTecnos201::RegimeEspecialTributacaoDescricao(tecnos::RET t) {
    return tecnos::kRegimesTecnos.Descricao(t);
}
QString TRUVeNFSeProviderTecnos201::ResponsavelRetencaoToStr(tecnos::RR t) {
    return tecnos::kRetencoesTecnos.Codigo(t);
}
tecnos::RR TRUVeNFSeProviderTecnos201::StrToResponsavelRetencao(bool& ok, const QString& s) {
    return tecnos::kRetencoesTecnos.Valor(ok, s, tecnos::RR::rtNenhum);
}
QString TRUVeNFSeProviderTecnos201::ResponsavelRetencaoDescricao(tecnos::RR t) {
    return tecnos::kRetencoesTecnos.Descricao(t);
}

QString TRUVeNFSeProviderTecnos201::MontarIdLote(const QString& ALote) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    const QString valor = QLatin1Char('1') + QString::number(QDate::currentDate().year()) +
                          tecnos::digitos(Owner().Configuracoes().Geral().Emitente.CNPJ) +
                          tecnos::preencher(tecnos::digitos(ALote), 16);
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"") + valor + QLatin1Char('"');
}

QString TRUVeNFSeProviderTecnos201::MontarIdCancelamento(const QString& ACnpj, const QString&,
                                                         const QString& ANumero) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"") + tecnos::digitos(ACnpj) +
           tecnos::preencher(tecnos::digitos(ANumero), 9) + QLatin1Char('"');
}

void TRUVeNFSeProviderTecnos201::InserirRazaoSocial(TNFSeWebserviceResponse& R) {
    TMensagemEditavel m(R.ArquivoEnvio);
    _xmlNode* inscricao = m.Elemento(QStringLiteral("InscricaoMunicipal"));
    if (!inscricao) {
        AdicionarErro(
            R, QStringLiteral("X129"),
            QStringLiteral("Emitente.InscMun não informada: a prefeitura lê a razão social antes da "
                           "inscrição municipal da consulta. Informe a inscrição municipal do "
                           "emitente."));
        return;
    }
    const QString nome = tecnos::SemAcentos(Owner().Configuracoes().Geral().Emitente.RazSocial);
    TMensagemEditavel::Antes(inscricao, m.Novo(inscricao, QStringLiteral("RazaoSocial"), nome));
    R.ArquivoEnvio = m.Texto();
}

void TRUVeNFSeProviderTecnos201::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    InserirRazaoSocial(R);
    if (R.Erros().Count() == 0)
        TRUVeNFSeProviderABRASFv2::AssinarConsultaLoteRps(R);
}

void TRUVeNFSeProviderTecnos201::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    InserirRazaoSocial(R);
    if (R.Erros().Count() == 0)
        TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeporRps(R);
}

void TRUVeNFSeProviderTecnos201::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    R.ArquivoEnvio = CancelamentoNaCidade(R, P, P.Prefixo2);
}

void TRUVeNFSeProviderTecnos201::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        if (R.ModoEnvio != TmodoEnvio::meLoteSincrono && R.ModoEnvio != TmodoEnvio::meUnitario)
            return;
        int ordem = 0;
        for (const TRUVeXmlNode* comp : CompNfseDaLista(filho(raiz, nota::ListaNfse), R)) {
            ++ordem;
            // A note the answer does not hold whole ends the reading, saying which element is missing;
            // the notes read before it stay.
            const char* falta = nullptr;
            const No tc = filho(comp, nota::tcCompNfse);
            const No nfse = filho(tc, nota::Nfse);
            const No inf = filho(nfse, nota::InfNfse::nome);
            const No decl = filho(inf, nota::DeclaracaoPrestacaoServico);
            const No infDecl = filho(decl, nota::InfDeclaracaoPrestacaoServico);
            const No rps = filho(infDecl, nota::Rps::nome);
            const No id = filho(rps, nota::IdentificacaoRps::nome);
            if (!tc)
                falta = nota::tcCompNfse;
            else if (!nfse)
                falta = nota::Nfse;
            else if (!inf)
                falta = nota::InfNfse::nome;
            else if (!decl)
                falta = nota::DeclaracaoPrestacaoServico;
            else if (!infDecl)
                falta = nota::InfDeclaracaoPrestacaoServico;
            else if (rps && !id)
                falta = nota::IdentificacaoRps::nome;
            if (falta) {
                AdicionarErro(R, QStringLiteral("X212"),
                              QStringLiteral("NFSe %1 do retorno incompleta: elemento %2 não encontrado.")
                                  .arg(ordem)
                                  .arg(QString::fromLatin1(falta)));
                return;
            }
            R.NumeroNota = texto(inf, nota::InfNfse::Numero);
            R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
            R.Data = data(inf, nota::InfNfse::DataEmissao, TRUVeTipoCampo::tcDatHor);
            ArmazenarNFSeEmitida(comp, texto(id, nota::IdentificacaoRps::Numero),
                                 texto(id, nota::IdentificacaoRps::Serie), R);
        }
    });
}

// One message list, the first of the list named, "ListaMensagemRetornoLote" and "MensagemRetorno": "A0000"
// is an alert, any other code an error; then the alert list.
void TRUVeNFSeProviderTecnos201::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString& lista,
                                                     const QString& item) {
    if (!n)
        return;
    const auto itens = [&item](No l) {
        TRUVeXmlNodeArray r = l->Childrens().FindAllAnyNs(item);
        if (r.empty())
            r.push_back(const_cast<TRUVeXmlNode*>(l));
        return r;
    };
    No l = n->Childrens().FindAnyNs(lista);
    if (!l)
        l = filho(n, msg::ListaMensagemRetornoLote, msg::MensagemRetorno::nome);
    if (l)
        for (const TRUVeXmlNode* i : itens(l)) {
            const QString mensagem = texto(i, msg::MensagemRetorno::Mensagem);
            if (mensagem.isEmpty())
                continue;
            const QString codigo = texto(i, msg::MensagemRetorno::Codigo);
            TNFSeEventoCollectionItem* e =
                codigo == QLatin1String("A0000") ? R.Alertas().Add() : R.Erros().Add();
            e->Codigo = codigo;
            e->Descricao = mensagem;
            e->Correcao = texto(i, msg::MensagemRetorno::Correcao);
        }
    LerAlertas(n, R, item);
}

TRUVeNFSeProviderTecnos201::No TRUVeNFSeProviderTecnos201::NfseDoCompNfse(No comp) {
    const No tc = filho(comp, nota::tcCompNfse);
    return TRUVeNFSeProviderABRASFv2::NfseDoCompNfse(tc ? tc : comp);
}

} // namespace providers

} // namespace talvex::nfse
