#pragma once

#include "platform/db/datasource.h"
#include "platform/ui/edicao_pendente.h"

#include <QWidget>
#include <memory>

class TDBConnection;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBNumericEdit;

namespace talvex::fiscal {
class TDBNavegador;
}
namespace talvex::services {
class CadastroAtividades;
}

// "Atividades Serviços": the municipal service activities a company invoices, with their ISS and INSS
// rates and NBS code. Browsing lists and moves; "&Incluir" or "&Alterar" edit one row until "&Salvar".
class TfrmServAtividades : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the login of the work connection given.
    explicit TfrmServAtividades(const TDBConnection& conexao, QWidget* parent = nullptr);
    ~TfrmServAtividades() override;

    talvex::services::CadastroAtividades& Dados() { return *m_dados; }

    void Listar();
    void BitBtnIncluirClick();
    void BitBtnAlterarClick();
    void BitBtnSalvarClick();
    void BitBtnExcluirClick();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheetCons = nullptr, *TabSheetDados = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    QLineEdit* DBEdit11 = nullptr; // the chosen NBS code's description
    TDBMemo* DBMemo1 = nullptr;
    TDBNumericEdit *DBEdit4 = nullptr, *DBEdit1 = nullptr;
    TDBLookupComboBox* lcbNbs = nullptr;
    talvex::fiscal::TDBNavegador* DBNavigator1 = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnSalvar = nullptr, *BitBtnExcluir = nullptr,
                *BitBtnAlterar = nullptr, *BitBtnSair = nullptr;

private:
    void estado();
    void mostrarNbs();
    std::unique_ptr<talvex::services::CadastroAtividades> m_dados;
    TFieldDataLink m_nbsAtual; // the activity's NBS code, for its description
};
