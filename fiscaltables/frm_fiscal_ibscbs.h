/*
 * Declares the two-tab screen whose single Dados object serves both the search list and the edited
 * record. The click methods change that record, and the private estado brings the button frame in
 * line with it.
 */
#pragma once

#include <QWidget>
#include <memory>

class TDBConnection;
class QLineEdit;
class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TFrameBtnsCRUD;

namespace talvex::fiscal {
class CadastroIBSCBS;
}

// The IBS/CBS register: classification and default situation edited as one.
class TfrmFiscalIBSCBS : public QWidget {
    Q_OBJECT
public:
    // On the login of the work connection given.
    explicit TfrmFiscalIBSCBS(const TDBConnection& conexao, QWidget* parent = nullptr);
    // Must stay out of line: CadastroIBSCBS is incomplete here and Dados could not delete it.
    ~TfrmFiscalIBSCBS() override;

    // The only member that owns its object; the widget pointers below merely refer to controls.
    std::unique_ptr<talvex::fiscal::CadastroIBSCBS> Dados;
    QTabWidget* pgcIBSCBS = nullptr;
    QWidget *tbsConsulta = nullptr, *tbsCadastro = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* dbgClassificacao = nullptr;
    TDBEdit *edtCodigoCST = nullptr, *edtDescricaoCST = nullptr, *edtCodigoClass = nullptr,
            *edtDescricaoClass = nullptr;
    TDBComboBox* cbxTipoTributacao = nullptr;
    TFrameBtnsCRUD* FrameBtnsCRUD1 = nullptr;

    void Listar();
    void spbAdicionarClick();
    void spbSalvarClick();
    void spbCancelarClick();
    void spbEditarClick();
    void spbExcluirClick();

private:
    void estado();
};
