/*
 * Checks the receipt base class and its helper functions without printing on paper: the QR code
 * text, the app message picked by state, the formatting of values and documents, the payment names
 * and the fiscal notes. The last two tests pair a receipt with the SAT component, which hands its
 * own sale and cancellation to the receipt. Gravador stands in for a printing receipt: it calls
 * the base method and then notes which document the base ended up with. The link is held on both
 * sides, so replacing or destroying one must update the other.
 */
#include "fiscal/sat/sat_extrato.h"

#include "cfe_fixture.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_exceptions.h"
#include "qstring_print.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace extrato_sat_test {

namespace {

using namespace talvex::sat;
using namespace talvex::sat::extrato;

// A receipt that records what it was asked to print.
class Gravador : public TRUVeSATExtratoClass {
public:
    QStringList chamadas;
    // The base call comes first because it settles which document CFe() returns; if it throws,
    // nothing is recorded.
    void ImprimirExtrato(TCFe* ACFe) override {
        TRUVeSATExtratoClass::ImprimirExtrato(ACFe);
        chamadas << "completo:" + CFe()->infCFe.ID;
    }
    void ImprimirExtratoResumido(TCFe* ACFe) override {
        TRUVeSATExtratoClass::ImprimirExtratoResumido(ACFe);
        chamadas << "resumido:" + CFe()->infCFe.ID;
    }
    void ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) override {
        TRUVeSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
        chamadas << "cancelamento:" + CFe()->infCFe.ID + "/" + CFeCanc()->infCFe.ID;
    }
};

const QString sp =
    QStringLiteral("Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na AppStore "
                   "(Apple) e PlayStore (Android)");
const QString outros =
    QStringLiteral("Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível na "
                   "AppStore (Apple) e PlayStore (Android)");

} // namespace

TEST(ExtratoSAT, QRCodeContent) {
    TRUVeSATExtratoClass e;
    const QString k = sat_teste::chave;
    const QDateTime quando(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The content is key, date and time as fourteen digits, value, consumer and signature, joined
    // by bars. The value has a point, two decimals and no grouping, so 1000000 gives 1000000.00. A
    // missing consumer keeps its empty field between two bars, and blanks around the number are
    // trimmed.
    const struct {
        double valor;
        QString consumidor;
        QString esperado;
    } casos[] = {
        {1234.5, "12345678909", k + "|20240305140709|1234.50|12345678909|ASSIN"},
        {1234.5, "", k + "|20240305140709|1234.50||ASSIN"},
        {1234.5, "  04723891000165 ", k + "|20240305140709|1234.50|04723891000165|ASSIN"},
        {1000000, "", k + "|20240305140709|1000000.00||ASSIN"},
        {0.1, "", k + "|20240305140709|0.10||ASSIN"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(e.CalcularConteudoQRCode(k, quando, c.valor, c.consumidor, "ASSIN"), c.esperado);
}

// The app message follows the CF-e's state unless one is set; a preset message is never replaced.
TEST(ExtratoSAT, AppMessageByState) {
    TCFe cfe;
    const struct {
        int cUF;
        QString antes, depois;
    } casos[] = {
        {35, "", sp}, {31, "", outros}, {41, "", outros}, {31, "Mensagem da loja", "Mensagem da loja"}};
    for (const auto& c : casos) {
        // A new receipt each time: the message chosen for one state stays in the object and would
        // count as preset for the next.
        TRUVeSATExtratoClass e;
        cfe.ide.cUF = c.cUF;
        e.MsgAppQRCode = c.antes;
        e.ImprimirExtrato(&cfe);
        EXPECT_EQ(e.MsgAppQRCode, c.depois) << c.cUF;
        EXPECT_EQ(e.LayOut(), TRUVeSATExtratoLayOut::lCompleto);
    }
    TRUVeSATExtratoClass e;
    EXPECT_TRUE(e.MsgAppQRCode.isEmpty());
    EXPECT_TRUE(e.FormularioContinuo());
}

TEST(ExtratoSAT, Formats) {
    TRUVeSATExtratoClass e;
    // Set before the table because the table's calls run while it is built. The mask applies when
    // the last argument of ValorUnitario is false: 5.898 gives 5,90, while true keeps three
    // decimals and gives 5,898.
    e.CasasDecimais().MaskvUnCom = QStringLiteral(",0.00");
    // Among the edge rows, an invalid date and CEP 0 give an empty text, a CEP that lost its
    // leading zero as a number is padded back to 01310-100, and EX123456 comes back unchanged.
    const struct {
        QString obtido, esperado;
    } casos[] = {
        {Valor(Currency(1234.5)), "1.234,50"},
        {Valor(Currency(0)), "0,00"},
        {Valor(Currency(1234567.891)), "1.234.567,89"},
        {ValorDesconto(Currency(2.5)), "-2,50"},
        {ValorAcrescimo(Currency(1000)), "+1.000,00"},
        {ValorComSinal(Currency(-2.5)), "-2,50"},
        {ValorComSinal(Currency(0.75)), "+0,75"},
        {ValorUnitario(e, 5.898, true), "5,898"},
        {ValorUnitario(e, 5.898, false), "5,90"},
        {ValorUnitario(e, 1234.5, false), "1.234,50"},
        {NumeroItem(7), "007"},
        {NumeroItem(123), "123"},
        {NumeroExtrato(42, false), "000042"},
        {NumeroExtrato(42, true), "000000"},
        {SerieSAT(900004019), "900.004.019"},
        {SerieSAT(4019), "000.004.019"},
        {DataHoraEmissao(QDate(2024, 3, 5), QTime(14, 7, 9)), "05/03/2024 - 14:07:09"},
        {DataHoraEmissao(QDate(), QTime()), ""},
        {ChaveAgrupada(sat_teste::chave), "3524 0561 9872 3400 0169 5990 0004 0190 0001 0123 4563"},
        {ChaveAgrupada(sat_teste::chave, "_"), "3524_0561_9872_3400_0169_5990_0004_0190_0001_0123_4563"},
        {Documento("12345678909"), "123.456.789-09"},
        {Documento("123.456.789-09"), "123.456.789-09"},
        {Documento("04723891000165"), "04.723.891/0001-65"},
        {Documento("12ABC34501DE35"), "12.ABC.345/01DE-35"},
        {Documento("EX123456"), "EX123456"},
        {Documento(""), ""},
        {CEP(1310100), "01310-100"},
        {CEP(0), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(ExtratoSAT, PaymentTexts) {
    // The position is the enum value, so a new payment means has to be inserted here at the same
    // place as in TCodigoMP; the size check after the loop fails when the two lengths part.
    const char* const textos[] = {"Dinheiro",
                                  "Cheque",
                                  "Cartão de Crédito",
                                  "Cartão de Débito",
                                  "Crédito Loja",
                                  "Vale Alimentação",
                                  "Vale Refeição",
                                  "Vale Presente",
                                  "Vale Combustível",
                                  "Boleto Bancário",
                                  "Depósito Bancário",
                                  "Pagamento Instantâneo (PIX)",
                                  "Transferência Bancária",
                                  "Programa de Fidelidade",
                                  "Sem Pagamento",
                                  "Outros"};
    for (int i = 0; i < int(std::size(textos)); ++i)
        EXPECT_EQ(DescricaoPagamento(TCodigoMP(i)), QString::fromUtf8(textos[i])) << i;
    EXPECT_EQ(int(std::size(textos)), int(TCodigoMP::mpOutros) + 1);
}

TEST(ExtratoSAT, FiscalNotesAndDelivery) {
    TCFe c;
    sat_teste::vendaRica(c, 7);
    c.Emit.cRegTrib = TRegTrib::RTSimplesNacional;
    // Both lists are emptied first so that the expected notes are just those added here. The
    // result keeps an order: the Simples Nacional sentence, then the notes of InfAdic, then those
    // of the CF-e itself, each joined as field, hyphen, text.
    c.InfAdic.obsFisco.Clear();
    c.obsFisco.Clear();
    c.InfAdic.obsFisco.Add()->xCampo = "xCampo1";
    c.InfAdic.obsFisco[0]->xTexto = "texto 1";
    c.obsFisco.Add()->xCampo = "ANP";
    c.obsFisco[0]->xTexto = "Posto";
    EXPECT_EQ(ObservacoesFisco(c),
              QStringList({"ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional", "xCampo1-texto 1",
                           "ANP-Posto"}));
    c.Emit.cRegTrib = TRegTrib::RTRegimeNormal;
    c.InfAdic.obsFisco.Clear();
    c.obsFisco.Clear();
    EXPECT_TRUE(ObservacoesFisco(c).isEmpty());

    EXPECT_TRUE(TemEntrega(c));
    c.Entrega = TEntrega();
    c.Entrega.UF = "SP"; // a state alone is no address
    EXPECT_FALSE(TemEntrega(c));
    c.Entrega.xBairro = "Centro";
    EXPECT_TRUE(TemEntrega(c));
}

// The SAT component prints through its receipt, linked both ways; either side's destruction clears the
// other's link.
TEST(ExtratoSAT, LinkWithTheSATComponent) {
    // Held by pointer so that the test can destroy the component while b is still linked.
    auto sat = std::make_unique<TRUVeSAT>();
    Gravador a, b;
    a.SetRUVeSAT(sat.get());
    EXPECT_EQ(sat->Extrato(), &a);
    // Linking b through the component must also clear a's side, or a would keep pointing to a
    // component that no longer knows it.
    sat->SetExtrato(&b);
    EXPECT_EQ(a.RUVeSAT(), nullptr);
    EXPECT_EQ(b.RUVeSAT(), sat.get());
    {
        // c takes b's place, and leaving the block destroys c, which must leave the component
        // without a receipt.
        Gravador c;
        c.SetRUVeSAT(sat.get());
        EXPECT_EQ(b.RUVeSAT(), nullptr);
    }
    EXPECT_EQ(sat->Extrato(), nullptr);
    b.SetRUVeSAT(sat.get());
    sat.reset();
    EXPECT_EQ(b.RUVeSAT(), nullptr);
}

TEST(ExtratoSAT, SATComponentPrints) {
    TRUVeSAT sat;
    // Returns the error's message, or an empty text when the call succeeds; an exception of
    // another type escapes and fails the test.
    const auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeSATErro& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtrato(); }), "Nenhum componente \"RUVeSATExtrato\" associado");
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtratoCancelamento(); }),
              "Nenhum componente \"RUVeSATExtrato\" associado");
    Gravador g;
    sat.SetExtrato(&g);
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtrato(); }), "Nenhum CFe carregado na memória");
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtratoResumido(); }), "Nenhum CFe carregado na memória");
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtratoCancelamento(); }),
              "Nenhum CFeCanc ou CFe carregado na memória");
    EXPECT_TRUE(g.chamadas.isEmpty());

    // An ID is enough for the documents to count as loaded.
    sat.CFe().infCFe.ID = "V";
    sat.CFeCanc().infCFe.ID = "C";
    sat.ImprimirExtrato();
    sat.ImprimirExtratoResumido();
    sat.ImprimirExtratoCancelamento();
    EXPECT_EQ(g.chamadas, QStringList({"completo:V", "resumido:V", "cancelamento:V/C"}));
    // Compares addresses: the receipt must refer to the component's own documents, not to copies.
    EXPECT_EQ(g.CFe(), &sat.CFe());
    EXPECT_EQ(g.CFeCanc(), &sat.CFeCanc());
}

} // namespace extrato_sat_test
