#pragma once

#include "platform/ui/edicao_pendente.h"
#include "services/nfse_dados.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QLabel;
class TRUVeNFSeX;

// "Nota Fiscal de Serviços Eletrônica": the documents a service order or the receivables hand over, sent as
// RPS, queried, printed, mailed and substituted. Thin: NFSeDados owns the documents and their SQL.
class TfrmNFSe : public QDialog, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // The callers' sources; they pass to the documents' by ordinal.
    enum class TOrigemNFSe { orServicosNFSe, orRecebimentosNFSe, orPagamentosNFSe };

    // With the run's component, configured from the company's settings; a test gives its own component.
    explicit TfrmNFSe(const talvex::services::FonteNFSe& fonte, QWidget* parent = nullptr);
    TfrmNFSe(const talvex::services::FonteNFSe& fonte, TRUVeNFSeX& nfse,
             const talvex::services::AmbienteNFSe& ambiente, QWidget* parent = nullptr);
    ~TfrmNFSe() override;

    // The edition and the version the program runs (set at start), for the RPS it fills.
    static inline QString Edicao = QStringLiteral("Talvex");
    static inline QString VersaoAplicacao;

    talvex::services::NFSeDados& Dados() { return *m_dados; }
    // Loads the documents; errors reach the caller.
    void CarregarListaNFSe(const QStringList& aListaID, TOrigemNFSe aOrigemNFSe);
    static double RoundTo5(double valor, int casas) {
        return talvex::services::NFSeDados::RoundTo5(valor, casas);
    }

    // IEdicaoTela: the e-mail texts typed and not saved.
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    void btnGerarEnviarLoteClick();
    void btnConsultarNFSeRPSClick();
    void btnImprimirClick();
    void btnEnviaremailClick();
    void btnSubsNFSeClick();
    void btnCancNFSeClick() {}
    void btnSalvarConfigClick();

    QGroupBox* GroupBoxEmail = nullptr;
    QLineEdit *edtEmailAssunto = nullptr, *edtEmailRemetente = nullptr;
    QPlainTextEdit* mmEmailMsg = nullptr;
    QListWidget* ListBoxEmail = nullptr;
    QPushButton *btnSalvarConfig = nullptr, *btnGerarEnviarLote = nullptr, *btnEnviaremail = nullptr,
                *btnCancNFSe = nullptr, *btnImprimir = nullptr, *btnConsultarNFSeRPS = nullptr,
                *btnSubsNFSe = nullptr;
    QTabWidget* pgRespostas = nullptr;
    QPlainTextEdit *memoLog = nullptr, *WBXmlEnvio = nullptr, *WBXmlRetorno = nullptr, *WBXmlNotas = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void montar();
    void FormCreate();
    void botoes(bool ocupado);
    // Runs a button's work; what it raises is shown.
    void executar(const std::function<void()>& f);
    void mostrarXml(QPlainTextEdit* alvo, const QString& arquivo);

    std::unique_ptr<talvex::services::NFSeDados> m_dados;
    talvex::services::TextosEmailNFSe m_salvos;
    bool m_mostrado = false;
};
