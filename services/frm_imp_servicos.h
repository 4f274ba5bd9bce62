#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBConnection;
class TDBGrid;
class TDataSet;

namespace talvex::services {
class ImportaOrcamentoDados;
class ImportaServicosDados;
} // namespace talvex::services

// "Importar Proposta Comercial": one approved quote, found by customer name or number, for the service order
// being edited. Accepted only through "  &Importar Dados...".
class TfrmImpPrestServ : public QDialog {
    Q_OBJECT
public:
    TfrmImpPrestServ(TDBConnection& conexao, QWidget* parent = nullptr);
    ~TfrmImpPrestServ() override;
    talvex::services::ImportaOrcamentoDados& Dados() { return *m_dados; }

    QLineEdit *Edit1 = nullptr, *Edit5 = nullptr;
    QRadioButton *rbNomeFantasia = nullptr, *rbRazaoSocial = nullptr;
    TDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<talvex::services::ImportaOrcamentoDados> m_dados;
};

// "Importar Prestação de Serviços": finished orders, chosen together (at most 50), whose product rows become
// rows of the open sale `venda` (its header in edit) on the sale's connection.
class TfrmImpServ : public QDialog {
    Q_OBJECT
public:
    TfrmImpServ(TDBConnection& conexao, TDataSet& venda, int codVenda, QWidget* parent = nullptr);
    ~TfrmImpServ() override;
    talvex::services::ImportaServicosDados& Dados() { return *m_dados; }
    // The orders selected in the list, in the list's order.
    QList<int> Selecionadas() const;
    void Pesquisar();
    void BitBtn1Click();

    QLineEdit *Edit1 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QRadioButton *rbNome = nullptr, *rbNumero = nullptr, *rbTodos = nullptr, *rbFinalizado = nullptr,
                 *rbEmAberto = nullptr;
    QComboBox* ComboBoxDATA = nullptr;
    TDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<talvex::services::ImportaServicosDados> m_dados;
    TDataSet& m_venda;
    int m_codVenda;
};
