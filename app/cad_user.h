#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBConnection;
class TDBGrid;
class TDBQuery;
class TDataSource;

// The user register: a CADUSER row, its CADPERMISSAO rows and the server role behind them. Role statements
// run in the work connection's transaction and take effect with the commit of "Salvar" or "Excluir".
class TfrmCadUser : public QWidget {
    Q_OBJECT
public:
    // On the work connection given.
    TfrmCadUser(QWidget* parent, TDBConnection* conexao);
    ~TfrmCadUser() override;

    // Who saves the rows (OPERADOR); the logged-in user.
    QString Operador;
    // The edition word of the build.
    QString Edicao;
    // Opens the customer picker modally and returns the chosen customer's code (0 when none was chosen).
    std::function<int()> ConsultarCliente;

    QTabWidget* pgcCadastro = nullptr;
    QLineEdit* edtNomeUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtRedigiteSenha = nullptr;
    QComboBox* cbxGrupo = nullptr;
    QComboBox* cbxCopiarPermissoes = nullptr;
    QComboBox* cbxColaborador = nullptr;
    QComboBox* cbxEstoqueLocalidade = nullptr;
    QLineEdit* edtDescontoMaximo = nullptr;
    QCheckBox* chkUtilizarAlcadas = nullptr;
    QComboBox* cbxCliente = nullptr;
    QLineEdit* edtCodCliente = nullptr;
    TDBGrid* grdPermissoes = nullptr;
    // What "Gerar Permissões" did, beside the command row: the areas made and that saving keeps them.
    QLabel* lblPermissoes = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnGerarPermissoes = nullptr,
                *btnSalvar = nullptr, *btnExcluir = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr;

    std::unique_ptr<TDBQuery> ZQCadUser, ZQPermissao;
    TDataSource* dsCadUser = nullptr;
    TDataSource* dsPermissao = nullptr;

    void Incluir();
    void Alterar();
    void GerarPermissoes();
    void Salvar();
    void Excluir();
    // Leaving the edit: asks the question; "No" keeps it, "Yes" cancels and rolls the work connection back.
    // True when the screen is no longer editing.
    bool CancelarEdicao(const QString& pergunta);
    // Drops the edit without asking: the rows cancelled, the work connection rolled back.
    void DescartarEdicao();
    bool Editando() const { return m_modo != Modo::Navegando; }
    // Shows the user with this number.
    void Posicionar(int codUser);
    // Reopens the users and the choice lists.
    void Atualizar();

    void SenhaExit();
    void RedigiteSenhaExit();
    void CodClienteExit();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Modo { Navegando, Editando, Inserindo };
    void mostrarUsuario();
    void escreverUsuario();
    void abrirPermissoes();
    void aplicarDireitos();
    void postarPermissaoEditada();
    void botoes();
    void carregarListas();

    TDBConnection* m_conexao;
    Modo m_modo = Modo::Navegando;
    QString m_nomeAnterior;
    bool m_gerando = false;
};
