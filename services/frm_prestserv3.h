#pragma once

#include "services/frm_prestserv.h"

#include <functional>
#include <memory>

class QPushButton;
class TDBComboBox;

namespace talvex::services {
class AtendimentoAnimal;
}

// "Movimento de Prestação de Serviços" of the animal-care layout: one attendance of one of the customer's
// animals. The standard document with the animal's data in place of the vehicle's, the search by the
// animal's name, the clinical history, the kind of attendance and the charge on the "Financeiro" tab;
// rows, totals, finishing, printing options and sending are not part of this layout.
class Tfrmprestserv3 : public Tfrmprestserv {
    Q_OBJECT
public:
    Tfrmprestserv3(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                   QWidget* parent = nullptr);
    ~Tfrmprestserv3() override;

    talvex::services::AtendimentoAnimal& Atendimento() { return *m_atendimento; }

    void AtualizarTela() override;
    // "&Incluir": the standard include, the attendance dated today.
    void IncluirAtendimento();
    // "Gerar Cobrança".
    void BitBtnCalcParcClick();
    // "Ficha do animal".
    void BitBtn1Click();

    // F1 on the animal: the pet-shop people register on the order's customer and its animal.
    static inline std::function<void(int codCli, int codVeiculo)> AbrirCadastroAnimal;
    // A name whose animals belong to several customers: the pet-shop people register searching it.
    static inline std::function<void(const QString& nome)> AbrirClientesPorNome;

    TDBComboBox* DBComboBox1 = nullptr; // "Tipo de Atendimento Atual"
    TDBEdit *DBEdit25 = nullptr, *DBEditUltimoAtendimento = nullptr, *DBEdit11 = nullptr, *DBEdit12 = nullptr,
            *DBEdit13 = nullptr, *DBEdit30 = nullptr, *DBEdit31 = nullptr;
    TDBNumericEdit* DBEdit16 = nullptr; // "Valor Cobrança:"
    TDBLookupComboBox* DBLookupComboBoxFormaPagto = nullptr;
    QWidget* TabFinanceiro = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtnCalcParc = nullptr, *btnIncluirParcela = nullptr,
                *btnExcluirParcela = nullptr, *btnSalvarParcela = nullptr, *btnCancelarParcela = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montarCabecalho();
    void montarFinanceiro();
    void ocultar();
    void destacar();
    std::unique_ptr<talvex::services::AtendimentoAnimal> m_atendimento;
};
