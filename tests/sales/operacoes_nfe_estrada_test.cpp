// The desk's operations on issued documents bound to the desk's own road on the data module, against the
// loopback tax authority: a cancellation goes out as an event, its processed batch is settled by the road's
// query of that sale alone, and the stock and receivables follow the stored status; a refused cancellation
// leaves the sale authorised and guarded; correction letters count their own sequence.

#include "estrada_simulador_fixture.h"

#include "fiscaltables/operacoes_nfe.h"
#include "host/familia_nfe.h"
#include "platform/ui/db_grid.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_cons_venda_fiscal.h"
#include "sales/operacoes_nfe_estrada.h"
#include "sales/venda_dados.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QApplication>
#include <QBuffer>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>

using RUVeNFeConversao::TDFeModeloDF;
using talvex::fiscal::OperacoesNFe;

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace talvex::test::operacoes_nfe_estrada_test {
namespace {

class OperacoesNaEstradaTest : public EstradaNoSimulador {
protected:
    void SetUp() override {
        EstradaNoSimulador::SetUp();
        if (HasFatalFailure())
            return;
        // The product controls its stock; the physical stock is what is left after the sales moved theirs.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADPROD" SET "CONTROLA_ESTOQUE" = true, "ESTOQUE" = 6, "ESTOQUE_CONT" = 10)"));
        modulo->d->Ini->WriteBool(QStringLiteral("Geral"),
                                  QStringLiteral("EstoqueContabil_") + QLatin1String(kCNPJ), true);
        ponte = talvex::sales::EstradaOperacoesDaMesa(*estrada, [] {});
        operacoes = std::make_unique<OperacoesNFe>(*ponte);
    }
    void TearDown() override {
        operacoes.reset();
        ponte.reset();
        EstradaNoSimulador::TearDown();
    }

    // Sales saved with two units each, one instalment with its cash entry, issued together as NF-e and
    // authorised; the desk keeps them selected.
    void autorizadas(const QList<int>& codigos) {
        for (int cod : codigos) {
            vendaPronta(cod);
            inserir(QStringLiteral("DESPCAIXA"), {{QStringLiteral("CODDESPCAIXA"), cod},
                                                  {QStringLiteral("CODVENDA"), cod},
                                                  {QStringLiteral("PARCELA"), 1},
                                                  {QStringLiteral("VALOR"), 100.0}});
        }
        selecionar(TDFeModeloDF::moNFe, codigos);
        for (int i = 0; i < codigos.size(); ++i)
            dialogos->Answer(mrNo); // "Deseja enviar E-mail?"
        estrada->CriarEnviar();
        for (int cod : codigos)
            ASSERT_EQ(venda(cod, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(),
                      QStringLiteral("100"))
                << dialogos->Messages().join(u'\n').toStdString();
    }

    double estoque(const char* coluna) const {
        return modulo
            ->escalar(QStringLiteral(R"(select "%1" from "CADPROD" where "CODPROD" = %2)")
                          .arg(QLatin1String(coluna))
                          .arg(kProduto))
            .toDouble();
    }
    int linhas(const char* tabela, int cod) const {
        return modulo
            ->escalar(QStringLiteral(R"(select count(*) from "%1" where "CODVENDA" = %2)")
                          .arg(QLatin1String(tabela))
                          .arg(cod))
            .toInt();
    }
    // The situation queries the authority took, by the key each asked about.
    QStringList consultas() const {
        QStringList r;
        for (const SefazRequisicao& q : sefaz->requisicoes()) {
            if (!q.erro.isEmpty() || !q.dados.contains(QLatin1String("<consSitNFe")))
                continue;
            const int i = q.dados.indexOf(QLatin1String("<chNFe>"));
            r << q.dados.mid(i + 7, 44);
        }
        return r;
    }
    QString chave(int cod) const {
        return venda(cod, QStringLiteral("CHAVE"))
            .toString()
            .remove(QRegularExpression(QStringLiteral("\\D")));
    }

    std::unique_ptr<talvex::fiscal::EstradaOperacoesNFe> ponte;
    std::unique_ptr<OperacoesNFe> operacoes;
};

TEST_F(OperacoesNaEstradaTest, ACancellationSettledByTheQueryOfThatSaleGivesStockAndReceivablesBack) {
    autorizadas({31, 32});
    // Both authorised: the accounting stock left with the invoices, the physical one with the sales.
    EXPECT_EQ(estoque("ESTOQUE_CONT"), 6);
    EXPECT_EQ(estoque("ESTOQUE"), 6);
    const int consultasAntes = consultas().size();

    dialogos->AnswerInput(QStringLiteral("Pedido cancelado pelo cliente"));
    operacoes->Cancelamento(31);

    const QStringList depois = consultas().mid(consultasAntes);
    EXPECT_EQ(depois, QStringList{chave(31)}) << dialogos->Messages().join(u'\n').toStdString();
    EXPECT_EQ(venda(31, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(venda(31, QStringLiteral("IDLOTE_CCE")).toInt(), 1);
    EXPECT_EQ(venda(32, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"));
    // The cancelled sale's two units are back in both stocks; its instalment and cash entry are gone.
    EXPECT_EQ(estoque("ESTOQUE_CONT"), 8);
    EXPECT_EQ(estoque("ESTOQUE"), 8);
    EXPECT_EQ(linhas("VCTOVENDA", 31), 0);
    EXPECT_EQ(linhas("DESPCAIXA", 31), 0);
    EXPECT_EQ(linhas("VCTOVENDA", 32), 1);
    EXPECT_EQ(linhas("DESPCAIXA", 32), 1);
    EXPECT_FALSE(venda(31, QStringLiteral("FINANCEIRO_EFETIVADO")).toBool());

    // Asking again finds it cancelled once more and moves nothing.
    ASSERT_TRUE(estrada->CarregarSaida(QStringLiteral("31")));
    estrada->ConsultarSaidaAtual();
    EXPECT_EQ(consultas().size(), consultasAntes + 2);
    EXPECT_EQ(venda(31, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(estoque("ESTOQUE_CONT"), 8);
    EXPECT_EQ(estoque("ESTOQUE"), 8);
}

TEST_F(OperacoesNaEstradaTest,
       ARefusedCancellationLeavesTheSaleAuthorisedAndGuardedAndLettersCountOnTheirOwn) {
    autorizadas({41});
    const int consultasAntes = consultas().size();
    autoridade->recusarLoteEventos(215, QStringLiteral("Rejeição: Falha no schema XML"));
    dialogos->AnswerInput(QStringLiteral("Pedido cancelado pelo cliente"));
    EXPECT_THROW(operacoes->Cancelamento(41), ERUVeException);
    autoridade->recusarLoteEventos(0, QString());

    EXPECT_EQ(venda(41, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"));
    EXPECT_EQ(consultas().size(), consultasAntes);
    EXPECT_EQ(estoque("ESTOQUE_CONT"), 8);
    EXPECT_EQ(estoque("ESTOQUE"), 6);
    EXPECT_EQ(linhas("VCTOVENDA", 41), 1);
    EXPECT_EQ(linhas("DESPCAIXA", 41), 1);

    // The sale screen still refuses to delete it.
    {
        talvex::sales::VendaDados tela(talvex::test::fonteVendaDoModulo(modulo->d.get()),
                                       {s_db->server().user, QStringLiteral("admin"), kEmpresa});
        tela.VinculaCodVenda(41, false, QStringLiteral("01/01/0001"));
        EXPECT_TRUE(tela.PossuiDocumentoFiscal());
        dialogos->Answer(mrOk);
        EXPECT_FALSE(tela.Excluir());
        EXPECT_EQ(dialogos->Messages().last(),
                  QStringLiteral("Saída possui NFe/CFe registrado. Operação não permitida!"));
        EXPECT_EQ(linhas("VENDAS", 41), 1);
    }

    // Two correction letters: sequences 1 and 2 (the refused batch counted none), each followed by the
    // query of that sale, which moves nothing on an authorised sale.
    for (const char* texto : {"Endereco do destinatario: Rua A, 10", "Endereco do destinatario: Rua B, 20"}) {
        dialogos->AnswerInput(QString::fromLatin1(texto));
        operacoes->CartaCorrecao(41);
    }
    QStringList sequencias;
    for (const auto& e : autoridade->eventosRecebidos())
        if (e.tpEvento == QLatin1String("110110") && e.registrado)
            sequencias << e.nSeqEvento;
    EXPECT_EQ(sequencias, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(venda(41, QStringLiteral("NSEQEVENTO_CCE")).toInt(), 2);
    EXPECT_EQ(venda(41, QStringLiteral("XCORRECAO_CCE")).toString(),
              QStringLiteral("Endereco do destinatario: Rua B, 20"));
    EXPECT_EQ(consultas().mid(consultasAntes), (QStringList{chave(41), chave(41)}));
    EXPECT_EQ(venda(41, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"));
    EXPECT_EQ(estoque("ESTOQUE_CONT"), 8);
    EXPECT_EQ(linhas("VCTOVENDA", 41), 1);
}

// The event mail of a sale carries that sale's own latest letter as processed: the batch just sent when it
// is the sale's, else the event read from the file the query of that sale wrote beside the document; that
// file holding no event stops the mail, naming the file.
TEST_F(OperacoesNaEstradaTest, TheEventMailCarriesTheSalesOwnLatestLetterAndAFileWithoutAnEventStopsIt) {
    autorizadas({42, 43});
    const std::pair<int, const char*> cartas[] = {{42, "Endereco do destinatario: Rua A, 10"},
                                                  {42, "Endereco do destinatario: Rua B, 20"},
                                                  {43, "Endereco do destinatario: Rua C, 30"}};
    for (const auto& [venda, texto] : cartas) {
        dialogos->AnswerInput(QString::fromLatin1(texto));
        operacoes->CartaCorrecao(venda);
    }
    std::vector<QString> enviados;
    QStringList anexos;
    operacoes->EnvioEmail = [&](const talvex::fiscal::EmailDocumentoNFe& e) {
        QBuffer xml;
        xml.open(QIODevice::ReadWrite);
        e.gravarXml(&xml);
        EXPECT_TRUE(e.nomeXml.endsWith(QLatin1String("-procEventoNFe.xml"))) << e.nomeXml.toStdString();
        enviados.push_back(QString::fromUtf8(xml.data()));
        anexos = e.anexos;
    };
    const auto enviar = [&](int venda) {
        dialogos->AnswerInput(QStringLiteral("cliente@exemplo.com.br"));
        operacoes->EnviarEmailEvento(venda, {}, -1, QStringLiteral("Carta de correção"), {});
    };
    // The protocol of a sale's letter, as the query wrote it beside the document.
    const auto protocolo = [&](int venda, const char* texto, QString& comEventos) {
        comEventos = QFileInfo(anexos.value(0)).dir().filePath(chave(venda) + QStringLiteral("-NFeDFe.xml"));
        QFile f(comEventos);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << comEventos.toStdString();
        for (const QString& parte : QString::fromUtf8(f.readAll()).split(QStringLiteral("</procEventoNFe>")))
            if (parte.contains(QLatin1String(texto)))
                return QRegularExpression(QStringLiteral("<retEvento[\\s>].*<nProt>([0-9]+)</nProt>"),
                                          QRegularExpression::DotMatchesEverythingOption)
                    .match(parte)
                    .captured(1);
        return QString();
    };
    const auto conferir = [&](const QString& xml, int venda, const QString& nProt, const char* texto) {
        SCOPED_TRACE(xml.left(400).toStdString());
        ASSERT_FALSE(nProt.isEmpty());
        EXPECT_TRUE(xml.contains(QLatin1String("<procEventoNFe")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<chNFe>%1</chNFe>").arg(chave(venda))));
        EXPECT_TRUE(xml.contains(QLatin1String("<tpEvento>110110</tpEvento>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>%1</nProt>").arg(nProt)));
        EXPECT_TRUE(xml.contains(QLatin1String(texto)));
    };

    // 43's letter is the batch just sent.
    enviar(43);
    ASSERT_EQ(enviados.size(), 1u) << dialogos->Messages().join(u'|').toStdString();
    QString comEventos;
    conferir(enviados[0], 43, protocolo(43, "Rua C, 30", comEventos), "Rua C, 30");

    // 42's comes from its file, where it stands beside the letter it superseded.
    enviar(42);
    ASSERT_EQ(enviados.size(), 2u) << dialogos->Messages().join(u'|').toStdString();
    conferir(enviados[1], 42, protocolo(42, "Rua B, 20", comEventos), "Rua B, 20");
    EXPECT_FALSE(enviados[1].contains(QLatin1String("Rua A, 10")));
    EXPECT_FALSE(enviados[1].contains(QLatin1String("Rua C, 30")));

    // 42's file left without its events, and 43's letter read from its own file in between.
    QFile f(comEventos);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\"/></NFeDFe>");
    f.close();
    enviar(43);
    ASSERT_EQ(enviados.size(), 3u) << dialogos->Messages().join(u'|').toStdString();
    conferir(enviados[2], 43, protocolo(43, "Rua C, 30", comEventos), "Rua C, 30");
    comEventos = f.fileName();
    const int antes = dialogos->Messages().size();
    dialogos->AnswerInput(QStringLiteral("cliente@exemplo.com.br"));
    dialogos->Answer(mrOk);
    operacoes->EnviarEmailEvento(42, {}, -1, QStringLiteral("Carta de correção"), {});
    EXPECT_EQ(enviados.size(), 3u);
    const QStringList novas = dialogos->Messages().mid(antes);
    ASSERT_EQ(novas.size(), 1) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_TRUE(novas[0].contains(comEventos)) << novas[0].toStdString();
    EXPECT_TRUE(novas[0].contains(QStringLiteral("não contém um evento"))) << novas[0].toStdString();
}

// The desk as the menu builds it: a sale picked in "Consulta", handed to the fiscal tab and issued with its
// "Criar e Enviar"; the grid then shows it authorised.
TEST_F(OperacoesNaEstradaTest, TheDesksFiscalTabIssuesTheSelectedSaleAndShowsItAuthorised) {
    vendaPronta(51);
    Tfrmconsvenda mesa(talvex::test::fonteVendaDoModulo(modulo->d.get()),
                       talvex::test::saidasDoModulo(modulo->d.get()),
                       {s_db->server().user, QStringLiteral("admin"), kEmpresa});
    talvex::sales::TFrameConsVendaFiscal* aba = talvex::sales::MontarAbaFiscal(
        mesa,
        talvex::sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()), nfeDoHost()),
        *modulo->host);
    mesa.edtDataInicial->setDate(QDate(2000, 1, 1));
    mesa.edtDataFinal->setDate(QDate::currentDate().addDays(1));
    mesa.Pesquisar();
    ASSERT_EQ(mesa.lblTotalRegistros->text(), QStringLiteral("1"));
    mesa.grdSaidas->Model()->SelectRow(0, true);
    mesa.NFeClick(talvex::sales::ModeloDFMesa::moNFe);
    ASSERT_EQ(mesa.PageControl->currentWidget(), mesa.AbaNFe());
    // The test authority's chain and clock, as the road's own set-up leaves them for the simulator.
    TRUVeNFe& c = *modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe;
    c.SSL().ArquivoCA = nfePkiDeTeste().caFile;
    c.Configuracoes().WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzPCN, QString()};
    c.CarregarIniParams(false);

    dialogos->Answer(mrNo); // "Deseja enviar E-mail?"
    aba->btnCriarEnviar->click();

    EXPECT_EQ(venda(51, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"))
        << dialogos->Messages().join(u'\n').toStdString();
    ASSERT_EQ(aba->gradeDocumentos->rowCount(), 1);
    EXPECT_EQ(aba->gradeDocumentos->item(0, 0)->text().toInt(), 51);
    EXPECT_TRUE(aba->gradeDocumentos->item(0, 5)->text().startsWith(QLatin1String("Autorizado")));
    EXPECT_EQ(aba->gradeDocumentos->item(0, 4)->text(), venda(51, QStringLiteral("NF")).toString());
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        mesa.resize(1280, 760);
        QApplication::processEvents();
        mesa.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("consvenda_fiscal.png")));
    }
}

} // namespace
} // namespace talvex::test::operacoes_nfe_estrada_test
