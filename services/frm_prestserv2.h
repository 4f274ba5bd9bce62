#pragma once

#include "services/frm_prestserv.h"

#include <memory>

namespace talvex::services {
class PrestServFatura;
}

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBComboBox;

// "Movimento de Prestação de Serviços" of layout 2: the standard document for rentals to building sites.
// Product rows carry rental value, days and returned quantity; the header has the order's type, request
// moment, notes, invoice and expected end; the "Informações da Obra" tab holds the building site. No
// vehicle, mechanic, odometer or oil change.
class TfrmPrestServ2 : public Tfrmprestserv {
    Q_OBJECT
public:
    TfrmPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                   QWidget* parent = nullptr);
    ~TfrmPrestServ2() override;

    TDBComboBox* DBComboBoxTipoOS = nullptr;
    TDBEdit *DBEdit11 = nullptr, *DBEdit32 = nullptr, *DBEditFatura = nullptr, *DBEdit31 = nullptr,
            *DBEdit3 = nullptr, *DBEditRua = nullptr, *DBEditNumero = nullptr, *DBEditComplemento = nullptr,
            *DBEditBairro = nullptr, *DBEditCodCidade = nullptr, *DBEditCEP = nullptr;
    TDBLookupComboBox* DBLookupComboBoxCidade = nullptr;
    QComboBox* rgConsulta = nullptr;     // "Consulta": "Ordem Serviço", "NFSe", "Fatura"
    QLineEdit* EditVlrLocacao = nullptr; // "Valor Locação:" of the row being entered
    QWidget* TabObra = nullptr;

    // Refreshes the buttons of the outputs, of the "Financeiro" and "Renovação" tabs and of the finishing.
    void AtualizarTela() override;

    // The rental "Financeiro" tab (instalments filled one by one, left open), the "Renovação" tab and
    // "&Finalizar OS" (BitBtn2Click): the rules are the document's RenovacoesOS.
    void BitBtn2Click();
    // Leaving the order asks also about a renewal typed on a browsed order (post it, drop it or stay);
    // false when the operator stays.
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;
    bool PodeSairDaOS();
    // The same before "Número:" searches for another order (when it holds digits).
    bool PodeBuscarOS();
    QWidget *TabFinanceiro = nullptr, *TabRenovacao = nullptr;
    TDBLookupComboBox *DBLookupComboBoxFormaPagto = nullptr, *DBLookupComboBoxDepto = nullptr;
    TDBEdit* DBEdit23 = nullptr; // "Vcto Promissória:"
    TDBGrid *DBGridParcelas = nullptr, *DBGridRenovacao = nullptr;
    QPushButton *BitBtnCalcParc = nullptr, *btnIncluirParcela = nullptr, *btnExcluirParcela = nullptr,
                *btnAlterarParcela = nullptr, *btnGravarParcela = nullptr, *btnCancelarParcela = nullptr,
                *btnIncluirRenovacao = nullptr, *btnExcluirRenovacao = nullptr, *btnGravarRenovacao = nullptr,
                *BitBtn2 = nullptr;

    // The outputs: "Relatório" (order, return note, invoice, contract), "Promi&ssória" and the three
    // buttons of one handler (tag 0 print, 1 e-mail, 2 WhatsApp).
    void BitBtn1Click(int tag);
    QWidget* PainelSaida = nullptr;
    QComboBox* rgRelatorio = nullptr;
    QCheckBox* CheckBoxDup = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtnEMAIL = nullptr, *btWhatsApp = nullptr;
    // The instalments marked in the instalment grid (PARCELA), in marking order.
    QList<int> ParcelasMarcadas() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The output handler of the order on screen, with the screen's marks and options; layout 2 or 4.
    std::unique_ptr<talvex::services::PrestServFatura> fatura(int layout);
    int m_layoutSaida = 2;
    // The gateway's answer when the screen was shown: the WhatsApp button follows it.
    bool m_whatsAppConectado = false;

private:
    void ocultarPartesPadrao();
    void montarCabecalhoLocacao();
    void montarAbaObra();
    void montarEntradaLocacao();
    void montarSaidasLocacao();
    void montarFinanceiroRenovacao();
    void montarAbaFinanceiro();
    void montarAbaRenovacao();
    void ligarFinanceiroRenovacao();
};

// "Movimento de Prestação de Serviços" of layout 4: the rental document with the hour bank of the order
// (tab "Banco de Horas", its totals below) and the discount on the services in place of the surcharge edits.
class TfrmPrestServ4 : public TfrmPrestServ2 {
    Q_OBJECT
public:
    TfrmPrestServ4(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                   QWidget* parent = nullptr);
    ~TfrmPrestServ4() override;

    void AtualizarTela() override;
    // The staff picker's pick: the employee of the hour-bank row being typed.
    bool ReceberFuncionario(const QString& aba, int codVend, const QString& nome) override;

    QWidget* TabBancoHoras = nullptr;
    TDBGrid* DBGridBancoHora = nullptr;
    QPushButton *btnIncluirHora = nullptr, *btnGravarHora = nullptr, *btnExcluirHora = nullptr;
    QLabel *lblSubTotalServ = nullptr, *lblTotalHoras = nullptr, *lblTotalValorHoras = nullptr;
    // Layout 4's outputs beside the order printout (BitBtn1) and the e-mail (BitBtnEMAIL): "&Nota Fatura",
    // "&Contrato", which document the e-mail sends, the order's variant and the customer-specific options.
    QPushButton *BitBtn4 = nullptr, *BitBtn3 = nullptr;
    QRadioButton *RBOS = nullptr, *RBFatura = nullptr;
    QComboBox* rbOSPrint = nullptr;
    QCheckBox *CheckBoxHoras = nullptr, *CheckBoxOCULTACUSTO = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
