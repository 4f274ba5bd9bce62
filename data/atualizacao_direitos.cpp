#include "data/atualizacao_direitos.h"

#include "platform/base/eruve_exception.h"

#include <QFile>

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
    for (qsizetype p = texto.indexOf(inicio); p >= 0; p = texto.indexOf(inicio, p + 1)) {
        const qsizetype depois = p + inicio.size();
        if ((p == 0 || texto.at(p - 1) == QLatin1Char('\n')) &&
            (depois == texto.size() || texto.at(depois) == QLatin1Char('\n') ||
             texto.at(depois) == QLatin1Char(':'))) {
            i = p;
            break;
        }
    }
    const QString fim = QStringLiteral("\n-- <<< ") + nome + QLatin1Char('\n');
    const qsizetype j = i < 0 ? -1 : texto.indexOf(fim, i);
    if (j < 0)
        throw ERUVeException(QStringLiteral("O esquema do banco não tem o bloco \"%1\".").arg(nome));
    return texto.mid(i, j + fim.size() - i);
}

QString SqlDireitosUsuarios() {
    QString sql = QStringLiteral("SET LOCAL client_min_messages = warning;\n");
    for (const char* bloco : {"user rights", "user roles", "secret columns", "NF-e and NFC-e numbers",
                              "rights of older installations"})
        sql += BlocoEsquema(QString::fromUtf8(bloco));
    return sql;
}

QString SqlDireitosUsuariosPendente() {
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

} // namespace talvex::data
