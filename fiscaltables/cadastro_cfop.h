#pragma once

#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDBTable;
class TDataSource;

namespace talvex::fiscal {

// What the CFOP screen does with the table: the listing, the edited row on the data module's work
// connection, and a save that takes the next free code even when another workstation took the same one.
class CadastroCFOP {
public:
    // conexao: the work connection, whose transaction the writes join.
    explicit CadastroCFOP(TDBConnection& conexao);
    ~CadastroCFOP();

    std::unique_ptr<TDBTable> Tabela;
    std::unique_ptr<TDBQuery> Lista;
    std::unique_ptr<TDataSource> DSTabela, DSLista;

    void Abrir();
    void Fechar();
    void Listar(const QString& pesquisa);
    // Positions the table on the listing's current row; false when the listing is empty.
    bool Posicionar();
    void Incluir();
    void Alterar();
    bool Editando() const;
    // Raises with the database's text; the row stays in edit with what was typed and only its own writes
    // are undone.
    void Salvar();
    // Leaves the row without saving; other screens' pending work stays.
    void Descartar();
    void Excluir();

private:
    TDBConnection& m_conexao;
};

} // namespace talvex::fiscal
