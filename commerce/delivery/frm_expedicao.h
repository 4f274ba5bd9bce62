#pragma once

#include "commerce/delivery/expedicao_dados.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class TDBConnection;
class TDBQuery;

// "Expedição": the filters of the expedition and loading printouts of a delivery day.
class TfrmExpedicao : public QWidget {
    Q_OBJECT
public:
    // The route list is read once, on the connection given.
    TfrmExpedicao(TDBConnection& conexao, QWidget* parent = nullptr);
    ~TfrmExpedicao() override;

    // The read-only session of its own the program opens for the screen (kept until the screen goes).
    std::unique_ptr<TDBConnection> ConexaoPropria;

    // Builds and previews the chosen printout; the program points it at the printouts.
    static inline std::function<void(const talvex::commerce::FiltroExpedicao& filtro)> GerarRelatorio;

    QDateEdit* dtpDataEntrega = nullptr;
    QComboBox* cbxRota = nullptr;     // first item empty: every route
    QButtonGroup* rgOpcoes = nullptr; // 0 "Expedição", 1 "Embarque"
    QRadioButton *rbExpedicao = nullptr, *rbEmbarque = nullptr;
    QCheckBox *chkEmbarqueResumido = nullptr, *chkOcultarValores = nullptr, *chkFinanceiroEfetivado = nullptr;
    QPushButton* btnGerar = nullptr;

    // The choices on the screen as the printouts take them.
    talvex::commerce::FiltroExpedicao Filtro() const;
    void Gerar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    std::unique_ptr<TDBQuery> m_rotas;
};
