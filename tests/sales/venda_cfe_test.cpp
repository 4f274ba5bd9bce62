// A sale's CF-e through the data module's SAT component on the emulator library: what is sent, what the
// answer stores in the sale and its instalments, the reprints from the saved files, the cancellation, and
// the faults of storing after the device issued.

#include "sales/venda_cfe.h"

#include "data/tdm.h"
#include "emulador_roteiro.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_config.h"
#include "golden.h"
#include "host/component_host.h"
#include "host/familia_sat.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/ui/db_controls.h"
#include "sales/dao_item_saidas.h"
#include "sales/frm_venda.h"
#include "sales/model_saidas.h"
#include "test_paths.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace venda_cfe_teste {

using talvex::sales::AmbienteCFe;
using talvex::sales::VendaCFe;
using talvex::test::EmuladorSAT;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

// The key of cfe_0010.xml. It carries the CNPJ seeded in CADEMP and the number 000010, which the
// tests expect back as N_CFE 10.
const QString kChaveCFe = QStringLiteral("35240561987234000169599000040190000101234563");

QString fixtureSAT(const char* nome) {
    return talvex::test::fixturePath(QStringLiteral("sat/") + QLatin1String(nome));
}

QByteArray lerBytes(const QString& caminho) {
    QFile f(caminho);
    // A missing file reads as empty, so a check on the receipt's text fails instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The device's answer of an authorised sale: the CF-e of the fixture (number 10, 02/05/2024 14:30:05).
QByteArray emitido() {
    // The section of the emulator's script answers the device function it names. The first field
    // of extra is the issue time that must reach DATA_CFE, the second the key with its CFe prefix.
    // The total there belongs to the fixture and differs from the 100.00 of novaVenda; no test
    // compares the two.
    return "[EnviarDadosVenda]\ncodigo=06000\nerro=0000\nmensagem=Emitido com sucesso + conteudo notas.\n"
           "sefaz_codigo=0000\npayload_arquivo=" +
           fixtureSAT("cfe_0010.xml").toUtf8() + "\nextra=20240502143005|CFe" + kChaveCFe.toUtf8() +
           "|259.67||QR\n";
}

// One database serves the suite, while the data folder, the emulator, the module and the component
// host are new for each test. tela builds the VendaCFe under test on top of them, novaVenda the
// sale, and emu.roteiro must be called before the emission that uses the answer.
class VendaCFeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("venda_cfe"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF") )"
                                  R"(VALUES (1, 'LOJA EXEMPLO', '61.987.234/0001-69', 'SP'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") )"
                                  R"(VALUES (5, 'JOSE', 'JOSE DA SILVA'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "MONOFASICO", "CPRODANP") VALUES )"
            R"((42, 'CERVEJA LATA', 'UN', true, NULL), (43, 'GASOLINA COMUM', 'LT', false, '320102001'))"));
        // Together the two rates make the 31.45 that the estimate applies to the cans' 100.00.
        // Their NCM matches this code; the fuel's NCM has no row here.
        s_db->exec(QStringLiteral(R"(INSERT INTO "IBPTAX" ("CODIGO", "ALIQ_NAC", "ALIQ_ESTADUAL") )"
                                  R"(VALUES (22030000, 13.45, 18))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        // Comes before the first use of pastaDadosSAT, so that whatever resolves through the
        // user's data folder lands in this test's temporary directory.
        qputenv("XDG_DATA_HOME", dados.path().toUtf8());
        SetInstallationKeyFile(dados.filePath(QStringLiteral("chave/talvex.key")));
        // The receipt printer writes to a file of the program's print folder.
        impressora = talvex::sat::pastaDadosSAT() + QStringLiteral("impressao/impressora.bin");
        QDir().mkpath(talvex::sat::pastaDadosSAT() + QStringLiteral("impressao"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        TCustomIniFile& ini = *modulo->dados().Ini;
        // Written before ContextoDe takes the ini below, since model, library, register and
        // printer port come from it.
        ini.WriteString(QStringLiteral("SAT"), QStringLiteral("Modelo"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("SAT"), QStringLiteral("NomeDLL"), EmuladorSAT::biblioteca());
        ini.WriteString(QStringLiteral("SAT"), QStringLiteral("NumeroCaixa"), QStringLiteral("7"));
        ini.WriteString(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("PosPrinter"), QStringLiteral("Porta"),
                        QStringLiteral("FILE:") + impressora);
        host = std::make_unique<talvex::host::ComponentHost>();
        talvex::host::ContextoEmpresa c =
            talvex::host::ContextoDe(*modulo->dados().Ini, *modulo->dados().ZQEmpresa);
        c.Empresa.CNPJ = QStringLiteral("61987234000169");
        host->Configurar(QStringLiteral("PosPrinter"), c);
        host->Configurar(QStringLiteral("SAT"), c);
        familia().RUVeSAT1->Inicializar();
    }
    void TearDown() override {
        // cfe holds a pointer to the host's SAT component and uses the module's connection, so it
        // goes first, then the host, then the module.
        cfe.reset();
        host.reset();
        modulo.reset();
    }

    talvex::host::FamiliaSAT& familia() { return host->Familia<talvex::host::FamiliaSAT>(); }
    TRUVeSAT& sat() { return *familia().RUVeSAT1; }

    // The sale screen's steps on the module's work connection, the item check as the screen runs it.
    VendaCFe& tela(bool dispensa = false) {
        // Each call builds a new VendaCFe and destroys the previous one, so a reference kept from
        // an earlier call is dead. With dispensa the company waives the item check.
        AmbienteCFe a;
        a.SAT = &sat();
        a.Ini = modulo->dados().Ini.get();
        a.DispensaValidacao = dispensa;
        a.ImprimirAoEmitir = true;
        Tdm* dm = &modulo->dados();
        // dm and dispensa are captured by value because the callback runs after this function has
        // returned.
        a.Validar = [dm, dispensa](int cod) {
            TModeloSaidas m(talvex::sales::ConsultasItemSaidas{dm->ZQItemVenda.get(), dm->ZQuery.get()});
            m.DispensaValidacaoCFE = dispensa;
            return m.ValidarDadosCFE(QString::number(cod));
        };
        talvex::host::FamiliaSAT* f = &familia();
        a.PrepararImpressao = [f, dm] { f->PrepararImpressaoSAT(*dm->Ini); };
        cfe = std::make_unique<VendaCFe>(modulo->trabalho(), a);
        return *cfe;
    }

    // A sale of 115.00 less 15.00: twenty monophasic cans and 2.5 litres of fuel, paid 30.00 in cash,
    // 70.00 on a credit card (whose instalment already carries an NF-e number) and 0.00 otherwise.
    int novaVenda() {
        // The counter is static because rows stay in the database between tests; the first sale is
        // 9001.
        const int cod = ++s_ultima;
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CPF_VENDA", "DESCVALOR", "TOTAL", "DADOSADIC") )"
                R"(VALUES (%1, 5, '123.456.789-09', 15, 100, 'Pedido 123 - retirar no balcão'))")
                .arg(cod));
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "NCM_ITEM", )"
                R"("NUMCFOP", "SIT_TRIB", "UNIDADE", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "COMPLEMENTO") VALUES )"
                R"((%1, 1, 42, 'CERVEJA LATA', '22030000', '5.405', '500', 'UN', 20, 5, 'gelada'), )"
                R"((%1, 2, 43, 'GASOLINA COMUM', '27101259', '5.656', '102', 'LT', 2.5, 6, NULL))")
                .arg(cod));
        // The three NF values cover the cases of the store: NULL and the empty string are to
        // receive the CF-e number, 555 is to stay. The instalment of 0.00 is numbered like the
        // first but is not sent as a payment.
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "PARCELA", "VALOR", "TIPOPAGTO", "NF") VALUES )"
                R"((%1, 1, 30, 'DINHEIRO', NULL), (%1, 2, 70, 'CARTAO CREDITO', '555'), )"
                R"((%1, 3, 0, 'BOLETO', ''))")
                .arg(cod));
        return cod;
    }
    QVariant ler(const QString& sql, int cod) { return modulo->ler(sql.arg(cod)); }
    int enviadas() const {
        int n = 0;
        // Other device calls, such as a cancellation, are not counted, so the figure is the number
        // of sales sent.
        for (const auto& c : emu.chamadas())
            n += c.funcao == QLatin1String("EnviarDadosVenda");
        return n;
    }
    QString arquivoCFe() const {
        // The folder is the year and month of the fixture's issue time and the name is AD plus the
        // key, so two sales issued with emitido in one test share this file.
        return talvex::sat::pastaDadosSAT() + QStringLiteral("Vendas/202405/AD") + kChaveCFe +
               QStringLiteral(".xml");
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline int s_ultima = 9000;
    QTemporaryDir dados;
    QString impressora;
    EmuladorSAT emu;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<talvex::host::ComponentHost> host;
    std::unique_ptr<VendaCFe> cfe;
    ScopedScriptedDialogs dialogos;
};

TEST_F(VendaCFeTest, EmissaoEnviaAVendaGuardaARespostaEImprime) {
    const int cod = novaVenda();
    emu.roteiro(emitido());
    tela().Emitir(cod);

    ASSERT_EQ(enviadas(), 1) << qPrintable(dialogos->Messages().join('\n'));
    // Argument 2 of the call is the sale's XML. value returns a default where an index is missing,
    // so a wrong shape shows as a failed check.
    const QByteArray enviado = emu.chamadas().value(0).argumentos.value(2);
    // The configured register, the two payments above zero, the estimate of 31.45 on the 100.00 item.
    EXPECT_TRUE(enviado.contains("<numeroCaixa>007</numeroCaixa>")) << enviado.constData();
    // Only the fuel (CFOP 5.656) is truncated with a three-decimal unit price; the cans are rounded.
    const QByteArray semEspacos = QByteArray(enviado).replace(" ", "").replace("\n", "").replace("\r", "");
    // Stripping the whitespace makes the two elements adjacent whatever the indentation. The cans
    // cost 5.00 with rule A, the fuel 6.000 with rule T.
    EXPECT_TRUE(semEspacos.contains("<vUnCom>5.00</vUnCom><indRegra>A</indRegra>")) << enviado.constData();
    EXPECT_TRUE(semEspacos.contains("<vUnCom>6.000</vUnCom><indRegra>T</indRegra>")) << enviado.constData();
    expectGolden(QStringLiteral("cfe_venda_entrada.xml"), enviado);

    EXPECT_EQ(ler(R"(select "N_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toInt(), 10);
    EXPECT_EQ(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toInt(), 6000);
    EXPECT_EQ(ler(R"(select "CHAVE_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toString(), kChaveCFe);
    EXPECT_EQ(ler(R"(select "X_MOTIVO_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toString(),
              "Emitido com sucesso + conteudo notas.");
    EXPECT_EQ(
        ler(R"(select to_char("DATA_CFE", 'YYYY-MM-DD HH24:MI:SS') from "VENDAS" where "CODVENDA" = %1)", cod)
            .toString(),
        "2024-05-02 14:30:05");
    // Instalments 1 and 3 got the number; instalment 2 kept 555.
    EXPECT_EQ(ler(R"(select string_agg(COALESCE("NF", '-'), ',' order by "PARCELA") from "VCTOVENDA" )"
                  R"(where "CODVENDA" = %1)",
                  cod)
                  .toString(),
              "10,555,10");
    EXPECT_TRUE(QFile::exists(arquivoCFe()));
    EXPECT_TRUE(lerBytes(impressora).contains("CUPOM FISCAL ELETR"))
        << lerBytes(impressora).left(400).constData();
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << qPrintable(dialogos->Messages().join('\n'));
}

TEST_F(VendaCFeTest, RecusaDoSATNaoGravaNada) {
    const int cod = novaVenda();
    emu.roteiro("[EnviarDadosVenda]\ncodigo=06010\nerro=1999\nmensagem=Erro de validacao do conteudo\n");
    // The one queued OK closes the refusal message, whose code appears as 6010 without its leading
    // zero.
    dialogos->Answer(mrOk);
    tela().Emitir(cod);
    EXPECT_EQ(enviadas(), 1);
    EXPECT_EQ(dialogos->Messages(),
              QStringList{"Emissão não realizado! 6010 - Erro de validacao do conteudo"});
    EXPECT_TRUE(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).isNull());
    EXPECT_EQ(ler(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = %1 and "NF" = '10')", cod).toInt(),
              0);
    // The printer file is made by the first print, so its absence proves that no receipt came out.
    EXPECT_FALSE(QFile::exists(impressora));
}

// An item without NCM: the check stops the sale; with the company's waiver the operator sees it is left out
// and decides.
TEST_F(VendaCFeTest, ItemSemNCM) {
    const int cod = novaVenda();
    // Takes the NCM from the fuel and leaves the cans as they were, so the sale still has one item
    // that can be sent.
    s_db->exec(
        QStringLiteral(R"(UPDATE "ITEMVENDA" SET "NCM_ITEM" = NULL WHERE "CODVENDA" = %1 AND "N_ITEM" = 2)")
            .arg(cod));
    emu.roteiro(emitido());
    dialogos->Answer(mrOk);
    tela().Emitir(cod);
    EXPECT_EQ(enviadas(), 0);
    EXPECT_EQ(dialogos->Messages(), QStringList{"Cadastre o NCM do item GASOLINA COMUM!\r"});

    dialogos->Answer(mrNo);
    // The waiver turns the stop into a question that names the item. No is a decision to send
    // nothing; the messages of both runs add up in the same list, hence index 1.
    tela(true).Emitir(cod);
    EXPECT_EQ(enviadas(), 0);
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].contains("\rGASOLINA COMUM\r"))
        << qPrintable(dialogos->Messages()[1]);

    dialogos->Answer(mrYes);
    // The same sale a third time: the two runs before stored nothing that would mark it as issued.
    // Yes sends it with the cans alone.
    tela(true).Emitir(cod);
    ASSERT_EQ(enviadas(), 1);
    const QByteArray enviado = emu.chamadas().value(0).argumentos.value(2);
    EXPECT_TRUE(enviado.contains("CERVEJA LATA"));
    EXPECT_FALSE(enviado.contains("GASOLINA"));
    EXPECT_EQ(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toInt(), 6000);
}

TEST_F(VendaCFeTest, ReimpressaoDoArquivoSalvo) {
    const int cod = novaVenda();
    emu.roteiro(emitido());
    tela().Emitir(cod);
    ASSERT_EQ(enviadas(), 1);
    // Removed so that finding the file again proves a reprint.
    QFile::remove(impressora);

    dialogos->Answer(mrYes);
    tela().Emitir(cod);
    EXPECT_EQ(enviadas(), 1); // nothing sent again
    EXPECT_EQ(cfe->CaminhoXML_CFE, arquivoCFe());
    EXPECT_TRUE(lerBytes(impressora).contains("CUPOM FISCAL ELETR"));
    EXPECT_EQ(dialogos->Messages().value(0), "CFe EMITIDO! Deseja REIMPRIMIR?");

    // Without the file: a cancelled choice stops with a message, a file of another sale is refused; neither
    // prints.
    QFile::remove(impressora);
    QFile::remove(arquivoCFe());
    // Each case is answered in the order the operator meets it: yes to the reprint, the file
    // choice, OK to the message. An empty choice means the dialog was cancelled, and cfe_0008.xml
    // is the CF-e of another sale.
    struct {
        QString escolha;
        const char* mensagem;
    } casos[] = {{QString(), "Arquivo XML do CFe não encontrado"},
                 {fixtureSAT("cfe_0008.xml"), "não é o CFe desta venda"}};
    for (const auto& c : casos) {
        dialogos->Answer(mrYes);
        dialogos->AnswerFile(c.escolha);
        dialogos->Answer(mrOk);
        tela().Emitir(cod);
        EXPECT_TRUE(dialogos->Messages().last().contains(QString::fromUtf8(c.mensagem)))
            << qPrintable(dialogos->Messages().last());
        EXPECT_FALSE(QFile::exists(impressora)) << c.mensagem;
    }
    // The right file chosen by hand prints.
    QFile::copy(fixtureSAT("cfe_0010.xml"), dados.filePath("escolhido.xml"));
    dialogos->Answer(mrYes);
    dialogos->AnswerFile(dados.filePath("escolhido.xml"));
    tela().Emitir(cod);
    EXPECT_TRUE(QFile::exists(impressora));
    EXPECT_EQ(enviadas(), 1);
}

// A sale with an NFC-e is never issued again as a CF-e.
TEST_F(VendaCFeTest, VendaComNFCeNaoEmiteCFe) {
    const int cod = novaVenda();
    // C_STAT_CFE serves both documents: 100 marks an NFC-e here, 6000 an issued CF-e and 7000 a
    // cancelled one.
    s_db->exec(QStringLiteral(R"(UPDATE "VENDAS" SET "C_STAT_CFE" = 100 WHERE "CODVENDA" = %1)").arg(cod));
    emu.roteiro(emitido());
    dialogos->Answer(mrOk);
    tela().Emitir(cod);
    EXPECT_EQ(enviadas(), 0);
    EXPECT_EQ(dialogos->Messages().size(), 1);
}

// After the device issued, a store or a file that fails is said with the number and the key.
TEST_F(VendaCFeTest, FalhaDepoisDoSATEmitir) {
    const int cod = novaVenda();
    emu.roteiro(emitido());
    // Another workstation holds the instalments: the store cannot complete.
    auto outra = modulo->outraSessao();
    outra->StartTransaction();
    // Row locks on the instalments leave the sale row itself free, so the emission reaches the
    // device and fails only when it writes the instalments.
    outra->ExecSQL(QStringLiteral(R"(select 1 from "VCTOVENDA" where "CODVENDA" = :c for update)"),
                   {{QStringLiteral("c"), cod}});
    VendaCFe& t = tela();
    // Bounds the wait for the lock; the other session releases it only after Emitir has returned.
    t.EsperaBloqueioMs = 300;
    dialogos->Answer(mrOk);
    t.Emitir(cod);
    outra->Rollback();
    ASSERT_EQ(enviadas(), 1);
    ASSERT_EQ(dialogos->Messages().size(), 1);
    const QString m = dialogos->Messages()[0];
    // The device's document exists by now, so the message must give the operator both its number
    // and its key.
    EXPECT_TRUE(m.contains("nº 10") && m.contains(kChaveCFe) && m.contains("não foi gravado na venda"))
        << qPrintable(m);
    // The columns of the sale are stored together with the instalments or not at all.
    EXPECT_TRUE(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).isNull());
    EXPECT_FALSE(QFile::exists(impressora));

    // The file cannot be saved: the sale keeps the CF-e and the operator is told what is missing.
    const int outraVenda = novaVenda();
    QDir().mkpath(talvex::sat::pastaDadosSAT() + QStringLiteral("Vendas"));
    QFile::remove(arquivoCFe());
    // A plain file takes the name of the month's folder, so the folder cannot be created and
    // saving the XML fails. The folder must be gone before the file can be opened.
    QDir(talvex::sat::pastaDadosSAT() + QStringLiteral("Vendas/202405")).removeRecursively();
    QFile bloqueio(talvex::sat::pastaDadosSAT() + QStringLiteral("Vendas/202405"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    dialogos->Answer(mrOk);
    tela().Emitir(outraVenda);
    EXPECT_EQ(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", outraVenda).toInt(), 6000);
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].contains("o arquivo XML não foi salvo") &&
                dialogos->Messages()[1].contains(kChaveCFe))
        << qPrintable(dialogos->Messages()[1]);
}

// Two workstations press F2 on one sale: the second finds the row held and sends nothing.
TEST_F(VendaCFeTest, DuasEstacoesEnviamUmaVez) {
    const int cod = novaVenda();
    emu.roteiro(emitido());
    TRUVeSAT segundo;
    segundo.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    segundo.SetNomeDLL(EmuladorSAT::biblioteca());
    segundo.Inicializar();
    auto conexao = modulo->outraSessao();
    AmbienteCFe a;
    a.SAT = &segundo;
    VendaCFe outraEstacao(*conexao, a);
    bool tentou = false;
    // Fires while the first station waits for the device, which is the moment its lock on the sale
    // is held. The change back to not waiting also calls this, and tentou keeps the second
    // emission to one attempt.
    sat().OnAguardandoRespostaChange = [&] {
        if (!sat().AguardandoResposta() || tentou)
            return;
        tentou = true;
        // Queued here so that it answers the message of the second station, not one of the first.
        dialogos->Answer(mrOk);
        outraEstacao.Emitir(cod);
    };
    tela().Emitir(cod);
    // The handler refers to locals of this test, while the component lives until TearDown.
    sat().OnAguardandoRespostaChange = nullptr;
    ASSERT_TRUE(tentou);
    EXPECT_EQ(enviadas(), 1);
    EXPECT_TRUE(dialogos->Messages().value(0).contains("outra estação"))
        << qPrintable(dialogos->Messages().join('\n'));

    // Later the other one reads the stored state under the lock and stops too.
    dialogos->Answer(mrNo);
    // The refusal left this object usable: it reads the row again, finds the CF-e that the first
    // one stored and asks about a reprint, which No declines.
    outraEstacao.Emitir(cod);
    EXPECT_EQ(enviadas(), 1);
    EXPECT_EQ(dialogos->Messages().last(), "CFe EMITIDO! Deseja REIMPRIMIR?");
}

TEST_F(VendaCFeTest, Cancelamento) {
    const int cod = novaVenda();
    emu.roteiro(emitido());
    tela().Emitir(cod);
    ASSERT_EQ(enviadas(), 1);
    // Both rows hang on instalments of the sale, so the cancellation must remove them along with
    // VCTOVENDA.
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMCC" ("CODCC", "CODVENDA", "PARCELA") VALUES (1, %1, 2))")
                   .arg(cod));
    s_db->exec(QStringLiteral(R"(INSERT INTO "DESPCAIXA" ("CODVENDA", "PARCELA") VALUES (%1, 1))").arg(cod));

    // Another answer stores nothing.
    emu.roteiro(emitido() + "[CancelarUltimaVenda]\ncodigo=07007\nerro=1999\nmensagem=Prazo esgotado\n");
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela().Cancelar(cod);
    EXPECT_EQ(dialogos->Messages().last(), "Cancelamento não realizado! 7007 - Prazo esgotado");
    EXPECT_EQ(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toInt(), 6000);
    EXPECT_EQ(ler(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = %1)", cod).toInt(), 3);

    emu.roteiro(emitido() +
                "[CancelarUltimaVenda]\ncodigo=07000\nerro=0000\nsefaz_codigo=0000\npayload_arquivo=" +
                fixtureSAT("canc_0008.xml").toUtf8() + "\n");
    dialogos->Answer(mrYes);
    tela().Cancelar(cod);
    const QString chaveCanc =
        ler(R"(select "CHAVE_CFE_CAN" from "VENDAS" where "CODVENDA" = %1)", cod).toString();
    EXPECT_EQ(ler(R"(select "C_STAT_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toInt(), 7000);
    EXPECT_EQ(ler(R"(select "X_MOTIVO_CFE" from "VENDAS" where "CODVENDA" = %1)", cod).toString(),
              "Cancelado com sucesso + conteúdo notas");
    EXPECT_EQ(chaveCanc, "35240561987234000169599000040190000121234560");
    // The second argument puts a literal %1 back into the text, as both are replaced in one pass;
    // ler then fills it with the sale code.
    for (const char* tabela : {"VCTOVENDA", "ITEMCC", "DESPCAIXA"})
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "%1" where "CODVENDA" = %2)").arg(tabela, "%1"), cod)
                .toInt(),
            0)
            << tabela;
    // The device is told which sale to cancel by its key with the CFe prefix.
    const auto cancelar = emu.chamadas().last();
    EXPECT_EQ(cancelar.funcao, "CancelarUltimaVenda");
    EXPECT_EQ(cancelar.argumentos.value(2), ("CFe" + kChaveCFe).toLatin1());

    // The cancellation reprinted from its file.
    QFile::remove(impressora);
    dialogos->Answer(mrYes);
    tela().Emitir(cod);
    EXPECT_EQ(dialogos->Messages().last(), "CFe CANCELADO! Deseja REIMPRIMIR CANCELAMENTO?");
    // The path still names the sale's file, though the receipt is the cancellation's.
    EXPECT_TRUE(cfe->CaminhoXML_CFE.endsWith("Vendas/202405/AD" + kChaveCFe + ".xml"))
        << qPrintable(cfe->CaminhoXML_CFE);
    EXPECT_TRUE(lerBytes(impressora).contains("CANCELAMENTO")) << lerBytes(impressora).left(300).constData();
}

} // namespace venda_cfe_teste

namespace venda_cfe_teste {

// The sale screen in SAT mode: F2 issues the browsed sale and the "SAT - CFe" group shows what was stored.
TEST_F(VendaCFeTest, TelaEmiteComF2) {
    const int cod = novaVenda();
    emu.roteiro(emitido());
    // The local name hides the fixture's tela(): this test runs the screen's own CFe, and the
    // fixture's cfe stays null.
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.VinculaCodVenda(cod, false, QStringLiteral("01/01/0001"));
    ASSERT_TRUE(tela.ModoSAT());
    EXPECT_EQ(tela.btnNFCe->text(), "Emissão - F2");
    EXPECT_EQ(tela.btnCancelarCFe->text(), "Cancelamento - F6");
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // Sent straight to the screen and handled before the call returns, so focus does not matter
    // and the results can be read at once.
    QApplication::sendEvent(&tela, &f2);
    EXPECT_EQ(enviadas(), 1) << qPrintable(dialogos->Messages().join('\n'));
    EXPECT_EQ(tela.edtNCFe->text(), "10");
    EXPECT_EQ(tela.edtChaveCFe->text(), kChaveCFe);
    EXPECT_EQ(tela.edtStatusCFe->text(), "Emitido com sucesso + conteudo notas.");
    // The pointer is tested first, so a screen that built no CFe fails the check instead of
    // crashing.
    EXPECT_TRUE(tela.CFe && tela.CFe->CFE_XML.contains("<numeroCaixa>007</numeroCaixa>"));

    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1280, 760);
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("venda_sat_cfe.png")));
    }
}

} // namespace venda_cfe_teste
