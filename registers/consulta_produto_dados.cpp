/*
 * Searches products over a controller connected with the session's login. The constructor opens
 * the group list once and leaves the product entity unopened; Pesquisar then rebuilds the shared
 * clause dictionary and reopens that entity, whose query the data source wraps. The search text,
 * code and group travel as bound parameters, not as part of the SQL.
 */
#include "registers/consulta_produto_dados.h"

#include "data/controller_utils.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

namespace talvex::registers {

ConsultaProdutoDados::ConsultaProdutoDados(const SessaoBanco& sessao) : m_controller(TController::New()) {
    m_controller->Connection(sessao.Banco, sessao.Servidor, sessao.Usuario, sessao.Senha, sessao.Porta);
    m_produtos = m_controller->Entidades()->QuerySQL(m_controller->TipoConexao(), m_controller->Conexao());
    m_grupos = m_controller->Entidades()->QuerySQL(m_controller->TipoConexao(), m_controller->Conexao());
    // The data source wraps the query inside m_produtos, so the entity has to exist first.
    m_fonteProdutos = std::make_unique<TDataSource>(m_produtos->GetQuery());
    TFiltros grupos;
    grupos.Add(QStringLiteral("colSelect"), QStringLiteral(R"("CODGRUPO", "DESCRICAO")"))
        .Add(QStringLiteral("orderBy"), QStringLiteral(R"("DESCRICAO")"));
    m_grupos->Open(QStringLiteral(R"("CADGRUPO")"), grupos);
}

ConsultaProdutoDados::~ConsultaProdutoDados() = default;

TDBQuery& ConsultaProdutoDados::Produtos() {
    return *m_produtos->GetQuery();
}

TDBQuery& ConsultaProdutoDados::Grupos() {
    return *m_grupos->GetQuery();
}

void ConsultaProdutoDados::Pesquisar(const QString& texto, bool semIncidencia, bool somenteCodigo,
                                     FiltroInativos inativos, int codGrupo) {
    Filtros.Clear();
    // This first condition gives the later pieces something to attach their " and " to.
    QString condicao = QStringLiteral(R"("CODPROD" >= 0)");
    if (!somenteCodigo) {
        condicao +=
            QStringLiteral(R"( and (upper("DESCRICAO") like upper(:padrao) or upper("COD_BARRA") like )"
                           R"(upper(:padrao) or upper("COMPLEMENTO") like upper(:padrao) or )"
                           R"(upper("REF_CODFORN") like upper(:padrao)))");
        // With "para" the pattern is "para%" or "%para%". The one value serves all four :padrao
        // markers.
        Filtros.Param(QStringLiteral("padrao"), semIncidencia ? texto + u'%' : u'%' + texto + u'%');
    } else {
        // Nine digits at most keep the code within 999999999. With no digit left, no code
        // condition is added.
        const QString digitos = TControllerUtils().RemoveChar(texto.left(9));
        if (!digitos.isEmpty()) {
            condicao += QStringLiteral(R"( and "CODPROD" = :codigo)");
            Filtros.Param(QStringLiteral("codigo"), digitos.toLongLong());
        }
    }
    if (inativos == FiltroInativos::Sim)
        condicao += QStringLiteral(R"( and "PROD_INATIVO" = true)");
    else if (inativos == FiltroInativos::Nao)
        condicao += QStringLiteral(R"( and COALESCE("PROD_INATIVO", false) = false)");
    if (codGrupo > 0) {
        condicao += QStringLiteral(R"( and "CODGRUPO" = :grupo)");
        Filtros.Param(QStringLiteral("grupo"), codGrupo);
    }
    Filtros.Add(QStringLiteral("colSelect"), QStringLiteral("*"))
        .Add(QStringLiteral("condicao"), condicao)
        .Add(QStringLiteral("orderBy"), QStringLiteral(R"("DESCRICAO")"));
    m_produtos->Open(QStringLiteral(R"("CADPROD")"), Filtros);
}

} // namespace talvex::registers
