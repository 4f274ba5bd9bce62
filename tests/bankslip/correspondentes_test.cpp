// Banks that collect on Bradesco's or Itaú's layout: Athena, QI SCD, UY3, Bocom BBM and Sofisa.
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_bocom_bbm_registros.h"
#include "bankslip/banks/ruve_banco_sofisa_itau.h"
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"
#include "bankslip/banks/ruve_bancos_via_bradesco_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace athena = talvex::bankslip::athena;
namespace sofisa = talvex::bankslip::sofisa;
namespace bocom = talvex::bankslip::bocom;
using TCobranca = TRUVeTipoCobranca;
using TOcorrencia = TRUVeTipoOcorrencia;

ParsedRecord lerCorrespondente(const talvex::bankslip::CnabRecordLayout& layout, const QString& linha) {
    ParsedRecord r = parseCnabRecord(layout, linha);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    return r;
}

template <class F> QString erroCorrespondente(F&& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

struct CorrespondenteTest : ::testing::Test {
    TRUVeBoleto boleto;

    void usar(TCobranca tipo) {
        configurarConta(boleto, {.tipo = tipo,
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .contaDigito = "6",
                                 .codigoCedente = "4321",
                                 .codigoTransmissao = "TRANSMISSAO01",
                                 .hora = QTime(10, 30, 15)});
        boleto.DataArquivo = QDate(2025, 1, 31);
    }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        TituloTeste d = tituloDia21(carteira, nosso, kClienteSemBairro);
        d.valor = 100;
        return novoTitulo(boleto, d);
    }
    void comAvalista(TRUVeTitulo* t) {
        TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
        a.NomeAvalista = QStringLiteral("Fornecedor Ltda");
        a.CNPJCPF = QStringLiteral("11444777000161");
        a.Pessoa = TRUVePessoa::pJuridica;
        a.Logradouro = QStringLiteral("Av B");
        a.Numero = QStringLiteral("20");
        a.CEP = QStringLiteral("20040-002");
        a.Cidade = QStringLiteral("Rio de Janeiro");
        a.UF = QStringLiteral("RJ");
    }
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
    QStringList remessa(TRUVeLayoutRemessa layout, QString* erro = nullptr) {
        boleto.LayoutRemessa = layout;
        return remessaRecords(boleto, erro);
    }
};

TEST_F(CorrespondenteTest, AthenaHeaderAndDetailWithoutAccountOrExtraRecords) {
    usar(TCobranca::cobBancoAthenaBradesco);
    TRUVeTitulo* t = titulo("09", "00000000123");
    t->Mensagem = QStringList{QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Três")};
    comAvalista(t);
    titulo("09", "00000000124");
    const QStringList r = remessa(TRUVeLayoutRemessa::c400);
    ASSERT_EQ(r.size(), 4); // header, two details, trailer: no message nor guarantor records
    const ParsedRecord h = lerCorrespondente(athena::header400(), r[0]);
    EXPECT_EQ(h["codigoCedente"], QStringLiteral("00000000000000004321"));
    EXPECT_EQ(h["dataGravacao"], QStringLiteral("200225")); // the day of writing, not DataArquivo
    EXPECT_EQ(h["codParametroMovimento"], QStringLiteral(" MX"));
    EXPECT_EQ(h["numeroRemessa"], QStringLiteral("0000001"));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(at(r[i], 1, 1), QStringLiteral("1"));
        EXPECT_EQ(at(r[i], 21, 17), QString(17, QLatin1Char('0')));
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1);
    }
    EXPECT_EQ(at(r[1], 71, 11), QStringLiteral("00000000123"));
    EXPECT_EQ(r[3], QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000004"));
}

TEST_F(CorrespondenteTest, QiTechAndUy3UnderTheirOwnNumber) {
    usar(TCobranca::cobBancoQITechSCD);
    EXPECT_EQ(banco()->LocalPagamento(), QStringLiteral("Pagável preferencialmente na QI SCD"));
    EXPECT_EQ(
        banco()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoDebitoTarifas, QStringLiteral("110")),
        QStringLiteral("110-Tarifa reg/pagto QI Tech"));
    EXPECT_EQ(
        banco()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoDebitoTarifas, QStringLiteral("13")),
        QStringLiteral("13-Tarifa titulo pago no QI Tech"));
    for (const TCobranca tipo : {TCobranca::cobBancoQITechSCD, TCobranca::cobBancoUY3}) {
        usar(tipo);
        titulo("09", "00000000123");
        const QString numero = QString::number(banco()->Numero());
        const QStringList r400 = remessa(TRUVeLayoutRemessa::c400);
        ASSERT_GE(r400.size(), 3);
        EXPECT_EQ(at(r400[0], 77, 3), numero);
        EXPECT_EQ(at(r400[0], 80, 15).trimmed(), banco()->Nome());
        const QStringList r240 = remessa(TRUVeLayoutRemessa::c240);
        ASSERT_GE(r240.size(), 6);
        for (const QString& l : r240)
            EXPECT_EQ(at(l, 1, 3), numero) << l.left(20).toStdString();
        boleto.ListadeBoletos().Clear();
    }
}

TEST_F(CorrespondenteTest, BradescoReturnIsOnlyAthenas) {
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/exemplos/bradesco.ret"));
    ASSERT_FALSE(bytes.isEmpty());
    for (const TCobranca tipo : {TCobranca::cobBancoQITechSCD, TCobranca::cobBancoUY3}) {
        usar(tipo);
        boleto.LeCedenteRetorno = false;
        // The component refuses another bank's file; the class itself, asked directly, as well.
        const QString recusa =
            QStringLiteral("Arquivo de retorno do banco 237 não pertence à conta do banco %1")
                .arg(banco()->Numero(), 3, 10, QLatin1Char('0'));
        EXPECT_EQ(readReturnBytes(boleto, bytes), recusa);
        boleto.LeCedenteRetorno = true;
        EXPECT_EQ(erroCorrespondente([&] { banco()->LerRetorno400(fixtureLines(bytes)); }), recusa);
    }
    usar(TCobranca::cobBancoAthenaBradesco);
    boleto.LeCedenteRetorno = true;
    EXPECT_EQ(readReturnBytes(boleto, bytes), QString());
    EXPECT_GT(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(CorrespondenteTest, SofisaRemittanceReadBackTitlesUnchanged) {
    usar(TCobranca::cobBancoSofisaItau);
    TRUVeTitulo* t = titulo("109", "00000123");
    t->SetDataProtesto(QDate(2025, 2, 26)); // 5 days
    t->PercentualMulta = 2;
    t->DataMulta = QDate(2025, 2, 23);
    t->DataDesconto = QDate(1999, 12, 31);
    t->ValorDesconto = Currency(1);
    t->Mensagem = QStringList{QStringLiteral("Primeira linha"), QStringLiteral("Segunda linha")};
    TRUVeTitulo* fixa = titulo("109", "00000124");
    fixa->MultaValorFixo = true;
    fixa->PercentualMulta = 15.5;
    fixa->Instrucao1 = QStringLiteral("10");
    fixa->SetDataProtesto(QDate(2025, 2, 24));
    fixa->CriarNFeNaLista()->ChaveNFe = QStringLiteral("35250211222333000181550010000001231000001234");

    const QStringList r = remessa(TRUVeLayoutRemessa::c400);
    ASSERT_EQ(r.size(), 5);
    const ParsedRecord h = lerCorrespondente(sofisa::header400(), r[0]);
    EXPECT_EQ(h["codigoTransmissao"].trimmed(), QStringLiteral("TRANSMISSAO01"));
    const ParsedRecord d = lerCorrespondente(sofisa::detalhe400(), r[1]);
    EXPECT_EQ(d["codigoTransmissao"].trimmed(), QStringLiteral("TRANSMISSAO01"));
    EXPECT_EQ(d["nossoNumero"], QStringLiteral("0000000000123"));
    EXPECT_EQ(d["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(d["valorMulta"], QStringLiteral("0000000020000"));
    EXPECT_EQ(d["diasMulta"], QStringLiteral("02"));
    EXPECT_EQ(d["instrucao1"], QStringLiteral("06"));
    EXPECT_EQ(d["instrucao2"], QStringLiteral("00"));
    EXPECT_EQ(d["diasProtesto"], QStringLiteral("05"));
    EXPECT_EQ(d["dataDesconto"], QStringLiteral("000000"));
    EXPECT_EQ(d["especie"], QStringLiteral("01"));
    EXPECT_EQ(d["cep"], QStringLiteral("01310100"));
    EXPECT_EQ(d["chaveNFe"], QString(44, QLatin1Char('0')));
    EXPECT_EQ(d["sequencial"], QStringLiteral("000002"));
    const ParsedRecord m = lerCorrespondente(sofisa::mensagem400(), r[2]);
    EXPECT_EQ(m["mensagem1"], QStringLiteral("PRIMEIRA LINHA").leftJustified(69));
    EXPECT_EQ(m["mensagem2"], QStringLiteral("SEGUNDA LINHA").leftJustified(69));
    EXPECT_EQ(at(r[2], 141, 207), QString(207, QLatin1Char(' ')));
    EXPECT_EQ(m["sequencial"], QStringLiteral("000003"));
    const ParsedRecord d2 = lerCorrespondente(sofisa::detalhe400(), r[3]);
    EXPECT_EQ(d2["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(d2["valorMulta"], QStringLiteral("0000000001550"));
    EXPECT_EQ(d2["instrucao1"], QStringLiteral("10"));
    EXPECT_EQ(d2["instrucao2"], QStringLiteral("06"));
    EXPECT_EQ(d2["chaveNFe"], QStringLiteral("35250211222333000181550010000001231000001234"));
    EXPECT_EQ(d2["sequencial"], QStringLiteral("000004"));
    // The instructions reach the records; the titles keep the ones the user gave.
    EXPECT_TRUE(t->Instrucao1.isEmpty());
    EXPECT_TRUE(fixa->Instrucao2.isEmpty());
    EXPECT_EQ(remessa(TRUVeLayoutRemessa::c400), r);

    QString erro;
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c240, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
    fixa->SetCarteira(QStringLiteral("112"));
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c400, &erro).isEmpty());
    EXPECT_EQ(erro,
              QStringLiteral("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4)."));
}

TEST_F(CorrespondenteTest, SofisaReturnUnder637) {
    usar(TCobranca::cobBancoSofisaItau);
    const QByteArray bytes = fixtureFile("c6_sofisa/sofisa_retorno400.ret");
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* alterado = boleto.ListadeBoletos()[0];
    EXPECT_EQ(alterado->OcorrenciaOriginal.Tipo, TOcorrencia::toRetornoDadosAlterados);
    EXPECT_EQ(alterado->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("22"));
    // 05 and 22 share a type: the code read shows its own text.
    EXPECT_EQ(alterado->OcorrenciaOriginal.Descricao(), QStringLiteral("22-Seu número alterado"));
    EXPECT_EQ(alterado->NossoNumero(), QStringLiteral("00000123"));
    TRUVeTitulo* pago = boleto.ListadeBoletos()[1];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, TOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(pago->ValorRecebido, Currency(100));
    // The bank number is Itaú's again: new barcodes still begin with 341.
    EXPECT_EQ(banco()->Numero(), 341);
    boleto.ListadeBoletos().Clear();
    TRUVeTitulo* novo = titulo("109", "00000125");
    EXPECT_TRUE(boleto.Banco()->MontarCodigoBarras(novo).startsWith(QLatin1String("3419")));

    boleto.Cedente()->CodigoTransmissao = QStringLiteral("OUTRA");
    boleto.Cedente()->CodigoCedente = QStringLiteral("OUTRA");
    EXPECT_TRUE(
        readReturnBytes(boleto, bytes).contains(QStringLiteral("linha 2, campo código do beneficiário")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    QByteArray outroBanco = bytes;
    outroBanco.replace(76, 3, "341");
    EXPECT_EQ(readReturnBytes(boleto, outroBanco),
              QStringLiteral("não é um arquivo de retorno do BANCO SOFISA SA"));
    EXPECT_EQ(banco()->Numero(), 341);

    auto* s = static_cast<TRUVeBancoSofisaItau*>(banco());
    EXPECT_EQ(
        s->CodMotivoRejeicaoToDescricaoSofisa(TOcorrencia::toRetornoInstrucaoRejeitada, QStringLiteral("JT")),
        QStringLiteral("Título possui Agenda de Protesto/Devolução"));
    EXPECT_EQ(
        s->CodMotivoRejeicaoToDescricaoSofisa(TOcorrencia::toRetornoBaixaRejeitada, QStringLiteral("07")),
        QString());
    EXPECT_EQ(s->CodMotivoRejeicaoToDescricaoSofisa(TOcorrencia::toRetornoLiquidado, QStringLiteral("07")),
              QStringLiteral("07 - Outros Motivos"));
}

TEST_F(CorrespondenteTest, BocomRecordsMessagesAndGuarantor) {
    usar(TCobranca::cobBancoBocomBBM);
    TRUVeTitulo* t = titulo("09", "00000000123");
    t->Mensagem = QStringList{QStringLiteral("Única linha")};
    t->MultaValorFixo = true;
    t->PercentualMulta = 5;
    comAvalista(t);
    TRUVeTitulo* duas = titulo("09", "00000000124");
    duas->Mensagem = QStringList{QStringLiteral("Linha um"), QStringLiteral("Linha dois")};
    duas->CriarNFeNaLista()->ChaveNFe = QStringLiteral("35250211222333000181550010000001231000001234");

    const QStringList r = remessa(TRUVeLayoutRemessa::c400);
    ASSERT_EQ(r.size(), 7); // header, 1 + 2 + 7, 1 + 2, trailer
    const ParsedRecord h = lerCorrespondente(bocom::header400(), r[0]);
    EXPECT_EQ(h["nomeCedente"].trimmed(), QStringLiteral("FORNECEDOR LTDA")); // the first title's guarantor
    EXPECT_EQ(h["banco"], QStringLiteral("237"));
    EXPECT_EQ(h["dataGravacao"], QStringLiteral("310125"));
    const ParsedRecord d = lerCorrespondente(bocom::detalhe400(), r[1]); // no NF-e: 400 characters
    EXPECT_EQ(d["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(d["percentualMulta"], QStringLiteral("0500")); // 5.00 of 100.00
    EXPECT_EQ(d["nossoNumero"], QStringLiteral("00000000123"));
    EXPECT_EQ(d["inscricaoAvalista"], QStringLiteral("011444777000161"));
    const ParsedRecord m = lerCorrespondente(bocom::mensagem400(), r[2]);
    EXPECT_EQ(m["mensagem1"].trimmed(), QStringLiteral("ÚNICA LINHA"));
    EXPECT_EQ(m["sequencial"], QStringLiteral("000003"));
    EXPECT_EQ(at(r[3], 1, 1), QStringLiteral("7"));
    EXPECT_EQ(at(r[3], 395, 6), QStringLiteral("000004"));
    ASSERT_EQ(r[4].size(), 444);
    EXPECT_EQ(r[4].mid(400), QStringLiteral("35250211222333000181550010000001231000001234"));
    const ParsedRecord m2 = lerCorrespondente(bocom::mensagem400(), r[5]);
    EXPECT_EQ(m2["mensagem1"].trimmed(), QStringLiteral("LINHA UM"));
    EXPECT_EQ(m2["mensagem2"].trimmed(), QStringLiteral("LINHA DOIS"));
    EXPECT_EQ(m2["mensagem3"], QString(80, QLatin1Char(' ')));
    EXPECT_EQ(r[6].right(6), QStringLiteral("000007"));
    EXPECT_EQ(remessa(TRUVeLayoutRemessa::c400), r);

    duas->Mensagem << QStringLiteral("3") << QStringLiteral("4") << QStringLiteral("5");
    QString erro;
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c400, &erro).isEmpty());
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Título NF-1: o Banco Bocom BBM aceita até 4 linhas")))
        << erro.toStdString();
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c240, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));

    // A Bradesco return is not Bocom's; the name and number are restored after the refusal.
    boleto.LeCedenteRetorno = true;
    EXPECT_EQ(readReturnBytes(boleto, cnabFixture(QStringLiteral("set2/exemplos/bradesco.ret"))),
              QStringLiteral("Arquivo de retorno do banco 237 não pertence à conta do banco 107"));
    EXPECT_EQ(banco()->Nome(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(banco()->Numero(), 237);
    EXPECT_EQ(banco()->TipoOcorrenciaToDescricao(TOcorrencia::toRetornoBaixadoInstAgencia),
              QStringLiteral("10-Baixado Conforme Instruções da Agência"));
    EXPECT_EQ(
        banco()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoBaixaRejeitada, QStringLiteral("08")),
        QStringLiteral("08-Nosso numero invalido"));
    EXPECT_EQ(
        banco()->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoBaixaRejeitada, QStringLiteral("XY")),
        QStringLiteral("XY - Outros Motivos"));
}

} // namespace
