/*
 * Builds the SQL text that brings users' rights and numbering counters up to date, and the queries
 * that tell whether that work is still due; nothing here runs any of it. The update scripts are
 * cut, block by block, from the base schema embedded as a Qt resource. Each query yields a single
 * boolean and gives true only for a superuser. The scripts open with SET LOCAL, which has no
 * effect outside a transaction, so they belong inside one.
 */
#include "data/atualizacao_direitos.h"

#include "platform/base/eruve_exception.h"

#include <QFile>

// Q_INIT_RESOURCE declares the resource's initialiser where it is expanded, so this function has
// to stay outside any namespace; within talvex::data the declaration would name a function that
// does not exist.
static void iniciarRecursoEsquema() {
    Q_INIT_RESOURCE(esquema);
}

namespace talvex::data {

QString BlocoEsquema(const QString& nome) {
    iniciarRecursoEsquema();
    QFile f(QStringLiteral(":/db/base-schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("O esquema do banco não acompanha o programa."));
    const QString texto = QString::fromUtf8(f.readAll());
    // The marker is followed by the end of the line or by the block's description after a colon.
    const QString inicio = QStringLiteral("-- >>> ") + nome;
    qsizetype i = -1;
    // indexOf also finds longer names and text in mid-line, so the search goes on from p + 1 until
    // a marker passes the test. For "counters", the line "-- >>> counters: guards" is taken and
    // "-- >>> counters old" is passed over. A carriage return after the name fails too, so the
    // resource needs plain \n line ends.
    for (qsizetype p = texto.indexOf(inicio); p >= 0; p = texto.indexOf(inicio, p + 1)) {
        const qsizetype depois = p + inicio.size();
        if ((p == 0 || texto.at(p - 1) == QLatin1Char('\n')) &&
            (depois == texto.size() || texto.at(depois) == QLatin1Char('\n') ||
             texto.at(depois) == QLatin1Char(':'))) {
            i = p;
            break;
        }
    }
    // The closing marker must be a whole line without a description, followed by a newline even at
    // the end of the file.
    const QString fim = QStringLiteral("\n-- <<< ") + nome + QLatin1Char('\n');
    // Given -1 as its start, indexOf would search from the last character, hence the separate
    // case. Either marker missing leaves j negative.
    const qsizetype j = i < 0 ? -1 : texto.indexOf(fim, i);
    if (j < 0)
        throw ERUVeException(QStringLiteral("O esquema do banco não tem o bloco \"%1\".").arg(nome));
    // The closing line is part of the result, so blocks can be joined end to end. With i = 100, j
    // = 250 and "counters", fim has 17 characters and 167 are taken, up to position 267.
    return texto.mid(i, j + fim.size() - i);
}

QString SqlDireitosUsuarios() {
    QString sql = QStringLiteral("SET LOCAL client_min_messages = warning;\n");
    // List order is execution order. An unknown block name throws before any text is returned, so
    // no partial script gets out.
    for (const char* bloco : {"user rights", "user roles", "secret columns", "NF-e and NFC-e numbers",
                              "rights of older installations", "function owner"})
        sql += BlocoEsquema(QString::fromUtf8(bloco));
    return sql;
}

// For a login that is not a superuser the result is false, whatever state the rights are in.
QString SqlDireitosUsuariosPendente() {
    // A null datacl counts as pending because PostgreSQL then applies its defaults, which let
    // PUBLIC (grantee 0) create temporary tables. In the same way coalesce makes a function with
    // no settings count as lacking the search_path. An older function body is told by text it
    // lacks, such as EMAIL_USAR_TLS. A changed block turns this query true only if one of these
    // tests can see the change.
    return QStringLiteral(R"SQL(
select (select rolsuper from pg_catalog.pg_roles where rolname = current_user) and (
  to_regprocedure('public.talvex_criar_papel(text,text)') is null
  or to_regprocedure('public.talvex_colunas_destino()') is null
  or to_regprocedure('public.talvex_proximo_numero_df(text,integer,integer)') is null
  or to_regprocedure('public.talvex_motivo_exclusao_venda("VENDAS")') is null
  or exists (select 1 from pg_catalog.pg_roles r, pg_catalog.pg_attribute a
              where a.attrelid = to_regclass('public."CADCLI"') and a.attname = 'SENHA' and not a.attisdropped
                and r.rolcanlogin and not r.rolsuper and pg_catalog.pg_has_role(r.oid, 'user', 'MEMBER')
                and not pg_catalog.pg_has_role(r.oid, 'admin', 'MEMBER')
                and pg_catalog.has_column_privilege(r.oid, a.attrelid, a.attnum, 'SELECT'))
  or not exists (select 1 from pg_catalog.pg_proc f join pg_catalog.pg_roles o on o.oid = f.proowner
                  where f.proname = 'talvex_senha_papel' and f.prosecdef and o.rolname = 'talvex_dono')
  or exists (select 1 from pg_catalog.pg_proc f join pg_catalog.pg_roles o on o.oid = f.proowner
              where f.pronamespace = 'public'::regnamespace and f.prosecdef
                and ((o.rolname <> 'talvex_dono' and f.proname <> 'talvex_privilegios_padrao')
                     or not coalesce('search_path=pg_catalog, pg_temp' = any(f.proconfig), false)))
  or not exists (select 1 from pg_catalog.pg_proc f
                  where f.proname = 'talvex_colunas_destino' and f.prosrc like '%EMAIL_USAR_TLS%')
  or exists (select 1 from pg_catalog.pg_database d
              where d.datname = pg_catalog.current_database()
                and (d.datacl is null or exists (select 1 from pg_catalog.aclexplode(d.datacl) a
                                                  where a.grantee = 0 and a.privilege_type = 'TEMPORARY')))
  or exists (select 1 from pg_catalog.pg_roles o
              where o.rolname = 'talvex_dono'
                and (o.rolsuper or o.rolcanlogin or not o.rolinherit
                     or exists (select 1 from pg_catalog.pg_auth_members m where m.roleid = o.oid)))
  or exists (select 1 from pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a
              where c.relnamespace = 'public'::regnamespace and a.grantee = pg_catalog.to_regrole('admin')
                and (a.privilege_type = 'TRIGGER'
                     or (c.oid = pg_catalog.to_regclass('public."LOG"') and a.privilege_type in ('UPDATE', 'DELETE'))))
  or exists (select 1 from pg_catalog.pg_roles r
              where r.rolcanlogin and not r.rolsuper
                and (pg_catalog.pg_has_role(r.oid, 'user', 'MEMBER') or pg_catalog.pg_has_role(r.oid, 'admin', 'MEMBER'))
                and (r.rolcreaterole
                     or exists (select 1 from pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a
                                 where c.relnamespace = 'public'::regnamespace and a.grantee = r.oid
                                   and ((c.relkind <> 'S' and a.privilege_type in ('TRUNCATE', 'TRIGGER', 'REFERENCES'))
                                        or (c.relkind = 'S' and a.privilege_type = 'UPDATE'))))))
)SQL");
}

QString SqlContadores() {
    QString sql = QStringLiteral("SET LOCAL client_min_messages = warning;\n");
    for (const char* bloco : {"NF-e and NFC-e numbers", "NFS-e documents", "invoice numbers", "counters"})
        sql += BlocoEsquema(QString::fromUtf8(bloco));
    return sql;
}

// False can mean "not ready" as well as "up to date": the thirteen tables and the role talvex_dono
// must exist first. Triggers are counted by name across tables, so a database with 10 of the 11
// guards is pending (10 < 11). A block that sets up more guards needs this number raised with it.
QString SqlContadoresPendente() {
    // The raw string keeps the backslash, so LIKE matches a real underscore after talvex. A
    // TG_CONTADOR_GUARDA trigger without a WHEN condition (tgqual null) counts as the older form.
    return QStringLiteral(R"SQL(
select (select rolsuper from pg_catalog.pg_roles where rolname = current_user)
  and to_regclass('public."VENDAS"') is not null and to_regclass('public."COMPRAS"') is not null
  and to_regclass('public."CTE"') is not null and to_regclass('public."MDFE"') is not null
  and to_regclass('public."SERVICOS"') is not null and to_regclass('public."VCTOVENDA"') is not null
  and to_regclass('public."VCTOCOMPRA"') is not null and to_regclass('public."PEDIDO_COMPRA"') is not null
  and to_regclass('public."AUX_CODCOMPRA"') is not null and to_regclass('public."AUX_NOSSO_NUMERO"') is not null
  and to_regclass('public."AUX_N_SEQ_ARQUIVO_REMESSA"') is not null and to_regclass('public."LOG"') is not null
  and to_regclass('public."CADEMP"') is not null
  and exists (select 1 from pg_catalog.pg_roles where rolname = 'talvex_dono')
  and (to_regprocedure('public.talvex_definir_ultima_remessa(integer,bigint,integer)') is null
       or to_regprocedure('public.talvex_motivo_exclusao_dfe(text,integer,text,text)') is null
       or to_regprocedure('public.talvex_conferir_numero_dfe(integer,integer,integer,integer)') is null
       or to_regprocedure('public.talvex_travar_remessa(integer,bigint)') is null
       or exists (select 1 from pg_catalog.pg_proc p join pg_catalog.pg_roles o on o.oid = p.proowner
                   where p.pronamespace = 'public'::regnamespace
                     and p.proname in ('talvex_proximo_numero_df', 'talvex_proximo_numero_nfse',
                                       'talvex_proxima_nota_fatura')
                     and (not p.prosecdef or o.rolname <> 'talvex_dono'
                          or p.prosrc not like '%talvex\_%contador%'))
       or (select count(*) from pg_catalog.pg_trigger
            where tgname in ('TG_CONTADOR_GUARDA', 'TG_DOCUMENTO_EXCLUSAO_GUARDA', 'TG_NUMERO_DFE_GUARDA')) < 11
       -- The guards that let a draw's plain raise pass without a call.
       or (select count(*) from pg_catalog.pg_trigger
            where tgname in ('TG_NUMERACAO_DF_EXCLUSAO', 'TG_NUMERACAO_NFSE_EXCLUSAO')) < 2
       or exists (select 1 from pg_catalog.pg_trigger where tgname = 'TG_CONTADOR_GUARDA' and tgqual is null))
)SQL");
}

// Built on the first call and kept until the program ends, so the reference stays valid. The colon
// in "production orders: stock moves" is part of the name, so BlocoEsquema expects it in that
// block's closing marker too.
const QList<BlocoDefinidor>& BlocosDefinidores() {
    static const QList<BlocoDefinidor> blocos = {
        {QStringLiteral("delivery routes"), QStringLiteral("talvex_rotas_exclusao")},
        {QStringLiteral("cash and bank statement"), QStringLiteral("talvex_itemcc_saldos")},
        {QStringLiteral("production orders: stock moves"), QStringLiteral("talvex_ordprod_iniciar")},
        {QStringLiteral("quote deletion guard"), QStringLiteral("talvex_orc_guarda_exclusao")},
        {QStringLiteral("service orders"), QStringLiteral("talvex_proximo_codserv")},
        {QStringLiteral("NFS-e documents"), QStringLiteral("talvex_proximo_numero_nfse")},
    };
    return blocos;
}

// A function that does not exist gives false, and one old overload of the name is enough for true.
QString SqlDefinidorAntigo(const QString& funcao) {
    QString nome = funcao;
    // The name lands inside a quoted SQL literal, so a quote in it is doubled: a'b becomes a''b.
    nome.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral(
               "select (select rolsuper from pg_catalog.pg_roles where rolname = current_user) and exists "
               "(select 1 from pg_catalog.pg_proc f where f.pronamespace = 'public'::regnamespace and "
               "f.proname = '%1' and f.prosecdef and not coalesce('search_path=pg_catalog, pg_temp' = "
               "any(f.proconfig), false))")
        .arg(nome);
}

} // namespace talvex::data
