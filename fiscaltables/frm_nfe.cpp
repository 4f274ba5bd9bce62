/*
 * Builds the modal dialog that works on the electronic invoice of one purchase: creating, sending,
 * querying, cancelling, printing and mailing it. The invoice buttons hand a lambda to executar,
 * which refuses a second operation while one runs and refreshes the buttons before and after.
 * Generating, sending, querying and the service status go through Dados, with service answers then
 * read from the shared component m_nfe. The remaining operations go through Operacoes, which
 * reports back by the callbacks set in montarOperacoes. Service answers reach the tabs through
 * mostrar.
 */
#include "fiscaltables/frm_nfe.h"

#include "data/tdm.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/nfe_ws_consultas.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscaltables/nfe_compra.h"
#include "fiscaltables/nfe_compra_email_config.h"
#include "fiscaltables/nfe_compra_operacoes.h"
#include "fiscaltables/operacoes_nfe.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/base/private_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

using talvex::fiscal::NFeCompra;
using talvex::fiscal::RespostaNFe;

namespace {

// Caption and pattern alternate, divided by bars: three pairs, from the narrowest pattern to the
// widest.
const QString kFiltroNFe = QStringLiteral(
    "Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*");

// The button gets no parent here. It becomes a child of the dialog, which then deletes it, once
// its layout is joined to the dialog's root layout.
QPushButton* botao(const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Read-only applies to the user's typing; setPlainText and appendPlainText still work from code.
QPlainTextEdit* memo(const char* nome) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    return m;
}

// A cancelled dialog gives an empty string, which callers must test. The constructor also installs
// this function as Dados->EscolherArquivo, so its signature has to fit that callback.
QString escolherNFe(const QString& titulo, const QString& pasta) {
    QString arquivo;
    return PromptForOpenFile(arquivo, kFiltroNFe, pasta, QStringLiteral("*-nfe.XML"), titulo) ? arquivo
                                                                                              : QString();
}

} // namespace

// The order counts: Dados comes first because montarOperacoes and estadoBotoes dereference it, and
// the buttons come before montarOperacoes because it connects them.
TfrmNFe::TfrmNFe(const talvex::fiscal::ConsultasFiscais& c, TRUVeNFe& nfe, talvex::fiscal::CompraNFe& compra,
                 QWidget* parent)
    : QDialog(parent), m_nfe(nfe), m_compra(compra), m_fiscais(c) {
    setObjectName(QStringLiteral("frmNFe"));
    setWindowTitle(QStringLiteral("Nota Fiscal Eletrônica"));
    setModal(true);
    Dados = std::make_unique<NFeCompra>(*c.ZConnectionDB, nfe, compra, c.ZConnectionDB->User);
    Dados->EscolherArquivo = escolherNFe;
    TDBQuery& empresa = *c.ZQEmpresa;
    // Stays false when the company query is closed or has no such field; the short circuit keeps
    // FieldByName from being reached then. The value is taken once, at construction.
    Dados->EstoqueNaAutorizacao = empresa.Active() &&
                                  empresa.FindField(QStringLiteral("ESTOQUE_NA_AUTORIZACAO")) &&
                                  empresa.FieldByName(QStringLiteral("ESTOQUE_NA_AUTORIZACAO")).AsBoolean();

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Assunto do e-mail")));
    edtEmailAssunto = new QLineEdit;
    edtEmailAssunto->setObjectName(QStringLiteral("edtEmailAssunto"));
    esquerda->addWidget(edtEmailAssunto);
    esquerda->addWidget(new QLabel(QStringLiteral("Mensagem do e-mail")));
    mmEmailMsg = new QPlainTextEdit;
    mmEmailMsg->setObjectName(QStringLiteral("mmEmailMsg"));
    esquerda->addWidget(mmEmailMsg);
    esquerda->addWidget(new QLabel(QStringLiteral("Selecione o e-mail para envio da NFe")));
    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    esquerda->addWidget(ListBox1);
    btnSalvarConfig = botao("btnSalvarConfig", QStringLiteral("Salvar Configurações"));
    esquerda->addWidget(btnSalvarConfig);
    // Without an ini file ConfigEmail stays null, which estadoBotoes and btnSalvarConfigClick both
    // check; the two text boxes then start empty.
    if (c.Ini) {
        ConfigEmail =
            std::make_unique<talvex::fiscal::NFeCompraEmailConfig>(*c.Ini, EmpresaDaLinha(empresa).CNPJ);
        ConfigEmail->Carregar();
        edtEmailAssunto->setText(ConfigEmail->Assunto);
        mmEmailMsg->setPlainText(ConfigEmail->Mensagem);
    }
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* grade = new QGridLayout;
    btnCriarEnviar = botao("btnCriarEnviar", QStringLiteral("Criar e Enviar"));
    btnStatusServ = botao("btnStatusServ", QStringLiteral("Status Serviço"));
    btnValidarAssinatura = botao("btnValidarAssinatura", QStringLiteral("Validar Assinatura"));
    btnConsultar = botao("btnConsultar", QStringLiteral("Consultar carregando XML"));
    btnGerarNFE = botao("btnGerarNFE", QStringLiteral("Gerar NFe"));
    btnValidarXML = botao("btnValidarXML", QStringLiteral("Validar XML"));
    btnCancNF = botao("btnCancNF", QStringLiteral("Cancelamento NFe com XML"));
    btnGerarPDF = botao("btnGerarPDF", QStringLiteral("Gerar PDF"));
    btnCarregarXMLEnviar = botao("btnCarregarXMLEnviar", QStringLiteral("Carregar XML e Enviar"));
    btnCartadeCorrecao = botao("btnCartadeCorrecao", QStringLiteral("Carta de Correção"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir DANFE"));
    btnEnviarEmail = botao("btnEnviarEmail", QStringLiteral("Enviar NFe Email"));
    btnInutilizar = botao("btnInutilizar", QStringLiteral("Inutilizar Numeração"));
    btnImprimirCCe = botao("btnImprimirCCe", QStringLiteral("Imprimir Evento"));
    btnEnviarEvento = botao("btnEnviarEvento", QStringLiteral("Enviar Evento Email"));
    btnInutilizarImprimir = botao("btnInutilizarImprimir", QStringLiteral("Imprimir Inutilizar"));
    // This list sets the order in the grid and is also what estadoBotoes switches on and off. A
    // button left out would neither be placed nor be blocked during an operation. btnSalvarConfig
    // stays out because it has a condition of its own.
    m_botoes = {
        btnCriarEnviar,       btnStatusServ,  btnValidarAssinatura, btnConsultar,         btnGerarNFE,
        btnValidarXML,        btnCancNF,      btnGerarPDF,          btnCarregarXMLEnviar, btnCartadeCorrecao,
        btnImprimir,          btnEnviarEmail, btnInutilizar,        btnImprimirCCe,       btnEnviarEvento,
        btnInutilizarImprimir};
    // Three buttons to a row: btnGerarPDF at index 7 lands in row 2, column 1, and index 15, the
    // last, stands alone in row 5.
    for (int i = 0; i < m_botoes.size(); ++i)
        grade->addWidget(m_botoes[i], i / 3, i % 3);
    direita->addLayout(grade);

    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    MemoResp = memo("MemoResp");
    WBResposta = new QTextBrowser;
    WBResposta->setObjectName(QStringLiteral("WBResposta"));
    memoRespWS = memo("memoRespWS");
    MemoDados = memo("MemoDados");
    PageControl2->addTab(MemoResp, QStringLiteral("Respostas"));
    PageControl2->addTab(WBResposta, QStringLiteral("XML Resposta"));
    PageControl2->addTab(memoRespWS, QStringLiteral("Retorno Completo WS"));
    PageControl2->addTab(MemoDados, QStringLiteral("Dados"));
    PageControl2->setCurrentWidget(MemoDados);
    direita->addWidget(PageControl2, 1);
    raiz->addLayout(direita, 1);

    connect(btnSalvarConfig, &QPushButton::clicked, this, &TfrmNFe::btnSalvarConfigClick);
    connect(btnStatusServ, &QPushButton::clicked, this, &TfrmNFe::btnStatusServClick);
    connect(btnCriarEnviar, &QPushButton::clicked, this, &TfrmNFe::btnCriarEnviarClick);
    connect(btnGerarNFE, &QPushButton::clicked, this, &TfrmNFe::btnGerarNFEClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmNFe::btnConsultarClick);
    connect(btnCarregarXMLEnviar, &QPushButton::clicked, this, &TfrmNFe::btnCarregarXMLEnviarClick);
    // Connects the eleven buttons not handled above and creates Operacoes, which their slots
    // dereference without a check.
    montarOperacoes();
    estadoBotoes();
}

// Defined here, where the includes supply the complete types that the unique_ptr members need in
// order to delete their objects.
TfrmNFe::~TfrmNFe() = default;

void TfrmNFe::estadoBotoes() {
    // The general state is set first and the status rules below can then turn buttons off. In the
    // reverse order this loop would enable them again.
    for (QPushButton* b : m_botoes)
        b->setEnabled(!m_ocupado);
    btnSalvarConfig->setEnabled(!m_ocupado && ConfigEmail != nullptr);
    // The status is asked for at each refresh, so executar sees a change made by its own action.
    // With 100, btnCriarEnviar goes off and btnCancNF stays available; with 101 both are off.
    const QString status = Dados->StatusCompra(m_compra.CodCompra());
    if (status == QLatin1String("100") || status == QLatin1String("101"))
        btnCriarEnviar->setEnabled(false);
    if (status == QLatin1String("101"))
        btnCancNF->setEnabled(false);
}

void TfrmNFe::FormShow(const QString& emailsFornecedor) {
    // Cleared first, so that showing the dialog again does not list the addresses twice. The text
    // is split at semicolons.
    ListBox1->clear();
    ListBox1->addItems(NFeCompra::SepararTexto(emailsFornecedor, u';'));
    estadoBotoes();
}

void TfrmNFe::executar(const std::function<void()>& acao) {
    // Actions open message boxes whose event loop can deliver further calls. This flag drops them,
    // whatever the state of the buttons.
    if (m_ocupado)
        return;
    m_ocupado = true;
    estadoBotoes();
    // A return inside an action leaves the lambda alone, so the flag is still cleared and the
    // buttons are still refreshed below.
    talvex::fiscal::Tentar(QString(), acao);
    m_ocupado = false;
    estadoBotoes();
}

void TfrmNFe::MostrarRespostaXML(const QString& texto) {
    // The answer goes through a file of its own in a private folder, never beside the program.
    static QTemporaryDir pasta;
    // The folder is static and the file name fixed, so one folder serves all dialogs and each
    // answer overwrites the one before.
    QString xml = texto;
    // Looks for a UTF-8 declaration in the first 50 characters, ignoring case. The text is written
    // as UTF-8 below, so a declaration naming ISO-8859-1 would contradict the bytes; it is removed
    // and replaced. Text without a declaration just gains one.
    if (!xml.left(50).toLower().contains(QRegularExpression(QStringLiteral("encoding.*utf-8")))) {
        // Leading blanks go together with the old declaration, because XML allows nothing before
        // it.
        xml.remove(QRegularExpression(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)")));
        xml.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
    // Without a valid folder the file is skipped, but the answer still appears on screen.
    if (pasta.isValid())
        WritePrivateFile(QDir(pasta.path()).filePath(QStringLiteral("temp.xml")), xml.toUtf8());
    // Plain text keeps the XML tags visible; QTextBrowser would otherwise try to interpret them as
    // markup.
    WBResposta->setPlainText(xml);
    // The component may hold no invoice, for example when just the service status was asked, so
    // index 0 is read after the count is checked.
    if (m_nfe.NotasFiscais().Count() > 0)
        MemoResp->appendPlainText(QStringLiteral("Empresa: ") + m_nfe.NotasFiscais()[0]->NFe().Emit.xNome);
}

void TfrmNFe::mostrar(const RespostaNFe& r, const QString& retWS, const QString& retornoWS) {
    // MemoResp has to be filled before MostrarRespostaXML, which appends the company line to it;
    // setting the text afterwards would erase that line.
    MemoResp->setPlainText(retWS);
    memoRespWS->setPlainText(retornoWS);
    MostrarRespostaXML(retWS);
    // MemoDados keeps growing from one operation to the next, while the other tabs show the latest
    // answer.
    for (const QString& l : r.linhas)
        MemoDados->appendPlainText(l);
}

void TfrmNFe::btnSalvarConfigClick() {
    if (!ConfigEmail)
        return;
    // Gravar takes no arguments, so both texts have to be in ConfigEmail before it is called.
    ConfigEmail->Assunto = edtEmailAssunto->text();
    ConfigEmail->Mensagem = mmEmailMsg->toPlainText();
    // The success message only once the file holds the texts.
    if (talvex::fiscal::Tentar(QStringLiteral("Não foi possível salvar as configurações de e-mail: "),
                               [this] { ConfigEmail->Gravar(); }))
        ShowMessage(QStringLiteral("Configurações efetuadas com sucesso!"));
}

void TfrmNFe::btnStatusServClick() {
    executar([this] {
        const RespostaNFe r = Dados->StatusServico();
        // Dados was built on this same component, so the raw answer is read from it, and only
        // after the call has returned.
        const auto& s = m_nfe.WebServices().StatusServico();
        mostrar(r, s.RetWS, s.RetornoWS);
        PageControl2->setCurrentWidget(WBResposta);
    });
}

void TfrmNFe::btnCriarEnviarClick() {
    executar([this] {
        const RespostaNFe r = Dados->CriarEnviar();
        const auto& ret = m_nfe.WebServices().Retorno();
        mostrar(r, ret.RetWS, ret.RetornoWS);
    });
}

void TfrmNFe::btnConsultarClick() {
    executar([this] {
        const RespostaNFe r = Dados->Consultar();
        // The message is modal and comes before mostrar, so the tabs keep their earlier content
        // until it is closed.
        ShowMessage(r.protocolo);
        const auto& c = m_nfe.WebServices().Consulta();
        mostrar(r, c.RetWS, c.RetornoWS);
    });
}

void TfrmNFe::btnGerarNFEClick() {
    executar([this] {
        const QString arquivo = Dados->GerarNFe();
        ShowMessage(QStringLiteral("Arquivo gerado em: ") + arquivo);
        MemoDados->appendPlainText(QStringLiteral("Arquivo gerado em: ") + arquivo);
        // Generating a file brings no service answer, so the file itself is read back from disk
        // and shown in its place.
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            MemoResp->setPlainText(QString::fromUtf8(f.readAll()));
        MostrarRespostaXML(MemoResp->toPlainText());
        PageControl2->setCurrentWidget(WBResposta);
    });
}

void TfrmNFe::btnCarregarXMLEnviarClick() {
    executar([this] {
        // estadoBotoes does not tie this button to the status, so the check is made here, before a
        // file is chosen. It also refuses 102, which estadoBotoes does not test.
        const QString status = Dados->StatusCompra(m_compra.CodCompra());
        if (status == QLatin1String("100") || status == QLatin1String("101") ||
            status == QLatin1String("102")) {
            ShowMessage(QStringLiteral("NFe não pode estar autorizada, cancelada ou denegada!"));
            return;
        }
        const QString arquivo =
            escolherNFe(QStringLiteral("Selecione a NFE"),
                        QDir(m_nfe.Configuracoes().Arquivos().PathSalvar()).filePath(Dados->PastaMes()));
        // Cancelling the choice of file ends the action with nothing sent and the tabs unchanged.
        if (arquivo.isEmpty())
            return;
        const RespostaNFe r = Dados->CarregarXMLEnviar(arquivo);
        const auto& ret = m_nfe.WebServices().Retorno();
        mostrar(r, ret.RetWS, ret.RetornoWS);
    });
}

// ---- operations on the issued NF-e ----

void TfrmNFe::montarOperacoes() {
    // Built as a chain: EstradaOperacoes takes Dados, and Operacoes below takes EstradaOperacoes,
    // after its number and callbacks are set.
    EstradaOperacoes =
        std::make_unique<talvex::fiscal::EstradaOperacoesCompra>(*Dados, *m_fiscais.ZConnectionDB, m_nfe);
    TDBQuery& empresa = *m_fiscais.ZQEmpresa;
    // The company's number is read from the field named CPF and passed through SomenteNumeros.
    // With the query closed or the field absent, cnpjEmpresa keeps the value it had.
    if (empresa.Active() && empresa.FindField(QStringLiteral("CPF")))
        cnpjEmpresa = NFeCompra::SomenteNumeros(empresa.FieldByName(QStringLiteral("CPF")).AsString());
    EstradaOperacoes->CNPJEmpresa = cnpjEmpresa;
    EstradaOperacoes->AoMostrarResposta = [this](const QString& retWS, const QString& retornoWS) {
        // The empty RespostaNFe has no lines, so this path replaces the answer tabs and adds no
        // answer lines to MemoDados.
        mostrar(RespostaNFe{}, retWS, retornoWS);
    };
    // Mirrors btnConsultarClick for queries started from Operacoes, so both show the protocol
    // first and the answer after it.
    EstradaOperacoes->AoConsultar = [this](const RespostaNFe& r) {
        ShowMessage(r.protocolo);
        const auto& c = m_nfe.WebServices().Consulta();
        mostrar(r, c.RetWS, c.RetornoWS);
    };
    Operacoes = std::make_unique<talvex::fiscal::OperacoesNFe>(*EstradaOperacoes,
                                                               talvex::fiscal::OpcoesOperacoesCompra());
    connect(btnCancNF, &QPushButton::clicked, this, &TfrmNFe::btnCancNFClick);
    connect(btnCartadeCorrecao, &QPushButton::clicked, this, &TfrmNFe::btnCartadeCorrecaoClick);
    connect(btnInutilizar, &QPushButton::clicked, this, &TfrmNFe::btnInutilizarClick);
    connect(btnInutilizarImprimir, &QPushButton::clicked, this, &TfrmNFe::btnInutilizarImprimirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmNFe::btnImprimirClick);
    connect(btnGerarPDF, &QPushButton::clicked, this, &TfrmNFe::btnGerarPDFClick);
    connect(btnImprimirCCe, &QPushButton::clicked, this, &TfrmNFe::btnImprimirCCeClick);
    connect(btnEnviarEmail, &QPushButton::clicked, this, &TfrmNFe::btnEnviarEmailClick);
    connect(btnEnviarEvento, &QPushButton::clicked, this, &TfrmNFe::btnEnviarEventoClick);
    connect(btnValidarXML, &QPushButton::clicked, this, &TfrmNFe::btnValidarXMLClick);
    connect(btnValidarAssinatura, &QPushButton::clicked, this, &TfrmNFe::btnValidarAssinaturaClick);
}

// Returns the whole address list and, through selecionado, the first selected position. With three
// addresses and the last one selected, the result is three entries and 2; with no selection it is
// -1. List and index come from the same loop, so the index fits the returned list.
QStringList TfrmNFe::destinatarios(int& selecionado) const {
    QStringList r;
    selecionado = -1;
    for (int i = 0; i < ListBox1->count(); ++i) {
        r << ListBox1->item(i)->text();
        if (selecionado < 0 && ListBox1->item(i)->isSelected())
            selecionado = i;
    }
    return r;
}

QStringList TfrmNFe::mensagemEmail() const {
    // Blank lines are kept as empty entries: two paragraphs with a blank line between them give
    // three entries. An empty message gives one empty entry, not an empty list.
    return mmEmailMsg->toPlainText().split(QRegularExpression(QStringLiteral("\r?\n")));
}

void TfrmNFe::btnCancNFClick() {
    // CodCompra is read when the action runs, so this slot and its neighbours work on the purchase
    // m_compra holds at that moment.
    executar([this] { Operacoes->Cancelamento(m_compra.CodCompra()); });
}

void TfrmNFe::btnCartadeCorrecaoClick() {
    executar([this] { Operacoes->CartaCorrecao(m_compra.CodCompra()); });
}

void TfrmNFe::btnInutilizarClick() {
    // No purchase is passed: in NF-e this operation voids a range of unused numbers, not an issued
    // invoice.
    executar([this] { Operacoes->InutilizarNumeracao(); });
}

void TfrmNFe::btnInutilizarImprimirClick() {
    executar([this] { Operacoes->ImprimirInutilizacao(); });
}

void TfrmNFe::btnImprimirClick() {
    // The braces pass a list holding the one purchase of this dialog; GerarPDF is called the same
    // way.
    executar([this] { Operacoes->ImprimirDANFE({m_compra.CodCompra()}); });
}

void TfrmNFe::btnGerarPDFClick() {
    executar([this] { Operacoes->GerarPDF({m_compra.CodCompra()}); });
}

void TfrmNFe::btnImprimirCCeClick() {
    executar([this] { Operacoes->ImprimirEvento(m_compra.CodCompra()); });
}

void TfrmNFe::btnEnviarEmailClick() {
    executar([this] {
        int selecionado = -1;
        // Recipients, subject and message are taken from the widgets at the time of sending, so
        // edits count even if they were not saved with btnSalvarConfig. With no address selected,
        // selecionado reaches Operacoes as -1.
        const QStringList lista = destinatarios(selecionado);
        Operacoes->EnviarEmailNFe(m_compra.CodCompra(), lista, selecionado, edtEmailAssunto->text(),
                                  mensagemEmail());
    });
}

void TfrmNFe::btnEnviarEventoClick() {
    executar([this] {
        int selecionado = -1;
        // The event mail uses the same recipients, subject and message boxes as the invoice mail.
        const QStringList lista = destinatarios(selecionado);
        Operacoes->EnviarEmailEvento(m_compra.CodCompra(), lista, selecionado, edtEmailAssunto->text(),
                                     mensagemEmail());
    });
}

void TfrmNFe::btnValidarXMLClick() {
    executar([this] { Operacoes->ValidarXML(m_compra.CodCompra()); });
}

void TfrmNFe::btnValidarAssinaturaClick() {
    executar([this] {
        QString erro;
        // A negative result with an empty erro adds nothing here; a line is written when there is
        // a text to show.
        if (!Operacoes->ValidarAssinatura(m_compra.CodCompra(), erro) && !erro.isEmpty())
            MemoDados->appendPlainText(QStringLiteral("Erro: ") + erro);
    });
}
