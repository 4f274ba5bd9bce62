#pragma once

#include "registers/etiquetas_produto.h"
#include "registers/produto_subcadastros.h"

#include <QHash>
#include <QObject>
#include <memory>

class QBuffer;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;
class QWidget;
class TDBGrid;
class TDBMemo;
class TDataSet;
class TDBQuery;
class TFrameBtnsCRUD;
class TFrmProduto;
class TRUVeETQ;

namespace talvex::registers {

class EstoqueLocalidadeDados;
class ImagensProduto;

// A row of navigator buttons over a list: "Incluir", "Excluir", "Alterar", "Salvar", "Cancelar" as asked.
struct Navegador {
    QWidget* Painel = nullptr;
    QPushButton *Incluir = nullptr, *Excluir = nullptr, *Alterar = nullptr, *Salvar = nullptr,
                *Cancelar = nullptr;
    void Habilitar(bool sim) const;
};

// The product register's satellites: stock per location and the movement log, pictures and PDFs, the
// sub-registers, the label batch and label printer, the printouts and the scale export. Builds its pages
// into the register and forwards their actions to the data classes.
class SatelitesProduto : public QObject {
    Q_OBJECT
public:
    explicit SatelitesProduto(TFrmProduto& tela);
    ~SatelitesProduto() override;

    std::unique_ptr<EstoqueLocalidadeDados> Estoque;
    std::unique_ptr<ImagensProduto> Imagens;
    std::unique_ptr<SubCadastrosProduto> SubCadastros;

    // The label printer the labels go to; the data module's when none is set.
    TRUVeETQ* Etiquetadora = nullptr;
    // The company's label settings, read when the register opens.
    ConfigEtiqueta Etiquetas;
    // Open the modal dialogs; the program installs the scale's (on its settings file), tests replace them.
    static inline std::function<void(TFrmProduto&)> AbrirConsultaLocalidade, AbrirProdPrec, AbrirBalanca;

    // Outer page "Estoque Localidade".
    QWidget* tsEstoqueLocalidade = nullptr;
    QLineEdit *edtPesquisarLocalidade = nullptr, *edtPesquisarProduto = nullptr;
    QComboBox* cbxFiltroProduto = nullptr;
    QCheckBox *chkSomenteEstoqueLoc = nullptr, *chkSomenteMinimoLoc = nullptr;
    TDBGrid *dbgLocalidades = nullptr, *dbgProdutosLocalidade = nullptr;
    Navegador navLocalidade, navProdutosLocalidade;
    QPushButton *btnBuscarProdutos = nullptr, *btnZerarEstoqueLocalidade = nullptr;
    // Inner page "Estoque Localidade".
    QWidget* tsEstoqueProduto = nullptr;
    TDBGrid* dbgEstoqueProduto = nullptr;
    Navegador navEstoqueProduto;
    // "Histórico".
    TDBGrid *dbgHistoricoEntradas = nullptr, *dbgLogProduto = nullptr;
    QLineEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QDateEdit *dtpInicial = nullptr, *dtpFinal = nullptr;
    QComboBox *cbxLocalidade = nullptr, *cbxOperacao = nullptr;
    // "Imagens/PDF".
    QWidget* tsImagens = nullptr;
    TDBGrid* dbgImagens = nullptr;
    Navegador navImagens;
    QPushButton* btnAdicionarArquivo = nullptr;
    QStackedWidget* pnlVisor = nullptr;
    QLabel* imgImagem = nullptr;
    QPdfView* pdfVisor = nullptr;
    std::unique_ptr<QPdfDocument> pdfDocumento;
    std::unique_ptr<QBuffer> pdfBytes;
    // Sub-registers.
    QHash<int, QWidget*> PaginasSubCadastro;
    QHash<int, QLineEdit*> PesquisaSubCadastro;
    QHash<int, TFrameBtnsCRUD*> FramesSubCadastro;
    QHash<int, Navegador> NavegadoresSubCadastro;
    QHash<int, TDBGrid*> GradesSubCadastro;
    QWidget *tsPrecificacaoProduto = nullptr, *tsFasesProduto = nullptr, *tsMaquinasProduto = nullptr,
            *tsVinculados = nullptr;
    QHash<int, TDBGrid*> GradesProduto;
    QHash<int, TFrameBtnsCRUD*> FramesProduto;
    QComboBox *cbxFase = nullptr, *cbxMaquina = nullptr;
    // "Etiquetas" and "Relatórios".
    QLineEdit *edtQtdeEtiquetas = nullptr, *edtSaltos = nullptr;
    QCheckBox* chkTermica = nullptr;
    QPushButton *btnEtiquetas = nullptr, *btnRelatorio = nullptr, *btnTabelaPrecos = nullptr,
                *btnBalanca = nullptr;
    QCheckBox *chkRelOcultarCustos = nullptr, *chkRelOcultarEstoque = nullptr, *chkTabelaMarketing = nullptr,
              *chkComissoes = nullptr, *chkEstoqueLocalidade = nullptr, *chkValorRevenda = nullptr,
              *chkValorRevProm = nullptr, *chkValorConsumo = nullptr, *chkValorConsProm = nullptr,
              *chkExibirSemST = nullptr, *chkExibirPrazo = nullptr;

    // Locations.
    void PesquisarLocalidade();
    void SelecionarLocalidade();
    void BuscarProdutos();
    void ZerarEstoqueLocalidade();
    void SalvarEstoque(TDBQuery& lista);
    void IncluirEstoqueProduto();
    void MostrarEstoqueProduto();
    // "Histórico".
    void MostrarHistorico();
    void CarregarLogProduto();
    // "Imagens/PDF".
    void MostrarImagens();
    void ExibirImagem();
    void AdicionarArquivoClick();
    void AbrirImagem();
    // Sub-registers.
    void AcaoSubCadastro(SubCadastro s, const QString& acao);
    void AcaoProduto(ListaProduto l, const QString& acao);
    // "&Etiquetas", "&Relatório", "&Tabela de Preços", "&Balança".
    void EtiquetasClick();
    void RelatorioClick();
    void TabelaPrecosClick();
    void BalancaClick();

    // Called by the register when one of its inner pages comes up.
    void PaginaMostrada(QWidget* pagina);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paginaEstoqueLocalidade();
    void paginaEstoqueProduto();
    void paginaHistorico();
    void paginaImagens();
    void paginasSubCadastro();
    void paginasProduto();
    void caixaEtiquetas();
    void bloquearEstoque();
    void erro(const std::exception& e);
    int localidadeAtual() const;
    TFrmProduto& m_tela;
    bool m_carregandoLog = false;
};

} // namespace talvex::registers
