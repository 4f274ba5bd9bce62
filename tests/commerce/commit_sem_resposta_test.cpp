// The saves that move stock (a sale, a service order, a purchase) when the network fails at their COMMIT,
// through a loopback relay between the work connection and the server: with the answer lost after the server
// committed, the document is stored once, the stock and the counters moved once, the user told it was stored,
// and saving it again moves nothing; with the COMMIT itself lost, nothing is stored and the user is told so
// in the program's words.
#include "commerce/purchases/compra_dados.h"
#include "data/gravacao_incerta.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "proxy_commit.h"
#include "sales/venda_dados.h"
#include "services/prestserv_dados.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace commit_sem_resposta_test {

using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

class CommitSemRespostaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("commit-sem-resposta"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES (3550308, 35, 'SAO PAULO', 'SP');)"
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE", "OPCAO_CFOP_PADRAO_ENTRADA") )"
            R"(VALUES (1, 'EMPRESA', '11.222.333/0001-81', 'SP', 3550308, true);)"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "LIMITE_CREDITO", "BLOQUEADO") )"
            R"(VALUES (1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308, 0, false);)"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CODCIDADE", "BLOQUEADO") )"
            R"(VALUES (1, 'ALFA', 'ALFA DISTRIBUIDORA LTDA', 3550308, false);)"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false);)"
            R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (0, 'SERVICOS'), (1, 'PECAS');)"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CODGRUPO", "VALORF", "VALORFV", "ST", )"
            R"("NUMCFOP", "CONTROLA_ESTOQUE", "ESTOQUE", "VALOR_CUSTO_MEDIO") VALUES )"
            R"((42, 'FILTRO DE OLEO', 'UN', 1, 10, 10, '000', '5.102', true, 100, 4);)"
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES (1, '5.102', 'VENDA'), )"
            R"((10, '1.102', 'COMPRA PARA COMERCIALIZACAO');)"
            R"(INSERT INTO "MOVCAIXA" ("CODMOV", "N_CAIXA", "DATAAB", "STATUS") VALUES (70, 1, now(), 'ABERTO');)"
            R"(INSERT INTO "PARAM_NF" ("PERCENT_VENDA2", "PERCENT_VENDA3") VALUES (10, 20))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                                  R"(VALUES (1, '%1', 'admin', 7))")
                       .arg(s_db->server().user));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        proxy = std::make_unique<talvex::test::ProxyCommit>(s_db->server().host, s_db->server().port);
        ASSERT_TRUE(proxy->isValid());
        modulo = std::make_unique<ModuloNoBanco>(*s_db, proxy->port());
        // The saves' messages are only read here; every one is closed with its button.
        dialogos->OnUnscripted = [](const QString&) {};
        modulo->dados().Ini->WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"),
                                         QStringLiteral("1"));
    }
    void TearDown() override {
        venda.reset();
        os.reset();
        compra.reset();
        modulo.reset();
        proxy.reset();
    }

    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    double estoque() {
        return ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble();
    }
    // Every counter a save may draw from.
    QString contadores() {
        return ler(QStringLiteral(R"(select (select last_value from saidas_sequence) || '/' || )"
                                  R"((select count(*) from "AUX_CODSERV") || '/' || )"
                                  R"((select count(*) from "AUX_CODCOMPRA"))"))
            .toString();
    }

    // One document type: how it is typed (two units of product 42), saved, edited, and what it stores.
    struct Documento {
        const char* nome;
        std::function<int()> digitar; // the document's number
        std::function<bool()> salvar;
        std::function<bool()> alterar;
        std::function<bool()> editando;
        const char* itens;     // the count of its stored rows of product 42, %1 its number
        double movimento;      // what saving it does to the stock of product 42
        const char* documento; // "A venda nº %1"
        QString naoGravada;    // the message when nothing was stored
    };

    std::vector<Documento> documentos() {
        return {
            {"venda",
             [this] {
                 venda = std::make_unique<talvex::sales::VendaDados>(
                     talvex::test::fonteVendaDoModulo(*modulo),
                     talvex::sales::SessaoVenda{s_db->server().user, QStringLiteral("admin"), 1});
                 venda->Incluir();
                 TDBQuery& h = venda->ZTVendas();
                 h.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
                 h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
                 h.FieldByName(QStringLiteral("NUMCFOP")).SetAsString(QStringLiteral("5.102"));
                 EXPECT_TRUE(venda->AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
                 venda->DefinirQuantidade(QStringLiteral("2"));
                 venda->PostarItem();
                 return venda->CodVenda();
             },
             [this] { return venda->Salvar(); }, [this] { return venda->Alterar(); },
             [this] { return venda->Editando(); },
             R"(select count(*) from "ITEMVENDA" where "CODVENDA" = %1 and "CODPROD" = 42)", -2,
             "A venda nº %1", talvex::sales::VendaDados::MensagemConexaoPerdida()},
            {"ordem de serviço",
             [this] {
                 os = std::make_unique<talvex::services::PrestServDados>(
                     modulo->trabalho(), talvex::services::SessaoServicos{QStringLiteral("ANA"), 1, 0});
                 const int cod = os->Incluir();
                 os->ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
                 os->ZTPrestServ().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
                 EXPECT_TRUE(os->AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), false));
                 os->DefinirQuantidade(QStringLiteral("2"), false);
                 os->PostarItem(false);
                 return cod;
             },
             [this] { return os->Salvar(); }, [this] { return os->Alterar(); },
             [this] { return os->Editando(); },
             R"(select count(*) from "SERVITEMVENDA" where "CODSERV" = %1 and "CODPROD" = 42)", -2,
             "A O.S. nº %1", talvex::services::PrestServDados::MensagemConexaoPerdida()},
            {"compra",
             [this] {
                 compra = std::make_unique<talvex::commerce::CompraDados>(
                     modulo->trabalho(), talvex::commerce::SessaoCompra{s_db->server().user, 1});
                 compra->Incluir();
                 compra->ZTCompras().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
                 compra->ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
                 EXPECT_TRUE(compra->AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID")));
                 compra->DefinirQuantidade(QStringLiteral("2"));
                 EXPECT_TRUE(compra->DefinirPreco(QStringLiteral("3")));
                 compra->PostarItem();
                 return compra->CodCompra();
             },
             [this] { return compra->Salvar(); }, [this] { return compra->Alterar(); },
             [this] { return compra->Editando(); },
             R"(select count(*) from "ITEMCOMPRA" where "CODCOMPRA" = %1 and "CODPROD" = 42)", 2,
             "A entrada nº %1", talvex::commerce::CompraDados::MensagemConexaoPerdida()},
        };
    }

    // Saves and gives what the user was told: the message shown, or the one raised to the screen.
    // Saves and gives what the user was told: the one message shown (closed with its button), or the one
    // raised to the screen.
    QString salvar(const Documento& d, bool& salvo) {
        const int antes = int(dialogos->Messages().size());
        salvo = false;
        QString levantada;
        try {
            salvo = d.salvar();
        } catch (const ERUVeException& e) {
            levantada = e.Message();
        }
        const int mostradas = int(dialogos->Messages().size()) - antes;
        EXPECT_LE(mostradas + (levantada.isNull() ? 0 : 1), 1)
            << dialogos->Messages().join(u'|').toStdString();
        return mostradas > 0 ? dialogos->Messages().last() : levantada;
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<talvex::test::ProxyCommit> proxy;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<talvex::sales::VendaDados> venda;
    std::unique_ptr<talvex::services::PrestServDados> os;
    std::unique_ptr<talvex::commerce::CompraDados> compra;
    ScopedScriptedDialogs dialogos;
};

TEST_F(CommitSemRespostaTest, AnAnswerLostAfterTheCommitIsAStoredDocumentNeverSavedTwice) {
    for (const Documento& d : documentos()) {
        SCOPED_TRACE(d.nome);
        const double antes = estoque();
        const int cod = d.digitar();
        proxy->perderRespostaDoProximoCommit();
        const int perdidas = proxy->respostasPerdidas();
        bool salvo = false;
        const QString mensagem = salvar(d, salvo);
        ASSERT_EQ(proxy->respostasPerdidas(), perdidas + 1) << "the relay lost no answer";
        EXPECT_TRUE(salvo);
        EXPECT_EQ(mensagem, QStringLiteral("%1 foi gravada; confira antes de continuar.")
                                .arg(QString::fromUtf8(d.documento).arg(cod)));
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(ler(QString::fromLatin1(d.itens).arg(cod)).toInt(), 1);
        EXPECT_DOUBLE_EQ(estoque(), antes + d.movimento);
        const QString contado = contadores();

        // Saved again, as it is and after an edit that changes nothing: nothing moves a second time.
        EXPECT_FALSE(d.salvar());
        ASSERT_TRUE(d.alterar());
        EXPECT_TRUE(salvar(d, salvo).isEmpty());
        EXPECT_TRUE(salvo);
        EXPECT_DOUBLE_EQ(estoque(), antes + d.movimento);
        EXPECT_EQ(ler(QString::fromLatin1(d.itens).arg(cod)).toInt(), 1);
        EXPECT_EQ(contadores(), contado);
    }
}

TEST_F(CommitSemRespostaTest, ACommitLostOnItsWayStoresNothingAndSaysSoInTheProgramsWords) {
    for (const Documento& d : documentos()) {
        SCOPED_TRACE(d.nome);
        const double antes = estoque();
        const int cod = d.digitar();
        proxy->perderProximoCommit();
        const int perdidas = proxy->respostasPerdidas();
        bool salvo = true;
        const QString mensagem = salvar(d, salvo);
        ASSERT_EQ(proxy->respostasPerdidas(), perdidas + 1) << "the relay lost no COMMIT";
        EXPECT_FALSE(salvo);
        EXPECT_TRUE(mensagem.endsWith(d.naoGravada)) << mensagem.toStdString();
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(ler(QString::fromLatin1(d.itens).arg(cod)).toInt(), 0);
        EXPECT_DOUBLE_EQ(estoque(), antes);
    }
}

} // namespace commit_sem_resposta_test
