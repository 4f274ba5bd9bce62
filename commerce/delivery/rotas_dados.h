#pragma once

#include "data/controller.h"

#include <QList>
#include <QString>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {
struct SessaoBanco;
}

namespace talvex::commerce {

// The route register: the route list and the cities of the current route, on a connection of the screen's
// own opened from the login session. Every change (a route posted, cities added, rows deleted) is committed
// at once, so other workstations see it; the work connection never carries it.
class RotasDados {
public:
    explicit RotasDados(const talvex::registers::SessaoBanco& sessao);
    ~RotasDados();

    TDBQuery& Rotas() const { return *m_rotas; }
    TDBQuery& Cidades() const { return *m_cidades; }
    TDataSource& DSQuery() const { return *m_dsRotas; }
    TDataSource& DSRotasCidades() const { return *m_dsCidades; }
    TDBConnection& Conexao() const;

    // The routes whose name holds the text (any case), by name; an empty text lists every route.
    void Pesquisar(const QString& texto);
    // The cities of the current route by name; none while the route has no key yet.
    void ConsultarCidades();
    // A new route row in insert (its city list empty until it is stored).
    void AdicionarRota();
    // Posts and commits the route being inserted or edited; nothing otherwise.
    void Salvar();
    bool Editando() const;
    // The key of the current route, 0 while it has none.
    int IdRotaAtual() const;
    // Stores the route first, then adds the picked cities to it and commits; an empty pick adds nothing.
    void AdicionarCidades(const QList<int>& codCidades);
    // Deletes the routes of the list rows given (0-based), each in its own commit. A route that sales name is
    // kept; after the others went, EEntrega lists the refusals.
    void ExcluirRotas(const QList<int>& linhas);
    // Deletes the city rows given (0-based) and commits.
    void ExcluirCidades(const QList<int>& linhas);

private:
    void commitar();
    void abrirRotas();

    iControllerPtr m_controller;
    std::unique_ptr<TDBQuery> m_rotas, m_cidades, m_aux;
    std::unique_ptr<TDataSource> m_dsRotas, m_dsCidades;
    QString m_pesquisa;
};

} // namespace talvex::commerce
