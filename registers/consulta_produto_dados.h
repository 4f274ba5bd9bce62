#pragma once

#include "data/controller.h"

#include <QString>
#include <memory>

class TDataSource;
class TDBQuery;

namespace talvex::registers {

// The login of the session, as the main window keeps it.
struct SessaoBanco {
    QString Banco, Servidor, Usuario, Senha;
    int Porta = 5432;
};

enum class FiltroInativos { Sim, Nao, Todos };

// The product search of the composition pick: its controller, the product and group entities and the clause
// dictionary it hands them.
class ConsultaProdutoDados {
public:
    explicit ConsultaProdutoDados(const SessaoBanco& sessao);
    ~ConsultaProdutoDados();

    // The text begins the fields (semIncidencia) or occurs anywhere in them; with somenteCodigo the code is
    // the digits of the first 9 characters. codGrupo 0 is every group.
    void Pesquisar(const QString& texto, bool semIncidencia, bool somenteCodigo, FiltroInativos inativos,
                   int codGrupo);

    TDBQuery& Produtos();
    TDBQuery& Grupos();
    TDataSource& FonteProdutos() { return *m_fonteProdutos; }
    TFiltros Filtros;

private:
    iControllerPtr m_controller;
    iModelEntidadePtr m_produtos, m_grupos;
    std::unique_ptr<TDataSource> m_fonteProdutos;
};

} // namespace talvex::registers
