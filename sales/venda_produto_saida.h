#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class TDBConnection;
class TDBGrid;

namespace talvex::sales {
class VendaProdutoDados;
}

// What a customer bought: products by description and customer name within an optional period.
class TfrmVendaProdutoSaida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVendaProdutoSaida(TDBConnection& conexao, QWidget* parent = nullptr);
    ~TfrmVendaProdutoSaida() override;

    // The sale screen's customer name, put in the customer box when the screen shows.
    static inline QString ClienteDaVenda;

    QLineEdit* edtProduto = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;
    TDBGrid* grid = nullptr;
    talvex::sales::VendaProdutoDados& Dados() { return *m_dados; }

    void Pesquisar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<talvex::sales::VendaProdutoDados> m_dados;
};
