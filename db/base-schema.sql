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
