/*
 * Declares a staff entry form and the search screen that works beside it. The search screen owns a
 * VendedorDados through a unique_ptr, while the form works on one that it is given by reference.
 * The form has the methods for starting, saving and leaving an edit. The screen overrides hooks of
 * TTelaPesquisa, through which the common search code can ask whether an edit is open, drop it, or
 * hand over chosen cities and customers.
 */
#pragma once

#include "registers/tela_pesquisa.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBNumericEdit;

namespace talvex::registers {
class VendedorDados;
struct SessaoBanco;
} // namespace talvex::registers

// The register of sellers and other staff ("Cadastro de Funcionários"), docked in the search screen.
class Tfrmcadvend : public QWidget {
    Q_OBJECT
public:
    // The form takes no ownership of dados: it keeps the reference in m_dados, so the object must
    // outlive the form.
    Tfrmcadvend(talvex::registers::VendedorDados& dados, QWidget* parent = nullptr);
    ~Tfrmcadvend() override;

    talvex::registers::VendedorDados& Dados() { return m_dados; }

    QTabWidget* pcCadastro = nullptr;
    QWidget *tbsDados = nullptr, *tbsAdicionais = nullptr, *tbsCidades = nullptr, *tbsClientes = nullptr;
    TDBEdit *edtCodigo = nullptr, *edtNome = nullptr, *edtCPF = nullptr, *edtRG = nullptr, *edtTel = nullptr,
            *edtTel2 = nullptr, *edtTel3 = nullptr, *edtEmail = nullptr, *edtRua = nullptr,
            *edtBairro = nullptr, *edtCidade = nullptr, *edtUF = nullptr, *edtCEP = nullptr,
            *edtDataNasc = nullptr, *edtDataAdmissao = nullptr, *edtDataDemissao = nullptr, *edtPIS = nullptr,
            *edtAssinatura = nullptr;
    TDBNumericEdit *edtSalario = nullptr, *edtInsalubridade = nullptr, *edtCargaHoraria = nullptr,
                   *edtValorHora = nullptr, *edtComissao = nullptr;
    QLineEdit *edtIdade = nullptr, *edtTotalSalario = nullptr, *edtIrCodigo = nullptr,
              *edtSenhaColetor = nullptr;
    TDBLookupComboBox *cbxCargo = nullptr, *cbxSubordinado = nullptr;
    TDBCheckBox* chkInativo = nullptr;
    TDBMemo *memDadosAdic = nullptr, *memMsgExp = nullptr;
    QCheckBox *chkHoraIni = nullptr, *chkHoraFin = nullptr;
    QTimeEdit *edtHoraIni = nullptr, *edtHoraFin = nullptr;
    QButtonGroup *rgPedidoWeb = nullptr, *rgCompartilhar = nullptr;
    QPushButton *btnAssinatura = nullptr, *btnIncluir = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr,
                *btnAlterar = nullptr, *btnAdicionarCidades = nullptr, *btnAdicionarClientes = nullptr;
    QWidget* navegador = nullptr;
    TDBGrid *grdCidades = nullptr, *grdClientes = nullptr;

    void Incluir();
    void Alterar();
    bool Salvar();
    void Excluir();
    void AdicionarCidades();
    void AdicionarClientes();
    void EstadoEdicao(bool editando);
    void LocalizarAtual();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montarDados(QWidget* pagina);
    void montarAdicionais(QWidget* pagina);
    // The grid and the button go back through the reference parameters, so a caller can pass its
    // own member pointers, while the return value carries a widget.
    QWidget* montarLista(QWidget* pagina, TDBGrid*& grade, QPushButton*& botao, const QString& texto);
    void mostrarRegistro();
    void gravarExtras();
    void documentoDeixado();
    void focar(const QString& campo);

    talvex::registers::VendedorDados& m_dados;
    QList<QLabel*> m_nomes, m_documentos;
};

// The seller search ("Colaboradores") with the register in its "Cadastro" page. It takes the cities and the
// customers chosen for the seller being edited.
class Tfrmconsvend : public TTelaPesquisa {
    Q_OBJECT
public:
    explicit Tfrmconsvend(const talvex::registers::SessaoBanco& sessao, QWidget* parent = nullptr);
    // VendedorDados is only forward declared in this header, and a unique_ptr needs the complete
    // type to delete it. The destructor therefore has to be defined in a source file that includes
    // the full class.
    ~Tfrmconsvend() override;

    // Dereferences m_dados without a test, so it may be called only while the pointer is set.
    talvex::registers::VendedorDados& Dados() { return *m_dados; }
    // Null until a register form is assigned, so code that may run earlier has to test it.
    Tfrmcadvend* frmcadvend = nullptr;

    void Pesquisar() override;
    void LocalizaCadastro(int codigo) override;

    bool ReceberCidades(const QString& aba, const QList<int>& codigos) override;
    bool ReceberClientes(const QString& aba, const QList<talvex::registers::ClienteEscolhido>& c) override;

protected:
    bool editando() const override;
    void descartar() override;

private:
    std::unique_ptr<talvex::registers::VendedorDados> m_dados;
};
