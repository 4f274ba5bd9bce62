// The service-order screen driven offscreen, and a plain user's orders under the rights the users screen
// gives.
#include "../app/users_fixture.h"
#include "../fiscaltables/screen_driver.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_selecao.h"
#include "services/frm_imp_servicos.h"
#include "services/importa_servicos.h"
#include "servicos_fixture.h"
#include <QKeyEvent>
#include <QTimer>

#include "platform/ui/db_controls.h"
#include "services/frm_prestserv.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace talvex::test {
namespace {

class TelaServicosTest : public ServicosTest {
protected:
    static void digitar(QLineEdit* e, const QString& texto) {
        QFocusEvent entrar(QEvent::FocusIn);
        QApplication::sendEvent(e, &entrar);
        e->clear();
        e->insert(texto);
        QFocusEvent sair(QEvent::FocusOut);
        QApplication::sendEvent(e, &sair);
    }
    static TField& cabDe(Tfrmprestserv& t, const char* nome) {
        return t.Dados().ZTPrestServ().FieldByName(QString::fromLatin1(nome));
    }
    // The login of the group "user" that an administrator makes on the users screen, connected.
    std::unique_ptr<TDBConnection> usuarioComum(RolesDeTeste& roles, const QString& papel) {
        const QString senha = QStringLiteral("Oficina#2026");
        usuarioPelaTela(roles, papel + QStringLiteral("_adm"), papel, senha, QStringLiteral("user"));
        return conectarComo(*s_db, papel, senha);
    }
    // A new order of customer 1 and seller 7, not saved yet; its number.
    static int novaOrdem(talvex::services::PrestServDados& d) {
        const int cod = d.Incluir();
        d.ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
        d.ZTPrestServ().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        return cod;
    }
};

// An order with a vehicle, product and service rows typed on the screen: the totals follow, the save takes
// the stock out once and the buttons follow the state; the screen fits the smallest display.
TEST_F(TelaServicosTest, AnOrderTypedOnTheScreenIsSavedWithItsStock) {
    Tfrmprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 700);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 700);
    EXPECT_FALSE(tela.BitBtnSalvar->isEnabled());
    tela.BitBtnIncluir->click();
    EXPECT_TRUE(tela.BitBtnSalvar->isEnabled());
    EXPECT_FALSE(tela.BitBtnIncluir->isEnabled());
    EXPECT_TRUE(tela.EmEdicao());
    digitar(tela.MaskEditPLACA, QStringLiteral("abc1d23"));
    EXPECT_EQ(cabDe(tela, "CODCLI").AsInteger(), 1);
    EXPECT_EQ(cabDe(tela, "CODVEICULO").AsInteger(), 1);
    digitar(tela.DBEditFunc, QStringLiteral("7"));
    // An employee code left empty asks the picker; its pick is the mechanic.
    int perguntas = 0;
    Tfrmprestserv::EscolherFuncionario = [&](QWidget*) { return ++perguntas, 7; };
    digitar(tela.DBEditMec, QString());
    Tfrmprestserv::EscolherFuncionario = nullptr;
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(cabDe(tela, "CODMECAN").AsInteger(), 7);
    for (const auto& [codigo, qtde] : {std::pair{"42", "3"}, std::pair{"44", "2"}, std::pair{"123", "1"}}) {
        digitar(tela.EditCodigo, QString::fromLatin1(codigo));
        digitar(tela.EditQtde, QString::fromLatin1(qtde));
        digitar(tela.EditValor, QStringLiteral("10,00"));
    }
    tela.PageControl->setCurrentIndex(1);
    for (const char* qtde : {"1", "2"}) {
        digitar(tela.EditCodigo, QStringLiteral("50"));
        digitar(tela.EditQtde, QString::fromLatin1(qtde));
        digitar(tela.EditValor, QStringLiteral("80,00"));
    }
    EXPECT_EQ(tela.lblTotalProd->text(), QStringLiteral("60,00"));
    // The grids read as typed: money with two decimals, whole quantities without decimals.
    EXPECT_EQ(tela.Dados().ZTItemServ().FieldByName(QStringLiteral("ITEMVEN_PRECO")).DisplayText(),
              QStringLiteral("80,00"));
    EXPECT_EQ(tela.Dados().ZTItemServ().FieldByName(QStringLiteral("ITEMVEN_QTDE")).DisplayText(),
              QStringLiteral("2"));
    EXPECT_EQ(tela.lblTotalServ->text(), QStringLiteral("240,00"));
    EXPECT_EQ(tela.lblTotalGeral->text(), QStringLiteral("300,00"));
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        for (const auto& [aba, nome] :
             {std::pair{0, "prestserv_produtos.png"}, std::pair{1, "prestserv_servicos.png"}}) {
            tela.PageControl->setCurrentIndex(aba);
            QApplication::processEvents();
            tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome)));
        }
    }
    tela.BitBtnSalvar->click();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_FALSE(tela.EmEdicao());
    EXPECT_TRUE(tela.BitBtnAlterar->isEnabled());
    EXPECT_EQ(estoque(42), 97);
    EXPECT_EQ(estoque(123), 9);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERVITEM")")).toInt(), 2);
    // "Status do Serviço:" reads whole however its row is squeezed: the box is never narrower than it.
    tela.resize(tela.minimumSizeHint().width(), 700);
    tela.show();
    QApplication::processEvents();
    EXPECT_EQ(tela.DBEdit7->text().trimmed(), QStringLiteral("EM ABERTO"));
    const int largura = tela.DBEdit7->fontMetrics().horizontalAdvance(tela.DBEdit7->text().trimmed()) + 8;
    EXPECT_LE(largura, tela.DBEdit7->width());
    EXPECT_LE(largura, qMax(tela.DBEdit7->minimumWidth(), tela.DBEdit7->minimumSizeHint().width()));
}

// A user of the group "user" made on the users screen numbers, saves, alters and deletes orders with stock.
TEST_F(TelaServicosTest, APlainUserWorksServiceOrders) {
    RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("oficina"));
    auto conexao = usuarioComum(roles, papel);
    ASSERT_FALSE(HasFatalFailure());
    talvex::services::PrestServDados d(*conexao, {papel, 1, 0});
    const int cod = novaOrdem(d);
    ASSERT_GT(cod, 0);
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), false));
    d.DefinirQuantidade(QStringLiteral("2"), false);
    d.PostarItem(false);
    ASSERT_TRUE(d.Salvar()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(estoque(42), 98);
    EXPECT_EQ(estoque(43), 96);
    ASSERT_TRUE(d.Alterar());
    ASSERT_TRUE(d.Salvar());
    dialogos->Answer(mrYes);
    ASSERT_TRUE(d.Excluir()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(estoque(42), 100);
    EXPECT_EQ(ler(QStringLiteral(R"(select "OPERADOR" from "SERVICOS" where "CODSERV" = %1)").arg(cod)),
              QVariant());
}

// The city holds an issued NFS-e: its order stays, for a plain user's screen and its direct DELETE alike,
// and goes once nothing was issued.
TEST_F(TelaServicosTest, APlainUserCannotDeleteAnOrderWhoseNFSeWasIssued) {
    RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("faturamento"));
    auto conexao = usuarioComum(roles, papel);
    ASSERT_FALSE(HasFatalFailure());
    talvex::services::PrestServDados d(*conexao, {papel, 1, 0});
    const int cod = novaOrdem(d);
    ASSERT_TRUE(d.Salvar()) << dialogos->Messages().join(u'|').toStdString();
    const QString existe = QStringLiteral(R"(select count(*) from "SERVICOS" where "CODSERV" = %1)").arg(cod);
    const struct {
        const char* nota; // what the NFS-e columns hold
        const char* motivo;
    } casos[] = {
        {R"("NFSE" = '77')", "A NFS-e nº 77 desta O.S. foi emitida"},
        {R"("DATA_EMISSAO_NFSE" = now())", "A NFS-e desta O.S. foi emitida"},
        {R"("NFSE" = '78', "DATA_CANCELAMENTO_NFSE" = now())", "A NFS-e nº 78 desta O.S. foi cancelada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        s_db->exec(QStringLiteral(
                       R"(UPDATE "SERVICOS" SET "NFSE" = NULL, "DATA_EMISSAO_NFSE" = NULL, )"
                       R"("DATA_CANCELAMENTO_NFSE" = NULL; UPDATE "SERVICOS" SET %1 WHERE "CODSERV" = %2)")
                       .arg(QLatin1String(c.nota))
                       .arg(cod));
        dialogos->Answer(mrOk); // the reason, before any confirmation
        EXPECT_FALSE(d.Excluir());
        ASSERT_FALSE(dialogos->Messages().isEmpty());
        EXPECT_TRUE(dialogos->Messages().last().contains(QString::fromUtf8(c.motivo)))
            << dialogos->Messages().last().toStdString();
        EXPECT_THROW(
            conexao->ExecSQL(QStringLiteral(R"(delete from "SERVICOS" where "CODSERV" = %1)").arg(cod)),
            ERUVeException);
        EXPECT_EQ(conexao->LastErrorCode(), QStringLiteral("42501"));
        conexao->Rollback();
        EXPECT_EQ(ler(existe).toInt(), 1);
    }
    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "NFSE" = NULL, "DATA_CANCELAMENTO_NFSE" = NULL)"));
    dialogos->Answer(mrYes);
    EXPECT_TRUE(d.Excluir()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(ler(existe).toInt(), 0);
}

// "NFS-e" on an order without a service activity says so and opens nothing; with one it opens the NFS-e
// screen of that order and shows what the screen stored on it.
TEST_F(TelaServicosTest, TheNFSeButtonWantsTheOrdersActivity) {
    nova();
    linha(42, QStringLiteral("1"));
    ASSERT_TRUE(os->Salvar()) << dialogos->Messages().join(u'|').toStdString();
    const int cod = os->CodServ();
    os.reset();
    QList<int> abertas;
    const auto anterior = Tfrmprestserv::AbrirNFSe;
    Tfrmprestserv::AbrirNFSe = [&](QWidget*, int c) {
        abertas << c;
        s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "NFSE" = '77')"));
    };
    Tfrmprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.Dados().VinculaCodServ(cod);
    tela.AtualizarTela();
    dialogos->Answer(mrOk);
    tela.BitBtnNF->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Informe o Código Atividade de Serviço!")});
    EXPECT_TRUE(abertas.isEmpty());

    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "CODIGO_ATIVIDADE" = '1401')"));
    tela.Dados().VinculaCodServ(cod);
    tela.AtualizarTela();
    tela.BitBtnNF->click();
    Tfrmprestserv::AbrirNFSe = anterior;
    EXPECT_EQ(abertas, QList<int>{cod});
    EXPECT_EQ(tela.DBEditNFSe->text(), QStringLiteral("77"));
    EXPECT_EQ(dialogos->Shown().size(), 1u);
}

// The pickers and keys around the header: an empty customer code opens the customer picker, whose pick
// reaches the order through the active tab; F1 on the vehicle names the order's customer and vehicle; an
// approved quote chosen in its dialog comes in whole; the product search marks a product at its minimum
// stock.
TEST_F(TelaServicosTest, PickersKeysAndTheQuoteDialogReachTheOrder) {
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADPROD" SET "ESTOQUEMIN" = 10 WHERE "CODPROD" IN (123, 44);)"
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "STATUS", "DATA") VALUES (5, 3, 7, 'APROVADO', '2026-01-02');)"
        R"(INSERT INTO "ITEMORC" ("CODVENDA", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
        R"((5, 50, 'MAO DE OBRA', 1, 80), (5, 42, 'FILTRO DE OLEO', 2, 12.5))"));
    Tfrmprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    registers::FormularioAtivo = [&](const QString& aba) -> QWidget* {
        return aba == QStringLiteral("Serviços") ? &tela : nullptr;
    };
    int abertos = 0;
    Tfrmprestserv::AbrirSeletorClientes = [&](QWidget*) {
        ++abertos;
        TFrmConsCliVenda p(registers::SessaoDaConexao(*modulo->dados().ZConnectionDB), nullptr);
        p.show();
        talvex::test::digitar(p.edtPesquisa, QStringLiteral("pedro"));
        p.RetornaCodigo();
    };
    QList<std::pair<int, int>> f1;
    Tfrmprestserv::AbrirCadastroVeiculo = [&](int cli, int veiculo) { f1 << std::pair{cli, veiculo}; };
    const auto limpar = qScopeGuard([] {
        registers::FormularioAtivo = nullptr;
        Tfrmprestserv::AbrirSeletorClientes = nullptr;
        Tfrmprestserv::AbrirCadastroVeiculo = nullptr;
    });

    digitar(tela.DBEdit8, QString());
    EXPECT_EQ(abertos, 0) << "browsing opens no picker";
    tela.BitBtnIncluir->click();
    digitar(tela.DBEdit8, QString());
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(cabDe(tela, "CODCLI").AsInteger(), 3);
    digitar(tela.DBEdit8, QStringLiteral("1"));
    EXPECT_EQ(abertos, 1) << "a code typed needs no picker";
    digitar(tela.MaskEditPLACA, QStringLiteral("ABC1D23"));
    QKeyEvent f1Tecla(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(tela.DBLookupComboBox3, &f1Tecla);
    ASSERT_EQ(f1.size(), 1);
    EXPECT_EQ(f1.first(), (std::pair{1, 1}));

    tela.EditDescricao->setText(QStringLiteral("J"));
    emit tela.EditDescricao->textEdited(QStringLiteral("J"));
    TDataSetModel* m = tela.DBGridProdutos->Model();
    ASSERT_TRUE(m->OnRowColors);
    const auto corDe = [&](int codProd) {
        TDBQuery& p = tela.Dados().ZQProd();
        for (int r = 0; r < p.RecordCount(); ++r)
            if (p.ValueAt(r, QStringLiteral("CODPROD")).toInt() == codProd) {
                QColor fundo, texto;
                m->OnRowColors(r, fundo, texto);
                return texto;
            }
        return QColor();
    };
    EXPECT_EQ(corDe(123), QColor(Qt::red)) << "10 in stock at a minimum of 10";
    tela.EditDescricao->setText(QStringLiteral("E"));
    emit tela.EditDescricao->textEdited(QStringLiteral("E"));
    EXPECT_EQ(corDe(43), QColor(Qt::black));
    EXPECT_FALSE(corDe(44).isValid()) << "no stock control, no colour";
    tela.EditDescricao->clear();
    emit tela.EditDescricao->textEdited(QString());

    // The dialog opens modally: choose the quote on it and confirm.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmImpPrestServ*>(QApplication::activeModalWidget());
        if (!d)
            return;
        visto = d->Dados().ZQOrc().RecordCount() == 1;
        d->BitBtn1->click();
    });
    tela.BitBtnImp->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(cabDe(tela, "CODCLI").AsInteger(), 3);
    EXPECT_EQ(tela.Dados().ZTItemServ().RecordCount(), 1);
    EXPECT_EQ(tela.Dados().ZTItemVenda().RecordCount(), 1);
    EXPECT_EQ(tela.lblTotalGeral->text(), QStringLiteral("105,00"));
    digitar(tela.DBEditFunc, QStringLiteral("7"));
    tela.BitBtnSalvar->click();
    EXPECT_FALSE(tela.EmEdicao()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(estoque(42), 98);
}

} // namespace
} // namespace talvex::test
