#pragma once

#include "registers/consulta_produto.h"
#include "registers/tela_codigo_barras.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractItemDelegate;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TFrameBtnsCRUD;

namespace talvex::registers {
class ComposicaoDados;
struct ConfigProduto;
class ProdutoDados;
class SatelitesProduto;
struct SessaoBanco;
} // namespace talvex::registers

// "Produtos": the product list with its filters and bulk price tools, the product record with its prices in
// the company's price layout, and the product's composition and sub-composition.
class TFrmProduto : public QWidget,
                    public talvex::registers::ComposicaoDoProduto,
                    public talvex::registers::TelaCodigoBarras {
    Q_OBJECT
public:
    // The login the register works on and the logged-in company's settings.
    TFrmProduto(const talvex::registers::SessaoBanco& sessao, const talvex::registers::ConfigProduto& config,
                QWidget* parent = nullptr);
    ~TFrmProduto() override;

    // The edition word of the program (the vehicle pages are the "Dunmar" edition's).
    static inline QString Edicao = QStringLiteral("Talvex");
    // Opens the product search the composition pages pick from (modal); tests replace it.
    static inline std::function<void(TFrmProduto& registro)> AbrirConsultaProduto;

    // A read barcode goes into the search box while the list is shown, or into the product's barcode field
    // (its page brought up) while a product is edited or inserted; elsewhere it goes nowhere.
    QLineEdit* CampoCodigoBarras() override;

    std::unique_ptr<talvex::registers::ProdutoDados> Dados;
    std::unique_ptr<talvex::registers::ComposicaoDados> Composicao;
    // Stock per location, pictures, sub-registers, labels, printouts and the scale export.
    std::unique_ptr<talvex::registers::SatelitesProduto> Satelites;

    // Pages.
    QTabWidget *PageControl1 = nullptr, *PageControl2 = nullptr, *PageControlRodape = nullptr;
    QWidget *tsConsulta = nullptr, *tsCadastro = nullptr;
    QWidget *tsDadosCadastrais = nullptr, *tsDadosAdicionais = nullptr, *tsComposicao = nullptr,
            *tsSubComposicao = nullptr, *tsHistorico = nullptr, *tsVeiculo = nullptr,
            *tsVeiculoAdicionais = nullptr;
    QWidget *tsEntradas = nullptr, *tsAlteracoesUF = nullptr, *tsAlteracoes = nullptr;
    QScrollArea* scrCadastro = nullptr;
    TDBEdit* edtCodBarra = nullptr;

    // "Consulta".
    QLineEdit *edtPesquisar = nullptr, *edtReferencia = nullptr, *edtComplemento = nullptr, *edtNCM = nullptr,
              *edtCFOP = nullptr;
    QComboBox *cbxOrdenacao = nullptr, *cbxInativos = nullptr, *cbxImportarNet = nullptr, *cbxGrupo = nullptr,
              *cbxFamilia = nullptr, *cbxClasse = nullptr, *cbxSubClasse = nullptr, *cbxUF = nullptr;
    QLabel *lblUF = nullptr, *lblTotal = nullptr;
    QCheckBox *chkIncidencia = nullptr, *chkSomenteCodigo = nullptr, *chkSomenteEstoque = nullptr,
              *chkSomenteEstoqueContabil = nullptr, *chkSomenteEstoqueMinimo = nullptr,
              *chkControlarEstoque = nullptr, *chkMonofasicos = nullptr, *chkSomenteKG = nullptr,
              *chkExibirCusto = nullptr, *chkOcultarCustos = nullptr, *chkAlteracaoProdutos = nullptr;
    TDBGrid *dbgProdutos = nullptr, *dbgEntradas = nullptr;
    QGroupBox* gbEntradas = nullptr;
    // "Alterações de Valores" per state and in general.
    QLineEdit *edtPercRevenda = nullptr, *edtPercRevProm = nullptr, *edtPercConsumo = nullptr,
              *edtPercConsProm = nullptr;
    QPushButton* btnAplicarPercentual = nullptr;
    QLineEdit *edtPercCusto = nullptr, *edtPercVista = nullptr, *edtPercPrazo = nullptr,
              *edtAltCSOSN = nullptr, *edtAltNCM = nullptr, *edtAltCFOP = nullptr, *edtAltUnidade = nullptr;
    QPushButton* btnAplicar = nullptr;

    // "Cadastro".
    TFrameBtnsCRUD* FrameBtnsCRUD1 = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr;
    QGroupBox *gbValores = nullptr, *gbValoresVesmar = nullptr, *gbValoresCustoVenda = nullptr,
              *gbValoresVeiculo = nullptr;
    TDBMemo* memHistorico = nullptr;
    // The record's editors by object name ("edtVALORF", "vesVALORF", "cxaVALORF2", "veiPLACA", ...).
    QHash<QString, QWidget*> Campos;
    QWidget* Campo(const QString& nome) const { return Campos.value(nome); }

    // "Composição" and "Sub Composição".
    TFrameBtnsCRUD *FrameComposicao = nullptr, *FrameSubComposicao = nullptr;
    TDBGrid *dbgComposicao = nullptr, *dbgSubComposicao = nullptr;
    QLineEdit *edtQtdeComp = nullptr, *edtValorComp = nullptr, *edtQtdeSubComp = nullptr;
    QLabel *lblTotalQtdeComp = nullptr, *lblTotalQtdeSubComp = nullptr, *lblCustoMedioComp = nullptr,
           *lblCustoMedioSubComp = nullptr;
    QComboBox* cbxLinhaComposicao = nullptr;

    bool blnAbreCadastro = true;

    // The list.
    void PesquisarProdutos();
    void AbrirCadastro();
    // Rows chosen in the list (all loaded rows when none).
    QList<int> LinhasSelecionadas() const;
    void AplicarPercentualClick();
    void AplicarClick();
    void SelecionarUF();

    // The record.
    void IncluirClick();
    void AlterarClick();
    void SalvarClick();
    void CancelarClick();
    void ExcluirClick();

    // The compositions.
    void AdicionarComposicaoClick();
    void EditarComposicaoClick();
    void SalvarComposicaoClick();
    void CancelarComposicaoClick();
    void ExcluirComposicaoClick();
    void AdicionarSubComposicaoClick();
    void EditarSubComposicaoClick();
    void SalvarSubComposicaoClick();
    void CancelarSubComposicaoClick();
    void ExcluirSubComposicaoClick();

    // What the product search writes into.
    bool ComposicaoAtiva() const override;
    bool SubComposicaoAtiva() const override;
    TDataSet* LinhaComposicao() override;
    TDataSet* LinhaSubComposicao() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void criar();
    QWidget* paginaConsulta();
    void filtrosConsulta(QWidget* pagina, QVBoxLayout* v);
    void listaConsulta(QWidget* pagina, QVBoxLayout* v);
    void rodapeConsulta(QWidget* pagina, QVBoxLayout* v);
    void ligarConsulta();
    QWidget* paginaCadastro();
    QWidget* paginaDadosCadastrais();
    QWidget* paginaDadosAdicionais();
    QWidget* paginaVeiculo();
    QWidget* paginaVeiculoAdicionais();
    QWidget* paginaComposicao();
    QWidget* paginaSubComposicao();
    QGroupBox* caixaValores();
    QGroupBox* caixaValoresVesmar();
    QGroupBox* caixaValoresCustoVenda();
    void ConfigurarTela();
    void colunasLista();
    void preencherFiltros();
    void estadoRegistro();
    void estadoComposicao();
    void mostrarComposicao();
    void mostrarSubComposicao();
    void aoSairCampo(QObject* campo);
    void editarNaLista(bool editar);
    void aoTrocarPagina(int pagina);
    void erro(const std::exception& e);
    QWidget* registrar(QWidget* w, const QString& nome);

    QAbstractItemDelegate* m_marcaDelegate = nullptr;
    int m_paginaAnterior = 0;
    bool m_mostrado = false;
    bool m_trocandoPagina = false;
};
