/*
 * Adds Tiplan's own entries to the ABRASF 2.03 service group and checks the message without them.
 * GerarServico lays out the group in a fixed order, calling GerarValores for the amounts and
 * GerarIBSCBSTiplan for the tax reform group. ValidarMensagemSchema later strips those additions
 * from the message, runs the family's check and puts the full text back for sending. A new element
 * added to the writer therefore has to be considered in the validation too.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_tiplan203.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/campos_abrasf2.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"
#include "fiscal/nfse/providers/abrasf2/campos_tiplan203.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace wa2 = campos::abrasf2;
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

const QString kNameSpaceTiplan203 = QStringLiteral(TALVEX_XMLNS_ABRASF);

// What Tiplan adds to the ABRASF 2.03 groups.
using namespace campos::tiplan203;

} // namespace

QString TNFSeW_Tiplan203::ObterNameSpaceInfDeclaracao() {
    return kNameSpaceTiplan203;
}

TNFSeW_ABRASFv2::No TNFSeW_Tiplan203::GerarValores() {
    No valores = TNFSeW_ABRASFv2::GerarValores();
    if (!valores)
        return valores;
    const TValores& x = NFSe->Servico.Valores;
    const TCST cst = x.tribFed.CST;
    // With no situation, or with 00, 08 or 09, the family's values go out unchanged and the rates
    // are not written, even if they are filled in.
    if (cst == TCST::cstVazio || cst == TCST::cst00 || cst == TCST::cst08 || cst == TCST::cst09)
        return valores;
    // A zero rate is left out: a PIS rate of 0.65 with a COFINS rate of 0 writes the situation and
    // AliquotaPis only.
    const auto anexar = [&](const Campo& c, double v) {
        if (v != 0)
            valores->AppendChild(talvex::dfe::escreverCampo(*this, c, v, 0));
    };
    valores->AppendChild(talvex::dfe::escreverCampo(*this, kSituacaoPisCofins, CSTToStr(cst), 1));
    anexar(kAliquotaPis, x.AliquotaPis);
    anexar(kAliquotaCofins, x.AliquotaCofins);
    return valores;
}

TNFSeW_ABRASFv2::No TNFSeW_Tiplan203::GerarIBSCBSTiplan() {
    const TIBSCBSDPS& i = NFSe->IBSCBS;
    const TgIBSCBS& g = i.valores.trib.gIBSCBS;
    // Either a recipient name or a tax classification is enough to write the group; with both
    // empty there is no group at all.
    if (i.dest.xNome.isEmpty() && g.cClassTrib.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter grupo(*this, QStringLiteral("IBSCBS"));
    grupo.campo(kOperacaoUsoConsumoPessoal, IndicadorToStr(i.ConsumoPessoal), 1);
    grupo.campo(kOperacao, i.cIndOp, 1);
    talvex::dfe::GrupoWriter trib(*this, QStringLiteral("ValoresTributos"));
    trib.campo(kSituacaoTributaria, CSTIBSCBSToStr(g.CST), 1);
    trib.campo(kClassificacaoTributaria, g.cClassTrib, 1);
    grupo.anexar(trib.fechar());
    return grupo.fechar();
}

TNFSeW_ABRASFv2::No TNFSeW_Tiplan203::GerarServico() {
    using E = TElementoServico;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("Servico"));
    g.anexar(GerarValores());
    // The elements are written in the order of these lists, so moving an entry changes the
    // message's element order.
    for (const E e : {E::esIssRetido, E::esResponsavelRetencao, E::esItemListaServico, E::esCodigoCnae,
                      E::esCodigoTributacaoMunicipio_1})
        GerarElementoServico(g, e);
    // Right after the first municipal tax code, not after the national service code.
    campo(g, wa2::Servico::CodigoNbs, SomenteDigitos(NFSe->Servico.CodigoNBS));
    for (const E e : {E::esDiscriminacao_1, E::esCodigoMunicipio_1, E::esCodigoTributacaoMunicipio_2,
                      E::esCodigoServicoNacional, E::esDiscriminacao_2, E::esCodigoMunicipio_2,
                      E::esCodigoPais, E::esExigibilidadeISS, E::esOutrasInformacoes,
                      E::esMunicipioIncidencia, E::esNumeroProcesso, E::esInfAdicional})
        GerarElementoServico(g, e);
    g.anexar(GerarIBSCBSTiplan());
    g.anexar(GerarListaItensServico());
    return g.fechar();
}

namespace providers {

void TRUVeNFSeProviderTiplan203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // The full message is kept aside because the check works on R.ArquivoEnvio itself.
    const QString envio = R.ArquivoEnvio;
    // The prefix is optional, the match stops at the nearest closing tag so that each group is
    // removed by itself, and the dot also covers line breaks for groups spread over several lines.
    static const QRegularExpression ibscbs(QStringLiteral("<(\\w+:)?IBSCBS>.*?</(\\w+:)?IBSCBS>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    R.ArquivoEnvio.remove(ibscbs);
    ValidarSemElementos(R, {"SituacaoTributariaPISCOFINS", "AliquotaPis", "AliquotaCofins"},
                        [&] { TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M); });
    // Restored after the check, so what is sent still carries the removed groups.
    R.ArquivoEnvio = envio;
}

} // namespace providers

} // namespace talvex::nfse
