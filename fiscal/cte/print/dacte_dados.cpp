// The catalogue of the DACTE datasets, the order of their filling, and the event and voiding datasets.

#include "fiscal/cte/print/dacte_dados.h"

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/cte/print/dacte_dados_interno.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/dfe/print_base.h"

#include <initializer_list>

using talvex::dfe::onlyDigits;
namespace dc = talvex::cte::dacte;

namespace {

using Campo = talvex::dfe::impressao::CampoDeTabela;
constexpr auto T = QMetaType::QString;   // text(N); a blob of text when N is 0
constexpr auto I = QMetaType::Int;       // integer
constexpr auto G = QMetaType::LongLong;  // integer that may pass 2^31
constexpr auto F = QMetaType::Double;    // float
constexpr auto D = QMetaType::QDateTime; // date-time
constexpr auto Y = QMetaType::QByteArray;
constexpr Campo moeda(const char* nome) {
    return {nome, F, 0, true};
}

struct Definicao {
    const char* interno;
    const char* modelo;
    std::vector<Campo> campos;
};

// The four parties that share one field list.
const std::initializer_list<Campo> kParte = {
    {"CNPJ", T, 18},    {"XNome", T, 60}, {"XFant", T, 60}, {"XLgr", T, 60}, {"Nro", T, 60},  {"XCpl", T, 60},
    {"XBairro", T, 60}, {"CMun", T, 7},   {"XMun", T, 60},  {"UF", T, 2},    {"CEP", T, 9},   {"CPais", T, 4},
    {"XPais", T, 60},   {"Fone", T, 15},  {"IE", T, 20},    {"IM", T, 15},   {"IEST", T, 20}, {"CRT", T, 1}};

// The fields of each dataset.
const std::initializer_list<Campo> kCamposIdentificacao = {{"Versao", T, 4},
                                                           {"Id", T, 44},
                                                           {"Chave", T, 60},
                                                           {"CUF", T, 2},
                                                           {"CCT", T, 9},
                                                           {"CFOP", T, 4},
                                                           {"NatOp", T, 60},
                                                           {"forPag", T, 50},
                                                           {"Mod_", T, 2},
                                                           {"Serie", T, 3},
                                                           {"NCT", T, 11},
                                                           {"dhEmi", D},
                                                           {"TpImp", T, 1},
                                                           {"TpEmis", T, 50},
                                                           {"CDV", T, 1},
                                                           {"TpAmb", T, 1},
                                                           {"TpCT", T, 50},
                                                           {"ProcEmi", T, 1},
                                                           {"VerProc", T, 20},
                                                           {"cMunEmi", T, 7},
                                                           {"xMunEmi", T, 60},
                                                           {"UFEmi", T, 2},
                                                           {"modal", T, 2},
                                                           {"tpServ", T, 50},
                                                           {"indGlobalizado", T, 3},
                                                           {"ObsGlobalizado", T, 256},
                                                           {"cMunIni", T, 7},
                                                           {"xMunIni", T, 60},
                                                           {"UFIni", T, 2},
                                                           {"cMunFim", T, 7},
                                                           {"xMunFim", T, 60},
                                                           {"UFFim", T, 2},
                                                           {"retira", T, 1},
                                                           {"xDetRetira", T, 160},
                                                           {"toma", T, 50},
                                                           {"refCTE", T, 44},
                                                           {"URL", T, 1000}};

const std::initializer_list<Campo> kCamposDestinatario = {
    {"CNPJCPF", T, 18}, {"XNome", T, 60}, {"XLgr", T, 60}, {"Nro", T, 60}, {"XCpl", T, 60},
    {"XBairro", T, 60}, {"CMun", T, 7},   {"XMun", T, 60}, {"UF", T, 2},   {"CEP", T, 9},
    {"CPais", T, 4},    {"XPais", T, 60}, {"Fone", T, 15}, {"IE", T, 20},  {"ISUF", T, 9}};

const std::initializer_list<Campo> kCamposDadosNotasFiscais = {
    {"tpDoc", T, 6}, // wide enough for its own "Outros"
    {"CNPJCPF", T, 18},   {"Serie", T, 3},           {"ChaveAcesso", T, 44},
    {"NotaFiscal", T, 9}, {"TextoImpressao", T, 100}};

const std::initializer_list<Campo> kCamposParametros = {{"ResumoCanhoto", T, 200},
                                                        {"Mensagem0", T, 60},
                                                        {"Versao", T, 5},
                                                        {"Imagem", T, 256},
                                                        {"Sistema", T, 150},
                                                        {"Usuario", T, 60},
                                                        {"Site", T, 60},
                                                        {"Email", T, 60},
                                                        {"Desconto", T, 60},
                                                        {"ChaveAcesso_Descricao", T, 90},
                                                        {"Contingencia_ID", T, 36},
                                                        {"Contingencia_Descricao", T, 60},
                                                        {"Contingencia_Valor", T, 60},
                                                        {"PrintCanhoto", T, 1},
                                                        {"LinhasPorPagina", I},
                                                        {"LogoCarregado", Y}};

const std::initializer_list<Campo> kCamposVolumes = {{"Produto", T, 100}, {"CaracteristicaCarga", T, 100},
                                                     {"ValorServico", F}, {"DescTipo", T, 60},
                                                     {"UnMedida", T, 6},  {"QMedida", F},
                                                     {"MCub", F},         {"QVol", F}};

const std::initializer_list<Campo> kCamposInformacoesAdicionais = {
    {"OBS", T, 2000},        {"infAdFisco", T, 2000}, {"ObsCont", T, 1800},     {"Fluxo_xOrig", T, 15},
    {"Fluxo_xDest", T, 15},  {"Fluxo_xRota", T, 15},  {"Entrega_tpPer", T, 50}, {"Entrega_dProg", T, 10},
    {"Entrega_dIni", T, 10}, {"Entrega_dFim", T, 10}};

const std::initializer_list<Campo> kCamposTomador = {
    {"CNPJ", T, 18}, {"IE", T, 20},   {"XNome", T, 60},   {"XFant", T, 60}, {"Fone", T, 15}, {"XLgr", T, 255},
    {"Nro", T, 60},  {"XCpl", T, 60}, {"XBairro", T, 60}, {"CMun", T, 7},   {"XMun", T, 60}, {"UF", T, 2},
    {"CEP", T, 9},   {"CPais", T, 4}, {"XPais", T, 60},   {"Email", T, 60}};

const std::initializer_list<Campo> kCamposCalculoImposto = {
    {"TXTSITTRIB", T, 100}, // the other state's description runs to 80
    {"VBC", F},
    {"PICMS", F},
    {"VICMS", F},
    {"pRedBC", F},
    {"VICMSST", F},
    {"VCREDITO", F},
    {"vIndSN", I}};

const std::initializer_list<Campo> kCamposComponentesPrestacao = {
    {"Nome", T, 60}, {"Valor", F}, {"TotalServico", F}, {"TotalReceber", F}};

const std::initializer_list<Campo> kCamposSeguro = {
    {"RESPONSAVEL", T, 60}, {"NOMESEGURADORA", T, 60}, {"NUMEROAPOLICE", T, 60}, {"NUMEROAVERBACAO", T, 60}};

const std::initializer_list<Campo> kCamposModalRodoviario = {
    {"RNTRC", T, 60}, {"DATAPREVISTA", T, 60}, {"LOTACAO", T, 60}, {"CIOT", T, 12}, {"LACRES", T, 255}};

const std::initializer_list<Campo> kCamposModalAquaviario = {
    {"vPrest", F},    {"vAFRMM", F},   {"nBooking", T, 10}, {"nCtrl", T, 10},    {"xNavio", T, 60},
    {"nViag", G},     {"direc", T, 8}, {"prtEmb", T, 60},   {"prtTrans", T, 60}, {"prtDest", T, 60},
    {"tpNav", T, 10}, {"irin", T, 10}, {"xBalsa", T, 190}};

const std::initializer_list<Campo> kCamposModalAereo = {
    {"nMinu", I},   {"nOCA", T, 11},  {"dPrevAereo", D}, {"xLAgEmi", T, 20}, {"IdT", T, 14},
    {"CL", T, 1},   {"cTar", T, 4},   moeda("vTar"),     {"xDime", T, 14},   {"cInfManu", T, 30},
    {"cIMP", T, 3}, {"xOrig", T, 15}, {"xDest", T, 15},  {"xRota", T, 15}};

const std::initializer_list<Campo> kCamposMultiModal = {{"COTM", T, 20}, {"indNegociavel", T, 1}};

const std::initializer_list<Campo> kCamposVeiculos = {
    {"tpVeic", T, 10}, {"placa", T, 7},           {"UF", T, 2},       {"RNTRC", T, 8}, {"RENAVAM", T, 11},
    {"TAF", T, 12},    {"NroRegEstadual", T, 25}, {"CPF/CNPJ", T, 18}};

const std::initializer_list<Campo> kCamposValePedagio = {
    {"CNPJPg", T, 18}, {"CNPJForn", T, 18}, {"nCompra", T, 14}, {"vValePed", F}};

const std::initializer_list<Campo> kCamposMotorista = {{"xNome", T, 60}, {"CPF", T, 11}};

const std::initializer_list<Campo> kCamposDocAnterior = {
    {"CNPJCPF", T, 18}, {"xNome", T, 60}, {"UF", T, 2},    {"IE", T, 20},   {"Tipo", T, 33},
    {"Serie", T, 3},    {"nDoc", T, 20},  {"dEmi", T, 10}, {"Chave", T, 44}};

const std::initializer_list<Campo> kCamposAnuladoComple = {{"Chave", T, 44}};

const std::vector<Campo> kCamposEventos =
    talvex::dfe::impressao::camposDoEvento<Campo>({{"xJust", T},
                                                   {"xCondUso", T},
                                                   {"grupoAlterado", T},
                                                   {"campoAlterado", T},
                                                   {"valorAlterado", T},
                                                   {"nroItemAlterado", I},
                                                   {"dhEntrega", D},
                                                   {"nDoc", T, 20},
                                                   {"xNome", T, 60},
                                                   {"latitude", F},
                                                   {"longitude", F},
                                                   {"nProtCE", T, 15}});

const std::initializer_list<Campo> kCamposProdutosPerigosos = {
    {"nONU", T, 4},      {"xNomeAE", T, 150}, {"xClaRisco", T, 40}, {"grEmb", T, 6},
    {"qTotProd", T, 20}, {"qVolTipo", T, 60}, {"pontoFulgor", T, 6}};

const std::initializer_list<Campo> kCamposVeiculosNovos = {{"Chassi", T, 17}, {"cCor", T, 4}, {"xCor", T, 40},
                                                           {"cMod", T, 6},    {"vUnit", F},   {"vFrete", F}};

const std::initializer_list<Campo> kCamposInutilizacao = {
    {"ID", T, 44},    {"CNPJ", T, 20},    {"nProt", T, 20}, {"Modelo", I},
    {"Serie", I},     {"Ano", I},         {"nCTIni", I},    {"nCTFin", I},
    {"xJust", T, 50}, {"versao", T, 20},  {"TpAmb", T, 32}, {"verAplic", T, 20},
    {"cStat", I},     {"xMotivo", T, 50}, {"cUF", T, 2},    {"dhRecbto", D}};

const std::initializer_list<Campo> kCamposInfServico = {{"xDescServ", T, 30}, {"qCarga", F}};

const std::initializer_list<Campo> kCamposInfTribFed = {
    {"vPIS", F}, {"vCOFINS", F}, {"vIR", F}, {"vINSS", F}, {"vCSLL", F}};

const std::initializer_list<Campo> kCamposPercurso = {{"UFsPer", T, 110}};

// The contract of the layouts: every dataset and its fields, once, in catalogue order.
const std::initializer_list<Definicao> kCatalogo = {
    {"cdsIdentificacao", "Identificacao", kCamposIdentificacao},
    {"cdsEmitente", "Emitente", kParte},
    {"cdsDestinatario", "Destinatario", kCamposDestinatario},
    {"cdsDadosNotasFiscais", "DadosNotasFiscais", kCamposDadosNotasFiscais},
    {"cdsParametros", "Parametros", kCamposParametros},
    {"cdsVolumes", "Volumes", kCamposVolumes},
    {"cdsInformacoesAdicionais", "InformacoesAdicionais", kCamposInformacoesAdicionais},
    {"cdsTomador", "Tomador", kCamposTomador},
    {"cdsExpedidor", "Expedidor", kParte},
    {"cdsRecebedor", "Recebedor", kParte},
    {"cdsRemetente", "Remetente", kParte},
    {"cdsCalculoImposto", "CalculoImposto", kCamposCalculoImposto},
    {"cdsComponentesPrestacao", "ComponentesPrestacao", kCamposComponentesPrestacao},
    {"cdsSeguro", "Seguro", kCamposSeguro},
    {"cdsModalRodoviario", "ModalRodoviario", kCamposModalRodoviario},
    {"cdsModalAquaviario", "ModalAquaviario", kCamposModalAquaviario},
    {"cdsModalAereo", "ModalAereo", kCamposModalAereo},
    {"cdsMultiModal", "MultiModal", kCamposMultiModal},
    {"cdsRodoVeiculos", "Veiculos", kCamposVeiculos},
    {"cdsRodoValePedagio", "ValePedagio", kCamposValePedagio},
    {"cdsRodoMotorista", "Motorista", kCamposMotorista},
    {"cdsDocAnterior", "DocAnterior", kCamposDocAnterior},
    {"cdsAnuladoComple", "AnuladoComple", kCamposAnuladoComple},
    {"cdsEventos", "Eventos", kCamposEventos},
    {"cdsProdutosPerigosos", "ProdutosPerigosos", kCamposProdutosPerigosos},
    {"cdsVeiculosNovos", "VeiculosNovos", kCamposVeiculosNovos},
    {"cdsInutilizacao", "Inutilizacao", kCamposInutilizacao},
    {"cdsInfServico", "InfServico", kCamposInfServico},
    {"cdsInfTribFed", "InfTribFed", kCamposInfTribFed},
    {"cdsPercurso", "Percurso", kCamposPercurso},
};

const std::initializer_list<Definicao>& catalogo() {
    return kCatalogo;
}

const Definicao* definicao(const QString& modelo) {
    for (const Definicao& d : catalogo())
        if (modelo == QLatin1String(d.modelo))
            return &d;
    return nullptr;
}

const QString kInutilizacao = QStringLiteral("Inutilizacao");

} // namespace

TRUVeCTeDACTEDados::TRUVeCTeDACTEDados(const TRUVeCTeDACTEClass& AOwner) : FOwner(AOwner) {
    for (const Definicao& d : catalogo())
        definirConjunto(QLatin1String(d.modelo), d.campos);
}

QStringList TRUVeCTeDACTEDados::NomesConjuntos() {
    QStringList r;
    for (const Definicao& d : catalogo())
        r << QLatin1String(d.modelo);
    return r;
}

QString TRUVeCTeDACTEDados::NomeInterno(const QString& ANomeModelo) {
    const Definicao* d = definicao(ANomeModelo);
    return d ? QString::fromLatin1(d->interno) : QString();
}

void TRUVeCTeDACTEDados::EsvaziarConjuntos() {
    esvaziarMenos(kInutilizacao);
    FCTe = nullptr;
}

void TRUVeCTeDACTEDados::PreencherDadosDACTE(const RUVeCTe::TCTe& ACTe) {
    EsvaziarConjuntos();
    FCTe = &ACTe;
    preencherIdentificacao(ACTe);
    preencherTomador(ACTe);
    preencherPartes(ACTe);
    preencherNotasFiscais(ACTe);
    preencherParametros(ACTe);
    preencherCalculoImposto(ACTe);
    preencherVolumes(ACTe);
    preencherComponentes(ACTe);
    preencherInformacoesAdicionais(ACTe);
    preencherSeguro(ACTe);
    if (ACTe.ide->modal == TModal::mdRodoviario)
        preencherRodoviario(ACTe);
    preencherAereo(ACTe);
    preencherMultiModal(ACTe);
    preencherAquaviario(ACTe);
    preencherDocAnterior(ACTe);
    preencherAnuladoComple(ACTe);
    preencherPerigososENovos(ACTe);
    preencherServicoETributos(ACTe);
    preencherPercurso(ACTe);
}

// --- Events

namespace {

bool tipoImpresso(TRUVeTipoEvento t) {
    using E = TRUVeTipoEvento;
    switch (t) {
    case E::teCCe:
    case E::teCancelamento:
    case E::tePrestDesacordo:
    case E::teCancPrestDesacordo:
    case E::teComprEntrega:
    case E::teCancComprEntrega:
    case E::teInclusaoCondutor:
    case E::teInsucessoEntregaCTe:
    case E::teCancInsucessoEntregaCTe:
        return true;
    default:
        return false;
    }
}

} // namespace

void TRUVeCTeDACTEDados::PreencherDadosEvento(const RUVeEventoCTe::TEventoCTe& AEvento) {
    using E = TRUVeTipoEvento;
    Tabela& t = (*this)[QStringLiteral("Eventos")];
    t.EmptyDataSet();
    FHomologacao = false;
    for (int i = 0; i < AEvento.Evento.Count(); ++i) {
        const auto& item = *AEvento.Evento[i];
        const RUVeEventoCTe::TInfEvento& e = item.InfEvento;
        const RUVeEventoCTe::TDetEvento& d = e.detEvento;
        const RUVeEventoCTe::TRetInfEvento& r = item.RetInfEvento;
        if (!tipoImpresso(e.tpEvento))
            continue;
        const QString k = e.chCTe;
        const bool homologacao = e.tpAmb == TRUVeTipoAmbiente::taHomologacao;
        auto registro = [&]() {
            talvex::dfe::impressao::registroDoEvento(t, e, r, k, RUVeDFeUtil::FormatarChaveAcesso(k));
            return dc::setter(t);
        };
        switch (e.tpEvento) {
        case E::teCCe:
            for (int c = 0; c < d.infCorrecao.Count(); ++c) {
                auto set = registro();
                const auto& correcao = *d.infCorrecao[c];
                set("xJust", d.xJust);
                set("xCondUso", d.xCondUso());
                set("grupoAlterado", correcao.grupoAlterado);
                set("campoAlterado", correcao.campoAlterado);
                set("valorAlterado", correcao.valorAlterado);
                set("nroItemAlterado", correcao.nroItemAlterado);
                FHomologacao = homologacao;
            }
            break;
        case E::teCancelamento: {
            auto set = registro();
            set("xJust",
                QStringLiteral("Protocolo do CTe Cancelado:") + d.nProt + QStringLiteral("\r\n") + d.xJust);
            // A cancellation has no conditions of use; the detail read back from a file carries the
            // correction letter's, which must not print under a cancellation.
            set("xCondUso", QString());
            FHomologacao = homologacao;
            break;
        }
        case E::tePrestDesacordo:
        case E::teCancPrestDesacordo: {
            auto set = registro();
            set("xJust", d.xOBS);
            set("xCondUso", QString());
            FHomologacao = homologacao;
            break;
        }
        case E::teComprEntrega: {
            auto set = registro();
            set("dhEntrega", d.dhEntrega);
            set("nDoc", d.nDoc);
            set("xNome", d.xNome);
            set("latitude", d.latitude);
            set("longitude", d.longitude);
            FHomologacao = homologacao;
            break;
        }
        default: {
            // Cancelled proof, driver inclusion and delivery failure and its cancellation.
            auto set = registro();
            set("nProtCE", d.nProtCE);
            FHomologacao = homologacao;
            break;
        }
        }
    }
    t.First();
}

void TRUVeCTeDACTEDados::CarregarEvento(const RUVeEventoCTe::TEventoCTe& AEvento, const RUVeCTe::TCTe* ACTe) {
    // Without a document no block may show what an earlier printout left.
    if (ACTe)
        PreencherDadosDACTE(*ACTe);
    else
        EsvaziarConjuntos();
    PreencherDadosEvento(AEvento);
}

TRUVeTipoEvento TRUVeCTeDACTEDados::TipoEvento(const Tabela& AEventos) {
    if (AEventos.Eof())
        return TRUVeTipoEvento::teNaoMapeado;
    bool ok = false;
    const TRUVeTipoEvento t =
        RUVeCTeConversao::StrToTpEventoCTe(ok, AEventos.FieldValue(QStringLiteral("TipoEvento")).toString());
    return ok ? t : TRUVeTipoEvento::teNaoMapeado;
}

bool TRUVeCTeDACTEDados::HomologacaoDoRegistro(const Tabela& AEventos) {
    return !AEventos.Eof() && AEventos.FieldValue(QStringLiteral("tpAmb")).toString() ==
                                  talvex::dfe::print::DescricaoAmbiente(true);
}

// --- Voiding

void TRUVeCTeDACTEDados::PreencherDadosInutilizacao(const RUVeCTe::TRetInutCTe& A) {
    Tabela& t = (*this)[kInutilizacao];
    talvex::dfe::impressao::definirTabela(t, definicao(kInutilizacao)->campos);
    t.Append();
    auto set = [&](const char* campo, const QVariant& v) { t.FieldByName(QLatin1String(campo)).SetValue(v); };
    set("ID", onlyDigits(A.Id));
    set("CNPJ", dc::FormatarCNPJouCPF(talvex::dfe::padLeft(talvex::dfe::onlyLettersAndDigits(A.CNPJ), 14)));
    set("nProt", A.nProt);
    set("Modelo", A.Modelo);
    set("Serie", A.Serie);
    set("Ano", A.ano);
    set("nCTIni", A.nCTIni);
    set("nCTFin", A.nCTFin);
    set("xJust", A.xJust);
    set("versao", A.versao);
    set("TpAmb", talvex::dfe::print::DescricaoAmbiente(A.tpAmb == TRUVeTipoAmbiente::taHomologacao));
    set("verAplic", A.verAplic);
    set("cStat", A.cStat);
    set("xMotivo", A.xMotivo);
    set("cUF", RUVeDFeConversao::CodigoParaUF(A.cUF));
    set("dhRecbto", A.dhRecbto);
}
