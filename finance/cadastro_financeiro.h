#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::fiscal {
class FrameDados;
}

namespace talvex::finance {

// The finance registers on a connection of their own: banks, bank accounts, departments, cost centres, the
// chart of accounts, payment forms and their instalment plans. Every save and delete commits at once; a
// failure rolls back, keeps the row in its edit and reaches the caller.
class CadastroFinanceiro {
public:
    enum Lista { Bancos, Contas, Departamentos, CentrosCusto, PlanosConta, FormasPagto, Parcelas };

    CadastroFinanceiro(const TDBConnection& conexao, const QString& usuario);
    ~CadastroFinanceiro();

    TDBQuery& Query(Lista lista) const;
    TDataSource* Fonte(Lista lista) const;
    TDBConnection& Conexao() const;
    static QString Tabela(Lista lista);

    // Opens every list but the plan, all columns, no condition.
    void Abrir();
    // The one way a list opens: the clauses are rebuilt each time and the values travel bound.
    void AbrirLista(Lista lista, const QString& condicao, const QVariantMap& parametros,
                    const QString& ordem);

    // Searches; the text reaches the server only as a bound value.
    void PesquisarBancos(const QString& texto);
    void PesquisarContas(const QString& texto);
    void PesquisarDescricao(Lista lista, const QString& texto);
    void PesquisarFormas(const QString& texto);

    // Banks, departments, cost centres, chart of accounts and accounts.
    void Incluir(Lista lista);
    void Editar(Lista lista);
    void Cancelar(Lista lista);
    void Salvar(Lista lista);
    void Excluir(Lista lista);
    bool Editando(Lista lista) const;

    // Payment forms and their plan.
    void CarregarParcelas(int codForma);
    int FormaAtual() const;
    void IncluirForma();
    void SalvarForma();
    // Entering "Nº Parcelas:" or "Acréscimo %:" of a new form: one instalment, saved, first in the list, in
    // edit again.
    void EntrarParcelas();
    // Leaving them while the form is in edit: the plan is rebuilt with PARC rows of 30 days each, after the
    // operator confirms the deletion of the rows it has.
    void SairParcelas();
    void IncluirParcela();
    void SalvarParcela();

    // Accounts: the holder's CPF or CNPJ checked and formatted ("CPF ou CNPJ inválido!" otherwise).
    static QString DocumentoFormatado(const QString& texto);
    void FormatarDocumentoConta();
    // Fills the branch address from the postal code when no street is typed; false when nothing was filled.
    bool BuscarCEP();
    // A secret typed in this edit, protected when the account is saved; untyped ones keep what is stored.
    void DefinirSegredo(const QString& coluna, const QString& claro);
    QString SegredoDigitado(const QString& coluna) const { return m_segredos.value(coluna); }
    // The secret of the current account as it was typed.
    QString Segredo(const QString& coluna) const;

private:
    void gravar(Lista lista, const std::function<void()>& escrita);
    void carimbar(Lista lista);
    QString m_usuario;
    std::unique_ptr<talvex::fiscal::FrameDados> m_frame;
    QMap<QString, QString> m_segredos;
};

} // namespace talvex::finance
