// The service-order screen driven offscreen, and a plain user's orders under the rights the users screen
// gives.
#include "../app/users_fixture.h"
#include "servicos_fixture.h"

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
}

// A user of the group "user" made on the users screen numbers, saves, alters and deletes orders with stock.
TEST_F(TelaServicosTest, APlainUserWorksServiceOrders) {
    RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("oficina"));
    const QString senha = QStringLiteral("Oficina#2026");
    usuarioPelaTela(roles, QStringLiteral("oficina_adm"), papel, senha, QStringLiteral("user"));
    ASSERT_FALSE(HasFatalFailure());
    auto conexao = conectarComo(*s_db, papel, senha);
    talvex::services::PrestServDados d(*conexao, {papel, 1, 0});
    const int cod = d.Incluir();
    ASSERT_GT(cod, 0);
    d.ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    d.ZTPrestServ().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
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
    tela.btnNFSe->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Informe o Código Atividade de Serviço!")});
    EXPECT_TRUE(abertas.isEmpty());

    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "CODIGO_ATIVIDADE" = '1401')"));
    tela.Dados().VinculaCodServ(cod);
    tela.AtualizarTela();
    tela.btnNFSe->click();
    Tfrmprestserv::AbrirNFSe = anterior;
    EXPECT_EQ(abertas, QList<int>{cod});
    EXPECT_EQ(tela.DBEditNFSe->text(), QStringLiteral("77"));
    EXPECT_EQ(dialogos->Shown().size(), 1u);
}

} // namespace
} // namespace talvex::test
