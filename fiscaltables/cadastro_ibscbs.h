#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;
class TModeloDAOCClassTrib;

namespace talvex::fiscal {

class FrameDados;

// The IBS/CBS register: a classification and its default situation, added, edited, saved and deleted
// together, each save or delete in one transaction.
class CadastroIBSCBS {
public:
    explicit CadastroIBSCBS(const TDBConnection& conexao);
    ~CadastroIBSCBS();

    static const QStringList& TiposTributacao();

    std::unique_ptr<FrameDados> Frame;
    std::unique_ptr<TModeloDAOCClassTrib> ClassTrib;
    TDBQuery& Lista() const;
    TDBQuery& Situacao() const;
    TDBQuery& Classificacao() const;
    TDataSource* FonteLista() const;
    TDataSource* FonteSituacao() const;
    TDataSource* FonteClassificacao() const;

    void Listar(const QString& pesquisa);
    void Carregar();
    void Adicionar();
    void Editar();
    void Cancelar();
    bool Editando() const;
    QString Faltando() const;
    // Both rows or neither; on failure both stay in edit with what was typed.
    void Salvar();
    // The classification, and its situation only when no other classification uses it.
    void Excluir();

private:
    void carregar(const QString& idClass, const QString& idCst);
};

} // namespace talvex::fiscal
