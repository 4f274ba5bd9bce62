#pragma once

#include "finance/cons_det_pagto.h"
#include "finance/consultas_quitacao.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class TDataSource;
class TDBGrid;
class TDBQuery;
class TfrmChContPagarCliente;

// What both cheque lookups share: the search text, the clearing-date range, the grid and "Valor Total:".
// Thin: the statements are ConsultaCheques'.
class TfrmConsDetPagtoBase : public QDialog {
    Q_OBJECT
public:
    ~TfrmConsDetPagtoBase() override;

    std::unique_ptr<talvex::finance::ConsultaCheques> Dados;

    QLineEdit *Edit1 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *DBEdit1 = nullptr;
    QPushButton* BitBtnRel = nullptr;
    TDBGrid* DBGrid2 = nullptr;

    // Searches again with what the boxes hold; false (with the message shown) when a date is not one.
    bool Edit1Change();

    talvex::finance::TLadoCheque Lado() const { return m_lado; }
    // "Relatório": the cheque list of the listed cheques; the program installs it (the button stays off
    // without it).
    static inline std::function<void(TfrmConsDetPagtoBase& tela)> ImprimirRelatorio;

protected:
    TfrmConsDetPagtoBase(const talvex::finance::ConsultasQuitacao& dados, talvex::finance::TLadoCheque lado,
                         TDBQuery& lista, const QString& titulo, talvex::finance::FiltroCheques origem,
                         QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    talvex::finance::TLadoCheque m_lado;
    talvex::finance::FiltroCheques m_origem;
    std::unique_ptr<TDataSource> m_fonte;
};

// "Cheques - Recebimentos": received cheques. Opened for one instalment of the receivables screen, or from
// the issued-cheques dialog to pass a received cheque on to a supplier (double-click or Enter on it).
class TfrmConsDetPagtoContRecebida : public TfrmConsDetPagtoBase {
    Q_OBJECT
public:
    // origem: the instalment whose cheques are listed (empty origin: all); destino: the issued-cheques
    // dialog the chosen cheque goes to.
    TfrmConsDetPagtoContRecebida(const talvex::finance::ConsultasQuitacao& dados,
                                 talvex::finance::FiltroCheques origem,
                                 TfrmChContPagarCliente* destino = nullptr, QWidget* parent = nullptr);

    // The open receivables screen's current instalment while it has a selection; the screen installs it.
    static inline std::function<std::optional<talvex::finance::FiltroCheques>()> SelecaoRecebimentos;

    // Hands the current cheque to the issued-cheques dialog after "Importar este cheque e adicionar ao
    // pagamento?"; true when it was handed over (the lookup then closes).
    bool ImportarCheque();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TfrmChContPagarCliente* m_destino;
};

// "Cheques - Pagamentos": issued cheques, opened for one instalment of the payables screen.
class TfrmConsDetPagtoContPaga : public TfrmConsDetPagtoBase {
    Q_OBJECT
public:
    TfrmConsDetPagtoContPaga(const talvex::finance::ConsultasQuitacao& dados,
                             talvex::finance::FiltroCheques origem, QWidget* parent = nullptr);
};
