#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataSource;
class TDBGrid;

namespace talvex::fiscal {
struct ConsultasFiscais;
class ManifestacaoDestinatario;
} // namespace talvex::fiscal

// "Manifestação do Destinatário": the documents other companies issued to the login company, fetched from
// the national distribution, with the recipient's events and the DANFE of a saved document.
class TfrmMD : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMD(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent = nullptr);
    ~TfrmMD() override;

    // Configures the data module's NF-e component with the company's settings; the program's default does
    // it through the data module.
    static inline std::function<void()> OnConfigurarComponente;

    std::unique_ptr<talvex::fiscal::ManifestacaoDestinatario> Dados;
    std::unique_ptr<TDataSource> DSManifestDest;
    QPushButton *btnDistribuicaoDFe = nullptr, *btnManifDest = nullptr;
    QComboBox *ComboBoxEvento = nullptr, *cbConsEvento = nullptr;
    QLineEdit* edtPathXML = nullptr;
    QToolButton* sbtnPathXML = nullptr;
    QDateEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    QAction* ImprimirDANFE1 = nullptr;

    void ConsultarManifestacoes();
    void btnDistribuicaoDFeClick();
    void btnManifDestClick();
    void sbtnPathXMLClick();
    void ImprimirDANFE1Click();

private:
    void ocupado(bool sim);
};
