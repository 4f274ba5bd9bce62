// The rental orders' outputs: invoice numbering ("Nota Fatura"), the printouts handed to a recording
// printout, and their PDFs by e-mail (loopback SMTP) and WhatsApp (loopback gateway).
#include "../finance/finance_fixture.h"
#include "servicos_fixture.h"

#include "app/envio_prestserv.h"
#include "app/whatsapp_boleto.h"
#include "comm/frm_email.h"
#include "comm/frm_whatsapp_envio.h"
#include "comm/whatsapp_envio.h"
#include "components/ruve_mail.h"
#include "loopback_smtp.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "services/frm_prestserv2.h"
#include "services/prestserv_fatura.h"
#include "tests/support/gateway_simulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>
#include <utility>

namespace talvex::test {
namespace {

using talvex::services::ImpressaoLocacao;
using talvex::services::PrestServFatura;
using talvex::services::TTipoEnvio;
using Rel = PrestServFatura::TRelatorio;
using Doc = ImpressaoLocacao::Documento;

// Records each printout and writes a small one-page PDF where a file is asked for.
class LocacaoGravada : public talvex::services::IImpressosLocacao {
public:
    void Imprimir(const ImpressaoLocacao& i) override {
        pedidos << i;
        if (i.ArquivoPdf.isEmpty() || semPdf)
            return;
        QPdfWriter pdf(i.ArquivoPdf);
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("OS %1").arg(i.CodServ));
    }
    QList<ImpressaoLocacao> pedidos;
    bool semPdf = false; // a printout that fails to write its file
};

// The e-mail dialog of a test: its folder field as given; the attachment it was shown with.
class DialogoEmailGravado : public talvex::services::IDialogoEmailOS {
public:
    explicit DialogoEmailGravado(QString pasta, QStringList* mostrados)
        : m_pasta(std::move(pasta)), m_mostrados(mostrados) {}
    QString Pasta() override { return m_pasta; }
    void Mostrar(const QString& anexo) override { *m_mostrados << anexo; }

private:
    QString m_pasta;
    QStringList* m_mostrados;
};

class FaturaTest : public ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        arquivos = std::make_unique<QTemporaryDir>();
        definirPathFiles(arquivos->path());
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "NUMERACAO"; UPDATE "CADEMP" SET "OPCAO_OS_LAYOUT_TOLM" = false; )"
                           R"(UPDATE "CADCLI" SET "TEL" = '(11) 98765-4321', )"
                           R"("EMAIL" = 'joao@exemplo.com.br; fin@exemplo.com.br' WHERE "CODCLI" = 1)"));
        anterior = talvex::services::ImpressosLocacao();
        talvex::services::ImpressosLocacao() = gravados;
        emailAnterior = talvex::services::AbrirEmailOS;
        talvex::services::AbrirEmailOS = [this](QWidget*, const QString& secao,
                                                const QStringList& enderecos) {
            secoes << secao;
            destinatarios = enderecos;
            return std::make_unique<DialogoEmailGravado>(pastaDoDialogo, &mostrados);
        };
    }
    void TearDown() override {
        talvex::services::ImpressosLocacao() = anterior;
        talvex::services::AbrirEmailOS = emailAnterior;
        ServicosTest::TearDown();
    }
    void definirPathFiles(const QString& p) {
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "PATH_FILES" = '%1')").arg(p));
    }
    // An order of customer 1 with `parcelas` open instalments of 100.00.
    void ordem(int cod, int parcelas, const char* extra = "") {
        s_db->exec(QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "TOTALSERV", )"
                                  R"("CODFORMAPAGTO", "TIPO_OS", "DATAEMISSAO") VALUES (%1, 1, 7, 250, 3, )"
                                  R"('LOCAÇÃO', now()); %2)")
                       .arg(cod)
                       .arg(QString::fromUtf8(extra)));
        for (int p = 1; p <= parcelas; ++p)
            s_db->exec(
                QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODSERV", "CODCLI", "NP", "PARCELA", "VALOR", )"
                               R"("VCTO") VALUES (%1, 1, 0, %2, 100, date '2026-03-10' + %2 * 30))")
                    .arg(cod)
                    .arg(p));
    }
    talvex::services::PrestServDados& carregar(int cod, int layout = 2) {
        auto& o = abrir();
        o.UsarLocacao();
        if (layout == 4)
            o.UsarBancoHoras();
        o.VinculaCodServ(cod);
        return o;
    }
    std::unique_ptr<PrestServFatura> fatura(int layout = 2) {
        auto f = std::make_unique<PrestServFatura>(*os, layout, modulo->dados().Ini.get());
        f->OnSelecionarParcela = [this] { ++pedidosDeSelecao; };
        return f;
    }
    // N_FATURA of each instalment by PARCELA ("-" for none).
    QString numeros(int cod) {
        return ler(QStringLiteral(
                       R"(select string_agg(coalesce("N_FATURA"::text, '-'), ',' order by "PARCELA") )"
                       R"(from "VCTOVENDA" where "CODSERV" = %1)")
                       .arg(cod))
            .toString();
    }
    QString pastaPdf() const { return QDir(arquivos->path()).filePath(QStringLiteral("PDF/OrdemServico")); }

    std::unique_ptr<QTemporaryDir> arquivos;
    std::shared_ptr<LocacaoGravada> gravados = std::make_shared<LocacaoGravada>();
    std::shared_ptr<talvex::services::IImpressosLocacao> anterior;
    decltype(talvex::services::AbrirEmailOS) emailAnterior;
    QString pastaDoDialogo;
    QStringList mostrados, secoes, destinatarios;
    int pedidosDeSelecao = 0;
};

// The first invoice of the installation is number 1; every marked instalment without a number takes it
// (the cursor on the second), the others keep none, and the invoice lists the marked ones.
TEST_F(FaturaTest, TheFirstInvoiceNumbersTheMarkedInstalments) {
    ordem(57, 3);
    carregar(57);
    os->ZTVcto().Locate(QStringLiteral("PARCELA"), 2);
    auto f = fatura();
    f->Marcadas = {1, 2};
    dialogos->Answer(mrYes);
    f->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Confirma emissão da Nota Fatura n° 1?")});
    EXPECT_EQ(numeros(57), QStringLiteral("1,1,-"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "DATA_FATURA" = current_date)")).toInt(),
        2);
    ASSERT_EQ(gravados->pedidos.size(), 1);
    EXPECT_EQ(gravados->pedidos[0].Tipo, Doc::NotaFatura);
    EXPECT_EQ(gravados->pedidos[0].Parcelas, (QList<int>{1, 2}));
    EXPECT_TRUE(gravados->pedidos[0].ArquivoPdf.isEmpty());

    // Instalment 3 with 1 and 2 again, the cursor on the numbered 1: the invoice keeps number 1 and 3
    // carries it; the next order starts the next number.
    os->ZTVcto().Locate(QStringLiteral("PARCELA"), 1);
    f = fatura();
    f->Marcadas = {3, 1};
    dialogos->Answer(mrYes);
    f->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma emissão da Nota Fatura n° 1?"));
    EXPECT_EQ(numeros(57), QStringLiteral("1,1,1"));
    ordem(58, 1);
    carregar(58);
    f = fatura();
    f->Marcadas = {1};
    dialogos->Answer(mrYes);
    f->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
    EXPECT_EQ(numeros(58), QStringLiteral("2"));

    // The cursor on an instalment left out: the question names the number of the one printed, and nothing
    // is written.
    ordem(59, 2);
    carregar(59);
    for (int parcela : {1, 2}) {
        os->ZTVcto().Locate(QStringLiteral("PARCELA"), parcela);
        f = fatura();
        f->Marcadas = {1};
        dialogos->Answer(mrYes);
        f->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma emissão da Nota Fatura n° 3?"));
    }
    EXPECT_EQ(numeros(59), QStringLiteral("3,-"));
}

// An order without instalments gets one for its services total with the new number (the order stamped);
// its next invoice asks for that instalment to be marked.
TEST_F(FaturaTest, AnOrderWithoutInstalmentsGetsOneThenAsksForTheMark) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODSERV", "PARCELA", "N_FATURA") VALUES (1, 1, 6))"));
    ordem(57, 0);
    carregar(57);
    auto f = fatura();
    dialogos->Answer(mrYes);
    f->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma emissão da Nota Fatura n° 7?"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select concat_ws('|', "NP", "CODCLI", "CODFORMAPAGTO", "PARCELA", "N_FATURA", )"
                           R"("VALOR"::numeric(10,2), "VCTO"::date = current_date, )"
                           R"("DATA_FATURA"::date = current_date) from "VCTOVENDA" where "CODSERV" = 57)"))
            .toString(),
        QStringLiteral("0|1|3|1|7|250.00|t|t"));
    EXPECT_EQ(ler(QStringLiteral(R"(select concat_ws('|', "N_FATURA", "DATA_FATURA"::date = current_date) )"
                                 R"(from "SERVICOS" where "CODSERV" = 57)"))
                  .toString(),
              QStringLiteral("7|t"));
    ASSERT_EQ(gravados->pedidos.size(), 1);
    EXPECT_EQ(os->ZTVcto().RecordCount(), 1) << "the instalments are read again";

    dialogos->Answer(mrOk);
    fatura()->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Selecione a parcela que deseja emitir a Nota Fatura!"));
    EXPECT_EQ(pedidosDeSelecao, 1);
    EXPECT_EQ(gravados->pedidos.size(), 1);
}

// No to the question, or more than 16 marked instalments: nothing is written and nothing printed.
TEST_F(FaturaTest, RefusedInvoicesWriteNothing) {
    ordem(57, 17);
    carregar(57);
    auto f = fatura();
    f->Marcadas = {2};
    dialogos->Answer(mrNo);
    f->Enviar(TTipoEnvio::teImpresso, Rel::reNotaFatura);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma emissão da Nota Fatura n° 1?"));
    f->Marcadas.clear();
    for (int p = 1; p <= 17; ++p)
        f->Marcadas << p;
    for (Rel r : {Rel::reNotaFatura, Rel::reOrdemServico, Rel::reDevolucao}) {
        dialogos->Answer(mrOk);
        f->Enviar(TTipoEnvio::teImpresso, r);
        EXPECT_EQ(dialogos->Messages().last(),
                  QStringLiteral("Selecione no máximo 16 parcelas para a impressão!"));
    }
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "N_FATURA" is not null or )"
                                 R"("DATA_FATURA" is not null)"))
                  .toInt(),
              0);
    EXPECT_TRUE(gravados->pedidos.isEmpty());
    // Sixteen print, in marking order.
    f->Marcadas.removeLast();
    f->Enviar(TTipoEnvio::teImpresso, Rel::reOrdemServico);
    ASSERT_EQ(gravados->pedidos.size(), 1);
    EXPECT_EQ(gravados->pedidos[0].Parcelas.size(), 16);
    EXPECT_EQ(gravados->pedidos[0].Parcelas.first(), 1);
}

// Two workstations invoicing 50 orders each at once: 100 numbers, none given twice. A number drawn while
// another workstation holds it is refused and the next free one is offered.
TEST_F(FaturaTest, TwoWorkstationsNeverShareAnInvoiceNumber) {
    for (int cod = 101; cod <= 200; ++cod)
        ordem(cod, 1);
    std::vector<QList<int>> dados(2);
    const auto estacao = [&](int k) {
        auto c = modulo->outraSessao();
        for (int cod = 101 + 50 * k; cod < 151 + 50 * k; ++cod) {
            talvex::services::GravacaoNotaFatura g;
            g.CodServ = cod;
            g.Parcelas = {1};
            g.Novo = true;
            g.Numero = talvex::services::ProximaNotaFatura(*c);
            for (int n; (n = talvex::services::GravarNotaFatura(*c, g)) != g.Numero;)
                g.Numero = n;
            dados[size_t(k)] << g.Numero;
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    QSet<int> todos;
    for (const auto& l : dados)
        for (int n : l)
            todos.insert(n);
    EXPECT_EQ(todos.size(), 100);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(distinct "N_FATURA") from "VCTOVENDA")")).toInt(), 100);
    EXPECT_EQ(ler(QStringLiteral(R"(select max("N_FATURA") from "VCTOVENDA")")).toInt(), 100);

    auto c = modulo->outraSessao();
    ordem(300, 1);
    talvex::services::GravacaoNotaFatura g;
    g.CodServ = 300;
    g.Parcelas = {1};
    g.Novo = true;
    g.Numero = 100; // shown before the last one was taken
    EXPECT_EQ(talvex::services::GravarNotaFatura(*c, g), 101);
    EXPECT_EQ(numeros(300), QStringLiteral("-"));
}

// What each button hands the printout: the document, the marks, the note and, for the customer-specific
// order of layout 4, its options and hour bank.
TEST_F(FaturaTest, ThePrintoutsGetTheDocumentAndItsInstalments) {
    ordem(57, 3);
    struct Caso {
        int layout;
        Rel relatorio;
        bool personalizada;
        Doc documento;
        QList<int> parcelas;
    } casos[] = {{2, Rel::reOrdemServico, false, Doc::OrdemServico, {3, 1}},
                 {2, Rel::reDevolucao, false, Doc::Devolucao, {3, 1}},
                 {2, Rel::reContrato, false, Doc::Contrato, {}},
                 {4, Rel::reOrdemServico, false, Doc::OrdemServico, {3, 1}},
                 {4, Rel::reOrdemServico, true, Doc::OrdemPersonalizada, {3, 1}},
                 {2, Rel::reOrdemServico, true, Doc::OrdemServico, {3, 1}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout * 10 + int(c.relatorio) + (c.personalizada ? 100 : 0));
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_OS_LAYOUT_TOLM" = %1)")
                       .arg(c.personalizada ? "true" : "false"));
        carregar(57, c.layout);
        auto f = fatura(c.layout);
        f->Marcadas = {3, 1};
        f->Promissoria = true;
        f->OcultarValores = true;
        gravados->pedidos.clear();
        f->Enviar(TTipoEnvio::teImpresso, c.relatorio);
        ASSERT_EQ(gravados->pedidos.size(), 1);
        const ImpressaoLocacao& i = gravados->pedidos[0];
        EXPECT_EQ(i.Tipo, c.documento);
        EXPECT_EQ(i.Layout, c.layout);
        EXPECT_EQ(i.CodServ, 57);
        EXPECT_EQ(i.Parcelas, c.parcelas);
        EXPECT_TRUE(i.Promissoria);
        EXPECT_EQ(i.OcultarValores, c.documento == Doc::OrdemPersonalizada);
    }
}

// E-mail and WhatsApp need the company's files folder; without it one box and nothing else.
TEST_F(FaturaTest, SendingWithoutTheFilesFolderShowsOneBox) {
    ordem(57, 1);
    definirPathFiles(QString());
    carregar(57);
    for (TTipoEnvio t : {TTipoEnvio::teEmail, TTipoEnvio::teWhatsApp}) {
        dialogos->Answer(mrOk);
        auto f = fatura();
        f->Marcadas = {1};
        f->Enviar(t, Rel::reNotaFatura);
        EXPECT_EQ(dialogos->Shown().back().text, QStringLiteral("Configure o caminho de arquivos!"));
        EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("WhatsApp"));
    }
    EXPECT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_TRUE(gravados->pedidos.isEmpty());
    EXPECT_TRUE(secoes.isEmpty());
    EXPECT_EQ(numeros(57), QStringLiteral("-"));
}

// The PDF goes to the files folder's "PDF/OrdemServico", or to the dialog's folder when that names an
// existing folder (the name built from the order's number either way); a folder that cannot be made is
// reported and nothing is written.
TEST_F(FaturaTest, TheMailedPdfGoesToTheDialogsFolderWhenItExists) {
    ordem(57, 1);
    carregar(57);
    QTemporaryDir outra;
    ASSERT_TRUE(QDir(outra.path()).mkdir(QStringLiteral("sub")));
    const QString padrao = QDir(pastaPdf()).filePath(QStringLiteral("OS57.pdf"));
    const QString naOutra = QDir(outra.path()).filePath(QStringLiteral("OS57.pdf"));
    const std::pair<QString, QString> casos[] = {{QString(), padrao},
                                                 {outra.path() + QStringLiteral("/"), naOutra},
                                                 {outra.path() + QStringLiteral("/sub/.."), naOutra},
                                                 {outra.path() + QStringLiteral("/nao-existe"), padrao}};
    for (const auto& [pasta, esperado] : casos) {
        SCOPED_TRACE(pasta.toStdString());
        pastaDoDialogo = pasta;
        mostrados.clear();
        QFile::remove(esperado);
        fatura()->Enviar(TTipoEnvio::teEmail, Rel::reOrdemServico);
        ASSERT_EQ(mostrados.size(), 1);
        EXPECT_EQ(mostrados[0], esperado);
        EXPECT_TRUE(QFileInfo(esperado).isFile());
    }
    EXPECT_EQ(secoes.first(), QStringLiteral("ServicoEmailL2"));
    EXPECT_EQ(destinatarios,
              (QStringList{QStringLiteral("joao@exemplo.com.br"), QStringLiteral("fin@exemplo.com.br")}));

    // A file where the folder should be.
    QFile bloqueio(QDir(arquivos->path()).filePath(QStringLiteral("PDF")));
    QDir(QDir(arquivos->path()).filePath(QStringLiteral("PDF"))).removeRecursively();
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    mostrados.clear();
    gravados->pedidos.clear();
    dialogos->Answer(mrOk);
    fatura()->Enviar(TTipoEnvio::teEmail, Rel::reOrdemServico);
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Não foi possível criar a pasta ")));
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_TRUE(gravados->pedidos.isEmpty());
}

// Layout 4 with the customer-specific order: the e-mail attaches that printout's own PDF.
TEST_F(FaturaTest, TheCustomerSpecificOrderIsMailedAsItsOwnPdf) {
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_OS_LAYOUT_TOLM" = true)"));
    ordem(57, 1);
    carregar(57, 4);
    auto f = fatura(4);
    f->BancoDeHoras = true;
    f->Enviar(TTipoEnvio::teEmail, Rel::reOrdemServico);
    const QString pdf = QDir(pastaPdf()).filePath(QStringLiteral("OS57.pdf"));
    ASSERT_EQ(gravados->pedidos.size(), 1);
    EXPECT_EQ(gravados->pedidos[0].Tipo, Doc::OrdemPersonalizada);
    EXPECT_TRUE(gravados->pedidos[0].BancoDeHoras);
    EXPECT_EQ(gravados->pedidos[0].ArquivoPdf, pdf);
    EXPECT_EQ(mostrados, QStringList{pdf});
}

// The order and its invoice through the document e-mail dialog to the loopback SMTP server, each with its
// PDF by the order's number.
TEST_F(FaturaTest, TheOrderAndItsInvoiceAreMailedWithTheirPdfs) {
    LoopbackSmtpServer smtp(LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.TimeOut = 5000;
    TCustomIniFile& ini = *modulo->dados().Ini;
    talvex::comm::TConfigSmtp cfg;
    cfg.Host = QStringLiteral("127.0.0.1");
    cfg.Port = QString::number(smtp.port());
    cfg.User = QStringLiteral("oficina@exemplo.com.br");
    talvex::comm::GravarConfigSmtp(ini, QStringLiteral("ServicoEmailL2"), cfg);
    talvex::services::AbrirEmailOS = [&](QWidget* dono, const QString& secao, const QStringList& enderecos) {
        return talvex::app::DialogoEmailOS(ini, &mail, dono, secao, enderecos);
    };
    // A quote's tab is open too: its document is not what this mail sends.
    class Orcamento : public talvex::comm::IDocumentoEmail {
    public:
        QString Enderecos() override { return QStringLiteral("outro@exemplo.com.br"); }
        QString NomeArquivo() override { return QStringLiteral("ORC_1.pdf"); }
        void Renderizar(const QString& caminho) override {
            QFile f(caminho);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 orcamento");
        }
    };
    talvex::comm::RegistrarDocumentoEmail(QStringLiteral("Orçamentos"),
                                          [](QWidget*) { return std::make_unique<Orcamento>(); });
    QWidget abaOrcamento;
    const auto abas =
        std::exchange(talvex::comm::TEmailDocumento::FormularioNome, [&](const QString& aba) -> QWidget* {
            return aba == QStringLiteral("Orçamentos") ? &abaOrcamento : nullptr;
        });
    ordem(57, 2);
    carregar(57);
    for (Rel r : {Rel::reOrdemServico, Rel::reNotaFatura}) {
        QuandoAbrir<talvex::comm::TfrmEmail>([](talvex::comm::TfrmEmail& d) {
            EXPECT_EQ(d.ListBox1->count(), 2);
            d.PerguntarDestino = [](QString& destino) { return !destino.isEmpty(); };
            EXPECT_TRUE(d.EnviarDaTela());
        });
        auto f = fatura();
        f->Marcadas = {2};
        if (r == Rel::reNotaFatura)
            dialogos->Answer(mrYes);
        f->Enviar(TTipoEnvio::teEmail, r);
    }
    talvex::comm::TEmailDocumento::FormularioNome = abas;
    const auto recebidas = smtp.messages();
    ASSERT_EQ(recebidas.size(), 2);
    for (const auto& m : recebidas)
        EXPECT_FALSE(m.data.contains("ORC_1.pdf"));
    EXPECT_EQ(recebidas[0].rcptTo, QStringList{QStringLiteral("joao@exemplo.com.br")});
    EXPECT_TRUE(recebidas[0].data.contains("OS57.pdf"));
    EXPECT_FALSE(recebidas[0].data.contains("NotaFaturaOS57.pdf"));
    EXPECT_TRUE(recebidas[1].data.contains("NotaFaturaOS57.pdf"));
    EXPECT_TRUE(QFileInfo(QDir(pastaPdf()).filePath(QStringLiteral("NotaFaturaOS57.pdf"))).isFile());
    EXPECT_EQ(numeros(57), QStringLiteral("-,1"));
}

// The invoice by WhatsApp through the real send dialog to the loopback gateway: the customer's phone as
// digits, the kind's stored text, the confirmed text stored back for that kind only; a folder that resolves
// outside the files folder is refused before anything is written or sent.
TEST_F(FaturaTest, WhatsAppSendsThePdfAndKeepsTheTextOfItsKind) {
    GatewaySimulado gateway;
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), arquivos->path());
    TCustomIniFile& ini = *modulo->dados().Ini;
    ini.WriteString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemNotaFaturaOS"),
                    QStringLiteral("Segue a fatura"));
    ini.WriteString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemOS"), QStringLiteral("Segue a OS"));
    ordem(57, 1);
    carregar(57);
    auto f = fatura();
    f->Marcadas = {1};
    f->Canal = [&](QWidget* pai) { return talvex::app::CanalWhatsAppBoleto(&cliente, pai); };
    QString origem, numero, texto;
    QuandoAbrir<TFrmWhatsAppEnvio>([&](TFrmWhatsAppEnvio& d) {
        origem = d.lblOrigem->text();
        numero = d.edtNumeroCelular->text();
        texto = d.mmMsg->toPlainText();
        d.mmMsg->setPlainText(QStringLiteral("Olá, segue a nota fatura"));
        d.spbEnviar->click();
    });
    dialogos->Answer(mrYes); // the invoice's number
    dialogos->Answer(mrOk);  // "Enviado com sucesso!"
    f->Enviar(TTipoEnvio::teWhatsApp, Rel::reNotaFatura);
    EXPECT_EQ(origem, QStringLiteral("Enviar Nota Fatura da Ordem de Serviço Nº 57"));
    EXPECT_EQ(numero, QStringLiteral("11987654321"));
    EXPECT_EQ(texto, QStringLiteral("Segue a fatura"));
    std::vector<GatewaySimulado::Pedido> envios;
    for (const auto& p : gateway.pedidos())
        if (p.caminho == "/enviar")
            envios.push_back(p);
    ASSERT_EQ(envios.size(), 1u) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_NE(envios[0].corpo.find("11987654321"), std::string::npos) << envios[0].corpo;
    EXPECT_NE(envios[0].corpo.find("NotaFaturaOS57.pdf"), std::string::npos) << envios[0].corpo;
    EXPECT_EQ(ini.ReadString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemNotaFaturaOS"), QString()),
              QStringLiteral("Olá, segue a nota fatura"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemOS"), QString()),
              QStringLiteral("Segue a OS"));

    // "PDF" a link to a folder outside.
    QTemporaryDir fora;
    QDir(QDir(arquivos->path()).filePath(QStringLiteral("PDF"))).removeRecursively();
    ASSERT_TRUE(QFile::link(fora.path(), QDir(arquivos->path()).filePath(QStringLiteral("PDF"))));
    gravados->pedidos.clear();
    dialogos->Answer(mrOk);
    f->Enviar(TTipoEnvio::teWhatsApp, Rel::reOrdemServico);
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("fora do caminho de arquivos")));
    EXPECT_TRUE(gravados->pedidos.isEmpty());
    EXPECT_TRUE(QDir(fora.path()).isEmpty());
    int enviosDepois = 0;
    for (const auto& p : gateway.pedidos())
        enviosDepois += p.caminho == "/enviar";
    EXPECT_EQ(enviosDepois, 1);
}

// WhatsApp into a files folder not made yet: it is made and the PDF sent from it. A printout that leaves
// no file, or a gateway that stopped answering since the screen showed, is said before the send dialog is
// offered, and nothing goes out.
TEST_F(FaturaTest, WhatsAppMakesTheFilesFolderAndSendsOnlyAWrittenPdf) {
    GatewaySimulado gateway;
    ordem(57, 1);
    const struct {
        const char* pasta;
        bool semPdf, online;
        int impressos;
        const char* mensagem; // the box shown, when one is
    } casos[] = {{"ainda/nao/existe", false, true, 1, nullptr},
                 {"", true, true, 1, nullptr},
                 {"", false, false, 0, "O gateway do WhatsApp não respondeu"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pasta) + (c.semPdf ? " sem PDF" : "") + (c.online ? "" : " offline"));
        const QString raiz = QDir(arquivos->path()).filePath(QString::fromLatin1(c.pasta));
        definirPathFiles(raiz);
        carregar(57);
        TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), raiz);
        auto f = fatura();
        gravados->semPdf = c.semPdf;
        gravados->pedidos.clear();
        const int antes = int(gateway.pedidos().size());
        if (c.pasta[0]) {
            f->Canal = [&](QWidget* pai) { return talvex::app::CanalWhatsAppBoleto(&cliente, pai); };
            QuandoAbrir<TFrmWhatsAppEnvio>([](TFrmWhatsAppEnvio& d) { d.spbEnviar->click(); });
            dialogos->Answer(mrOk); // "Enviado com sucesso!"
            f->Enviar(TTipoEnvio::teWhatsApp, Rel::reOrdemServico);
            EXPECT_TRUE(QFileInfo(QDir(raiz).filePath(QStringLiteral("PDF/OrdemServico/OS57.pdf"))).isFile());
        } else {
            // A channel that counts: the send dialog is not even offered.
            int ofertas = 0;
            f->Canal = [&](QWidget*) {
                talvex::finance::CanalWhatsAppBoleto k;
                k.Online = [&] { return c.online; };
                k.Dialogo = [&](talvex::finance::PedidoWhatsAppBoleto&) { return ++ofertas, true; };
                k.Enviar = [&](const QString&, const QString&, const QString&) { return ++ofertas, true; };
                return k;
            };
            if (c.semPdf) {
                EXPECT_THROW(f->Enviar(TTipoEnvio::teWhatsApp, Rel::reOrdemServico), ERUVeException);
            } else {
                dialogos->Answer(mrOk);
                f->Enviar(TTipoEnvio::teWhatsApp, Rel::reOrdemServico);
                EXPECT_TRUE(dialogos->Shown().back().text.startsWith(QString::fromUtf8(c.mensagem)));
                EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("WhatsApp"));
            }
            EXPECT_EQ(ofertas, 0);
        }
        EXPECT_EQ(gravados->pedidos.size(), c.impressos);
        int envios = 0;
        const auto pedidos = gateway.pedidos();
        for (size_t k = size_t(antes); k < pedidos.size(); ++k)
            envios += pedidos[k].caminho == "/enviar";
        EXPECT_EQ(envios, c.pasta[0] ? 1 : 0) << dialogos->Messages().join(u'|').toStdString();
    }
}

// The layout-2 screen: the output row follows the state, and "Nota Fatura" takes the grid's marks.
TEST_F(FaturaTest, TheScreensButtonsTakeTheGridsMarks) {
    ordem(57, 3);
    TfrmPrestServ2 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 700);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 700);
    // The WhatsApp button follows the gateway's answer when the screen shows.
    int perguntas = 0;
    bool conectado = false;
    const auto status =
        std::exchange(talvex::services::WhatsAppConectado, [&] { return ++perguntas, conectado; });
    tela.Dados().VinculaCodServ(57);
    tela.show();
    EXPECT_TRUE(tela.BitBtn1->isEnabled());
    EXPECT_FALSE(tela.btWhatsApp->isEnabled());
    tela.hide();
    conectado = true;
    tela.show();
    EXPECT_TRUE(tela.btWhatsApp->isEnabled());
    EXPECT_EQ(perguntas, 2);
    talvex::services::WhatsAppConectado = status;
    tela.DBGridParcelas->Model()->SelectRow(2, true);
    tela.DBGridParcelas->Model()->SelectRow(0, true);
    tela.rgRelatorio->setCurrentIndex(2);
    tela.CheckBoxDup->setChecked(true);
    dialogos->Answer(mrYes);
    tela.BitBtn1->click();
    ASSERT_EQ(gravados->pedidos.size(), 1);
    EXPECT_EQ(gravados->pedidos[0].Tipo, Doc::NotaFatura);
    EXPECT_EQ(gravados->pedidos[0].Parcelas, (QList<int>{3, 1}));
    EXPECT_TRUE(gravados->pedidos[0].Promissoria);
    EXPECT_EQ(numeros(57), QStringLiteral("1,-,1"));
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS")) {
        tela.PageControl->setCurrentIndex(2);
        tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                         QStringLiteral("/os_locacao_saida.png"));
    }
    tela.BitBtnAlterar->click();
    EXPECT_FALSE(tela.BitBtn1->isEnabled());
    EXPECT_FALSE(tela.btWhatsApp->isEnabled());
    tela.DescartarEdicao();

    TfrmPrestServ4 tela4(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    EXPECT_TRUE(tela4.btWhatsApp->isHidden());
    EXPECT_EQ(tela4.BitBtn1->text(), QStringLiteral("O&rdem Serviço"));
    tela4.resize(1366, 700);
    EXPECT_LE(tela4.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela4.minimumSizeHint().height(), 700);
    tela4.Dados().VinculaCodServ(57);
    tela4.AtualizarTela();
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
        tela4.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QStringLiteral("/os_l4_saida.png"));
    tela4.BitBtn3->click();
    ASSERT_EQ(gravados->pedidos.size(), 2);
    EXPECT_EQ(gravados->pedidos[1].Tipo, Doc::Contrato);
    EXPECT_EQ(gravados->pedidos[1].Layout, 4);
}

} // namespace
} // namespace talvex::test
