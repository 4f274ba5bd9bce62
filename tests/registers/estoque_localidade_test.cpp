#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/estoque_localidade.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_dialogos.h"
#include "registers/frm_produto_satelites.h"
#include "satelites_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

using talvex::registers::ConfigProduto;
using talvex::registers::ERegistroProduto;
using talvex::registers::EstoqueLocalidadeDados;
using talvex::registers::FiltroLocalidade;

namespace {

class EstoqueLocalidadeTest : public talvex::test::SatelitesTeste {
protected:
    void SetUp() override {
        SatelitesTeste::SetUp();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "ESTOQUE", "REF_CODFORN") VALUES )"
            R"((1, 'CAFE TORRADO', 10, 'O''B-1'), (2, 'ACUCAR', 3, 'X2'), (3, 'SAL', 0, NULL))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "ESTOQUE_LOCALIDADE" ("ID_ESTOQUE_LOCALIDADE", )"
                           R"("DESCRICAO_LOCALIDADE") VALUES (1, 'LOJA'), (2, 'DEPOSITO'), (3, 'VITRINE'))"));
        s_db->exec(QStringLiteral(
            R"(SELECT setval(pg_get_serial_sequence('"ESTOQUE_LOCALIDADE"', 'ID_ESTOQUE_LOCALIDADE'), 3))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_PRODUTO", "ID_ESTOQUE_LOCALIDADE", "QTDE", "QTDE_MINIMA") )"
            R"(VALUES (1, 1, 6, 2), (1, 2, 4, 5), (2, 1, 3, 0), (3, 1, 0, 0))"));
        config.EstoquePorLocalidade = true;
        d = dados(config);
        e = std::make_unique<EstoqueLocalidadeDados>(*d);
        e->PesquisarLocalidade();
    }
    TDBQuery& linhaDe(int localidade) {
        TDBQuery& q = e->EstoqueProduto();
        EXPECT_TRUE(q.Locate(QStringLiteral("ID_ESTOQUE_LOCALIDADE"), localidade));
        return q;
    }
    static QString estoqueDe(int produto, int localidade) {
        return texto(QStringLiteral(R"(select trim_scale("QTDE")::text from "ESTOQUE_PRODUTO" where )"
                                    R"("ID_PRODUTO" = %1 and "ID_ESTOQUE_LOCALIDADE" = %2)")
                         .arg(produto)
                         .arg(localidade));
    }
    static QString historico() {
        return texto(
            QStringLiteral(R"(select COALESCE("HIST_ESTOQUE", '') from "CADPROD" where "CODPROD" = 1)"));
    }
    ConfigProduto config;
    std::unique_ptr<talvex::registers::ProdutoDados> d;
    std::unique_ptr<EstoqueLocalidadeDados> e;
};

TEST_F(EstoqueLocalidadeTest, TheLocationsNeverHoldMoreThanTheMainStock) {
    e->AbrirEstoqueProduto(1);
    TDBQuery& q = linhaDe(1);
    q.Edit();
    q.FieldByName(QStringLiteral("QTDE")).SetAsFloat(7);
    try {
        e->PostarEstoque(q);
        FAIL() << "7 + 4 over a main stock of 10 was accepted";
    } catch (const ERegistroProduto& x) {
        EXPECT_TRUE(x.Aviso);
        EXPECT_EQ(
            x.Message(),
            QString::fromUtf8("Qtde do estoque principal não pode ser menor que o total de localidades!"));
    }
    EXPECT_EQ(q.State(), TDataSetState::dsEdit); // neither written nor cancelled
    EXPECT_EQ(estoqueDe(1, 1), QStringLiteral("6"));
    EXPECT_EQ(historico(), QString());

    q.FieldByName(QStringLiteral("QTDE")).SetAsFloat(6);
    e->PostarEstoque(q);
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(
        historico().contains(QString::fromUtf8(" ALTERAÇÃO - LOJA - QTDE: 6,00  ESTOQUE PRINCIPAL: 10")))
        << historico().toStdString();

    // The rows already add up to the main stock: a new row is refused for any positive quantity.
    e->IncluirEstoqueProduto(1, 3, QStringLiteral("VITRINE"));
    e->EstoqueProduto().FieldByName(QStringLiteral("QTDE")).SetAsFloat(0.5);
    EXPECT_THROW(e->PostarEstoque(e->EstoqueProduto()), ERegistroProduto);
    e->EstoqueProduto().FieldByName(QStringLiteral("QTDE")).SetAsFloat(0);
    e->PostarEstoque(e->EstoqueProduto());
    EXPECT_EQ(estoqueDe(1, 3), QStringLiteral("0"));
    EXPECT_TRUE(historico().contains(QString::fromUtf8(" INCLUSÃO - VITRINE - QTDE: 0,00")));
    EXPECT_TRUE(historico().contains(d->Usuario()));
}

TEST_F(EstoqueLocalidadeTest, TheHistoryLineAndTheRowAreWrittenTogetherOrNotAtAll) {
    e->AbrirEstoqueProduto(1);
    e->IncluirEstoqueProduto(1, 3, QStringLiteral("VITRINE"));
    e->EstoqueProduto().FieldByName(QStringLiteral("QTDE")).SetAsFloat(0);
    // Beyond what the column keeps: the row cannot be written after the history line was.
    e->EstoqueProduto().FieldByName(QStringLiteral("QTDE_MINIMA")).SetAsFloat(1e13);
    try {
        e->PostarEstoque(e->EstoqueProduto());
        FAIL() << "an overflowing row was written";
    } catch (const ERegistroProduto& x) {
        EXPECT_TRUE(x.Message().startsWith(QStringLiteral("Erro ao salvar: "))) << x.Message().toStdString();
    }
    EXPECT_EQ(historico(), QString());
    EXPECT_EQ(
        numero(QStringLiteral(R"(select count(*) from "ESTOQUE_PRODUTO" where "ID_ESTOQUE_LOCALIDADE" = 3)")),
        0);
    // The session is usable again and a sound row goes through with its line.
    e->EstoqueProduto().FieldByName(QStringLiteral("QTDE_MINIMA")).SetAsFloat(1);
    e->PostarEstoque(e->EstoqueProduto());
    EXPECT_EQ(estoqueDe(1, 3), QStringLiteral("0"));
    EXPECT_EQ(historico().count(QStringLiteral("VITRINE")), 1);
}

TEST_F(EstoqueLocalidadeTest, TheProductsOfALocationAreSearchedWithBoundTexts) {
    const struct {
        const char* nome;
        FiltroLocalidade filtro;
        const char* texto;
        bool somenteEstoque, somenteMinimo;
        const char* produtos;
    } casos[] = {
        {"all", FiltroLocalidade::Descricao, "", false, false, "2,1,3"},
        {"description", FiltroLocalidade::Descricao, "CAF", false, false, "1"},
        {"code, digits only", FiltroLocalidade::Codigo, "x2y", false, false, "2"},
        {"code without digits", FiltroLocalidade::Codigo, "abc", false, false, ""},
        {"reference with a quote", FiltroLocalidade::Referencia, "O'B-1", false, false, "1"},
        {"quote in a description", FiltroLocalidade::Descricao, "' or ''='", false, false, ""},
        {"only stock", FiltroLocalidade::Descricao, "", true, false, "2,1"},
        {"only at minimum", FiltroLocalidade::Descricao, "", false, true, "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        e->CarregarEstoqueLocalidade(1, c.filtro, QString::fromUtf8(c.texto), c.somenteEstoque,
                                     c.somenteMinimo);
        QStringList r;
        TDBQuery& q = e->ProdutosLocalidade();
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, QStringLiteral("ID_PRODUTO")).toString();
        EXPECT_EQ(r.join(u','), QString::fromLatin1(c.produtos));
    }
    // A row edited at the location is checked against its product's main stock too.
    e->CarregarEstoqueLocalidade(1, FiltroLocalidade::Codigo, QStringLiteral("2"), false, false);
    TDBQuery& q = e->ProdutosLocalidade();
    q.Edit();
    q.FieldByName(QStringLiteral("QTDE")).SetAsFloat(4);
    EXPECT_THROW(e->PostarEstoque(q), ERegistroProduto);
    q.FieldByName(QStringLiteral("QTDE")).SetAsFloat(2);
    e->PostarEstoque(q);
    EXPECT_EQ(estoqueDe(2, 1), QStringLiteral("2"));
}

TEST_F(EstoqueLocalidadeTest, LocationsAreKeptInUpperCaseAndSearchedByAnyPart) {
    TDBQuery& l = e->Localidades();
    l.Append();
    l.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE")).SetAsString(QStringLiteral("quiosque d'água"));
    e->SalvarLocalidade();
    EXPECT_EQ(texto(QStringLiteral(R"(select "DESCRICAO_LOCALIDADE" from "ESTOQUE_LOCALIDADE" where )"
                                   R"("ID_ESTOQUE_LOCALIDADE" > 3)")),
              QString::fromUtf8("QUIOSQUE D'ÁGUA"));
    e->PesquisarLocalidade(QStringLiteral("D'Á"));
    ASSERT_EQ(l.RecordCount(), 1);
    e->PesquisarLocalidade(QStringLiteral("OS"));
    EXPECT_EQ(l.RecordCount(), 2); // DEPOSITO, QUIOSQUE
    e->ExcluirLocalidade();
    EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "ESTOQUE_LOCALIDADE")")), 3);
}

TEST_F(EstoqueLocalidadeTest, ZeroingALocationTouchesOnlyItsRows) {
    e->ZerarEstoqueLocalidade(1);
    EXPECT_EQ(
        texto(QStringLiteral(
            R"(select string_agg(concat("ID_PRODUTO", ':', "ID_ESTOQUE_LOCALIDADE", '=', )"
            R"(trim_scale("QTDE")), ',' order by "ID_PRODUTO", "ID_ESTOQUE_LOCALIDADE") from "ESTOQUE_PRODUTO")")),
        QStringLiteral("1:1=0,1:2=4,2:1=0,3:1=0"));
    EXPECT_EQ(
        texto(QStringLiteral(R"(select trim_scale("ESTOQUE")::text from "CADPROD" where "CODPROD" = 1)")),
        QStringLiteral("10"));
    EXPECT_EQ(historico(), QString());
}

TEST_F(EstoqueLocalidadeTest, TheLogCoversWholeDaysAndMovesWithoutALocation) {
    s_db->exec(QStringLiteral(
        "INSERT INTO log_produto (data, operador, tipo_crud, origem, id_origem, id_estoque_localidade, qtde, "
        "id_produto) VALUES "
        "(current_date + time '00:00:00', 'ANA', 0, 'VENDA', 5, 1, 1, 1), "
        "(current_date + time '23:59:30', 'ANA', 2, 'OS', 6, 0, 2, 1), "
        "(current_date - 1 + time '12:00', 'BIA', 4, 'SQL', 0, 2, 3, 1), "
        "(current_date - 40 + time '12:00', 'BIA', 0, 'VENDA', 7, 1, 4, 1), "
        "(current_date + time '10:00', 'BIA', 0, 'VENDA', 8, 1, 5, 2)"));
    const QDate hoje = QDate::currentDate();
    const struct {
        const char* nome;
        QDate de, ate;
        const char* localidade;
        int operacao;
        const char* esperado; // origin ids, newest first, with the operation text
    } casos[] = {
        {"one day", hoje, hoje, "", 5, "6 Alteração,5 Inclusão"},
        {"one location", hoje, hoje, "LOJ", 5, "5 Inclusão"},
        {"SQL", hoje.addDays(-30), hoje, "", 4, "0 "},
        {"an operation", hoje.addDays(-60), hoje, "", 0, "5 Inclusão,7 Inclusão"},
        {"yesterday", hoje.addDays(-1), hoje.addDays(-1), "DEPOSITO", 5, "0 "},
        {"a quote in the location", hoje.addDays(-60), hoje, "'", 5, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        e->CarregarLogProduto(1, c.de, c.ate, QString::fromUtf8(c.localidade), c.operacao);
        QStringList r;
        TDBQuery& q = e->LogProduto();
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, QStringLiteral("id_origem")).toString() + u' ' +
                     q.ValueAt(i, QStringLiteral("tpCrud")).toString();
        EXPECT_EQ(r.join(u','), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(EstoqueLocalidadeDados::DataDoCampo(QStringLiteral("31/02/2026")), QDate::currentDate());
    EXPECT_EQ(EstoqueLocalidadeDados::DataDoCampo(QStringLiteral("05/03/2026")), QDate(2026, 3, 5));
}

TEST_F(EstoqueLocalidadeTest, TheRegisterInsertsARowThroughTheLocationDialog) {
    TFrmProduto tela(sessao, config);
    tela.PesquisarProdutos();
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 3));
    auto& s = *tela.Satelites;
    tela.PageControl1->setCurrentWidget(tela.tsCadastro);
    tela.PageControl2->setCurrentWidget(s.tsEstoqueProduto);
    EXPECT_EQ(s.Estoque->EstoqueProduto().RecordCount(), 1);
    s.AbrirConsultaLocalidade = [](TFrmProduto& t) {
        TFrmConsultaEstoqueLocalidade dialogo(&t);
        ASSERT_TRUE(t.Satelites->Estoque->Localidades().Locate(QStringLiteral("DESCRICAO_LOCALIDADE"),
                                                               QStringLiteral("DEPOSITO")));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialogo.dbgLocalidade, &enter);
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    };
    s.navEstoqueProduto.Incluir->click();
    s.AbrirConsultaLocalidade = nullptr;
    TDBQuery& q = s.Estoque->EstoqueProduto();
    ASSERT_EQ(q.State(), TDataSetState::dsInsert);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE")).AsString(), QStringLiteral("DEPOSITO"));
    q.FieldByName(QStringLiteral("QTDE")).SetAsFloat(1);
    dialogos->Answer(mrOk);
    s.navEstoqueProduto.Salvar->click(); // 1 over a main stock of 0
    EXPECT_EQ(dialogos->Messages().last(),
              QString::fromUtf8("Qtde do estoque principal não pode ser menor que o total de localidades!"));
    q.FieldByName(QStringLiteral("QTDE")).SetAsFloat(0);
    s.navEstoqueProduto.Salvar->click();
    EXPECT_EQ(estoqueDe(3, 2), QStringLiteral("0"));

    // "Zerar Estoque Localidade" asks first.
    tela.PageControl1->setCurrentWidget(s.tsEstoqueLocalidade);
    ASSERT_TRUE(s.Estoque->Localidades().Locate(QStringLiteral("ID_ESTOQUE_LOCALIDADE"), 1));
    dialogos->Answer(mrNo);
    s.btnZerarEstoqueLocalidade->click();
    EXPECT_EQ(estoqueDe(1, 1), QStringLiteral("6"));
    dialogos->Answer(mrYes);
    s.btnZerarEstoqueLocalidade->click();
    EXPECT_EQ(estoqueDe(1, 1), QStringLiteral("0"));
    EXPECT_EQ(dialogos->Shown().back().title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(s.Estoque->ProdutosLocalidade().RecordCount(), 3); // searched again
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1280, 760);
        tela.show();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("estoque_localidade.png")));
    }
}

TEST_F(EstoqueLocalidadeTest, TheHistoryPageShowsTheLastThirtyDaysAndFollowsItsFilters) {
    s_db->exec(QStringLiteral(
        "INSERT INTO log_produto (data, operador, tipo_crud, origem, id_origem, id_estoque_localidade, qtde, "
        "id_produto) VALUES (localtimestamp, 'ANA', 2, 'VENDA', 5, 1, 1, 1), "
        "(current_date - 40 + time '12:00', 'BIA', 0, 'VENDA', 7, 2, 4, 1)"));
    TFrmProduto tela(sessao, config);
    tela.PesquisarProdutos();
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 1));
    auto& s = *tela.Satelites;
    tela.PageControl1->setCurrentWidget(tela.tsCadastro);
    tela.PageControl2->setCurrentWidget(tela.tsHistorico);
    const auto origens = [&] {
        QStringList r;
        const TDBQuery& q = s.Estoque->LogProduto();
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, QStringLiteral("id_origem")).toString();
        return r.join(u',');
    };
    EXPECT_EQ(s.edtDataInicial->text(),
              QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(origens(), QStringLiteral("5"));
    s.dtpInicial->setDate(QDate::currentDate().addDays(-60)); // the picker fills its field
    EXPECT_EQ(origens(), QStringLiteral("5,7"));
    s.cbxLocalidade->setCurrentText(QStringLiteral("DEPOSITO"));
    EXPECT_EQ(origens(), QStringLiteral("7"));
    s.cbxOperacao->setCurrentIndex(2); // "Alteração"
    EXPECT_EQ(origens(), QString());
    s.cbxLocalidade->setCurrentIndex(-1);
    EXPECT_EQ(origens(), QStringLiteral("5"));
    s.edtDataFinal->clear(); // an empty field leaves the list as it is
    EXPECT_EQ(origens(), QStringLiteral("5"));
}

TEST_F(EstoqueLocalidadeTest, TheUserGroupCannotChangeStockWhenTheCompanyBlocksIt) {
    talvex::test::RolesDeTeste papeis(*s_db);
    const talvex::registers::SessaoBanco operador =
        SatelitesTeste::operador(papeis, QStringLiteral("operador_est"));
    for (bool bloquear : {false, true}) {
        SCOPED_TRACE(bloquear ? "blocked" : "free");
        config.BloquearEstoqueUsuario = bloquear;
        TFrmProduto tela(operador, config);
        tela.PesquisarProdutos();
        ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 1));
        auto& s = *tela.Satelites;
        EXPECT_EQ(s.navEstoqueProduto.Painel->isEnabled(), !bloquear);
        EXPECT_EQ(s.navLocalidade.Painel->isEnabled(), !bloquear);
        EXPECT_EQ(s.navProdutosLocalidade.Painel->isEnabled(), !bloquear);
        EXPECT_EQ(s.btnZerarEstoqueLocalidade->isHidden(), bloquear);
        tela.PageControl1->setCurrentWidget(tela.tsCadastro);
        tela.PageControl2->setCurrentWidget(s.tsEstoqueProduto);
        const QString linhas =
            QStringLiteral(R"(select count(*) from "ESTOQUE_PRODUTO" where "ID_PRODUTO" = 1)");
        const int antes = numero(linhas);
        ASSERT_EQ(s.Estoque->EstoqueProduto().RecordCount(), antes);
        QKeyEvent ctrlDel(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(s.dbgEstoqueProduto, &ctrlDel);
        EXPECT_EQ(numero(linhas), bloquear ? antes : antes - 1);
    }
    // An administrator is never blocked.
    config.BloquearEstoqueUsuario = true;
    TFrmProduto tela(sessao, config);
    EXPECT_TRUE(tela.Satelites->navEstoqueProduto.Painel->isEnabled());
}

} // namespace
