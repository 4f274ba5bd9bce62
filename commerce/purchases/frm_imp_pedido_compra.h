#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;

namespace talvex::commerce {
class CompraDados;
class ImportaPedidoDados;
} // namespace talvex::commerce

// "Importar Pedido de Compra": finds an order still to be received by supplier name or number and imports
// it into the purchase being edited.
class TfrmImpPedidoCompra : public QDialog {
    Q_OBJECT
public:
    TfrmImpPedidoCompra(talvex::commerce::CompraDados& compra, QWidget* parent = nullptr);
    ~TfrmImpPedidoCompra() override;

    talvex::commerce::ImportaPedidoDados& Dados() { return *m_dados; }
    void ImportarClick();

    QLineEdit* edtPesquisa = nullptr;
    QRadioButton *rbRazaoSocial = nullptr, *rbNumero = nullptr;
    TDBGrid *grdPedidos = nullptr, *grdItens = nullptr;
    QPushButton* btnImportar = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <class F> void protegido(F&& f);
    std::unique_ptr<talvex::commerce::ImportaPedidoDados> m_dados;
};
