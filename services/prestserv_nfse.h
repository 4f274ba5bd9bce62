#pragma once

#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::services {

// The choices of an order's "Nota Fiscal de Serviços" tab, on the document's connection: the service
// activities by code, each shown with its ISS rate ("AtividadeAliquota"), and the cities by name, each
// shown with its state ("CidadeUF").
class ListasNFSeServico {
public:
    explicit ListasNFSeServico(TDBConnection& conexao);
    ~ListasNFSeServico();

    TDBQuery& Atividades() { return *m_atividades; }
    TDBQuery& Cidades() { return *m_cidades; }
    TDataSource& FonteAtividades() { return *m_fonteAtividades; }
    TDataSource& FonteCidades() { return *m_fonteCidades; }
    // Reads both lists again (an activity registered meanwhile shows up).
    void Abrir();

private:
    std::unique_ptr<TDBQuery> m_atividades, m_cidades;
    std::unique_ptr<TDataSource> m_fonteAtividades, m_fonteCidades;
};

} // namespace talvex::services
