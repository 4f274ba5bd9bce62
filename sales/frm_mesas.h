#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

enum class TTipoQRCode;
class TDBConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TDBEdit;
class TFrameBtnsCRUD;

namespace talvex::report {
class Report;
}
namespace talvex::sales {
class Mesas;
}

// The restaurant tables: their descriptions edited in the grid, the current table's QR code, and the
// printout of the tables' codes and of a range of order pads.
class TFrmMesas : public QWidget {
    Q_OBJECT
public:
    // On the login of the work connection given.
    explicit TFrmMesas(const TDBConnection& conexao, QWidget* parent = nullptr);
    ~TFrmMesas() override;

    std::unique_ptr<talvex::sales::Mesas> Dados;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* dbgMesas = nullptr;
    TDBEdit* edtUUID = nullptr;
    TFrameBtnsCRUD* FrameBtnsCRUD1 = nullptr;
    QLineEdit *edtDe = nullptr, *edtAte = nullptr;
    QPushButton* btnImprimir = nullptr;
    QWidget* pnlQRCode = nullptr;
    // One pixel per module; drawn scaled into the preview box.
    QImage QRCodeBitmap;

    // The preview window by default; tests look at the prepared pages instead.
    std::function<void(talvex::report::Report&)> OnVisualizar;

    void Listar();
    void GerarQRCode(TTipoQRCode aTipoQRCode, const QString& aQRData = QString());
    void spbAdicionarClick();
    void spbSalvarClick();
    void spbCancelarClick();
    void spbEditarClick();
    void spbExcluirClick();
    void btnImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void estado();
};
