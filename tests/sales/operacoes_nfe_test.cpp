// The desk's operations on issued documents, against the loopback authority and the test cluster: the
// justification guard, the correction letter's sequence, the cancellation's stored answer, the voiding's
// model and number checks, and the PDF run that stops at an unauthorised sale.

#include "fiscaltables/operacoes_nfe.h"
#include "sales/frm_cons_venda_operacoes.h"

#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/xml/xml_util.h"
#include "tests/fiscal/nfe/nfe_simulador_fixture.h"
#include "tests/registers/dm_fixture.h"

#include "data/tdm.h"

#include <QPushButton>
#include <map>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace operacoes_nfe_test {

using talvex::fiscal::EstradaOperacoesNFe;
using talvex::fiscal::OperacoesNFe;
using ModeloDFMesa = RUVeNFeConversao::TDFeModeloDF;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

const QString kCNPJ = QStringLiteral("06929383000163"); // the test certificate's

// Records where each DANFE PDF was asked to go.
class DANFEGravado : public TRUVeDFeDANFeReport {
public:
    QStringList pastas;
    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFEFPDF"); }
    // The path is copied at the call because GerarPDF points it at a folder for the run:
    // PdfRunStopsAtTheFirstUnauthorisedSale finds the plain save path there again afterwards. The
    // note itself is ignored and no file is written.
    void ImprimirDANFEPDF(TNFe*) override { pastas << PathPDF(); }
    void ImprimirEVENTO(TNFe*) override { ++eventos; }
    int eventos = 0;
};

// The desk's issue road as the operations see it: the authorised documents by key, the queries asked for.
class EstradaDeTeste : public EstradaOperacoesNFe {
public:
    EstradaDeTeste(TRUVeNFe& nfe, TDBConnection& con) : m_nfe(nfe), m_con(con) {}
    TRUVeNFe& Componente() override { return m_nfe; }
    TDBConnection& Conexao() override { return m_con; }
    ModeloDFMesa ModeloDF() const override { return modelo; }
    talvex::fiscal::TabelaDocumentoNFe Tabela() const override {
        return {QStringLiteral("VENDAS"), QStringLiteral("CODVENDA")};
    }
    QString CPFCNPJEmpresaDigitos() const override { return kCNPJ; }
    void CarregarDados(int codVenda) override { carregadas << codVenda; }
    // The list is emptied first, so a key that is not in xmls leaves the component without
    // documents as well as returning false. The other three arguments play no part here.
    bool CarregarXMLDocumento(const QString& chave, const QString&, const QString&, bool) override {
        m_nfe.NotasFiscais().Clear();
        const auto it = xmls.find(chave);
        if (it == xmls.end()) {
            ShowMessage(QStringLiteral("Arquivo XML não encontrado ou chave inexistente!"));
            return false;
        }
        m_nfe.NotasFiscais().LoadFromString(it->second);
        return true;
    }
    QString CaminhoXML() const override { return {}; }
    // The store as the road does it, without the effects (none of these answers moves stock).
    void GravarColunas(int codVenda, const QVariantMap& colunas) override {
        // The placeholder number is the size of the list before the append, so two columns give
        // "A" = :p0 and "B" = :p1. The map needs at least one entry: an empty one leaves nothing
        // after set.
        QStringList sets;
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            sets << QStringLiteral(R"("%1" = :p%2)").arg(it.key()).arg(sets.size());
        m_con.StartTransaction();
        TDBQuery u(&m_con);
        u.SQL.SetText(
            QStringLiteral(R"(update "VENDAS" set %1 where "CODVENDA" = :cod)").arg(sets.join(u", ")));
        int i = 0;
        // A QVariantMap iterates in key order, so this second pass meets the columns in the order
        // that numbered them and i lands on the matching placeholder.
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            u.ParamByName(QStringLiteral("p%1").arg(i++)).SetValue(it.value());
        u.ParamByName(QStringLiteral("cod")).SetAsInteger(codVenda);
        u.ExecSQL();
        m_con.Commit();
        gravacoes << colunas;
    }
    void Consultar(const QList<int>& codigos) override {
        // No request is made to the authority. The codes are recorded and then the hook runs,
        // which lets a test look at the panel while the query is still in progress from the
        // caller's side.
        consultas << codigos;
        if (aoConsultar)
            aoConsultar();
    }
    void PreencherGradeDocumentos() override {}

    ModeloDFMesa modelo = ModeloDFMesa::moNFe;
    std::map<QString, QString> xmls;
    QList<int> carregadas;
    QList<QList<int>> consultas;
    QList<QVariantMap> gravacoes;
    std::function<void()> aoConsultar;

private:
    // Both are borrowed: the component belongs to the fixture's base and the connection to its
    // modulo, so the road must go before either.
    TRUVeNFe& m_nfe;
    TDBConnection& m_con;
};

// The database lives for the whole suite, while the module, road and operations are rebuilt for
// each test. The operations work through the road, and the road through the component and the
// module's connection, so the members are declared in that order and destroyed in reverse.
class OperacoesNFeTest : public nfe_simulador::ComponenteNoSimulador {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("operacoes_nfe")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        ComponenteNoSimulador::SetUp();
        nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
        // The component is handed the address of a fixture member. Members of this class die
        // before the base that holds the component, hence the reset to null in TearDown.
        nfe.SetDANFE(&danfe);
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        estrada = std::make_unique<EstradaDeTeste>(nfe, modulo->trabalho());
        operacoes = std::make_unique<OperacoesNFe>(*estrada);
        s_db->exec(QStringLiteral(R"(DELETE FROM "VENDAS")"));
    }
    void TearDown() override { nfe.SetDANFE(nullptr); }

    // A sale whose NF-e number n the authority authorised (status "100").
    int autorizada(int cod, int numero) {
        // The note is issued through the component, its returned XML is filed under its key for
        // CarregarXMLDocumento, and only then is the sale row written. The component's list ends
        // empty, as the operations load the document again by key.
        NotaFiscal* n = nfe.NotasFiscais().Add();
        TNFe& d = n->NFe();
        nfe_teste::preencher(d, 4.00, 55);
        nfe_teste::itemTotaisEPagamento(d);
        d.Emit.CNPJCPF = kCNPJ;
        d.Ide.nNF = numero;
        // Derived from the number so each note gets its own code with eight digits: number 21
        // gives 10000021.
        d.Ide.cNF = 10000000 + numero;
        d.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        nfe.WebServices().Retorno().Aguardar = [](unsigned) {};
        // An expectation and not an assertion, since a fatal one cannot be used in a function that
        // returns a value. After a failure the sale is still written with status 100, so later
        // mismatches in the same test may come from here.
        EXPECT_TRUE(nfe.Enviar(cod, false, false)) << log.join('\n').toStdString();
        // onlyDigits drops the letters in front of the ID, leaving the 44 digits that VENDAS
        // holds.
        const QString chave = talvex::dfe::onlyDigits(d.infNFe.ID);
        estrada->xmls[chave] = n->XMLOriginal();
        nfe.NotasFiscais().Clear();
        venda(cod, chave, QStringLiteral("100"));
        return cod;
    }
    void venda(int cod, const QString& chave, const QString& status) const {
        // The sale code also fills NF. An empty status becomes a bare NULL while 100 becomes a
        // quoted '100'; an empty key is stored as an empty string, not NULL. The text goes
        // straight into the statement, so it must hold no quote.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DATANF", "NF", "CHAVE", "STATUS_COD_ENV") )"
                           R"(VALUES (%1, DATE '2026-03-05', %1, '%2', %3))")
                .arg(cod)
                .arg(chave, status.isEmpty() ? QStringLiteral("NULL") : u'\'' + status + u'\''));
    }
    QVariant coluna(int cod, const char* nome) const {
        return modulo->ler(QStringLiteral(R"(select "%1" from "VENDAS" where "CODVENDA" = %2)")
                               .arg(QString::fromLatin1(nome))
                               .arg(cod));
    }
    std::vector<talvex::test::SefazNFe::EventoRecebido> eventos(const char* tipo) const {
        std::vector<talvex::test::SefazNFe::EventoRecebido> r;
        for (const auto& e : autoridade->eventosRecebidos())
            if (e.tpEvento == QLatin1String(tipo))
                r.push_back(e);
        return r;
    }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    DANFEGravado danfe;
    std::unique_ptr<EstradaDeTeste> estrada;
    std::unique_ptr<OperacoesNFe> operacoes;
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> OperacoesNFeTest::s_db;

TEST_F(OperacoesNFeTest, JustificationsOfFifteenCharactersGoOutAndShorterOnesDoNot) {
    // The cases sit on both sides of the limit: "Cliente desist" has 14 characters and "Cliente
    // desisti" 15. The third is 18 characters long as typed but 14 without the outer spaces, so it
    // shows that the guard counts the trimmed text.
    struct Caso {
        const char* nome;
        bool cancelamento;
        const char* justificativa;
        bool enviada;
    } casos[] = {
        {"cancelamento, 14", true, "Cliente desist", false},
        {"cancelamento, 15", true, "Cliente desisti", true},
        {"cancelamento, 14 e espacos", true, "  Cliente desist  ", false},
        {"inutilizacao, 14", false, "Numero saltado", false},
        {"inutilizacao, 15", false, "Numero saltado!", true},
    };
    // Cancellations raise it first and use sales 11 to 13. The voiding cases then ask for 113 to
    // 114 and 115 to 116, so no range is voided twice.
    int cod = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const size_t antes =
            autoridade->eventosRecebidos().size() + autoridade->inutilizacoesRecebidas().size();
        if (c.cancelamento) {
            ++cod;
            autorizada(cod, cod);
            dialogos->AnswerInput(QString::fromLatin1(c.justificativa));
            if (!c.enviada)
                dialogos->Answer(mrOk);
            operacoes->Cancelamento(cod);
        } else {
            // The prompts come as first number, last number and justification, so the answers must
            // be queued in that order.
            dialogos->AnswerInput(QStringLiteral("%1").arg(100 + cod));
            dialogos->AnswerInput(QStringLiteral("%1").arg(101 + cod));
            dialogos->AnswerInput(QString::fromLatin1(c.justificativa));
            dialogos->Answer(mrOk);
            if (c.enviada)
                dialogos->Answer(mrOk); // the answer XML, then the whole answer
            operacoes->InutilizarNumeracao();
            cod += 2;
        }
        // An answer left over would mean that an expected dialog did not appear, and it would be
        // consumed by the next case.
        EXPECT_EQ(dialogos->Pending(), 0);
        const size_t depois =
            autoridade->eventosRecebidos().size() + autoridade->inutilizacoesRecebidas().size();
        EXPECT_EQ(depois - antes, c.enviada ? 1u : 0u);
        if (!c.enviada)
            EXPECT_EQ(dialogos->Messages().last(),
                      QStringLiteral("Digite 15 ou mais caracteres na Justificativa!"));
    }
}

TEST_F(OperacoesNFeTest, CancellationStoresTheProcessedBatchThenQueriesThatSaleOnly) {
    autorizada(21, 21);
    talvex::sales::FrmConsVendaOperacoes painel(*operacoes);
    painel.SaidaAtual = [] { return 21; };
    QStringList ligados;
    const QStringList legendas{QStringLiteral("Cancelamento"), QStringLiteral("Carta Correção"),
                               QStringLiteral("Inutilizar Numeração"), QStringLiteral("Imprimir DANFE")};
    // Runs inside Consultar, during the click, so ligados holds the buttons that were enabled in
    // mid-query.
    estrada->aoConsultar = [&] {
        for (const QString& l : legendas)
            if (painel.Botao(l)->isEnabled())
                ligados << l;
    };
    dialogos->AnswerInput(QStringLiteral("Pedido cancelado pelo cliente"));
    painel.Botao(QStringLiteral("Cancelamento"))->click();

    // The web-service buttons are off while the query runs, and back on afterwards.
    EXPECT_EQ(ligados, QStringList{QStringLiteral("Imprimir DANFE")});
    for (const QString& l : legendas)
        EXPECT_TRUE(painel.Botao(l)->isEnabled()) << l.toStdString();

    ASSERT_EQ(eventos("110111").size(), 1u);
    EXPECT_TRUE(eventos("110111")[0].registrado);
    // The status of the processed batch takes the place of the 100; it says the batch was handled,
    // and Autorizada still accepts it further down.
    EXPECT_EQ(coluna(21, "STATUS_COD_ENV").toString().trimmed(), QStringLiteral("128"));
    EXPECT_FALSE(coluna(21, "STATUS_NF_REC").toString().isEmpty());
    EXPECT_EQ(coluna(21, "STATUS_NF").toString(), coluna(21, "STATUS_NF_REC").toString());
    EXPECT_FALSE(coluna(21, "DATA_NF_RECTO").isNull());
    EXPECT_EQ(coluna(21, "IDLOTE_CCE").toInt(), 1);
    EXPECT_EQ(estrada->consultas, (QList<QList<int>>{{21}}));
    // Until the query settles it, the sale counts as authorised.
    EXPECT_TRUE(OperacoesNFe::Autorizada(coluna(21, "STATUS_COD_ENV").toString()));
    EXPECT_EQ(nfe.NotasFiscais().Count(), 0);
}

TEST_F(OperacoesNFeTest, ARefusedCancellationKeepsTheSaleAuthorised) {
    autorizada(31, 31);
    // The refusal stays in force until the code is set back to 0, as the next test does.
    autoridade->recusarLoteEventos(215, QStringLiteral("Rejeição: Falha no schema XML"));
    dialogos->AnswerInput(QStringLiteral("Pedido cancelado pelo cliente"));
    EXPECT_THROW(operacoes->Cancelamento(31), ERUVeException);

    // Unlike a processed batch, a refusal leaves the sending status alone and stores the reason
    // and the batch number beside it, so the sale still passes Autorizada.
    EXPECT_EQ(coluna(31, "STATUS_COD_ENV").toString(), QStringLiteral("100"));
    EXPECT_TRUE(OperacoesNFe::Autorizada(coluna(31, "STATUS_COD_ENV").toString()));
    EXPECT_EQ(coluna(31, "STATUS_NF_REC").toString(), QStringLiteral("Rejeição: Falha no schema XML"));
    EXPECT_TRUE(estrada->consultas.isEmpty());
    // The batch number counts even though the authority refused it.
    EXPECT_EQ(coluna(31, "IDLOTE_CCE").toInt(), 1);
}

TEST_F(OperacoesNFeTest, CorrectionLettersCountTheirOwnSequence) {
    autorizada(41, 41);
    autorizada(42, 42);
    const auto carta = [&](int cod, const QString& texto) {
        dialogos->AnswerInput(texto);
        operacoes->CartaCorrecao(cod);
    };
    carta(41, QStringLiteral("Endereco do destinatario: Rua A, 10"));
    carta(41, QStringLiteral("Endereco do destinatario: Rua B, 20"));
    // A cancellation the authority refused counts a batch, not a letter.
    autoridade->recusarLoteEventos(215, QStringLiteral("Rejeição: Falha no schema XML"));
    dialogos->AnswerInput(QStringLiteral("Pedido cancelado pelo cliente"));
    EXPECT_THROW(operacoes->Cancelamento(42), ERUVeException);
    // Without this reset the letter for sale 42 would be refused as well.
    autoridade->recusarLoteEventos(0, QString());
    carta(42, QStringLiteral("Endereco do destinatario: Rua C, 30"));

    const auto cartas = eventos("110110");
    ASSERT_EQ(cartas.size(), 3u);
    EXPECT_EQ(cartas[0].nSeqEvento, QStringLiteral("1"));
    EXPECT_EQ(cartas[1].nSeqEvento, QStringLiteral("2"));
    EXPECT_EQ(cartas[2].nSeqEvento, QStringLiteral("1"));
    for (const auto& c : cartas)
        EXPECT_TRUE(c.registrado);
    // For sale 41 letters and batches run together, 2 and 2. For sale 42 the refused cancellation
    // took batch 1, so its first letter has sequence 1 in batch 2.
    EXPECT_EQ(coluna(41, "NSEQEVENTO_CCE").toInt(), 2);
    EXPECT_EQ(coluna(41, "IDLOTE_CCE").toInt(), 2);
    EXPECT_EQ(coluna(41, "XCORRECAO_CCE").toString(), QStringLiteral("Endereco do destinatario: Rua B, 20"));
    EXPECT_EQ(coluna(41, "CSTAT_CCE").toInt(), 128);
    EXPECT_FALSE(coluna(41, "DHREGEVENTO_CCE").isNull());
    EXPECT_EQ(coluna(42, "NSEQEVENTO_CCE").toInt(), 1);
    EXPECT_EQ(coluna(42, "IDLOTE_CCE").toInt(), 2);
    EXPECT_EQ(coluna(42, "STATUS_COD_ENV").toString(), QStringLiteral("100"));
    EXPECT_EQ(estrada->consultas, (QList<QList<int>>{{41}, {41}, {42}}));
}

TEST_F(OperacoesNFeTest, GuardsBeforeAnythingIsSent) {
    // No key and a NULL status make a sale that was not issued. Code 0 stands for no sale selected
    // and gets a different message.
    venda(51, QString(), QString());
    dialogos->Answer(mrOk);
    operacoes->Cancelamento(0);
    dialogos->Answer(mrOk);
    operacoes->Cancelamento(51);
    dialogos->Answer(mrOk);
    operacoes->CartaCorrecao(51);
    dialogos->Answer(mrOk);
    operacoes->ImprimirEvento(0);
    EXPECT_EQ(
        dialogos->Messages(),
        (QStringList{QStringLiteral("Selecione uma Saída!"), QStringLiteral("NFe deve estar autorizada!"),
                     QStringLiteral("NFe deve estar autorizada!"), QStringLiteral("Selecione uma Saída!")}));
    EXPECT_TRUE(autoridade->eventosRecebidos().empty());
}

TEST_F(OperacoesNFeTest, VoidingOnAnNFCeDeskAsksModel65AndRefusesANumberThatIsNot) {
    estrada->modelo = ModeloDFMesa::moNFCe;
    dialogos->AnswerInput(QStringLiteral("7"));
    dialogos->AnswerInput(QStringLiteral("9a"));
    // The justification is queued too, as the number check comes after the three prompts; left
    // unread it would answer the first prompt of the second run.
    dialogos->AnswerInput(QStringLiteral("Numeracao saltada no caixa"));
    dialogos->Answer(mrOk);
    operacoes->InutilizarNumeracao();
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("\"Número Final\"")));
    EXPECT_TRUE(autoridade->inutilizacoesRecebidas().empty());

    dialogos->AnswerInput(QStringLiteral("7"));
    dialogos->AnswerInput(QStringLiteral("9"));
    dialogos->AnswerInput(QStringLiteral("Numeracao saltada no caixa"));
    dialogos->Answer(mrOk);
    dialogos->Answer(mrOk);
    operacoes->InutilizarNumeracao();
    const auto pedidos = autoridade->inutilizacoesRecebidas();
    ASSERT_EQ(pedidos.size(), 1u);
    const QString& p = pedidos[0].pedido;
    EXPECT_TRUE(p.contains(QStringLiteral("<mod>65</mod>"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("<serie>1</serie>")));
    // Two digits with a leading zero, taken from the clock: 2026 gives 26 and 2005 would give 05.
    EXPECT_TRUE(p.contains(
        QStringLiteral("<ano>%1</ano>").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'))));
    EXPECT_TRUE(p.contains(QStringLiteral("<nNFIni>7</nNFIni>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<nNFFin>9</nNFFin>")));
    EXPECT_EQ(pedidos[0].cStat, 102);
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("102")));
}

TEST_F(OperacoesNFeTest, PdfRunStopsAtTheFirstUnauthorisedSale) {
    autorizada(61, 61);
    // This key has no entry in xmls. The run stops on the status before trying to load it, or the
    // message would be the one about a missing XML file.
    venda(62, QStringLiteral("35260306929383000163550010000000621000000620"), QStringLiteral("204"));
    autorizada(63, 63);
    dialogos->Answer(mrOk); // "Caminho do PDF: "
    dialogos->Answer(mrOk); // the refusal of the second
    operacoes->GerarPDF({61, 62, 63});

    const QString salvar = nfe.Configuracoes().Arquivos().PathSalvar();
    ASSERT_EQ(danfe.pastas.size(), 1);
    EXPECT_EQ(QDir::cleanPath(danfe.pastas[0]), QDir(salvar).filePath(QStringLiteral("202603/NFe")));
    EXPECT_EQ(dialogos->Messages(), (QStringList{QStringLiteral("Caminho do PDF: ") + danfe.pastas[0],
                                                 QStringLiteral("NFe deve estar autorizada!")}));
    EXPECT_EQ(QDir::cleanPath(danfe.PathPDF()), QDir::cleanPath(salvar));
    // The data of 62 is loaded before its status is refused; 63 is authorised but not reached.
    EXPECT_EQ(estrada->carregadas, (QList<int>{61, 62}));
}

TEST_F(OperacoesNFeTest, EventPrintOnlyFromAChosenFileOrAnAuthorisedOrCancelledSale) {
    // Status 110 counts as neither authorised nor cancelled here, which leaves a chosen file as
    // the only way to print.
    venda(71, QString(), QStringLiteral("110"));
    dialogos->Answer(mrYes);
    dialogos->AnswerFile(QString()); // the file dialog cancelled
    operacoes->ImprimirEvento(71);
    EXPECT_EQ(danfe.eventos, 0);
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Selecione o evento"));

    // No turns to the sale itself, where the status check refuses it.
    dialogos->Answer(mrNo);
    dialogos->Answer(mrOk);
    operacoes->ImprimirEvento(71);
    EXPECT_EQ(danfe.eventos, 0);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("NFe deve estar autorizada ou cancelada!"));
    EXPECT_EQ(dialogos->Pending(), 0);
}

} // namespace

} // namespace operacoes_nfe_test
