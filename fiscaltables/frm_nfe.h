#pragma once

#include "fiscaltables/consultas_fiscais.h"

#include <QDialog>
#include <memory>

class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class TRUVeNFe;

namespace talvex::fiscal {
class CompraNFe;
class NFeCompraEmailConfig;
class EstradaOperacoesCompra;
class NFeCompra;
class OperacoesNFe;
struct RespostaNFe;
} // namespace talvex::fiscal

// "Nota Fiscal Eletrônica": the NF-e of one purchase, opened modally by the purchase document.
class TfrmNFe : public QDialog {
    Q_OBJECT
public:
    // c: the work connection, company row and settings the window works on.
    TfrmNFe(const talvex::fiscal::ConsultasFiscais& c, TRUVeNFe& nfe, talvex::fiscal::CompraNFe& compra,
            QWidget* parent = nullptr);
    ~TfrmNFe() override;

    // The document mode the opener sets: 0, the purchase document.
    int entrada_saida = 0;

    std::unique_ptr<talvex::fiscal::NFeCompra> Dados;
    // The operations on the issued NF-e: events, voiding, printouts, e-mail and XML checks.
    std::unique_ptr<talvex::fiscal::EstradaOperacoesCompra> EstradaOperacoes;
    std::unique_ptr<talvex::fiscal::OperacoesNFe> Operacoes;
    // The company's CNPJ digits, taken from the company at creation.
    QString cnpjEmpresa;
    // The company's mail subject and message, shown in the two edits and saved by "Salvar Configurações".
    std::unique_ptr<talvex::fiscal::NFeCompraEmailConfig> ConfigEmail;
    QLineEdit* edtEmailAssunto = nullptr;
    QPlainTextEdit *mmEmailMsg = nullptr, *MemoResp = nullptr, *memoRespWS = nullptr, *MemoDados = nullptr;
    QListWidget* ListBox1 = nullptr;
    QTextBrowser* WBResposta = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QPushButton *btnSalvarConfig = nullptr, *btnCriarEnviar = nullptr, *btnStatusServ = nullptr,
                *btnValidarAssinatura = nullptr, *btnConsultar = nullptr, *btnGerarNFE = nullptr,
                *btnValidarXML = nullptr, *btnCancNF = nullptr, *btnGerarPDF = nullptr,
                *btnCarregarXMLEnviar = nullptr, *btnCartadeCorrecao = nullptr, *btnImprimir = nullptr,
                *btnEnviarEmail = nullptr, *btnInutilizar = nullptr, *btnImprimirCCe = nullptr,
                *btnEnviarEvento = nullptr, *btnInutilizarImprimir = nullptr;

    // The supplier's addresses and the buttons of the recorded status.
    void FormShow(const QString& emailsFornecedor);
    void MostrarRespostaXML(const QString& texto);

    void btnSalvarConfigClick();
    void btnStatusServClick();
    void btnCriarEnviarClick();
    void btnGerarNFEClick();
    void btnConsultarClick();
    void btnCarregarXMLEnviarClick();

    void btnCancNFClick();
    void btnCartadeCorrecaoClick();
    void btnInutilizarClick();
    void btnInutilizarImprimirClick();
    void btnImprimirClick();
    void btnGerarPDFClick();
    void btnImprimirCCeClick();
    void btnEnviarEmailClick();
    void btnEnviarEventoClick();
    void btnValidarXMLClick();
    void btnValidarAssinaturaClick();

private:
    // Runs one web-service operation with every button off, so that a click while the call processes
    // window messages does not send twice.
    void executar(const std::function<void()>& acao);
    void mostrar(const talvex::fiscal::RespostaNFe& r, const QString& retWS, const QString& retornoWS);
    void estadoBotoes();
    void montarOperacoes();
    // The supplier's addresses of ListBox1, with the selected one (-1 for none).
    QStringList destinatarios(int& selecionado) const;
    QStringList mensagemEmail() const;

    TRUVeNFe& m_nfe;
    talvex::fiscal::CompraNFe& m_compra;
    talvex::fiscal::ConsultasFiscais m_fiscais;
    QList<QPushButton*> m_botoes;
    bool m_ocupado = false;
};
