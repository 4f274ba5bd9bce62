/*
 * Builds NF-e models, writes them to XML and compares single groups with literal text, then reads
 * documents back to see that the model survives the trip. A test fills a model with preencher,
 * sets the fields of the group under test and calls escrever, which returns just that group and
 * can hand over the writer's alerts. documento gives the full bytes that ler needs for the return
 * trip. The checks cover when a group is left out, which layout version decides its fields, and
 * limits that raise an alert while the data is still written.
 */
#include "fiscal/nfe/nfe_infadic.h"

#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_infadic_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// Runs a new writer on each call and cuts the named group out of the result. The alert list is
// assigned, not appended to, so a caller that passes the same list twice sees just the last run.
// Tests take an empty return as the group not having been written.
QString escrever(TNFe& n, const char* tag, QStringList* alertas = nullptr) {
    TNFeXmlWriter w(n);
    w.GerarXml();
    if (alertas)
        *alertas = w.ListaDeAlertas();
    return grupo(xml(w), QLatin1String(tag));
}

// Returns the whole document, since the reading tests feed ler a complete XML and not a single
// group.
QByteArray documento(TNFe& n) {
    TNFeXmlWriter w(n);
    w.GerarXml();
    return w.Document().Xml();
}

} // namespace

TEST(NFeInfAdic, Observacoes) {
    TNFe n;
    preencher(n);
    TobsContCollectionItem* o = n.InfAdic.obsCont.New();
    o->xCampo = QStringLiteral("Pedido");
    o->xTexto = QStringLiteral("123");
    QStringList alertas;
    EXPECT_EQ(escrever(n, "infAdic", &alertas),
              QStringLiteral("<infAdic><obsCont xCampo=\"Pedido\"><xTexto>123</xTexto></obsCont></infAdic>"));
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join('\n').toStdString();

    // The field name goes as stored, blank or too long, with its alert.
    o->xCampo = QStringLiteral("  ");
    // Twenty-one letters, enough to pass the maximum length of the field. The first entry now has
    // a blank name, so one run raises both kinds of alert.
    TobsContCollectionItem* longo = n.InfAdic.obsCont.New();
    longo->xCampo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    longo->xTexto = QStringLiteral("x");
    const QString g = escrever(n, "infAdic", &alertas);
    EXPECT_TRUE(g.contains(QStringLiteral("<obsCont xCampo=\"  \">"))) << qPrintable(g);
    EXPECT_TRUE(g.contains(QStringLiteral("<obsCont xCampo=\"ABCDEFGHIJKLMNOPQRSTU\">")));
    // filter keeps the alerts that contain the text, so a size of 1 also shows that the long name
    // does not count as blank.
    EXPECT_EQ(alertas.filter(QStringLiteral("ID:ZO5/xCampo(Identificação do Campo) - Nenhum valor informado"))
                  .size(),
              1);
    EXPECT_EQ(alertas
                  .filter(QStringLiteral("ID:ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo "
                                         "permitido"))
                  .size(),
              1);

    TNFe fisco;
    preencher(fisco);
    // One entry more than the ten allowed. All eleven must still be written, and the excess gives
    // one alert for the list, not one for each extra entry.
    for (int i = 0; i < 11; ++i) {
        TobsFiscoCollectionItem* f = fisco.InfAdic.obsFisco.New();
        f->xCampo = QStringLiteral("C%1").arg(i);
        f->xTexto = QStringLiteral("T");
    }
    EXPECT_EQ(escrever(fisco, "infAdic", &alertas).count(QStringLiteral("<obsFisco ")), 11);
    EXPECT_EQ(alertas
                  .filter(QStringLiteral("ID:Z07/obsFisco(Observações de interesse do Fisco) - Número de "
                                         "ocorrências maior que o máximo permitido - Máximo 10"))
                  .size(),
              1);
}

TEST(NFeInfAdic, ProcessosEIdaEVolta) {
    TNFe n;
    preencher(n);
    n.InfAdic.infAdFisco = QStringLiteral("FISCO");
    n.InfAdic.infCpl = QStringLiteral("CONTRIBUINTE");
    TobsFiscoCollectionItem* f = n.InfAdic.obsFisco.New();
    f->xCampo = QStringLiteral("Lei");
    f->xTexto = QStringLiteral("10637");
    // The two processes leave out opposite fields. semAto never sets tpAto, and its element must
    // be absent; comAto never sets indProc, and its default is still written, as 0.
    TprocRefCollectionItem* semAto = n.InfAdic.procRef.New();
    semAto->nProc = QStringLiteral("P1");
    semAto->indProc = TDFeIndicadorProcesso::ipJusticaFederal;
    TprocRefCollectionItem* comAto = n.InfAdic.procRef.New();
    comAto->nProc = QStringLiteral("P2");
    comAto->tpAto = TtpAto::taRegimeEspecial;
    const QString g = escrever(n, "infAdic");
    // The expected tpAto text comes from tpAtoToStr, so this checks where the element goes and
    // when it appears, not the code's own value.
    EXPECT_EQ(g, QStringLiteral("<infAdic><infAdFisco>FISCO</infAdFisco><infCpl>CONTRIBUINTE</infCpl>"
                                "<obsFisco xCampo=\"Lei\"><xTexto>10637</xTexto></obsFisco>"
                                "<procRef><nProc>P1</nProc><indProc>1</indProc></procRef>"
                                "<procRef><nProc>P2</nProc><indProc>0</indProc><tpAto>") +
                     tpAtoToStr(TtpAto::taRegimeEspecial) + QStringLiteral("</tpAto></procRef></infAdic>"));

    TNFe lido;
    ler(lido, documento(n));
    ASSERT_EQ(lido.InfAdic.procRef.Count(), 2);
    // An absent tpAto element must come back as taNenhum, otherwise the second writing below would
    // add an element the first did not have.
    EXPECT_EQ(lido.InfAdic.procRef[0]->tpAto, TtpAto::taNenhum);
    EXPECT_EQ(lido.InfAdic.procRef[0]->indProc, TDFeIndicadorProcesso::ipJusticaFederal);
    EXPECT_EQ(lido.InfAdic.procRef[1]->tpAto, TtpAto::taRegimeEspecial);
    EXPECT_EQ(lido.InfAdic.obsFisco[0]->xCampo, QStringLiteral("Lei"));
    EXPECT_EQ(escrever(lido, "infAdic"), g);

    // Without procRef the read empties the list; without infAdic it keeps it.
    TNFe semProc;
    preencher(semProc);
    semProc.InfAdic.infCpl = QStringLiteral("X");
    TNFe destino;
    // The list starts with one entry so that emptying it can be told apart from never touching it;
    // an initially empty list would pass either way.
    destino.InfAdic.procRef.New();
    ler(destino, documento(semProc));
    EXPECT_EQ(destino.InfAdic.procRef.Count(), 0);
    TNFe semGrupo;
    preencher(semGrupo);
    TNFe mantido;
    mantido.InfAdic.procRef.New();
    ler(mantido, documento(semGrupo));
    EXPECT_EQ(mantido.InfAdic.procRef.Count(), 1);
}

TEST(NFeIntermedExportaCompra, CondicoesPorVersao) {
    {
        TNFe n;
        preencher(n, 3.10);
        n.infIntermed.CNPJ = QStringLiteral("02536490000170");
        n.infIntermed.idCadIntTran = QStringLiteral("loja-1");
        // Both fields are filled, yet version 3.10 writes nothing. Only the version changes before
        // the next check, so the version alone decides whether the group appears.
        EXPECT_TRUE(escrever(n, "infIntermed").isEmpty());
        n.infNFe.Versao = 4.00;
        EXPECT_EQ(escrever(n, "infIntermed"),
                  QStringLiteral("<infIntermed><CNPJ>02536490000170</CNPJ>"
                                 "<idCadIntTran>loja-1</idCadIntTran></infIntermed>"));
        TNFe lido;
        ler(lido, documento(n));
        EXPECT_EQ(lido.infIntermed.idCadIntTran, QStringLiteral("loja-1"));
    }

    // One export group per row: the version, the five fields and the exact text expected, where an
    // empty text means no group. In 4.00 the old pair does not open the group, and neither does
    // xLocDespacho alone, but xLocExporta does even without a state. In 2.00 the old pair is
    // written and the three newer fields are ignored.
    struct Caso {
        const char* nome;
        double versao;
        const char *UFembarq, *xLocEmbarq, *UFSaidaPais, *xLocExporta, *xLocDespacho;
        const char* escrito;
    } casos[] = {
        {"campos antigos em 4.00", 4.00, "SP", "SANTOS", "", "", "", ""},
        {"so despacho", 4.00, "", "", "", "", "CAMPINAS", ""},
        {"4.00", 4.00, "", "", "SP", "SANTOS", "CAMPINAS",
         "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>SANTOS</xLocExporta>"
         "<xLocDespacho>CAMPINAS</xLocDespacho></exporta>"},
        {"uf vazia", 4.00, "", "", "", "SANTOS", "",
         "<exporta><UFSaidaPais></UFSaidaPais><xLocExporta>SANTOS</xLocExporta></exporta>"},
        {"2.00", 2.00, "SP", "SANTOS", "RJ", "RIO", "X",
         "<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>SANTOS</xLocEmbarq></exporta>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        preencher(n, c.versao);
        n.exporta.UFembarq = QLatin1String(c.UFembarq);
        n.exporta.xLocEmbarq = QLatin1String(c.xLocEmbarq);
        n.exporta.UFSaidaPais = QLatin1String(c.UFSaidaPais);
        n.exporta.xLocExporta = QLatin1String(c.xLocExporta);
        n.exporta.xLocDespacho = QLatin1String(c.xLocDespacho);
        QStringList alertas;
        EXPECT_EQ(escrever(n, "exporta", &alertas), QLatin1String(c.escrito));
        // With SANTOS and no state, the group is written with an empty UFSaidaPais, which raises
        // two alerts. The rows whose group is omitted must raise none for that field, although
        // their state is empty too.
        const bool ufVazia = QLatin1String(c.nome) == QLatin1String("uf vazia");
        EXPECT_EQ(alertas.filter(QStringLiteral("ID:ZA02/UFSaidaPais")).size(), ufVazia ? 2 : 0);
    }

    // The reader takes both forms whatever the version.
    TNFe antiga;
    preencher(antiga, 2.00);
    antiga.exporta.UFembarq = QStringLiteral("PR");
    antiga.exporta.xLocEmbarq = QStringLiteral("PARANAGUA");
    TNFe lida;
    ler(lida, documento(antiga));
    EXPECT_EQ(lida.exporta.UFembarq, QStringLiteral("PR"));
    EXPECT_EQ(lida.exporta.xLocEmbarq, QStringLiteral("PARANAGUA"));

    TNFe compra;
    preencher(compra);
    compra.compra.xPed = QStringLiteral("PED-1");
    compra.compra.xCont = QStringLiteral("CT 9");
    EXPECT_EQ(escrever(compra, "compra"),
              QStringLiteral("<compra><xPed>PED-1</xPed><xCont>CT 9</xCont></compra>"));
    // Starting again from a default TCompra removes the order and contract set above, which would
    // open the group by themselves. Three spaces count as empty here, unlike the blank xCampo that
    // is written as stored.
    compra.compra = TCompra();
    compra.compra.xNEmp = QStringLiteral("   ");
    EXPECT_TRUE(escrever(compra, "compra").isEmpty());
}

TEST(NFeCana, GrupoELimites) {
    TNFe n;
    preencher(n);
    // One deduction is enough to open the group. The totals nobody set are then written as zeros,
    // quantities with ten decimals and amounts with two, while the unset safra and ref do not
    // appear.
    TDeducCollectionItem* d = n.cana.deduc.New();
    d->xDed = QStringLiteral("TAXA");
    d->vDed = Currency(2.5);
    EXPECT_EQ(
        escrever(n, "cana"),
        QStringLiteral("<cana><qTotMes>0.0000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt>"
                       "<qTotGer>0.0000000000</qTotGer><deduc><xDed>TAXA</xDed><vDed>2.50</vDed></deduc>"
                       "<vFor>0.00</vFor><vTotDed>0.00</vTotDed><vLiqFor>0.00</vLiqFor></cana>"));

    // The two sides of the limit: 31 days give no alert, 32 give one. The count of written days
    // equals the input in both runs, so the limit does not cut the list.
    for (const int dias : {31, 32}) {
        TNFe m;
        preencher(m);
        for (int i = 1; i <= dias; ++i) {
            TForDiaCollectionItem* f = m.cana.fordia.New();
            f->dia = i;
            f->qtde = Currency(1.25);
        }
        QStringList alertas;
        EXPECT_EQ(escrever(m, "cana", &alertas).count(QStringLiteral("<forDia ")), dias);
        EXPECT_EQ(alertas.filter(QStringLiteral("ID:ZC04/forDia")).size(), dias > 31 ? 1 : 0);
    }
}

TEST(NFeCana, LeituraIdaEVoltaEDiaInvalido) {
    TNFe n;
    preencher(n);
    Tcana& c = n.cana;
    c.safra = QStringLiteral("2023/2024");
    c.ref = QStringLiteral("05/2024");
    TForDiaCollectionItem* f = c.fordia.New();
    f->dia = 3;
    f->qtde = Currency(12.3456);
    c.qTotMes = 1234.5678901234;
    c.qTotAnt = 10;
    c.qTotGer = 1244.5678901234;
    c.vFor = Currency(900);
    c.vTotDed = Currency(2.5);
    c.vLiqFor = Currency(897.5);
    c.deduc.New()->xDed = QStringLiteral("FUNRURAL");
    const QByteArray xmlCana = documento(n);
    EXPECT_TRUE(xmlCana.contains("<forDia dia=\"3\"><qtde>12.3456000000</qtde></forDia>"));

    TNFe lido;
    ler(lido, xmlCana);
    ASSERT_EQ(lido.cana.fordia.Count(), 1);
    EXPECT_EQ(lido.cana.fordia[0]->dia, 3);
    EXPECT_DOUBLE_EQ(lido.cana.fordia[0]->qtde, 12.3456);
    EXPECT_DOUBLE_EQ(lido.cana.qTotMes, 1234.5678901234);
    EXPECT_EQ(lido.cana.vLiqFor, Currency(897.5));
    EXPECT_EQ(escrever(lido, "cana"), grupo(QString::fromUtf8(xmlCana), QStringLiteral("cana")));
    // Every decimal the day's quantity allows is kept.
    QByteArray dezCasas = xmlCana;
    // Edits the XML text rather than the model, because Currency holds four decimals and could not
    // supply 12.3456789012. Reading through Currency would give 12.3457 and fail both checks
    // below.
    dezCasas.replace("<qtde>12.3456000000</qtde>", "<qtde>12.3456789012</qtde>");
    TNFe preciso;
    ler(preciso, dezCasas);
    EXPECT_DOUBLE_EQ(preciso.cana.fordia[0]->qtde, 12.3456789012);
    EXPECT_EQ(escrever(preciso, "cana"), grupo(QString::fromUtf8(dezCasas), QStringLiteral("cana")));

    // A day that is not a number and a missing attribute must both stop the reading with
    // EConvertError, so neither turns silently into day 0.
    for (const char* dia : {"dia=\"x3\"", ""}) {
        SCOPED_TRACE(dia);
        QByteArray errado = xmlCana;
        errado.replace("dia=\"3\"", dia);
        TNFe m;
        EXPECT_THROW(ler(m, errado), EConvertError);
    }
}

} // namespace nfe_infadic_test
