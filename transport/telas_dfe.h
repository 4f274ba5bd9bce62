#pragma once

// What the manifest and bill-of-lading screens share: labelled bound boxes, grids and buttons, the message of
// a refused rule, the colours of a status, the search filters, the question before leaving an edited record,
// and the emission dialogs' calls with their buttons off and their answer tabs.

#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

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

namespace talvex::transport {

struct RespostaDFe;
class EmissaoDFe;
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

// The record steps of an entry screen whose data has Incluir, Alterar, Salvar, Cancelar and Excluir: the
// record page shown, the step run, the buttons following (estado) and the first box focused.
struct EdicaoDFe {
    QTabWidget* Abas = nullptr;
    int IndiceCadastro = 0;
    QWidget* Tela = nullptr;
    QWidget* Foco = nullptr;
    std::function<void(bool)> Estado;
    std::function<bool()> Editando;

    template <class D> void Incluir(D& d) const {
        iniciar([&] { d.Incluir(); });
    }
    template <class D> void Alterar(D& d) const {
        iniciar([&] { d.Alterar(); });
    }
    template <class D> bool Salvar(D& d) const {
        if (!Mostrando(
                Tela, [&] { d.Salvar(); }, QStringLiteral("Erro ao Salvar! ")))
            return false;
        Estado(false);
        return true;
    }
    template <class D> void Cancelar(D& d) const {
        protegido([&] { d.Cancelar(); });
        Estado(false);
    }
    // After "Yes" to the question; a refusal or failure shows its message.
    template <class D> void Excluir(D& d, int codigo, const QString& pergunta) const {
        if (codigo > 0 && !Editando() && confirmar(pergunta))
            Mostrando(
                Tela, [&] { d.Excluir(); }, QStringLiteral("Erro ao excluir! "));
    }

private:
    void iniciar(const std::function<void()>& passo) const;
    static void protegido(const std::function<void()>& passo);
    static bool confirmar(const QString& pergunta);
};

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
// The command row wired to the screen's Incluir, Alterar, Salvar, Cancelar, Excluir and AbrirEmissao and to
// the data's Navegar; "Fechar" closes the screen.
template <class Tela, class Dados>
BarraCadastro MontarBarraCadastro(QBoxLayout* raiz, Tela* tela, Dados& dados, const QString& textoDocumento,
                                  const char* nomeDocumento, const QList<BotaoExtra>& extras = {}) {
    const BarraCadastro b = MontarBarra(
        raiz, tela, [&dados](int passo) { dados.Navegar(passo); }, textoDocumento, nomeDocumento, extras);
    QObject::connect(b.Incluir, &QPushButton::clicked, tela, [tela] { tela->Incluir(); });
    QObject::connect(b.Alterar, &QPushButton::clicked, tela, [tela] { tela->Alterar(); });
    QObject::connect(b.Salvar, &QPushButton::clicked, tela, [tela] { tela->Salvar(); });
    QObject::connect(b.Cancelar, &QPushButton::clicked, tela, [tela] { tela->Cancelar(); });
    QObject::connect(b.Excluir, &QPushButton::clicked, tela, [tela] { tela->Excluir(); });
    QObject::connect(b.Documento, &QPushButton::clicked, tela, [tela] { tela->AbrirEmissao(); });
    QObject::connect(b.Fechar, &QPushButton::clicked, tela, [tela] { tela->close(); });
    tela->navCabecalho = b.Navegador;
    tela->btnIncluir = b.Incluir;
    tela->btnAlterar = b.Alterar;
    tela->btnSalvar = b.Salvar;
    tela->btnCancelar = b.Cancelar;
    tela->btnExcluir = b.Excluir;
    tela->btnFechar = b.Fechar;
    return b;
}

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

} // namespace talvex::transport
