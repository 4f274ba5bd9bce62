#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBGrid;
class TDataSource;

namespace talvex::fiscal {
struct ConsultasFiscais;
class ParametrosNF;
} // namespace talvex::fiscal

// "Parâmetros de Configuração": the invoice parameters row, the authorised CNPJ/CPF and the remittance
// sequences. Browse until "&Alterar", edit until "&Salvar".
class TfrmParamNF : public QWidget {
    Q_OBJECT
public:
    explicit TfrmParamNF(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent = nullptr);
    ~TfrmParamNF() override;

    std::unique_ptr<talvex::fiscal::ParametrosNF> Dados;
    QTabWidget* PageControl1 = nullptr;
    QPushButton *btnAlterar = nullptr, *btnSalvar = nullptr;
    TDBGrid *dbgAutXML = nullptr, *dbgRemessa = nullptr;
    QToolButton *btnPastaProdutos = nullptr, *btnPastaVeiculos = nullptr;
    QLineEdit* edtSenhaAPI = nullptr;

    void btnAlterarClick();
    void btnSalvarClick();
    void ProcurarPasta(const QString& campo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void botoes();
    QWidget* paginaFinanceiro(TDataSource* p);
    QWidget* paginaFiscal(TDataSource* p);
    QWidget* paginaCadastros(TDataSource* p);
    QWidget* paginaServicos(TDataSource* p);
    TDBEdit* paginaAPI(QWidget* api, TDataSource* p);
};
