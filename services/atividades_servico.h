#pragma once

#include <QString>
#include <memory>

class TDBConnection;
class iModelEntidade;
class TDataSource;
class TDBQuery;
class TModeloDAONBS;

namespace talvex::fiscal {
class FrameDados;
}

// The service activities (SERV_ATIVIDADES) with their NBS code's columns.
class TModeloDAOAtividadeServico {
public:
    // Part of a code (in any case) or of a description as stored (compared in upper case); "%" marks are
    // kept as wildcards. Always bound, never part of the statement.
    QString FPesquisa;
    // Opens AQuery on ADataSource: every column of the activity and then of its NBS code, by code.
    void Consultar(iModelEntidade& AQuery, TDataSource* ADataSource);
};

namespace talvex::services {

// The register of service activities on its own frame connection: the listing, which is also the row edited,
// and the NBS codes to choose from. Each save or delete is committed on its own.
class CadastroAtividades {
public:
    explicit CadastroAtividades(const TDBConnection& conexao);
    ~CadastroAtividades();
    CadastroAtividades(const CadastroAtividades&) = delete;
    CadastroAtividades& operator=(const CadastroAtividades&) = delete;

    TDBQuery& FQAtividadeServico() const;
    TDBQuery& FQNbs() const;
    TDataSource* DSServAtividades() const;
    TDataSource* DSNBS() const;

    void Listar(const QString& pesquisa);
    // Every NBS code, for the choice of the activity's.
    void ListarNBS();
    bool TemLinhas() const;
    bool Editando() const;
    void Incluir();
    // False on an empty list.
    bool Alterar();
    // The code of the row being edited is empty.
    bool SemCodigo() const;
    // Posts the row and commits; a failure rolls back, keeps the row in editing and is raised.
    void Salvar();
    // Drops the row being edited.
    void Cancelar();
    // Deletes the current row and commits; a failure rolls back and is raised.
    void Excluir();
    // The description of an NBS code of the list, empty when it is not there.
    QString DescricaoNBS(const QVariant& id) const;

private:
    std::unique_ptr<talvex::fiscal::FrameDados> m_frame;
    std::unique_ptr<TModeloDAOAtividadeServico> m_atividades;
    std::unique_ptr<TModeloDAONBS> m_nbs;
};

} // namespace talvex::services
