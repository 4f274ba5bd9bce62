#include "app/cad_user_permissoes.h"

#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <libpq-fe.h>
#include <openssl/crypto.h>

namespace {

QStringList Q(std::initializer_list<const char*> nomes) {
    QStringList r;
    for (const char* n : nomes)
        r << QString::fromUtf8(n);
    return r;
}

} // namespace

namespace {

// The registers' areas.
QList<TAreaPermissao> areasCadastros() {
    return {
        {QStringLiteral("Cadastro - Fornecedores"), Q({"\"CADFORN\"", "\"CADCCFORN\"", "cadforn_sequence"})},
        {QStringLiteral("Cadastro - Produtos"),
         Q({"\"CADPROD\"", "\"CADGRUPO\"", "\"CADCLASSE\"", "\"CADSUBCLASSE\"", "\"CADFAMILIA\"",
            "\"ESTOQUE_PRODUTO\"", "\"ESTOQUE_LOCALIDADE\"", "precificacao", "produto_precificacao",
            "\"CADTIPOREF\"", "log_produto", "log_produto_id_log_produto_seq", "\"CADPROD_COMP\"",
            "\"CADPROD_COMP_SUB\"", "\"CADPROD_CODPROD_seq\"", "\"CADPROD_COMP_CODPROD_COMP_seq\"",
            "\"CADPROD_COMP_SUB_CODPROD_COMP_SUB_seq\"",
            // the register's satellites: stock rows, pictures, label batch, sub-registers
            "\"ESTOQUE_PRODUTO_ID_ESTOQUE_PRODUTO_seq\"", "\"ESTOQUE_LOCALIDADE_ID_ESTOQUE_LOCALIDADE_seq\"",
            "\"IMAGEM_PRODUTO\"", "\"IMAGEM_PRODUTO_ID_IMAGEM_PRODUTO_seq\"", "\"AUX_ETIQUETA\"",
            "\"AUX_ETIQUETA_ID_ETIQUETA_seq\"", "precificacao_id_seq", "precificacao_id_precificacao_seq",
            "produto_precificacao_id_seq", "\"BONIFICACAO\"", "\"BONIFICACAO_CODBONIFICACAO_seq\"",
            "\"CADFASE\"", "cadfase_sequence", "\"CADMAQUINA\"", "cadmaquina_sequence", "\"CADROTEIRO_FAB\"",
            "\"CADROTEIRO_FAB_CODROTEIRO_FAB_seq\"", "\"CADMAQUINA_FAB\"",
            "\"CADMAQUINA_FAB_CODMAQUINA_FAB_seq\"", "\"PROD_FORN\"", "\"PROD_FORN_ID_PROD_FORN_seq\""})},
        {QStringLiteral("Cadastro - Clientes"),
         Q({"\"CADCLI\"", "\"CADCCCLI\"", "\"REFCOMERCIAL\"", "\"CADVEICULO\"", "\"VEICULO_MARCA\"",
            "\"IMAGEM_VEICULO\"", "\"CARGO\"", "\"ITEM_CLIENTE_VEND\"", "\"ITEM_CIDADE_VEND\"",
            "cadcli_sequence", "cargo_sequence", "\"CADCCCLI_CODCCCLI_seq\"", "\"REFCOMERCIAL_CODREF_seq\"",
            "\"CADVEICULO_CODVEICULO_seq\"", "\"VEICULO_MARCA_CODMARCA_seq\"",
            "\"IMAGEM_VEICULO_ID_IMAGEM_VEICULO_seq\"", "\"ITEM_CLIENTE_VEND_ID_ITEM_CLIENTE_VEND_seq\"",
            // the countries of an address
            "\"CADPAISES\""})},
        {QStringLiteral("Cadastro - Financeiro"),
         Q({"\"CADFORMAPAGTO\"", "\"CADPARCFORMAPAGTO\"", "\"CADCC\"", "\"CADCENTROCUSTO\"", "\"CADDEPTO\"",
            "\"CADPLANOCONTA\"", "\"CADBANCO\"", "\"CADFORMAPAGTO_CODFORMAPAGTO_seq\"",
            "\"CADPARCFORMAPAGTO_CODPARCFORMAPAGTO_seq\"", "\"CADCC_CODCC_seq\"",
            "\"CADCENTROCUSTO_CODCENTROCUSTO_seq\"", "\"CADDEPTO_CODDEPTO_seq\"",
            "\"CADPLANOCONTA_CODPLANOCONTA_seq\"", "\"CADBANCO_CODBANCO_seq\""})},
        {QStringLiteral("Cadastro - Colaboradores"),
         Q({"\"CADVEND\"", "\"ITEM_CIDADE_VEND\"", "\"ITEM_CLIENTE_VEND\"",
            "\"ITEM_CLIENTE_VEND_ID_ITEM_CLIENTE_VEND_seq\"", "cadvend_sequence"})},
    };
}

// The operational areas: services, sales, purchases, quotes, production and deliveries.
QList<TAreaPermissao> areasOperacionais() {
    return {
        {QStringLiteral("Operacional - Serviços"),
         Q({"\"SERVICOS\"", "\"SERVITEMVENDA\"", "\"SERVITEM\"", "\"SERVITEMVENDA_ID_SERVITEMVENDA_seq\"",
            "\"SERVITEM_ID_SERVITEM_seq\"", "\"AUX_CODSERV\"", "servicos_sequence", "\"SERVICOS_VINCULADO\"",
            "\"SERVICOS_VINCULADO_ID_SERVICOS_VINCULADO_seq\"", "\"SERVICOS_RENOVACAO\"",
            "\"SERVICOS_RENOVACAO_ID_SERVICOS_RENOVACAO_seq\"", "\"BANCO_HORA\"",
            "\"BANCO_HORA_ID_BANCO_HORA_seq\"", "\"RECEPCAO\"",
            // the period closings of the services, the activities an NFS-e names with their NBS codes, and
            // the RPS and batch counters and the rental invoice counter (read only: they move through
            // their functions)
            "\"FECHAMENTO\"", "\"FECHAMENTO_CODFECHAMENTO_seq\"", "\"SERV_ATIVIDADES\"", "\"TAX_NBS\"",
            "\"TAX_NBS_ID_seq\"", "\"NUMERACAO_NFSE\"", "\"NUMERACAO\""})},
        {QStringLiteral("Operacional - Saídas"),
         Q({"\"VENDAS\"", "\"ITEMVENDA\"", "rotas", "rotas_cidades", "rotas_id_rota_seq",
            "rotas_cidades_id_rota_cidade_seq", "saidas_sequence", "itemvenda_sequence", "\"REF_CHAVE_NFE\"",
            "\"REF_CHAVE_NFE_ID_seq\"",
            // the NF-e and NFC-e numbers the sales draw
            "\"NUMERACAO_DF\"",
            // the restaurant tables the sales desk serves
            "\"CADAP\"", "\"CADAP_CODAP_seq\"",
            // what a table or room consumed, the items of an exchange and the properties a sale names
            "\"CONSUMO_AP\"", "\"CONSUMO_AP_ID_CONSUMO_AP_seq\"", "\"ITEMTROCA\"",
            "\"ITEMTROCA_CODITEMTROCA_seq\"", "\"CADIMOVEL\"", "\"CADIMOVEL_CODIMOVEL_seq\""})},
        // The NF-e documents received for the company become its purchases.
        {QStringLiteral("Operacional - Entradas"),
         Q({"\"COMPRAS\"", "\"ITEMCOMPRA\"", "\"MANIFESTACAO_DESTINATARIO\"",
            "\"MANIFESTACAO_DESTINATARIO_ID_MANIFESTACAO_DESTINATARIO_seq\"",
            // the numbering of purchases, their item rows and the keys a return references
            "\"AUX_CODCOMPRA\"", "\"ITEMCOMPRA_CODITEMCOMPRA_seq\"", "\"ITEMCOMPRA_ID_ITEMCOMPRA_seq\"",
            "\"REF_CHAVE_NFE\"", "\"REF_CHAVE_NFE_ID_seq\"",
            // a purchase imports purchase orders and leaves them what is still to be received
            "\"PEDIDO_COMPRA\"", "\"ITEMPEDIDO_COMPRA\"",
            // a cancelled purchase NF-e logs the instalments it takes away
            "\"LOG\"", "\"LOG_CODLOG_seq\""})},
        // the orders' temporary keys and their item rows
        {QStringLiteral("Operacional - Pedido Compras"),
         Q({"\"PEDIDO_COMPRA\"", "\"ITEMPEDIDO_COMPRA\"", "\"PEDIDO_COMPRA_PROVISORIO_seq\"",
            "\"ITEMPEDIDO_COMPRA_CODITEMPEDIDO_seq\""})},
        {QStringLiteral("Operacional - Orçamentos"),
         Q({"\"ORC\"", "\"ITEMORC\"",
            // the one number source of both quote screens, the item rows and the numbers of the earlier
            // scheme
            "orc_sequence", "itemorc_id_sequence", "\"AUX_CODORC\"",
            // a consigned quote moves the seller's location stock and logs each move
            "\"ESTOQUE_PRODUTO\"", "\"ESTOQUE_PRODUTO_ID_ESTOQUE_PRODUTO_seq\"", "log_produto",
            "log_produto_id_log_produto_seq"})},
        // the plant's steps, machines and each product's routing
        {QStringLiteral("Operacional - Produção"),
         Q({"\"CADFASE\"", "cadfase_sequence", "\"CADMAQUINA\"", "cadmaquina_sequence", "\"CADROTEIRO_FAB\"",
            "\"CADROTEIRO_FAB_CODROTEIRO_FAB_seq\"", "\"CADMAQUINA_FAB\"",
            "\"CADMAQUINA_FAB_CODMAQUINA_FAB_seq\""})},
        // The order tables with their numbers; stock moves through the database's production functions,
        // which check the right to update "ORDPROD".
        {QStringLiteral("Operacional - Ordem Produção"),
         Q({"\"ORDPROD\"", "\"ITEMORDPROD\"", "\"ROTEIRO_ORDPROD\"", "\"MAQUINAS_ORDPROD\"",
            "\"ordprod_sequence\"", "\"itemordprod_sequence\"", "\"roteiro_ordprod_sequence\"",
            "\"maquinas_ordprod_sequence\""})},
        // delivery routes with their cities (the city list the route shows and picks from), and the delivery
        // vehicles (the manifests' vehicle register too)
        {QStringLiteral("Cadastros - Rotas"), Q({"rotas", "rotas_cidades", "rotas_id_rota_seq",
                                                 "rotas_cidades_id_rota_cidade_seq", "\"CADCIDADE\""})},
        {QStringLiteral("Cadastros - Veículos"), Q({"\"VEICULOS\"", "\"VEICULOS_CODVEICULO_seq\""})},
        // the expedition printouts only read, on the work connection
        {QStringLiteral("Relatórios - Expedição"), {}},
        {QStringLiteral("Operacional - Expedição"), {}},
    };
}

// Finance, reports, utilities, settings and the fiscal documents.
QList<TAreaPermissao> areasFinanceiroEConfiguracoes() {
    return {
        {QStringLiteral("Financeiro - Recebimentos"),
         Q({"\"VCTOVENDA\"", "\"CHCONTRECEBERCLIENTE\"", "\"VCTOVENDA_ID_VCTOVENDA_seq\"",
            "\"VCTOVENDA_TEMP\"",
            // bank slips: the remittance and nosso-número numbering and the credit of a return
            "\"AUX_N_SEQ_ARQUIVO_REMESSA\"", "\"AUX_NOSSO_NUMERO\"", "\"ITEMCC\"", "\"ITEMCC_CODITEMCC_seq\"",
            "\"VCTOVENDA_BOLETO_ENVIADO\"",
            // payment reminders by SMS and their log
            "\"SMS\"", "\"SMS_ID_SMS_seq\"", "\"NUMERACAO_NFSE\""})},
        {QStringLiteral("Financeiro - Pagamentos"),
         Q({"\"VCTOCOMPRA\"", "\"CHCONTPAGARCLIENTE\"", "\"VCTOCOMPRA_ID_VCTOCOMPRA_seq\"",
            // paying, reversing and deleting post or remove the instalment's bank and cash entries
            "\"ITEMCC\"", "\"ITEMCC_CODITEMCC_seq\"", "\"DESPCAIXA\"", "\"DESPCAIXA_CODDESPCAIXA_seq\"",
            "\"LOG\"", "\"LOG_CODLOG_seq\""})},
        {QStringLiteral("Financeiro - Contas"), Q({"\"ITEMCC\"", "\"ITEMCC_CODITEMCC_seq\""})},
        {QStringLiteral("Financeiro - Caixa"),
         Q({"\"MOVCAIXA\"", "\"DESPCAIXA\"", "\"MOVCAIXA_CODMOV_seq\"", "\"DESPCAIXA_CODDESPCAIXA_seq\"",
            // deleting a cash entry logs it; the log screen reads it
            "\"LOG\"", "\"LOG_CODLOG_seq\""})},
        {QStringLiteral("Financeiro - Balanço"), {}},
        {QStringLiteral("Financeiro - Fluxo Caixa PRC"), Q({"\"FC_PREVISTO\""})},
        {QStringLiteral("Relatórios - Vendas"), {}},
        {QStringLiteral("Relatórios - Compras"), {}},
        {QStringLiteral("Relatórios - Financeiro"), {}},
        {QStringLiteral("Relatórios - Estoque"), {}},
        {QStringLiteral("Relatórios - Serviço"), {}},
        {QStringLiteral("Utilitários - Backup"), {}},
        {QStringLiteral("Utilitários - Agenda"), Q({"\"AGENDA\"", "\"ITEMAGENDA\"", "\"AUX_CODAGENDA\""})},
        {QStringLiteral("Configurações - Usuários"),
         Q({"\"CADUSER\"", "\"CADPERMISSAO\"", "\"CADPERMISSAO_CODPERMISSAO_seq\"",
            "\"PERMISSAO_INTERFACE\""})},
        {QStringLiteral("Configurações - Parâmetros"),
         Q({"\"PARAM_NF\"", "\"AUT_XML\"", "\"PARAM_NF_CODPARAM_seq\""})},
        {QStringLiteral("Configurações - Empresas"),
         Q({"\"CADCCEMP\"", "\"EMP_REFCOMERCIAL\"", "cadccemp_sequence", "emp_refcomercial_sequence",
            "\"CADEMP\"", "cademp_sequence"})},
        {QStringLiteral("Fiscal - CFOP"), Q({"\"CADCFOP\""})},
        {QStringLiteral("Fiscal - IBPT"), Q({"\"IBPTAX\""})},
        // the manifests with their detail rows, drivers and vehicles
        {QStringLiteral("Fiscal - MDFe"),
         Q({"\"MDFE\"", "mdfe_sequence", "\"MDFE_REBOQUES\"", "\"MDFE_REBOQUES_CODREBOQUE_seq\"",
            "\"MDFE_COMPONENTES\"", "\"MDFE_COMPONENTES_ID_COMPONENTE_seq\"", "\"MDFE_NFE\"",
            "\"MDFE_NFE_CODMDFE_NFE_seq\"", "\"MDFE_PARCELAS\"", "\"MDFE_PARCELAS_ID_PARCELA_seq\"",
            "\"MDFE_PERCURSO\"", "\"MDFE_PERCURSO_CODMDFE_PERCURSO_seq\"", "\"CONDUTORES\"",
            "\"CONDUTORES_CODCONDUTOR_seq\"", "\"VEICULOS\"", "\"VEICULOS_CODVEICULO_seq\""})},
        {QStringLiteral("Fiscal - NCM"),
         Q({"\"NCM\"", "\"NCM_CODNCM_seq\"", "\"NCM_CBENEF\"", "\"NCM_CBENEF_ID_NCM_CBENEF_seq\"",
            "\"TAX_CST_IBS_CBS\"", "\"TAX_CST_IBS_CBS_ID_seq\"", "\"TAX_CLASSIFICACAO_TRIBUTARIA\"",
            "\"TAX_CLASSIFICACAO_TRIBUTARIA_ID_seq\"", "\"TAB_CEST\"", "\"TAX_NBS\"", "\"TAX_NBS_ID_seq\""})},
        {QStringLiteral("Fiscal - CTE"),
         Q({"\"CTE\"", "\"CTE_NFE\"", "\"CTE_VEICULOS\"", "\"CTE_COMPONENTES\"", "\"CTE_INFQ\"",
            "\"CTE_DEMAISDOC\"", "\"CTE_NFE_CODCTE_NFE_seq\"", "\"CTE_VEICULOS_CODCTE_VEICULO_seq\"",
            "\"CTE_COMPONENTES_ID_COMPONENTE_seq\"", "\"CTE_INFQ_ID_INFQ_seq\"",
            "\"CTE_DEMAISDOC_ID_DEMAISDOC_seq\"", "servicos_sequence"})},
        {QStringLiteral("Fiscal - SPED"), {}},
        {QStringLiteral("Operacional - PDV"), {}},
        {QStringLiteral("Início - Finanças"), {}},
    };
}

} // namespace

const QList<TAreaPermissao>& AreasPermissao() {
    static const QList<TAreaPermissao> areas =
        areasCadastros() + areasOperacionais() + areasFinanceiroEConfiguracoes();
    return areas;
}

QStringList TabelasDaArea(const QString& descricao, const QString& /*edicao*/) {
    for (const TAreaPermissao& a : AreasPermissao())
        if (a.Descricao == descricao)
            return a.Tabelas;
    return {};
}

QString NomePapel(const QString& nome) {
    const QString r = nome.trimmed().toLower();
    if (r.isEmpty() || r.contains(QChar(0)) || r.toUtf8().size() > 63)
        throw ERUVeException(QStringLiteral("Nome de usuário inválido: ") + nome);
    return r;
}

QString IdentificadorPapel(const QString& nome) {
    QString r = NomePapel(nome);
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString AtributosGrupo(const QString& grupo) {
    if (grupo == QLatin1String("admin"))
        return QStringLiteral("INHERIT NOCREATEDB NOCREATEROLE");
    return QStringLiteral("NOINHERIT NOCREATEDB NOCREATEROLE");
}

bool EhSequencia(const QString& nome) {
    QString n = nome;
    if (n.endsWith(QLatin1Char('"')))
        n.chop(1);
    return n.endsWith(QLatin1String("_seq")) || n.endsWith(QLatin1String("_sequence"));
}

namespace {

// Tables whose rights the areas hand on only in part. The audit log only grows: deleting a cash entry or
// reversing a payment writes its row, so its insertion follows the area's insertion or deletion, and it is
// never updated or deleted. The NFS-e and invoice counters move only through their functions: read only. The
// companies are read by every screen and included or deleted only by the installation: only the update
// follows the area (and never reaches the code, CNPJ or work database, see talvex_colunas_destino). What
// the bank has of each slip is written by its trigger alone: read only.
struct TDireitosParciais {
    const char* tabela;
    bool insercao, consulta, atualizacao, exclusao;
    bool insercaoComExclusao;
};
constexpr TDireitosParciais kParciais[] = {
    {"\"LOG\"", true, true, false, false, true},
    {"\"LOG_CODLOG_seq\"", true, true, false, false, true},
    {"\"NUMERACAO_NFSE\"", false, true, false, false, false},
    {"\"NUMERACAO\"", false, true, false, false, false},
    {"\"CADEMP\"", false, false, true, false, false},
    {"\"VCTOVENDA_BOLETO_ENVIADO\"", false, true, false, false, false},
};

QString textoDireitos(const QStringList& tabelas, const QString& nomeUsuario, const QString& insercao,
                      const QString& consulta, const QString& atualizacao, const QString& exclusao);

} // namespace

QString TextoDireitos(const QStringList& tabelas, const QString& nomeUsuario, const QString& insercao,
                      const QString& consulta, const QString& atualizacao, const QString& exclusao) {
    QStringList inteiras;
    QString parciais;
    for (const QString& t : tabelas) {
        const auto p = std::find_if(std::begin(kParciais), std::end(kParciais),
                                    [&](const TDireitosParciais& d) { return t == QLatin1String(d.tabela); });
        if (p == std::end(kParciais)) {
            inteiras << t;
            continue;
        }
        const QString nada;
        QString inclui = p->insercao ? insercao : nada;
        if (p->insercaoComExclusao && (insercao == QLatin1String("S") || exclusao == QLatin1String("S")))
            inclui = QStringLiteral("S");
        parciais += textoDireitos({t}, nomeUsuario, inclui, p->consulta ? consulta : nada,
                                  p->atualizacao ? atualizacao : nada, p->exclusao ? exclusao : nada);
    }
    return textoDireitos(inteiras, nomeUsuario, insercao, consulta, atualizacao, exclusao) + parciais;
}

namespace {

QString textoDireitos(const QStringList& tabelas, const QString& nomeUsuario, const QString& insercao,
                      const QString& consulta, const QString& atualizacao, const QString& exclusao) {
    if (tabelas.isEmpty())
        return {};
    const QString papel = IdentificadorPapel(nomeUsuario);
    QStringList listas[2]; // tables, sequences
    for (const QString& t : tabelas)
        listas[EhSequencia(t) ? 1 : 0] << t;
    // A sequence takes USAGE (nextval) with the insert flag and SELECT with the select flag; never UPDATE,
    // which is setval and would let a number come again.
    const struct {
        const char* privilegio;
        const QString& flag;
        int lista;
    } direitos[] = {{"INSERT", insercao, 0}, {"SELECT", consulta, 0}, {"UPDATE", atualizacao, 0},
                    {"DELETE", exclusao, 0}, {"USAGE", insercao, 1},  {"SELECT", consulta, 1}};
    QString texto;
    for (const auto& d : direitos) {
        if (listas[d.lista].isEmpty())
            continue;
        const QString alvo =
            (d.lista ? QStringLiteral("SEQUENCE ") : QString()) + listas[d.lista].join(QStringLiteral(", "));
        if (d.flag == QLatin1String("S"))
            texto += QStringLiteral("GRANT %1 ON %2 TO %3; ").arg(QLatin1String(d.privilegio), alvo, papel);
        else if (d.flag == QLatin1String("N"))
            texto +=
                QStringLiteral("REVOKE %1 ON %2 FROM %3; ").arg(QLatin1String(d.privilegio), alvo, papel);
    }
    return texto;
}

} // namespace

bool TPapeisUsuario::Existe(const QString& nome) {
    return m_conexao
               ->ExecSQLScalar(
                   QStringLiteral("select count(*) from pg_catalog.pg_roles where rolname = :nome"),
                   {{QStringLiteral("nome"), NomePapel(nome)}})
               .toInt() > 0;
}

namespace {

// The client library's session under the driver's connection.
PGconn* conexaoPg(const QSqlDatabase& banco) {
    const QVariant h = banco.isOpen() && banco.driver() ? banco.driver()->handle() : QVariant();
    // The driver hands its PGconn* out under the library's struct name.
    const bool ehPg =
        h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
    PGconn* pg = ehPg ? *static_cast<PGconn* const*>(h.constData()) : nullptr;
    if (!pg)
        throw ERUVeException(QStringLiteral("Não há conexão aberta com o servidor para preparar a senha."));
    return pg;
}

} // namespace

QString VerificadorSenha(const QSqlDatabase& banco, const QString& papel, const QString& senha) {
    // The client library needs the open session (for its messages); the session of the driver is it.
    PGconn* pg = conexaoPg(banco);
    QByteArray usuario = papel.toUtf8(), clara = senha.toUtf8();
    // Computed here, so that only the verifier travels: the server never sees the password itself.
    char* v = PQencryptPasswordConn(pg, clara.constData(), usuario.constData(), "scram-sha-256");
    OPENSSL_cleanse(clara.data(), size_t(clara.size()));
    if (!v)
        throw ERUVeException(QStringLiteral("Não foi possível preparar a senha do usuário %1.").arg(papel));
    const QString r = QString::fromLatin1(v);
    PQfreemem(v);
    return r;
}

namespace {

// Runs one statement with its values as real bound parameters of the protocol (the driver writes them into
// the statement text), in the connection's open transaction. A failure raises with the server's message
// only: neither the statement nor a value reaches it.
void executarVinculado(TDBConnection& conexao, const char* sql, const QList<QByteArray>& valores) {
    // Opens the transaction, and keeps the values out of the server log should the call fail.
    conexao.ExecSQL(QStringLiteral("SET LOCAL log_parameter_max_length_on_error = 0"));
    PGconn* pg = conexaoPg(conexao.Handle());
    std::vector<const char*> v;
    for (const QByteArray& b : valores)
        v.push_back(b.constData());
    PGresult* r = PQexecParams(pg, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const ExecStatusType estado = PQresultStatus(r);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) {
        PQclear(r);
        return;
    }
    const char* primaria = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    const QString texto =
        primaria ? QString::fromUtf8(primaria) : QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    PQclear(r);
    throw ERUVeException(texto);
}

} // namespace

void TPapeisUsuario::definirSenha(const QString& nome, const QString& senha) {
    const QString papel = NomePapel(nome);
    executarVinculado(*m_conexao, "select talvex_senha_papel($1, $2)",
                      {papel.toUtf8(), VerificadorSenha(m_conexao->Handle(), papel, senha).toLatin1()});
}

void TPapeisUsuario::Criar(const QString& nome, const QString& senha, const QString& grupo) {
    if (m_conexao
            ->ExecSQLScalar(
                QStringLiteral("select to_regprocedure('public.talvex_criar_papel(text,text)') is null"))
            .toBool())
        throw ERUVeException(
            QStringLiteral("O banco de dados ainda não tem as funções de cadastro de usuários. Entre "
                           "uma vez com o usuário dono do banco para que a atualização as crie."));
    m_conexao->ExecSQLScalar(
        QStringLiteral("select talvex_criar_papel(:papel, :grupo)"),
        {{QStringLiteral("papel"), NomePapel(nome)},
         {QStringLiteral("grupo"),
          grupo == QLatin1String("admin") ? QStringLiteral("admin") : QStringLiteral("user")}});
    if (!senha.isEmpty())
        definirSenha(nome, senha);
}

void TPapeisUsuario::Alterar(const QString& nomeAnterior, const QString& nome, const QString& senha,
                             const QString& grupo) {
    const bool renomear = NomePapel(nome) != NomePapel(nomeAnterior);
    if (!renomear && senha.isEmpty())
        return;
    if (!senha.isEmpty() && !renomear)
        definirSenha(nome, senha);
    m_conexao->ExecSQLScalar(
        QStringLiteral("select talvex_alterar_papel(:anterior, :papel, :grupo)"),
        {{QStringLiteral("anterior"), NomePapel(nomeAnterior)},
         {QStringLiteral("papel"), NomePapel(nome)},
         {QStringLiteral("grupo"),
          grupo == QLatin1String("admin") ? QStringLiteral("admin") : QStringLiteral("user")}});
    // The verifier is salted with the role's name: a renamed role gets it after the rename.
    if (!senha.isEmpty() && renomear)
        definirSenha(nome, senha);
}

void TPapeisUsuario::ExecutarDireitos(const QString& texto) {
    if (texto.isEmpty())
        return;
    m_conexao->ExecSQL(QStringLiteral("SET LOCAL ROLE \"admin\"; ") + texto + QStringLiteral(" RESET ROLE;"));
}

void TPapeisUsuario::ExecutarDireitos(const QString& texto, const QString& nome) {
    ExecutarDireitos(texto);
    if (!texto.isEmpty())
        RestringirSegredos(nome);
}

void TPapeisUsuario::ConcederTudo(const QString& nome) {
    // Only the rights the areas name: no TRUNCATE, TRIGGER or REFERENCES, and no setval on a sequence. As
    // the group "admin", the grantor of every user right.
    m_conexao->ExecSQL(QStringLiteral(R"(SET LOCAL ROLE "admin")"));
    m_conexao->ExecSQLScalar(QStringLiteral("select talvex_conceder_direitos(:papel)"),
                             {{QStringLiteral("papel"), NomePapel(nome)}});
    m_conexao->ExecSQL(QStringLiteral("RESET ROLE"));
    // Tables and sequences the service login creates later (upkeep): only it may change its default rights.
    m_conexao->ExecSQLScalar(QStringLiteral("select talvex_privilegios_padrao(:papel, true)"),
                             {{QStringLiteral("papel"), NomePapel(nome)}});
    RestringirSegredos(nome);
}

void TPapeisUsuario::RestringirSegredos(const QString& nome) {
    // A database the owner has not brought up to date yet has no such function; its upkeep restricts every
    // plain user when it adds it.
    if (m_conexao
            ->ExecSQLScalar(
                QStringLiteral("select to_regprocedure('public.talvex_restringir_segredos(text)') is null"))
            .toBool()) {
        qWarning("talvex_restringir_segredos is missing: the database's owner must run the upkeep");
        return;
    }
    // As the group "admin", the grantor of the table rights it takes back.
    m_conexao->ExecSQL(QStringLiteral(R"(SET LOCAL ROLE "admin")"));
    m_conexao->ExecSQLScalar(QStringLiteral("select talvex_restringir_segredos(:papel)"),
                             {{QStringLiteral("papel"), NomePapel(nome)}});
    m_conexao->ExecSQL(QStringLiteral("RESET ROLE"));
}

int TPapeisUsuario::ProximoCodigo(int provisorio) {
    // Held until the commit: a second administrator saving at the same time waits and takes the next one.
    m_conexao->ExecSQL(QStringLiteral("select pg_advisory_xact_lock(hashtext('CADUSER.CODUSER'))"));
    return m_conexao
        ->ExecSQLScalar(
            QStringLiteral(R"(select coalesce(max("CODUSER"), 0) + 1 from "CADUSER" where "CODUSER" <> :p)"),
            {{QStringLiteral("p"), provisorio}})
        .toInt();
}

void TPapeisUsuario::Excluir(const QString& nome) {
    // What the role owns is handed to the group "admin", not dropped.
    m_conexao->ExecSQLScalar(QStringLiteral("select talvex_excluir_papel(:papel)"),
                             {{QStringLiteral("papel"), NomePapel(nome)}});
}
