#pragma once

#include "sales/importa_orcamento.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;

namespace talvex::sales {
class VendaDados;
}

// "Importar Proposta Comercial": the unbilled quotes and the items of the current one; importing copies the
// chosen quote into the sale being edited and closes.
class TfrmSaidasImportaOrcamento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaidasImportaOrcamento(talvex::sales::VendaDados& venda, QWidget* parent = nullptr);
    ~TfrmSaidasImportaOrcamento() override;

    talvex::sales::ImportaOrcamento& Dados() { return *m_dados; }
    talvex::sales::FiltroOrcamento Filtro() const;

    QRadioButton *rbTodos = nullptr, *rbNumero = nullptr, *rbAprovado = nullptr, *rbFinalizado = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid *dbgOrcamentos = nullptr, *dbgItens = nullptr;
    QPushButton* btnImportar = nullptr;

    void Pesquisar();
    void ImportarClick();

private:
    std::unique_ptr<talvex::sales::ImportaOrcamento> m_dados;
};
