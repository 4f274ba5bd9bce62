#pragma once

#include "platform/base/currency.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TCustomIniFile;
class TDataSource;
class TDBQuery;

namespace talvex::services {

class PrestServDados;

// The amount of the next instalment: what is left over the instalments still to come, in ten-thousandths
// with ties to even, so that the last one absorbs the rounding and the amounts add up to the total.
Currency ValorDaParcela(Currency restante, int parcelasRestantes);

// What every post of an order's instalment takes from the order: "CARTAO" from its payment type, the
// customer and the payment form.
void AntesDePostarParcela(PrestServDados& os);
// After an instalment is posted by the operator (not while generating): a card, bank-slip or payment-order
// instalment asks "Incluir lançamento em Conta Bancária?", and Yes locates the order's customer and shows
// "Contas" (ParcelasServico::AbrirContas) over `dono`.
void DepoisDePostarParcela(PrestServDados& os, QWidget* dono);
// Deletes the current instalment of the order with its bank, cash and cheque entries, in one savepoint of
// the edit's transaction: both go or neither. An instalment without a number goes alone (its entries could
// not be told from the order's others).
void ExcluirParcela(PrestServDados& os);
// Every instalment of the order, each as above.
void ExcluirParcelas(PrestServDados& os);

// "&Finalizar Serviço": asks, refuses an order that is no longer open ("O serviço ja está finalizado!")
// and closes it today, committed. The status is checked in the same statement that writes it, so two
// workstations finishing at once finish it once. False when declined, refused or nothing is shown.
bool FinalizarServico(PrestServDados& os);

// The instalments of the order being edited in the standard document: the "Financeiro" tab's lists,
// "Calcular Parcelas" and its generator, and the rules of the instalment data set (before and after a
// post, after an insert, before a delete), which it installs on the order's instalments while it lives.
// Instalments paid at once write their bank or cash entry in the same savepoint as the row.
class ParcelasServico {
public:
    explicit ParcelasServico(PrestServDados& os);
    ~ParcelasServico();
    ParcelasServico(const ParcelasServico&) = delete;
    ParcelasServico& operator=(const ParcelasServico&) = delete;

    // The workstation's ini file (its "N_CAIXA" of section "CAIXA" names the cash register); none: no
    // register.
    TCustomIniFile* Ini = nullptr;
    // The window the dialogs and questions belong to.
    QWidget* Dono = nullptr;
    // Where the screen moves the focus after a rule: "total" ("Total Geral:") or "vctoPromissoria".
    std::function<void(const QString& caixa)> OnFoco;

    // Payment forms by description and departments by description, for the tab's lists.
    TDBQuery& ZQFormaPagto() { return *m_formas; }
    TDBQuery& ZTCadDepto() { return *m_deptos; }
    TDataSource& FonteFormaPagto() { return *m_fonteFormas; }
    TDataSource& FonteDepto() { return *m_fonteDeptos; }
    // Opens both lists again (payment forms or departments registered since).
    void AbrirListas();

    // "Calcular Parcelas": replaces the instalments after asking, and generates the payment form's count.
    void BitBtnCalcParcClick();
    // The generator: qtdeparc instalments of the order's total, each shown in "Dados da Parcela".
    void calcparc(int qtdeparc);
    // An instalment added by the operator: the after-insert rule over a row appended to the instalments.
    void IncluirParcela();
    // The navigator's delete, after the operator confirms.
    void Excluir();

    bool aux_parcela = false; // generating: the rules of a hand-added instalment stand aside
    int cancelaparc = 0;      // 1 after "&Cancelar" in "Dados da Parcela", 0 after its description is left

    // The bank-account screen "Contas" for the customer, shown modally; installed by the program.
    static inline std::function<void(QWidget* dono, int codCli)> AbrirContas;

private:
    enum class Lancamento { Feito, CaixaFechado, SemConta };
    Lancamento lancar(const QString& tipo);
    void depoisDeInserir();
    void depoisDePostar();
    // The dialog over the current instalment; false when it was cancelled.
    bool mostrarDialogo();
    void marcarPaga();
    void completar();
    void foco(const char* caixa);
    QString razaoSocial();

    PrestServDados& m_os;
    std::unique_ptr<TDBQuery> m_formas, m_deptos;
    std::unique_ptr<TDataSource> m_fonteFormas, m_fonteDeptos;
};

} // namespace talvex::services
