/*
 * Holds two upgrade scripts as constant SQL text, and builds one query that tells whether the
 * second is still due; the functions only hand the text out as QString. Both scripts add what is
 * missing and keep the existing rows, then set each key sequence by the largest key and make it
 * the column's default. They open with SET LOCAL, so they need a surrounding transaction to keep
 * notices quiet. The first also grants the group rights anew once its columns exist.
 */
#include "data/atualizacao_empresa.h"

namespace talvex::data {

namespace {

// Kept in step with the "CADEMP" table of the base schema.
const char* const kEmpresaColunas = R"SQL(
SET LOCAL client_min_messages = warning;
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public' AND table_name = 'CADEMP'
                AND column_name = 'FANTASIA')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                        AND table_name = 'CADEMP' AND column_name = 'NOMEFANT') THEN
    ALTER TABLE "CADEMP" RENAME COLUMN "FANTASIA" TO "NOMEFANT";
  END IF;
END
$$;
ALTER TABLE "CADEMP"
  ADD COLUMN IF NOT EXISTS "RAZAOSOC" varchar(100),
  ADD COLUMN IF NOT EXISTS "NOMEFANT" varchar(100),
  ADD COLUMN IF NOT EXISTS "CPF" varchar(20),
  ADD COLUMN IF NOT EXISTS "TIPO_DOC" varchar(10),
  ADD COLUMN IF NOT EXISTS "RG" varchar(20),
  ADD COLUMN IF NOT EXISTS "IM" varchar(20),
  ADD COLUMN IF NOT EXISTS "CNAE" varchar(20),
  ADD COLUMN IF NOT EXISTS "TIPO_LOGRADOURO" varchar(20),
  ADD COLUMN IF NOT EXISTS "LOGRADOURO" varchar(100),
  ADD COLUMN IF NOT EXISTS "NUMERO" varchar(20),
  ADD COLUMN IF NOT EXISTS "COMPLEMENTO" varchar(100),
  ADD COLUMN IF NOT EXISTS "BAIRRO" varchar(100),
  ADD COLUMN IF NOT EXISTS "CIDADE" varchar(100),
  ADD COLUMN IF NOT EXISTS "UF" varchar(2),
  ADD COLUMN IF NOT EXISTS "CEP" varchar(10),
  ADD COLUMN IF NOT EXISTS "CODCIDADE" integer,
  ADD COLUMN IF NOT EXISTS "CODIGO_MUNICIPIO" varchar(20),
  ADD COLUMN IF NOT EXISTS "CPF_RESPONSAVEL" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL2" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL3" varchar(20),
  ADD COLUMN IF NOT EXISTS "EMAIL" varchar(100),
  ADD COLUMN IF NOT EXISTS "SITE" varchar(100),
  ADD COLUMN IF NOT EXISTS "CONTATO" varchar(100),
  ADD COLUMN IF NOT EXISTS "OBS" text,
  ADD COLUMN IF NOT EXISTS "TOKEN_IBPT" varchar(500),
  ADD COLUMN IF NOT EXISTS "VALOR_VISTA_PRAZO" varchar(20),
  ADD COLUMN IF NOT EXISTS "DATABASE_NAME" varchar(100),
  ADD COLUMN IF NOT EXISTS "DATABASE_HOST" varchar(100),
  ADD COLUMN IF NOT EXISTS "IP_SERVER_WPP" varchar(50),
  ADD COLUMN IF NOT EXISTS "PATH_FILES" varchar(500),
  ADD COLUMN IF NOT EXISTS "LOG_TRANSACAO_BD" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "ALIQ_ISS" double precision,
  ADD COLUMN IF NOT EXISTS "ASSINATURA_SAT" text,
  ADD COLUMN IF NOT EXISTS "LAYOUT_PET_SHOP" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "LAYOUT_ORCAMENTO" integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS "LAYOUT_ORDEM_SERVICO" integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS "DESATIVAR_IMPRESSAO_RASCUNHO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "LAYOUT_PRECO_PRODUTO" integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "PRECO_VISTA_DESCONTO_PRAZO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OCULTAR_CUSTOS_USUARIO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "LISTA_PRODUTO_SIMPLIFICADA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "ESTOQUE_POR_LOCALIDADE" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "ESTOQUE_POR_LOCALIDADE_USUARIO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "BLOQUEAR_ESTOQUE_USUARIO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "BUSCA_POR_REFERENCIA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "BUSCA_POR_REF_FORNECEDOR" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "LAYOUT_ETIQUETA" integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS "ETIQUETA_TERMICA_PADRAO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "ETIQUETA_TERMICA_RODAPE" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "TEXTO_RODAPE_ETIQUETA" varchar(200) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "PESQUISA_PESSOA_AO_DIGITAR" boolean NOT NULL DEFAULT true,
  ADD COLUMN IF NOT EXISTS "CAMPO_DADOS_ADIC_PESSOA" varchar(20) NOT NULL DEFAULT 'DADOS_ADIC',
  ADD COLUMN IF NOT EXISTS "DUPLICIDADE_CPF_CNPJ_PESSOA" integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "SAIDA_SEM_CLIENTE_PADRAO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_SEM_AVISO_ATRASO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_PARCELAS_OPCIONAIS" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_CONFERIR_PARCELAS" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_LIBERAR_ALTERACAO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_COMPROVANTE_A4" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_COMPROVANTE_L1" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_OCULTAR_LOGO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_OCULTAR_VALOR_VISTA_PRAZO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_EXIBIR_COMPOSICAO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_AVISO_ESTOQUE" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "LOCAL_EMISSAO_PROMISSORIA" varchar(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "SAIDA_CONSULTA_DO_DIA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_CONTRATO_METRAGEM" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_GRUPO_CLIENTES_DIVERSOS" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_IMPORTA_ORC_SOMENTE_APROVADO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_IMPORTA_ORC_REVENDA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_IMPORTA_ORC_PIS_COFINS_99" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "SAIDA_IMPORTA_ORC_TRIBUTACAO_CFOP" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "DISPENSA_VALIDACAO_CFE" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "CONSULTA_ITEM_LINHA_DESTACADA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "CONSULTA_ITEM_PRODUTOS_SOMENTE_ADMIN" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "NFE_ITEM_POR_REFERENCIA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "ESTOQUE_NA_AUTORIZACAO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(100),
  ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp;
CREATE SEQUENCE IF NOT EXISTS cademp_sequence;
SELECT setval('cademp_sequence', greatest((SELECT coalesce(max("CODEMP"), 0) FROM "CADEMP"), 1),
              (SELECT count(*) > 0 FROM "CADEMP"));
ALTER TABLE "CADEMP" ALTER COLUMN "CODEMP" SET DEFAULT nextval('cademp_sequence');
CREATE OR REPLACE FUNCTION talvex_direitos_cademp() RETURNS void
LANGUAGE plpgsql SET search_path = public, pg_catalog AS $f$
DECLARE
  leitura text;
  escrita text;
BEGIN
  -- Every screen reads the company's key and CNPJ (documents, options, look-ups); only the register's own
  -- rights change them.
  SELECT string_agg(format('%I', column_name), ', ') INTO leitura
    FROM information_schema.columns
   WHERE table_schema = 'public' AND table_name = 'CADEMP'
     AND column_name NOT IN ('DATABASE_NAME', 'DATABASE_HOST');
  SELECT string_agg(format('%I', column_name), ', ') INTO escrita
    FROM information_schema.columns
   WHERE table_schema = 'public' AND table_name = 'CADEMP'
     AND column_name NOT IN ('CODEMP', 'CPF', 'DATABASE_NAME', 'DATABASE_HOST');
  REVOKE ALL ON "CADEMP" FROM "user";
  EXECUTE format('GRANT SELECT (%s) ON "CADEMP" TO "user"', leitura);
  EXECUTE format('GRANT UPDATE (%s) ON "CADEMP" TO "user"', escrita);
END
$f$;
REVOKE ALL ON FUNCTION talvex_direitos_cademp() FROM PUBLIC;
REVOKE INSERT, DELETE, TRUNCATE ON "CADEMP" FROM "admin";
SELECT talvex_direitos_cademp();
)SQL";

// Older databases keep their rows; new keys come from sequences that start after the largest key.
const char* const kEmpresaDetalhes = R"SQL(
SET LOCAL client_min_messages = warning;
CREATE TABLE IF NOT EXISTS "CADCCEMP" ("CODCCEMP" integer PRIMARY KEY, "CODEMP" integer);
ALTER TABLE "CADCCEMP"
  ADD COLUMN IF NOT EXISTS "NUMBANCO" varchar(3),
  ADD COLUMN IF NOT EXISTS "NUMAG" varchar(6),
  ADD COLUMN IF NOT EXISTS "NUMCC" varchar(20),
  ADD COLUMN IF NOT EXISTS "ENDERECO" varchar(80),
  ADD COLUMN IF NOT EXISTS "CIDADEAG" varchar(80),
  ADD COLUMN IF NOT EXISTS "UF" varchar(2),
  ADD COLUMN IF NOT EXISTS "CEP" varchar(10),
  ADD COLUMN IF NOT EXISTS "TEL1" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL2" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL3" varchar(20);
CREATE SEQUENCE IF NOT EXISTS cadccemp_sequence;
SELECT setval('cadccemp_sequence', greatest((SELECT coalesce(max("CODCCEMP"), 0) FROM "CADCCEMP"), 1),
              (SELECT count(*) > 0 FROM "CADCCEMP"));
ALTER TABLE "CADCCEMP" ALTER COLUMN "CODCCEMP" SET DEFAULT nextval('cadccemp_sequence');
CREATE TABLE IF NOT EXISTS "EMP_REFCOMERCIAL" ("CODREF" integer PRIMARY KEY, "CODEMP" integer);
ALTER TABLE "EMP_REFCOMERCIAL"
  ADD COLUMN IF NOT EXISTS "NOMEREF" varchar(80),
  ADD COLUMN IF NOT EXISTS "CONTATO" varchar(80),
  ADD COLUMN IF NOT EXISTS "TEL1" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL2" varchar(20),
  ADD COLUMN IF NOT EXISTS "TEL3" varchar(20),
  ADD COLUMN IF NOT EXISTS "OBSERVACOES" varchar(80),
  ADD COLUMN IF NOT EXISTS "ENDERECO" varchar(80);
CREATE SEQUENCE IF NOT EXISTS emp_refcomercial_sequence;
SELECT setval('emp_refcomercial_sequence',
              greatest((SELECT coalesce(max("CODREF"), 0) FROM "EMP_REFCOMERCIAL"), 1),
              (SELECT count(*) > 0 FROM "EMP_REFCOMERCIAL"));
ALTER TABLE "EMP_REFCOMERCIAL" ALTER COLUMN "CODREF" SET DEFAULT nextval('emp_refcomercial_sequence');
)SQL";

} // namespace

// The rename of "FANTASIA" has to run before the ADD COLUMN list: otherwise the list would create
// an empty "NOMEFANT", the rename's own condition would then skip it, and the old names would stay
// behind in "FANTASIA". There is no CREATE TABLE, so "CADEMP" with its "CODEMP" must already exist
// or the script fails. ADD COLUMN IF NOT EXISTS leaves a present column untouched, so a type or
// default changed in the list reaches only databases that lack the column. The NOT NULL columns
// carry a default, which fills the rows already there.
QString SqlEmpresaColunas() {
    // The closing part builds the rights of "user" from the columns that exist at that moment, so
    // it must follow the column list. A column added to "CADEMP" can be read and updated by "user"
    // unless the NOT IN lists name it: "CODEMP" and "CPF" can be read but not updated,
    // "DATABASE_NAME" and "DATABASE_HOST" neither. REVOKE ALL comes first because a table-wide
    // grant would still cover the columns left out. The roles "user" and "admin" must exist, or
    // the script stops with an error.
    return QString::fromUtf8(kEmpresaColunas);
}

// Each table is created with just its key and "CODEMP", and the other columns follow through ADD
// COLUMN IF NOT EXISTS, so a new table and an older, narrower one both receive them. A further
// column therefore belongs in the ALTER TABLE list; in CREATE TABLE it would not reach a table
// that already exists.
QString SqlEmpresaDetalhes() {
    // The third argument of setval says whether the value is already used. With "CODCCEMP" keys 3
    // and 12 the call sets 12 as used and the next key is 13; with an empty table it sets 1 as
    // unused and the first key is 1. greatest(..., 1) is needed because a sequence whose minimum
    // is 1 refuses 0. Each sequence must exist before SET DEFAULT, since the name in nextval is
    // resolved when the default is stored.
    return QString::fromUtf8(kEmpresaDetalhes);
}

// One of the two tables without a nextval default on its key is enough to make this true. A table
// that does not exist counts as well: to_regclass gives null, the inner select finds no row, and
// "not exists" holds. The default is the last thing the script sets on each table, so it stands
// for the whole step. Columns are not looked at: one added to the script alone leaves this false
// where both defaults are in place.
QString SqlEmpresaDetalhesPendente() {
    // From the catalogue, which every login may read (the information schema hides what it has no rights on).
    const QString semSequencia = QStringLiteral(
        "not exists (select 1 from pg_catalog.pg_attribute a join pg_catalog.pg_attrdef d on d.adrelid = "
        "a.attrelid and d.adnum = a.attnum where a.attrelid = to_regclass('public.\"%1\"') and a.attname = "
        "'%2' and pg_catalog.pg_get_expr(d.adbin, d.adrelid) like 'nextval%')");
    // The two-argument arg fills %1 and %2 together, and leaves the percent sign of 'nextval%' for
    // LIKE because no digit follows it. The double quotes around the table name matter:
    // to_regclass folds an unquoted name to lower case and would not find "CADCCEMP".
    return QStringLiteral("select ") +
           semSequencia.arg(QStringLiteral("CADCCEMP"), QStringLiteral("CODCCEMP")) + QStringLiteral(" or ") +
           semSequencia.arg(QStringLiteral("EMP_REFCOMERCIAL"), QStringLiteral("CODREF"));
}

} // namespace talvex::data
