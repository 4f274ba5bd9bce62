#pragma once

#include "platform/ui/db_model.h"
#include "platform/ui/edicao_pendente.h"
#include "sales/cons_venda.h"
#include "sales/mesa_vendas.h"
#include "sales/venda_dados.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TDBGrid;
class Tfrmvenda;

// "Saídas": the sales desk. Lists, filters and totals the company's sales, docks the sale screen in
// "Cadastro", groups sales and hands the selected ones to the "Nota Fiscal Eletrônica" tab, which the fiscal
// screens fill through AbaNFe/LayoutAbaNFe.
class Tfrmconsvenda : public QWidget, public talvex::sales::MesaVendas, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the session of the sale screen it docks (its company gives the desk's settings): the sale screen
    // takes fonte, the desk's list and its operations run on saidas.
    Tfrmconsvenda(const talvex::sales::FonteVenda& fonte, const talvex::sales::ConsultasSaida& saidas,
                  const talvex::sales::SessaoVenda& sessao, QWidget* parent = nullptr);
    ~Tfrmconsvenda() override;

    // Filled by the fiscal tab when it is built on a new desk.
    static inline std::function<void(Tfrmconsvenda& mesa)> MontarAbaNFe;
    // The sales report form over the desk's current list (its name-and-tax-id listing or the standard
    // report); "&Relatório" is off while none is installed.
    static inline std::function<void(Tfrmconsvenda& mesa, bool listagemNomeCPF)> AbrirRelatorio;
    // The CT-e (Tag 2) or MDF-e (Tag 1) screen that takes the selected sales; it enables "&Adicionar
    // MDFe/CTe" when it opens the desk.
    static inline std::function<void(Tfrmconsvenda& mesa, int tag, const QList<int>& saidas)>
        AdicionarAoDocumento;

    // The desk interface of the sale screen.
    QStringList& SaidasID() override { return m_saidasID; }
    void SetModeloDF(talvex::sales::ModeloDFMesa modelo) override { m_modeloDF = modelo; }
    void MostrarAbaNFe() override;
    void ConfigurarEmissaoDF() override;
    void CriarEnviar() override;

    talvex::sales::ModeloDFMesa ModeloDF() const { return m_modeloDF; }
    // The "Nota Fiscal Eletrônica" tab and its layout, for the fiscal widgets.
    QWidget* AbaNFe() const { return m_abaNFe; }
    QVBoxLayout* LayoutAbaNFe() const { return m_layoutNFe; }
    // The codes of the selected rows in selection order.
    QList<int> SaidasSelecionadas() const;
    // What the fiscal tab does on showing, on configuring the issue and on the NFC-e's one-step issue.
    std::function<void()> OnPrepararAbaNFe, OnConfigurarEmissaoDF, OnCriarEnviar;

    talvex::sales::ConsVendaDados& Dados() { return *m_dados; }
    Tfrmvenda* Venda() const { return m_venda; }
    // "Cadastro" with the sale of the code, or of the list's current row for a code below 1.
    void LocalizaCadastro(int codigo);
    // The tag of the screen: 1 opened from the MDF-e screen, 2 from the CT-e screen.
    int Tag = 0;

    void Pesquisar();
    void NumeracaoPerdidaClick();
    void AgruparClick();
    void NFeClick(talvex::sales::ModeloDFMesa modelo);

    QTabWidget* PageControl = nullptr;
    TDBGrid *grdSaidas = nullptr, *grdItens = nullptr;
    QLabel *lblTotalRegistros = nullptr, *lblValorTotal = nullptr;
    QRadioButton *rbRazaoSocial = nullptr, *rbNomeFantasia = nullptr;
    QLineEdit *edtNome = nullptr, *edtProduto = nullptr, *edtMetragem = nullptr, *edtProposta = nullptr;
    QComboBox *cbxVendedor = nullptr, *cbxOrdenacao = nullptr, *cbxClassificacao = nullptr,
              *cbxStatusNFe = nullptr, *cbxTipoPedido = nullptr;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QCheckBox *chkDataFinal = nullptr, *chkFinEfetivado = nullptr, *chkQuitado = nullptr,
              *chkCartorio = nullptr, *chkSomenteNFe = nullptr, *chkSomenteNFCe = nullptr,
              *chkExibirExcluidos = nullptr, *chkOnChange = nullptr, *chkExcluirFinanceiro = nullptr,
              *chkListagemNomeCPF = nullptr;
    QPushButton *btnNFe = nullptr, *btnNFCe = nullptr, *btnNumeracaoPerdida = nullptr,
                *btnRelatorio = nullptr, *btnAgrupar = nullptr, *btnAdicionarMDFeCTe = nullptr,
                *btnFechar = nullptr;

    // IEdicaoTela: the sale docked in "Cadastro" while it is included or altered; closing asks once
    // ("Salvar as alterações?") and its "Sim" saves the sale as its own "Salvar" does.
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void montar(const talvex::sales::SessaoVenda& sessao);
    void montarFiltros(QWidget* consulta, QVBoxLayout* lc);
    void montarComandos(QWidget* consulta, QVBoxLayout* lc);
    void montarGrades(QWidget* consulta, QVBoxLayout* lc);
    void montarTotais(QWidget* consulta, QVBoxLayout* lc);
    void carregarVendedores();
    void ligarFiltros();
    void ligarComandos();
    void lerFiltros();
    void carregarItensSelecionados();
    bool podeSairDoCadastro();
    void alterouFiltro();

    talvex::sales::FonteVenda m_fonte;
    std::unique_ptr<talvex::sales::ConsVendaDados> m_dados;
    talvex::sales::ConfigConsVenda m_config;
    QStringList m_saidasID;
    talvex::sales::ModeloDFMesa m_modeloDF = talvex::sales::ModeloDFMesa::moNFe;
    Tfrmvenda* m_venda = nullptr;
    QWidget* m_abaNFe = nullptr;
    QVBoxLayout* m_layoutNFe = nullptr;
    QDate m_dataInicial;
    QList<TDBGridColumn> m_colunas;
    bool m_montando = true;
};
