// Banco Original and Banco Industrial do Brasil: the shared digit and free field, each bank's CNAB 400
// records held against records built by hand from the positions, and the return with its motive table.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_original_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace original = talvex::bankslip::original;
namespace fibra = talvex::bankslip::fibra;
using TCobranca = TRUVeTipoCobranca;
using TOcorrencia = TRUVeTipoOcorrencia;

struct OriginalTest : ::testing::Test {
    TRUVeBoleto boleto;

    void usar(TCobranca tipo, const char* agencia = "0001") {
        configurarConta(boleto, {.tipo = tipo,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agencia = agencia,
                                 .agenciaDigito = "5",
                                 .conta = "1234567",
                                 .contaDigito = "8",
                                 .codigoCedente = "IND0001",
                                 .operacao = "7654321"});
    }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = 150,
                                   .seuNumero = QStringLiteral("P1"),
                                   .pagador = {.nome = "José", .documento = "12345678909"}});
    }
    QStringList remessa(QString* erro = nullptr) {
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        return remessaRecords(boleto, erro);
    }
};

TEST_F(OriginalTest, DigitPrintedNumberAndFreeFieldOfBothBanks) {
    const struct {
        const char* agencia;
        const char* carteira;
        const char* nosso;
        const char* digito;
    } casos[] = {
        {"0001", "121", "1", "1"},          // 00011210000000001
        {"1234", "110", "12345", "8"},      // sum 32
        {"3456", "121", "9876543210", "0"}, // sum 70
    };
    for (const TCobranca tipo : {TCobranca::cobBancoOriginal, TCobranca::cobBancoIndustrialBrasil}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.agencia) + "/" + c.nosso);
            boleto.ListadeBoletos().Clear();
            usar(tipo, c.agencia);
            TRUVeTitulo* t = titulo(c.carteira, c.nosso);
            EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QLatin1String(c.digito));
            const QString cb = boleto.Banco()->MontarCodigoBarras(t);
            EXPECT_EQ(cb.mid(19), QString::fromLatin1(c.agencia) + c.carteira + "7654321" +
                                      QString::fromLatin1(c.nosso).rightJustified(10, QLatin1Char('0')) +
                                      c.digito);
        }
        boleto.ListadeBoletos().Clear();
        usar(tipo);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("121", "1")),
                  QStringLiteral("00015/121/0000000001-1"));
        EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("121", "1")),
                  QStringLiteral("00015/IND0001"));
        EXPECT_EQ(boleto.Banco()->BancoClass()->LocalPagamento(),
                  QStringLiteral("Pagavel em qualquer banco até o vencimento."));
    }
    // Industrial prints only its two wallets, but its barcode takes the letter and short codes.
    TRUVeTitulo* d = titulo("D", "1");
    EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(d).mid(23, 3), QStringLiteral("110"));
    EXPECT_EQ(refusalMessage([&] { boleto.Banco()->MontarCampoNossoNumero(titulo("007", "1")); }),
              QStringLiteral("Carteira Inválida.\r\nUtilize \"121 ou 110\""));
    EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(titulo("007", "1")).mid(23, 3), QStringLiteral("007"));

    boleto.ListadeBoletos().Clear();
    usar(TCobranca::cobBancoOriginal);
    TRUVeTitulo* semNumero = titulo("121", "0");
    EXPECT_EQ(refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(semNumero); }),
              QStringLiteral("Banco ORIGINAL:: Nosso Número não Informado"));
}

TEST_F(OriginalTest, BarcodesAndLinesAcrossTheFactorRestart) {
    for (const TCobranca tipo : {TCobranca::cobBancoOriginal, TCobranca::cobBancoIndustrialBrasil}) {
        boleto.ListadeBoletos().Clear();
        usar(tipo);
        TRUVeTitulo* t = titulo("121", "1");
        expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, tipo == TCobranca::cobBancoOriginal ? 212 : 604);
    }
}

TEST_F(OriginalTest, OriginalGoldenRemittanceAndInformativeRecord) {
    usar(TCobranca::cobBancoOriginal);
    TRUVeTitulo* t = titulo("121", "1");
    t->EspecieDoc = QStringLiteral("DM");
    t->PercentualMulta = 2;
    t->ValorMoraJuros = 1.5;
    for (int i = 1; i <= 7; ++i)
        t->Informativo << QStringLiteral("Informação %1").arg(i);
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 4);
    expectSameFields(original::header400(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "090000157654321"},
                                    {47, "PADARIA"},
                                    {77, "212BANCO ORIGINAL"},
                                    {95, "200225"},
                                    {395, "000001"}}));
    expectSameFields(original::detalhe400(), r[1],
                     cnabLine(400, {{1, "10211222333000181090000157654321"},
                                    {38, "P1"},
                                    {63, "00000000011"},
                                    {90, "2000000000020001"},
                                    {108, "D01P1"},
                                    {121, "10032500000000150002120000001N2002251000"},
                                    {161, "0000000000150000000"},
                                    {180, "000000000000000000000000000000000000000"},
                                    {219, "0100012345678909JOSE"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO"},
                                    {327, "01310100SAO PAULO"},
                                    {350, "SP"},
                                    {392, "000000002"}}));
    expectSameFields(fibra::mensagem400(), r[2],
                     cnabLine(400, {{1, "20INFORMACAO 1"},
                                    {72, "INFORMACAO 2"},
                                    {141, "INFORMACAO 3"},
                                    {210, "INFORMACAO 4"},
                                    {279, "INFORMACAO 5"},
                                    {395, "000003"}}));
    EXPECT_EQ(r[3], cnabLine(400, {{1, "9"}, {395, "000004"}}));
    EXPECT_EQ(remessa(), r);

    // One empty line still asks for the record; no line gives none.
    t->Informativo = QStringList{QString()};
    EXPECT_EQ(at(remessa()[2], 1, 400), cnabLine(400, {{1, "20"}, {395, "000003"}}));
    t->Informativo.clear();
    EXPECT_EQ(remessa().size(), 3);
    // Anything but an entry is refused: the bank's file has no code for it.
    t->OcorrenciaOriginal.Tipo = TOcorrencia::toRemessaBaixar;
    QString erro;
    EXPECT_TRUE(remessa(&erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-1"))) << erro.toStdString();
}

TEST_F(OriginalTest, IndustrialGoldenRemittanceWithGuarantorAndInvoices) {
    usar(TCobranca::cobBancoIndustrialBrasil);
    TRUVeTitulo* t = titulo("110", "1");
    t->EspecieDoc = QStringLiteral("CHQ");
    t->ValorIOF = Currency(1);
    t->OcorrenciaOriginal.Tipo = TOcorrencia::toRemessaAlterarValorTitulo;
    for (int i = 1; i <= 4; ++i) {
        TRUVeDadosNFe* n = t->CriarNFeNaLista();
        n->NumNFe = QString::number(i);
        n->ValorNFe = Currency(i);
        n->EmissaoNFe = QDate(2025, 2, i);
        n->ChaveNFe = QString::number(i);
    }
    TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
    a.NomeAvalista = QStringLiteral("Fornecedor");
    a.CNPJCPF = QStringLiteral("11444777000161");
    a.Pessoa = TRUVePessoa::pJuridica;
    a.Logradouro = QStringLiteral("Av B");
    a.Numero = QStringLiteral("20");
    a.CEP = QStringLiteral("20040-002");
    a.Cidade = QStringLiteral("Rio");
    a.UF = QStringLiteral("RJ");
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(at(r[0], 27, 20), QStringLiteral("IND0001").leftJustified(20));
    EXPECT_EQ(at(r[0], 77, 18), QStringLiteral("604BCO INDUSTRIAL "));
    expectSameFields(original::detalhe400(), r[1],
                     cnabLine(400, {{1, "10411444777000161IND0001"},
                                    {38, "P1"},
                                    {63, "00000000014"},
                                    {90, "0000000000000000"},
                                    {108, "447NF-1"},
                                    {121, "10032500000000150006040000003N2002251000"},
                                    {161, "0000000000000000000"},
                                    {180, "0000000000000"
                                          "0000000000100"
                                          "0000000000000"},
                                    {219, "0100012345678909JOSE"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO"},
                                    {327, "01310100SAO PAULO"},
                                    {350, "SP"},
                                    {352, "                    FORNECEDOR"},
                                    {392, "000000002"}}));
    EXPECT_EQ(at(r[2], 1, 1), QStringLiteral("5"));
    EXPECT_EQ(at(r[2], 122, 16), QStringLiteral("0411444777000161"));
    EXPECT_EQ(at(r[2], 395, 6), QStringLiteral("000003"));
    EXPECT_EQ(at(r[3], 1, 1), QStringLiteral("4"));
    EXPECT_EQ(at(r[3], 82, 15), QStringLiteral("2").leftJustified(15));
    const QString vazio = QString(15, QLatin1Char(' ')) + QString(65, QLatin1Char('0'));
    EXPECT_EQ(at(r[4], 2, 80), QStringLiteral("4").leftJustified(15) + "0000000000400" + "04022025" +
                                   QStringLiteral("4").rightJustified(44, QLatin1Char('0')));
    EXPECT_EQ(at(r[4], 82, 80), vazio);
    EXPECT_EQ(at(r[4], 162, 80), vazio);
    EXPECT_EQ(at(r[4], 395, 6), QStringLiteral("000005"));
    EXPECT_EQ(r[5], cnabLine(400, {{1, "9"}, {395, "000006"}}));
}

TEST_F(OriginalTest, FineProtestAndSpeciesByCase) {
    const struct {
        const char* nome;
        TCobranca tipo;
        std::function<void(TRUVeTitulo*)> ajuste;
        int pos;
        const char* esperado;
    } casos[] = {
        {"Original percentage", TCobranca::cobBancoOriginal, [](TRUVeTitulo* t) { t->PercentualMulta = 2; },
         90, "2000000000020001"},
        {"Original fixed", TCobranca::cobBancoOriginal,
         [](TRUVeTitulo* t) { t->PercentualMulta = 2, t->MultaValorFixo = true; }, 90, "1000000000020001"},
        {"Original fixed without value", TCobranca::cobBancoOriginal,
         [](TRUVeTitulo* t) { t->MultaValorFixo = true; }, 90, "1000000000000000"},
        {"Industrial fixed in cents", TCobranca::cobBancoIndustrialBrasil,
         [](TRUVeTitulo* t) { t->PercentualMulta = 2, t->MultaValorFixo = true; }, 90, "1000000000020001"},
        {"Industrial percentage", TCobranca::cobBancoIndustrialBrasil,
         [](TRUVeTitulo* t) { t->PercentualMulta = 2; }, 90, "2000000002000001"},
        {"protest by date", TCobranca::cobBancoOriginal,
         [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 3, 15)); }, 157, "00"},
        {"protest days", TCobranca::cobBancoIndustrialBrasil,
         [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 3, 15)); }, 392, "05"},
        {"no protest", TCobranca::cobBancoOriginal, [](TRUVeTitulo*) {}, 157, "10"},
        {"Original CH", TCobranca::cobBancoOriginal,
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("CH"); }, 148, "03"},
        {"Original other species", TCobranca::cobBancoOriginal,
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("CC"); }, 148, "99"},
        {"Industrial own code", TCobranca::cobBancoIndustrialBrasil,
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("17"); }, 148, "17"},
        {"Industrial wallet 121", TCobranca::cobBancoIndustrialBrasil,
         [](TRUVeTitulo* t) { t->SetCarteira(QStringLiteral("121")); }, 108, "6"},
        {"bank issues", TCobranca::cobBancoOriginal, [](TRUVeTitulo*) {}, 108, "D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos().Clear();
        usar(c.tipo);
        c.ajuste(titulo("110", "1"));
        const QStringList r = remessa();
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(at(r[1], c.pos, int(qstrlen(c.esperado))), QLatin1String(c.esperado));
    }
    boleto.ListadeBoletos().Clear();
    usar(TCobranca::cobBancoIndustrialBrasil);
    titulo("110", "1")->EspecieDoc = QStringLiteral("DMI");
    QString erro;
    EXPECT_TRUE(remessa(&erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-1"))) << erro.toStdString();
}

QByteArray retorno(const char* banco, const QStringList& detalhes) {
    QStringList l{cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                 {47, "PADARIA DO ARQUIVO"},
                                 {77, banco},
                                 {95, "200225"},
                                 {395, "000001"}})};
    l << detalhes << cnabLine(400, {{1, "9"}, {395, "000009"}});
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

QString detalhe(const char* codigoEmpresa, const char* ocorrencia, const char* motivos,
                const char* carac = "1") {
    return cnabLine(400, {{1, "10211222333000181"},
                          {18, codigoEmpresa},
                          {38, "DOC-7"},
                          {63, "0000000007"},
                          {83, "121"},
                          {108, carac},
                          {109, ocorrencia},
                          {111, "200225"},
                          {117, "SEU-7"},
                          {147, "100325"},
                          {153, "0000000012345"},
                          {174, "01"},
                          {254, "0000000012000"},
                          {378, motivos}});
}

TEST_F(OriginalTest, ReturnsWithMotivesAndBadFiles) {
    usar(TCobranca::cobBancoIndustrialBrasil);
    const QByteArray bom =
        retorno("604", {detalhe("IND0001", "03", "AA0014"), detalhe("IND0001", "03", "ZZ2325"),
                        detalhe("IND0001", "99", "0000")});
    ASSERT_EQ(readReturnBytes(boleto, bom), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->SeuNumero, QStringLiteral("DOC-7").leftJustified(25));
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("SEU-7").leftJustified(10));
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("0000000007"));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorRecebido, Currency(120));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("03–Entrada Rejeitada"));
    EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{QStringLiteral("AA"), QStringLiteral("14")}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("AA - Serviço de cobrança inválido"),
                           QStringLiteral("14 - Registro em duplicidade")}));
    EXPECT_EQ(boleto.ListadeBoletos()[1]->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("ZZ - Outros motivos"), QStringLiteral("23 - Outros motivos"),
                           QStringLiteral("25 - CNPJ ou CPF do sacado inválido (aceito com restrições)")}));
    EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    expectOccurrenceRefused(boleto, retorno("604", {detalhe("IND0001", "77", "0000")}), 2, 109, "77");
    ASSERT_EQ(readReturnBytes(boleto, bom), QString());
    TRUVeBanco* banco = boleto.Banco();
    EXPECT_EQ(banco->BancoClass()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoBaixaRejeitada,
                                                                QStringLiteral("5")),
              QStringLiteral("05 - Solicitação de baixa para título já baixado ou liquidado"));
    EXPECT_EQ(banco->BancoClass()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoBaixaRejeitada,
                                                                QStringLiteral("X")),
              QStringLiteral("0X - Outros motivos"));
    EXPECT_EQ(banco->BancoClass()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoLiquidado,
                                                                QStringLiteral("05")),
              QString());

    const QDate antes = boleto.DataArquivo;
    const struct {
        const char* nome;
        TCobranca tipo;
        QByteArray bytes;
        const char* trecho;
    } ruins[] = {
        {"letter at 108", TCobranca::cobBancoIndustrialBrasil,
         retorno("604", {detalhe("IND0001", "02", "0000"), detalhe("IND0001", "02", "0000", "X")}),
         "linha 3, campo caracTitulo (posições 108 a 108)"},
        {"another assignor code", TCobranca::cobBancoIndustrialBrasil,
         retorno("604", {detalhe("OUTRO", "02", "0000")}),
         "linha 2, campo código do beneficiário (posições 18 a 22): valor \"OUTRO\""},
        {"another bank", TCobranca::cobBancoOriginal, retorno("604", {detalhe("", "02", "0000")}),
         "banco 604 não pertence à conta do banco 212"},
        {"another operation", TCobranca::cobBancoOriginal,
         retorno("212", {detalhe("000000001111111", "02", "0000")}),
         "linha 2, campo operação do beneficiário (posições 26 a 32): valor \"1111111\""},
        {"wrong width", TCobranca::cobBancoOriginal,
         retorno("212", {detalhe("090000157654321", "02", "0000").left(399)}), "linha 2"},
        {"truncated", TCobranca::cobBancoOriginal,
         retorno("212", {detalhe("090000157654321", "02", "0000")}).left(802), "incompleto"},
    };
    for (const auto& c : ruins) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        titulo("121", "1");
        const QString erro = readReturnBytes(boleto, c.bytes);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.DataArquivo, antes);
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
    }
    // Original's own file passes its check; with the assignor taken from the file, it becomes the file's.
    usar(TCobranca::cobBancoOriginal);
    EXPECT_EQ(readReturnBytes(boleto, retorno("212", {detalhe("090000157654321", "06", "0000", "4")})),
              QString());
    EXPECT_EQ(boleto.ListadeBoletos()[0]->CaracTitulo, TRUVeCaracTitulo::tcDescontada);
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->SeuNumero, QStringLiteral("SEU-7").leftJustified(10));
    boleto.LeCedenteRetorno = true;
    EXPECT_EQ(readReturnBytes(boleto, retorno("212", {detalhe("000000001111111", "06", "0000")})), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA DO ARQUIVO"));
    EXPECT_EQ(boleto.Cedente()->Operacao, QStringLiteral("1111111"));
}

// Sofisa, Original and Industrial read one motive table: the rows both word alike, and those each words its
// own way.
TEST_F(OriginalTest, SharedMotiveRowsInEachBanksWording) {
    const QString dashes57 =
        QStringLiteral("Remessa contendo duas instruções incompatíveis – não protestar e dias "
                       "de protesto ou prazo para protesto inválido");
    QString hyphens57 = dashes57;
    hyphens57.replace(QChar(0x2013), QLatin1Char('-'));
    const struct {
        TCobranca tipo;
        TOcorrencia ocorrencia;
        const char* codigo;
        QString esperado;
    } casos[] = {
        {TCobranca::cobBancoSofisaSantander, TOcorrencia::toRetornoRemessaRejeitada, "57",
         QStringLiteral("57 ") + dashes57},
        {TCobranca::cobBancoSofisa, TOcorrencia::toRetornoRemessaRejeitada, "57",
         QStringLiteral("57 ") + hyphens57},
        {TCobranca::cobBancoOriginal, TOcorrencia::toRetornoRegistroRecusado, "57",
         QStringLiteral("57 - ") + dashes57 + QLatin1Char('.')},
        {TCobranca::cobBancoSofisaSantander, TOcorrencia::toRetornoInstrucaoRejeitada, "57",
         QStringLiteral("57 ") + dashes57 + QLatin1Char('.')},
        {TCobranca::cobBancoIndustrialBrasil, TOcorrencia::toRetornoInstrucaoRejeitada, "57",
         QStringLiteral("57 - ") + dashes57},
        {TCobranca::cobBancoSofisa, TOcorrencia::toRetornoInstrucaoRejeitada, "99",
         QStringLiteral("99 Ocorrência desconhecida na remessa")},
        {TCobranca::cobBancoIndustrialBrasil, TOcorrencia::toRetornoInstrucaoRejeitada, "99",
         QStringLiteral("99 - Outros motivos")},
        {TCobranca::cobBancoOriginal, TOcorrencia::toRetornoInstrucaoRejeitada, "38",
         QStringLiteral("38 - Valor do abatimento não numérico ou maior que a soma do valor do título "
                        "permanência + multa")},
        {TCobranca::cobBancoSofisaSantander, TOcorrencia::toRetornoInstrucaoRejeitada, "38",
         QStringLiteral("38 Valor do abatimento não numérico ou maior que a soma do valor do título + "
                        "permanência + multa")},
        {TCobranca::cobBancoIndustrialBrasil, TOcorrencia::toRetornoRegistroRecusado, "G1",
         QStringLiteral("G1 - Endereço do sacador incompleto ( lei 12.039)")},
        {TCobranca::cobBancoSofisa, TOcorrencia::toRetornoRemessaRejeitada, "G1",
         QStringLiteral("G1 Endereço do sacador incompleto (lei 12.039)")},
        {TCobranca::cobBancoOriginal, TOcorrencia::toRetornoInstrucaoRejeitada, "5",
         QStringLiteral("05 - Data de Vencimento inválida ou fora do prazo mínimo")},
        {TCobranca::cobBancoOriginal, TOcorrencia::toRetornoRegistroRecusado, "CG",
         QStringLiteral("CG - Título não aceito – por análise gerencial")},
        {TCobranca::cobBancoSofisa, TOcorrencia::toRetornoRemessaRejeitada, "CG",
         QStringLiteral("CG Título não aceito - por análise gerencial")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.tipo)) + " " + c.codigo);
        boleto.Banco()->SetTipoCobranca(c.tipo);
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        EXPECT_EQ(boleto.Banco()->BancoClass()->CodMotivoRejeicaoToDescricao(c.ocorrencia,
                                                                             QString::fromLatin1(c.codigo)),
                  c.esperado);
    }
}

} // namespace
