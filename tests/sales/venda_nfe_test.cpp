#include "host/component_host.h"
#include "host/familia_pos_printer.h"
#include "sales/frm_dados_adic.h"
#include "sales/frm_venda.h"
#include "sales/mesa_vendas.h"
#include "sales/venda_dados.h"
#include "sales/venda_nfe_pagina.h"
#include <QLineEdit>

#include "components/ruve_pos_printer.h"
#include "escpos_decoder.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace venda_nfe_test {

using talvex::sales::ModeloDFMesa;
using talvex::sales::VendaDados;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// The sales desk as the sale screen sees it: records what it is asked to do.
class MesaGravada : public talvex::sales::MesaVendas {
public:
    QStringList ids{QStringLiteral("7"), QStringLiteral("8")}; // left from an earlier selection
    QList<ModeloDFMesa> modelos;
    int abasNFe = 0, configuracoes = 0;
    QList<QStringList> envios;

    QStringList& SaidasID() override { return ids; }
    void SetModeloDF(ModeloDFMesa m) override { modelos << m; }
    void MostrarAbaNFe() override { ++abasNFe; }
    void ConfigurarEmissaoDF() override { ++configuracoes; }
    void CriarEnviar() override { envios << ids; }
};

class VendaConclusaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("venda_conclusao"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE") )"
                                  R"(VALUES (1, 'EMPRESA TESTE', '11.222.333/0001-81', 'SP', 3550308))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") VALUES )"
                           R"((1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                                  R"(VALUES (1, '%1', 'admin', 7))")
                       .arg(s_db->server().user));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "NOME_EMPRESA", )"
            R"("DADOSADIC") VALUES (120, now(), 1, '11.222.333/0001-81', 'ENTREGA NA PORTARIA'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }
    void TearDown() override { modulo.reset(); }
    // The sale screen docked in the desk, or on its own (no desk: nullptr).
    std::unique_ptr<Tfrmvenda> tela() { return tela(&mesa); }
    std::unique_ptr<Tfrmvenda> tela(talvex::sales::MesaVendas* naMesa) {
        auto t =
            std::make_unique<Tfrmvenda>(talvex::test::fonteVendaDoModulo(*modulo),
                                        talvex::sales::SessaoVenda{s_db->server().user, "admin", 1}, naMesa);
        t->Dados().VinculaCodVenda(120, true, QStringLiteral("01/01/0001"));
        t->show();
        QApplication::processEvents();
        return t;
    }
    void tecla(QWidget& w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    MesaGravada mesa;
    ScopedScriptedDialogs dialogos;
};

} // namespace

// "&Nota Fiscal Eletrônica" leaves the sale alone in the desk's list and shows the NF-e tab; nothing is sent.
// F2 while browsing is the NFC-e issue only in NFC-e mode, and issues once.
TEST_F(VendaConclusaoTest, HandOffToTheSalesDesk) {
    auto t = tela();
    ASSERT_EQ(t->Dados().CodVenda(), 120);
    EXPECT_FALSE(t->btnNFCe->isVisibleTo(t.get()));
    t->btnNFe->click();
    EXPECT_EQ(mesa.ids, QStringList{QStringLiteral("120")});
    EXPECT_EQ(mesa.modelos, QList<ModeloDFMesa>{ModeloDFMesa::moNFe});
    EXPECT_EQ(mesa.abasNFe, 1);
    EXPECT_TRUE(mesa.envios.isEmpty());
    tecla(*t, Qt::Key_F2); // not in NFC-e mode: nothing
    EXPECT_TRUE(mesa.envios.isEmpty());
    EXPECT_FALSE(t->Dados().Editando());

    modulo->dados().Ini->WriteBool(QStringLiteral("SAT"), QStringLiteral("UtilizarNFCE"), true);
    t.reset();
    mesa.ids = {QStringLiteral("9")};
    auto nfce = tela();
    EXPECT_TRUE(nfce->btnNFCe->isVisibleTo(nfce.get()));
    tecla(*nfce, Qt::Key_F2);
    ASSERT_EQ(mesa.envios.size(), 1);
    EXPECT_EQ(mesa.envios.first(), QStringList{QStringLiteral("120")});
    EXPECT_EQ(mesa.modelos.last(), ModeloDFMesa::moNFCe);
    EXPECT_EQ(mesa.configuracoes, 1);
    // "Opções - F6" hands the sale over as an NFC-e and shows the desk's tab; nothing is sent.
    EXPECT_EQ(nfce->btnCancelarCFe->text(), QStringLiteral("Opções - F6"));
    mesa.ids = {QStringLiteral("9")};
    tecla(*nfce, Qt::Key_F6);
    EXPECT_EQ(mesa.ids, QStringList{QStringLiteral("120")});
    EXPECT_EQ(mesa.modelos.last(), ModeloDFMesa::moNFCe);
    EXPECT_EQ(mesa.configuracoes, 2);
    EXPECT_EQ(mesa.abasNFe, 2);
    EXPECT_EQ(mesa.envios.size(), 1);
    modulo->dados().Ini->WriteBool(QStringLiteral("SAT"), QStringLiteral("UtilizarNFCE"), false);

    // No desk open: said so, nothing handed over.
    nfce.reset();
    auto sozinha = tela(nullptr);
    mesa.ids = {QStringLiteral("9")};
    dialogos->Answer(mrOk);
    sozinha->btnNFe->click();
    EXPECT_EQ(mesa.ids, QStringList{QStringLiteral("9")});
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("Saídas")));
}

// "Dados Adicionais" on a browsed sale shows the text read-only and writes nothing; while the sale is edited
// the text typed goes into the sale.
TEST_F(VendaConclusaoTest, AdditionalDataIsReadOnlyOutsideAnEdit) {
    auto t = tela();
    TDBQuery& vendas = t->Dados().ZTVendas();
    {
        TfrmDadosAdic dlg(vendas);
        dlg.show();
        EXPECT_EQ(dlg.Memo->toPlainText(), QStringLiteral("ENTREGA NA PORTARIA"));
        EXPECT_TRUE(dlg.Memo->isReadOnly());
        dlg.Memo->setPlainText(QStringLiteral("PERDIDO"));
        dlg.accept();
    }
    EXPECT_EQ(vendas.FieldByName(QStringLiteral("DADOSADIC")).AsString(),
              QStringLiteral("ENTREGA NA PORTARIA"));

    vendas.Edit();
    {
        TfrmDadosAdic dlg(vendas);
        dlg.show();
        EXPECT_FALSE(dlg.Memo->isReadOnly());
        dlg.Memo->setPlainText(QStringLiteral("ENTREGAR APOS AS 14H"));
        dlg.reject(); // closing the dialog in any way keeps the text
    }
    EXPECT_EQ(vendas.FieldByName(QStringLiteral("DADOSADIC")).AsString(),
              QStringLiteral("ENTREGAR APOS AS 14H"));
    vendas.Cancel();
}

// A return carries its referenced keys into REF_CHAVE_NFE with the save; a key of the wrong length is
// refused, a sale without keys has no rows there, and a browsed sale's keys cannot be edited.
TEST_F(VendaConclusaoTest, ReferencedKeysOfAReturn) {
    auto t = tela();
    EXPECT_FALSE(t->NFe->btnIncluirChave->isEnabled());
    const QString chave = QStringLiteral("35250311222333000181550010000001231000001230");

    VendaDados& v = t->Dados();
    v.Incluir();
    const int devolucao = v.CodVenda();
    v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    v.ZTVendas().FieldByName(QStringLiteral("ENTRADA_SAIDA")).SetAsString(QStringLiteral("Entrada"));
    v.ZTVendas().FieldByName(QStringLiteral("FINALIDADE_NFE")).SetAsString(QStringLiteral("Devolução"));
    t->AtualizarBotoes();
    ASSERT_TRUE(t->NFe->btnIncluirChave->isEnabled());
    dialogos->Answer(mrOk);
    t->NFe->edtRefChave->setText(chave.left(43));
    t->NFe->IncluirChave();
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("44 dígitos")));
    t->NFe->edtRefChave->setText(chave.left(2) + u' ' + chave.mid(2)); // typed with a blank
    t->NFe->IncluirChave();
    t->NFe->edtRefChave->setText(chave);
    t->NFe->IncluirChave(); // the same key twice is one row
    ASSERT_TRUE(v.Salvar());

    v.Incluir();
    const int semChave = v.CodVenda();
    v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    ASSERT_TRUE(v.Salvar());

    const auto chaves = [&](int cod) {
        return modulo
            ->ler(QStringLiteral(
                      R"(select string_agg("REF_CHAVE", ',') from "REF_CHAVE_NFE" where "CODVENDA" = %1)")
                      .arg(cod))
            .toString();
    };
    EXPECT_EQ(chaves(devolucao), chave);
    EXPECT_EQ(chaves(semChave), QString());
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select "FINALIDADE_NFE" from "VENDAS" where "CODVENDA" = %1)")
                            .arg(devolucao))
                  .toString(),
              QStringLiteral("Devolução"));
}

// F7 prints the browsed sale's receipt on the data module's printer and F11 opens the drawer; the printer is
// left on the model the configuration gave it.
TEST_F(VendaConclusaoTest, ReceiptAndDrawerKeysUseTheProgramsPrinter) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("impressora.bin"));
    // The screen prints on the run's host, as the program makes it.
    talvex::host::ComponentHost componentesDoTeste;
    TRUVePosPrinter& p = *componentesDoTeste.Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1;
    p.Desativar();
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.Device.PastaArquivos = dir.path();
    p.SetPorta(QStringLiteral("FILE:") + arquivo);
    TCustomIniFile& ini = *modulo->dados().Ini;
    ini.WriteInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), 4);
    ini.WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);

    auto t = tela();
    t->chkExibirLogo->setChecked(false);
    tecla(*t, Qt::Key_F7);
    tecla(*t, Qt::Key_F11);
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'\n').toStdString();
    EXPECT_EQ(p.Modelo(), TRUVePosPrinterModelo::ppEscPosEpson);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString texto = escPosPlainText(bytes);
    EXPECT_TRUE(texto.contains(QStringLiteral("Saida: 120   Emissao: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Obs.: ENTREGA NA PORTARIA")));
    const QStringList d = decodeEscPos(bytes);
    EXPECT_FALSE(d.filter(QStringLiteral("logo:")).size());
    ASSERT_EQ(d.filter(QStringLiteral("drawer:")).size(), 1);
    EXPECT_GT(d.indexOf(d.filter(QStringLiteral("drawer:")).first()),
              d.indexOf(QStringLiteral("cut:partial")));
}

} // namespace venda_nfe_test
