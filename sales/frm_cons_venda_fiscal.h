#pragma once

// The sales desk's "Nota Fiscal Eletrônica" tab: the documents grid of the desk's selected sales, the issue,
// "Gerar XML", query and e-mail buttons, and the e-mail subject, message and recipients. The work is done by
// the road (EstradaNFe); this tab only shows it. The web-service buttons stay off while a call runs.

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace talvex::host {
class ComponentHost;
}
class Tfrmconsvenda;

namespace talvex::sales {

class EstradaNFe;
struct DadosEstradaNFe;

class TFrameConsVendaFiscal : public QWidget {
public:
    TFrameConsVendaFiscal(EstradaNFe& estrada, QWidget* parent = nullptr);
    // Owning its own road.
    TFrameConsVendaFiscal(std::unique_ptr<EstradaNFe> estrada, QWidget* parent = nullptr);
    ~TFrameConsVendaFiscal() override;

    // Prepares the tab for the road's model (run each time the tab is shown).
    void ConfigurarEmissaoDF();
    void PreencherGradeDocumentos();
    // The e-mail of the sale screen's customer, split at ";", as the recipient list (one sale selected).
    void DefinirDestinatarios(const QString& emails);

    QPushButton *btnCriarEnviar = nullptr, *btnGerarXML = nullptr, *btnConsultar = nullptr,
                *btnEnviarEmail = nullptr, *btnSalvarEmail = nullptr;
    QTableWidget* gradeDocumentos = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QPlainTextEdit* memoMensagem = nullptr;
    QListWidget* lstDestinatarios = nullptr;
    QLabel* lblProgresso = nullptr;
    EstradaNFe* const m_estradaPublica;

private:
    // Runs one web-service operation with the buttons off, and refreshes the grid after it.
    template <typename F> void emChamada(F&& f);
    void passarEmailParaEstrada();

    std::unique_ptr<EstradaNFe> m_propria;
    EstradaNFe& m_estrada;
    bool m_emChamada = false;
};

// Puts the fiscal tab into the desk's "Nota Fiscal Eletrônica" page, its road on the datasets given, and
// links the desk's list, model, tab showing and the NFC-e one-step issue to it.
TFrameConsVendaFiscal* MontarAbaFiscal(Tfrmconsvenda& mesa, DadosEstradaNFe dados,
                                       talvex::host::ComponentHost& componentes);

} // namespace talvex::sales
