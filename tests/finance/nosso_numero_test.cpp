// The nosso número of an account only grows, across workstations, and a slip the bank already has stays;
// Itaú's client-code wallets take the account's client code and the instalment's own number.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "cobranca_fixture.h"
#include "finance/dao_recebimentos.h"
#include "finance/nosso_numero.h"
#include "platform/db/db_error.h"

#include <future>
#include <thread>

namespace talvex::test {
namespace {

// Drives the slip screen of CobrancaTest as a user would, then reads the drawn number back from
// the instalment's row. Other workstations are played by extra sessions that call
// ProximoNossoNumero and RegistrarNossoNumero directly, so both ways of drawing share one sequence
// per bank and account.
class NossoNumeroTest : public CobrancaTest {
protected:
    // Without an override the account draws from the sequence of bank 341 and account 98765, the
    // pair the tests hand to ProximoNossoNumero. The map replaces or adds account columns.
    int contaItau(const QVariantMap& mudar = {}) {
        return contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"), mudar);
    }
    // The run of "Incluir Títulos" over these instalments; false when it refused.
    bool incluir(int cod, const QList<int>& ids) {
        listar(ids);
        auto t = tela();
        if (!t->SelecionarConta(cod))
            return false;
        t->TipoRemessa = 1;
        return t->IncluirTitulos(ids);
    }
    // Returns the text of the refusal, or an empty string once the deletion is committed. The
    // rollback ends the failed transaction, so the next case can go on using the shared session.
    QString excluirParcela(int id) {
        try {
            TModeloDAORecebimentos(consultasRecebimentos()).Deletar(id, QString());
            modulo->trabalho().Commit();
        } catch (const EDatabaseError& e) {
            modulo->trabalho().Rollback();
            return e.Message();
        }
        return QString();
    }
};

TEST_F(NossoNumeroTest, DeletingTheSaleWithTheHighestNumberDoesNotGiveItAgain) {
    const int cod = contaItau();
    const int a = parcela({{QStringLiteral("CODVENDA"), 1}});
    const int b = parcela({{QStringLiteral("CODVENDA"), 2}});
    ASSERT_TRUE(incluir(cod, {a, b})) << mensagens();
    ASSERT_EQ(coluna(b, "NOSSO_NUMERO").toLongLong(), 2);

    // The sale holding number 2 goes (its slip never left the office).
    TModeloDAORecebimentos(consultasRecebimentos()).DeletarPorIDSaida(2);
    // Committed so the other session sees the sale gone. Only number 1 is left on a row by then,
    // so a draw taking the highest stored number plus one would give 2.
    modulo->trabalho().Commit();
    ASSERT_TRUE(coluna(b, "NOSSO_NUMERO").isNull());

    // Another workstation draws next: 3, not the 2 the bank may already have seen.
    auto outra = modulo->outraSessao();
    EXPECT_EQ(talvex::finance::ProximoNossoNumero(*outra, QStringLiteral("341"), QStringLiteral("98765")), 3);
    talvex::finance::RegistrarNossoNumero(*outra, QStringLiteral("341"), QStringLiteral("98765"),
                                          QStringLiteral("3"));
    // Both sessions run in this thread and a draw waits for an open one on the same account, so
    // this commit has to come before the inclusion below.
    outra->Commit();
    // And this one, after it, 4; another account starts on its own.
    const int c = parcela({{QStringLiteral("CODVENDA"), 3}});
    ASSERT_TRUE(incluir(cod, {c})) << mensagens();
    EXPECT_EQ(coluna(c, "NOSSO_NUMERO").toLongLong(), 4);
    EXPECT_EQ(talvex::finance::ProximoNossoNumero(*outra, QStringLiteral("341"), QStringLiteral("11111")), 1);
    outra->Rollback();
}

TEST_F(NossoNumeroTest, SecondWorkstationWaitsForTheFirstsCommit) {
    const int cod = contaItau();
    const int nossa = parcela({{QStringLiteral("CODVENDA"), 2}});
    // Holds the main thread back until the other station has drawn and registered number 1 without
    // committing it.
    std::promise<void> travou;
    std::thread estacao([&] {
        auto c = modulo->outraSessao();
        const qint64 n =
            talvex::finance::ProximoNossoNumero(*c, QStringLiteral("341"), QStringLiteral("98765"));
        talvex::finance::RegistrarNossoNumero(*c, QStringLiteral("341"), QStringLiteral("98765"),
                                              QString::number(n));
        travou.set_value();
        // Keeps the transaction open while the main thread asks for its number. The inclusion has
        // to wait this out and get 2; without the wait it would not see the 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        c->Commit();
    });
    travou.get_future().wait();
    const bool ok = incluir(cod, {nossa});
    // Joined before the assertion on ok, because a failed ASSERT leaves the function and
    // destroying a thread still joinable ends the program.
    estacao.join();
    ASSERT_TRUE(ok) << mensagens();
    EXPECT_EQ(coluna(nossa, "NOSSO_NUMERO").toLongLong(), 2);
}

TEST_F(NossoNumeroTest, ASlipTheBankHasCannotBeDeleted) {
    const struct {
        const char* caso;
        QVariantMap colunas;
        bool recusa;
    } casos[] = {
        {"in a remittance", {{QStringLiteral("GEROU_REMESSA"), true}}, true},
        {"answered by a return", {{QStringLiteral("LEITURA_RETORNO"), true}}, true},
        {"registered through the API",
         {{QStringLiteral("NOSSO_NUMERO_CORRESPONDENTE"), QStringLiteral("ab1")}},
         true},
        {"not sent yet", {{QStringLiteral("GEROU_REMESSA"), false}}, false},
    };
    // Raised before use, so the cases get sales 11 to 14. The check after the loop relies on 11
    // being the first case, whose row survived its refusal.
    int venda = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QVariantMap v = c.colunas;
        v.insert(QStringLiteral("CODVENDA"), ++venda);
        v.insert(QStringLiteral("BOLETO_BANCO"), true);
        v.insert(QStringLiteral("NOSSO_NUMERO"), 77);
        v.insert(QStringLiteral("PARCELA"), 3);
        const int id = parcela(v);
        const QString msg = excluirParcela(id);
        if (c.recusa) {
            EXPECT_TRUE(msg.contains(QStringLiteral(
                "A parcela 3 tem o boleto de nosso número 77 já enviado ao banco e não pode ser excluída. "
                "Cancele o boleto pela instrução BAIXAR na tela Cobrança Bancária.")))
                << msg.toStdString();
            EXPECT_EQ(coluna(id, "CODVENDA").toInt(), venda);
        } else {
            EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
            // CODVENDA is filled in each case, so a null here means the row itself is gone.
            EXPECT_TRUE(coluna(id, "CODVENDA").isNull());
        }
    }
    // The sale's own deletion takes the same road.
    EXPECT_THROW(TModeloDAORecebimentos(consultasRecebimentos()).DeletarPorIDSaida(11), EDatabaseError);
    modulo->trabalho().Rollback();
}

TEST_F(NossoNumeroTest, ItauClientCodeWalletTakesTheAccountsCodeAndTheInstalmentsNumber) {
    const int sem = contaItau({{QStringLiteral("CARTEIRA"), QStringLiteral("198")}});
    const int a = parcela({{QStringLiteral("CODVENDA"), 1}});
    EXPECT_FALSE(incluir(sem, {a}));
    EXPECT_TRUE(dialogos->Messages().join(u'|').contains(
        QStringLiteral("Informe no cadastro da conta o código do cliente fornecido pelo Itaú: a carteira 198 "
                       "exige esse código!")))
        << mensagens();
    EXPECT_TRUE(coluna(a, "NOSSO_NUMERO").isNull());

    const int com = contaItau({{QStringLiteral("CARTEIRA"), QStringLiteral("198")},
                               {QStringLiteral("NUMCC"), QStringLiteral("55555")},
                               {QStringLiteral("CODIGO_CLIENTE_BANCO"), QStringLiteral("24680")}});
    // The steps of incluir are spelled out because the test still needs the screen afterwards, to
    // build the bar code from its list of slips.
    listar({a});
    auto t = tela();
    ASSERT_TRUE(t->SelecionarConta(com)) << mensagens();
    t->TipoRemessa = 1;
    ASSERT_TRUE(t->IncluirTitulos({a})) << mensagens();
    ASSERT_EQ(t->Boleto().ListadeBoletos().Count(), 1);
    TRUVeTitulo* titulo = t->Boleto().ListadeBoletos()[0];
    const QString barras = t->Boleto().Banco()->MontarCodigoBarras(titulo);
    const QString seu = QString::number(a).rightJustified(7, QLatin1Char('0'));
    // The 23 digits from offset 19 are wallet 198, the eight digits 00000001, the instalment's key
    // padded to seven (12 gives 0000012) and client code 24680: 3 + 8 + 7 + 5.
    EXPECT_EQ(barras.mid(19, 23), QStringLiteral("19800000001") + seu + QStringLiteral("24680"));
    EXPECT_EQ(coluna(a, "SEU_NUMERO").toString(), QString::number(a));
}

} // namespace
} // namespace talvex::test
