/*
 * Declares the CT-e entry screen, which owns the data object, and the emission dialog that is
 * built over that screen. Both extend shared base screens and supply the CT-e part through private
 * overrides, which the bases reach by virtual call. The controls are public pointers that start
 * null, so code using them must wait until they have been created. The sales desk hook is static,
 * hence one for all entry screens, and empty until the program sets it; calling an empty
 * std::function throws.
 */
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

// Forward declarations are enough for the references and the unique_ptr here; a source file that
// uses the members of these classes must include their headers.
class CteDados;
class CteEmissao;

// "CTe": the entry screen.
class TfrmEmissaoCTe : public TelaEntradaDFe {
    Q_OBJECT
public:
    explicit TfrmEmissaoCTe(QWidget* parent = nullptr);
    // Defined out of line because destroying the unique_ptr needs the complete CteDados, which
    // this header only declares.
    ~TfrmEmissaoCTe() override;
    // The reference points into the object this screen owns, so it must not be kept after the
    // screen is destroyed. The method is const, yet the data it hands out can be changed.
    CteDados& Dados() const { return *m_dados; }

    TDBEdit *edtCodCTe = nullptr, *edtNumCTe = nullptr, *edtDataPrev = nullptr, *edtCodRemetente = nullptr,
            *edtCodDest = nullptr, *edtCodTomador = nullptr, *edtCodExpedidor = nullptr,
            *edtCodRecebedor = nullptr, *edtProduto = nullptr, *edtValorCarga = nullptr, *edtPeso = nullptr,
            *edtVolumes = nullptr, *edtFatorPeso = nullptr, *edtFatorAdeme = nullptr, *edtTotal = nullptr,
            *edtReceber = nullptr, *edtRefCTe = nullptr, *edtStatusEnv = nullptr, *edtStatusRet = nullptr,
            *edtProtocolo = nullptr, *edtChave = nullptr, *edtAliqICMS = nullptr, *edtBaseICMS = nullptr,
            *edtValorICMS = nullptr, *edtReducao = nullptr, *edtCredito = nullptr, *edtDiaVcto = nullptr,
            *edtCodCondutor = nullptr;
    TDBLookupComboBox *cbxCFOP = nullptr, *cbxCidadeEnv = nullptr, *cbxCidadeIni = nullptr,
                      *cbxCidadeFim = nullptr, *cbxRemetente = nullptr, *cbxDest = nullptr,
                      *cbxTomador = nullptr, *cbxExpedidor = nullptr, *cbxRecebedor = nullptr,
                      *cbxCondutor = nullptr, *cbxFormaPagto = nullptr, *cbxDepto = nullptr;
    TDBComboBox *cbxTipoCTe = nullptr, *cbxTipoServ = nullptr, *cbxTomadorTipo = nullptr,
                *cbxForPag = nullptr, *cbxCST = nullptr;
    // A plain Qt combo box, unlike the TDB controls around it.
    QComboBox* cbxPlaca = nullptr;
    TDBGrid *grdComponentes = nullptr, *grdQuantidades = nullptr, *grdVeiculos = nullptr,
            *grdDemaisDoc = nullptr, *grdParcelas = nullptr;
    QPushButton *btnCTe = nullptr, *btnIncluirComponente = nullptr, *btnGravarComponente = nullptr,
                *btnExcluirComponente = nullptr, *btnIncluirQuantidade = nullptr,
                *btnGravarQuantidade = nullptr, *btnExcluirQuantidade = nullptr, *btnIncluirVeiculo = nullptr,
                *btnExcluirVeiculo = nullptr, *btnIncluirDemaisDoc = nullptr, *btnExcluirDemaisDoc = nullptr,
                *btnCalcularParcelas = nullptr;

    void AdicionarSaidas();
    void ExcluirDocumento();
    void IncluirComponente();
    void GravarComponente();
    void IncluirQuantidade();
    void GravarQuantidade();
    void IncluirVeiculo();
    void IncluirDemaisDoc();
    void CalcularParcelas();

    // Opens the sales desk for the CT-e; set by the program.
    inline static std::function<void(TfrmEmissaoCTe&)> AbrirMesaVendas;

private:
    void montarCadastro(QWidget* pagina);
    void montarDetalhes();
    void montarConsulta(QWidget* pagina);
    QList<QWidget*> botoesDeEdicao() const override;
    QString pastaImportacao() const override;
    void abrirDialogo() override;
    void recarregarPlacas();

    // Sole owner of the data object; it is released together with the screen.
    std::unique_ptr<CteDados> m_dados;
};

// "CTe - Conhecimento de Transporte Eletrônico": the emission dialog over the entry screen's row.
class TfrmCTe : public TelaEmissaoDFe {
    Q_OBJECT
public:
    // Takes the entry screen by reference, so one must exist before the dialog can be made; there
    // is no form without it.
    TfrmCTe(TfrmEmissaoCTe& entrada, QWidget* parent = nullptr);
    ~TfrmCTe() override;
    // This class declares no field for the emission object, so look for its holder outside these
    // members before changing its lifetime.
    CteEmissao& Emissao() const;

    QPushButton *btnInutilizar = nullptr, *btnImprimirInutilizacao = nullptr, *btnPDFInutilizacao = nullptr;
    QListWidget* lstEnderecos = nullptr;
    QPlainTextEdit *memoLog = nullptr, *MemoXML = nullptr;

    // A CT-e name for the inherited Gerar(); it adds no step of its own, so changes in behaviour
    // belong there.
    void GerarCTe() { Gerar(); }
    void Inutilizar();
    void ImprimirInutilizacao(bool pdf);

private:
    // Takes the general RespostaDFe, the same type that the MDF-e operations return under the
    // alias RespostaMDFe.
    void mostrar(const RespostaDFe& r) override;
    QString pastaArquivos() const override;
    QString destinatario() const override;
    void mostrarGerado(const QString& xml) override;
};

} // namespace talvex::transport
