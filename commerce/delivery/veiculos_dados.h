#pragma once

#include "data/controller.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {
struct SessaoBanco;
}

namespace talvex::commerce {

// The delivery vehicle register over "VEICULOS" (the table the transport screens' vehicle register shares),
// on a connection of the screen's own opened from the login session. Each valid post and each delete is
// committed at once: other workstations see the vehicle, and a crash loses nothing stored.
class VeiculosDados {
public:
    explicit VeiculosDados(const talvex::registers::SessaoBanco& sessao);
    ~VeiculosDados();

    static const QStringList& TiposRodado();
    static const QStringList& TiposCarroceria();
    static const QStringList& TiposVeiculo();
    static const QStringList& TiposPropriedade();
    static const QStringList& TiposProprietario();

    TDBQuery& Query() const { return *m_query; }
    TDataSource& DSQuery() const { return *m_ds; }
    TDBConnection& Conexao() const;

    // The vehicles whose model or plate holds the text (any case), by model.
    void Pesquisar(const QString& texto);
    bool Editando() const;
    void Adicionar();
    // The missing items, one line each in the register's order; empty when the vehicle can be stored.
    QString Validar();
    QString FMsg;
    // Validates and posts the vehicle being inserted or edited, then commits. False with FMsg when something
    // is missing (the row stays in edit); true when stored or when nothing was being edited.
    bool Salvar();
    // Drops the pending row.
    void Cancelar();
    // Deletes the vehicles of the list rows given (0-based) and commits.
    void Excluir(const QList<int>& linhas);

private:
    void commitar();

    iControllerPtr m_controller;
    std::unique_ptr<TDBQuery> m_query;
    std::unique_ptr<TDataSource> m_ds;
    QString m_pesquisa;
};

} // namespace talvex::commerce
