#include "fiscal/nfse/providers/abrasf2/nfse_provider_futurize.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

using T = TRUVeTipoCampo;
// clang-format off
constexpr Campo kCTribNacFuturize{"#38", "cTribNac", T::tcStr, 6, 6, 1, 1, "Código de tributação nacional"};
// The same code capitalised, as some answers carry it.
constexpr Campo kCTribNacMaiusculo = kCTribNacFuturize.comTag("CTribNac");
constexpr Campo kCNBSFuturize{"#32", "cNBS", T::tcStr, 1, 9, 1, 1, "Código NBS"};
// clang-format on

} // namespace

// The family's elements where Futurize keeps them, each always or only with a value as its table says.
TNFSeW_ABRASFv2::No TNFSeW_Futurize202::GerarServico() {
    namespace s = campos::abrasf2::Servico;
    GrupoWriter g(*this, QLatin1String(s::grupo.nome));
    g.anexar(GerarValores());
    const TDadosServico& v = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    g.campo(s::IssRetido.campo, p.SituacaoTributariaToStr(v.Valores.IssRetido), 1);
    g.campo(s::ResponsavelRetencao.campo, p.ResponsavelRetencaoToStr(v.ResponsavelRetencao), 0);
    g.campo(s::CodigoCnae.campo, SomenteDigitos(v.CodigoCnae), 0);
    g.campo(s::CodigoTributacaoMunicipio, v.CodigoTributacaoMunicipio, 0);
    g.campo(s::Discriminacao, ComQuebras(v.Discriminacao), 1);
    g.campo(s::CodigoMunicipio, SomenteDigitos(v.CodigoMunicipio), 1);
    // As stored: Futurize takes the country's own code, no conversion.
    g.campo(s::CodigoPais.campo, v.CodigoPais, 0);
    const QString exig = p.ExigibilidadeISSToStr(v.ExigibilidadeISS);
    bool ok = false;
    const int codigo = exig.trimmed().toInt(&ok);
    if (ok)
        g.campo(s::ExigibilidadeISS.campo, codigo, 1);
    else
        g.alerta(s::ExigibilidadeISS.campo, QStringLiteral("Código não numérico: \"%1\"").arg(exig));
    g.campo(s::MunicipioIncidencia.campo, v.MunicipioIncidencia, 0);
    g.campo(s::NumeroProcesso.campo, v.NumeroProcesso, 0);
    g.campo(kCTribNacFuturize, v.ItemListaServico, 1);
    g.campo(kCNBSFuturize, v.CodigoNBS, 1);
    return g.fechar();
}

void TNFSeR_Futurize202::LerServico(No ANode) {
    namespace la = leitura_abrasf;
    TNFSeR_ABRASFv2::LerServico(ANode);
    const No g = la::filho(ANode, campos::abrasf2::Servico::grupo);
    if (!g)
        return;
    TDadosServico& sv = NFSe->Servico;
    // The writer's spelling first; the capitalised one some answers carry too.
    QString codigo = la::texto(g, kCTribNacFuturize);
    if (codigo.isEmpty())
        codigo = la::texto(g, kCTribNacMaiusculo);
    if (!codigo.isEmpty()) {
        sv.ItemListaServico = CompletarItemListaServico(codigo);
        sv.xItemListaServico = BuscarDescricaoServico(sv.ItemListaServico);
    } else if (la::texto(g, campos::abrasf2::Servico::ItemListaServico.campo).isEmpty()) {
        // No code at all stays no code, not the normalisation of an empty text.
        sv.ItemListaServico.clear();
        sv.xItemListaServico.clear();
    }
    sv.CodigoNBS = la::texto(g, kCNBSFuturize);
}

} // namespace talvex::nfse
