// The Servico order of the writers that give their city's own (the family writer's OrdemServico): for a note
// with every service value, the elements in the order the city takes, what the city does not take (the
// national service code, the second positions) left out.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_centi.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_versatecnologia.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

namespace {

// Turns a written RPS into the names of Servico's children joined by spaces, so one string
// comparison checks both order and absence. The provider must be set up with montar before ordem
// is called.
class OrdemServico : public CidadeDoProvedor {
protected:
    // The names of Servico's children in the RPS the provider writes for a note with every service value.
    QString ordem(TRUVeNFSeXProvider& p) {
        TNFSe& n = novaNota(15)->NFSe();
        TDadosServico& s = n.Servico;
        // All these fields get a value, so a name absent from the result is the writer's choice
        // and not the effect of an empty field.
        s.CodigoCnae = QStringLiteral("4520001");
        s.CodigoTributacaoMunicipio = QStringLiteral("1401");
        s.CodigoServicoNacional = QStringLiteral("140101");
        s.CodigoNBS = QStringLiteral("115012000");
        s.CodigoPais = 1058;
        s.IdentifNaoExigibilidade = QStringLiteral("NE");
        s.MunicipioIncidencia = 3550308;
        s.NumeroProcesso = QStringLiteral("P1");
        s.InfAdicional = QStringLiteral("Adicional");
        n.OutrasInformacoes = QStringLiteral("Outras");
        QString xml, alertas;
        p.GerarXml(n, xml, alertas);
        // The dot does not match a line break, so the RPS has to come on one line; with no match
        // the captured text is empty and the check further down fails with the XML shown.
        const QRegularExpression servico(QStringLiteral("<Servico>(.*)</Servico>"));
        QString dentro = servico.match(xml).captured(1);
        // Valores has children of its own; collapsed to an empty element it counts as one name,
        // where otherwise its leaves would be listed instead.
        dentro.replace(QRegularExpression(QStringLiteral("<Valores>.*</Valores>")),
                       QStringLiteral("<Valores/>"));
        QStringList nomes;
        // Takes empty or text-only elements without attributes, closed by the same name:
        // "<CodigoCnae>4520001</CodigoCnae>" gives CodigoCnae.
        const QRegularExpression filho(QStringLiteral("<(\\w+)(/>|>[^<]*</\\1>)"));
        for (auto it = filho.globalMatch(dentro); it.hasNext();)
            nomes << it.next().captured(1);
        EXPECT_FALSE(nomes.isEmpty()) << xml.toStdString();
        return nomes.join(QLatin1Char(' '));
    }
};

} // namespace

TEST_F(OrdemServico, EachCityTakesItsOwn) {
    {
        SCOPED_TRACE("VersaTecnologia 2.04: NBS after the municipal code, the non-exigibility as 0");
        auto p = montar<providers::TRUVeNFSeProviderVersaTecnologia204>(
            QStringLiteral("TRUVeNFSeProviderVersaTecnologia204"), QStringLiteral("nfse/ABRASF/2.04"));
        EXPECT_EQ(
            ordem(*p).toStdString(),
            std::string(
                "Valores IssRetido ResponsavelRetencao ItemListaServico CodigoCnae CodigoTributacaoMunicipio "
                "CodigoNbs Discriminacao CodigoMunicipio ExigibilidadeISS IdentifNaoExigibilidade "
                "MunicipioIncidencia NumeroProcesso"));
        // ordem returns names alone, so the same note is written again to look at a value: the
        // note holds "NE", the element carries 0.
        QString xml, alertas;
        p->GerarXml(nfse->NotasFiscais()[0]->NFSe(), xml, alertas);
        EXPECT_TRUE(xml.contains(QStringLiteral("<IdentifNaoExigibilidade>0</IdentifNaoExigibilidade>")))
            << xml.toStdString();
    }
    {
        SCOPED_TRACE("Centi: NBS after the item code, zero-filled to 12");
        // Drops the first block's note, so that index 0 below is the one ordem adds for Centi.
        nfse->NotasFiscais().Clear();
        auto p = montar<providers::TRUVeNFSeProviderCenti202>(QStringLiteral("TRUVeNFSeProviderCenti202"),
                                                              QStringLiteral("nfse/CENTI"));
        EXPECT_EQ(ordem(*p).toStdString(),
                  std::string(
                      "Valores IssRetido ItemListaServico CodigoNbs CodigoTributacaoMunicipio Discriminacao "
                      "CodigoMunicipio CodigoPais MunicipioIncidencia NumeroProcesso"));
        QString xml, alertas;
        p->GerarXml(nfse->NotasFiscais()[0]->NFSe(), xml, alertas);
        // 115012000 has nine digits, so three zeros go in front.
        EXPECT_TRUE(xml.contains(QStringLiteral("<CodigoNbs>000115012000</CodigoNbs>"))) << xml.toStdString();
    }
}
