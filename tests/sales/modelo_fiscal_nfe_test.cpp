/*
 * Fills parts of electronic invoices from sale, customer, company and instalment rows and checks
 * the fields that come out. A test inserts its rows, positions the module on a sale with
 * posicionar, runs a Preencher step of the filler on the shared nfe and reads the result from that
 * document. The fixture supplies nfe, filler and modulo, and its defaults stand in for the columns
 * a test does not name. Positioning has to come before the step. Where a test fills several
 * documents, it mostly starts each with a new TNFe, so values left by the previous fill cannot
 * satisfy the next check.
 */
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "host/familia_nfe.h"
#include "sales/sales_exceptions.h"
#include "tests/sales/modelo_fiscal_nfe_fixture.h"

#include <QDateTime>
#include <QSet>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;
using talvex::sales::ECampoInvalido;
using talvex::test::ModeloFiscalNFeTeste;

namespace {

using Colunas = QVariantMap;

// A 44-digit key of the company with the given code at digits 36 to 43, written as it may be stored.
QString chaveComCodigo(const QString& codigo, const QString& modelo = QStringLiteral("55")) {
    // The fixed text puts 20 digits before the model, then 2 for the model, 3 for the series, 9
    // for the number and 1 more, which makes 35, so an 8-digit code lands on digits 36 to 43 and
    // the closing 7 is the 44th. The prefix and the blanks are there so that a reader has to
    // reduce the text to digits before it counts positions. The code passed in may hold blanks
    // too.
    return QStringLiteral("NFe 3526 0358 7165 2300 0119 %1 001 000000030 1 %2 7").arg(modelo, codigo);
}

class IdentificacaoTest : public ModeloFiscalNFeTeste {
protected:
    // The reference points into the current document, so it must be fetched again after nfe is
    // replaced; holding it across a make_unique would leave it dangling.
    TIde& ide() { return nfe->Ide; }
    // Does not create a document: it fills whatever nfe holds at that moment. A test that
    // identifies a second sale replaces nfe first, otherwise fields the step leaves alone would
    // still show the earlier values. The agora flag is handed on to posicionar and asks for the
    // current time as the emission instant.
    void identificar(int venda, TDFeModeloDF modelo = TDFeModeloDF::moNFe, bool agora = false) {
        posicionar(venda, modelo, agora);
        filler->PreencherIDE(*nfe);
    }
};

// One sale row serves both models. Its N_CFE of 812 numbers the NFC-e, while the NF-e is numbered
// 30 from the fixture's defaults, so a mix-up of the two number columns shows at once.
TEST_F(IdentificacaoTest, NfeAndNfceTakeTheirNumberModelDatesAndTheComponentsSettings) {
    // The emission type and the environment belong to the component and not to the sale. Both are
    // set before the fill, because the tpEmis and tpAmb checks below expect the step to have
    // copied them.
    modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes().Geral().FormaEmissao =
        TRUVeTipoEmissao::teContingencia;
    modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes().WebServices().Ambiente =
        TRUVeTipoAmbiente::taProducao;
    // "Não" yields cfNao on the NF-e. The NFC-e filled from this same row further down still
    // expects cfConsumidorFinal, so for that model the text of the sale does not decide.
    inserirVenda(7, {{QStringLiteral("N_CFE"), 812}, {QStringLiteral("IND_FINAL"), QStringLiteral("Não")}});

    identificar(7);
    EXPECT_EQ(nfe->infNFe.ID, QStringLiteral("30"));
    EXPECT_EQ(ide().nNF, 30);
    EXPECT_EQ(ide().modelo, 55);
    EXPECT_EQ(ide().serie, 1);
    // Comparing with a newly built TNFe shows that the step leaves the print type of an NF-e at
    // its default. The NFC-e below gets tiNFCe instead.
    EXPECT_EQ(ide().tpImp, TNFe().Ide.tpImp);
    EXPECT_EQ(ide().indFinal, TDFeConsumidorFinal::cfNao);
    EXPECT_EQ(ide().natOp, QStringLiteral("VENDA DE MERCADORIA"));
    // Emission at 10:30 and departure at 9:15 differ on purpose, so that reading one date column
    // for both fields would fail.
    EXPECT_EQ(ide().dEmi, QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
    EXPECT_EQ(ide().dSaiEnt, QDateTime(QDate(2026, 3, 10), QTime(9, 15)));
    EXPECT_EQ(ide().tpEmis, TRUVeTipoEmissao::teContingencia);
    EXPECT_EQ(ide().tpAmb, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(ide().tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(ide().verProc, QStringLiteral("1.0.0.0"));
    EXPECT_EQ(ide().cUF, 35);
    EXPECT_EQ(ide().cMunFG, kCidadeSP);

    // The current time only for an NFC-e that asks for it.
    nfe = std::make_unique<TNFe>();
    // The flag is set but the model is NF-e, so the stored date of 10 March 2026 must survive.
    identificar(7, TDFeModeloDF::moNFe, true);
    EXPECT_EQ(ide().dEmi.date(), QDate(2026, 3, 10));

    nfe = std::make_unique<TNFe>();
    // The fill happens between this reading and the one in the upper bound below. The second taken
    // off keeps the lower bound valid even if the instant is kept without its milliseconds.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    identificar(7, TDFeModeloDF::moNFCe, true);
    EXPECT_EQ(nfe->infNFe.ID, QStringLiteral("812"));
    EXPECT_EQ(ide().nNF, 812);
    EXPECT_EQ(ide().modelo, 65);
    EXPECT_EQ(ide().tpImp, talvex::dfe::TRUVeTipoImpressao::tiNFCe);
    EXPECT_EQ(ide().indFinal, TDFeConsumidorFinal::cfConsumidorFinal);
    EXPECT_GE(ide().dEmi, antes);
    EXPECT_LE(ide().dEmi, QDateTime::currentDateTime());
    // With the current time in use, departure takes the same instant as emission; the stored 9:15
    // of the sale must not remain.
    EXPECT_EQ(ide().dSaiEnt, ide().dEmi);
}

// The emission instant is the sale's, written at the offset of the issuer's state (Sao Paulo), whatever zone
// the machine runs in: a UTC server once wrote 20:30-03:00 for a sale made at 17:30-03:00, later than the
// authority's receipt. The stored column holds the machine's clock; the NFC-e's "now" is the machine's
// instant.
TEST_F(IdentificacaoTest, TheEmissionInstantIsTheSalesAtTheIssuersOffsetInEveryMachineZone) {
    // qgetenv returns a null array for a variable that is not set, which differs from one set to
    // an empty text. The destructor below relies on that difference to choose between removing TZ
    // and writing it back.
    const QByteArray tz = qgetenv("TZ");
    // TZ belongs to the whole process, so it has to be put back however the test ends. Doing it in
    // a destructor covers an exception from the database or the filler as well as the normal end
    // of the loop.
    struct Restaurar {
        QByteArray tz;
        ~Restaurar() {
            if (tz.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", tz);
            // Changing the variable alone is not enough: the C library keeps the zone it has
            // already read until tzset makes it look again.
            tzset();
        }
    } restaurar{tz};
    // Each row describes the same instant on a different clock. 17:30 at -03:00 is 20:30 in UTC,
    // and nine hours ahead of UTC it is 05:30 of the next day in Tokyo, so that case also catches
    // a date taken from the wrong side of midnight.
    const struct {
        const char* zona;
        const char* relogio; // the sale's instant, 17:30 in Sao Paulo, on this machine's clock
    } casos[] = {{"UTC", "2026-03-10 20:30:00"},
                 {"America/Sao_Paulo", "2026-03-10 17:30:00"},
                 {"Asia/Tokyo", "2026-03-11 05:30:00"}};
    // Incremented before use, so the zones get sales 31, 32 and 33 and none of them reads a row
    // written for another clock.
    int venda = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.zona);
        // The zone must be in force before the sale is read, because the stored text carries no
        // offset and takes its meaning from the machine's clock.
        qputenv("TZ", c.zona);
        tzset();
        // Both date columns get the same text, so emission and departure have the same expected
        // value whichever column feeds which field.
        inserirVenda(++venda, {{QStringLiteral("DATANF"), QString::fromLatin1(c.relogio)},
                               {QStringLiteral("DATA"), QString::fromLatin1(c.relogio)}});
        nfe = std::make_unique<TNFe>();
        identificar(venda);
        // The offset is chosen from cUF, which is 35 here, and not from the machine. The expected
        // text is therefore the same in all three zones.
        EXPECT_EQ(talvex::nfe::dataHoraComOffset(ide().dEmi, ide().cUF),
                  QStringLiteral("2026-03-10T17:30:00-03:00"));
        EXPECT_EQ(talvex::nfe::dataHoraComOffset(ide().dSaiEnt, ide().cUF),
                  QStringLiteral("2026-03-10T17:30:00-03:00"));
        // Checks the instant itself and not its written form: a wrong instant written with the
        // right offset would pass a test that looked at the offset only.
        EXPECT_EQ(ide().dEmi.toUTC(), QDateTime(QDate(2026, 3, 10), QTime(20, 30), Qt::UTC));

        nfe = std::make_unique<TNFe>();
        // Bounds are taken in UTC here, so the comparison does not lean on the local zone that the
        // loop keeps changing.
        const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-1);
        identificar(venda, TDFeModeloDF::moNFCe, true);
        EXPECT_GE(ide().dEmi, antes);
        EXPECT_LE(ide().dEmi, QDateTime::currentDateTimeUtc());
        const QString texto = talvex::nfe::dataHoraComOffset(ide().dEmi, ide().cUF);
        EXPECT_TRUE(texto.endsWith(QLatin1String("-03:00"))) << texto.toStdString();
        // Reading the text back must give the instant it was written from. The comparison is in
        // whole seconds, because the written form has no milliseconds while the current time may
        // have some.
        EXPECT_EQ(QDateTime::fromString(texto, Qt::ISODate).toSecsSinceEpoch(), ide().dEmi.toSecsSinceEpoch())
            << texto.toStdString();
    }
}

// Texts that are empty, null or not known leave the field as the document was built. "7 -
// desconhecido" starts with a digit and is ignored, whereas a text without a leading code aborts
// the fill, as ValuesThatAreNoCodeAbortTheDocumentNamingFieldAndValue shows. The operation name is
// different: an empty CFOP description is replaced by "VENDAS".
TEST_F(IdentificacaoTest, EmptyCfopDescriptionAndUnknownTextsKeepTheDefaults) {
    inserirVenda(8, {{QStringLiteral("CODCFOP"), kCfopCupons},
                     {QStringLiteral("NUMCFOP"), QStringLiteral("5.929")},
                     {QStringLiteral("ENTRADA_SAIDA"), QStringLiteral("")},
                     {QStringLiteral("FINALIDADE_NFE"), QStringLiteral("Crédito")},
                     {QStringLiteral("IND_PRES"), QStringLiteral("7 - desconhecido")},
                     {QStringLiteral("IND_INTERMED"), QString()}});
    identificar(8);
    // Expected values come from an untouched TIde, so the test keeps holding if the defaults of
    // the type change.
    const TIde inicial;
    EXPECT_EQ(ide().natOp, QStringLiteral("VENDAS"));
    EXPECT_EQ(ide().tpNF, inicial.tpNF);
    EXPECT_EQ(ide().finNFe, inicial.finNFe);
    EXPECT_EQ(ide().indPres, inicial.indPres);
    EXPECT_EQ(ide().indIntermed, inicial.indIntermed);
}

// One text in one column of the sale, together with the field it should set. The value is kept in
// UTF-8 because of its accents and has to be read with fromUtf8; the column names are plain ASCII.
struct CasoTextos {
    const char* coluna;
    const char* valor;
    // A predicate and not an expected value, because the rows look at different fields with
    // different enum types.
    std::function<bool(const TIde&)> confere;
};

TEST_F(IdentificacaoTest, CodesFollowTheSalesTexts) {
    // For NUMCFOP the first digit decides the destination: 1 stays inside the state, 2 and 6 go to
    // another state and 7 goes abroad. The IND_PRES and IND_INTERMED texts start with their code,
    // and the enum follows that number, such as "5 - ..." for a sale in person outside the
    // establishment.
    const CasoTextos casos[] = {
        {"FINALIDADE_NFE", "Normal", [](const TIde& i) { return i.finNFe == TDFeFinalidadeNFe::fnNormal; }},
        {"FINALIDADE_NFE", "Ajuste", [](const TIde& i) { return i.finNFe == TDFeFinalidadeNFe::fnAjuste; }},
        {"FINALIDADE_NFE", "Complementar",
         [](const TIde& i) { return i.finNFe == TDFeFinalidadeNFe::fnComplementar; }},
        {"FINALIDADE_NFE", "Devolução",
         [](const TIde& i) { return i.finNFe == TDFeFinalidadeNFe::fnDevolucao; }},
        {"NUMCFOP", "1.202", [](const TIde& i) { return i.idDest == TDFeDestinoOperacao::doInterna; }},
        {"NUMCFOP", "6.108", [](const TIde& i) { return i.idDest == TDFeDestinoOperacao::doInterestadual; }},
        {"NUMCFOP", "2.102", [](const TIde& i) { return i.idDest == TDFeDestinoOperacao::doInterestadual; }},
        {"NUMCFOP", "7.101", [](const TIde& i) { return i.idDest == TDFeDestinoOperacao::doExterior; }},
        {"IND_PRES", "0 - Não se aplica",
         [](const TIde& i) { return i.indPres == TDFePresencaComprador::pcNao; }},
        {"IND_PRES", "2 - Operação não presencial, pela Internet",
         [](const TIde& i) { return i.indPres == TDFePresencaComprador::pcInternet; }},
        {"IND_PRES", "4 - NFC-e em operação com entrega a domicílio",
         [](const TIde& i) { return i.indPres == TDFePresencaComprador::pcEntregaDomicilio; }},
        {"IND_PRES", "5 - Operação presencial, fora do estabelecimento",
         [](const TIde& i) { return i.indPres == TDFePresencaComprador::pcPresencialForaEstabelecimento; }},
        {"IND_PRES", "9 - Operação não presencial, outros",
         [](const TIde& i) { return i.indPres == TDFePresencaComprador::pcOutros; }},
        {"IND_INTERMED", "1 - Operação sem intermediador",
         [](const TIde& i) { return i.indIntermed == TindIntermed::iiOperacaoSemIntermediador; }},
        {"IND_INTERMED", "2 - Operação com intermediador",
         [](const TIde& i) { return i.indIntermed == TindIntermed::iiOperacaoComIntermediador; }},
        {"ENTRADA_SAIDA", "Entrada", [](const TIde& i) { return i.tpNF == TTipoNFe::tnEntrada; }},
        {"ENTRADA_SAIDA", "Saída", [](const TIde& i) { return i.tpNF == TTipoNFe::tnSaida; }},
        {"IND_FINAL", "Sim",
         [](const TIde& i) { return i.indFinal == TDFeConsumidorFinal::cfConsumidorFinal; }},
    };
    int venda = 100;
    for (const CasoTextos& c : casos) {
        // Only the column under test is given, so a failing case points at that column and not at
        // a combination.
        inserirVenda(++venda, {{QString::fromLatin1(c.coluna), QString::fromUtf8(c.valor)}});
        nfe = std::make_unique<TNFe>();
        identificar(venda);
        EXPECT_TRUE(c.confere(ide())) << c.coluna << " = " << c.valor;
    }
}

// Follows one sale through three fills per model: the first draws and stores a code, the second
// finds it stored, and the third finds a key and takes the code from there.
TEST_F(IdentificacaoTest, CodeIsDrawnOnceStoredReusedAndThenReadFromTheKey) {
    // Names the code and key columns of the model under test and those of the other model. CNF and
    // CHAVE go with the NF-e, CNFC and CHAVE_CFE with the NFC-e, and a fill must not touch the
    // pair of the other one.
    struct Caso {
        TDFeModeloDF modelo;
        const char *codigo, *chave, *outroCodigo, *outraChave;
    } casos[] = {{TDFeModeloDF::moNFe, "CNF", "CHAVE", "CNFC", "CHAVE_CFE"},
                 {TDFeModeloDF::moNFCe, "CNFC", "CHAVE_CFE", "CNF", "CHAVE"}};
    int venda = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        inserirVenda(++venda, {{QStringLiteral("N_CFE"), 812}});
        identificar(venda, c.modelo);
        // Kept for the later fills to compare with. The bounds below allow 0 to 99999999, the
        // range that fits the 8 digits of the key.
        const int sorteado = ide().cNF;
        EXPECT_GE(sorteado, 0);
        EXPECT_LT(sorteado, 100000000);
        // Stored with its 8 digits, leading zeros and all, as the key has it.
        EXPECT_EQ(naVenda(venda, QString::fromLatin1(c.codigo)).toString(),
                  QStringLiteral("%1").arg(sorteado, 8, 10, QLatin1Char('0')));
        // The same sale may be issued under either model, so drawing a code for one must leave the
        // other model's column null.
        EXPECT_TRUE(naVenda(venda, QString::fromLatin1(c.outroCodigo)).isNull());

        // A new document forgets the drawn number, so finding it again proves that it was read
        // from the sale.
        nfe = std::make_unique<TNFe>();
        identificar(venda, c.modelo);
        EXPECT_EQ(ide().cNF, sorteado);

        // A column name cannot be a bound parameter, so it is put into the statement with arg,
        // while the key and the sale number are bound. The key holds "0765 4321", which reads as
        // 7654321 once it is a number.
        modulo->d->ZConnectionDB->ExecSQL(
            QStringLiteral(R"(update "VENDAS" set "%1" = :k where "CODVENDA" = :v)")
                .arg(QString::fromLatin1(c.chave)),
            {{QStringLiteral("k"), chaveComCodigo(QStringLiteral("0765 4321"))},
             {QStringLiteral("v"), venda}});
        nfe = std::make_unique<TNFe>();
        identificar(venda, c.modelo);
        EXPECT_EQ(ide().cNF, 7654321);
        // The key wins for the document, but the code stored earlier stays in its column; the fill
        // does not rewrite it.
        EXPECT_EQ(naVenda(venda, QString::fromLatin1(c.codigo)).toString(),
                  QStringLiteral("%1").arg(sorteado, 8, 10, QLatin1Char('0')));
    }

    // Two sales never share the code they were given by chance alone: it comes from the system's source.
    QSet<int> codigos;
    // Sales 40 to 59 give 20 draws. A constant code would leave a single entry in the set; asking
    // for more than 15 leaves room for a few repeats.
    for (int v = 40; v < 60; ++v) {
        inserirVenda(v);
        nfe = std::make_unique<TNFe>();
        identificar(v);
        codigos.insert(ide().cNF);
    }
    EXPECT_GT(codigos.size(), 15);
}

// Sales named in COD_SAIDA_NF_GRUPO are looked up for their coupon numbers, in the order of the
// list. Sale 22 has no N_CFE and is passed over, so " 21; 22 ;23 " gives 1001 and 1003, then 555
// of the invoice itself, and last the key from REF_CHAVE_NFE.
TEST_F(IdentificacaoTest, CouponInvoiceReferencesTheGroupedSalesCouponsThenItsOwn) {
    inserirVenda(21, {{QStringLiteral("N_CFE"), 1001}});
    inserirVenda(22);
    inserirVenda(23, {{QStringLiteral("N_CFE"), 1003}});
    // The blanks around the numbers and at both ends of the list are deliberate: each piece has to
    // be trimmed before it is read as a sale number.
    const Colunas cupons{{QStringLiteral("CODCFOP"), kCfopCupons},
                         {QStringLiteral("NUMCFOP"), QStringLiteral("5.929")},
                         {QStringLiteral("COD_SAIDA_NF_GRUPO"), QStringLiteral(" 21; 22 ;23 ")},
                         {QStringLiteral("N_CFE"), 555}};
    inserirVenda(30, cupons);
    inserir(QStringLiteral("REF_CHAVE_NFE"),
            {{QStringLiteral("CODVENDA"), 30}, {QStringLiteral("REF_CHAVE"), QString(44, u'3')}});

    identificar(30);
    // Must be an ASSERT, since the lines below index the references up to 3.
    ASSERT_EQ(ide().NFref.Count(), 4);
    QStringList coo;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ide().NFref[i]->RefECF.modelo, TDFeECFModRef::ECFModRef2D);
        EXPECT_EQ(ide().NFref[i]->RefECF.nECF, QStringLiteral("001"));
        coo << ide().NFref[i]->RefECF.nCOO;
    }
    EXPECT_EQ(coo, QStringList({"1001", "1003", "555"}));
    EXPECT_EQ(ide().NFref[3]->refNFe, QString(44, u'3'));

    // The merge writes its list with commas; an NFC-e references no coupons.
    Colunas mesclada = cupons;
    // With commas for separators and no coupon of its own, sale 31 is left with the coupons of 21
    // and 23. It has no row in REF_CHAVE_NFE either, hence the count of 2.
    mesclada.insert(QStringLiteral("COD_SAIDA_NF_GRUPO"), QStringLiteral("21,23"));
    mesclada.remove(QStringLiteral("N_CFE"));
    inserirVenda(31, mesclada);
    nfe = std::make_unique<TNFe>();
    identificar(31);
    EXPECT_EQ(ide().NFref.Count(), 2);
    nfe = std::make_unique<TNFe>();
    identificar(30, TDFeModeloDF::moNFCe);
    EXPECT_EQ(ide().NFref.Count(), 1); // the referenced key only
}

// Each value fails in its own way: a text without a leading number, a code missing before the
// dash, a list with one bad piece, "2x", after a good one, and a key with 12 digits in place of
// 44. One bad piece is enough to reject the whole list.
TEST_F(IdentificacaoTest, ValuesThatAreNoCodeAbortTheDocumentNamingFieldAndValue) {
    struct Caso {
        const char* coluna;
        const char* valor;
    } casos[] = {{"IND_PRES", "Presencial"},
                 {"IND_INTERMED", " - Sem Operação"},
                 {"COD_SAIDA_NF_GRUPO", "21;2x"},
                 {"CHAVE", "3526 0358 7165"}};
    int venda = 60;
    for (const Caso& c : casos) {
        // Each case carries the CFOP 5.929 of the coupon invoice used in the previous test, so
        // that the list of grouped sales is looked at too.
        Colunas colunas{{QString::fromLatin1(c.coluna), QString::fromUtf8(c.valor)},
                        {QStringLiteral("NUMCFOP"), QStringLiteral("5.929")}};
        inserirVenda(++venda, colunas);
        nfe = std::make_unique<TNFe>();
        // Stands outside the try block, so an exception raised while positioning is not mistaken
        // for the one expected from the fill.
        posicionar(venda);
        try {
            filler->PreencherIDE(*nfe);
            // ADD_FAILURE records the problem without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.coluna << " accepted";
        } catch (const ECampoInvalido& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.coluna))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.valor))) << e.Message().toStdString();
        }
    }
}

class EmitenteDestinatarioTest : public ModeloFiscalNFeTeste {};

TEST_F(EmitenteDestinatarioTest, IssuerComesFromTheCompanyInDigits) {
    // The tax regime is a setting of the host and not a column of the company; "1" stands for
    // crtSimplesNacional here.
    nfeDoHost().EmitCRT = QStringLiteral("1");
    inserirVenda(1);
    posicionar(1);
    filler->PreencherEmit(*nfe);
    const TEmit& e = nfe->Emit;
    // Documents, registrations, CNAE and phone are expected as bare digits. The postal code is
    // held as a number, so a leading zero disappears: 04207040 becomes 4207040.
    EXPECT_EQ(e.CNPJCPF, QStringLiteral("58716523000119"));
    EXPECT_EQ(e.IE, QStringLiteral("112006603110"));
    EXPECT_EQ(e.IM, QStringLiteral("34567890"));
    EXPECT_EQ(e.xNome, QStringLiteral("FIMATEC TEXTIL LTDA"));
    EXPECT_EQ(e.xFant, QStringLiteral("FIMATEC"));
    EXPECT_EQ(e.CNAE, QStringLiteral("1412601"));
    EXPECT_EQ(e.CRT, TDFeCRT::crtSimplesNacional);
    EXPECT_EQ(e.EnderEmit.fone, QStringLiteral("1120634455"));
    EXPECT_EQ(e.EnderEmit.CEP, 4207040);
    EXPECT_EQ(e.EnderEmit.xLgr, QStringLiteral("RUA DOS PATRIOTAS"));
    EXPECT_EQ(e.EnderEmit.nro, QStringLiteral("897"));
    EXPECT_EQ(e.EnderEmit.xCpl, QStringLiteral("SALA 2"));
    EXPECT_EQ(e.EnderEmit.xBairro, QStringLiteral("IPIRANGA"));
    EXPECT_EQ(e.EnderEmit.cMun, kCidadeSP);
    EXPECT_EQ(e.EnderEmit.xMun, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(e.EnderEmit.UF, QStringLiteral("SP"));
    EXPECT_EQ(e.EnderEmit.cPais, 1058);
    EXPECT_EQ(e.EnderEmit.xPais, QStringLiteral("BRASIL"));
}

TEST_F(EmitenteDestinatarioTest, CompanyWithoutPostalCodeOrRegimeAbortsTheDocument) {
    inserirVenda(1);
    // An empty text and one with letters only both leave no digits to build a postal code from,
    // and the message must quote the text as it was stored.
    for (const char* cep : {"", "ABC-DEF"}) {
        modulo->d->ZConnectionEMPRESA->ExecSQL(
            QStringLiteral(R"(update "CADEMP" set "CEP" = :cep where "CODEMP" = 1)"),
            {{QStringLiteral("cep"), QString::fromLatin1(cep)}});
        // The company is opened again after the update, so that the fill sees the new postal code
        // and not the row loaded earlier.
        modulo->abrirEmpresa(kEmpresa);
        posicionar(1);
        try {
            filler->PreencherEmit(*nfe);
            ADD_FAILURE() << "CEP \"" << cep << "\" accepted";
        } catch (const ECampoInvalido& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("CEP da empresa (CEP) inválido: \"%1\". Informe o CEP no "
                                                  "cadastro da empresa.")
                                       .arg(QString::fromLatin1(cep)));
        }
    }
    // Undoes the postal code updates and reloads the company. Without this the last check would
    // throw because of the postal code and would prove nothing about the regime "7".
    modulo->d->ZConnectionEMPRESA->Rollback();
    modulo->abrirEmpresa(kEmpresa);
    nfeDoHost().EmitCRT = QStringLiteral("7");
    EXPECT_THROW(filler->PreencherEmit(*nfe), ECampoInvalido);
}

// A recipient case: columns that replace those of a standard company customer, columns for the
// sale, and the three document fields expected from them.
struct CasoDestinatario {
    const char* nome;
    Colunas cliente;
    Colunas venda;
    TindIEDest indIEDest;
    const char* ie;
    const char* documento;
};

// The registration decides before the NAO_CONTRIBUINTE_ICMS flag does: a company with an IE stays
// a contributor even when flagged. Without an IE the flag separates inNaoContribuinte from
// inIsento. A CPF typed on the sale replaces only the document number; the registration still
// follows the customer's own CNPJ.
TEST_F(EmitenteDestinatarioTest, StateRegistrationFollowsTheCustomersOwnDocument) {
    const QString cpf = QStringLiteral("123.456.789-09");
    const CasoDestinatario casos[] = {
        {"contributor company", {}, {}, TindIEDest::inContribuinte, "110042490114", "02536490000170"},
        {"non-contributor company without IE",
         {{QStringLiteral("RG"), QString()}, {QStringLiteral("NAO_CONTRIBUINTE_ICMS"), true}},
         {},
         TindIEDest::inNaoContribuinte,
         "",
         "02536490000170"},
        {"exempt company without IE",
         {{QStringLiteral("RG"), QString()}},
         {},
         TindIEDest::inIsento,
         "",
         "02536490000170"},
        {"non-contributor company keeps its IE as contributor",
         {{QStringLiteral("NAO_CONTRIBUINTE_ICMS"), true}},
         {},
         TindIEDest::inContribuinte,
         "110042490114",
         "02536490000170"},
        {"person not contributing",
         {{QStringLiteral("CPF"), cpf},
          {QStringLiteral("RG"), QStringLiteral("12.345.678-9")},
          {QStringLiteral("NAO_CONTRIBUINTE_ICMS"), true}},
         {},
         TindIEDest::inNaoContribuinte,
         "",
         "12345678909"},
        {"rural producer with IE",
         {{QStringLiteral("CPF"), cpf}, {QStringLiteral("RG"), QStringLiteral("110.042.490.114")}},
         {},
         TindIEDest::inContribuinte,
         "110042490114",
         "12345678909"},
        {"CPF typed on the sale of a company",
         {},
         {{QStringLiteral("CPF_VENDA"), cpf}},
         TindIEDest::inContribuinte,
         "110042490114",
         "12345678909"},
    };
    int codigo = 10;
    for (const CasoDestinatario& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sale 11 goes with customer 111, sale 12 with 112 and so on, so each case has a customer
        // row of its own.
        ++codigo;
        Colunas cliente{{QStringLiteral("CODCLI"), 100 + codigo},
                        {QStringLiteral("RAZAOSOC"), QStringLiteral("CLIENTE")},
                        {QStringLiteral("CPF"), QStringLiteral("02.536.490/0001-70")},
                        {QStringLiteral("RG"), QStringLiteral("110.042.490.114")},
                        {QStringLiteral("CODCIDADE"), kCidadeSP}};
        // Inserting an existing key in a QVariantMap replaces its value, so the case wins over the
        // defaults above, and a null QString clears a column such as RG.
        for (auto it = c.cliente.cbegin(); it != c.cliente.cend(); ++it)
            cliente.insert(it.key(), it.value());
        inserir(QStringLiteral("CADCLI"), cliente);
        Colunas venda = c.venda;
        venda.insert(QStringLiteral("CODCLI"), 100 + codigo);
        inserirVenda(codigo, venda);
        nfe = std::make_unique<TNFe>();
        posicionar(codigo);
        filler->PreencherDest(*nfe);
        EXPECT_EQ(nfe->Dest.indIEDest, c.indIEDest);
        EXPECT_EQ(nfe->Dest.IE, QString::fromLatin1(c.ie));
        EXPECT_EQ(nfe->Dest.CNPJCPF, QString::fromLatin1(c.documento));
    }
}

TEST_F(EmitenteDestinatarioTest, AddressTakesTheSalesCityForBraziliansAndTheCustomersOwnAbroad) {
    // Sold to the São Paulo customer but delivered in Belo Horizonte, under another name.
    inserirVenda(1, {{QStringLiteral("CODCIDADE"), kCidadeMG},
                     {QStringLiteral("NOME_CLI_VENDA"), QStringLiteral("FILIAL MINEIRA")}});
    posicionar(1);
    filler->PreencherDest(*nfe);
    // This reference belongs to the first document and is not used after nfe is replaced below;
    // the foreign case reads nfe->Dest directly.
    const TDest& d = nfe->Dest;
    EXPECT_EQ(d.xNome, QStringLiteral("FILIAL MINEIRA"));
    EXPECT_EQ(d.EnderDest.CEP, 1310100);
    EXPECT_EQ(d.EnderDest.xLgr, QStringLiteral("AV PAULISTA"));
    EXPECT_EQ(d.EnderDest.nro, QStringLiteral("1000"));
    EXPECT_EQ(d.EnderDest.xCpl, QStringLiteral("CJ 5"));
    EXPECT_EQ(d.EnderDest.xBairro, QStringLiteral("BELA VISTA"));
    EXPECT_EQ(d.EnderDest.cMun, kCidadeMG);
    EXPECT_EQ(d.EnderDest.xMun, QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(d.EnderDest.UF, QStringLiteral("MG"));
    EXPECT_EQ(d.EnderDest.cPais, 1058);
    EXPECT_EQ(d.EnderDest.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(d.EnderDest.fone, QStringLiteral("1133332222"));
    // The item step reads the sale's city from here.
    EXPECT_EQ(modulo->d->ZQCidade->FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), kCidadeMG);

    // A customer abroad without document or postal code. The empty CEP gives 0 here, although the
    // same gap in the issuer's address aborts the document.
    inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 50},
                                       {QStringLiteral("RAZAOSOC"), QStringLiteral("ACME IMPORTS INC")},
                                       {QStringLiteral("CPF"), QString()},
                                       {QStringLiteral("CEP"), QStringLiteral("")},
                                       {QStringLiteral("CIDADE"), QStringLiteral("MIAMI")},
                                       {QStringLiteral("UF"), QStringLiteral("EX")},
                                       {QStringLiteral("CODCIDADE"), 9999999},
                                       {QStringLiteral("PAISES_BACEN"), 2496}});
    // The sale names São Paulo as its city, yet the expected address is MIAMI and EX from the
    // customer's own text columns, with the country found through PAISES_BACEN.
    inserirVenda(2, {{QStringLiteral("CODCLI"), 50},
                     {QStringLiteral("NUMCFOP"), QStringLiteral("7.101")},
                     {QStringLiteral("CODCIDADE"), kCidadeSP}});
    nfe = std::make_unique<TNFe>();
    posicionar(2);
    filler->PreencherDest(*nfe);
    EXPECT_EQ(nfe->Dest.xNome, QStringLiteral("ACME IMPORTS INC"));
    EXPECT_EQ(nfe->Dest.EnderDest.CEP, 0);
    EXPECT_EQ(nfe->Dest.EnderDest.xMun, QStringLiteral("MIAMI"));
    EXPECT_EQ(nfe->Dest.EnderDest.UF, QStringLiteral("EX"));
    EXPECT_EQ(nfe->Dest.EnderDest.cPais, 2496);
    EXPECT_EQ(nfe->Dest.EnderDest.xPais, QStringLiteral("ESTADOS UNIDOS"));
}

class NFeCobrancaTest : public ModeloFiscalNFeTeste {
protected:
    // Starts a new document on each call, so the same sale can be billed again under another model
    // and compared from an empty state.
    void cobrar(int venda, TDFeModeloDF modelo = TDFeModeloDF::moNFe) {
        nfe = std::make_unique<TNFe>();
        posicionar(venda, modelo);
        filler->PreencherCobr(*nfe);
    }
    // Puts each duplicate into one text of number, due date and amount, such as "001 2026-03-10
    // 40", so that a whole list compares at once and a failure prints it readably.
    QStringList duplicatas() const {
        QStringList r;
        for (int i = 0; i < nfe->Cobr.Dup.Count(); ++i) {
            const TDupCollectionItem& d = *nfe->Cobr.Dup[i];
            r << QStringLiteral("%1 %2 %3").arg(d.nDup, d.dVenc.toString(Qt::ISODate)).arg(double(d.vDup));
        }
        return r;
    }
};

TEST_F(NFeCobrancaTest, InvoiceOfDuplicatesCarriesTheDifferenceToTheTotalInItsDiscount) {
    // The original amount is the subtotal of 110 in each case and the net amount is the sum of the
    // duplicates, limited to 110. The discount is what remains: 110 - 100 = 10, 110 - 70 = 40, and
    // 0 when the duplicates reach 120.
    struct Caso {
        const char* nome;
        QList<double> parcelas;
        double vDesc, vLiq;
    } casos[] = {
        {"duplicates add up to the total", {40, 30, 30}, 10, 100},
        {"duplicates short of the total", {40, 30}, 40, 70},
        {"duplicates above the total", {60, 60}, 0, 110},
    };
    int venda = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        inserirVenda(++venda, {{QStringLiteral("CODFORMAPAGTO"), 2},
                               {QStringLiteral("SUBTOTAL"), 110.0},
                               {QStringLiteral("DESCVALOR"), 10.0},
                               {QStringLiteral("TOTAL"), 100.0}});
        for (int p = 0; p < c.parcelas.size(); ++p)
            inserirParcela(venda, p + 1,
                           {{QStringLiteral("VALOR"), c.parcelas[p]},
                            {QStringLiteral("VALORPAGO"), 0.0},
                            {QStringLiteral("CODFORMAPAGTO"), 2},
                            {QStringLiteral("TIPOPAGTO"), QStringLiteral("BOLETO")}});
        cobrar(venda);
        EXPECT_EQ(nfe->Cobr.Dup.Count(), c.parcelas.size());
        EXPECT_EQ(nfe->Cobr.Fat.nFat, QStringLiteral("30"));
        EXPECT_EQ(double(nfe->Cobr.Fat.vOrig), 110);
        EXPECT_EQ(double(nfe->Cobr.Fat.vDesc), c.vDesc);
        EXPECT_EQ(double(nfe->Cobr.Fat.vLiq), c.vLiq);
        // Nothing has been paid on these instalments, so each one gives an entry without a payment
        // and with amount 0, while its value goes to a duplicate.
        ASSERT_EQ(nfe->pag.Count(), c.parcelas.size());
        for (int i = 0; i < nfe->pag.Count(); ++i) {
            EXPECT_EQ(nfe->pag[i]->indPag, TDFeIndicadorPagamento::ipPrazo);
            EXPECT_EQ(nfe->pag[i]->tPag, TDFeFormaPagamento::fpSemPagamento);
            EXPECT_EQ(double(nfe->pag[i]->vPag), 0);
        }
    }
    cobrar(1);
    EXPECT_EQ(duplicatas(), QStringList({"001 2026-03-10 40", "002 2026-04-10 30", "003 2026-05-10 30"}));
    // An NFC-e bills nothing, it only states the payments.
    cobrar(1, TDFeModeloDF::moNFCe);
    EXPECT_EQ(nfe->Cobr.Dup.Count(), 0);
    EXPECT_TRUE(nfe->Cobr.Fat.nFat.isEmpty());
    EXPECT_EQ(nfe->pag.Count(), 3);
}

TEST_F(NFeCobrancaTest, OverriddenTotalMissingRowsAndEmptyRows) {
    // An overriding amount is the document's total, with nothing billed or paid.
    inserirVenda(1, {{QStringLiteral("VF"), 80.125}, {QStringLiteral("CODFORMAPAGTO"), 2}});
    inserirParcela(1, 1, {{QStringLiteral("CODFORMAPAGTO"), 2}});
    cobrar(1);
    filler->PreencherTotal(*nfe);
    EXPECT_EQ(nfe->pag.Count(), 0);
    EXPECT_EQ(nfe->Cobr.Dup.Count(), 0);
    EXPECT_TRUE(nfe->Cobr.Fat.nFat.isEmpty());
    // 80.125 lies exactly between two cents and goes to the even one, 80.12. Always rounding up
    // would give 80.13.
    EXPECT_EQ(double(nfe->Total.ICMSTot.vNF), 80.12);
    EXPECT_EQ(double(nfe->Total.ICMSTot.vProd), 80.12);

    // Without instalments: one entry without a payment, and no invoice.
    inserirVenda(2);
    cobrar(2);
    ASSERT_EQ(nfe->pag.Count(), 1);
    EXPECT_EQ(nfe->pag[0]->tPag, TDFeFormaPagamento::fpSemPagamento);
    EXPECT_EQ(nfe->pag[0]->indPag, TDFeIndicadorPagamento::ipPrazo);
    EXPECT_EQ(double(nfe->pag[0]->vPag), 0);
    EXPECT_TRUE(nfe->Cobr.Fat.nFat.isEmpty());

    // A row of no value produces neither a duplicate nor a payment; a sale without a form states none.
    inserirVenda(3, {{QStringLiteral("CODFORMAPAGTO"), QVariant()}, {QStringLiteral("VALOR_TROCO"), 4.505}});
    inserirParcela(3, 1, {{QStringLiteral("VALOR"), 0.0}});
    // The customer hands over 104.50 for a sale of 100 and gets change. The payment keeps the full
    // amount, vTroco takes the change as 4.50, and the invoice stays at 100.
    inserirParcela(3, 2, {{QStringLiteral("VALOR"), 104.5}, {QStringLiteral("VALORPAGO"), 104.5}});
    cobrar(3);
    ASSERT_EQ(nfe->pag.Count(), 1);
    EXPECT_EQ(nfe->pag[0]->indPag, TDFeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(nfe->pag[0]->tPag, TDFeFormaPagamento::fpDinheiro);
    EXPECT_EQ(double(nfe->pag[0]->vPag), 104.5);
    EXPECT_EQ(double(nfe->pag.vTroco), 4.5);
    // Cash is no duplicate; the invoice is the sale's total.
    EXPECT_EQ(nfe->Cobr.Dup.Count(), 0);
    EXPECT_EQ(double(nfe->Cobr.Fat.vOrig), 100);
    EXPECT_EQ(double(nfe->Cobr.Fat.vLiq), 100);
}

TEST_F(NFeCobrancaTest, PaymentMeansAndCardDataByDocument) {
    // Card integration, brand and authorisation code are expected only for card payments on an
    // NFC-e; the same card on an NF-e leaves them empty. A brand that is not recognised becomes
    // bcOutros, while an empty one counts as not informed. The description xPag is filled for
    // fpOutro alone.
    struct Caso {
        const char* tipo;
        const char* bandeira;
        TDFeModeloDF modelo;
        TDFeFormaPagamento tPag;
        const char* xPag;
        TtpIntegra tpIntegra;
        TDFeBandeiraCartao tBand;
        const char* cAut;
    };
    const auto semBandeira = valorNaoInformado<TDFeBandeiraCartao>();
    const Caso casos[] = {
        {"CARTAO CREDITO", "ELO", TDFeModeloDF::moNFCe, TDFeFormaPagamento::fpCartaoCredito, "",
         TtpIntegra::tiPagNaoIntegrado, TDFeBandeiraCartao::bcElo, "A1B2C3"},
        {"CARTAO CREDITO", "ELO", TDFeModeloDF::moNFe, TDFeFormaPagamento::fpCartaoCredito, "",
         TtpIntegra::tiNaoInformado, semBandeira, ""},
        {"CARTAO DEBITO", "BANRICOMPRAS", TDFeModeloDF::moNFCe, TDFeFormaPagamento::fpCartaoDebito, "",
         TtpIntegra::tiPagNaoIntegrado, TDFeBandeiraCartao::bcOutros, "A1B2C3"},
        {"CARTAO DEBITO", "", TDFeModeloDF::moNFCe, TDFeFormaPagamento::fpCartaoDebito, "",
         TtpIntegra::tiPagNaoIntegrado, semBandeira, "A1B2C3"},
        {"TRANSFERENCIA BANCARIA", "ELO", TDFeModeloDF::moNFCe, TDFeFormaPagamento::fpOutro,
         "TRANSFERENCIA BANCARIA", TtpIntegra::tiNaoInformado, semBandeira, ""},
        {"DIGITAL", "", TDFeModeloDF::moNFe, TDFeFormaPagamento::fpPagamentoInstantaneoEstatico, "",
         TtpIntegra::tiNaoInformado, semBandeira, ""},
        {"DINHEIRO", "", TDFeModeloDF::moNFCe, TDFeFormaPagamento::fpDinheiro, "", TtpIntegra::tiNaoInformado,
         semBandeira, ""},
    };
    int venda = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.bandeira);
        inserirVenda(++venda, {{QStringLiteral("N_CFE"), venda}});
        // The authorisation code is written on each instalment, whatever its type, so an empty
        // cAut in the result means that the step left it out and not that there was none.
        inserirParcela(venda, 1,
                       {{QStringLiteral("TIPOPAGTO"), QString::fromLatin1(c.tipo)},
                        {QStringLiteral("TIPO_BANDEIRA"), QString::fromLatin1(c.bandeira)},
                        {QStringLiteral("CODIGO_AUTORIZACAO"), QStringLiteral("A1B2C3")}});
        cobrar(venda, c.modelo);
        ASSERT_EQ(nfe->pag.Count(), 1);
        const TpagCollectionItem& p = *nfe->pag[0];
        EXPECT_EQ(p.indPag, TDFeIndicadorPagamento::ipVista);
        EXPECT_EQ(p.tPag, c.tPag);
        EXPECT_EQ(p.xPag, QString::fromLatin1(c.xPag));
        EXPECT_EQ(double(p.vPag), 100);
        EXPECT_EQ(p.tpIntegra, c.tpIntegra);
        EXPECT_EQ(p.tBand, c.tBand);
        EXPECT_EQ(p.cAut, QString::fromLatin1(c.cAut));
    }
}

} // namespace
