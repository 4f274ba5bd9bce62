#pragma once

// The bill-of-lading screens: the CT-e entry screen of the tab host and its emission dialog.

#include "platform/ui/edicao_pendente.h"
#include "transport/telas_transporte.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;

namespace talvex::transport {

class CteDados;
class CteEmissao;

// "CTe": the entry screen.
class TfrmEmissaoCTe : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    explicit TfrmEmissaoCTe(QWidget* parent = nullptr);
    ~TfrmEmissaoCTe() override;
    CteDados& Dados() const { return *m_dados; }
    const ContextoTransporte& Ctx() const { return m_ctx; }

    QTabWidget *pcPrincipal = nullptr, *pcDetalhes = nullptr;
    QLineEdit *edtCodRapido = nullptr, *edtNumRapido = nullptr;
    TDBEdit *edtCodCTe = nullptr, *edtNumCTe = nullptr, *edtData = nullptr, *edtDataPrev = nullptr,
            *edtCodRemetente = nullptr, *edtCodDest = nullptr, *edtCodTomador = nullptr,
            *edtCodExpedidor = nullptr, *edtCodRecebedor = nullptr, *edtProduto = nullptr,
            *edtValorCarga = nullptr, *edtPeso = nullptr, *edtVolumes = nullptr, *edtFatorPeso = nullptr,
            *edtFatorAdeme = nullptr, *edtTotal = nullptr, *edtReceber = nullptr, *edtRefCTe = nullptr,
            *edtStatusEnv = nullptr, *edtStatusRet = nullptr, *edtProtocolo = nullptr, *edtChave = nullptr,
            *edtAliqICMS = nullptr, *edtBaseICMS = nullptr, *edtValorICMS = nullptr, *edtReducao = nullptr,
            *edtCredito = nullptr, *edtDiaVcto = nullptr, *edtCodCondutor = nullptr;
    TDBLookupComboBox *cbxCFOP = nullptr, *cbxCidadeEnv = nullptr, *cbxCidadeIni = nullptr,
                      *cbxCidadeFim = nullptr, *cbxRemetente = nullptr, *cbxDest = nullptr,
                      *cbxTomador = nullptr, *cbxExpedidor = nullptr, *cbxRecebedor = nullptr,
                      *cbxCondutor = nullptr, *cbxFormaPagto = nullptr, *cbxDepto = nullptr;
    TDBComboBox *cbxTipoCTe = nullptr, *cbxTipoServ = nullptr, *cbxTomadorTipo = nullptr,
                *cbxForPag = nullptr, *cbxCST = nullptr;
    QComboBox* cbxPlaca = nullptr;
    TDBGrid *grdDocumentos = nullptr, *grdComponentes = nullptr, *grdQuantidades = nullptr,
            *grdVeiculos = nullptr, *grdDemaisDoc = nullptr, *grdParcelas = nullptr, *grdLista = nullptr;
    QLineEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr, *edtPesquisaNumero = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr,
                *btnExcluir = nullptr, *btnCTe = nullptr, *btnFechar = nullptr, *btnAdicionarSaidas = nullptr,
                *btnExcluirSaidas = nullptr, *btnImportarXML = nullptr, *btnIncluirComponente = nullptr,
                *btnGravarComponente = nullptr, *btnExcluirComponente = nullptr,
                *btnIncluirQuantidade = nullptr, *btnGravarQuantidade = nullptr,
                *btnExcluirQuantidade = nullptr, *btnIncluirVeiculo = nullptr, *btnExcluirVeiculo = nullptr,
                *btnIncluirDemaisDoc = nullptr, *btnExcluirDemaisDoc = nullptr,
                *btnCalcularParcelas = nullptr;
    QWidget* navCabecalho = nullptr;

    void Incluir();
    void Alterar();
    bool Salvar();
    void Cancelar();
    void Excluir();
    void ImportarXML();
    void AdicionarSaidas();
    void ExcluirDocumento();
    void IncluirComponente();
    void GravarComponente();
    void IncluirQuantidade();
    void GravarQuantidade();
    void IncluirVeiculo();
    void IncluirDemaisDoc();
    void CalcularParcelas();
    void AbrirEmissao();
    void PesquisarLista();
    // The CT-e of the key (0: the one of the search's current row) on the page "Cadastro".
    bool LocalizaCadastro(int codigo);
    bool Editando() const;

    bool EmEdicao() const override { return Editando(); }
    bool SalvarEdicao() override { return Salvar(); }
    void DescartarEdicao() override;

    // The sales desk's hand-over of the selected sales.
    void AdicionarVendas(const QList<int>& codVendas);
    // Opens the sales desk for the CT-e; set by the program.
    inline static std::function<void(TfrmEmissaoCTe&)> AbrirMesaVendas;

private:
    void montarCadastro(QWidget* pagina);
    void montarDetalhes();
    void montarConsulta(QWidget* pagina);
    void estado(bool editando);
    void abaMudou(int indice);
    void recarregarPlacas();

    ContextoTransporte m_ctx;
    std::unique_ptr<CteDados> m_dados;
    tela_dfe::EdicaoDFe m_edicao;
};

// "CTe - Conhecimento de Transporte Eletrônico": the emission dialog over the entry screen's row.
class TfrmCTe : public TelaEmissaoDFe {
    Q_OBJECT
public:
    TfrmCTe(TfrmEmissaoCTe& entrada, QWidget* parent = nullptr);
    ~TfrmCTe() override;
    CteEmissao& Emissao() const;

    QPushButton *btnInutilizar = nullptr, *btnImprimirInutilizacao = nullptr, *btnPDFInutilizacao = nullptr;
    QListWidget* lstEnderecos = nullptr;
    QPlainTextEdit *memoLog = nullptr, *MemoXML = nullptr;

    void GerarCTe() { Gerar(); }
    void Inutilizar();
    void ImprimirInutilizacao(bool pdf);

private:
    void mostrar(const RespostaDFe& r) override;
    QString pastaArquivos() const override;
    QString destinatario() const override;
    void mostrarGerado(const QString& xml) override;
};

} // namespace talvex::transport
