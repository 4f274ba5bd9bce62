#pragma once

#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;
class TModeloDAONBS;

namespace talvex::fiscal {

class FrameDados;

// The NBS register on its own frame connection: the listing and the edited row.
class CadastroNBS {
public:
    explicit CadastroNBS(const TDBConnection& conexao);
    ~CadastroNBS();

    std::unique_ptr<FrameDados> Frame;
    std::unique_ptr<TModeloDAONBS> NBS;
    TDBQuery& Lista() const;
    TDBQuery& Edicao() const;
    TDataSource* FonteLista() const;
    TDataSource* FonteEdicao() const;

    void Listar(const QString& pesquisa);
    // The listing's current row into the edited query.
    void Carregar();
    void Adicionar();
    void Editar();
    void Cancelar();
    // The lines of the missing fields, each followed by a line break; empty when nothing is missing.
    QString Faltando() const;
    void Salvar();
    void Excluir();
};

} // namespace talvex::fiscal
