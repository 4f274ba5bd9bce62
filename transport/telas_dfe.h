#pragma once

// What the manifest and bill-of-lading screens share: the context they are handed, labelled bound boxes,
// grids and buttons, the message of a refused rule, the colours of a status, the search filters, the question
// before leaving an edited record, the emission dialogs' calls with their buttons off and their answer tabs;
// and the frames both families' entry screens (TelaEntradaDFe) and emission dialogs (TelaEmissaoDFe) stand
// on.

#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/consulta_produto_dados.h"
#include "transport/transport_exceptions.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TDataSource;
class TDBEdit;
class TDataSet;
class TDBConnection;
class TDBQuery;
class TCustomIniFile;
class TRUVeMDFe;
class TRUVeCTe;

namespace talvex::transport {

struct RespostaDFe;
class EmissaoDFe;
class DadosDFe;

// What the screens work with, handed in by the program (the data module, its company and the component
// host) or by a test.
struct ContextoTransporte {
    TDBConnection* Conexao = nullptr; // the work connection
    const TDataSet* Empresa = nullptr;
    TCustomIniFile* Ini = nullptr;
    QString Usuario, CNPJ;
    talvex::registers::SessaoBanco Sessao; // for the registers' own sessions
    // The MDF-e component configured from the company's settings (each emission dialog asks again).
    std::function<TRUVeMDFe*()> Componente;
    // The CT-e component, likewise.
    std::function<TRUVeCTe*()> ComponenteCTe;
};
inline std::function<ContextoTransporte()> Contexto;
// The context now, empty when none was handed in.
inline ContextoTransporte ContextoAtual() {
    return Contexto ? Contexto() : ContextoTransporte{};
}
// The family's component of the context (obter), with the company settings it needs; refused naming the
// family ("CT-e", "MDF-e") when either is missing.
template <class Componente>
Componente& ComponenteDaEmpresa(const ContextoTransporte& ctx, const std::function<Componente*()>& obter,
                                const char* familia) {
    Componente* c = obter ? obter() : nullptr;
    if (!c || !ctx.Ini)
        throw ERegistroInvalido(QStringLiteral("O componente de %1 não está configurado para esta empresa.")
                                    .arg(QLatin1String(familia)));
    return *c;
}

struct ResultadoImportacao;

namespace tela_dfe {

// A label and the bound box of the column in the next two cells of the row.
TDBEdit* CampoRotulado(QGridLayout* g, int linha, int coluna, const QString& rotulo, TDataSource* fonte,
                       const char* campo, const char* nome, bool leitura = false);
TDBGrid* Grade(TDataSource* fonte, const char* nome, const QList<TDBGridColumn>& colunas);
QPushButton* Botao(QBoxLayout* linha, const QString& texto, const char* nome);
// Runs the work; a refused rule shows its message in the warning box "Atenção" and focuses its field,
// another failure its message after the prefix. False after a failure.
bool Mostrando(QWidget* tela, const std::function<void()>& f, const QString& prefixo = QString());
// The row colour of a stored status: authorised, cancelled, closed; invalid for the others.
QColor CorStatus(const QString& statusRet);
// The search grid's rows coloured by the status column of the list; a chosen row opens on the record page.
void ListaPorStatus(TDBGrid* grade, const TDataSet& lista, const QString& coluna, QWidget* tela,
                    const std::function<void()>& escolhida);

// The search page's filters above its grid: the period and the number.
struct FiltrosConsulta {
    QLineEdit *Inicial = nullptr, *Final = nullptr, *Numero = nullptr;
    QPushButton* Pesquisar = nullptr;
};
FiltrosConsulta MontarFiltros(QVBoxLayout* pagina, const QString& rotuloNumero);
// The period typed: false (the wrong date said) when a box holds no day.
bool LerPeriodo(const FiltrosConsulta& f, QDate& inicial, QDate& final);
// Another page chosen while the record page is edited: the question; "No" goes back to the record page and
// answers false, "Yes" runs cancelar.
bool DeixarCadastro(QTabWidget* abas, int indiceCadastro, int indice, bool editando,
                    const std::function<void()>& cancelar);

// The entry screen's command row below its pages: the browser, the record steps, the document's dialog, the
// extra buttons and "Fechar".
struct BarraCadastro {
    QWidget* Navegador = nullptr;
    QPushButton *Incluir = nullptr, *Alterar = nullptr, *Salvar = nullptr, *Cancelar = nullptr,
                *Excluir = nullptr, *Documento = nullptr, *Fechar = nullptr;
    QList<QPushButton*> Extras;
};
struct BotaoExtra {
    QString Texto;
    const char* Nome;
};
// navegar(passo) moves to the first (-2), prior (-1), next (1) or last (2) record; a failure shows its
// message.
BarraCadastro MontarBarra(QBoxLayout* raiz, QWidget* tela, const std::function<void(int)>& navegar,
                          const QString& textoDocumento, const char* nomeDocumento,
                          const QList<BotaoExtra>& extras);
// The record of codigo (of the search list's current row, column coluna, when codigo < 1) on the record page,
// its key in caixa; naoEncontrado is said when there is none. False when nothing was opened.
bool AbrirNoCadastro(int codigo, const TDBQuery& lista, const QString& coluna, QTabWidget* abas,
                     int indiceCadastro, QLineEdit* caixa, const std::function<bool(int)>& localizar,
                     const QString& naoEncontrado);
// The search of the period and number typed in the filters; a wrong date is said and nothing searched.
void PesquisarPeriodo(const FiltrosConsulta& f,
                      const std::function<void(const QDate&, const QDate&, int)>& pesquisar);
// The XML files the operator picks in pasta imported by importar; the title shows the file being read (titulo
// and its count) and comes back after; the files left out are listed with the count of those imported.
void ImportarArquivos(
    QWidget* tela, const QString& titulo, const QString& pasta,
    const std::function<ResultadoImportacao(const QStringList&, const std::function<void(int, int)>&)>&
        importar);
// The document's emission dialog opened; a failure to open it shows its message.
void AbrirDialogo(const std::function<void()>& abrir);
// A list of the record page read again after its register was edited; committed when no record is edited.
void Recarregar(TDBQuery& q, TDBConnection& c, bool editando);

QPushButton* BotaoDialogo(const char* nome, const QString& texto);
QPlainTextEdit* MemoLeitura(const char* nome);
// One of the emission dialog's operation buttons: where the screen keeps it, its name, caption and work.
struct BotaoOperacao {
    QPushButton** Botao;
    const char* Nome;
    QString Texto;
    std::function<void()> Acao;
};
// The buttons made in the order given, three a row in grade, each clicked into its work; the list in that
// order.
QList<QPushButton*> MontarOperacoes(QGridLayout* grade, QWidget* dono, const QList<BotaoOperacao>& botoes);
// A detail page added to abas: the grid of the rows (read-only when asked) over a row of the buttons given,
// each clicked into its work. The grid is returned.
TDBGrid* AbaDeGrade(QTabWidget* abas, const QString& titulo, TDataSource* fonte, const char* nomeGrade,
                    const QList<TDBGridColumn>& colunas, bool somenteLeitura, QWidget* dono,
                    const QList<BotaoOperacao>& botoes);
// One answer tab: where the screen keeps its read-only box, the box's name and the tab's title.
struct AbaResposta {
    QPlainTextEdit** Memo;
    const char* Nome;
    QString Titulo;
};
QTabWidget* MontarRespostas(const QList<AbaResposta>& abas);
// A call to the component with the buttons off; a failure shows its message. The buttons come back after.
void Chamar(const QList<QPushButton*>& botoes, const std::function<void()>& passo);
// The answer into its tabs: text, full answer, the XML (from memory) and the data lines.
void MostrarResposta(const RespostaDFe& r, QPlainTextEdit* resposta, QPlainTextEdit* completa,
                     QPlainTextEdit* xml, QPlainTextEdit* dados);

} // namespace tela_dfe

// What the emission dialogs of the CT-e and the MDF-e share: the mail settings on the left, the operation
// buttons and the answer tabs on the right, and the operations that ask the operator, call the component
// with the buttons off and show the answers.
class TelaEmissaoDFe : public QDialog {
    Q_OBJECT
public:
    ~TelaEmissaoDFe() override;
    EmissaoDFe& EmissaoBase() const { return *m_emissao; }

    QPushButton *btnGerar = nullptr, *btnValidar = nullptr, *btnCriarEnviar = nullptr, *btnStatus = nullptr,
                *btnConsultar = nullptr, *btnCancelamento = nullptr, *btnImprimir = nullptr,
                *btnGerarPDF = nullptr, *btnEmail = nullptr, *btnImprimirEvento = nullptr,
                *btnPDFEvento = nullptr, *btnEmailEvento = nullptr, *btnSalvarConfig = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QPlainTextEdit *memoMensagem = nullptr, *MemoResp = nullptr, *WBResposta = nullptr, *memoRespWS = nullptr,
                   *MemoDados = nullptr;
    QTabWidget* pcRespostas = nullptr;

    void Gerar();
    void Validar();
    void CriarEnviar();
    void StatusServico();
    void Consultar();
    void Cancelamento();
    void Imprimir(bool pdf);
    void EnviarEmail();
    void ImprimirEvento(bool pdf);
    void EnviarEmailEvento();
    void SalvarConfiguracoes();
    // The buttons that call the component: off while a call runs.
    const QList<QPushButton*>& BotoesWS() const { return m_botoesWS; }
    // Run inside each call while its buttons are off (a test looks at them there).
    std::function<void()> DuranteChamada;

protected:
    // The family's texts: the document's name in the questions ("CTe", "MDFe") and in the refusals ("CTe",
    // "MDFE"), the file dialogs' titles,
    // default extensions and filters of the document and event files.
    struct TextosEmissao {
        QString Sigla, Aviso;
        QString TituloDocumento, ExtensaoDocumento, ExtensaoValidar, FiltroDocumento;
        QString ExtensaoEvento, FiltroEvento;
        // The query's protocol is said even when empty.
        bool ProtocoloSempre = false;
    };
    TelaEmissaoDFe(std::unique_ptr<EmissaoDFe> emissao, const TextosEmissao& textos, const char* nome,
                   const QString& titulo, QWidget* parent);
    // The two sides: what antesDoAssunto puts above the subject (may be none), the operation buttons three a
    // row and the answer tabs; the dialog's size; the mail settings read into their boxes.
    void montar(const std::function<void(QVBoxLayout*)>& antesDoAssunto,
                const QList<tela_dfe::BotaoOperacao>& botoes, const QList<tela_dfe::AbaResposta>& abas,
                int largura, int altura);
    // Runs a web-service step with its buttons (and desligarTambem) off; a failure shows its message.
    void chamar(const std::function<void()>& passo);
    QString escolher(const QString& titulo, const QString& extensao, const QString& filtro);
    virtual void mostrar(const RespostaDFe& r);
    // The folder the file dialogs open in.
    virtual QString pastaArquivos() const = 0;
    // The address the mail dialogs start with.
    virtual QString destinatario() const { return {}; }
    // The generated file's text shown besides the answer tabs.
    virtual void mostrarGerado(const QString& /*xml*/) {}

    QList<QPushButton*> m_desligarTambem;

private:
    // The mail settings as read now shown.
    void mostrarConfiguracao();
    // The document file (may be none) and the event file the operator picks; false without an event.
    bool escolherEvento(QString& documento, QString& evento);

    std::unique_ptr<EmissaoDFe> m_emissao;
    TextosEmissao m_textos;
    QList<QPushButton*> m_botoesWS;
};

// What the CT-e and MDF-e entry screens share: the record and search pages with the command row below them,
// the record steps with the buttons following the edit, the question before an edit is lost, the search, the
// import, the sales desk's hand-over and the emission dialog over the current row.
class TelaEntradaDFe : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    ~TelaEntradaDFe() override;
    const ContextoTransporte& Ctx() const { return m_ctx; }

    QTabWidget *pcPrincipal = nullptr, *pcDetalhes = nullptr;
    QLineEdit *edtCodRapido = nullptr, *edtNumRapido = nullptr;
    TDBEdit* edtData = nullptr;
    TDBGrid *grdDocumentos = nullptr, *grdLista = nullptr;
    QLineEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr, *edtPesquisaNumero = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr,
                *btnExcluir = nullptr, *btnFechar = nullptr, *btnImportarXML = nullptr,
                *btnAdicionarSaidas = nullptr, *btnExcluirSaidas = nullptr;
    QWidget* navCabecalho = nullptr;

    // The record steps: the record page shown, the step run, the buttons following and the date focused.
    void Incluir();
    void Alterar();
    bool Salvar();
    void Cancelar();
    // After "Yes" to the question; a refusal or failure shows its message.
    void Excluir();
    void ImportarXML();
    void PesquisarLista();
    // The document of the key (0: the one of the search's current row) on the record page.
    bool LocalizaCadastro(int codigo);
    bool Editando() const;
    // The sales desk's hand-over of the selected sales.
    void AdicionarVendas(const QList<int>& codVendas);
    // The emission dialog over the current document, not while it is edited.
    void AbrirEmissao();

    bool EmEdicao() const override { return Editando(); }
    bool SalvarEdicao() override { return Salvar(); }
    void DescartarEdicao() override { Cancelar(); }

protected:
    TelaEntradaDFe(const char* nome, const QString& titulo, QWidget* parent);
    // The pages in their order, the record page at indiceCadastro and the search page beside it, each built
    // by its function; then the command row with the document's button and the extra ones. The screen opens
    // on the search page.
    tela_dfe::BarraCadastro montar(DadosDFe& dados, int indiceCadastro,
                                   const std::function<void(QWidget*)>& cadastro,
                                   const std::function<void(QWidget*)>& consulta,
                                   const QString& textoDocumento, const char* nomeDocumento,
                                   const QList<tela_dfe::BotaoExtra>& extras = {});
    // The quick search's boxes of the key and the number in linha, after their labels: a box left with digits
    // opens its document through localizar(digits, byNumber), "<document> não encontrado!" said when none
    // (and the focus back in the box when focoDeVolta).
    void montarConsultaRapida(QBoxLayout* linha, const QString& rotuloCodigo, const QString& rotuloNumero,
                              const std::function<bool(int, bool)>& localizar, bool focoDeVolta);
    // The search page: the filters (rotuloNumero beside the number) above the list's grid, its rows coloured
    // by status; a chosen row opens on the record page.
    void montarFiltrosELista(QWidget* pagina, const QString& rotuloNumero,
                             const QList<TDBGridColumn>& colunas);
    // The family's buttons that work only while the header is edited.
    virtual QList<QWidget*> botoesDeEdicao() const = 0;
    // The folder the import's file dialog opens in.
    virtual QString pastaImportacao() const = 0;
    virtual void abrirDialogo() = 0;

    ContextoTransporte m_ctx;

private:
    void estado(bool editando);
    void iniciar(const std::function<void()>& passo);
    void abaMudou(int indice);

    DadosDFe* m_dadosDFe = nullptr;
    int m_indiceCadastro = 0;
    QPushButton* m_btnDocumento = nullptr;
    QString m_titulo;
};

} // namespace talvex::transport
