/*
 * Checks the money movements tied to instalments: reversing and deleting them, finding slips,
 * summing receipts, inserting instalments, posting cash entries and drawing the next number. A row
 * in the cash, bank or cheque table points to its instalment by an origin column holding a code,
 * plus the instalment number. Several tests therefore plant equal numbers under different origins
 * and check that just the right rows disappear; two fixture helpers write and count such rows. The
 * last two tests also open sessions of their own, one under a user's role and one that competes
 * for a number.
 */
#include "../app/users_fixture.h"
#include "app/cad_user_permissoes.h"
#include "finance/dao_pagamentos.h"
#include "finance/dao_recebimentos.h"
#include "finance/movimentos.h"
#include "finance/vcto_venda.h"
#include "finance_fixture.h"
#include "platform/db/query.h"

#include <QUuid>
#include <chrono>
#include <future>
#include <thread>

namespace talvex::test {
namespace {

using talvex::finance::TOrigemMovimento;

class MovimentosTest : public FinancaTest {
protected:
    // A paid instalment with one cash entry, one bank entry and one cheque under its origin and number.
    void movimentos(const char* coluna, int codigo, int parcela) {
        // Column and table names cannot be bound as parameters, so they are put into the SQL text;
        // the code and the instalment number are bound.
        const QString c = QString::fromLatin1(coluna);
        const QVariantMap p{{QStringLiteral("c"), codigo}, {QStringLiteral("p"), parcela}};
        TDBConnection& db = modulo->trabalho();
        db.ExecSQL(QStringLiteral(
                       R"(insert into "DESPCAIXA" ("%1", "PARCELA", "VALOR", "DC") values (:c, :p, 10, 'C'))")
                       .arg(c),
                   p);
        db.ExecSQL(QStringLiteral(
                       R"(insert into "ITEMCC" ("CODCC", "%1", "PARCELA", "VALOR") values (1, :c, :p, 10))")
                       .arg(c),
                   p);
        // Payables and receivables keep their cheques in separate tables. A column not named here
        // falls to the receivable one, so a new payable origin has to be added both here and in
        // restam.
        const bool pagar = c == QLatin1String("CODCOMPRA") || c == QLatin1String("CODPAG_AVULSO");
        const QString cheques =
            pagar ? QStringLiteral("CHCONTPAGARCLIENTE") : QStringLiteral("CHCONTRECEBERCLIENTE");
        // The key column is "COD" followed by the table's name, which lets one statement serve
        // both cheque tables.
        const int chave = talvex::finance::ProximoNumero(db, cheques, QStringLiteral("COD") + cheques);
        db.ExecSQL(
            QStringLiteral(R"(insert into "%1" ("COD%1", "CODCLI", "%2", "PARCELA", "VALOR") values )"
                           R"((:k, 1, :c, :p, 10))")
                .arg(cheques, c),
            {{QStringLiteral("k"), chave}, {QStringLiteral("c"), codigo}, {QStringLiteral("p"), parcela}});
    }
    // "caixa/conta/cheques" rows left for an origin and number.
    QString restam(const char* coluna, int codigo, int parcela) {
        // "1/1/1" means the cash, bank and cheque rows are all still there, "0/0/0" that all three
        // are gone.
        QStringList r;
        for (const char* t :
             {"DESPCAIXA", "ITEMCC",
              QByteArray(coluna).startsWith("CODCOMPRA") || QByteArray(coluna).startsWith("CODPAG")
                  ? "CHCONTPAGARCLIENTE"
                  : "CHCONTRECEBERCLIENTE"})
            r << escalar(QStringLiteral(R"(select count(*) from "%1" where "%2" = :c and "PARCELA" = :p)")
                             .arg(QString::fromLatin1(t), QString::fromLatin1(coluna)),
                         {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), parcela}})
                     .toString();
        return r.join(QLatin1Char('/'));
    }
};

TEST_F(MovimentosTest, ReversalRemovesOneInstalmentOrTheWholeOriginAndNoOtherOrigin) {
    for (int parcela : {1, 2})
        movimentos("CODVENDA", 40, parcela);
    movimentos("CODSERV", 40, 2); // the same numbers under another origin
    movimentos("CODCOMPRA", 40, 2);
    TModeloDAORecebimentos dao(consultasRecebimentos());

    // With an instalment number, only that instalment's movements are reversed; number 1 of the
    // same sale keeps its own.
    dao.Estorno(40, 2);
    EXPECT_EQ(restam("CODVENDA", 40, 2), QStringLiteral("0/0/0"));
    EXPECT_EQ(restam("CODVENDA", 40, 1), QStringLiteral("1/1/1"));
    // Instalment 0 stands for the whole origin, so what is left of sale 40 goes, but not service
    // order 40.
    dao.Estorno(40, 0);
    EXPECT_EQ(restam("CODVENDA", 40, 1), QStringLiteral("0/0/0"));
    EXPECT_EQ(restam("CODSERV", 40, 2), QStringLiteral("1/1/1"));
    EXPECT_EQ(restam("CODCOMPRA", 40, 2), QStringLiteral("1/1/1"));

    TModeloDAOPagamentos(consultasPagamentos()).Estorno(40, 2);
    EXPECT_EQ(restam("CODCOMPRA", 40, 2), QStringLiteral("0/0/0"));
    EXPECT_EQ(restam("CODSERV", 40, 2), QStringLiteral("1/1/1"));
}

TEST_F(MovimentosTest, DeletingAServiceOrderInstalmentReversesItsOwnMovements) {
    TDBConnection& db = modulo->trabalho();
    const int id =
        escalar(QStringLiteral(R"(insert into "VCTOVENDA" ("CODSERV", "PARCELA", "VALOR", "NP") values )"
                               R"((77, 1, 10, 1) returning "ID_VCTOVENDA")"))
            .toInt();
    // A plain insert gives no result row; "returning 1" supplies a value for escalar to read.
    escalar(QStringLiteral(
        R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "VALOR") values (77, 1, 10) returning 1)"));
    movimentos("CODSERV", 77, 1);
    movimentos("CODVENDA", 77, 1);
    TModeloDAORecebimentos dao(consultasRecebimentos());
    // Only the row's key is passed, so the origin whose movements are reversed has to come from
    // the instalment itself.
    dao.Deletar(id, QString());
    EXPECT_EQ(restam("CODSERV", 77, 1), QStringLiteral("0/0/0"));
    EXPECT_EQ(restam("CODVENDA", 77, 1), QStringLiteral("1/1/1"))
        << "a sale with the same number keeps its own";
    EXPECT_EQ(escalar(QStringLiteral(R"(select count(*) from "VCTOVENDA")")).toInt(), 1);
    dao.Deletar(id, QString()); // gone already: nothing happens
    EXPECT_EQ(escalar(QStringLiteral(R"(select count(*) from "VCTOVENDA")")).toInt(), 1);

    // A stand-alone payable likewise, by its own origin.
    const int pagar =
        escalar(QStringLiteral(R"(insert into "VCTOCOMPRA" ("CODPAG_AVULSO", "PARCELA", "VALOR") values )"
                               R"((77, 1, 10) returning "ID_VCTOCOMPRA")"))
            .toInt();
    movimentos("CODPAG_AVULSO", 77, 1);
    TModeloDAOPagamentos(consultasPagamentos()).Deletar(pagar);
    EXPECT_EQ(restam("CODPAG_AVULSO", 77, 1), QStringLiteral("0/0/0"));
    EXPECT_EQ(escalar(QStringLiteral(R"(select count(*) from "VCTOCOMPRA")")).toInt(), 0);
    db.Rollback();
}

TEST_F(MovimentosTest, SlipLookupByOwnNumberCorrespondentNumberAndDocumentFindsCustomersWithoutCity) {
    s_db->exec(QStringLiteral(
        R"(insert into "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") values (3550308, 'SAO PAULO', 'SP'))"));
    // Customer 2 has no city code. An inner join to the city table would lose sales 11 and 12 from
    // every lookup.
    s_db->exec(
        QStringLiteral(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") values )"
                       R"((1, 'COM CIDADE', 'COM CIDADE', 3550308), (2, 'SEM CIDADE', 'SEM CIDADE', null))"));
    // The twenty-digit number is beyond a signed 64-bit integer, so converting the search text to
    // one would fail. 123 and 1230 show that the match is on the whole number, not on its
    // beginning.
    s_db->exec(QStringLiteral(
        R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", "NOSSO_NUMERO", "NOSSO_NUMERO_CORRESPONDENTE", )"
        R"("NUMERO_DOC", "NUM_BANCO") values (10, 1, 1, 123, null, 'D-10', '756'), (11, 1, 2, 12345678901234567890, )"
        R"('ABC', '000123', '756'), (12, 1, 2, 1230, null, 'D-12', '001'))"));
    struct Caso {
        const char* nome;
        QString linha, doc, nosso, banco;
        // Chooses which number is searched. "000123" finds sale 10 by its own number when true,
        // and sale 11 by its document number when false.
        bool usaNosso;
        QList<int> vendas;
    };
    const QList<Caso> casos = {
        {"own number with leading zeros", "", "", "000123", "", true, {10}},
        {"all twenty digits count", "", "", "12345678901234567890", "", true, {11}},
        {"letters search the correspondent number", "", "", "ABC", "", true, {11}},
        {"document number of a customer without a city", "", "000123", "000123", "", false, {11}},
        {"bank filter", "", "", "1230", "756", true, {}},
        {"nothing to search", "", "", "", "", true, {}},
    };
    TModeloDAORecebimentos dao(consultasRecebimentos());
    // The lookup returns its rows through this shared dataset, not as a result of the call.
    TDBQuery& q = *modulo->dados().ZQRecebimentos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Closed before each case, so that rows from the previous one cannot pass for a new
        // result.
        q.Close();
        dao.ConsultarBoletoNumDoc(c.linha, c.doc, c.nosso, QString(), c.banco, c.usaNosso);
        QList<int> achadas;
        // A search with nothing to look for may leave the query closed; that counts as no sale
        // found.
        if (q.Active())
            for (q.First(); !q.Eof(); q.Next())
                achadas << q.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        EXPECT_EQ(achadas, c.vendas);
    }
}

TEST_F(MovimentosTest, ReceivedTotalsBindTheirDatesAndAnEndDateTakesItsWholeDay) {
    // The 18:45 payment on 31 March tests the end of the period and the 99 of 1 April lies just
    // past it. Instalment 4 is the only unpaid one.
    s_db->exec(QStringLiteral(
        R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "NP", "TIPOPAGTO", "VALOR", "VALORPAGO", "DATA", "DATAPAGTO") )"
        R"(values (1, 1, 1, 'DINHEIRO', 10, 10.10, '2026-03-01', '2026-03-31 18:45'), )"
        R"((1, 2, 1, 'DINHEIRO', 10, 0.20, '2026-03-01', '2026-03-02'), (1, 3, 1, 'BOLETO', 10, 5, '2026-03-01', )"
        R"('2026-03-05'), (1, 4, 0, 'BOLETO', 7.5, 0, '2026-03-01', null), (1, 5, 1, 'DINHEIRO', 10, 99, )"
        R"('2026-03-01', '2026-04-01'))"));
    TModeloDAORecebimentos dao(consultasRecebimentos());
    TDBQuery& q = *modulo->dados().ZQuery;
    // The cash total is 10.10 + 0.20 = 10.3. If the end date stopped at midnight at the start of
    // 31 March, the 10.10 would be lost and 0.2 remain.
    dao.SomarRecebimento(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), TTipoPagto::tpTodos,
                         TFormaPagto::fpTodos, TSituacaoParcela::stQuitado, TClassificaData::cdPagamento,
                         QString());
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString() + QLatin1Char('=') +
                      q.FieldByName(QStringLiteral("vtotal")).AsCurrency().toString();
    // Sorted so that the test does not depend on the order in which the groups arrive.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("BOLETO=5"), QStringLiteral("DINHEIRO=10.3")}));
    // Asking for open instalments gives a different shape: a single row with a single column, not
    // one row for each payment kind.
    dao.SomarRecebimento(QString(), QString(), TTipoPagto::tpTodos, TFormaPagto::fpTodos,
                         TSituacaoParcela::stEmAberto, TClassificaData::cdTodos, QString());
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldCount(), 1);
    EXPECT_EQ(q.Fields(0).AsCurrency(), Currency(7.5));
    // An impossible date raises an error; it is not moved on to a day in March.
    EXPECT_THROW(dao.SomarRecebimento(QStringLiteral("31/02/2026"), QString(), TTipoPagto::tpTodos,
                                      TFormaPagto::fpTodos, TSituacaoParcela::stQuitado,
                                      TClassificaData::cdPagamento, QString()),
                 ERUVeException);
}

TEST_F(MovimentosTest, InsertedInstalmentCarriesOnlyItsOwnOriginAndWhatItHolds) {
    TVctoVenda v;
    v.CODVENDA = 999; // another origin's code is never written
    v.PARCELA = 3;
    // Four decimals, to show that the amount is stored without rounding to cents.
    v.VALOR = Currency(33.3333);
    v.VCTO = QDateTime(QDate(2026, 5, 10), QTime(0, 0));
    v.PAGTOEFETIVADO = QStringLiteral("N");
    v.TIPOPAGTO = QStringLiteral("BOLETO");
    v.NUMERO_DOC = QStringLiteral("000123");
    TModeloDAORecebimentos dao(consultasRecebimentos());
    // The origin argument picks the column that receives the code: orServico writes 55 to CODSERV,
    // and the 999 held in the object is ignored.
    const int id = dao.Inserir(QStringLiteral("55"), TOrigemRecebimento::orServico, v);
    // concat_ws skips nulls, so an unset column would vanish from the text unnoticed. The coalesce
    // calls give each one a visible marker: -1, "sem obs" and "sem data".
    EXPECT_EQ(
        escalar(
            QStringLiteral(
                R"(select concat_ws('|', "CODSERV", coalesce("CODVENDA", -1), "PARCELA", "VALOR", "VCTO"::date, )"
                R"("PAGTOEFETIVADO", "NUMERO_DOC", coalesce("OBS", 'sem obs'), coalesce("DATAPAGTO"::text, )"
                R"('sem data')) from "VCTOVENDA" where "ID_VCTOVENDA" = :id)"),
            {{QStringLiteral("id"), id}})
            .toString(),
        QStringLiteral("55|-1|3|33.3333|2026-05-10|N|000123|sem obs|sem data"));
    // The highest instalment is looked up within one origin: service order 55 has 3, while sale 55
    // has none and gives 0.
    EXPECT_EQ(dao.ObterUltimaParcela(QStringLiteral("55"), TOrigemRecebimento::orServico), 3);
    EXPECT_EQ(dao.ObterUltimaParcela(QStringLiteral("55"), TOrigemRecebimento::orVenda), 0);
}

TEST_F(MovimentosTest, AUserOfTheUserGroupPostsACashEntryWithTheCashRights) {
    RolesDeTeste roles(*s_db);
    const QString senha =
        roles.criar(QStringLiteral("caixa"), AtributosGrupo(QStringLiteral("user")), QStringLiteral("user"));
    const QString nome = RolesDeTeste::nome(QStringLiteral("caixa"));
    {
        // The rights are granted over a separate connection under the server's own user; the block
        // closes it before the user connects.
        auto servico = roles.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Financeiro - Caixa"), QStringLiteral("Talvex")), nome,
            QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
        // Grants stay invisible to other sessions until committed, so without this the user could
        // not post.
        servico->Commit();
    }
    auto usuario = roles.conectar(nome, senha);
    // This insert already runs with the user's own rights, as does the posting further down.
    const int sessao =
        usuario
            ->ExecSQLScalar(QStringLiteral(R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS") values )"
                                           R"((1, 'ABERTO') returning "CODMOV")"))
            .toInt();
    talvex::finance::LancamentoCaixa l;
    l.Origem = TOrigemMovimento::omVenda;
    l.Codigo = 9;
    l.Parcela = 1;
    l.Valor = Currency(12.34);
    l.Descricao = QStringLiteral("Saída: 9 - CLIENTE");
    l.Operador = nome;
    // No session number is passed in. The CODMOV checked below shows that the entry was attached
    // to the session opened above.
    const int entrada = talvex::finance::LancarCaixa(*usuario, *modulo->dados().Ini, l);
    // Needed before the check, which reads the entry from outside the user's connection.
    usuario->Commit();
    EXPECT_GT(entrada, 0);
    EXPECT_EQ(
        escalar(QStringLiteral(R"(select "CODMOV" || '|' || "VALOR" || '|' || "OPERADOR" from "DESPCAIXA")"))
            .toString(),
        QStringLiteral("%1|12.3400|%2").arg(sessao).arg(nome));
    usuario.reset();
}

TEST_F(MovimentosTest, TwoSessionsTakingANumberAtOnceGetDifferentOnes) {
    // The filter column and its value narrow the numbering to one group, as with the instalments
    // of sale 5; left empty, the whole table shares one sequence.
    struct Numero {
        QString tabela, coluna, filtro;
        QVariant valor;
    };
    const QList<Numero> numeros = {
        {QStringLiteral("VCTOVENDA"), QStringLiteral("CODREC_AVULSO"), {}, {}},
        {QStringLiteral("CHCONTRECEBERCLIENTE"), QStringLiteral("CODCHCONTRECEBERCLIENTE"), {}, {}},
        {QStringLiteral("VCTOVENDA"), QStringLiteral("PARCELA"), QStringLiteral("CODVENDA"), 5},
    };
    for (const Numero& n : numeros) {
        SCOPED_TRACE(n.coluna.toStdString());
        TDBConnection& a = modulo->trabalho();
        // The transaction stays open after this call, and that is what makes the second session
        // wait.
        const int primeiro = talvex::finance::ProximoNumero(a, n.tabela, n.coluna, n.filtro, n.valor);
        // The other workstation asks while the first has not written its row yet; it has to wait.
        auto outra = std::async(std::launch::async, [&] {
            // The second session needs its own connection and thread: on this thread it would wait
            // for a commit that could never come.
            auto b = modulo->outraSessao();
            const int v = talvex::finance::ProximoNumero(*b, n.tabela, n.coluna, n.filtro, n.valor);
            b->Rollback();
            return v;
        });
        // A timeout is the wanted result: the second session is still waiting. This must not
        // become an ASSERT, because returning here would run the future's destructor, which waits
        // for the thread while the first transaction still holds it back.
        EXPECT_EQ(outra.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        // The row has to be written before the commit, or the second session would find the same
        // highest number. In the PARCELA case it also needs CODVENDA 5 to fall within the filter.
        if (n.tabela == QLatin1String("VCTOVENDA"))
            a.ExecSQL(
                QStringLiteral(R"(insert into "VCTOVENDA" ("%1", "CODVENDA") values (:v, 5))").arg(n.coluna),
                {{QStringLiteral("v"), primeiro}});
        else
            a.ExecSQL(
                QStringLiteral(R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", )"
                               R"("PARCELA") values (:v, 1, 1))"),
                {{QStringLiteral("v"), primeiro}});
        // Makes the new row visible and releases the waiting session in one step.
        a.Commit();
        // get waits for the thread to end. The next number up shows that it read the committed
        // row.
        EXPECT_EQ(outra.get(), primeiro + 1);
    }
}

} // namespace
} // namespace talvex::test
