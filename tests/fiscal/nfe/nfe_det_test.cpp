// The items of an NF-e: what the writer makes of each product group, the alerts it raises, and what the
// reader brings back.

#include "../dfe/fixtures.h"
#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_det_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// Appends an item that raises no alert by itself in layout 4.00, so a test sees only what its own
// change causes. The number is taken after New() has added the item, so the first one gets 1.
// Quantity, unit value and total agree: 2 times 10 is 20.
TDetCollectionItem& novoItem(TNFe& n) {
    TDetCollectionItem* d = n.Det.New();
    d->Imposto.ICMS.CST = TCSTIcms::cst41; // a complete item carries its tax code
    TProd& p = d->Prod;
    p.nItem = n.Det.Count();
    p.cProd = QStringLiteral("001");
    p.cEAN = QStringLiteral("SEM GTIN");
    p.cEANTrib = QStringLiteral("SEM GTIN");
    p.xProd = QStringLiteral("CAMISETA");
    p.NCM = QStringLiteral("61091000");
    p.CFOP = QStringLiteral("5102");
    p.uCom = QStringLiteral("UN");
    p.qCom = 2;
    p.vUnCom = 10;
    p.vProd = 20;
    p.uTrib = QStringLiteral("UN");
    p.qTrib = 2;
    p.vUnTrib = 10;
    return *d;
}

// Result of one writing: the XML without its total group, and the alerts of that same run.
struct Escrita {
    QString xml;
    QStringList alertas;
};

// The document is taken by non-const reference because the writer may change it, for example by
// putting SEM GTIN into an empty code. A new writer for each call keeps the alerts of different
// runs apart.
Escrita escrever(TNFe& n) {
    TNFeXmlWriter w(n);
    w.GerarXml();
    // The document totals repeat item tags (vFrete, vSeg, ...); the item tests look at the items only.
    QString s = xml(w);
    s.remove(grupo(s, QStringLiteral("total")));
    return {s, w.ListaDeAlertas()};
}

// Text of the first element of that name; nothing when it was not written.
std::optional<QString> campo(const QString& xml, const QString& tag) {
    // Matches the name followed by optional attributes, then either a self-closing end or the
    // shortest text up to the closing tag. The blank required before attributes keeps a longer tag
    // name from matching: det does not find detExport.
    const QRegularExpression re(QStringLiteral("<%1(?: [^>]*)?(?:/>|>(.*?)</%1>)").arg(tag));
    const auto m = re.match(xml);
    if (!m.hasMatch())
        return std::nullopt;
    // An empty or self-closed element gives an empty string, which callers must tell apart from
    // nullopt.
    return m.captured(1);
}

// Counts opening and self-closed tags. The character required after the name keeps det from also
// counting detExport, and closing tags do not match because of their slash.
int ocorrencias(const QString& xml, const QString& tag) {
    return int(xml.count(QRegularExpression(QStringLiteral("<%1[ >/]").arg(tag))));
}

// Counts alerts, not hits: an alert that holds the fragment twice still adds one.
int alertasCom(const QStringList& alertas, const QString& trecho) {
    int n = 0;
    for (const QString& a : alertas)
        n += a.contains(trecho) ? 1 : 0;
    return n;
}

// Builds the end of the alert the writer gives for a list that is too long. The three texts are
// filled in together, so a percent sign inside one of them could not be taken for a placeholder,
// and %4 is left for the number.
QString limite(const char* id, const char* tag, const char* descricao, int maximo) {
    return QStringLiteral("ID:%1/%2(%3) - Número de ocorrências maior que o máximo permitido - Máximo %4.")
        .arg(QLatin1String(id), QLatin1String(tag), QString::fromUtf8(descricao))
        .arg(maximo);
}

// Drawback and export registration numbers carry a year near the current one.
QString anoCorrente() {
    // Two digits, padded with a zero: 2031 gives 31 and 2107 gives 07. Reading the clock keeps the
    // numbers built from it from growing too old for the writer's check.
    return QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
}

// Builds a nine-digit drawback number: year, six digits and a modulo 11 check digit. Weights run
// from 2 to 9 starting at the right. For year 24 the base is 24000001, the sum is 1*2 + 4*8 + 2*9
// = 52, the remainder is 8 and the check digit is 11 - 8 = 3, giving 240000013.
QString drawbackValido() {
    const QString d = anoCorrente() + QStringLiteral("000001");
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        soma += d.at(i).digitValue() * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    const int resto = soma % 11;
    return d + QString::number(resto < 2 ? 0 : 11 - resto);
}

// Year plus ten digits, twelve in all. Unlike the drawback number, no check digit is computed
// here.
QString registroExportacaoValido() {
    return anoCorrente() + QStringLiteral("0000000001");
}

// A key that raises no chNFe alert, so an alert in a test that uses it comes from another field.
const QString chaveValida = QStringLiteral("35240558716523000119550010000000301123456786");

} // namespace

TEST(NFeItemProduto, GTINVazioViraSemGTINPelaDataEOsCodigosSaoConferidos) {
    struct Caso {
        double versao;
        QDate emissao;
        const char* gtin;
        const char* escrito;
        const char* alerta; // "" when no GTIN alert may come up
    };
    // An empty code becomes SEM GTIN only in layout 4.00 and from 2 December 2018 on; the day
    // before, or in 3.10, it stays empty. In 7891000315507 the first twelve digits weighted 1, 3,
    // 1, 3 and so on add up to 73, so the check digit must be 7 to reach 80, and the same code
    // ending in 8 fails. 78910A0315507 has a valid length of 13, so its letter is what gets
    // reported.
    const std::vector<Caso> casos = {
        {4.00, QDate(2018, 12, 2), "", "SEM GTIN", ""},
        {4.00, QDate(2018, 12, 1), "", "", ""},
        {3.10, QDate(2024, 5, 10), "", "", ""},
        {4.00, QDate(2024, 5, 10), "SEM GTIN", "SEM GTIN", ""},
        {4.00, QDate(2024, 5, 10), "7891000315507", "7891000315507", ""},
        {4.00, QDate(2024, 5, 10), "7891000315508", "7891000315508", "Código GTIN inválido."},
        {4.00, QDate(2024, 5, 10), "12345", "12345",
         "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
        {4.00, QDate(2024, 5, 10), "78910A0315507", "78910A0315507",
         "Código GTIN inválido, o código GTIN deve conter somente números."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.gtin) + " " + c.emissao.toString(Qt::ISODate).toStdString());
        TNFe n;
        preencher(n, c.versao);
        n.Ide.dEmi = QDateTime(c.emissao, QTime(10, 0));
        TProd& p = novoItem(n).Prod;
        p.cEAN = QString::fromUtf8(c.gtin);
        p.cEANTrib = QString::fromUtf8(c.gtin);
        const Escrita e = escrever(n);
        // The question mark makes a missing element differ from an empty one, which some rows
        // expect.
        EXPECT_EQ(campo(e.xml, "cEAN").value_or("?"), QString::fromUtf8(c.escrito));
        EXPECT_EQ(campo(e.xml, "cEANTrib").value_or("?"), QString::fromUtf8(c.escrito));
        // The writer keeps the substitution in the model.
        EXPECT_EQ(p.cEAN, QString::fromUtf8(c.escrito));
        EXPECT_EQ(p.cEANTrib, QString::fromUtf8(c.escrito));
        if (*c.alerta) {
            // Both fields hold the same code but are checked separately, each with its own
            // identifier and description, so each must raise its alert exactly once.
            EXPECT_EQ(alertasCom(e.alertas, QStringLiteral("ID:I03/cEAN(Código de Barra do Item) - ") +
                                                QString::fromUtf8(c.alerta)),
                      1)
                << e.alertas.join('\n').toStdString();
            EXPECT_EQ(alertasCom(e.alertas,
                                 QStringLiteral("ID:I12/cEANTrib(Código de Barra do Item Tributação) - ") +
                                     QString::fromUtf8(c.alerta)),
                      1);
        } else {
            // The fragment cEAN is also part of cEANTrib, so this one search covers the alerts of
            // both fields.
            EXPECT_EQ(alertasCom(e.alertas, QStringLiteral("cEAN")), 0) << e.alertas.join('\n').toStdString();
        }
    }
}

TEST(NFeItemProduto, SoOPrimeiroItemDaNFCeEmHomologacaoTrocaADescricao) {
    const QString aviso = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    struct Caso {
        int modelo;
        TRUVeTipoAmbiente ambiente;
        bool troca;
    };
    // The replacement needs both conditions. Model 65 in production and model 55 in homologation
    // each miss one of them, so both keep the description.
    for (const Caso& c :
         {Caso{65, TRUVeTipoAmbiente::taHomologacao, true}, Caso{55, TRUVeTipoAmbiente::taHomologacao, false},
          Caso{65, TRUVeTipoAmbiente::taProducao, false}}) {
        SCOPED_TRACE(c.modelo);
        TNFe n;
        preencher(n, 4.00, c.modelo);
        n.Ide.tpAmb = c.ambiente;
        novoItem(n);
        novoItem(n).Prod.xProd = QStringLiteral("BERMUDA");
        const Escrita e = escrever(n);
        const QString primeiro = c.troca ? aviso : QStringLiteral("CAMISETA");
        // The replaced description is stored in the model as well, and only in the first item. The
        // second keeps its own text.
        EXPECT_EQ(n.Det[0]->Prod.xProd, primeiro);
        EXPECT_EQ(n.Det[1]->Prod.xProd, QStringLiteral("BERMUDA"));
        EXPECT_EQ(ocorrencias(e.xml, "xProd"), 2);
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<xProd>") + primeiro + QStringLiteral("</xProd>")));
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<xProd>BERMUDA</xProd>")));
    }
}

// One element of one item as the writer leaves it, by layout version and content.
TEST(NFeItemProduto, ElementosPorVersaoEConteudo) {
    using Ajuste = std::function<void(TDetCollectionItem&)>;
    // One row changes a complete item and asks for one tag of the result. An expected value of
    // nullopt means that the element is missing, while an empty QString means that it is written
    // without content.
    struct Caso {
        const char* nome;
        double versao;
        Ajuste ajuste;
        const char* tag;
        std::optional<QString> esperado; // nothing: the element is not written
    };
    // Fills the fields that go along with CEST, so the text of the CEST alone decides the outcome.
    // A CEST of dots has no digits left and counts as absent, which takes scale and manufacturer
    // with it but leaves the benefit code in place.
    const auto cest = [](const char* texto) {
        // The returned function keeps a copy of the pointer, which stays valid because the table
        // passes string literals.
        return [texto](TDetCollectionItem& d) {
            d.Prod.CEST = QLatin1String(texto);
            d.Prod.CNPJFab = QStringLiteral("58716523000119");
            d.Prod.indEscala = TDFeIndEscala::ieRelevante;
            d.Prod.cBenef = QStringLiteral("SP123456");
        };
    };
    // Leaves the item as novoItem made it, for rows about default or zero values.
    const auto nada = [](TDetCollectionItem&) {};
    // The vAFRMM value is never set, so a row can tell whether the route makes it compulsory: by
    // sea it is written as 0.00, by road it is left out. The CNPJ field also takes a CPF, and its
    // length picks the tag.
    const auto di = [](TDFeTipoViaTransp via, const char* cnpj) {
        return [via, cnpj](TDetCollectionItem& d) {
            TDICollectionItem* x = d.Prod.DI.New();
            x->nDi = QStringLiteral("2401234567");
            x->dDi = QDate(2024, 5, 2);
            x->xLocDesemb = QStringLiteral("SANTOS");
            x->UFDesemb = QStringLiteral("SP");
            x->dDesemb = QDate(2024, 5, 3);
            x->tpViaTransp = via;
            x->CNPJ = QLatin1String(cnpj);
            x->cExportador = QStringLiteral("EXP1");
            x->adi.New()->nSeqAdi = 1;
        };
    };
    // The chassis decides whether the whole vehicle group is written. The other two fields test
    // names that depend on the layout: the cylinders go out as CM3 in 1.10 and as cilin in 4.00.
    const auto veiculo = [](const char* chassi) {
        return [chassi](TDetCollectionItem& d) {
            d.Prod.veicProd.chassi = QLatin1String(chassi);
            d.Prod.veicProd.Cilin = QStringLiteral("1600");
            d.Prod.veicProd.cCorDENATRAN = QStringLiteral("02");
        };
    };
    // Sets the fields of both layouts at once. Version 4.00 writes the ANVISA code and drops the
    // batch, version 3.10 does the opposite.
    const auto remedio = [](TDetCollectionItem& d) {
        TMedCollectionItem* m = d.Prod.med.New();
        m->cProdANVISA = QStringLiteral("1234567890123");
        m->nLote = QStringLiteral("L1");
        m->vPMC = 12.5;
    };
    // Fills every share whatever the product code, so the code and the layout decide which ones
    // come out. Code 210203001 brings the LPG shares, zero ones included, 320102001 does not, and
    // code 0 suppresses the whole fuel group. The meter has a tank and a reading but no nozzle, so
    // it must not be written.
    const auto glp = [](int anp) {
        return [anp](TDetCollectionItem& d) {
            TComb& c = d.Prod.comb;
            c.cProdANP = anp;
            c.descANP = QStringLiteral("GLP");
            c.pGLP = 100;
            c.pGNn = 0;
            c.pGNi = 12.5;
            c.pMixGN = 3.25;
            c.UFcons = QStringLiteral("SP");
            c.CODIF = QStringLiteral("   ");
            c.encerrante.nTanque = 1;
            c.encerrante.vEncIni = 10;
        };
    };
    // Sets the old fuel ICMS next to the state of consumption. Layout 1.10 writes the ICMS and
    // leaves the state out, and 4.00 does the reverse.
    const auto combAntigo = [glp](TDetCollectionItem& d) {
        glp(320102001)(d);
        d.Prod.comb.ICMS.vICMS = 5;
    };
    // The nozzle number is what brings the meter group into the XML.
    const auto bico = [glp](TDetCollectionItem& d) {
        glp(320102001)(d);
        d.Prod.comb.encerrante.nBico = 2;
    };
    // The number of the drawback does not open the exportInd group by itself. A key does, and nRE
    // is then written even though it is empty.
    const auto exportacao = [](const char* nDraw, const char* chave) {
        return [nDraw, chave](TDetCollectionItem& d) {
            TdetExportCollectionItem* e = d.Prod.detExport.New();
            e->nDraw = QLatin1String(nDraw);
            e->chNFe = QLatin1String(chave);
        };
    };
    // Many rows come in pairs that differ in one condition, so a change to a rule should touch
    // both sides. Zero is handled per field: quantity and gross total are written as 0.0000 and
    // 0.00, while freight and item total are left out at zero.
    const std::vector<Caso> casos = {
        {"CEST with dots keeps its digits", 4.00, cest("12.345.67"), "CEST", QStringLiteral("1234567")},
        {"scale goes with CEST", 4.00, cest("1234567"), "indEscala", QStringLiteral("S")},
        {"manufacturer goes with CEST", 4.00, cest("1234567"), "CNPJFab", QStringLiteral("58716523000119")},
        {"CEST without digits", 4.00, cest("..."), "CEST", std::nullopt},
        {"no CEST, no scale", 4.00, cest("..."), "indEscala", std::nullopt},
        {"no CEST, no manufacturer", 4.00, cest("..."), "CNPJFab", std::nullopt},
        {"benefit code from 4.00", 4.00, cest("..."), "cBenef", QStringLiteral("SP123456")},
        {"no scale given", 4.00,
         [](TDetCollectionItem& d) {
             // The CEST is present here, so only the missing choice of a scale keeps indEscala
             // out.
             d.Prod.CEST = QStringLiteral("1234567");
             d.Prod.indEscala = TDFeIndEscala::ieNenhum;
         },
         "indEscala", std::nullopt},
        {"CEST of 3.10", 3.10, cest("12.345.67"), "CEST", QStringLiteral("1234567")},
        {"no scale in 3.10", 3.10, cest("1234567"), "indEscala", std::nullopt},
        {"no benefit code in 3.10", 3.10, cest("1234567"), "cBenef", std::nullopt},
        {"used good", 4.00, [](TDetCollectionItem& d) { d.Prod.indBemMovelUsado = TIndicadorEx::tieSim; },
         "indBemMovelUsado", QStringLiteral("1")},
        {"not a used good", 4.00,
         [](TDetCollectionItem& d) { d.Prod.indBemMovelUsado = TIndicadorEx::tieNao; }, "indBemMovelUsado",
         std::nullopt},
        {"used good before 4.00", 3.10,
         [](TDetCollectionItem& d) { d.Prod.indBemMovelUsado = TIndicadorEx::tieSim; }, "indBemMovelUsado",
         std::nullopt},
        {"zero freight", 4.00, nada, "vFrete", std::nullopt},
        {"zero item total", 4.00, nada, "vItem", std::nullopt},
        {"zero quantity", 4.00, [](TDetCollectionItem& d) { d.Prod.qCom = 0; }, "qCom",
         QStringLiteral("0.0000")},
        {"zero gross total", 4.00, [](TDetCollectionItem& d) { d.Prod.vProd = 0; }, "vProd",
         QStringLiteral("0.00")},
        {"unit value with ten decimals", 4.00, nada, "vUnCom", QStringLiteral("10.0000000000")},
        {"unit value of 1.10", 1.10, nada, "vUnTrib", QStringLiteral("10.0000")},
        {"NCM optional in 1.10", 1.10, [](TDetCollectionItem& d) { d.Prod.NCM.clear(); }, "NCM",
         std::nullopt},
        {"no total indicator in 1.10", 1.10, nada, "indTot", std::nullopt},
        {"item out of the total", 4.00,
         [](TDetCollectionItem& d) { d.Prod.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe; }, "indTot",
         QStringLiteral("0")},
        {"CFOP digits", 4.00, [](TDetCollectionItem& d) { d.Prod.CFOP = QStringLiteral("5.102"); }, "CFOP",
         QStringLiteral("5102")},
        {"order item digits", 4.00, [](TDetCollectionItem& d) { d.Prod.nItemPed = QStringLiteral("00-1"); },
         "nItemPed", QStringLiteral("001")},
        {"no free-trade class", 4.00, nada, "tpCredPresIBSZFM", std::nullopt},
        {"surcharge due by sea", 4.00, di(TDFeTipoViaTransp::tvMaritima, ""), "vAFRMM",
         QStringLiteral("0.00")},
        {"no surcharge by road", 4.00, di(TDFeTipoViaTransp::tvRodoviaria, ""), "vAFRMM", std::nullopt},
        {"route code", 4.00, di(TDFeTipoViaTransp::tvRodoviaria, ""), "tpViaTransp", QStringLiteral("7")},
        {"acquirer by CPF", 4.00, di(TDFeTipoViaTransp::tvRodoviaria, "12345678909"), "CPF",
         QStringLiteral("12345678909")},
        {"no route in 2.00", 2.00, di(TDFeTipoViaTransp::tvMaritima, ""), "tpViaTransp", std::nullopt},
        {"no surcharge in 2.00", 2.00, di(TDFeTipoViaTransp::tvMaritima, ""), "vAFRMM", std::nullopt},
        {"no import form in 2.00", 2.00, di(TDFeTipoViaTransp::tvMaritima, ""), "tpIntermedio", std::nullopt},
        {"no tracking in 3.10", 3.10,
         [](TDetCollectionItem& d) { d.Prod.rastro.New()->nLote = QStringLiteral("L1"); }, "rastro",
         std::nullopt},
        {"chassis of blanks", 4.00, veiculo("   "), "veicProd", std::nullopt},
        {"cylinders", 4.00, veiculo("9BWZZZ377VT004251"), "cilin", QStringLiteral("1600")},
        {"cylinders of 1.10", 1.10, veiculo("9BWZZZ377VT004251"), "CM3", QStringLiteral("1600")},
        {"no cilin in 1.10", 1.10, veiculo("9BWZZZ377VT004251"), "cilin", std::nullopt},
        {"no DENATRAN colour in 1.10", 1.10, veiculo("9BWZZZ377VT004251"), "cCorDENATRAN", std::nullopt},
        {"zero integers are written", 4.00, veiculo("9BWZZZ377VT004251"), "anoMod", QStringLiteral("0")},
        {"ANVISA code from 4.00", 4.00, remedio, "cProdANVISA", QStringLiteral("1234567890123")},
        {"no batch in a 4.00 medicine", 4.00, remedio, "nLote", std::nullopt},
        {"no exemption reason given", 4.00, remedio, "xMotivoIsencao", std::nullopt},
        {"batch of a 3.10 medicine", 3.10, remedio, "nLote", QStringLiteral("L1")},
        {"no ANVISA code in 3.10", 3.10, remedio, "cProdANVISA", std::nullopt},
        {"pure LPG", 4.00, glp(210203001), "pGLP", QStringLiteral("100.00")},
        {"zero LPG share", 4.00, glp(210203001), "pGNn", QStringLiteral("0.0000")},
        {"other LPG share", 4.00, glp(210203001), "pGNi", QStringLiteral("12.5000")},
        {"no shares for other fuels", 4.00, glp(320102001), "pGLP", std::nullopt},
        {"no natural gas share in 4.00", 4.00, glp(320102001), "pMixGN", std::nullopt},
        {"natural gas share in 3.10", 3.10, glp(320102001), "pMixGN", QStringLiteral("3.2500")},
        {"no fuel without ANP code", 4.00, glp(0), "comb", std::nullopt},
        {"CODIF of blanks", 4.00, glp(320102001), "CODIF", std::nullopt},
        {"zero ambient quantity", 4.00, glp(320102001), "qTemp", std::nullopt},
        {"no meter without nozzle", 4.00, glp(320102001), "encerrante", std::nullopt},
        {"no pump number given", 4.00, bico, "nBomba", std::nullopt},
        {"meter reading", 4.00, bico, "vEncIni", QStringLiteral("10.000")},
        {"no fuel ICMS in 4.00", 4.00, combAntigo, "ICMSComb", std::nullopt},
        {"fuel ICMS of 1.10", 1.10, combAntigo, "vICMS", QStringLiteral("5.00")},
        {"no consumption state with fuel ICMS", 1.10, combAntigo, "UFCons", std::nullopt},
        {"consumption state in 4.00", 4.00, combAntigo, "UFCons", QStringLiteral("SP")},
        {"observation without text", 4.00,
         [](TDetCollectionItem& d) { d.obsCont.xCampo = d.obsFisco.xCampo = QStringLiteral("CAMPO"); },
         "obsItem", std::nullopt},
        {"export by drawback only", 4.00, exportacao("20240001", ""), "exportInd", std::nullopt},
        {"export by key alone", 4.00, exportacao("", "35240558716523000119550010000000301123456786"), "nRE",
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        preencher(n, c.versao);
        c.ajuste(novoItem(n));
        const Escrita e = escrever(n);
        // Comparing optionals makes a missing element fail where an empty one is expected, and the
        // other way round.
        EXPECT_EQ(campo(e.xml, QLatin1String(c.tag)), c.esperado);
    }
}

TEST(NFeItemAlertas, ConteudoDosGrupos) {
    using Ajuste = std::function<void(TDetCollectionItem&)>;
    // Here vezes is the exact number of alerts that contain the text. Rows with 0 use a short
    // fragment, such as the bare tag, so that any alert about that field makes them fail.
    struct Caso {
        const char* nome;
        Ajuste ajuste;
        const char* alerta;
        int vezes;
    };
    // A valid code has two letters and four digits, as in AB1234. A code with one letter fails,
    // and an empty entry fails too instead of being passed over.
    const auto nve = [](const char* codigo) {
        return [codigo](TDetCollectionItem& d) { d.Prod.NVE.New()->NVE = QLatin1String(codigo); };
    };
    // An empty clearance state raises two alerts, one for the missing value and one for its
    // content, and each has its own row. The acquirer's state is checked for content when it is
    // filled.
    const auto desembaraco = [](const char* uf, const char* terceiro) {
        return [uf, terceiro](TDetCollectionItem& d) {
            TDICollectionItem* x = d.Prod.DI.New();
            x->nDi = QStringLiteral("1");
            x->xLocDesemb = QStringLiteral("SANTOS");
            x->UFDesemb = QLatin1String(uf);
            x->UFTerceiro = QLatin1String(terceiro);
            x->cExportador = QStringLiteral("E");
        };
    };
    // The missing value and the wrong content are reported under tags that differ in one letter's
    // case, UFCons and UFcons, so the rows must keep the spelling. EX is accepted as a state of
    // consumption.
    const auto consumo = [](const char* uf) {
        return [uf](TDetCollectionItem& d) {
            d.Prod.comb.cProdANP = 320102001;
            d.Prod.comb.descANP = QStringLiteral("GASOLINA");
            d.Prod.comb.UFcons = QLatin1String(uf);
        };
    };
    // The text is always present, so the alert depends on the field name alone: an empty one is
    // reported, and so is CAMPO COM MAIS DE VINTE, which has 23 characters where 20 are allowed.
    const auto observacao = [](const char* campoTexto) {
        return [campoTexto](TDetCollectionItem& d) {
            d.obsCont.xCampo = QLatin1String(campoTexto);
            d.obsCont.xTexto = QStringLiteral("TEXTO");
        };
    };
    const std::vector<Caso> casos = {
        {"valid NVE", nve("AB1234"), "/NVE(", 0},
        {"NVE of one letter", nve("A12345"),
         "ID:I05a/NVE(Nomenclatura de Valor Aduaneiro e Estatística) - Conteúdo inválido", 1},
        {"empty NVE", nve(""),
         "ID:I05a/NVE(Nomenclatura de Valor Aduaneiro e Estatística) - Conteúdo inválido", 1},
        {"empty clearance state", desembaraco("", ""),
         "ID:I22/UFDesemb(Sigla da UF onde ocorreu o Desembaraço Aduaneiro) - Nenhum valor informado", 1},
        {"empty clearance state checked", desembaraco("", ""),
         "ID:I22/UFDesemb(Sigla da UF onde ocorreu o Desembaraço Aduaneiro) - Conteúdo inválido", 1},
        {"state of the acquirer", desembaraco("SP", "XX"),
         "ID:I23e/UFTerceiro(Sigla da UF) - Conteúdo inválido", 1},
        {"empty consumption state", consumo(""),
         "ID:L120/UFCons(Sigla da UF de consumo) - Nenhum valor informado", 1},
        {"empty consumption state checked", consumo(""),
         "ID:L120/UFcons(Sigla da UF de consumo) - Conteúdo inválido", 1},
        {"abroad", consumo("EX"), "L120", 0},
        {"observation without field name", observacao(""),
         "ID:VA03/xCampo(Identificação do Campo) - Nenhum valor informado", 1},
        {"long field name", observacao("CAMPO COM MAIS DE VINTE"),
         "ID:VA03/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido", 1},
        {"RECOPI", [](TDetCollectionItem& d) { d.Prod.nRECOPI = QStringLiteral("12345678901234567890"); },
         "ID:L109/nRECOPI(Número do RECOPI) - Conteúdo inválido", 1},
        {"medicine without ANVISA code", [](TDetCollectionItem& d) { d.Prod.med.New(); },
         "ID:K01a/cProdANVISA(Código de Produto da ANVISA) - Nenhum valor informado", 1},
        {"export key without registration",
         [](TDetCollectionItem& d) { d.Prod.detExport.New()->chNFe = chaveValida; },
         "ID:I53/nRE(Número do Registro de Exportação) - Nenhum valor informado", 1},
        {"valid export key", [](TDetCollectionItem& d) { d.Prod.detExport.New()->chNFe = chaveValida; },
         "chNFe", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        preencher(n);
        c.ajuste(novoItem(n));
        const Escrita e = escrever(n);
        // Counting instead of searching also catches an alert that is raised twice.
        EXPECT_EQ(alertasCom(e.alertas, QString::fromUtf8(c.alerta)), c.vezes)
            << e.alertas.join('\n').toStdString();
    }
}

TEST(NFeItemAlertas, ObservacaoSemNomeDeCampoLevaAtributoVazioEEntradaNVEVaziaNaoEscreve) {
    TNFe n;
    preencher(n);
    TDetCollectionItem& d = novoItem(n);
    // Text without a field name still writes the observation, with an empty attribute. obsCont has
    // no text here and leaves no trace.
    d.obsFisco.xTexto = QStringLiteral("TEXTO");
    // The empty entry raises an alert elsewhere in these tests; here it must also produce no
    // element, so one NVE remains of two.
    d.Prod.NVE.New()->NVE = QString();
    d.Prod.NVE.New()->NVE = QStringLiteral("AB1234");
    const Escrita e = escrever(n);
    EXPECT_TRUE(e.xml.contains(
        QStringLiteral("<obsItem><obsFisco xCampo=\"\"><xTexto>TEXTO</xTexto></obsFisco></obsItem>")))
        << e.xml.toStdString();
    EXPECT_EQ(ocorrencias(e.xml, "NVE"), 1);
}

TEST(NFeItemAlertas, ListasAlemDoLimiteSaoEscritasInteirasComUmAlerta) {
    using Ajuste = std::function<void(TNFe&)>;
    // The alert has its own tag because a limit may be reported under a different name than the
    // element: too many det elements are reported as nItem.
    struct Caso {
        const char* nome;
        double versao;
        Ajuste ajuste;
        const char* tag;
        int escritos;
        QString alerta; // empty: no limit alert for the tag
        const char* tagAlerta;
    };
    // Works on the first item, so one must exist before an adjustment runs.
    const auto item = [](TNFe& n) -> TProd& { return n.Det[0]->Prod; };
    const auto vezes = [](int k, const std::function<void()>& f) {
        for (int i = 0; i < k; ++i)
            f();
    };
    const auto adicoes = [&](int k) {
        // The inner function copies what it uses. It runs after adicoes has returned, when a
        // reference to k would no longer be valid.
        return [=](TNFe& n) {
            TDICollectionItem* di = item(n).DI.New();
            vezes(k, [&] { di->adi.New()->nSeqAdi = 1; });
        };
    };
    // Most rows go one past the limit and expect the list to be written whole. The items row adds
    // 990 to the one already there, which makes 991. The row with 999 additions sits exactly on
    // the limit and must stay silent, and the number of medicines allowed depends on the layout:
    // two are too many in 4.00, 500 are fine in 3.10.
    const std::vector<Caso> casos = {
        {"items", 4.00, [&](TNFe& n) { vezes(990, [&] { novoItem(n); }); }, "det", 991,
         limite("H02", "nItem", "Numero do item", 990), "/nItem("},
        {"presumed credits", 4.00,
         [&](TNFe& n) {
             vezes(5, [&] { item(n).CredPresumido.New()->cCredPresumido = QStringLiteral("SP000001"); });
         },
         "gCred", 5, limite("I05g", "gCred", "Quantidade de Documento Fiscal", 4), "/gCred("},
        {"NVE codes", 4.00,
         [&](TNFe& n) { vezes(9, [&] { item(n).NVE.New()->NVE = QStringLiteral("AB1234"); }); }, "NVE", 9,
         limite("I05a", "NVE", "Numero do item", 8), "Máximo"},
        {"import declarations", 4.00, [&](TNFe& n) { vezes(101, [&] { item(n).DI.New(); }); }, "DI", 101,
         limite("I18", "DI", "Numero do item", 100), "/DI("},
        {"1000 additions", 4.00, adicoes(1000), "adi", 1000, limite("I25", "adi", "Numero do item", 999),
         "/adi("},
        {"999 additions", 4.00, adicoes(999), "adi", 999, QString(), "/adi("},
        {"export details", 4.00, [&](TNFe& n) { vezes(501, [&] { item(n).detExport.New(); }); }, "detExport",
         501, limite("I50", "detExport", "Numero do item", 500), "/detExport("},
        {"batches", 4.00, [&](TNFe& n) { vezes(501, [&] { item(n).rastro.New(); }); }, "rastro", 501,
         limite("I80", "rastro", "Numero do item", 500), "/rastro("},
        {"batches of 3.10 are not counted", 3.10, [&](TNFe& n) { vezes(501, [&] { item(n).rastro.New(); }); },
         "rastro", 0, QString(), "/rastro("},
        {"second medicine in 4.00", 4.00, [&](TNFe& n) { vezes(2, [&] { item(n).med.New(); }); }, "med", 2,
         limite("K01", "med", "Numero do item", 1), "/med("},
        {"500 medicines in 3.10", 3.10, [&](TNFe& n) { vezes(500, [&] { item(n).med.New(); }); }, "med", 500,
         QString(), "/med("},
        {"arms", 4.00, [&](TNFe& n) { vezes(501, [&] { item(n).arma.New(); }); }, "arma", 501,
         limite("L01", "arma", "Numero do item", 500), "/arma("},
        {"fuel origins", 4.00,
         [&](TNFe& n) {
             // Without a product code the fuel group is not written, and its origins would be
             // missing from the XML.
             item(n).comb.cProdANP = 320102001;
             vezes(31, [&] { item(n).comb.origComb.New(); });
         },
         "origComb", 31,
         QStringLiteral(
             "ID:LA18/origComb() - Número de ocorrências maior que o máximo permitido - Máximo 30."),
         "/origComb("},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        preencher(n, c.versao);
        novoItem(n);
        c.ajuste(n);
        const Escrita e = escrever(n);
        EXPECT_EQ(ocorrencias(e.xml, QLatin1String(c.tag)), c.escritos);
        // Entries added without content may raise alerts of their own, so only those about the
        // number of occurrences and for this tag are kept.
        QStringList limites;
        for (const QString& a : e.alertas)
            if (a.contains(QStringLiteral("Número de ocorrências")) &&
                a.contains(QString::fromUtf8(c.tagAlerta)))
                limites << a;
        if (c.alerta.isEmpty()) {
            EXPECT_TRUE(limites.isEmpty()) << limites.join('\n').toStdString();
        } else {
            // One alert for the list, however many entries are too many. Only the end is compared,
            // so text in front of the identifier does not matter.
            ASSERT_EQ(limites.size(), 1) << e.alertas.join('\n').toStdString();
            EXPECT_TRUE(limites[0].endsWith(c.alerta)) << limites[0].toStdString();
        }
    }
}

TEST(NFeItemVeiculo, DescricaoDoCombustivel) {
    // The code is read as a number, so 1 finds the entry 01. Codes outside the table, such as 99,
    // 19, 0 and -1, and texts that are no number come back unchanged.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"16", "16 - ALCOOL/GASOLINA"},
        {"02", "02 - GASOLINA"},
        {"1", "01 - ALCOOL"},
        {"18", "18 - GASOLINA/ELETRICO"},
        {"99", "99"},
        {"19", "19"},
        {"0", "0"},
        {"-1", "-1"},
        {"GNV", "GNV"},
        {"", ""},
    };
    for (const auto& [codigo, descricao] : casos) {
        TveicProd v;
        v.tpComb = QLatin1String(codigo);
        EXPECT_EQ(v.CombDescricao(), QLatin1String(descricao)) << codigo;
    }
}

// A document with every group of the item, as the program would fill it.
namespace {

// Appends one item with all its product groups filled. Vehicle, medicine, arm and fuel would
// hardly share one real item, but they are written independently, so one document covers them all.
// The content has to stay free of alerts in layout 4.00, because the round trip test expects none.
void itemCompleto(TNFe& n) {
    TDetCollectionItem& d = novoItem(n);
    TProd& p = d.Prod;
    d.infAdProd = QStringLiteral("LOTE ESPECIAL");
    d.obsCont.xCampo = QStringLiteral("PEDIDO");
    d.obsCont.xTexto = QStringLiteral("123");
    d.obsFisco.xCampo = QStringLiteral("PROCESSO");
    d.obsFisco.xTexto = QStringLiteral("456");
    d.vItem = 21.5;
    p.cEAN = QStringLiteral("7891000315507");
    p.cBarra = QStringLiteral("ABC123");
    // The dots here and in the CFOP are deliberate: the writer removes them, and the reader then
    // brings back 2803800 and 5102.
    p.CEST = QStringLiteral("28.038.00");
    p.indEscala = TDFeIndEscala::ieNaoRelevante;
    p.CNPJFab = QStringLiteral("58716523000119");
    p.cBenef = QStringLiteral("SP123456");
    TCredPresumidoCollectionItem* cred = p.CredPresumido.New();
    cred->cCredPresumido = QStringLiteral("SP000001");
    cred->pCredPresumido = 1.5;
    cred->vCredPresumido = 0.3;
    p.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
    p.EXTIPI = QStringLiteral("01");
    p.CFOP = QStringLiteral("5.102");
    // Uses all ten decimals that the unit value has in the XML, so a loss of precision on the way
    // would show.
    p.vUnCom = 10.1234567891;
    p.vFrete = 1.5;
    p.vSeg = 0.25;
    p.vDesc = 0.75;
    p.vOutro = 0.5;
    p.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe;
    p.indBemMovelUsado = TIndicadorEx::tieSim;
    p.NVE.New()->NVE = QStringLiteral("AB1234");
    p.NVE.New()->NVE = QStringLiteral("CD5678");
    TDICollectionItem* di = p.DI.New();
    di->nDi = QStringLiteral("2401234567");
    di->dDi = QDate(2024, 5, 2);
    di->xLocDesemb = QStringLiteral("SANTOS");
    di->UFDesemb = QStringLiteral("SP");
    di->dDesemb = QDate(2024, 5, 3);
    di->tpViaTransp = TDFeTipoViaTransp::tvAerea;
    di->vAFRMM = 12.34;
    di->tpIntermedio = TDFeTipoIntermedio::tiEncomenda;
    di->CNPJ = QStringLiteral("02536490000170");
    di->UFTerceiro = QStringLiteral("RS");
    di->cExportador = QStringLiteral("EXP-9");
    // Two additions with different numbers, sequence 11 and 12, so that a mix-up of the entries or
    // their order can be seen.
    for (int k = 1; k <= 2; ++k) {
        TAdiCollectionItem* a = di->adi.New();
        a->nAdicao = k;
        a->nSeqAdi = 10 + k;
        a->cFabricante = QStringLiteral("FAB");
        a->vDescDI = 2.5;
        a->nDraw = drawbackValido();
    }
    TdetExportCollectionItem* ex = p.detExport.New();
    // Built from the current year like the registration number below; a fixed one would start to
    // raise alerts in time.
    ex->nDraw = drawbackValido();
    ex->nRE = registroExportacaoValido();
    ex->chNFe = chaveValida;
    ex->qExport = 1.5;
    p.xPed = QStringLiteral("PED-1");
    p.nItemPed = QStringLiteral("12");
    p.nFCI = QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE");
    TRastroCollectionItem* r = p.rastro.New();
    r->nLote = QStringLiteral("L-77");
    r->qLote = 3.125;
    r->dFab = QDate(2024, 1, 2);
    r->dVal = QDate(2026, 1, 2);
    r->cAgreg = QStringLiteral("AG1");
    TveicProd& v = p.veicProd;
    v.tpOP = TDFeTipoOperacao::toFaturamentoDireto;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.cCor = QStringLiteral("01");
    v.xCor = QStringLiteral("PRETO");
    v.pot = QStringLiteral("110");
    v.Cilin = QStringLiteral("1600");
    v.pesoL = QStringLiteral("1100");
    v.pesoB = QStringLiteral("1500");
    v.nSerie = QStringLiteral("S1");
    v.tpComb = QStringLiteral("16");
    v.nMotor = QStringLiteral("M123");
    v.CMT = QStringLiteral("000001500");
    v.dist = QStringLiteral("2500");
    v.anoMod = 2024;
    v.anoFab = 2023;
    v.tpPint = QStringLiteral("S");
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = QStringLiteral("N");
    v.condVeic = TDFeCondicaoVeiculo::cvSemiAcabado;
    v.cMod = QStringLiteral("123456");
    v.cCorDENATRAN = QStringLiteral("02");
    v.lota = 5;
    v.tpRest = 1;
    TMedCollectionItem* m = p.med.New();
    m->cProdANVISA = QStringLiteral("1234567890123");
    m->xMotivoIsencao = QStringLiteral("ISENTO");
    m->vPMC = 45.9;
    TArmaCollectionItem* arma = p.arma.New();
    arma->tpArma = TDFeTipoArma::taUsoRestrito;
    arma->nSerie = QStringLiteral("A1");
    arma->nCano = QStringLiteral("C1");
    arma->descr = QStringLiteral("PISTOLA");
    TComb& c = p.comb;
    // The three shares below are written in 4.00 only with the LPG code. They are distinct values,
    // not parts of one total.
    c.cProdANP = 210203001;
    c.descANP = QStringLiteral("GLP");
    c.pGLP = 60;
    c.pGNn = 100;
    c.pGNi = 12.5;
    c.vPart = 3.5;
    c.CODIF = QStringLiteral("123");
    c.qTemp = 7.25;
    c.UFcons = QStringLiteral("SP");
    c.CIDE.qBCProd = 10;
    c.CIDE.vAliqProd = 0.1;
    c.CIDE.vCIDE = 1;
    // The values go in by position, so the order of the members matters here. The nozzle must not
    // be zero, or the group would be left out.
    c.encerrante = {3, 2, 1, Currency(100.125), Currency(110.5)};
    c.pBio = 12;
    TorigCombCollectionItem* o = c.origComb.New();
    o->indImport = TindImport::iiImportado;
    o->cUFOrig = 35;
    o->pOrig = 40;
}

} // namespace

TEST(NFeItemIdaEVolta, TodosOsGruposVoltamIguaisELidosComoEscritos) {
    TNFe n;
    preencher(n);
    itemCompleto(n);
    // A second item without the optional groups shows whether anything of the first one leaks into
    // it.
    novoItem(n).Prod.xProd = QStringLiteral("BERMUDA");
    const Escrita primeira = escrever(n);
    // The slash stands between identifier and tag in each field alert, so no match means that no
    // field was reported.
    EXPECT_EQ(alertasCom(primeira.alertas, QStringLiteral("/")), 0)
        << primeira.alertas.join('\n').toStdString();

    TNFe lida;
    ler(lida, primeira.xml.toUtf8());
    ASSERT_EQ(lida.Det.Count(), 2);
    const Escrita segunda = escrever(lida);
    // Equal text shows that nothing was lost on the way, but it would not notice two fields
    // swapped by writer and reader alike. The field checks below cover that.
    EXPECT_EQ(segunda.xml.toStdString(), primeira.xml.toStdString());

    // What the writer turns into text has to land in the right fields.
    const TDetCollectionItem& d = *lida.Det[0];
    EXPECT_EQ(d.Prod.CFOP, QStringLiteral("5102"));
    EXPECT_EQ(d.Prod.CEST, QStringLiteral("2803800"));
    EXPECT_DOUBLE_EQ(d.Prod.vUnCom, 10.1234567891);
    // The second addition was given 10 + 2.
    EXPECT_EQ(d.Prod.DI[0]->adi[1]->nSeqAdi, 12);
    EXPECT_EQ(d.Prod.DI[0]->tpIntermedio, TDFeTipoIntermedio::tiEncomenda);
    EXPECT_EQ(d.Prod.rastro[0]->qLote, Currency(3.125));
    EXPECT_EQ(d.Prod.veicProd.CombDescricao(), QStringLiteral("16 - ALCOOL/GASOLINA"));
    EXPECT_EQ(d.Prod.comb.encerrante.vEncIni, Currency(100.125));
    EXPECT_EQ(d.Prod.comb.origComb[0]->indImport, TindImport::iiImportado);
    EXPECT_EQ(d.obsFisco.xCampo, QStringLiteral("PROCESSO"));
    EXPECT_EQ(d.vItem, Currency(21.5));
    EXPECT_EQ(d.Prod.tpCredPresIBSZFM, TTpCredPresIBSZFM::tcpBensCapital);
}

TEST(NFeItemIdaEVolta, GruposDeVersoesAntigas) {
    for (const double versao : {3.10, 1.10}) {
        SCOPED_TRACE(versao);
        TNFe n;
        preencher(n, versao);
        itemCompleto(n);
        TProd& p = n.Det[0]->Prod;
        // itemCompleto fills the item for layout 4.00. The natural gas share and the batch data of
        // the medicine exist only in the older layouts, so they are added here.
        p.comb.pMixGN = 3.25;
        p.med[0]->nLote = QStringLiteral("L1");
        p.med[0]->qLote = 2.5;
        p.med[0]->dFab = QDate(2024, 1, 1);
        p.med[0]->dVal = QDate(2025, 1, 1);
        // The ICMS groups of the fuel are filled for the oldest layout only. Values go in by
        // position: 6 is the second of ICMSInter and must come back as vICMSSTDest.
        if (versao < 2) {
            p.comb.ICMS = {Currency(100), Currency(18), Currency(0), Currency(0)};
            p.comb.ICMSInter = {Currency(50), Currency(6)};
            p.comb.ICMSCons = {Currency(0), Currency(0), QStringLiteral("RJ")};
        }
        const Escrita primeira = escrever(n);
        TNFe lida;
        ler(lida, primeira.xml.toUtf8());
        // The second writing is compared with the first one after correcting for what the reader
        // does not bring back. The two elements stay in the text but lose their content.
        QString esperado = primeira.xml;
        if (versao < 2) {
            // The tags of the oldest layout for cylinders and traction are written but not read.
            esperado.replace(QStringLiteral("<CM3>1600</CM3>"), QStringLiteral("<CM3></CM3>"));
            esperado.replace(QStringLiteral("<CMKG>000001500</CMKG>"), QStringLiteral("<CMKG></CMKG>"));
        }
        EXPECT_EQ(escrever(lida).xml.toStdString(), esperado.toStdString());
        EXPECT_EQ(lida.Det[0]->Prod.comb.pMixGN, Currency(3.25));
        EXPECT_EQ(lida.Det[0]->Prod.med[0]->dVal, QDate(2025, 1, 1));
        if (versao < 2) {
            // The old tags of the vehicle are not read back.
            EXPECT_TRUE(lida.Det[0]->Prod.veicProd.Cilin.isEmpty());
            EXPECT_TRUE(lida.Det[0]->Prod.veicProd.CMT.isEmpty());
            EXPECT_EQ(lida.Det[0]->Prod.comb.ICMSCons.UFcons, QStringLiteral("RJ"));
            EXPECT_EQ(lida.Det[0]->Prod.comb.ICMSInter.vICMSSTDest, Currency(6));
        }
    }
}

TEST(NFeItemIdaEVolta, AssignCopiaOsItensPorInteiro) {
    TNFe n;
    preencher(n);
    itemCompleto(n);
    TNFe copia;
    copia.Assign(n);
    // The copy is written before the source is touched, which gives the state it has to keep.
    const QString antes = escrever(copia).xml;
    EXPECT_EQ(antes, escrever(n).xml);
    // The three changes reach different depths: a list inside a list, a list inside the fuel group
    // and a plain field of the vehicle. A copy that shared any of these parts would show the
    // change.
    n.Det[0]->Prod.DI[0]->adi[0]->cFabricante = QStringLiteral("OUTRO");
    n.Det[0]->Prod.comb.origComb[0]->pOrig = 1;
    n.Det[0]->Prod.veicProd.chassi.clear();
    EXPECT_EQ(escrever(copia).xml, antes);
}

TEST(NFeItemLeitura, NumeracaoCodigosAusentesEErros) {
    // The first item leaves out most codes, the second gives them and the third has an empty prod.
    // The numbers 5, 7 and 9 differ from the positions, so a reader that simply counted would
    // fail.
    const QByteArray xml =
        R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe1" versao="4.00">)"
        R"(<det nItem="5"><prod><cProd>A</cProd><DI><nDI>1</nDI><adi><nSeqAdic>1</nSeqAdic></adi></DI>)"
        R"(<veicProd><chassi>X</chassi></veicProd><arma><nSerie>1</nSerie></arma></prod>)"
        R"(<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>2.50</vIPIDevol></IPI></impostoDevol></det>)"
        R"(<det nItem="7"><prod><indTot>1</indTot><indEscala>X</indEscala>)"
        R"(<indBemMovelUsado>0</indBemMovelUsado><gCred><cCredPresumido>SP000001</cCredPresumido>)"
        R"(<pCredPresumido>1.5000</pCredPresumido></gCred></prod></det>)"
        R"(<det nItem="9"><prod/></det></infNFe></NFe>)";
    TNFe n;
    ler(n, xml);
    ASSERT_EQ(n.Det.Count(), 3);
    // Each item keeps the number its document gave it.
    const int numeros[] = {5, 7, 9};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(n.Det[i]->Prod.nItem, numeros[i]);
    // Codes missing from the XML end in a fixed value. A missing indTot means that the item is not
    // part of the total, and a missing route, import form, vehicle operation, vehicle condition or
    // arm type gets the value checked here.
    const TProd& a = n.Det[0]->Prod;
    EXPECT_EQ(a.IndTot, TDFeIndicadorTotal::itNaoSomaTotalNFe);
    EXPECT_EQ(a.indEscala, TDFeIndEscala::ieNenhum);
    EXPECT_EQ(a.indBemMovelUsado, TIndicadorEx::tieNenhum);
    EXPECT_EQ(a.DI[0]->tpViaTransp, TDFeTipoViaTransp::tvMaritima);
    EXPECT_EQ(a.DI[0]->tpIntermedio, TDFeTipoIntermedio::tiContaPropria);
    EXPECT_EQ(a.DI[0]->adi[0]->nSeqAdi, 1);
    EXPECT_EQ(a.veicProd.tpOP, TDFeTipoOperacao::toVendaConcessionaria);
    EXPECT_EQ(a.veicProd.condVeic, TDFeCondicaoVeiculo::cvAcabado);
    EXPECT_EQ(a.arma[0]->tpArma, TDFeTipoArma::taUsoPermitido);
    // The returned tax stands outside prod, in its own group, and lands on the item itself.
    EXPECT_EQ(n.Det[0]->pDevol, Currency(50));
    EXPECT_EQ(n.Det[0]->vIPIDevol, Currency(2.5));
    // An explicit 0 for the used good is kept apart from a missing element: tieNao here, tieNenhum
    // above. The unknown scale X is no error and becomes ieRelevante.
    const TProd& b = n.Det[1]->Prod;
    EXPECT_EQ(b.IndTot, TDFeIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(b.indEscala, TDFeIndEscala::ieRelevante);
    EXPECT_EQ(b.indBemMovelUsado, TIndicadorEx::tieNao);
    ASSERT_EQ(b.CredPresumido.Count(), 1);
    EXPECT_DOUBLE_EQ(b.CredPresumido[0]->pCredPresumido, 1.5);

    // The class of the presumed credit is stricter than the scale: a code it does not know stops
    // the reading with an exception.
    TNFe ruim;
    EXPECT_THROW(ler(ruim, R"(<NFe><infNFe Id="NFe1" versao="4.00"><det nItem="1"><prod>)"
                           R"(<tpCredPresIBSZFM>9</tpCredPresIBSZFM></prod></det></infNFe></NFe>)"),
                 ERUVeException);
}

// The fixture documents: every element of each product block read and written back keeps its value.
namespace {

// Gives one map per item, from the path of an element to its text. Paths carry positions, as in
// /prod[0]/cEAN[0], so repeated elements stay apart. The prefix used for the filter also removes
// impostoDevol.
std::vector<std::map<QString, QString>> produtos(const QByteArray& xml) {
    auto r = folhasDosItens(xml, nullptr, true);
    // Only the item's own part: the tax group is not part of this model yet.
    for (auto& campos : r)
        std::erase_if(campos, [](const auto& kv) { return kv.first.startsWith(QLatin1String("/imposto")); });
    return r;
}

} // namespace

TEST(NFeItemFixtures, ProdutosLidosEEscritosDeNovoMantemOsValores) {
    for (const char* arquivo : documentosReais) {
        SCOPED_TRACE(arquivo);
        QFile f(nfeFixture(QLatin1String(arquivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        TNFe n;
        ler(n, original);
        // Writing changes n, but the two conditions below use only version, date, model and
        // environment.
        const Escrita e = escrever(n);
        const auto antes = produtos(original);
        const auto depois = produtos(e.xml.toUtf8());
        // Without this check a document in which no item was found would pass without comparing
        // anything. The equal sizes checked next allow one index for both lists.
        ASSERT_FALSE(antes.empty());
        ASSERT_EQ(depois.size(), antes.size());
        // The same limit as in the GTIN test: later than 1 December means from the 2nd on.
        const bool semGTIN = n.infNFe.Versao >= 4.00 && n.Ide.dEmi.date() > QDate(2018, 12, 1);
        const bool homologacaoNFCe = n.Ide.modelo == 65 && n.Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao;
        for (size_t i = 0; i < antes.size(); ++i) {
            for (const auto& [caminho, valor] : antes[i]) {
                const auto it = depois[i].find(caminho);
                // Stops the test here, because the iterator is used below and must not be the end
                // of the map.
                ASSERT_NE(it, depois[i].end()) << caminho.toStdString();
                // The two substitutions the writer makes on purpose.
                QString esperado = valor;
                // Only a code that was empty in the source is expected to change, while a code
                // that was given must come back as it was.
                if (semGTIN && valor.isEmpty() &&
                    (caminho == QLatin1String("/prod[0]/cEAN[0]") ||
                     caminho == QLatin1String("/prod[0]/cEANTrib[0]")))
                    esperado = QStringLiteral("SEM GTIN");
                // As in the NFC-e test above, only the first item gets the notice.
                if (homologacaoNFCe && i == 0 && caminho == QLatin1String("/prod[0]/xProd[0]"))
                    esperado =
                        QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
                EXPECT_TRUE(mesmoValor(esperado, it->second))
                    << caminho.toStdString() << ": " << valor.toStdString() << " / "
                    << it->second.toStdString();
            }
            // The loop above finds lost or changed elements. This one goes the other way and finds
            // elements that the writer added.
            for (const auto& [caminho, valor] : depois[i])
                EXPECT_TRUE(antes[i].count(caminho)) << "extra " << caminho.toStdString();
        }
    }
}

} // namespace nfe_det_test
