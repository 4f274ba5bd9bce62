#pragma once

#include "finance/frm_cont_pagar_parcela.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;

namespace talvex::fiscal {
class TDBNavegador;
}
namespace talvex::finance {
class RecAvulso;
class TRecebimentos;
} // namespace talvex::finance

// "Dados da Parcela" of a stand-alone receivable's plan: the same dialog as the payables', on the
// receivables screen's record.
using TfrmAltVctoRecAvulso = TfrmAltVctoPagAvulso;

// The receivables screen's "Cadastro" page (group "Receita"): stand-alone receivables typed, split into
// plans, duplicated and deleted. Thin: the rules are RecAvulso's.
class TfrmRecAvulso : public QWidget {
    Q_OBJECT
public:
    TfrmRecAvulso(talvex::finance::TRecebimentos& dados, const QString& usuario, QWidget* parent = nullptr);
    ~TfrmRecAvulso() override;

    std::unique_ptr<talvex::finance::RecAvulso> Avulso;
    // The answer of the last "Dados da Parcela": 0 go on, 1 stop.
    int cancelaparc = 0;

    // Hooks the program installs: the customer picker on an empty "Cód. Cli.:", and the bank-account
    // screen for an instalment's bank entry.
    static inline std::function<void(QWidget* dono)> OnEscolherCliente;
    static inline std::function<void(QWidget* dono)> AbrirContas;

    TDBEdit *DBEdit3 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr,
            *DBEdit8 = nullptr, *DBEdit4 = nullptr, *DBEdit9 = nullptr, *DBEdit56 = nullptr,
            *DBEdit58 = nullptr, *DBEdit67 = nullptr, *DBEdit69 = nullptr, *DBEdit20 = nullptr;
    TDBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox5 = nullptr;
    TDBComboBox* DBComboBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    talvex::fiscal::TDBNavegador* DBNavigator1 = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnSalvar = nullptr, *BitBtnExcluir = nullptr,
                *BitBtnAlterar = nullptr, *BitBtnCalcParc = nullptr, *BitBtnDUPLICA = nullptr;

    void TabSheetAvShow();
    void TabSheetAvHide();
    void BitBtnIncluirClick();
    void BitBtnAlterarClick();
    void BitBtnSalvarClick();
    void BitBtnExcluirClick();
    void BitBtnCalcParcClick();
    void BitBtnDUPLICAClick();
    void DBEdit3Exit();
    void DBLookupComboBox1Enter();
    void Edit2Exit();
    // The chosen customer goes into the row being typed.
    bool ReceberCliente(int codCli);

    // Run after the page is hidden (the screen searches its list again).
    std::function<void()> AoSair;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void estado(bool editando);
    void lancamentoConta(TDBQuery& parcela);
    talvex::finance::TRecebimentos& m_dados;
};
