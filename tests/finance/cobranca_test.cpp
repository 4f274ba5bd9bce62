/*
 * Exercises the slip screen's data object, and in the last two tests the form itself, against
 * database rows written by the fixture. A typical test creates an account and instalments, lists
 * them, opens the screen, selects the account, sets the kind of remittance and includes the
 * titles. That order is needed, since the selected account decides how the titles are filled and
 * how their occurrences are read. Results are checked in three places: the slip component, the
 * columns written back to the instalments and the boxes shown.
 */
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cobranca_fixture.h"
#include "finance/cobranca_bancaria.h"
#include "finance/dao_recebimentos.h"
#include "finance/frm_boleto.h"
#include "finance/movimentos.h"
#include "finance/segredo_conta.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace talvex::test {
namespace {

using talvex::finance::TParcelaBoleto;

// Runs a table of accounts through the selection and compares what the slip component received.
// The same account code lands in a different field depending on the bank.
TEST_F(CobrancaTest, AccountFillsTheComponentByBank) {
    // An empty cnab asks for the bank's default layout: 240 for 001 and 341, 400 for 237. An empty
    // variacao likewise leaves the bank's own modality, 19 for 001 and 101 for 033. Bank 001 takes
    // 4455667 as its agreement and leaves the assignor code empty; the others do the reverse. The
    // transmission code of 033 is agency 1234 with digit 5, then 4455667 padded to ten digits.
    const struct {
        QString banco, tipo, cnab, variacao;
        TRUVeLayoutRemessa layout;
        QString codigo, convenio, modalidade, transmissao;
        TRUVeCaracTitulo carac;
    } casos[] = {
        {QStringLiteral("001"), QStringLiteral("1 - cobBancoDoBrasil"), QString(), QString(),
         TRUVeLayoutRemessa::c240, QString(), QStringLiteral("4455667"), QStringLiteral("19"), QString(),
         TRUVeCaracTitulo::tcSimples},
        {QStringLiteral("033"), QStringLiteral("2 - cobSantander"), QStringLiteral("400"), QString(),
         TRUVeLayoutRemessa::c400, QStringLiteral("4455667"), QString(), QStringLiteral("101"),
         QStringLiteral("123450004455667"), TRUVeCaracTitulo::tcSimplesRapComReg},
        {QStringLiteral("237"), QStringLiteral("5 - cobBradesco"), QString(), QString(),
         TRUVeLayoutRemessa::c400, QStringLiteral("4455667"), QString(), QString(), QString(),
         TRUVeCaracTitulo::tcSimples},
        {QStringLiteral("237"), QStringLiteral("5 - cobBradesco"), QStringLiteral("240"), QString(),
         TRUVeLayoutRemessa::c240, QStringLiteral("4455667"), QString(), QString(), QString(),
         TRUVeCaracTitulo::tcSimples},
        {QStringLiteral("341"), QStringLiteral("6 - cobItau"), QString(), QStringLiteral("07"),
         TRUVeLayoutRemessa::c240, QStringLiteral("4455667"), QString(), QStringLiteral("07"), QString(),
         TRUVeCaracTitulo::tcSimples},
        {QStringLiteral("001"), QStringLiteral("1 - cobBancoDoBrasil"), QString(), QStringLiteral("27"),
         TRUVeLayoutRemessa::c240, QString(), QStringLiteral("4455667"), QStringLiteral("27"), QString(),
         TRUVeCaracTitulo::tcSimples},
    };
    for (const auto& c : casos) {
        // Names the failing row by its inputs, since banks 001 and 237 occur twice: "237" is the
        // default layout and "237240" the explicit one.
        SCOPED_TRACE((c.banco + c.cnab + c.variacao).toStdString());
        const int cod = contaBoleto(
            c.banco, c.tipo, {{QStringLiteral("CNAB"), c.cnab}, {QStringLiteral("VARIACAO"), c.variacao}});
        // A new screen per row keeps the cases independent; switching accounts on one screen has
        // its own test.
        auto t = tela();
        // Stops here on a refused account, because the fields below would then hold nothing worth
        // comparing.
        ASSERT_TRUE(t->SelecionarConta(cod)) << mensagens();
        const TRUVeCedente& ced = *t->Boleto().Cedente();
        EXPECT_EQ(t->Boleto().LayoutRemessa, c.layout);
        EXPECT_EQ(ced.CodigoCedente, c.codigo);
        EXPECT_EQ(ced.Convenio, c.convenio);
        EXPECT_EQ(ced.Modalidade, c.modalidade);
        EXPECT_EQ(ced.CodigoTransmissao, c.transmissao);
        EXPECT_EQ(ced.CaracTitulo, c.carac);
        // Follows from the number of digits in the account's document, here the fourteen of kCnpj.
        EXPECT_EQ(ced.TipoInscricao, TRUVePessoaCedente::pJuridica);
        // The account has an address of its own, so the company's is not used.
        EXPECT_EQ(ced.Logradouro, QStringLiteral("Av. Conta"));
    }
    // A complete account must be accepted without showing any box.
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
}

// The first half covers what happens when the account lacks an address and the kind of its PIX
// key; the second covers which credentials switch the screen to API mode.
TEST_F(CobrancaTest, CompanyAddressPixKeyAndApiMode) {
    // The typed null variant stores a database null in the address column, which sends the
    // selection to the company's address. The eleven-digit document makes the assignor a natural
    // person.
    const int semEndereco =
        contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"),
                    {{QStringLiteral("ENDERECO"), QVariant(QMetaType(QMetaType::QString))},
                     {QStringLiteral("CPF"), QStringLiteral("529.982.247-25")},
                     {QStringLiteral("CHAVE_PIX"), QStringLiteral("pix@loja.com.br")}});
    auto t = tela();
    // The company's data must be in place before the account is selected, because the address is
    // copied to the component during the selection.
    t->Empresa.TIPO_LOGRADOURO = QStringLiteral("Rua");
    t->Empresa.LOGRADOURO = QStringLiteral("das Flores");
    t->Empresa.NUMERO = QStringLiteral("100");
    t->Empresa.COMPLEMENTO = QStringLiteral("Sala 2");
    t->Empresa.CEP = QStringLiteral("90.010-000");
    ASSERT_TRUE(t->SelecionarConta(semEndereco)) << mensagens();
    TRUVeCedente& c = *t->Boleto().Cedente();
    // Kind and name of the street are joined by a space, while the number and the complement keep
    // their own fields.
    EXPECT_EQ(c.Logradouro, QStringLiteral("Rua das Flores"));
    EXPECT_EQ(c.NumeroRes, QStringLiteral("100"));
    EXPECT_EQ(c.Complemento, QStringLiteral("Sala 2"));
    // The punctuation of 90.010-000 is dropped and the eight digits remain.
    EXPECT_EQ(c.CEP, QStringLiteral("90010000"));
    EXPECT_EQ(c.TipoInscricao, TRUVePessoaCedente::pFisica);
    EXPECT_EQ(c.PIX().TipoChavePIX, TRUVePIXTipoChave::tchNenhuma); // a key without its kind is not set
    EXPECT_FALSE(t->UsaAPI());

    // A client id is enough on its own. A key file counts when the certificate comes with it, so
    // the third row, a key alone, stays in file mode.
    const struct {
        QVariantMap api;
        bool usa;
    } modos[] = {
        {{{QStringLiteral("CLIENT_ID"), QStringLiteral("id")}}, true},
        {{{QStringLiteral("ARQUIVO_KEY"), QStringLiteral("/k.key")},
          {QStringLiteral("ARQUIVO_PEM_CRT"), QStringLiteral("/c.pem")}},
         true},
        {{{QStringLiteral("ARQUIVO_KEY"), QStringLiteral("/k.key")}}, false},
    };
    for (const auto& m : modos) {
        const int cod = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"), m.api);
        auto u = tela();
        ASSERT_TRUE(u->SelecionarConta(cod)) << mensagens();
        EXPECT_EQ(u->UsaAPI(), m.usa);
        // The key path reaches the component only in API mode. The first row has no key, so both
        // sides are empty there; in the third the path is stored on the account but must not be
        // handed over.
        EXPECT_EQ(u->Boleto().Configuracoes().WebService.ArquivoKEY,
                  m.usa ? m.api.value(QStringLiteral("ARQUIVO_KEY")).toString() : QString());
    }
}

// The component is reused when the user changes accounts, so a value the second account does not
// set could linger from the first. Using the same bank for both matters: a change of bank could
// reset fields by itself and hide the leftovers.
TEST_F(CobrancaTest, TwoAccountsOfOneBankInTurnLeaveNothingOfTheFirst) {
    // Fills what the second account leaves out: credentials, a PIX key with its kind and the PIX
    // print layout.
    const int api = contaBoleto(
        QStringLiteral("756"), QStringLiteral("9 - cobBancoob"),
        {{QStringLiteral("CLIENT_ID"), QStringLiteral("cliente")},
         {QStringLiteral("CLIENT_SECRET"),
          talvex::finance::ProtegerSegredoConta(QStringLiteral("s3gredo"), QStringLiteral("CLIENT_SECRET"))},
         {QStringLiteral("TIPO_CHAVE_PIX"), QStringLiteral("1 - tchEmail")},
         {QStringLiteral("CHAVE_PIX"), QStringLiteral("pix@loja.com.br")},
         {QStringLiteral("LAYOUT_IMPRESSAO_BOLETO"), QStringLiteral("8 - lPadraoPIX")}});
    const int arquivo = contaBoleto(QStringLiteral("756"), QStringLiteral("9 - cobBancoob"),
                                    {{QStringLiteral("NUMCC"), QStringLiteral("11111")}});
    const int id = parcela({{QStringLiteral("CODVENDA"), 10}});
    listar({id});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(api)) << mensagens();
    // The column holds the protected form of the secret, and the component must receive the plain
    // text.
    EXPECT_EQ(t->Boleto().Cedente()->CedenteWS().ClientSecret(), QStringLiteral("s3gredo"));
    EXPECT_EQ(t->Boleto().Banco()->Nome(), QStringLiteral("SICOOB"));
    t->TipoRemessa = 1;
    // Titles are included under the first account so that the change of account also has a list to
    // empty.
    ASSERT_TRUE(t->IncluirTitulos({id})) << mensagens();
    EXPECT_EQ(t->Boleto().Banco()->LayoutVersaoArquivo(), 810);
    EXPECT_EQ(t->Impressao().LayOut, TRUVeBolLayOut::lPadraoPIX);

    ASSERT_TRUE(t->SelecionarConta(arquivo)) << mensagens();
    // A fresh component set to the same bank supplies the expected layout version, so the test
    // does not depend on what the bank's default is.
    TRUVeBoleto fresco;
    fresco.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoob);
    EXPECT_EQ(t->Boleto().Banco()->LayoutVersaoArquivo(), fresco.Banco()->LayoutVersaoArquivo());
    EXPECT_TRUE(t->Boleto().Cedente()->CedenteWS().ClientSecret().isEmpty());
    EXPECT_TRUE(t->Boleto().Cedente()->CedenteWS().ClientID().isEmpty());
    EXPECT_EQ(t->Boleto().Cedente()->PIX().TipoChavePIX, TRUVePIXTipoChave::tchNenhuma);
    // Compared as a number, so any zero padding of the account field does not matter.
    EXPECT_EQ(t->Boleto().Cedente()->Conta().toInt(), 11111);
    EXPECT_EQ(t->Impressao().LayOut, TRUVeBolLayOut::lPadrao);
    // Titles prepared for the first account would otherwise go out under the second one.
    EXPECT_EQ(t->Boleto().ListadeBoletos().Count(), 0);
}

// The slip lookup hands back each instalment as its own row: slips of two banks and accounts in one call keep
// their own bank, account, number, origin and payer, and the lookup leaves the shared receivables query as
// another lookup filled it. The print built from the listed rows gives each title its own payer and number
// although that query then holds something else.
TEST_F(CobrancaTest, SlipLookupHandsBackEachInstalmentAsItsOwnRow) {
    // The city lies in RS while the payer's own column says SP, which shows which of the two
    // states a title takes.
    escalar(QStringLiteral(R"(insert into "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF")
                              values (4314902, 'Porto Alegre', 'RS'))"));
    escalar(QStringLiteral(R"(update "CADCLI" set "CODCIDADE" = 4314902, "UF" = 'SP' where "CODCLI" = 1)"));
    // Payer 2 gets no city, so the state can only come from the payer's row.
    escalar(
        QStringLiteral(R"(update "CADCLI" set "UF" = 'SC', "TEL" = '(48) 3333-4444' where "CODCLI" = 2)"));
    modulo->trabalho().Commit();
    const int cod = contaBoleto(QStringLiteral("001"), QStringLiteral("1 - cobBancoDoBrasil"));
    const int bb = parcela({{QStringLiteral("CODVENDA"), 30},
                            {QStringLiteral("NUM_BANCO"), QStringLiteral("001")},
                            {QStringLiteral("NUM_CONTA"), QStringLiteral("98765")},
                            {QStringLiteral("BOLETO_BANCO"), true},
                            {QStringLiteral("NOSSO_NUMERO"), 41},
                            {QStringLiteral("NUMERO_DOC"), QStringLiteral("S30")}});
    // Differs from the first slip in payer, origin, part, amount, bank, account and number, so a
    // value carried from one row to the other would show.
    const int itau = parcela({{QStringLiteral("CODCLI"), 2},
                              {QStringLiteral("CODSERV"), 31},
                              {QStringLiteral("PARCELA"), 2},
                              {QStringLiteral("VALOR"), 55.5},
                              {QStringLiteral("NUM_BANCO"), QStringLiteral("341")},
                              {QStringLiteral("NUM_CONTA"), QStringLiteral("55555")},
                              {QStringLiteral("BOLETO_BANCO"), true},
                              {QStringLiteral("NOSSO_NUMERO"), 77},
                              {QStringLiteral("NUMERO_DOC"), QStringLiteral("P31/2")}});
    // Belongs to neither slip. It is what the shared query holds while the slips are looked up.
    const int outra = parcela({{QStringLiteral("CODVENDA"), 32}, {QStringLiteral("VALOR"), 9.0}});

    TModeloDAORecebimentos dao(consultasRecebimentos());
    TDBQuery& compartilhada = *modulo->dados().ZQRecebimentos;
    // Fills the shared query first; the lookup that follows must leave it on this single row.
    dao.ConsultarPorID(QString::number(outra), QString());
    // The keys are asked for with itau first, yet the rows come back with bb first, as the
    // expected table below lists them.
    const QList<TParcelaBoleto> lidas = dao.ConsultarBoletos({itau, bb});
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(compartilhada.RecordCount(), 1);
    EXPECT_EQ(compartilhada.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger(), outra);

    // An empty optional stands for a null column, which must stay distinct from zero. The texts
    // have no such distinction: a payer without a city gives an empty string.
    struct Esperada {
        int id;
        std::optional<int> venda, servico, parcela;
        const char *banco, *conta, *nosso, *razao, *cidade, *ufCidade, *uf;
        double valor;
    };
    const Esperada esperadas[] = {
        {bb, 30, std::nullopt, 1, "001", "98765", "41", "José Ação Ltda", "Porto Alegre", "RS", "SP", 100},
        {itau, std::nullopt, 31, 2, "341", "55555", "77", "Maria", "", "", "SC", 55.5}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TParcelaBoleto& l = lidas[i];
        const Esperada& e = esperadas[i];
        EXPECT_EQ(l.ID_VCTOVENDA, e.id);
        EXPECT_EQ(l.CODVENDA, e.venda);
        EXPECT_EQ(l.CODSERV, e.servico);
        // Neither slip comes from a loose receipt.
        EXPECT_EQ(l.CODREC_AVULSO, std::nullopt);
        EXPECT_EQ(l.PARCELA, e.parcela);
        EXPECT_EQ(l.NUM_BANCO, QString::fromLatin1(e.banco));
        EXPECT_EQ(l.NUM_CONTA, QString::fromLatin1(e.conta));
        EXPECT_EQ(l.NOSSO_NUMERO, QString::fromLatin1(e.nosso));
        EXPECT_EQ(l.RAZAOSOC, QString::fromUtf8(e.razao));
        EXPECT_EQ(l.CIDADE, QString::fromUtf8(e.cidade));
        EXPECT_EQ(l.UF_CIDADE, QString::fromLatin1(e.ufCidade));
        EXPECT_EQ(l.UF, QString::fromLatin1(e.uf));
        EXPECT_DOUBLE_EQ(l.VALOR, e.valor);
        EXPECT_TRUE(l.BOLETO_BANCO);
    }

    listar({itau, bb});
    auto t = tela();
    // The account is of bank 001, but the second slip keeps its own bank 341 and must still be
    // loaded for sending.
    ASSERT_TRUE(t->SelecionarConta(cod)) << mensagens();
    // Loads the unrelated instalment into the shared query again after the screen was built.
    // Titles made from that query instead of the listed rows would show it.
    dao.ConsultarPorID(QString::number(outra), QString());
    ASSERT_EQ(t->CarregarTitulosParaEnvio(), 2) << mensagens();
    TRUVeTitulo& primeiro = *t->Boleto().ListadeBoletos()[0];
    TRUVeTitulo& segundo = *t->Boleto().ListadeBoletos()[1];
    EXPECT_EQ(primeiro.NumeroDocumento, QStringLiteral("S30"));
    EXPECT_EQ(primeiro.NossoNumero().toLongLong(), 41);
    // The lookup keeps the accents of the name, and the title loses them: "José Ação Ltda" becomes
    // "Jose Acao Ltda".
    EXPECT_EQ(primeiro.Sacado().NomeSacado, QStringLiteral("Jose Acao Ltda"));
    EXPECT_EQ(primeiro.Sacado().Cidade, QStringLiteral("Porto Alegre"));
    // The state of the city wins over the SP of the payer's row; the second title below, with no
    // city, falls back to the payer's SC.
    EXPECT_EQ(primeiro.Sacado().UF, QStringLiteral("RS"));
    EXPECT_EQ(segundo.NumeroDocumento, QStringLiteral("P31/2"));
    EXPECT_EQ(segundo.NossoNumero().toLongLong(), 77);
    EXPECT_EQ(segundo.Sacado().NomeSacado, QStringLiteral("Maria"));
    EXPECT_EQ(segundo.Sacado().UF, QStringLiteral("SC"));
    // The phone is reduced to its digits, area code included. The trim ignores padding.
    EXPECT_EQ(segundo.Sacado().Fone.trimmed(), QStringLiteral("4833334444"));
    EXPECT_EQ(segundo.ValorDocumento(), Currency(55.5));
    // The size must hold before the second entry is read. The instalments stand in the same order
    // as the titles.
    ASSERT_EQ(t->Parcelas().size(), 2);
    EXPECT_EQ(t->Parcelas()[1].ID_VCTOVENDA, itau);
}

// A refused account is not a clean slate: some of its settings are already taken when the check
// fails, but the bank is not set, and without it no title can be included.
TEST_F(CobrancaTest, IncompleteAccountShowsTheBoxAndNothingIsDone) {
    // The key ends in the account number, 98765, and must be written before the account is
    // selected, which is when the instructions are read.
    modulo->dados().Ini->WriteString(QStringLiteral("Boleto"), QStringLiteral("Instrucao1__98765"),
                                     QStringLiteral("Não receber após 30 dias"));
    const int sem = contaBoleto(
        QStringLiteral("341"), QStringLiteral("6 - cobItau"),
        {{QStringLiteral("CARTEIRA"), QString()}, {QStringLiteral("DIR_REM"), QStringLiteral("/tmp/rem")}});
    // Has a wallet, so this one gets as far as the document check and fails on a number too short
    // for either kind.
    const int doze = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"),
                                 {{QStringLiteral("CPF"), QStringLiteral("12.345")}});
    const int id = parcela({{QStringLiteral("CODVENDA"), 10}});
    listar({id});
    auto t = tela();
    EXPECT_FALSE(t->SelecionarConta(sem));
    // Exactly one box, checked before its text and title are read.
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].text, QStringLiteral("\nInforme a carteira no cadastro da conta!"));
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Cobrança Bancária"));
    // The bank stays unset after the refusal, whereas the remittance directory and the first
    // instruction checked next were already loaded.
    EXPECT_EQ(t->Boleto().Banco()->TipoCobranca(), TRUVeTipoCobranca::cobNenhum);
    EXPECT_EQ(t->Boleto().DirArqRemessa, QStringLiteral("/tmp/rem"));
    EXPECT_EQ(t->Instrucoes[0], QStringLiteral("Não receber após 30 dias"));
    t->TipoRemessa = 1;
    // The refusal holds for the inclusion as well, and the row keeps its null flag.
    EXPECT_FALSE(t->IncluirTitulos({id}));
    EXPECT_TRUE(coluna(id, "BOLETO_BANCO").isNull());

    EXPECT_FALSE(t->SelecionarConta(doze));
    // The last message belongs to the second account, as the earlier one is still in the list.
    // Only the ending is compared.
    EXPECT_TRUE(dialogos->Messages().last().endsWith(
        QStringLiteral("Informe um CPF ou CNPJ válido no cadastro da conta!")));
}

TEST_F(CobrancaTest, GroupedSlipTakesTheSharesAndLeavesTheRefusedOut) {
    // Four instalments of one sale are joined in one slip. One of them is already settled and must
    // drop out without stopping the others.
    const int cod = contaBoleto(QStringLiteral("001"), QStringLiteral("1 - cobBancoDoBrasil"));
    const int a = parcela({{QStringLiteral("CODVENDA"), 7}, {QStringLiteral("VALOR"), 10.0}});
    const int b = parcela(
        {{QStringLiteral("CODVENDA"), 7}, {QStringLiteral("PARCELA"), 2}, {QStringLiteral("VALOR"), 20.0}});
    // Its amount of 40.00 would be noticed in both the total and the shares if it were not left
    // out.
    const int r = parcela({{QStringLiteral("CODVENDA"), 7},
                           {QStringLiteral("PARCELA"), 3},
                           {QStringLiteral("VALOR"), 40.0},
                           {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("06 – Liquidação")}});
    const int c = parcela({{QStringLiteral("CODVENDA"), 7},
                           {QStringLiteral("PARCELA"), 4},
                           {QStringLiteral("VALOR"), 30.0},
                           {QStringLiteral("VCTO"), QDateTime(QDate(2026, 6, 10), QTime(0, 0))}});
    listar({a, b, r, c});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(cod)) << mensagens();
    // Both settings are read by the inclusion, so they have to be made before it.
    t->TipoRemessa = 1;
    t->AgruparBoleto = true;
    // Leaving an instalment out is reported in a box and does not count as a failure.
    ASSERT_TRUE(t->IncluirTitulos({a, b, r, c})) << mensagens();
    ASSERT_EQ(t->Boleto().ListadeBoletos().Count(), 1);
    TRUVeTitulo& titulo = *t->Boleto().ListadeBoletos()[0];
    // 10 + 20 + 30 = 60, without the 40 that was refused.
    EXPECT_EQ(titulo.ValorDocumento(), Currency(60.0));
    EXPECT_EQ(titulo.Vencimento(), QDate(2026, 6, 10)); // from the last listed instalment
    // The document number also follows the last instalment: sale 7, part 4.
    EXPECT_EQ(titulo.NumeroDocumento, QStringLiteral("S7/4"));
    const QVariant nosso = coluna(a, "NOSSO_NUMERO");
    // The shares are fractions of the slip's total, not percentages: 10/60, 20/60 and 30/60,
    // adding up to 1. All three rows carry the number of the one slip.
    for (const auto& [id, share] : {std::pair{a, 1.0 / 6}, {b, 1.0 / 3}, {c, 1.0 / 2}}) {
        EXPECT_EQ(coluna(id, "NOSSO_NUMERO"), nosso);
        EXPECT_TRUE(coluna(id, "BOLETO_AGRUPADO").toBool());
        EXPECT_NEAR(coluna(id, "BOLETO_AGRUPADO_PERCENT").toDouble(), share, 1e-9);
    }
    EXPECT_TRUE(coluna(r, "BOLETO_BANCO").isNull());
    // One slip takes one number from the account's counter, however many instalments it joins.
    EXPECT_EQ(nosso.toLongLong(), 1);
    EXPECT_TRUE(
        dialogos->Messages().join(u'|').contains(QStringLiteral("***Título com ocorrência 06 – Liquidação")));
    EXPECT_TRUE(dialogos->Messages().contains(QStringLiteral("Inclusão efetuada!")));
}

// Includes four instalments of different origins together, to check how the document number is
// formed, which rates and dates apply, and when a new bank number is drawn.
TEST_F(CobrancaTest, DocumentNumbersAndDefaults) {
    parametros(QStringLiteral("PERCENTUAL"), 0.5, 2);
    // The account says its interest is an amount, while the parameter row says percentage. The
    // expected interest below shows that the parameter decides.
    const int cod = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"),
                                {{QStringLiteral("TIPO_JUROS"), QStringLiteral("VALOR")},
                                 {QStringLiteral("PROTESTAR_TITULO"), true}});
    // Not listed for inclusion. It raises the number of parts of sale 1234 to 3, although the
    // table has just two rows of that sale, so the total comes from the highest part and not from
    // a count.
    parcela({{QStringLiteral("CODVENDA"), 1234}, {QStringLiteral("PARCELA"), 3}});
    // The invoice number replaces the sale number in the document, giving S5678/2 instead of
    // S1234/2.
    const int nf = parcela({{QStringLiteral("CODVENDA"), 1234},
                            {QStringLiteral("PARCELA"), 2},
                            {QStringLiteral("NF"), QStringLiteral("5678")},
                            {QStringLiteral("VALOR"), 200.0}});
    // The only part of its sale, so the document number has no suffix.
    const int so = parcela({{QStringLiteral("CODVENDA"), 4321}});
    const int av = parcela({{QStringLiteral("CODREC_AVULSO"), 77}, {QStringLiteral("CODCLI"), 2}});
    // The bank rejected this slip earlier, so it may be sent again. It keeps the number and
    // document it already has.
    const int ja = parcela({{QStringLiteral("CODSERV"), 5},
                            {QStringLiteral("BOLETO_BANCO"), true},
                            {QStringLiteral("NOSSO_NUMERO"), 4242},
                            {QStringLiteral("NUMERO_DOC"), QStringLiteral("P5")},
                            {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("03-Entrada Rejeitada")}});
    listar({nf, so, av, ja});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(cod)) << mensagens();
    t->TipoRemessa = 1;
    ASSERT_TRUE(t->IncluirTitulos({nf, so, av, ja})) << mensagens();
    // Keyed by document number, so the checks do not depend on the order of the titles.
    QHash<QString, TRUVeTitulo*> porDoc;
    for (int i = 0; i < t->Boleto().ListadeBoletos().Count(); ++i)
        porDoc.insert(t->Boleto().ListadeBoletos()[i]->NumeroDocumento, t->Boleto().ListadeBoletos()[i]);
    // These must pass before the lookups below, because indexing a missing key would insert a null
    // pointer and the test would crash on it.
    ASSERT_TRUE(porDoc.contains(QStringLiteral("S5678/2")));
    ASSERT_TRUE(porDoc.contains(QStringLiteral("S4321")));
    ASSERT_TRUE(porDoc.contains(QStringLiteral("A77")));
    ASSERT_TRUE(porDoc.contains(QStringLiteral("P5")));
    const TRUVeTitulo& s = *porDoc[QStringLiteral("S5678/2")];
    EXPECT_EQ(s.TotalParcelas(), 3);
    EXPECT_DOUBLE_EQ(s.ValorMoraJuros, 1.0); // percentage of the parameter: 200 × 0.5 %
    EXPECT_DOUBLE_EQ(s.PercentualMulta, 2.0);
    EXPECT_EQ(s.DataMulta, QDate(2026, 3, 11));      // no days anywhere: the day after
    EXPECT_EQ(s.DataProtesto(), QDate(2026, 3, 15)); // no protest days anywhere: five
    EXPECT_EQ(s.Sacado().NomeSacado, QStringLiteral("Jose Acao Ltda"));
    EXPECT_EQ(s.Sacado().Pessoa, TRUVePessoa::pFisica);
    EXPECT_EQ(porDoc[QStringLiteral("P5")]->NossoNumero().toLongLong(), 4242);
    EXPECT_EQ(coluna(ja, "NOSSO_NUMERO").toLongLong(), 4242); // kept, and the counter did not move for it
    // The three new slips take 1, 2 and 3. They are sorted first because which instalment gets
    // which number is not part of the rule.
    QList<qint64> novos;
    for (int id : {nf, so, av})
        novos << coluna(id, "NOSSO_NUMERO").toLongLong();
    std::sort(novos.begin(), novos.end());
    EXPECT_EQ(novos, (QList<qint64>{1, 2, 3}));
    // Composed of the wallet, the account number and its digit.
    EXPECT_EQ(coluna(nf, "TIPOPAGTO").toString(), QStringLiteral("BOLETO 109/98765-1"));
    EXPECT_EQ(coluna(nf, "NUM_BANCO").toString(), QStringLiteral("341"));
}

// With wallet SR the title itself carries no interest, fine or protest. The amounts are worked out
// all the same and appear as instruction texts.
TEST_F(CobrancaTest, WalletSrPutsTheTextsOnTheScreenOnly) {
    parametros(QStringLiteral("PERCENTUAL"), 0.1, 2);
    const int cod = contaBoleto(
        QStringLiteral("341"), QStringLiteral("6 - cobItau"),
        {{QStringLiteral("CARTEIRA"), QStringLiteral("SR")}, {QStringLiteral("PROTESTAR_TITULO"), true}});
    // The amount is chosen to test the formatting: 2 % of 61,728.00 is 1,234.56, which needs a
    // thousands separator, and 0.1 % is 61.728, which rounds to 61.73.
    const int id = parcela({{QStringLiteral("CODVENDA"), 3}, {QStringLiteral("VALOR"), 61728.0}});
    listar({id});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(cod)) << mensagens();
    t->TipoRemessa = 1;
    ASSERT_TRUE(t->IncluirTitulos({id})) << mensagens();
    const TRUVeTitulo& s = *t->Boleto().ListadeBoletos()[0];
    EXPECT_DOUBLE_EQ(s.ValorMoraJuros, 0);
    EXPECT_DOUBLE_EQ(s.PercentualMulta, 0);
    // No protest date, even though the account asks for protest.
    EXPECT_FALSE(s.DataProtesto().isValid());
    EXPECT_TRUE(t->ListaInstrucao.contains(QStringLiteral("Multa de R$ 1.234,56 após vencimento.")));
    EXPECT_TRUE(t->ListaInstrucao.contains(QStringLiteral("Juros de mora de R$ 61,73 ao dia.")));
}

// The same two-digit code can mean different things from bank to bank, so whether an instalment
// may be sent depends on the account selected.
TEST_F(CobrancaTest, OccurrenceIsReadThroughTheAccountsBank) {
    const int bb = contaBoleto(QStringLiteral("001"), QStringLiteral("1 - cobBancoDoBrasil"));
    // Sends in one layout and reads returns in another, so the code of the last instalment has to
    // be understood with both settings present.
    const int caixa = contaBoleto(QStringLiteral("104"), QStringLiteral("3 - cobCaixaEconomica"),
                                  {{QStringLiteral("CNAB"), QStringLiteral("240")},
                                   {QStringLiteral("CNAB_RET"), QStringLiteral("400")}});
    const int liq = parcela({{QStringLiteral("CODVENDA"), 8},
                             {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("06 – Liquidação")}});
    // Goes through the kinds 0 to 6, since a settled instalment accepts none of them. The
    // inclusion still succeeds, with no title in the list.
    for (int kind = 0; kind < 7; ++kind) {
        listar({liq});
        auto t = tela();
        ASSERT_TRUE(t->SelecionarConta(bb)) << mensagens();
        t->TipoRemessa = kind;
        ASSERT_TRUE(t->IncluirTitulos({liq})) << mensagens();
        EXPECT_EQ(t->Boleto().ListadeBoletos().Count(), 0) << kind;
    }
    // Itaú's "08" is a liquidation: no instruction, not even a write-off.
    const int itau = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"),
                                 {{QStringLiteral("CNAB"), QStringLiteral("400")}});
    // Has a slip and a number already, so the occurrence is the one thing that keeps it out.
    const int cartorio =
        parcela({{QStringLiteral("CODVENDA"), 11},
                 {QStringLiteral("BOLETO_BANCO"), true},
                 {QStringLiteral("NOSSO_NUMERO"), 56},
                 {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("08-Liquidação em Cartório")}});
    listar({cartorio});
    {
        auto t = tela();
        ASSERT_TRUE(t->SelecionarConta(itau)) << mensagens();
        t->TipoRemessa = 0;
        ASSERT_TRUE(t->IncluirTitulos({cartorio})) << mensagens();
        EXPECT_EQ(t->Boleto().ListadeBoletos().Count(), 0);
        // The messages of the loop above are still in the list, so the text looked for names this
        // occurrence and not merely a refusal.
        EXPECT_TRUE(dialogos->Messages().join(u'|').contains(
            QStringLiteral("***Título com ocorrência 08-Liquidação")));
    }
    // A confirmed entry is the state in which a change to the slip can be ordered.
    const int entrada =
        parcela({{QStringLiteral("CODVENDA"), 9},
                 {QStringLiteral("BOLETO_BANCO"), true},
                 {QStringLiteral("NOSSO_NUMERO"), 55},
                 {QStringLiteral("NUMERO_DOC"), QStringLiteral("S9")},
                 {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("01-Entrada Confirmada")}});
    listar({entrada});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(caixa)) << mensagens();
    t->TipoRemessa = 3; // ALTERAR VALOR
    ASSERT_TRUE(t->IncluirTitulos({entrada})) << mensagens();
    ASSERT_EQ(t->Boleto().ListadeBoletos().Count(), 1);
    // The kind chosen on the screen must arrive as the matching order on the title.
    EXPECT_EQ(t->Boleto().ListadeBoletos()[0]->OcorrenciaOriginal.Tipo,
              TRUVeTipoOcorrencia::toRemessaAlterarValorTitulo);
}

// An inclusion is all or nothing: when one instalment fails, those handled before it are undone
// too.
TEST_F(CobrancaTest, FailureHalfWayChangesNoRow) {
    const int cod = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"));
    // The good instalment goes first, so there is work to undo when the second one fails.
    const int a = parcela({{QStringLiteral("CODVENDA"), 1}});
    // No sale, service order or receipt, so no document number can be formed for it.
    const int semOrigem = parcela({{QStringLiteral("CODCLI"), 2}});
    listar({a, semOrigem});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(cod)) << mensagens();
    t->TipoRemessa = 1;
    EXPECT_FALSE(t->IncluirTitulos({a, semOrigem}));
    EXPECT_TRUE(coluna(a, "BOLETO_BANCO").isNull());
    EXPECT_TRUE(coluna(a, "NOSSO_NUMERO").isNull());
    // The component is cleared along with the rows; a title left there could be sent without its
    // instalment being marked.
    EXPECT_EQ(t->Boleto().ListadeBoletos().Count(), 0);
    // The box names the payer of the failing instalment, so the user can find it.
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("MARIA")));
}

// A slip screen opened on no instalment (as for reading a return) includes none, whatever another screen
// left in the data module's list of instalments.
TEST_F(CobrancaTest, ScreenWithoutInstalmentsIncludesNoTitle) {
    // The account is valid, so the empty list is the one reason for including nothing.
    const int cod = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"));
    const int alheia = parcela({{QStringLiteral("CODVENDA"), 10}});
    listar({alheia});
    // Called without instalments, so the fixture's list does not reach this form.
    TfrmBoleto tela(talvex::test::cobrancaDoModulo(&modulo->dados()), familiaBoleto());
    tela.DBLookupComboBoxTitular->setCurrentIndex(tela.DBLookupComboBoxTitular->findData(cod));
    // Choosing an index from code is not a user's click, so the handler is called directly to
    // select the account.
    tela.DBLookupComboBoxTitularClick();
    tela.ComboBoxTipoRemessa->setCurrentIndex(1);
    tela.BitBtnIncluirBoletos->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Nenhuma parcela para incluir!"));
    EXPECT_EQ(tela.StringGridBoletos->rowCount(), 0);
    EXPECT_EQ(tela.Dados->Boleto().ListadeBoletos().Count(), 0);
    EXPECT_TRUE(coluna(alheia, "NOSSO_NUMERO").isNull());
    // Null and false both mean that no slip was issued.
    EXPECT_TRUE(coluna(alheia, "BOLETO_BANCO").isNull() || !coluna(alheia, "BOLETO_BANCO").toBool());
}

// Takes a long list through the whole form, from choosing the account to the filled grid.
TEST_F(CobrancaTest, ScreenFillsTheGridWithSixHundredTitles) {
    const int cod = contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"));
    // One statement creates sales 5001 to 5600, with one instalment each, all with the same date
    // and amount, so any grid row can be checked against the same texts.
    escalar(QStringLiteral(R"(insert into "VCTOVENDA" ("CODCLI", "CODVENDA", "PARCELA", "VCTO", "VALOR")
                              select 1, 5000 + g, 1, timestamp '2026-04-01', 1234.56 from generate_series(1, 600) g)"));
    modulo->trabalho().Commit();
    QList<int> ids;
    TDBQuery q(&modulo->trabalho());
    // Picks up every instalment in the table, so the count of 600 relies on no other rows being
    // there.
    q.SQL.SetText(QStringLiteral(R"(select "ID_VCTOVENDA" from "VCTOVENDA" order by 1)"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        ids << q.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    listar(ids);
    // The form takes the keys as an argument of its own, next to the data.
    TfrmBoleto tela(talvex::test::cobrancaDoModulo(&modulo->dados()), familiaBoleto(), ids);
    const int indice = tela.DBLookupComboBoxTitular->findData(cod);
    // The search gives -1 when the account is missing from the box, and the test would go on with
    // nothing selected.
    ASSERT_GE(indice, 0);
    tela.DBLookupComboBoxTitular->setCurrentIndex(indice);
    tela.DBLookupComboBoxTitularClick();
    tela.ComboBoxTipoRemessa->setCurrentIndex(1);
    tela.BitBtnIncluirBoletos->click();
    // Must hold before the cells are read, since the grid returns a null item for a row it does
    // not have.
    ASSERT_EQ(tela.StringGridBoletos->rowCount(), 600);
    // The last row shows that filling went through to the end. Amount and date are in Brazilian
    // format.
    EXPECT_EQ(tela.StringGridBoletos->item(599, 3)->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(tela.StringGridBoletos->item(0, 2)->text(), QStringLiteral("01/04/2026"));
    EXPECT_EQ(tela.StringGridBoletos->horizontalHeaderItem(18)->text(),
              QStringLiteral("Valor Outras Despesas"));
    // The button is off after a successful inclusion, so the same instalments cannot be included
    // twice.
    EXPECT_FALSE(tela.BitBtnIncluirBoletos->isEnabled());
    EXPECT_EQ(tela.BitBtnRemessa->text(), QStringLiteral("&Gerar Remessa"));
    // Saves a picture of the filled form when the variable is set; its value is the target
    // directory. Ordinary runs skip this and never show the window.
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS")) {
        tela.resize(1200, 700);
        tela.show();
        tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                         QStringLiteral("/cobranca_bancaria.png"));
    }
}

} // namespace
} // namespace talvex::test
