#pragma once

#include "platform/ui/edicao_pendente.h"
#include "registers/escolha_destino.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QTabWidget;
class TDBConnection;
class TDBGrid;
class TDBQuery;
class TDataSource;
class TfrmCadUser;

// The user list ("Usuários"): a name filter over CADUSER and, in the "Cadastro" tab, the user register
// docked without a border.
class Tfrmconsuser : public QWidget,
                     public talvex::registers::DestinoEscolha,
                     public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    Tfrmconsuser(QWidget* parent, TDBConnection* conexao);
    ~Tfrmconsuser() override;

    QTabWidget* pgcPrincipal = nullptr;
    QLineEdit* edtConsulta = nullptr;
    TDBGrid* grdUsuarios = nullptr;
    TfrmCadUser* frmCadUser = nullptr;
    std::unique_ptr<TDBQuery> ZQConsulta;
    TDataSource* dsConsulta = nullptr;

    void Consultar();
    // Enter or a double click on a row.
    void LocalizaCadastro();
    // The customer picker's choice goes to the user being edited.
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;

    // The user being added or changed on "Cadastro".
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abaMudou(int indice);
    int m_abaAnterior = 0;
};
