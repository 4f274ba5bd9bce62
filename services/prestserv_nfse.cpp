/*
 * Keeps two read-only pick lists, each a query with its data source; they stay empty until Abrir
 * runs, and calling it again rereads both.
 */
#include "services/prestserv_nfse.h"

#include "data/dados_comuns.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

namespace talvex::services {

ListasNFSeServico::ListasNFSeServico(TDBConnection& conexao)
    : m_atividades(std::make_unique<TDBQuery>(&conexao)), m_cidades(std::make_unique<TDBQuery>(&conexao)),
      m_fonteAtividades(std::make_unique<TDataSource>(m_atividades.get())),
      m_fonteCidades(std::make_unique<TDataSource>(m_cidades.get())) {
    // With AutoEdit off, typing in a bound control does not put the list into edit mode.
    for (TDataSource* f : {m_fonteAtividades.get(), m_fonteCidades.get()})
        f->AutoEdit = false;
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
ListasNFSeServico::~ListasNFSeServico() = default;

void ListasNFSeServico::Abrir() {
    // The rate as the operator reads it: "1401 - 2,50%".
    talvex::data::comum::abrir(
        *m_atividades,
        QStringLiteral(R"(select "CODIGO_ATIVIDADE", "ALIQUOTA", "CODIGO_ATIVIDADE" || ' - ' || )"
                       R"(replace(to_char(coalesce("ALIQUOTA", 0), 'FM9999990.00'), '.', ',') || '%' )"
                       R"(as "AtividadeAliquota" from "SERV_ATIVIDADES" order by "CODIGO_ATIVIDADE")"));
    // A city without a state shows its name alone: joining ' - ' to a null gives null, which
    // coalesce turns into empty text.
    talvex::data::comum::abrir(
        *m_cidades, QStringLiteral(R"(select "CODCIDADE", "DESCRICAO" || coalesce(' - ' || "UF", '') as )"
                                   R"("CidadeUF" from "CADCIDADE" order by "DESCRICAO", "UF")"));
}

} // namespace talvex::services
