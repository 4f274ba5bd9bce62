#pragma once

#include "finance/cobranca_bancaria.h"
#include "services/impressos_locacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TCustomIniFile;
class TDBConnection;

namespace talvex::services {

class PrestServDados;

// Where a printout goes: the preview, the e-mail dialog or the WhatsApp sender.
enum class TTipoEnvio { teImpresso, teEmail, teWhatsApp };

// The most instalments one printout lists.
constexpr int kMaxParcelasImpressao = 16;

// The document e-mail dialog as the rental orders use it: its folder field is read before the PDF is made,
// then it is shown modally with the PDF as its attachment.
class IDialogoEmailOS {
public:
    virtual ~IDialogoEmailOS() = default;
    // The dialog's "Caminho PDF:" as it stands.
    virtual QString Pasta() = 0;
    virtual void Mostrar(const QString& anexo) = 0;
};
// Installed by the program: the dialog on the ini section, its recipient list from the customer.
inline std::function<std::unique_ptr<IDialogoEmailOS>(QWidget* dono, const QString& secao,
                                                      const QStringList& enderecos)>
    AbrirEmailOS;

// Whether the company's WhatsApp gateway reports itself connected (the main window's sender asked); the
// program installs it, none means no gateway.
inline std::function<bool()> WhatsAppConectado;

// What one "Nota Fatura" writes, in one unit under the invoice numbers' lock.
struct GravacaoNotaFatura {
    int CodServ = 0;
    // The marked instalments (PARCELA) that have no number yet.
    QList<int> Parcelas;
    // An order without instalments: one is inserted for its services total, and the order is stamped.
    bool InserirParcela = false;
    // The number the operator confirmed; with Novo it is drawn again under the lock and must match.
    int Numero = 0;
    bool Novo = false;
    QString Operador;
};
// The next invoice number as another workstation would get it now; nothing is kept.
int ProximaNotaFatura(TDBConnection& c);
// Writes the invoice and commits. Returns the number written; when Novo and the number free under the lock is
// another than Numero (a workstation took it meanwhile), nothing is written and that free number returns.
int GravarNotaFatura(TDBConnection& c, const GravacaoNotaFatura& g);

// The output buttons of the rental order documents (layouts 2 and 4): invoice numbering, the printouts of
// the order, its return note, its invoice and its contract, and their PDFs by e-mail or WhatsApp. The PDFs
// go to PATH_FILES + "PDF/OrdemServico" as "OS", "NotaFaturaOS" or "ContratoOS" + the order number + ".pdf".
class PrestServFatura {
public:
    enum class TRelatorio { reOrdemServico, reDevolucao, reNotaFatura, reContrato };

    // The screen's order and the ini file the WhatsApp texts are kept in; layout 2 or 4.
    PrestServFatura(PrestServDados& dados, int layout, TCustomIniFile* ini, QWidget* dono = nullptr);

    // The marked instalments (PARCELA, in marking order), as the screen's grid holds them.
    QList<int> Marcadas;
    bool Promissoria = false;
    // Layout 4's customer-specific order.
    bool BancoDeHoras = false, OcultarValores = false;
    // "Selecione a parcela…": the screen shows the "Financeiro" tab and focuses the instalment grid.
    std::function<void()> OnSelecionarParcela;
    // The marks go (an order without instalments).
    std::function<void()> OnLimparMarcas;
    // The WhatsApp channel (the program's unless replaced).
    std::function<talvex::finance::CanalWhatsAppBoleto(QWidget*)> Canal;

    // The shared handler: the document of "Relatório" previewed, or its PDF by e-mail or WhatsApp.
    void Enviar(TTipoEnvio tipo, TRelatorio relatorio);
    // The number of the invoice of the marked instalments, asked and written; false when it may not be
    // produced (nothing written).
    bool NumerarNotaFatura();

    // The company's files folder; empty when not set.
    QString PathFiles();
    // The folder the PDFs go to.
    QString PastaPdf();
    static QString NomePdf(TRelatorio relatorio, int codServ);
    static QString ChaveMensagem(TRelatorio relatorio);

private:
    ImpressaoLocacao impressao(TRelatorio relatorio) const;
    void imprimir(ImpressaoLocacao i);
    void email(TRelatorio relatorio, ImpressaoLocacao i, const QString& arquivo);
    void whatsApp(TRelatorio relatorio, ImpressaoLocacao i, const QString& arquivo);
    bool personalizada() const;
    // The order's customer's EMAIL or TEL.
    QString doCliente(const char* coluna);

    PrestServDados& m_dados;
    int m_layout;
    TCustomIniFile* m_ini;
    QWidget* m_dono;
};

} // namespace talvex::services
