#pragma once

#include "registers/escolha_destino.h"

#include <QImage>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBNumericEdit;
class TDataSource;
class TFieldDataLink;

namespace talvex::registers {
class PessoaDados;
struct ConsultaCNPJ;
struct ContextoPessoa;
struct FiltroPessoa;
struct SessaoBanco;
} // namespace talvex::registers

// The people register: search with its pages, the record with its rules, and the person's lists. The
// pet-shop layout is the same screen with the differences of TFrmPessoaPetShop.
class TFrmPessoa : public QWidget, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    // sessao: the register's own login; contexto: the company row and the work connection's queries.
    TFrmPessoa(const talvex::registers::SessaoBanco& sessao, bool petShop,
               const talvex::registers::ContextoPessoa& contexto, QWidget* parent = nullptr);
    ~TFrmPessoa() override;

    talvex::registers::PessoaDados& Dados() { return *m_dados; }

    void Pesquisar();
    void LocalizarPessoaPorID();
    void EditPesquisaChange();

    // Closes the screen's tab; the program points it at its tab host.
    static inline std::function<void(QWidget* tela)> OnFechar;
    // The CNPJ lookup, opened with the formatted CNPJ; false when it was closed without an answer.
    static inline std::function<bool(const QString& cnpj, talvex::registers::ConsultaCNPJ& resposta)>
        OnConsultarCNPJ;
    // The staff picker: a seller's code (0 when none was chosen) and name.
    static inline std::function<bool(int& codVend, QString& nome)> OnEscolherVendedor;
    // The e-mail manager with the addresses collected, and the people printouts over the result list.
    static inline std::function<void(QWidget* owner, const QList<QVariantMap>& linhas)> OnGerenciadorEmail;
    // The birthday-range boxes go along as typed.
    static inline std::function<void(TDataSource* lista, bool resumido, bool whatsApp,
                                     const QString& aniversarioInicial, const QString& aniversarioFinal)>
        OnRelatorio;

    // Search page.
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* pcCadastro = nullptr;
    QWidget *tbsConsulta = nullptr, *tbsCadastro = nullptr, *tbsCargo = nullptr, *tbsEmail = nullptr,
            *tbsConsultaVeiculos = nullptr;
    QLineEdit* EditPesquisa = nullptr;
    QCheckBox *CheckBoxIncidencia = nullptr, *CheckBoxEmail = nullptr, *CheckBoxPlaca = nullptr,
              *CheckBoxCodigo = nullptr, *CheckBoxCidade = nullptr, *CheckBoxCodigoInterno = nullptr,
              *CheckBoxAcentos = nullptr, *CheckBoxAoDigitar = nullptr, *chkResumido = nullptr,
              *chkWhatsApp = nullptr;
    QComboBox *cbxOrdenacao = nullptr, *cbxTipoPessoa = nullptr, *cbxContratos = nullptr,
              *cbxTipoData = nullptr, *cbxVendedor = nullptr, *cbxInativos = nullptr, *cbxExpositor = nullptr;
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *edtTotalRegistros = nullptr;
    QPushButton* btnRelatorio = nullptr;
    TDBGrid *DBGrid1 = nullptr, *DBGridVeiculosConsulta = nullptr;

    // Record.
    QLabel* lblNome = nullptr;
    TDBEdit *edtCodigo = nullptr, *edtNome = nullptr, *edtCPF = nullptr, *edtRG = nullptr,
            *edtRazaoSocial = nullptr, *edtCEP = nullptr, *edtCEPCob = nullptr, *edtCEPEntrega = nullptr,
            *edtRua = nullptr, *edtNumero = nullptr, *edtRuaCob = nullptr, *edtRuaEntrega = nullptr,
            *edtEmailWeb = nullptr, *edtDataBloqueado = nullptr;
    TDBNumericEdit *edtSalario = nullptr, *edtInsalubridade = nullptr, *edtTotalSalario = nullptr;
    TDBLookupComboBox *cbxCidade = nullptr, *cbxPais = nullptr;
    TDBCheckBox* chkBloqueado = nullptr;
    TDBMemo* memDadosAdic = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnAlterar = nullptr,
                *btnFechar = nullptr;

    // Lists.
    QWidget *tbsReferencias = nullptr, *tbsContas = nullptr, *tbsVeiculos = nullptr, *tbsVendedores = nullptr,
            *tbsWeb = nullptr, *tbsAdicionais = nullptr, *tbsImagens = nullptr, *tbsMarcas = nullptr;
    QTabWidget* pcVeiculos = nullptr;
    TDBGrid *DBGridReferencias = nullptr, *DBGridContas = nullptr, *DBGridVeiculos = nullptr,
            *DBGridVendedores = nullptr, *DBGridListaEmail = nullptr, *DBGridCargo = nullptr,
            *DBGridMarcas = nullptr, *DBGridConsVeiculos = nullptr;
    QLineEdit *edtPesquisaVeiculo = nullptr, *edtPesquisaCargo = nullptr, *edtPesquisaMarca = nullptr;
    QButtonGroup *rgEmail = nullptr, *rgAtividade = nullptr;
    QPushButton *btnGerenciadorEmail = nullptr, *btnAdicionarVendedor = nullptr,
                *btnExcluirVendedor = nullptr, *btnLocalizarImagem = nullptr;
    QLabel* imgVeiculo = nullptr;
    QComboBox *cbxClassificacao = nullptr, *cbxOrdemVeiculos = nullptr;
    QLineEdit *edtDataIniVeic = nullptr, *edtDataFimVeic = nullptr, *edtPesquisaConsVeic = nullptr;

    talvex::registers::FiltroPessoa Filtro() const;
    void Incluir();
    void Alterar();
    bool Salvar();
    void Excluir();
    void GerenciadorEmail();
    void PesquisarVeiculos();
    void AbrirDoResultado();
    // The city lookup's choice: the person's city.
    bool ReceberCidades(const QString& aba, const QList<int>& codigos) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void montarConsulta();
    void montarPesquisaConsulta(QVBoxLayout* v);
    void montarFiltrosConsulta(QVBoxLayout* v);
    void montarGradesConsulta(QVBoxLayout* v);
    void montarRodapeConsulta(QVBoxLayout* v);
    void montarCadastro();
    void montarDadosCadastrais(QWidget* pagina);
    QFormLayout* montarIdentificacao(TDataSource* ds);
    QGroupBox* montarEndereco(TDataSource* ds);
    QGroupBox* montarAdicionaisCadastro(TDataSource* ds);
    void montarDadosAdicionais(QWidget* pagina);
    void montarListas();
    QWidget* paginaVeiculo(bool pet);
    void montarImagens();
    void montarMarcas();
    void montarAcessoWeb();
    void montarVendedores();
    void montarCargoEmailVeiculos();
    void ligar();
    void estadoEdicao(bool editando);
    void mostrarErro(const std::exception& e, const QString& prefixo = QString());
    void focarCampo(const QString& campo);
    void paginaTopoMudou(int indice);
    void subPaginaMudou(int indice);
    void documentoDeixado();
    void mostrarImagem();

    std::unique_ptr<talvex::registers::PessoaDados> m_dados;
    QImage m_imagemOriginal;
    int m_paginaAnterior = 0;
    QString m_cnpjOferecido; // the CNPJ the lookup was last offered for
    bool m_mudandoPagina = false;
    // The heading's name and the city's state follow the record (a new one shows none), after m_dados.
    std::unique_ptr<TFieldDataLink> m_linkNome, m_linkCidade;
};

class TFrmPessoaPetShop : public TFrmPessoa {
    Q_OBJECT
public:
    TFrmPessoaPetShop(const talvex::registers::SessaoBanco& sessao,
                      const talvex::registers::ContextoPessoa& contexto, QWidget* parent = nullptr);
};
