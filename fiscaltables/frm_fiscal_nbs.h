#pragma once

#include <QWidget>
#include <memory>

class TDBConnection;
class QLineEdit;
class QTabWidget;
class TDBEdit;
class TDBGrid;
class TFrameBtnsCRUD;

namespace talvex::fiscal {
class CadastroNBS;
}

// The NBS register: a listing by description and one row at a time under the button frame.
class TfrmFiscalNBS : public QWidget {
    Q_OBJECT
public:
    // On the login of the work connection given.
    explicit TfrmFiscalNBS(const TDBConnection& conexao, QWidget* parent = nullptr);
    ~TfrmFiscalNBS() override;

    std::unique_ptr<talvex::fiscal::CadastroNBS> Dados;
    QTabWidget* pgcNBS = nullptr;
    QWidget *tbsConsulta = nullptr, *tbsCadastro = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* dbgNBS = nullptr;
    TDBEdit *edtCodigo = nullptr, *edtDescricao = nullptr;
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
