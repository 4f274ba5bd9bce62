// The rental layouts' instalments, renewals and finishing: open instalments filled one by one, a renewal's
// own instalment and the expected end it moves, the browsed order's units, reopening and the finishing
// dialog.
#include "servicos_fixture.h"

#include "platform/base/eruve_exception.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/edicao_pendente.h"
#include "services/frm_cons_prestserv2.h"
#include "services/frm_prestserv2.h"
#include "services/parcelas_dialogos.h"
#include "services/prestserv_renovacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace talvex::test {
namespace {

using talvex::services::EscolhaFinalizacao;
using talvex::services::FechamentoParcela;
using talvex::services::ParcelaEmEdicao;
using talvex::services::RenovacoesOS;

const QDate k10Mar(2026, 3, 10);

class RenovacaoTest : public ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "SERVICOS_RENOVACAO"; DELETE FROM "CHCONTRECEBERCLIENTE"; DELETE FROM "ITEMCC"; )"
            R"(DELETE FROM "DESPCAIXA"; DELETE FROM "CADPARCFORMAPAGTO"; DELETE FROM "CADFORMAPAGTO"; )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC") VALUES (5, '3X', 3); )"
            R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES )"
            R"((5, 1, 0), (5, 2, 30), (5, 3, 60))"));
        talvex::services::EditarDadosParcela = [this](QWidget*, ParcelaEmEdicao& p) {
            vistas.append(p);
            if (aoEditar)
                aoEditar(p);
            return FechamentoParcela::Confirmada;
        };
    }
    void TearDown() override {
        talvex::services::EditarDadosParcela = nullptr;
        talvex::services::EscolherFinalizacao = nullptr;
        ServicosTest::TearDown();
    }

    // A new rental order issued on 1 March, expected back on 10 March, services total 100.00 and products
    // 50.00, paid in three (0, 30 and 60 days).
    talvex::services::PrestServDados& aluguel() {
        auto& o = locacao();
        cab("CODFORMAPAGTO").SetAsInteger(5);
        cab("DATAEMISSAO").SetAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        cab("DATAPREVENTREGA").SetAsDateTime(QDateTime(k10Mar, QTime(0, 0)));
        cab("TOTALSERV").SetAsCurrency(Currency(100));
        cab("TOTALVENDA").SetAsCurrency(Currency(50));
        return o;
    }
    RenovacoesOS& ren() { return os->Renovacoes(); }
    TField& rv(const char* nome) { return ren().ZQRenovacao().FieldByName(QString::fromLatin1(nome)); }
    // Saves; the question about instalments, when asked, is answered No.
    bool salvar() {
        if (os->ZTVcto().IsEmpty())
            dialogos->Answer(mrNo);
        return os->Salvar();
    }
    // A renewal with its defaults, posted.
    void renovar() {
        ASSERT_TRUE(ren().IncluirRenovacao());
        ASSERT_TRUE(ren().GravarRenovacao());
    }
    // The instalments as the database holds them (committed or in the order's own transaction):
    // "parcela:vcto:valor:renovacao" in instalment order.
    QStringList parcelas(bool soGravadas = false) {
        const QString sql =
            QStringLiteral(
                R"(select string_agg(concat_ws(':', "PARCELA", to_char("VCTO", 'DD/MM'), )"
                R"(trim_scale("VALOR")::text, coalesce("N_RENOVACAO_VCTO", 0)), ' ' order by "PARCELA") )"
                R"(from "VCTOVENDA" where "CODSERV" = %1)")
                .arg(os->CodServ());
        const QVariant v = soGravadas ? ler(sql) : os->Conexao().ExecSQLScalar(sql);
        return v.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    int contar(const QString& tabela) {
        return os->Conexao()
            .ExecSQLScalar(QStringLiteral(R"(select count(*) from "%1" where "CODSERV" = %2)")
                               .arg(tabela)
                               .arg(os->CodServ()))
            .toInt();
    }
    // Entries of an instalment as if it had been paid: a cheque, a bank and a cash entry.
    void lancamentos(int parcela) {
        const QVariantMap p{{QStringLiteral("c"), os->CodServ()}, {QStringLiteral("p"), parcela}};
        TDBConnection& c = os->Conexao();
        c.ExecSQL(
            QStringLiteral(R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", )"
                           R"("CODSERV", "PARCELA") values (1000 + :p, 1, :c, :p))"),
            p);
        c.ExecSQL(
            QStringLiteral(
                R"(insert into "ITEMCC" ("CODCC", "CODSERV", "PARCELA", "VALOR") values (1, :c, :p, 10))"),
            p);
        c.ExecSQL(
            QStringLiteral(
                R"(insert into "DESPCAIXA" ("N_CAIXA", "CODSERV", "PARCELA", "VALOR") values (1, :c, :p, 10))"),
            p);
    }
    int entradas() {
        return contar(QStringLiteral("CHCONTRECEBERCLIENTE")) + contar(QStringLiteral("ITEMCC")) +
               contar(QStringLiteral("DESPCAIXA"));
    }

    QList<ParcelaEmEdicao> vistas;
    std::function<void(ParcelaEmEdicao&)> aoEditar;
};

// The generator splits the services total (not the products) over the plan, each instalment open whatever the
// payment type, with no bank or cash entry; "&Cancelar" in the dialog only closes it.
TEST_F(RenovacaoTest, GeneratedInstalmentsAreOpenAndSplitTheServicesTotal) {
    auto& o = aluguel();
    aoEditar = [](ParcelaEmEdicao& p) { p.TipoPagto = QStringLiteral("cartao debito"); };
    talvex::services::EditarDadosParcela = [this](QWidget*, ParcelaEmEdicao& p) {
        vistas.append(p);
        aoEditar(p);
        return vistas.size() == 2 ? FechamentoParcela::Cancelada : FechamentoParcela::Confirmada;
    };
    ASSERT_TRUE(ren().CalcularParcelas());
    EXPECT_EQ(parcelas(),
              QStringList({QStringLiteral("1:01/03:33.3333:0"), QStringLiteral("2:31/03:33.3333:0"),
                           QStringLiteral("3:30/04:33.3333:0")}));
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[1].Parcela, 2);
    EXPECT_EQ(vistas[1].Valor, Currency(33.3333));
    TDBQuery& v = o.ZTVcto();
    for (v.First(); !v.Eof(); v.Next()) {
        EXPECT_EQ(v.FieldByName(QStringLiteral("NP")).AsInteger(), 0);
        EXPECT_EQ(v.FieldByName(QStringLiteral("PAGTOEFETIVADO")).AsString(), QStringLiteral("N"));
        EXPECT_EQ(v.FieldByName(QStringLiteral("TIPOPAGTO")).AsString(), QStringLiteral("CARTAO DEBITO"));
        EXPECT_EQ(v.FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("S"));
        EXPECT_EQ(v.FieldByName(QStringLiteral("CODCLI")).AsInteger(), 1);
        EXPECT_EQ(v.FieldByName(QStringLiteral("NF")).AsString(), QString::number(o.CodServ()));
    }
    EXPECT_EQ(entradas(), 0);
    // An order without a type divides the total instead.
    dialogos->Answer(mrYes);
    cab("TIPO_OS").Clear();
    ASSERT_TRUE(ren().CalcularParcelas());
    EXPECT_EQ(parcelas().first(), QStringLiteral("1:01/03:50:0"));
    // No payment form: the question still deletes them, and nothing is made.
    cab("CODFORMAPAGTO").Clear();
    dialogos->Answer(mrYes);
    EXPECT_FALSE(ren().CalcularParcelas());
    EXPECT_TRUE(parcelas().isEmpty());
}

// Every way an instalment goes removes its cheques and its bank and cash entries, open or paid: the
// regeneration, one deletion, the order's deletion (a renewal's: below).
TEST_F(RenovacaoTest, DeletedInstalmentsTakeTheirEntriesWithThem) {
    auto& o = aluguel();
    ASSERT_TRUE(ren().CalcularParcelas());
    lancamentos(2);
    dialogos->Answer(mrNo); // keeps them
    EXPECT_FALSE(ren().CalcularParcelas());
    EXPECT_EQ(parcelas().size(), 3);
    EXPECT_EQ(entradas(), 3);
    dialogos->Answer(mrYes);
    ASSERT_TRUE(ren().CalcularParcelas());
    EXPECT_EQ(parcelas().size(), 3);
    EXPECT_EQ(entradas(), 0);

    lancamentos(3);
    o.ZTVcto().Last();
    // Asked as every deletion is; a deletion that fails is said so and leaves the instalment and its entries.
    const auto regra = o.ZTVcto().BeforeDelete;
    o.ZTVcto().BeforeDelete = [](TDataSet&) { throw ERUVeException(QStringLiteral("falha simulada")); };
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(ren().ExcluirParcela());
    o.ZTVcto().BeforeDelete = regra;
    ASSERT_GE(dialogos->Shown().size(), 2u);
    const DialogRequest& pergunta = dialogos->Shown()[dialogos->Shown().size() - 2];
    EXPECT_EQ(pergunta.text + u'/' + pergunta.title, QStringLiteral("Confirma exclusão?/Atenção"));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Erro ao excluir: falha simulada"));
    EXPECT_EQ(parcelas().size(), 3);
    EXPECT_EQ(entradas(), 3);
    o.ZTVcto().Last();
    dialogos->Answer(mrYes);
    ASSERT_TRUE(ren().ExcluirParcela());
    EXPECT_EQ(parcelas().size(), 2);
    EXPECT_EQ(entradas(), 0);
    // The next one added by hand takes the number after the largest, not one already used by entries.
    ASSERT_TRUE(ren().IncluirParcela());
    EXPECT_EQ(parcelas().last(), QStringLiteral("3:10/03:100:0"));
    // The order deleted takes its renewals, its instalments and their entries.
    renovar();
    lancamentos(4);
    ASSERT_TRUE(salvar());
    const int cod = o.CodServ();
    dialogos->Answer(mrYes);
    ASSERT_TRUE(o.Excluir());
    for (const char* t : {"VCTOVENDA", "SERVICOS_RENOVACAO", "CHCONTRECEBERCLIENTE", "ITEMCC", "DESPCAIXA"})
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "%1" where "CODSERV" = %2)")
                          .arg(QString::fromLatin1(t))
                          .arg(cod))
                      .toInt(),
                  0)
            << t;
}

// An instalment added by hand is due on the expected end for the services total and stays open, cash too.
TEST_F(RenovacaoTest, HandAddedInstalmentIsDueOnTheExpectedEnd) {
    auto& o = aluguel();
    aoEditar = [](ParcelaEmEdicao& p) { p.TipoPagto = QStringLiteral("DINHEIRO"); };
    cab("CODCLI").Clear(); // the customer is chosen after the instalment
    ASSERT_TRUE(ren().IncluirParcela());
    EXPECT_EQ(parcelas(), QStringList(QStringLiteral("1:10/03:100:0")));
    EXPECT_EQ(o.ZTVcto().FieldByName(QStringLiteral("NP")).AsInteger(), 0);
    EXPECT_EQ(o.ZTVcto().FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("N"));
    EXPECT_EQ(entradas(), 0);
    // Saved with the order, with the order's customer.
    cab("CODCLI").SetAsInteger(3);
    ASSERT_TRUE(salvar());
    EXPECT_EQ(parcelas(true), QStringList(QStringLiteral("1:10/03:100:0")));
    EXPECT_EQ(ler(QStringLiteral(R"(select "CODCLI" from "VCTOVENDA" where "CODSERV" = %1)").arg(o.CodServ()))
                  .toInt(),
              3);
}

// The first renewal of an order expected back on 10 March runs from 11 March to 10 April, its instalment due
// on 10 April with its number; the expected end follows, and the next renewal starts the day after.
TEST_F(RenovacaoTest, RenewalAddsItsInstalmentAndMovesTheExpectedEnd) {
    auto& o = aluguel();
    ASSERT_TRUE(ren().IncluirRenovacao());
    EXPECT_EQ(rv("N_RENOVACAO").AsInteger(), 1);
    EXPECT_EQ(rv("DATA_INICIO").AsDateTime().date(), QDate(2026, 3, 11));
    EXPECT_EQ(rv("DATA_FIM").AsDateTime().date(), QDate(2026, 4, 10));
    EXPECT_EQ(rv("VALOR").AsCurrency(), Currency(100));
    ASSERT_TRUE(ren().GravarRenovacao());
    EXPECT_EQ(rv("qtdeDias").AsInteger(), 30);
    EXPECT_EQ(parcelas(), QStringList(QStringLiteral("1:10/04:100:1")));
    EXPECT_EQ(vistas.size(), 1); // shown in "Dados da Parcela"
    EXPECT_EQ(cab("DATAPREVENTREGA").AsDateTime().date(), QDate(2026, 4, 10));
    ASSERT_TRUE(ren().IncluirRenovacao());
    EXPECT_EQ(rv("N_RENOVACAO").AsInteger(), 2);
    EXPECT_EQ(rv("DATA_INICIO").AsDateTime().date(), QDate(2026, 4, 11));
    // Part of the edit, saved with the order; one still typed is written by the save.
    ASSERT_TRUE(salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = %1)")
                      .arg(o.CodServ()))
                  .toInt(),
              2);
    EXPECT_EQ(parcelas(true),
              QStringList({QStringLiteral("1:10/04:100:1"), QStringLiteral("2:11/05:100:2")}));
    EXPECT_EQ(cab("DATAPREVENTREGA").AsDateTime().date(), QDate(2026, 5, 11));
}

// A changed renewal moves its own instalment; once that is paid the change is refused and nothing moves.
TEST_F(RenovacaoTest, ChangedRenewalUpdatesItsOwnInstalmentUnlessPaid) {
    auto& o = aluguel();
    renovar();
    renovar();
    ren().ZQRenovacao().First();
    ren().ZQRenovacao().Edit();
    rv("DATA_FIM").SetAsDateTime(QDateTime(QDate(2026, 4, 15), QTime(0, 0)));
    rv("VALOR").SetAsCurrency(Currency(120.5));
    ASSERT_TRUE(ren().GravarRenovacao());
    EXPECT_EQ(parcelas(), QStringList({QStringLiteral("1:15/04:120.5:1"), QStringLiteral("2:11/05:100:2")}));
    EXPECT_EQ(vistas.size(), 2); // no new instalment to show

    o.Conexao().ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "NP" = 1, "PAGTOEFETIVADO" = 'S', )"
                                       R"("VALORPAGO" = "VALOR" where "CODSERV" = :c and "PARCELA" = 2)"),
                        {{QStringLiteral("c"), o.CodServ()}});
    ren().ZQRenovacao().Last();
    ren().ZQRenovacao().Edit();
    rv("VALOR").SetAsCurrency(Currency(1));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(ren().GravarRenovacao());
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("renovação Nº 2 já foi recebida")));
    EXPECT_EQ(parcelas().last(), QStringLiteral("2:11/05:100:2"));
    ren().ZQRenovacao().Last();
    EXPECT_EQ(rv("VALOR").AsCurrency(), Currency(100));
}

// Deleting renewal 2 deletes only its instalments (and their entries); the generator's stay and the expected
// end goes back to the end of the renewal now current; the instalment list shown is reloaded.
TEST_F(RenovacaoTest, DeletingARenewalTakesOnlyItsInstalments) {
    auto& o = aluguel();
    ASSERT_TRUE(ren().CalcularParcelas());
    renovar();
    renovar();
    renovar();
    ASSERT_EQ(parcelas().size(), 6);
    lancamentos(5);
    // Renewal 2's instalment is being typed in the grid when the renewal goes.
    o.ZTVcto().Locate(QStringLiteral("PARCELA"), 5);
    o.ZTVcto().Edit();
    o.ZTVcto().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("DIGITADA"));
    ren().ZQRenovacao().First();
    ren().ZQRenovacao().Next();
    ASSERT_EQ(rv("N_RENOVACAO").AsInteger(), 2);
    dialogos->Answer(mrYes);
    ASSERT_TRUE(ren().ExcluirRenovacao());
    EXPECT_EQ(parcelas(),
              QStringList({QStringLiteral("1:01/03:33.3333:0"), QStringLiteral("2:31/03:33.3333:0"),
                           QStringLiteral("3:30/04:33.3333:0"), QStringLiteral("4:10/04:100:1"),
                           QStringLiteral("6:11/06:100:3")}));
    EXPECT_EQ(entradas(), 0);
    EXPECT_EQ(o.ZTVcto().RecordCount(), 5);
    EXPECT_EQ(cab("DATAPREVENTREGA").AsDateTime().date(), QDate(2026, 6, 11));
    EXPECT_EQ(dialogos->Shown().back().text + u'/' + dialogos->Shown().back().title,
              QStringLiteral("Confirma exclusão?/Atenção"));

    // A deletion that fails is said as a deletion's failure and leaves the renewal with its instalment.
    ren().ZQRenovacao().BeforeDelete = [](TDataSet&) {
        throw ERUVeException(QStringLiteral("falha simulada"));
    };
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(ren().ExcluirRenovacao());
    ren().ZQRenovacao().BeforeDelete = nullptr;
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Erro ao excluir: falha simulada"));
    EXPECT_EQ(parcelas().size(), 5);
    EXPECT_EQ(ren().ZQRenovacao().RecordCount(), 2);
    EXPECT_EQ(cab("DATAPREVENTREGA").AsDateTime().date(), QDate(2026, 6, 11));
}

// On a browsed order each renewal change is committed at once, alone: what sits typed on the order row is
// not written, and another workstation editing the order keeps the renewal out.
TEST_F(RenovacaoTest, BrowsedOrderRenewalIsCommittedAlone) {
    auto& o = aluguel();
    const int cod = o.CodServ();
    ASSERT_TRUE(salvar());
    ASSERT_FALSE(o.Editando());
    o.ZTPrestServ().Edit();
    cab("OBS_OS").SetAsString(QStringLiteral("DIGITADO SEM ALTERAR"));
    renovar();
    const auto gravado = [&](const char* sql) { return ler(QString::fromLatin1(sql).arg(cod)); };
    EXPECT_EQ(gravado(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = %1)").toInt(), 1);
    EXPECT_EQ(parcelas(true), QStringList(QStringLiteral("1:10/04:100:1")));
    EXPECT_EQ(gravado(R"(select "DATAPREVENTREGA"::date from "SERVICOS" where "CODSERV" = %1)").toDate(),
              QDate(2026, 4, 10));
    EXPECT_TRUE(gravado(R"(select "OBS_OS" from "SERVICOS" where "CODSERV" = %1)").isNull());

    // Deleting the only renewal keeps the expected end and commits.
    dialogos->Answer(mrYes);
    ASSERT_TRUE(ren().ExcluirRenovacao());
    EXPECT_EQ(gravado(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = %1)").toInt(), 0);
    EXPECT_TRUE(parcelas(true).isEmpty());
    EXPECT_EQ(gravado(R"(select "DATAPREVENTREGA"::date from "SERVICOS" where "CODSERV" = %1)").toDate(),
              QDate(2026, 4, 10));

    talvex::services::PrestServDados outra(modulo->trabalho(), {QStringLiteral("BETO"), 1, 0});
    outra.UsarLocacao();
    outra.VinculaCodServ(cod);
    ASSERT_TRUE(outra.Alterar());
    ASSERT_TRUE(ren().IncluirRenovacao());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(ren().GravarRenovacao());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("OS em edição em outra estação!"));
    EXPECT_EQ(gravado(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = %1)").toInt(), 0);
}

// "&Finalizar OS": a finished order is reopened (saved with the save's questions); a rental whose expected
// end is not today is moved to today and left in editing; otherwise the dialog's choice is written.
TEST_F(RenovacaoTest, FinishingReopensOrAsksTheDate) {
    auto& o = aluguel();
    const int cod = o.CodServ();
    TDBQuery& l = o.ZTItemVenda();
    linha(123, QStringLiteral("2"));
    ASSERT_TRUE(salvar());
    o.Conexao().ExecSQL(
        QStringLiteral(R"(update "SERVICOS" set "STATUS" = 'FINALIZADO', "DATAFECHA" = now() )"
                       R"(where "CODSERV" = :c)"),
        {{QStringLiteral("c"), cod}});
    o.Conexao().Commit();
    o.VinculaCodServ(cod);
    int dialogo = 0;
    talvex::services::EscolherFinalizacao = [&](QWidget*) -> std::optional<EscolhaFinalizacao> {
        ++dialogo;
        return std::nullopt;
    };
    dialogos->Answer(mrNo);
    EXPECT_EQ(ren().FinalizarOS(), RenovacoesOS::TFinalizacao::fnNada);
    dialogos->Answer(mrYes); // back to "EM ABERTO"
    dialogos->Answer(mrNo);  // "Deseja incluir Financeiro?"
    EXPECT_EQ(ren().FinalizarOS(), RenovacoesOS::TFinalizacao::fnReaberta);
    EXPECT_FALSE(o.Editando());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" from "SERVICOS" where "CODSERV" = %1)").arg(cod)).toString(),
        QStringLiteral("EM ABERTO"));
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "DATAFECHA" from "SERVICOS" where "CODSERV" = %1)").arg(cod)).isNull());
    EXPECT_EQ(dialogo, 0);

    // Expected back on 10 March, not today: Yes moves it to today with the rows' days, and no dialog.
    dialogos->Answer(mrYes);
    EXPECT_EQ(ren().FinalizarOS(), RenovacoesOS::TFinalizacao::fnDataAtualizada);
    EXPECT_TRUE(o.Editando());
    EXPECT_EQ(cab("DATAPREVENTREGA").AsDateTime().date(), QDate::currentDate());
    l.First();
    EXPECT_EQ(l.FieldByName(QStringLiteral("QTDE_DIA")).AsInteger(),
              QDate(2026, 3, 1).daysTo(QDate::currentDate()));
    EXPECT_EQ(dialogo, 0);
    o.Cancelar();
    // No to the date question goes on to the dialog.
    dialogos->Answer(mrNo);
    EXPECT_EQ(ren().FinalizarOS(), RenovacoesOS::TFinalizacao::fnNada);
    EXPECT_EQ(dialogo, 1);
}

// The dialog's choice is written on the order of the document that asked, committed; another document's order
// is left as it is. No choice writes nothing; an empty date is today.
TEST_F(RenovacaoTest, FinishingDialogWritesThisDocumentsOrder) {
    auto& o = aluguel();
    cab("DATAPREVENTREGA").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    const int cod = o.CodServ();
    ASSERT_TRUE(salvar());
    talvex::services::PrestServDados outra(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    outra.UsarLocacao();
    ASSERT_GT(outra.Incluir(), 0);
    const int codOutra = outra.CodServ();
    outra.ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    outra.ZTPrestServ().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
    outra.ZTPrestServ().FieldByName(QStringLiteral("RUA")).SetAsString(QStringLiteral("OUTRA OBRA"));
    dialogos->Answer(mrNo);
    ASSERT_TRUE(outra.Salvar());

    struct Caso {
        std::optional<EscolhaFinalizacao> escolha;
        QString status;
        QDate data;
    };
    const QDate hoje = QDate::currentDate();
    for (const Caso& c :
         {Caso{std::nullopt, QStringLiteral("EM ABERTO"), QDate()},
          Caso{EscolhaFinalizacao{QStringLiteral("CANCELADO"), QDate()}, QStringLiteral("CANCELADO"), hoje},
          Caso{EscolhaFinalizacao{QStringLiteral("FINALIZADO"), QDate(2026, 3, 5)},
               QStringLiteral("FINALIZADO"), QDate(2026, 3, 5)}}) {
        talvex::services::EscolherFinalizacao = [&](QWidget*) { return c.escolha; };
        ren().FinalizarOS();
        const QString onde = QStringLiteral(R"( from "SERVICOS" where "CODSERV" = %1)");
        EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS")") + onde.arg(cod)).toString(), c.status);
        EXPECT_EQ(ler(QStringLiteral(R"(select "DATAFECHA"::date)") + onde.arg(cod)).toDate(), c.data);
        EXPECT_EQ(cab("STATUS").AsString(), c.status);
        EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS")") + onde.arg(codOutra)).toString(),
                  QStringLiteral("EM ABERTO"));
    }
}

// Both rental screens: "Calcular Parcelas" of their "Financeiro" tab while the order is edited, a renewal on
// the "Renovação" tab of the browsed order, and "&Finalizar OS" through the dialog, each fitting the laptop
// display with its command row.
TEST_F(RenovacaoTest, TheRentalScreensWorkTheirTabs) {
    for (int layout : {2, 4}) {
        SCOPED_TRACE(layout);
        std::unique_ptr<TfrmPrestServ2> doc;
        if (layout == 2)
            doc = std::make_unique<TfrmPrestServ2>(
                modulo->trabalho(), talvex::services::SessaoServicos{QStringLiteral("ANA"), 1, 0});
        else
            doc = std::make_unique<TfrmPrestServ4>(
                modulo->trabalho(), talvex::services::SessaoServicos{QStringLiteral("ANA"), 1, 0});
        doc->resize(1366, 740);
        EXPECT_LE(doc->minimumSizeHint().width(), 1366);
        EXPECT_LE(doc->minimumSizeHint().height(), 740);
        // One finishing button: "&Finalizar OS" in the standard one's place.
        EXPECT_TRUE(doc->BitBtn2->isVisibleTo(doc.get()));
        EXPECT_FALSE(doc->Tfrmprestserv::BitBtn2->isVisibleTo(doc.get()));
        auto& d = doc->Dados();
        doc->BitBtnIncluirClick();
        ASSERT_TRUE(d.Editando());
        const int cod = d.CodServ();
        TDBQuery& s = d.ZTPrestServ();
        s.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
        s.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        s.FieldByName(QStringLiteral("RUA")).SetAsString(QStringLiteral("RUA DA OBRA"));
        s.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(5);
        s.FieldByName(QStringLiteral("DATAPREVENTREGA"))
            .SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        s.FieldByName(QStringLiteral("TOTALSERV")).SetAsCurrency(Currency(90));
        EXPECT_EQ(doc->PageControl->indexOf(doc->TabFinanceiro), 2);
        EXPECT_EQ(doc->PageControl->tabText(doc->PageControl->indexOf(doc->TabRenovacao)),
                  QStringLiteral("Renovação"));
        EXPECT_FALSE(doc->BitBtn2->isEnabled());
        doc->BitBtnCalcParc->click();
        EXPECT_EQ(d.ZTVcto().RecordCount(), 3);
        // The promissory note's due date is typed on this tab, as on the standard one.
        doc->PageControl->setCurrentWidget(doc->TabFinanceiro);
        ASSERT_TRUE(doc->DBEdit23->isVisibleTo(doc.get()));
        EXPECT_TRUE(doc->DBEdit23->isEnabled());
        doc->DBEdit23->setText(QStringLiteral("20/03/2026"));
        emit doc->DBEdit23->textEdited(doc->DBEdit23->text());
        doc->DBEdit23->Binding().FocusLeft();
        doc->BitBtnSalvarClick();
        ASSERT_FALSE(d.Editando());
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODSERV" = %1)").arg(cod)).toInt(),
            3);
        EXPECT_EQ(ler(QStringLiteral(R"(select "VCTO_DUPLICATA"::date from "SERVICOS" where "CODSERV" = %1)")
                          .arg(cod))
                      .toDate(),
                  QDate(2026, 3, 20));
        EXPECT_FALSE(doc->DBEdit23->isEnabled());

        doc->PageControl->setCurrentWidget(doc->TabRenovacao);
        ASSERT_TRUE(doc->btnIncluirRenovacao->isEnabled());
        doc->btnIncluirRenovacao->click();
        doc->btnGravarRenovacao->click();
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = %1)").arg(cod))
                .toInt(),
            1);
        EXPECT_EQ(doc->DBGridRenovacao->model()->data(doc->DBGridRenovacao->model()->index(0, 3)).toString(),
                  QStringLiteral("30"));
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"); pasta && layout == 2) {
            doc->btnIncluirRenovacao->click();
            doc->btnGravarRenovacao->click();
            doc->show();
            QApplication::processEvents();
            doc->grab().save(
                QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_l2_renovacao.png")));
            doc->PageControl->setCurrentWidget(doc->TabFinanceiro);
            QApplication::processEvents();
            doc->grab().save(
                QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_l2_financeiro.png")));
        }

        // The renewal moved the expected end away from today: the date question, answered No, then the
        // dialog.
        talvex::services::EscolherFinalizacao = [](QWidget*) {
            return std::optional<EscolhaFinalizacao>(
                EscolhaFinalizacao{QStringLiteral("FINALIZADO"), QDate(2026, 3, 5)});
        };
        ASSERT_TRUE(doc->BitBtn2->isEnabled());
        dialogos->Answer(mrNo);
        doc->BitBtn2->click();
        EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "SERVICOS" where "CODSERV" = %1)").arg(cod))
                      .toString(),
                  QStringLiteral("FINALIZADO"));
        EXPECT_EQ(s.FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("FINALIZADO"));
    }
}

// The instalment grid's "Tipo Pagto" is picked from its list (or typed, in upper case) and posted through
// the instalment's rules; after instalments are made the focus goes to "Total Geral:".
TEST_F(RenovacaoTest, InstalmentGridPicksThePaymentTypeAndTheFocusGoesToTheTotal) {
    TfrmPrestServ2 doc(modulo->trabalho(), talvex::services::SessaoServicos{QStringLiteral("ANA"), 1, 0});
    doc.resize(1366, 740);
    doc.show();
    auto& d = doc.Dados();
    doc.BitBtnIncluirClick();
    ASSERT_TRUE(d.Editando());
    TDBQuery& s = d.ZTPrestServ();
    s.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(5);
    s.FieldByName(QStringLiteral("TOTALSERV")).SetAsCurrency(Currency(90));
    doc.PageControl->setCurrentWidget(doc.TabFinanceiro);
    doc.btnIncluirParcela->click();
    ASSERT_EQ(d.ZTVcto().RecordCount(), 1);
    EXPECT_EQ(doc.focusWidget(), doc.lblTotalGeral);

    TDBGrid* g = doc.DBGridParcelas;
    const int col = colunaDoTitulo(*g->model(), QStringLiteral("Tipo Pagto"));
    ASSERT_GE(col, 0);
    const QModelIndex celula = g->model()->index(0, col);
    QAbstractItemDelegate* editor = g->itemDelegateForIndex(celula);
    struct Caso {
        QString escolha; // an entry of the list, or a text typed over it
        bool daLista;
        QString tipo, cartao;
    };
    for (const Caso& c :
         {Caso{QStringLiteral("CARTAO CREDITO"), true, QStringLiteral("CARTAO CREDITO"), QStringLiteral("S")},
          Caso{QString(), true, QString(), QStringLiteral("N")},
          Caso{QStringLiteral("carne"), false, QStringLiteral("CARNE"), QStringLiteral("N")}}) {
        SCOPED_TRACE(c.escolha.toStdString());
        doc.btnAlterarParcela->click();
        std::unique_ptr<QWidget> w(editor->createEditor(g->viewport(), QStyleOptionViewItem(), celula));
        auto* combo = qobject_cast<QComboBox*>(w.get());
        ASSERT_NE(combo, nullptr);
        QStringList itens;
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i);
        EXPECT_EQ(itens, (QStringList{QStringLiteral("BOLETO"), QStringLiteral("CARNE"),
                                      QStringLiteral("CARTAO DEBITO"), QStringLiteral("CARTAO CREDITO"),
                                      QString()}));
        editor->setEditorData(combo, celula);
        if (c.daLista)
            combo->setCurrentIndex(combo->findText(c.escolha));
        else
            combo->setEditText(c.escolha);
        editor->setModelData(combo, g->model(), celula);
        doc.btnGravarParcela->click();
        EXPECT_EQ(d.Conexao()
                      .ExecSQLScalar(QStringLiteral(R"(select concat("TIPOPAGTO", '/', "CARTAO") from )"
                                                    R"("VCTOVENDA" where "CODSERV" = :c)"),
                                     {{QStringLiteral("c"), d.CodServ()}})
                      .toString(),
                  c.tipo + QLatin1Char('/') + c.cartao);
    }
    // The amount of a received instalment is that of its entries: not typed over in the grid.
    const QModelIndex valor = g->model()->index(0, colunaDoTitulo(*g->model(), QStringLiteral("Valor")));
    for (const bool recebida : {false, true}) {
        SCOPED_TRACE(recebida);
        d.Conexao().ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "NP" = :np where "CODSERV" = :c)"),
                            {{QStringLiteral("np"), recebida ? 1 : 0}, {QStringLiteral("c"), d.CodServ()}});
        d.ZTVcto().Refresh();
        doc.btnAlterarParcela->click();
        EXPECT_EQ(bool(g->model()->flags(valor) & Qt::ItemIsEditable), !recebida);
        EXPECT_TRUE(g->model()->flags(celula) & Qt::ItemIsEditable);
        doc.btnCancelarParcela->click();
    }
    // Other columns set on the grid later do not keep the list's editor.
    g->Model()->SetColumns({{QStringLiteral("PARCELA"), QStringLiteral("Parc.")},
                            {QStringLiteral("VCTO"), QStringLiteral("Vencimento")},
                            {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    EXPECT_EQ(g->itemDelegateForColumn(col), nullptr);

    doc.DBGridParcelas->setFocus();
    dialogos->Answer(mrYes); // the instalments present are deleted
    doc.BitBtnCalcParc->click();
    EXPECT_EQ(d.ZTVcto().RecordCount(), 3);
    EXPECT_EQ(doc.focusWidget(), doc.lblTotalGeral);
}

// A renewal typed on a browsed order and not posted is asked about before the order is left in any way:
// Yes posts it (a refused post keeps the order), No drops it, Cancel stays with it as typed. Nothing typed,
// nothing is asked.
TEST_F(RenovacaoTest, ATypedRenewalIsAskedAboutBeforeTheOrderIsLeft) {
    aluguel();
    ASSERT_TRUE(salvar());
    const int a = os->CodServ();
    aluguel();
    ASSERT_TRUE(salvar());
    const int b = os->CodServ();
    os.reset();

    enum Via { busca, lista, incluir, finalizar, aba, fechar, abaDoPrograma };
    struct Caso {
        Via via;
        bool digitada;
        std::optional<TModalResult> resposta;
        bool semDataFim; // the post is refused
        bool sai;        // the order was left (or the list closed)
        int gravadas;    // renewals of the order committed
    };
    const std::optional<TModalResult> nada;
    for (const Caso& c :
         {Caso{busca, false, nada, false, true, 0}, Caso{busca, true, mrCancel, false, false, 0},
          Caso{busca, true, mrYes, false, true, 1}, Caso{busca, true, mrYes, true, false, 0},
          Caso{lista, true, mrNo, false, true, 0}, Caso{lista, true, mrCancel, false, false, 0},
          Caso{incluir, true, mrYes, false, true, 1}, Caso{incluir, true, mrCancel, false, false, 0},
          Caso{finalizar, true, mrCancel, false, false, 0}, Caso{aba, true, mrCancel, false, false, 0},
          Caso{aba, true, mrNo, false, true, 0}, Caso{fechar, true, mrCancel, false, false, 0},
          Caso{fechar, true, mrNo, false, true, 0}, Caso{abaDoPrograma, true, mrYes, false, true, 1},
          Caso{abaDoPrograma, true, mrCancel, false, false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "via " << c.via << " resposta " << (c.resposta ? int(*c.resposta) : -1));
        s_db->exec(QStringLiteral(R"(DELETE FROM "SERVICOS_RENOVACAO"; DELETE FROM "VCTOVENDA")"));
        TfrmConsPrestServ2 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
        TfrmPrestServ2& doc = tela.Documento();
        auto& d = doc.Dados();
        RenovacoesOS& r = d.Renovacoes();
        tela.PageControl1->setCurrentWidget(tela.TabCadastro);
        d.VinculaCodServ(a);
        doc.AtualizarTela();
        ASSERT_EQ(d.CodServ(), a);
        if (c.digitada) {
            ASSERT_TRUE(r.IncluirRenovacao());
            if (c.semDataFim)
                r.ZQRenovacao().FieldByName(QStringLiteral("DATA_FIM")).Clear();
        }
        EXPECT_EQ(doc.EmEdicao(), c.digitada);
        const int mensagens = int(dialogos->Messages().size());
        if (c.resposta)
            dialogos->Answer(*c.resposta);
        if (c.semDataFim)
            dialogos->Answer(mrOk);
        bool saiu = false;
        switch (c.via) {
        case busca: {
            doc.rgConsulta->setCurrentIndex(0);
            doc.Edit2->setText(QString::number(b));
            QFocusEvent sair(QEvent::FocusOut);
            QApplication::sendEvent(doc.Edit2, &sair);
            saiu = d.CodServ() == b;
            break;
        }
        case lista:
            tela.LocalizaCadastro(b);
            saiu = d.CodServ() == b;
            break;
        case incluir:
            doc.BitBtnIncluir->click();
            saiu = d.Editando();
            break;
        case finalizar: // staying asks nothing more
            doc.BitBtn2->click();
            saiu = dialogos->Messages().size() > mensagens + 1;
            break;
        case aba:
            tela.PageControl1->setCurrentWidget(tela.TabConsulta);
            saiu = tela.PageControl1->currentWidget() == tela.TabConsulta;
            break;
        case fechar:
            saiu = tela.close();
            break;
        case abaDoPrograma:
            saiu = talvex::ui::ConfirmarFechamento(&tela);
            break;
        }
        EXPECT_EQ(saiu, c.sai);
        const QStringList ditas = dialogos->Messages().mid(mensagens);
        if (c.resposta) {
            ASSERT_FALSE(ditas.isEmpty());
            EXPECT_EQ(ditas.first(), QStringLiteral("Salvar as alterações?"));
        } else {
            EXPECT_TRUE(ditas.isEmpty()) << ditas.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = %1)").arg(a))
                .toInt(),
            c.gravadas);
        if (c.gravadas)
            EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODSERV" = %1 and )"
                                         R"("N_RENOVACAO_VCTO" = 1)")
                              .arg(a))
                          .toInt(),
                      1);
        // Staying keeps the renewal as typed on the same order.
        if (!c.sai && c.digitada) {
            EXPECT_EQ(d.CodServ(), a);
            EXPECT_TRUE(r.RenovacaoPendente());
            // The document's own ways show the renewal asked about.
            if (c.via != lista && c.via != abaDoPrograma)
                EXPECT_EQ(doc.PageControl->currentWidget(), doc.TabRenovacao);
        }
        if (d.Editando())
            d.Cancelar();
        r.DescartarRenovacao();
    }
}

} // namespace
} // namespace talvex::test
