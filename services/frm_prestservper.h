#pragma once

#include "services/prestservper_dados.h"

#include <QSet>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDBConnection;

// "Relatório Serviços" (tab "relatserv"): the filters of the service-order report by period, handed whole to
// the installed printout by "&Relatório". It holds no edits: closing it loses nothing.
class Tfrmprestservper : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmprestservper(TDBConnection& base, QWidget* parent = nullptr);
    ~Tfrmprestservper() override;

    // The filter record as the screen's choices give it; false with "Data Inválida!" when a date is not one.
    bool LerFiltro(talvex::services::FiltroOSPeriodo& filtro);
    // "&Relatório": the record to the printout; false when nothing was handed over.
    bool BitBtn1Click();
    // "Descrição do Serviço:" narrows the product grid; the marks stay on the products marked.
    void Edit1Change();
    // The codes marked in the product grid, in the order they were marked.
    const QList<int>& Marcados() const { return m_marcados; }
    void Marcar(int codProd, bool marcado);

    QComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr, *DBLookupComboBox4 = nullptr,
              *DBLookupComboBox3 = nullptr, *ComboBoxDATA = nullptr;
    QLineEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr, *Edit1 = nullptr;
    QRadioButton *rbEmAberto = nullptr, *rbFinalizado = nullptr, *rbTodos = nullptr;
    QRadioButton *rbDetalhado = nullptr, *rbResumido = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QCheckBox* ckComissao = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    talvex::services::PrestServPerDados m_dados;
    QList<int> m_marcados;
};
