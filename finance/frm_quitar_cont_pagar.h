#pragma once

#include "finance/consultas_quitacao.h"
#include "finance/frm_quitacao.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace talvex::finance {
class QuitacaoPagar;
}

// "Pagamento": pays the instalments selected on the payables screen, in full or in part, by one means.
// Thin: the amounts, the checks and the writing are QuitacaoPagar's.
//
// parcelas are the "ID_VCTOCOMPRA" of the selected rows in list order (the first is the screen's current
// instalment). The dialog rolls back whatever the work connection held and works in a transaction of its
// own; exec() returns Accepted when the payment was committed, Rejected when the operator left (everything,
// cheques included, rolled back).
class TfrmQuitarContPagar : public TfrmQuitacao {
    Q_OBJECT
public:
    TfrmQuitarContPagar(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                        const QList<int>& parcelas, QWidget* parent = nullptr);
    ~TfrmQuitarContPagar() override;

    // Run after the commit, in this order: the screen's receipt command, then its list refresh. The refresh
    // also runs when another workstation paid an instalment meanwhile.
    std::function<void()> OnRecibo, OnAtualizar;

    std::unique_ptr<talvex::finance::QuitacaoPagar> Dados;

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr,
              *DBEdit7 = nullptr, *DBEdit9 = nullptr, *Edit1 = nullptr;
    QPlainTextEdit* DBMemoOBS = nullptr;

    void RadioGroupTipoPagamentoClick(int meio);
    void BitBtnCHClick();
    void BitBtnCalculadoraClick();
    // On leaving the paid value, the discount or the fine; false when refused (the focus stays).
    bool DBEdit1Exit();
    bool DBEdit6Exit();
    bool DBEdit9Exit();
    void BitBtnPagarClick();

protected:
    void Desistir() override;

private:
    void mostrarValores();
    talvex::finance::ConsultasQuitacao m_dados;
    QString m_usuario;
};
