#pragma once

// The transport screens: the driver and vehicle registers, the driver picker, the manifest entry screen and
// its emission dialog.

#include "platform/ui/edicao_pendente.h"
#include "registers/consulta_produto_dados.h"
#include "registers/escolha_destino.h"
#include "transport/telas_dfe.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QButtonGroup;
class TCustomIniFile;
class TDataSet;
class TDBConnection;
class TDBEdit;
class TDBGrid;
struct TDBGridColumn;
class TDBLookupComboBox;
class TRUVeMDFe;
class TRUVeCTe;

namespace talvex::transport {

class CondutorDados;
class VeiculoDados;
class MdfeDados;
class MdfeEmissao;
struct RespostaDFe;

// A screen that takes the driver the picker chose; the open ones are told in turn.
class DestinoCondutor {
public:
    DestinoCondutor();
    virtual ~DestinoCondutor();
    DestinoCondutor(const DestinoCondutor&) = delete;
    DestinoCondutor& operator=(const DestinoCondutor&) = delete;
    // False when the screen cannot take it (its record is not being edited).
    virtual bool ReceberCondutor(int codCondutor) = 0;
    // The screens open now, oldest first.
    static QList<DestinoCondutor*> Abertos();
};

class CadastroTransporte;

// What the driver and vehicle registers share: a data page and a search page over one table, the record
// buttons with their states, and the question before leaving unsaved work.
class TelaCadastroTransporte : public QDialog {
    Q_OBJECT
public:
    ~TelaCadastroTransporte() override;

    QTabWidget* pcCadastro = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* grdConsulta = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr, *btnExcluir = nullptr,
                *btnAlterar = nullptr, *btnConsultar = nullptr;
    void Incluir();
    void Alterar();
    bool Salvar();
    void Cancelar();
    void Excluir();

protected:
    TelaCadastroTransporte(std::unique_ptr<CadastroTransporte> dados, const QString& abaDados,
                           const QString& perguntaExcluir, QWidget* parent);
    // The search page's box and grid; a chosen row comes to the data page.
    void montarConsulta(const QString& rotulo, const QList<TDBGridColumn>& colunas);
    // The navigator and the record buttons under the pages.
    void montarBarra(const char* nomeNavegador);
    void closeEvent(QCloseEvent* e) override;
    virtual void aoFechar() {}

    CadastroTransporte& registro() const { return *m_registro; }
    QWidget* pagDados = nullptr;
    QWidget* pagConsulta = nullptr;
    QWidget* primeiroCampo = nullptr; // where Incluir and Alterar put the focus

private:
    void estado(bool editando);
    std::unique_ptr<CadastroTransporte> m_registro;
    QString m_perguntaExcluir;
    QWidget* m_navegador = nullptr;
};

// "Cadastro de Condutores".
class Tfrmcadcondutor : public TelaCadastroTransporte {
    Q_OBJECT
public:
    explicit Tfrmcadcondutor(QWidget* parent = nullptr);
    ~Tfrmcadcondutor() override;
    CondutorDados& Dados() const;

    TDBEdit *edtCodigo = nullptr, *edtNome = nullptr, *edtCPF = nullptr;
    // The CPF box left: the message shown and the focus back, false when refused.
    bool CPFDeixado();
};

// "Veículos".
class Tfrmcadveiculo : public TelaCadastroTransporte {
    Q_OBJECT
public:
    explicit Tfrmcadveiculo(QWidget* parent = nullptr);
    ~Tfrmcadveiculo() override;
    VeiculoDados& Dados() const;

    TDBEdit *edtCodigo = nullptr, *edtPlaca = nullptr, *edtTara = nullptr, *edtCapKG = nullptr,
            *edtCapM3 = nullptr, *edtUF = nullptr, *edtRenavam = nullptr, *edtCPF = nullptr,
            *edtRNTRC = nullptr, *edtNome = nullptr, *edtUFProprietario = nullptr, *edtIE = nullptr;
    QButtonGroup *rgRodado = nullptr, *rgCarroceria = nullptr, *rgTipoVeiculo = nullptr,
                 *rgPropriedade = nullptr, *rgProprietario = nullptr;
    bool DocumentoDeixado();
    // Run when the register closes: the open manifest screen reloads its vehicles.
    inline static std::function<void()> AoFechar;

protected:
    void aoFechar() override;

private:
    void mostrarEscolhas();
};

// "Condutores": the driver picker.
class TFrmConsCondutor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsCondutor(QWidget* parent = nullptr);
    ~TFrmConsCondutor() override;
    CondutorDados& Dados() const { return *m_dados; }

    QLineEdit* edtPesquisa = nullptr;
    QCheckBox* chkIncidencia = nullptr;
    TDBGrid* grdCondutores = nullptr;
    QPushButton* btnCondutores = nullptr;
    void Pesquisar();
    // The chosen driver into every open screen that takes one; the picker closes.
    void RetornaCodigo();

private:
    std::unique_ptr<CondutorDados> m_dados;
};

// "MDFe": the manifest entry screen of the tab host.
class TfrmEmissaoMDFe : public TelaEntradaDFe,
                        public DestinoCondutor,
                        public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    explicit TfrmEmissaoMDFe(QWidget* parent = nullptr);
    ~TfrmEmissaoMDFe() override;
    MdfeDados& Dados() const { return *m_dados; }

    TDBEdit *edtCodMDFe = nullptr, *edtNumMDFe = nullptr, *edtCodCidadeCarrega = nullptr,
            *edtCEPCarrega = nullptr, *edtCodCidadeDescarrega = nullptr, *edtCEPDescarrega = nullptr,
            *edtCodCondutor = nullptr, *edtValorCarga = nullptr, *edtPeso = nullptr, *edtProduto = nullptr,
            *edtNCM = nullptr, *edtStatusEnv = nullptr, *edtStatusRet = nullptr, *edtProtocolo = nullptr,
            *edtOperador = nullptr, *edtDataOperador = nullptr, *edtUFCarrega = nullptr,
            *edtUFDescarrega = nullptr, *edtCodCliPagamento = nullptr, *edtValorContrato = nullptr,
            *edtPIX = nullptr, *edtBanco = nullptr, *edtAgencia = nullptr;
    TDBLookupComboBox *cbxVeiculo = nullptr, *cbxCidadeCarrega = nullptr, *cbxCidadeDescarrega = nullptr,
                      *cbxCondutor = nullptr, *cbxPagador = nullptr;
    QButtonGroup* rgFormaPagamento = nullptr;
    TDBGrid *grdReboques = nullptr, *grdPercurso = nullptr, *grdComponentes = nullptr, *grdParcelas = nullptr;
    QPushButton *btnMDFe = nullptr, *btnVeiculos = nullptr, *btnCondutores = nullptr,
                *btnIncluirDFe = nullptr, *btnExcluirDFe = nullptr, *btnIncluirReboque = nullptr,
                *btnExcluirReboque = nullptr, *btnIncluirUF = nullptr, *btnIncluirComponente = nullptr,
                *btnIncluirParcela = nullptr;

    void AdicionarSaidas();
    void IncluirDocumento();
    void ExcluirDocumento();
    void IncluirReboque();

    // Takes the driver while the header is edited.
    bool ReceberCondutor(int codCondutor) override;
    bool ReceberCidades(const QString& aba, const QList<int>& codigos) override;

    // Opens the sales desk for the manifest; set by the program.
    inline static std::function<void(TfrmEmissaoMDFe&)> AbrirMesaVendas;

private:
    void montarCadastro(QWidget* pagina);
    void montarDetalhes();
    void montarConsulta(QWidget* pagina);
    QList<QWidget*> botoesDeEdicao() const override;
    QString pastaImportacao() const override;
    void abrirDialogo() override;
    void recarregarVeiculos();
    void recarregarCondutores();

    std::unique_ptr<MdfeDados> m_dados;
    TDBEdit* m_cidadeEmFoco = nullptr;
};

// "Manifesto Eletrônico de Documentos Fiscais - MDFe": the emission dialog over the entry screen's row.
class TfrmMDFe : public TelaEmissaoDFe {
    Q_OBJECT
public:
    TfrmMDFe(TfrmEmissaoMDFe& entrada, QWidget* parent = nullptr);
    ~TfrmMDFe() override;
    MdfeEmissao& Emissao() const;

    QPushButton* btnEncerramento = nullptr;

    void GerarMDFe() { Gerar(); }
    void Encerramento();

private:
    void mostrar(const RespostaDFe& r) override;
    QString pastaArquivos() const override;
};

} // namespace talvex::transport
