-- Talvex base schema: the tables, sequences and functions the program expects to find in a new database.
-- Both the company-list database ("EMPRESA" + suffix) and the work database are created from this file.
-- The program's own upkeep steps (idempotent ALTERs run at login) stay in the code; this file is the starting
-- point they build on. Each subsystem keeps its tables in its own section below.

SET client_min_messages = warning;

-- ---------------------------------------------------------------------------------------------------------
-- Functions
-- ---------------------------------------------------------------------------------------------------------

-- Accent-free text for searches: sem_acentos("NOME") ILIKE sem_acentos(:texto).
CREATE OR REPLACE FUNCTION sem_acentos(text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT translate($1,
    'áàâãäåÁÀÂÃÄÅéèêëÉÈÊËíìîïÍÌÎÏóòôõöÓÒÔÕÖúùûüÚÙÛÜçÇñÑýÿÝ',
    'aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY')
$$;

-- ---------------------------------------------------------------------------------------------------------
-- Sequences of the registers and sales
-- ---------------------------------------------------------------------------------------------------------

CREATE SEQUENCE IF NOT EXISTS cadcli_sequence;
CREATE SEQUENCE IF NOT EXISTS saidas_sequence;
CREATE SEQUENCE IF NOT EXISTS itemvenda_sequence;

-- ---------------------------------------------------------------------------------------------------------
-- Application core: companies, users, permissions, installation switches, audit log
-- ---------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS "CADEMP" (
  "CODEMP"          integer PRIMARY KEY,
  "RAZAOSOC"        varchar(100),
  "FANTASIA"        varchar(100),
  "CPF"             varchar(20),
  "DATABASE_NAME"   varchar(100),
  "DATABASE_HOST"   varchar(100),
  "OPERADOR"        varchar(40),
  "DATA_OPERADOR"   timestamp
);

CREATE TABLE IF NOT EXISTS "CADUSER" (
  "CODUSER"               integer PRIMARY KEY,
  "NOME_USUARIO"          varchar(40),
  "SENHA"                 text,
  "GRUPO"                 varchar(10),
  "LIMITE_DESC"           double precision DEFAULT 0,
  "CODVEND"               integer,
  "UTILIZAR_ALCADAS"      boolean,
  "ID_ESTOQUE_LOCALIDADE" integer,
  "CODCLI"                integer,
  "IMPRIMIR_RECIBO"       boolean,
  "ESTORNAR_PARCELA"      boolean,
  "SOMENTE_DESPESAS"      boolean,
  "SOMENTE_LOCACAO"       boolean,
  "DATA_ULTIMO_ACESSO"    timestamp,
  "OPERADOR"              varchar(40),
  "DATA_OPERADOR"         timestamp
);

CREATE TABLE IF NOT EXISTS "CADPERMISSAO" (
  "CODUSER"      integer NOT NULL REFERENCES "CADUSER" ("CODUSER") ON UPDATE CASCADE ON DELETE CASCADE,
  "CODPERMISSAO" serial PRIMARY KEY,
  "DESCRICAO"    varchar(40),
  "PM_INSERT"    varchar(1),
  "PM_SELECT"    varchar(1),
  "PM_UPDATE"    varchar(1),
  "PM_DELETE"    varchar(1),
  "INTERFACE"    varchar(1)
);

CREATE TABLE IF NOT EXISTS "PERMISSAO_INTERFACE" (
  "CADASTRO_CLIENTE"          bpchar(20),
  "CADASTRO_FORNECEDOR"       bpchar(20),
  "CADASTRO_PRODUTO"          bpchar(20),
  "CADASTRO_FINANCEIRO"       bpchar(20),
  "OPERACIONAL_SAIDA"         bpchar(20),
  "OPERACIONAL_ENTRADA"       bpchar(20),
  "OPERACIONAL_SERVICO"       bpchar(20),
  "OPERACIONAL_PEDIDOCOMPRA"  bpchar(20),
  "OPERACIONAL_ORCAMENTO"     bpchar(20),
  "FINANCEIRO_PAGAMENTO"      bpchar(20),
  "FINANCEIRO_RECEBIMENTO"    bpchar(20),
  "FINANCEIRO_CAIXA"          bpchar(20),
  "FINANCEIRO_CONTA"          bpchar(20),
  "FINANCEIRO_BALANCO"        bpchar(20),
  "FINANCEIRO_CAIXAPRC"       bpchar(20),
  "INTEGRACOES_WHATSAPP"      bpchar(1),
  "INTEGRACOES_TEF"           bpchar(1)
);

CREATE TABLE IF NOT EXISTS "LOG" (
  "CODLOG"   serial PRIMARY KEY,
  "USUARIO"  varchar(100),
  "DATA"     timestamp,
  "OPERACAO" varchar(1),
  "TABELA"   varchar(40),
  "TEXTO"    text
);

-- ---------------------------------------------------------------------------------------------------------
-- Cities and countries
-- ---------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS "CADCIDADE" (
  "CODCIDADE" integer PRIMARY KEY,          -- the 7-digit IBGE code
  "CODUF"     integer,
  "DESCRICAO" varchar(40),
  "UF"        varchar(2),
  "ALIQ_ISS"  double precision
);

CREATE TABLE IF NOT EXISTS "CADPAISES" (
  "BACEN"   integer PRIMARY KEY,
  "NOME"    varchar(60),
  "NOME_PT" varchar(60)
);

-- ---------------------------------------------------------------------------------------------------------
-- Data module shared tables
-- The tables behind the data module's shared queries that no other section defines yet, with the columns
-- those queries name. A section that owns one of these tables defines it in full above this one.
-- ---------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS "CADCC" (
  "CODCC"   serial PRIMARY KEY,
  "TITULAR" varchar(60),
  "INATIVO" boolean DEFAULT false
);

CREATE TABLE IF NOT EXISTS "CADBANCO" (
  "CODBACEN"  varchar(10) PRIMARY KEY,
  "NOMEBANCO" varchar(60)
);

CREATE TABLE IF NOT EXISTS "IBPTAX" (
  "CODIGO"    varchar(10),
  "DESCRICAO" text
);

CREATE TABLE IF NOT EXISTS "TAB_CEST" (
  "CEST"      varchar(7),
  "SEGMENTO"  varchar(100),
  "NCM"       varchar(10),
  "DESCRICAO" text
);

CREATE TABLE IF NOT EXISTS "SERV_ATIVIDADES" (
  "CODIGO_ATIVIDADE" varchar(20) PRIMARY KEY,
  "DESCRICAO"        text
);

CREATE TABLE IF NOT EXISTS "CADFORN" (
  "CODFORN"  integer PRIMARY KEY,
  "NOMEFANT" varchar(100)
);

CREATE TABLE IF NOT EXISTS "CADGRUPO" (
  "CODGRUPO"  integer PRIMARY KEY,
  "DESCRICAO" varchar(60)
);

CREATE TABLE IF NOT EXISTS "CADFAMILIA" (
  "CODFAMILIA" integer PRIMARY KEY,
  "DESCRICAO"  varchar(60)
);

CREATE TABLE IF NOT EXISTS "CARGO" (
  "CODCARGO"  integer PRIMARY KEY,
  "DESCRICAO" varchar(60)
);

CREATE TABLE IF NOT EXISTS "CADVEND" (
  "CODVEND" integer PRIMARY KEY,
  "NOME"    varchar(60)
);

CREATE TABLE IF NOT EXISTS "CADCLI" (
  "CODCLI" integer PRIMARY KEY,
  "NOME"   varchar(100)
);

CREATE TABLE IF NOT EXISTS "CHCONTPAGARCLIENTE" (
  "CODCHEQUE"       serial PRIMARY KEY,
  "CODCLI"          integer,
  "NUMBANCO"        varchar(10),
  "DATACOMPENSACAO" date
);

CREATE TABLE IF NOT EXISTS "CHCONTRECEBERCLIENTE" (
  "CODCHEQUE"       serial PRIMARY KEY,
  "CODCLI"          integer,
  "NUMBANCO"        varchar(10),
  "DATACOMPENSACAO" date
);

CREATE TABLE IF NOT EXISTS "PARAM_NF" (
  "CODPARAM" serial PRIMARY KEY
);

CREATE TABLE IF NOT EXISTS "AUT_XML" (
  "CODAUTXML" serial PRIMARY KEY,
  "CPF"       varchar(20)
);

CREATE TABLE IF NOT EXISTS "MANIFESTACAO_DESTINATARIO" (
  "CODMANIFESTACAO" serial PRIMARY KEY,
  "CH_DFE"          varchar(44),
  "DH_EMI"          timestamp
);

CREATE TABLE IF NOT EXISTS "ESTOQUE_LOCALIDADE" (
  "ID"                   serial PRIMARY KEY,
  "DESCRICAO_LOCALIDADE" varchar(60)
);

CREATE TABLE IF NOT EXISTS "VCTOVENDA" (
  "CODVCTO" serial PRIMARY KEY,
  "PARCELA" integer
);

CREATE TABLE IF NOT EXISTS "ITEM_CIDADE_VEND" (
  "CODVEND"   integer,
  "CODCIDADE" integer
);

CREATE TABLE IF NOT EXISTS "ITEM_CLIENTE_VEND" (
  "CODVEND" integer,
  "CODCLI"  integer
);

CREATE TABLE IF NOT EXISTS "CADPROD" (
  "CODPROD"   integer PRIMARY KEY,
  "DESCRICAO" varchar(120),
  "VALORF"    double precision,
  "NUMCFOP"   varchar(5),
  "ST"        varchar(4),
  "NCM"       varchar(10),
  "UNIDADE"   varchar(6)
);

CREATE TABLE IF NOT EXISTS "CADPROD_COMP" (
  "CODPROD_COMP" integer,
  "CODPROD_SUPR" integer,
  "N_ITEM"       integer
);

CREATE TABLE IF NOT EXISTS "CADPROD_COMP_SUB" (
  "CODPROD_SUPR"     integer,
  "CODPROD_ACAB_SUB" integer,
  "N_ITEM"           integer
);

CREATE TABLE IF NOT EXISTS "ITEMTROCA" (
  "CODITEMTROCA"     serial PRIMARY KEY,
  "CODVENDA"         integer,
  "REFERENCIA_TROCA" varchar(60)
);

CREATE TABLE IF NOT EXISTS "MDFE" (
  "CODMDFE" integer PRIMARY KEY
);

CREATE TABLE IF NOT EXISTS "CTE" (
  "CODCTE" integer PRIMARY KEY
);

-- ---------------------------------------------------------------------------------------------------------
-- Users, permissions and upkeep
-- The tables whose rights the permission areas grant and the tables the upkeep steps extend, where no
-- section above defines them yet (a section that owns one defines it in full above this one). "ITEMVENDA"
-- belongs to the sales section. Then the two group roles of the users and what the administrators' group may
-- hand on.
-- ---------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS "CADCCFORN" ("CODCCFORN" serial PRIMARY KEY, "CODFORN" integer);
CREATE TABLE IF NOT EXISTS "CADCLASSE" ("CODCLASSE" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS "CADSUBCLASSE" ("CODSUBCLASSE" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS "ESTOQUE_PRODUTO" ("ID" serial PRIMARY KEY, "CODPROD" integer);
CREATE TABLE IF NOT EXISTS precificacao (id serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS produto_precificacao (id serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADTIPOREF" ("CODTIPOREF" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS log_produto (id_log_produto serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADCCCLI" ("CODCCCLI" serial PRIMARY KEY, "CODCLI" integer);
CREATE TABLE IF NOT EXISTS "REFCOMERCIAL" ("CODREF" serial PRIMARY KEY, "CODCLI" integer);
CREATE TABLE IF NOT EXISTS "CADVEICULO" ("CODVEICULO" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADFORMAPAGTO" ("CODFORMAPAGTO" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS "CADPARCFORMAPAGTO" ("CODPARC" serial PRIMARY KEY, "CODFORMAPAGTO" integer);
CREATE TABLE IF NOT EXISTS "CADCENTROCUSTO" ("CODCENTROCUSTO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADDEPTO" ("CODDEPTO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADPLANOCONTA" ("CODPLANOCONTA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "SERVICOS" ("CODSERVICO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "SERVITEMVENDA" ("CODSERVITEMVENDA" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "SERVITEM" ("CODSERVITEM" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "VENDAS" (
  "CODVENDA"       integer PRIMARY KEY,
  "STATUS_COD_ENV" varchar(10),
  "STATUS_COD_RET" varchar(10),
  "STATUS_NF"      varchar(255),
  "STATUS_NF_REC"  varchar(255)
);
CREATE TABLE IF NOT EXISTS rotas (id_rota serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS rotas_cidades (id_rota_cidade serial PRIMARY KEY, id_rota integer);
CREATE TABLE IF NOT EXISTS "COMPRAS" ("CODCOMPRA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMCOMPRA" ("CODITEMCOMPRA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "PEDIDO_COMPRA" ("CODPEDIDO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMPEDIDO_COMPRA" ("CODITEMPEDIDO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ORC" ("CODORC" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMORC" ("CODITEMORC" integer PRIMARY KEY, "CODORC" integer);
CREATE TABLE IF NOT EXISTS "ORDPROD" ("CODORDPROD" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMORDPROD" ("CODITEMORDPROD" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "VCTOCOMPRA" ("CODVCTO" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMCC" ("CODITEMCC" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "MOVCAIXA" ("CODMOVCAIXA" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADCFOP" ("NUMCFOP" varchar(5) PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "NCM" ("CODNCM" serial PRIMARY KEY, "NCM_CODIGO" varchar(10));
CREATE TABLE IF NOT EXISTS "MDFE_REBOQUES" ("CODREBOQUE" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CONDUTORES" ("CODCONDUTOR" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "VEICULOS" ("CODVEICULO" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CTE_NFE" ("CODCTE_NFE" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CTE_VEICULOS" ("CODCTE_VEICULO" serial PRIMARY KEY);

-- Group roles of the users ("admin", "user"). Users of "user" do not inherit, so only the rights granted to
-- each of them count. The administrators' group holds every right with grant option, so that an
-- administrator (CREATEROLE, member of "admin", never a superuser) can hand rights on to users.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'admin') THEN
    CREATE ROLE "admin" NOLOGIN NOSUPERUSER INHERIT NOCREATEDB NOCREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'user') THEN
    CREATE ROLE "user" NOLOGIN NOSUPERUSER NOINHERIT NOCREATEDB NOCREATEROLE;
  END IF;
END
$$;
GRANT USAGE ON SCHEMA public TO "admin", "user";
GRANT ALL ON ALL TABLES IN SCHEMA public TO "admin" WITH GRANT OPTION;
GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO "admin" WITH GRANT OPTION;
ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT ALL ON TABLES TO "admin" WITH GRANT OPTION;
ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT ALL ON SEQUENCES TO "admin" WITH GRANT OPTION;

-- Default rights on what the service login creates later (upkeep tables) for one user role: only the
-- service login may change its own default privileges, so administrators reach it through this function,
-- which accepts only login roles of the two groups, never a superuser.
CREATE OR REPLACE FUNCTION talvex_privilegios_padrao(papel text, conceder boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF NOT pg_has_role(session_user, 'admin', 'USAGE') THEN
    RAISE EXCEPTION 'permission denied: % is not an administrator', session_user;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles r
                  WHERE r.rolname = papel AND r.rolcanlogin AND NOT r.rolsuper
                    AND (pg_has_role(r.oid, 'admin', 'MEMBER') OR pg_has_role(r.oid, 'user', 'MEMBER'))) THEN
    RAISE EXCEPTION 'role % is not a user of the system', papel;
  END IF;
  IF conceder THEN
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT ALL ON TABLES TO %I', papel);
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT ALL ON SEQUENCES TO %I', papel);
  ELSE
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public REVOKE ALL ON TABLES FROM %I', papel);
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public REVOKE ALL ON SEQUENCES FROM %I', papel);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION talvex_privilegios_padrao(text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION talvex_privilegios_padrao(text, boolean) TO "admin";

-- Sets a role's password from a bound value (a utility statement takes no parameters), so the password never
-- becomes statement text; the server stores it hashed. Runs with the caller's own rights.
CREATE OR REPLACE FUNCTION talvex_senha_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog AS $$
BEGIN
  EXECUTE format('ALTER ROLE %I PASSWORD %L', papel, senha);
END
$$;
