// The component's event and voiding files and printouts: the request of its event list written into a
// stream as UTF-8, the printouts reaching the linked DACTE's own operations, and the message of a missing
// DACTE.

#include "cte_evento_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace cte_component_eventos {

using namespace cte_evento;

class DACTEGravador : public TRUVeCTeDACTEClass {
public:
    QStringList chamadas;
    void ImprimirEVENTO(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("EVENTO"); }
    void ImprimirEVENTOPDF(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("EVENTOPDF"); }
    void ImprimirINUTILIZACAO(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("INUTILIZACAO"); }
    void ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe*) override { chamadas << QStringLiteral("INUTILIZACAOPDF"); }
};

TEST(CTeComponenteEventos, ArquivoDoEventoEImpressoes) {
    TRUVeCTe c;
    cancelamento(c.EventoCTe());
    c.EventoCTe().Evento[0]->InfEvento.detEvento.xJust = QStringLiteral("Frete & seguro cobrados em dobro");
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    b.write("restos de outra gravacao");
    ASSERT_TRUE(c.GravarStream(&b));
    const QByteArray escrito = b.data();
    EXPECT_TRUE(escrito.startsWith("<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\""));
    EXPECT_TRUE(escrito.contains("<xJust>Frete &amp; seguro cobrados em dobro</xJust>"));
    EXPECT_EQ(escrito, c.EventoCTe().XmlEnvio.toUtf8());
    EXPECT_THROW(c.GravarStream(nullptr), ERUVeCTeException);

    const std::pair<const char*, std::function<void()>> impressoes[] = {
        {"EVENTO", [&] { c.ImprimirEvento(); }},
        {"EVENTOPDF", [&] { c.ImprimirEventoPDF(); }},
        {"INUTILIZACAO", [&] { c.ImprimirInutilizacao(); }},
        {"INUTILIZACAOPDF", [&] { c.ImprimirInutilizacaoPDF(); }},
    };
    for (const auto& [nome, imprimir] : impressoes) {
        SCOPED_TRACE(nome);
        try {
            imprimir();
            ADD_FAILURE() << "printed without a DACTE";
        } catch (const ERUVeCTeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Componente DACTE não associado."));
        }
    }
    EXPECT_THROW(c.EnviarEmailEvento(QStringLiteral("a@example.com"), QStringLiteral("Evento"), {}),
                 ERUVeCTeException);

    DACTEGravador d;
    c.SetDACTE(&d);
    for (const auto& [nome, imprimir] : impressoes)
        imprimir();
    EXPECT_EQ(d.chamadas, QStringList({"EVENTO", "EVENTOPDF", "INUTILIZACAO", "INUTILIZACAOPDF"}));
    c.SetDACTE(nullptr);
}

} // namespace cte_component_eventos
