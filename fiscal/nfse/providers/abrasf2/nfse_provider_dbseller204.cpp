#include "fiscal/nfse/providers/abrasf2/nfse_provider_dbseller204.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_dbseller.h"
#include "fiscal/nfse/providers/abrasf2/campos_dbseller204.h"
#include "fiscal/nfse/ruve_nfsex.h"

// The state letters of an IBGE state code (fiscal/dfe); declared here, as its header clashes with the NFS-e
// code names in a unity build.
namespace RUVeDFeConversao {
QString CodigoParaUF(int codigo);
}

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

namespace wa2 = campos::abrasf2;
using T = TRUVeTipoCampo;

// The elements the city's 2.04 RPS has beyond the family's.
namespace db = campos::dbseller204;

} // namespace

namespace {

struct CodigoDeducao {
    TtpDedRed tipo;
    const char* codigo;
};
constexpr CodigoDeducao kDeducoes[] = {
    {TtpDedRed::drMateriais, "1"},          {TtpDedRed::drSubEmpreitada, "2"},
    {TtpDedRed::drServicos, "3"},           {TtpDedRed::drProducaoExt, "4"},
    {TtpDedRed::drAlimentacao, "5"},        {TtpDedRed::drReembolso, "6"},
    {TtpDedRed::drRepasseConsorciado, "7"}, {TtpDedRed::drRepassePlanoSaude, "8"},
    {TtpDedRed::drOutrasDeducoes, "99"},    {TtpDedRed::drProfissionalParceiro, ""},
};

// The names of the city's layouts: the deduction's kind by the provider's table, the NF-e's state by its
// key, the supplier's document as the writer's CPF/CNPJ group, the foreign taker's country by its letters.
const leiaute::Ganchos& ganchosDBSeller204() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos r;
        r.codigos("tipoDeducao", &IRUVeNFSeXProvider::tpDedRedToStr, &IRUVeNFSeXProvider::StrTotpDedRed);
        r.escritoTexto("ufDaChave", [](const leiaute::Contexto& c) {
            return RUVeDFeConversao::CodigoParaUF(
                c.elemento<TDocDeducaoCollectionItem>().chNFe.left(2).toInt());
        });
        r.escritoTexto("paisIso2", [](const leiaute::Contexto& c) {
            return CodigoPaisToSiglaISO2(c.nota.Tomador.Endereco.CodigoPais);
        });
        r.grupoEscrito("cpfCnpjFornecedor", [](const leiaute::Contexto& c, const QString&) {
            return c.escritor->GerarCpfCnpj(
                c.elemento<TDocDeducaoCollectionItem>().fornec.Identificacao.CpfCnpj);
        });
        return r;
    }();
    return g;
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

TNFSeW_ABRASFv2::No TNFSeW_DBSeller204::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    leiaute::escreverEm(*this, db::leiautes::deducoes, *NFSe, ganchosDBSeller204(), *inf);
    return inf;
}

TNFSeW_ABRASFv2::No TNFSeW_DBSeller204::GerarServico() {
    GrupoWriter g(*this, QStringLiteral("Servico"));
    g.anexar(GerarValores());
    if (!GerarTagServicos)
        return g.fechar();
    using E = TElementoServico;
    for (const E e : {E::esIssRetido, E::esResponsavelRetencao, E::esItemListaServico, E::esCodigoCnae,
                      E::esCodigoTributacaoMunicipio_1, E::esCodigoNbs})
        GerarElementoServico(g, e);
    const TDadosServico& v = NFSe->Servico;
    const QString indOp = NFSe->IBSCBS.cIndOp.trimmed().isEmpty() ? v.INDOP : NFSe->IBSCBS.cIndOp;
    g.campo(db::cIndOp, indOp, 1);
    const QString classTrib = NFSe->IBSCBS.valores.trib.gIBSCBS.cClassTrib;
    g.campo(db::cClassTrib, classTrib.trimmed().isEmpty() ? v.cClassTrib : classTrib, 1);
    for (const E e : {E::esDiscriminacao_2, E::esCodigoMunicipio_2, E::esCodigoPais, E::esExigibilidadeISS})
        GerarElementoServico(g, e);
    g.campo(db::IdentifNaoExigibilidade, v.IdentifNaoExigibilidade.trimmed().toInt(), 1);
    for (const E e : {E::esMunicipioIncidencia, E::esNumeroProcesso})
        GerarElementoServico(g, e);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_DBSeller204::GerarValores() {
    namespace v = wa2::Valores;
    GrupoWriter g(*this, QStringLiteral("Valores"));
    const TValores& x = NFSe->Servico.Valores;
    campo(g, v::ValorServicos, x.ValorServicos);
    campo(g, v::ValorDeducoes, x.ValorDeducoes);
    campo(g, v::ValorPis, x.ValorPis);
    campo(g, v::ValorCofins, x.ValorCofins);
    campo(g, v::ValorInss, x.ValorInss);
    campo(g, v::ValorIr, x.ValorIr);
    campo(g, v::ValorCsll, x.ValorCsll);
    QString cst, tipo;
    if (x.CSTPis != RUVeNFSeXConversao::TCSTPis::cstPisVazio) {
        cst = CSTPisToStr(x.CSTPis);
        tipo = tpRetPisCofinsToStr(x.tpRetPisCofins);
    } else if (x.tribFed.CST != TCST::cstVazio) {
        cst = CSTToStr(x.tribFed.CST);
        tipo = tpRetPisCofinsToStr(x.tribFed.tpRetPisCofins);
    }
    if (!cst.isEmpty()) {
        g.campo(db::CSTPisCofins, cst, 1);
        g.campo(db::TpRetPisCofins, tipo, 1);
    }
    campo(g, v::OutrasRetencoes, x.OutrasRetencoes);
    campo(g, v::ValTotTributos, x.ValorTotalTributos);
    campo(g, v::ValorIss, x.ValorIss);
    g.campo(v::Aliquota.campo.comTipo(FormatoAliq, 5), AjustarAliquota(x.Aliquota, DivAliq100),
            ocorrencias(v::Aliquota));
    campo(g, v::DescontoIncondicionado, x.DescontoIncondicionado);
    campo(g, v::DescontoCondicionado, x.DescontoCondicionado);
    g.campo(db::vReceb, x.ValorRecebido, 0);
    return g.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_DBSeller204::GerarEvento() {
    const TEvento& e = NFSe->Servico.Evento;
    if (e.xNome.trimmed().isEmpty() && e.idAtvEvt.trimmed().isEmpty())
        return nullptr;
    return leiaute::escrever(*this, db::leiautes::evento, *NFSe, ganchosDBSeller204());
}

TNFSeW_ABRASFv2::No TNFSeW_DBSeller204::GerarEnderecoExteriorTomador() {
    return leiaute::escrever(*this, db::leiautes::enderecoExterior, *NFSe, ganchosDBSeller204());
}

TNFSeW_ABRASFv2::No TNFSeW_DBSeller204::GerarIntermediario() {
    No no = TNFSeW_ABRASFv2::GerarIntermediario();
    if (no)
        leiaute::escreverEm(*this, db::leiautes::intermediario, *NFSe, ganchosDBSeller204(), *no);
    return no;
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

QString TRUVeNFSeProviderDBSeller204::tpDedRedToStr(TtpDedRed t) {
    for (const CodigoDeducao& d : kDeducoes)
        if (d.tipo == t)
            return QString::fromLatin1(d.codigo);
    return QString();
}

// A code the table lacks gives "materials" with ok false: a caller that keeps it looks at ok.
TtpDedRed TRUVeNFSeProviderDBSeller204::StrTotpDedRed(bool& ok, const QString& s) {
    for (const CodigoDeducao& d : kDeducoes)
        if (*d.codigo && s.compare(QLatin1String(d.codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return d.tipo;
        }
    ok = false;
    return TtpDedRed::drMateriais;
}

// The filter inside an extra unprefixed ConsultarNfseEnvio, and no page.
void TRUVeNFSeProviderDBSeller204::GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R,
                                                                            TNFSeParamsResponse& P) {
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    R.ArquivoEnvio = QLatin1Char('<') + m + QStringLiteral("ConsultarNfseServicoPrestadoEnvio") +
                     P.NameSpace + QStringLiteral("><ConsultarNfseEnvio>") +
                     el(m, QStringLiteral("Prestador"),
                        el(t, QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(emitente.CNPJ, t)) +
                            MontarTagInscricaoMunicipal(emitente.InscMun, t)) +
                     P.Xml + QStringLiteral("</ConsultarNfseEnvio></") + m +
                     QStringLiteral("ConsultarNfseServicoPrestadoEnvio>");
}

void TRUVeNFSeProviderDBSeller204::LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& R,
                                                       const QString& AListTag, const QString& AMessageTag) {
    if (EhErroWebService(ANode, AListTag)) {
        LerErroWebService(ANode, R);
        return;
    }
    TRUVeNFSeProviderABRASFv2::LerMensagensRetorno(ANode, R, AListTag, AMessageTag);
}

} // namespace providers

} // namespace talvex::nfse
