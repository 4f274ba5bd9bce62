#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TDataSource;
class TDBGrid;

namespace talvex::fiscal {
struct ConsultasFiscais;
class TabelaIBPTAX;
} // namespace talvex::fiscal

// The IBPT tax-estimate table: search, the service lookup of one code, the import of the published file
// and the company's token.
class TfrmIBPTAX : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIBPTAX(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent = nullptr);
    ~TfrmIBPTAX() override;

    std::unique_ptr<talvex::fiscal::TabelaIBPTAX> Dados;
    std::unique_ptr<TDataSource> DSIBPTAX;
    TDBGrid* DBGrid1 = nullptr;
    QLineEdit *EditDescricao = nullptr, *MaskEditCodigo = nullptr, *edArquivo = nullptr, *edToken = nullptr;
    QPushButton *btnConsultaAPI = nullptr, *btAbrir = nullptr, *btnSavarToken = nullptr;
    QToolButton* sbArquivo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void FormShow();
    void EditDescricaoChange();
    void btnConsultaAPIClick();
    void sbArquivoClick();
    void btAbrirClick();
    void btnSavarTokenClick();

private:
    // Buttons off while a call runs, so that a click meanwhile sends nothing twice.
    void ocupado(bool sim);
};
