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

-- The issuing companies: the record, where its work database lives, and the named settings that switch
-- behaviour between installations. A new company takes its code from the sequence.
CREATE SEQUENCE IF NOT EXISTS cademp_sequence;
CREATE TABLE IF NOT EXISTS "CADEMP" (
  "CODEMP"          integer PRIMARY KEY DEFAULT nextval('cademp_sequence'),
  "RAZAOSOC"        varchar(100),
  "NOMEFANT"        varchar(100),
  "CPF"             varchar(20),
  "TIPO_DOC"        varchar(10),
  "RG"              varchar(20),
  "IM"              varchar(20),
  "CNAE"            varchar(20),
  "TIPO_LOGRADOURO" varchar(20),
  "LOGRADOURO"      varchar(100),
  "NUMERO"          varchar(20),
  "COMPLEMENTO"     varchar(100),
  "BAIRRO"          varchar(100),
  "CIDADE"          varchar(100),
  "UF"              varchar(2),
  "CEP"             varchar(10),
  "CODCIDADE"       integer,
  "CODIGO_MUNICIPIO" varchar(20),
  "CPF_RESPONSAVEL" varchar(20),
  "TEL"             varchar(20),
  "TEL2"            varchar(20),
  "TEL3"            varchar(20),
  "EMAIL"           varchar(100),
  "SITE"            varchar(100),
  "CONTATO"         varchar(100),
  "OBS"             text,
  "TOKEN_IBPT"      varchar(500),
  "VALOR_VISTA_PRAZO" varchar(20),
  "DATABASE_NAME"   varchar(100),
  "DATABASE_HOST"   varchar(100),
  "IP_SERVER_WPP"   varchar(50),
  "PATH_FILES"      varchar(500),
  "LOG_TRANSACAO_BD" boolean DEFAULT false,
  "ALIQ_ISS"        double precision,
  "ASSINATURA_SAT"  text,
  "LAYOUT_PET_SHOP" boolean NOT NULL DEFAULT false,
  "LAYOUT_ORCAMENTO" integer NOT NULL DEFAULT 1,
  "LAYOUT_ORDEM_SERVICO" integer NOT NULL DEFAULT 1,
  "DESATIVAR_IMPRESSAO_RASCUNHO" boolean NOT NULL DEFAULT false,
  "LAYOUT_PRECO_PRODUTO" integer NOT NULL DEFAULT 0,
  "PRECO_VISTA_DESCONTO_PRAZO" boolean NOT NULL DEFAULT false,
  "OCULTAR_CUSTOS_USUARIO" boolean NOT NULL DEFAULT false,
  "LISTA_PRODUTO_SIMPLIFICADA" boolean NOT NULL DEFAULT false,
  "ESTOQUE_POR_LOCALIDADE" boolean NOT NULL DEFAULT false,
  "ESTOQUE_POR_LOCALIDADE_USUARIO" boolean NOT NULL DEFAULT false,
  "BLOQUEAR_ESTOQUE_USUARIO" boolean NOT NULL DEFAULT false,
  "BUSCA_POR_REFERENCIA" boolean NOT NULL DEFAULT false,
  "BUSCA_POR_REF_FORNECEDOR" boolean NOT NULL DEFAULT false,
  "LAYOUT_ETIQUETA" integer NOT NULL DEFAULT 1,
  "ETIQUETA_TERMICA_PADRAO" boolean NOT NULL DEFAULT false,
  "ETIQUETA_TERMICA_RODAPE" boolean NOT NULL DEFAULT false,
  "TEXTO_RODAPE_ETIQUETA" varchar(200) NOT NULL DEFAULT '',
  "PESQUISA_PESSOA_AO_DIGITAR" boolean NOT NULL DEFAULT true,
  "CAMPO_DADOS_ADIC_PESSOA" varchar(20) NOT NULL DEFAULT 'DADOS_ADIC',
  "DUPLICIDADE_CPF_CNPJ_PESSOA" integer NOT NULL DEFAULT 0,
  "SAIDA_SEM_CLIENTE_PADRAO" boolean NOT NULL DEFAULT false,
  "SAIDA_SEM_AVISO_ATRASO" boolean NOT NULL DEFAULT false,
  "SAIDA_PARCELAS_OPCIONAIS" boolean NOT NULL DEFAULT false,
  "SAIDA_CONFERIR_PARCELAS" boolean NOT NULL DEFAULT false,
  "SAIDA_LIBERAR_ALTERACAO" boolean NOT NULL DEFAULT false,
  "SAIDA_COMPROVANTE_A4" boolean NOT NULL DEFAULT false,
  "SAIDA_COMPROVANTE_L1" boolean NOT NULL DEFAULT false,
  "SAIDA_OCULTAR_LOGO" boolean NOT NULL DEFAULT false,
  "SAIDA_OCULTAR_VALOR_VISTA_PRAZO" boolean NOT NULL DEFAULT false,
  "SAIDA_EXIBIR_COMPOSICAO" boolean NOT NULL DEFAULT false,
  "SAIDA_AVISO_ESTOQUE" boolean NOT NULL DEFAULT false,
  "LOCAL_EMISSAO_PROMISSORIA" varchar(100) NOT NULL DEFAULT '',
  "SAIDA_CONSULTA_DO_DIA" boolean NOT NULL DEFAULT false,
  "SAIDA_CONTRATO_METRAGEM" boolean NOT NULL DEFAULT false,
  "SAIDA_GRUPO_CLIENTES_DIVERSOS" boolean NOT NULL DEFAULT false,
  "SAIDA_IMPORTA_ORC_SOMENTE_APROVADO" boolean NOT NULL DEFAULT false,
  "SAIDA_IMPORTA_ORC_REVENDA" boolean NOT NULL DEFAULT false,
  "SAIDA_IMPORTA_ORC_PIS_COFINS_99" boolean NOT NULL DEFAULT false,
  "SAIDA_IMPORTA_ORC_TRIBUTACAO_CFOP" boolean NOT NULL DEFAULT false,
  "DISPENSA_VALIDACAO_CFE" boolean NOT NULL DEFAULT false,
  "CONSULTA_ITEM_LINHA_DESTACADA" boolean NOT NULL DEFAULT false,
  "CONSULTA_ITEM_PRODUTOS_SOMENTE_ADMIN" boolean NOT NULL DEFAULT false,
  "NFE_ITEM_POR_REFERENCIA" boolean NOT NULL DEFAULT false,
  "ESTOQUE_NA_AUTORIZACAO" boolean NOT NULL DEFAULT false,
  "OPERADOR"        varchar(100),
  "DATA_OPERADOR"   timestamp
);

-- Bank accounts and commercial references of a company; keys from sequences, so that two workstations
-- saving at once both get one.
CREATE SEQUENCE IF NOT EXISTS cadccemp_sequence;
CREATE TABLE IF NOT EXISTS "CADCCEMP" (
  "CODCCEMP" integer PRIMARY KEY DEFAULT nextval('cadccemp_sequence'),
  "CODEMP"   integer,
  "NUMBANCO" varchar(3),
  "NUMAG"    varchar(6),
  "NUMCC"    varchar(20),
  "ENDERECO" varchar(80),
  "CIDADEAG" varchar(80),
  "UF"       varchar(2),
  "CEP"      varchar(10),
  "TEL1"     varchar(20),
  "TEL2"     varchar(20),
  "TEL3"     varchar(20)
);
CREATE SEQUENCE IF NOT EXISTS emp_refcomercial_sequence;
CREATE TABLE IF NOT EXISTS "EMP_REFCOMERCIAL" (
  "CODREF"      integer PRIMARY KEY DEFAULT nextval('emp_refcomercial_sequence'),
  "CODEMP"      integer,
  "NOMEREF"     varchar(80),
  "CONTATO"     varchar(80),
  "TEL1"        varchar(20),
  "TEL2"        varchar(20),
  "TEL3"        varchar(20),
  "OBSERVACOES" varchar(80),
  "ENDERECO"    varchar(80)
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

-- >>> interface permissions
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
-- <<< interface permissions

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

-- Tax-estimate rows, one per NCM or service code (the code as a number, as the published table has it).
CREATE TABLE IF NOT EXISTS "IBPTAX" (
  "CODIGO"          integer,
  "EX"              integer,
  "TABELA"          integer,
  "DESCRICAO"       text,
  "ALIQ_NAC"        float8,
  "ALIQ_IMP"        float8,
  "NUMERO_VERSAO"   varchar(20),
  "ALIQ_ESTADUAL"   float8,
  "ALIQ_MUNICIPAL"  float8,
  "VIGENCIA_INICIO" date,
  "VIGENCIA_FIM"    date,
  "CHAVE"           varchar(20),
  "FONTE"           varchar(100)
);
CREATE INDEX IF NOT EXISTS "IX_IBPTAX_CODIGO" ON "IBPTAX" ("CODIGO");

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
  "NOMEFANT" varchar(100),
  -- >>> finance: what the payables read of a supplier
  "RAZAOSOC" varchar(100), "RUA" varchar(100), "BAIRRO" varchar(80), "TEL" varchar(20), "TEL2" varchar(20),
  "TEL3" varchar(20)
  -- <<< finance
);

CREATE TABLE IF NOT EXISTS "CADGRUPO" (
  "CODGRUPO"  integer PRIMARY KEY,
  "DESCRICAO" varchar(60)
);

CREATE TABLE IF NOT EXISTS "CADFAMILIA" (
  "CODFAMILIA" integer PRIMARY KEY,
  "DESCRICAO"  varchar(60)
);

CREATE SEQUENCE IF NOT EXISTS cargo_sequence;
CREATE TABLE IF NOT EXISTS "CARGO" (
  "CODCARGO"  integer PRIMARY KEY DEFAULT nextval('cargo_sequence'),
  "DESCRICAO" varchar(60)
);

CREATE TABLE IF NOT EXISTS "CADVEND" (
  "CODVEND" integer PRIMARY KEY,
  "NOME"    varchar(60),
  -- >>> product and sale data access: supervisor of a subordinate seller
  "CODVEND_SUB" integer,
  -- <<< product and sale data access
  -- >>> finance: sellers as the receivables read them
  "INATIVO" boolean DEFAULT false, "P_COMISSAO" float8
  -- <<< finance
);

-- People: customers, suppliers, staff and others in one table; a row may be several kinds at once.
CREATE TABLE IF NOT EXISTS "CADCLI" (
  "CODCLI"   integer PRIMARY KEY DEFAULT nextval('cadcli_sequence'),
  "NOME"     varchar(100),
  -- >>> product and sale data access
  "RAZAOSOC" varchar(100),
  -- <<< product and sale data access
  -- >>> finance: what the instalment and cheque lookups read of a person
  "NOMEFANT" varchar(100),
  -- <<< finance
  "CPF" varchar(18), "RG" varchar(20), "IM" varchar(20), "TIPO_DOC" varchar(10), "CODIGO_INTERNO" numeric(15),
  "CLIENTE" boolean DEFAULT false, "FORNECEDOR" boolean DEFAULT false, "COLABORADOR" boolean DEFAULT false,
  "OUTRO" boolean DEFAULT false, "TIPO_PESSOA" varchar(40),
  "RUA" varchar(80), "NUMERO" varchar(10), "COMPLEMENTO" varchar(40), "BAIRRO" varchar(80), "CEP" varchar(10),
  "CODCIDADE" integer DEFAULT 0, "PAISES_BACEN" integer DEFAULT 1058, "CIDADE" varchar(40), "UF" varchar(2),
  "RUACOB" varchar(80), "BAIRROCOB" varchar(40), "CIDADECOB" varchar(40), "CEPCOB" varchar(10),
  "UFCOB" varchar(2), "COMPLEMENTOCOB" varchar(40), "TELCOB" varchar(17), "TEL2COB" varchar(17),
  "RUA_ENTREGA" varchar(80), "BAIRRO_ENTREGA" varchar(40), "CIDADE_ENTREGA" varchar(40),
  "CEP_ENTREGA" varchar(10), "UF_ENTREGA" varchar(2), "COMPLEMENTO_ENTREGA" varchar(40),
  "TEL_ENTREGA" varchar(17), "TEL2_ENTREGA" varchar(17), "ENDERECO_ENTREGA" text,
  "TEL" varchar(17), "TEL2" varchar(17), "TEL3" varchar(17), "EMAIL" varchar(1000), "CONTATO" varchar(40),
  "LIMITE_CREDITO" numeric(15,2), "CODFORMAPAGTO_CLI" integer, "DESC_CLI" numeric(15,2),
  "DIA_VCTO_MES_SUB" integer, "SET_VALOR" integer, "BOLETO_VALOR_DESCONTO" numeric(15,2) DEFAULT 0,
  "BOLETO_TIPO_DESCONTO" varchar(50), "NAO_CONTRIBUINTE_ICMS" boolean DEFAULT false,
  "RETEM_ISS" boolean DEFAULT false, "RETEM_INSS" boolean DEFAULT false, "EXPOSITOR" boolean DEFAULT false,
  "RAMO_ATIVIDADE" varchar(80), "CORRETOR" varchar(80), "DATA_ULTIMA_COMPRA" timestamp,
  "BLOQUEADO" boolean DEFAULT false, "DATA_BLOQUEADO" date, "DATA_CONSULTA_SCPC" date, "SCPC" text,
  "INATIVO" boolean DEFAULT false,
  "DATA_NASCIMENTO" date, "CONJUG" varchar(80), "NOME_PAI" varchar(80), "NOME_MAE" varchar(80),
  "CNH" varchar(20), "TRAB" varchar(80), "TEMPO_TRAB" varchar(40), "DATA_ADMISSAO" date, "DATA_DEMISSAO" date,
  "PIS" varchar(20), "CODCARGO" integer, "SALARIO" numeric(15,2), "INSALUBRIDADE" numeric(15,2),
  "TOTAL_SALARIO" numeric(15,2),
  "DADOS_ADIC" varchar(255), "DADOS_ADIC2" text, "INF_ADIC" text,
  "OBS1" varchar(80), "OBS2" varchar(80), "OBS3" varchar(80), "OBS4" varchar(80),
  "EMAIL_CLIENTE" varchar(100), "USUARIO" varchar(100), "SENHA" varchar(32),
  "OPERADOR" varchar(40), "DATA_OPERADOR" timestamp, "DATA_CAD" date
);
-- The people search looks for the typed text anywhere in these columns (in upper case, with or without
-- accents): trigram indexes keep it fast on large registers.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS "IX_CADCLI_CODCIDADE" ON "CADCLI" ("CODCIDADE");
CREATE INDEX IF NOT EXISTS "IX_CADCLI_CPF" ON "CADCLI" ((trim(translate("CPF", './-', ''))));
CREATE INDEX IF NOT EXISTS "IX_CADCLI_CPF_TRGM" ON "CADCLI" USING gin ((trim(translate("CPF", './-', ''))) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_NOME_TRGM" ON "CADCLI" USING gin (upper("NOME") gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_NOME_SA_TRGM" ON "CADCLI" USING gin (upper(sem_acentos("NOME")) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_RAZAOSOC_TRGM" ON "CADCLI" USING gin (upper("RAZAOSOC") gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_RAZAOSOC_SA_TRGM" ON "CADCLI" USING gin (upper(sem_acentos("RAZAOSOC")) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_RUA_TRGM" ON "CADCLI" USING gin (upper("RUA") gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_RUA_SA_TRGM" ON "CADCLI" USING gin (upper(sem_acentos("RUA")) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_EMAIL_TRGM" ON "CADCLI" USING gin (upper("EMAIL") gin_trgm_ops);
CREATE INDEX IF NOT EXISTS "IX_CADCLI_TEL_TRGM" ON "CADCLI" USING gin (upper("TEL") gin_trgm_ops);


-- The single row of general parameters; the key only lets the screen write the row back.
CREATE TABLE IF NOT EXISTS "PARAM_NF" (
  "CODPARAM" serial PRIMARY KEY,
  "MORA_DIA" float8,
  "MULTA_VCTO" float8,
  "TIPO_JUROS" bpchar(20),
  "DIAS_PROTESTO" int4,
  "QTDE_DIAS_MULTA_MORA" int4,
  "VALOR_MO" float8,
  "DATA_INICIAL" timestamp,
  "SALDO_INICIAL" float8,
  "P_FCP_SP" float8,
  "P_FCP_AC" float8,
  "P_FCP_AL" float8,
  "P_FCP_AP" float8,
  "P_FCP_BA" float8,
  "P_FCP_CE" float8,
  "P_FCP_DF" float8,
  "P_FCP_ES" float8,
  "P_FCP_GO" float8,
  "P_FCP_MA" float8,
  "P_FCP_MG" float8,
  "P_FCP_MT" float8,
  "P_FCP_MS" float8,
  "P_FCP_PA" float8,
  "P_FCP_PB" float8,
  "P_FCP_PE" float8,
  "P_FCP_PI" float8,
  "P_FCP_PR" float8,
  "P_FCP_RJ" float8,
  "P_FCP_RN" float8,
  "P_FCP_RO" float8,
  "P_FCP_RR" float8,
  "P_FCP_RS" float8,
  "P_FCP_SC" float8,
  "P_FCP_SE" float8,
  "P_FCP_TO" float8,
  "P_FCP_AM" float8,
  "P_ICMS_INTER_PART" float8,
  "ALIQ_CRED_ICMS" float8,
  "PERCENT_NF" float8,
  "CAM_IMG_PROD" bpchar(200),
  "CAM_IMG_VEIC" bpchar(200),
  "PERCENT_VENDA2" float8,
  "PERCENT_VENDA3" float8,
  "OS_SOLICITACAO" text,
  "USA_API_NOSKEL" bool,
  "USUARIO_API_NOSKEL" varchar(100),
  "SENHA_API_NOSKEL" varchar(500),
  "URL_API_NOSKEL" varchar(500),
  "P_OPERACIONAL" float8,
  "P_COMISSAO" float8,
  "NF" bpchar(10),
  "R0" float8,
  "R1" float8,
  "R2" float8,
  "R3" float8,
  "R4" float8,
  "R5" float8,
  "R6" float8,
  "R7" float8,
  "R8" float8,
  "R9" float8,
  "R10" float8,
  "R11" float8,
  "R12" float8,
  "P_CONTRATO_GERAL" float8,
  "P_CONTRATO_PRI_ALUG" float8,
  "CAMINHO_LOGO_R" bpchar(500),
  "CAMINHO_LOGO_F" bpchar(500),
  "ALIQ_ISS" float8,
  "ALIQ_ISS_2" float8,
  "PERCENT_VALOR_PED" float8,
  "PERCENT_REFU" float8,
  "SENHA_REFU" bpchar(20),
  "PERCENT_COMISSAO_INTERNA" float8,
  "PERCENT_IMPOSTOS" float8,
  "ALIQ_CRED_ICMS_2" float8,
  "VALOR_VISTA_PRAZO" bpchar(20),
  "META_VENDAS" float8,
  "CONTADOR_LOGIN" int8,
  "CONTADOR_PRINCIPAL" int8,
  "PERCENT_VENDA4" float8,
  "LIMITE_DIAS_CONSULTA_SCPC" int4,
  "P_DESC_VISTA_COMISSAO" float8 DEFAULT 0
);

-- CNPJ or CPF authorised to obtain the company's NF-e XML.
CREATE TABLE IF NOT EXISTS "AUT_XML" (
  "CNPJCPF" varchar(20) PRIMARY KEY
);

-- Number of the last bank remittance file of each account: one row per bank and account number (the
-- account's "NUMBANCO" and "NUMCC" as integers).
CREATE TABLE IF NOT EXISTS "AUX_N_SEQ_ARQUIVO_REMESSA" (
  "N_SEQ_ARQUIVO_REMESSA" integer,
  "N_BANCO" integer NOT NULL,
  "N_CONTA" bigint NOT NULL,
  PRIMARY KEY ("N_BANCO", "N_CONTA")
);

-- The NF-e documents the national distribution delivered to the company, with the last manifestation event
-- sent for each; a row with only "NSU" marks the last NSU the service reported.
-- >>> received documents
CREATE TABLE IF NOT EXISTS "MANIFESTACAO_DESTINATARIO" (
  "ID_MANIFESTACAO_DESTINATARIO" serial PRIMARY KEY,
  "CH_DFE"          varchar(50),
  "CNPJCPF"         varchar(20),
  "NOME"            varchar(60),
  "IE"              varchar(14),
  "DH_EMI"          timestamp,
  "TP_NF"           varchar(20),
  "V_NF"            float8,
  "DIG_VAL"         text,
  "DH_RECBTO"       timestamp,
  "N_PROT"          varchar(100),
  "C_SIT_DFE"       varchar(20),
  "C_ORGAO"         integer,
  "C_STAT"          integer,
  "MOTIVO"          varchar(100),
  "TP_EVENTO"       varchar(20),
  "EVENTO"          varchar(100),
  "N_SEQ_EVENTO"    integer,
  "EMAIL"           varchar(200),
  "DH_REG_EVENTO"   timestamp,
  "NSU"             bigint
);
CREATE INDEX IF NOT EXISTS "IX_MANIFESTACAO_DESTINATARIO_CH_DFE" ON "MANIFESTACAO_DESTINATARIO" ("CH_DFE");
-- <<< received documents

CREATE TABLE IF NOT EXISTS "ESTOQUE_LOCALIDADE" (
  "ID_ESTOQUE_LOCALIDADE" serial PRIMARY KEY,
  "DESCRICAO_LOCALIDADE"  varchar(60)
);

-- The cities a seller covers (one row per pair) and the sellers who attend a customer (one row per link).
CREATE TABLE IF NOT EXISTS "ITEM_CIDADE_VEND" (
  "CODVEND"       integer,
  "CODCIDADE"     integer,
  "NOME_VENDEDOR" varchar(100)
);

CREATE TABLE IF NOT EXISTS "ITEM_CLIENTE_VEND" (
  "ID_ITEM_CLIENTE_VEND" serial PRIMARY KEY,
  "CODVEND"      integer,
  "CODCLI"       integer,
  "NOME_CLIENTE" varchar(100),
  "CPF_CNPJ"     varchar(18)
);
CREATE INDEX IF NOT EXISTS "IX_ITEM_CLIENTE_VEND_CODCLI" ON "ITEM_CLIENTE_VEND" ("CODCLI");

-- A person's bank accounts, commercial references and vehicles (animals in the pet-shop layout), with the
-- vehicles' brands and pictures (only the file's path is kept).
CREATE TABLE IF NOT EXISTS "CADCCCLI" (
  "CODCCCLI" serial PRIMARY KEY, "CODCLI" integer, "NUMBANCO" varchar(10), "NUMAG" varchar(20),
  "NUMCC" varchar(30), "ENDERECO" varchar(100), "CIDADEAG" varchar(40), "UF" varchar(2), "CEP" varchar(10),
  "TEL1" varchar(17), "TEL2" varchar(17), "TEL3" varchar(17)
);
CREATE TABLE IF NOT EXISTS "REFCOMERCIAL" (
  "CODREF" serial PRIMARY KEY, "CODCLI" integer, "NOMEREF" varchar(80), "CONTATO" varchar(40),
  "TEL1" varchar(17), "TEL2" varchar(17), "TEL3" varchar(17), "OBSERVACOES" text, "ENDERECO" varchar(100)
);
CREATE TABLE IF NOT EXISTS "VEICULO_MARCA" (
  "CODMARCA" serial PRIMARY KEY, "DESCRICAO_MARCA" varchar(100)
);
CREATE TABLE IF NOT EXISTS "CADVEICULO" (
  "CODVEICULO" serial PRIMARY KEY, "CODCLI" integer, "MODELO" varchar(40), "PLACA" varchar(8),
  "NMOTOR" varchar(40), "ANOMODELO" varchar(9), "COR" varchar(40), "NCHASSI" varchar(40), "CODMARCA" integer,
  "COMBUSTIVEL" varchar(20), "RENAVAM" varchar(20), "OBS_VEICULO" text,
  "REVISAO_DATA" date, "REVISAO_KM" numeric(15,2), "OLEO_DATA" date, "OLEO_KM" numeric(15,2),
  "FILTRO_DATA" date, "FILTRO_KM" numeric(15,2), "CORREIA_DATA_ATUAL" date, "CORREIA_KM_ATUAL" numeric(15,2),
  "CORREIA_DATA_PROXIMA" date, "CORREIA_KM_PROXIMA" numeric(15,2), "INATIVO" boolean DEFAULT false
);
CREATE INDEX IF NOT EXISTS "IX_CADVEICULO_CODCLI" ON "CADVEICULO" ("CODCLI");
CREATE TABLE IF NOT EXISTS "IMAGEM_VEICULO" (
  "ID_IMAGEM_VEICULO" serial PRIMARY KEY, "CODCLI" integer, "CODVEICULO" integer, "DESCRICAO" text
);

-- >>> product and sale data access: products, compositions, stock per location, stock log, labels
CREATE TABLE IF NOT EXISTS "CADPROD" (
  "CODPROD"   serial PRIMARY KEY,
  "DESCRICAO" varchar(120),
  "VALORF"    double precision,
  "NUMCFOP"   varchar(5),
  "ST"        varchar(4),
  "NCM"       varchar(8),
  "UNIDADE"   varchar(6),
  "COD_BARRA" varchar(60), "COD_BARRA_VENDA" varchar(22), "COD_BARRA_GTIN" varchar(50),
  "REFERENCIA" varchar(20), "REF_CODFORN" varchar(60),
  "CODGRUPO" integer, "CODCLASSE" integer, "CODSUBCLASSE" integer, "CODFAMILIA" integer,
  "COMPLEMENTO" varchar(500), "VALIDADE" integer, "QTDE_VOL" double precision,
  "DATA_CAD" timestamp, "DATA_ULTIMA_COMPRA" timestamp, "DATA_ULTIMA_VENDA" timestamp,
  "OPERADOR" varchar(40), "DATA_OPERADOR" timestamp,
  -- prices, costs and margins
  "VALOR" double precision, "VALORFV" double precision,
  "VALOR_ULTIMA_COMPRA" double precision, "VALOR_ULTIMA_VENDA" double precision,
  "VALOR_CUSTO_MEDIO" double precision, "VALOR_CUSTO_REAL" double precision,
  "PERCENT_LUCRO_MIN" double precision, "PERCENT_LUCRO_MAX" double precision,
  "VLR_LOCACAO_PROD" double precision, "VALOR_PROMOCAO" double precision,
  "VALOR_CONS" double precision, "VALOR_CONS_P" double precision,
  "VALORF2" double precision, "VALORF3" double precision, "VALORF4" double precision,
  "VALORF5" double precision, "VALORF6" double precision, "VALOR_FINAL" double precision,
  "P_V1" double precision, "P_V2" double precision, "P_V3" double precision,
  "P_V4" double precision, "P_V5" double precision, "P_V6" double precision,
  "FATOR_MULTI" integer, "FATOR_PMPF" float8 NOT NULL DEFAULT 0,
  -- taxes of the home state
  "ALIQIPI" double precision, "ALIQICMS" double precision, "ICMS_ST_CONVERSAO" double precision,
  "IVA_ST" double precision, "IVA_ST_DESC" double precision, "CALC_IVA" double precision,
  "CPRODANP" varchar(20), "CEST" varchar(10), "MONOFASICO" boolean DEFAULT false,
  "RETEM_ISS" boolean DEFAULT false, "NF_C_S_PROD" boolean DEFAULT false,
  -- stock
  "ESTOQUE" numeric(15,4) DEFAULT 0, "ESTOQUE_CONT" numeric(15,4) DEFAULT 0,
  "ESTOQUEMIN" double precision, "ESTOQUEMAX" double precision, "LOCAL" varchar(60),
  "CONTROLA_ESTOQUE" boolean DEFAULT true, "HIST_ESTOQUE" text,
  -- other data of the register
  "IMAGEM" bytea, "PROD_INATIVO" boolean DEFAULT false, "CODCLI" integer, "CODFORN" integer,
  "MONTADORA" varchar(60), "VEICULOS_APLICADOS" text, "TIPO_REFEICAO" varchar(60),
  "ORIGEM_PROD" varchar(20), "GARANTIA" integer, "CODIGO_CA" varchar(20),
  "PESO_LIQUIDO" double precision, "PESO_BRUTO" double precision,
  "PROMOCAO" boolean DEFAULT false, "PROMOCAO_DO_DIA" boolean DEFAULT false,
  "IMPORTA_VALOR_2_3" boolean DEFAULT false, "IMPORTA" boolean DEFAULT false,
  "DESC_QTDE_MIN" double precision, "DESC_PERCENT" double precision,
  "PORCENTCOMISSAO" double precision, "P_COMISSAO_SUB" double precision, "P_COMISSAO_SUP" double precision,
  "DADOS_ADIC_PROD" text, "QTDE_EMBALAGEM" float8,
  "EXIBIR_NOSKEL_APP" boolean DEFAULT false, "ID_PRODUTO_NOSKEL_APP" integer,
  "PLACA" varchar(10), "CHASSI" varchar(30), "RENAVAM" varchar(20), "ANO_MODELO" varchar(10),
  "COMBUSTIVEL" varchar(20), "COR" varchar(30), "AIRBAG" boolean, "ALARME" boolean, "AR_CONDIC" boolean,
  "CD" boolean, "DIRECAO" boolean, "TRAVA" boolean, "VIDRO" boolean, "RODA" boolean,
  "DATA_VISTORIA" timestamp, "VISTORIADOR" varchar(60), "OBS" text
);

-- Prices and rates of the 26 states other than the home state "SP".
DO $$
DECLARE uf text;
BEGIN
  FOREACH uf IN ARRAY ARRAY['AC', 'AL', 'AP', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MG', 'MT', 'MS', 'PA', 'PB', 'PE', 'PI', 'PR', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC', 'SE', 'TO', 'AM'] LOOP
    EXECUTE format('ALTER TABLE "CADPROD" ADD COLUMN IF NOT EXISTS %I double precision, '
                   'ADD COLUMN IF NOT EXISTS %I double precision, ADD COLUMN IF NOT EXISTS %I double precision, '
                   'ADD COLUMN IF NOT EXISTS %I double precision, ADD COLUMN IF NOT EXISTS %I double precision, '
                   'ADD COLUMN IF NOT EXISTS %I double precision',
                   'VALORF_' || uf, 'VALORFV_' || uf, 'ALIQ_ICMS_' || uf, 'IVA_' || uf, 'DESC_IVA_' || uf,
                   'CALC_IVA_' || uf);
  END LOOP;
END
$$;

CREATE TABLE IF NOT EXISTS "CADPROD_COMP" (
  "CODPROD_COMP"  serial PRIMARY KEY,
  "CODPROD_ACAB"  integer,
  "CODPROD_SUPR"  integer,
  "N_ITEM"        integer,
  "QTDE_UNIT"     double precision,
  "VALOR_VENDA"   double precision,
  "OPERADOR"      varchar(40),
  "DATA_OPERADOR" timestamp
);

CREATE TABLE IF NOT EXISTS "CADPROD_COMP_SUB" (
  "CODPROD_COMP_SUB" serial PRIMARY KEY,
  "CODPROD_ACAB"     integer,
  "CODPROD_SUPR"     integer,
  "CODPROD_ACAB_SUB" integer,
  "N_ITEM"           integer,
  "QTDE_UNIT"        double precision
);

-- One row per product and location: concurrent first moves at a location meet on this key.
CREATE TABLE IF NOT EXISTS "ESTOQUE_PRODUTO" (
  "ID_ESTOQUE_PRODUTO"    serial PRIMARY KEY,
  "ID_ESTOQUE_LOCALIDADE" integer NOT NULL,
  "ID_PRODUTO"            integer NOT NULL,
  "QTDE"                  numeric(15,4) DEFAULT 0,
  "HISTORICO"             text,
  "QTDE_MINIMA"           numeric(15,4) DEFAULT 0,
  CONSTRAINT "UK_ESTOQUE_PRODUTO" UNIQUE ("ID_PRODUTO", "ID_ESTOQUE_LOCALIDADE")
);

CREATE TABLE IF NOT EXISTS log_produto (
  id_log_produto                   serial PRIMARY KEY,
  data                             timestamp,
  operador                         varchar(40),
  tipo_crud                        integer,
  origem                           varchar(40),
  id_origem                        integer,
  id_estoque_localidade            integer,
  qtde                             numeric(15,4),
  qtde_estoque_localidade          numeric(15,4),
  qtde_estoque_principal           numeric(15,4),
  qtde_estoque_anterior_localidade numeric(15,4),
  qtde_estoque_anterior_principal  numeric(15,4),
  id_produto                       integer
);

CREATE TABLE IF NOT EXISTS "AUX_ETIQUETA" (
  "ID_ETIQUETA" serial PRIMARY KEY,
  "CODPROD"     integer,
  "DESCRICAO"   varchar(120),
  "VALORF"      double precision,
  "COD_BARRA"   varchar(60),
  "QTDE"        integer
);
-- <<< product and sale data access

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

CREATE TABLE IF NOT EXISTS "CADCLASSE" ("CODCLASSE" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS "CADSUBCLASSE" ("CODSUBCLASSE" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS precificacao (id serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS produto_precificacao (id serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADTIPOREF" ("CODTIPOREF" integer PRIMARY KEY);
-- >>> finance: the service-order and quote columns the instalment lookups read
CREATE TABLE IF NOT EXISTS "SERVICOS" ("CODSERV" integer PRIMARY KEY, "CODCLI" integer, "CODVEND" integer,
  "SOLICITANTE" varchar(100), "DESC_SERVICOS" text);
-- <<< finance
CREATE TABLE IF NOT EXISTS "SERVITEMVENDA" ("ID_SERVITEMVENDA" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "SERVITEM" ("ID_SERVITEM" serial PRIMARY KEY);
-- >>> product and sale data access: sales and their items, bonus ranges, properties, cash entries
CREATE TABLE IF NOT EXISTS "VENDAS" (
  "CODVENDA" integer PRIMARY KEY DEFAULT nextval('saidas_sequence'),
  "CODCLI" integer, "CODVEND" integer, "CODFORN" integer, "CODTRANSP" integer, "CODDEPTO" integer,
  "CODCOBRADOR" integer, "NOME_EMPRESA" varchar(100), "NOME_CLI_VENDA" varchar(100), "CPF_VENDA" varchar(18),
  "MSG_CLI" text,
  "DATA" timestamp, "DATANF" timestamp, "DATA_OPERADOR" timestamp, "OPERADOR" varchar(40),
  "DATAINI" timestamp, "DATAFIM" timestamp, "DATA_ENTREGA" date, "DATA_EMAIL" timestamp,
  "VCTO_DUPLICATA" timestamp,
  "ENTRADA_SAIDA" varchar(10), "CODCFOP" integer, "NUMCFOP" varchar(5), "CODORC" integer, "CODSERV" integer,
  "N_PEDIDO" varchar(20), "N_PED_CLI" varchar(60), "NUM_PEDIDO_CLIENTE_VENDA" varchar(60),
  "CODFECHAMENTO" integer, "CODVEICULO" integer, "PLACA_DESC_VEIC" varchar(200), "ID_ROTA" integer,
  "ID_ESTOQUE_LOCALIDADE" integer, "N_PRESENCAS" integer, "N_REV" integer,
  "SUBTOTAL" double precision, "DESCONTO" double precision, "DESCVALOR" double precision,
  "P_ACRESCIMO" double precision, "TOTAL" double precision, "VALORFRETE" double precision,
  "VALORSEGURO" double precision, "DESPESASACES" double precision, "VALOR_COMISSAO" double precision,
  "VF" double precision, "VALOR_PAGO" double precision, "VALOR_TROCO" double precision,
  "BASEICMS" double precision, "VALORICMS" double precision, "BASEICMS_SUBST" double precision,
  "VALORICMS_SUBST" double precision, "IPI" double precision, "VALORPIS" double precision,
  "VALORCOFINS" double precision, "BASEISS" double precision, "VALORISS" double precision,
  "TOTALISS" double precision, "BASE_INSS" double precision, "VALOR_INSS" double precision,
  "CALC_PIS" boolean, "CALC_ISS" boolean, "CALC_INSS" boolean,
  "TOT_VBC_IBS" numeric(15,2) DEFAULT 0, "TOT_V_IBS" numeric(15,2) DEFAULT 0,
  "TOT_V_IBS_DESON" numeric(15,2) DEFAULT 0, "TOT_VBC_CBS" numeric(15,2) DEFAULT 0,
  "TOT_V_CBS" numeric(15,2) DEFAULT 0, "TOT_V_CBS_DESON" numeric(15,2) DEFAULT 0,
  "TOT_VBC_IS" numeric(15,2) DEFAULT 0, "TOT_V_IS" numeric(15,2) DEFAULT 0, "IND_TRIBUTACAO_REFORMA" smallint,
  "CODFORMAPAGTO" integer, "PARCELA" integer, "N_PARC" integer, "AV" varchar(10), "AP" varchar(10),
  "TIPOPAGTO" varchar(30), "TIPORECTO" varchar(30), "DIAVCTO" integer, "VALOR_VISTA_PRAZO" varchar(20),
  "FINANCEIRO_EFETIVADO" boolean DEFAULT false, "PAGTOTOTALEFETIVADO" varchar(1), "PAGTOCOMISSAO" varchar(1),
  "FRETECONTA" varchar(20), "FRETEINCLUSO" varchar(10), "PLACA" varchar(10), "UF" varchar(2),
  "CODCIDADE" integer, "QTDE" double precision, "ESPECIE" varchar(60), "MARCA" varchar(60),
  "NUMERACAO" varchar(60), "PESOB" double precision, "PESOL" double precision, "TOTAL_PESOL" double precision,
  "NF" integer, "NF_2" varchar(10), "NF_FORM" varchar(10), "NFS" varchar(10), "NUM_CF" varchar(10),
  "CNF" varchar(10), "CNFC" varchar(10), "CHAVE" varchar(100), "CHAVE_REF" varchar(100),
  "REF_CHAVE" varchar(100), "FINALIDADE_NFE" varchar(50), "IND_FINAL" varchar(50), "IND_PRES" varchar(50),
  "IND_INTERMED" varchar(50), "CODINDINTERMED" integer, "TIPO_ENV" varchar(50), "MODELO_DF" varchar(10),
  "STATUS_NF" varchar(255), "STATUS_COD_ENV" varchar(255), "STATUS_COD_RET" varchar(255),
  "STATUS_NF_REC" varchar(255), "STATUS_NF_ENV" varchar(255), "NF_REC" varchar(50), "NF_PROT" varchar(50),
  "NFCE_PROT" varchar(50), "DATA_NF_RECTO" timestamp, "JUSTIFICATIVA" varchar(200), "MOTIVO" varchar(255),
  "COM_NF" boolean, "DADOSADIC" varchar(5000), "OBS_VENDAS" text,
  "IDLOTE_CCE" integer, "NSEQEVENTO_CCE" integer, "CSTAT_CCE" integer, "XCORRECAO_CCE" varchar(1000),
  "XMOTIVO_CCE" varchar(255), "DHREGEVENTO_CCE" timestamp,
  "N_CFE" integer, "DATA_CFE" timestamp, "C_STAT_CFE" integer, "X_MOTIVO_CFE" varchar(255),
  "CHAVE_CFE" varchar(100), "CHAVE_CFE_CAN" varchar(100),
  "DESC_SERV" text, "N_FATURA" integer,
  "SAIDA_GRUPO" boolean DEFAULT false, "COD_SAIDA_NF_GRUPO" text, "ESTOQUE_NF_GRUPO" boolean DEFAULT false,
  "SOMENTE_NF" boolean DEFAULT false, "ESTOQUE" boolean, "DELETADO" boolean DEFAULT false,
  -- >>> finance: the sale marks the receivables search reads
  "SUBSTITUTO" boolean DEFAULT false, "QUITADO" boolean DEFAULT false, "CARTORIO" boolean DEFAULT false,
  "CONTRATO_METRAGEM" double precision
  -- <<< finance
);

CREATE TABLE IF NOT EXISTS "ITEMVENDA" (
  "ID_ITEMVENDA" integer PRIMARY KEY DEFAULT nextval('itemvenda_sequence'),
  "CODVENDA" integer, "N_ITEM" integer, "CODPROD" integer, "CODPROD_COMP" integer,
  "CODPROD_CLIENTE" varchar(60), "CODORCIMP" integer, "CODCOMPRA" integer, "NUM_PEDIDO_COMPRA" varchar(15),
  "NUM_ITEM_PEDIDO_COMPRA" integer,
  "DESC_ITEM" varchar(500), "COMPLEMENTO" text, "DADOS_ADIC_NFE" text, "UNIDADE" varchar(10),
  "NCM_ITEM" varchar(8), "COD_BARRA" varchar(60), "VASILHAME" varchar(10), "LARG_CM" double precision,
  "ALT_CM" double precision,
  "TIPO_VENDA" varchar(20), "SOMA_VALOR_ITEM" boolean,
  "ITEMVEN_QTDE" numeric(15,4), "ITEMVEN_PRECO" numeric(15,5), "QTDE_KG" double precision,
  "DIVISOR" double precision, "V_PROD" numeric(15,2) NOT NULL DEFAULT 0, "V_DESC" double precision,
  "V_ACRESCIMO" double precision, "VALOR_FRETE" double precision, "VALOR_VISTA" double precision,
  "VALOR_PED" double precision, "TOTAL_CUSTO" double precision, "COMISSAO" double precision,
  "ESTOQUE_SAIDA" double precision,
  "NUMCFOP" varchar(5), "SIT_TRIB" varchar(3), "ICMS_ORIG_ITEM" varchar(2), "PERCENTICMS" double precision,
  "PERCENTREDICMS" double precision, "VL_BASE_ICMS" double precision, "PERCENTICMS_SUBST" double precision,
  "IVA" double precision, "IVADESC" double precision, "IVAST" double precision, "IVASTDESC" double precision,
  "PERCENT_CALC_IVA" double precision, "ITEM_FATOR_PMPF" float8 NOT NULL DEFAULT 0,
  "PERCENTIPI" double precision, "BASEIPI" double precision, "CST_IPI" varchar(2),
  "PERCENTPIS" double precision, "CST_PIS" varchar(2), "PERCENTCOFINS" double precision,
  "CST_COFINS" varchar(2), "PERCENTISS" double precision, "PERCENT_BASE_ISS" double precision,
  "PERCENT_INSS" double precision, "PERCENT_BASE_INSS" double precision,
  "CST_IBS_CBS" varchar(3), "COD_CLASSTRIB" varchar(6), "ID_CLASSTRIB" integer,
  "VBC_IBS" numeric(15,2) DEFAULT 0, "V_IBS" numeric(15,2) DEFAULT 0, "V_IBS_DESON" numeric(15,2) DEFAULT 0,
  "VBC_CBS" numeric(15,2) DEFAULT 0, "V_CBS" numeric(15,2) DEFAULT 0, "V_CBS_DESON" numeric(15,2) DEFAULT 0,
  "VBC_IS" numeric(15,2) DEFAULT 0, "V_IS" numeric(15,2) DEFAULT 0,
  "ALIQ_IBS" numeric(10,4) DEFAULT 0, "P_REDUCAO_IBS" numeric(10,4) DEFAULT 0,
  "QBC_IBS_ADREM" numeric(15,4) DEFAULT 0, "ALIQ_IBS_ADREM" numeric(15,4) DEFAULT 0,
  "ALIQ_CBS" numeric(10,4) DEFAULT 0, "P_REDUCAO_CBS" numeric(10,4) DEFAULT 0,
  "QBC_CBS_ADREM" numeric(15,4) DEFAULT 0, "ALIQ_CBS_ADREM" numeric(15,4) DEFAULT 0,
  "ALIQ_IS" numeric(10,4) DEFAULT 0
);

CREATE TABLE IF NOT EXISTS "BONIFICACAO" (
  "CODBONIFICACAO" serial PRIMARY KEY,
  "INDICE_MIN"     double precision,
  "INDICE_MAX"     double precision,
  "P_DESCONTO"     double precision
);

CREATE TABLE IF NOT EXISTS "CADIMOVEL" (
  "CODIMOVEL"   serial PRIMARY KEY,
  "CODCIDADE"   integer,
  "DESCRICAO"   varchar(100),
  "ENDERECO"    varchar(100),
  "NUMERO"      varchar(10),
  "BAIRRO"      varchar(60),
  "CEP"         varchar(10),
  "MATRICULA"   varchar(30),
  "COD_OBRA"    varchar(30),
  "ART"         varchar(30)
);

-- Room consumptions of the receptions of the lodging edition, as the CF-e check reads them.
CREATE TABLE IF NOT EXISTS "CONSUMO_AP" (
  "ID_CONSUMO_AP" serial PRIMARY KEY,
  "CODRECEPCAO"   integer,
  "CODPROD"       integer,
  "QTDE"          numeric(15,4),
  "VLRUNITARIO"   double precision,
  "COMPLEMENTO"   text
);
-- <<< product and sale data access
-- >>> sale totals: the header's amounts and percentages and the items' money as exact numerics (unscaled,
-- so a value keeps the decimals it was written with)
ALTER TABLE "VENDAS" ALTER COLUMN "SUBTOTAL" TYPE numeric, ALTER COLUMN "DESCVALOR" TYPE numeric,
  ALTER COLUMN "TOTAL" TYPE numeric, ALTER COLUMN "VALORFRETE" TYPE numeric,
  ALTER COLUMN "VALORSEGURO" TYPE numeric, ALTER COLUMN "DESPESASACES" TYPE numeric,
  ALTER COLUMN "VALOR_PAGO" TYPE numeric, ALTER COLUMN "VALOR_TROCO" TYPE numeric,
  ALTER COLUMN "BASEICMS" TYPE numeric, ALTER COLUMN "VALORICMS" TYPE numeric,
  ALTER COLUMN "BASEICMS_SUBST" TYPE numeric, ALTER COLUMN "VALORICMS_SUBST" TYPE numeric,
  ALTER COLUMN "IPI" TYPE numeric, ALTER COLUMN "VALORPIS" TYPE numeric,
  ALTER COLUMN "VALORCOFINS" TYPE numeric, ALTER COLUMN "DESCONTO" TYPE numeric,
  ALTER COLUMN "P_ACRESCIMO" TYPE numeric;
ALTER TABLE "ITEMVENDA" ALTER COLUMN "V_ACRESCIMO" TYPE numeric, ALTER COLUMN "V_DESC" TYPE numeric,
  ALTER COLUMN "VALOR_FRETE" TYPE numeric, ALTER COLUMN "TOTAL_CUSTO" TYPE numeric;
-- <<< sale totals
CREATE TABLE IF NOT EXISTS rotas (id_rota serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS rotas_cidades (id_rota_cidade serial PRIMARY KEY, id_rota integer);
-- >>> delivery routes: a route's name and cities; a route goes with its cities, and one that sales name stays
ALTER TABLE rotas ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE rotas_cidades ADD COLUMN IF NOT EXISTS id_cidade integer;
CREATE INDEX IF NOT EXISTS ix_rotas_cidades_id_rota ON rotas_cidades (id_rota);
CREATE INDEX IF NOT EXISTS "IX_VENDAS_ID_ROTA" ON "VENDAS" ("ID_ROTA");
-- It reads the sales and removes the cities as the schema's owner: the route register's right to delete
-- routes is all it takes.
CREATE OR REPLACE FUNCTION talvex_rotas_exclusao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public."VENDAS" v WHERE v."ID_ROTA" = OLD.id_rota) THEN
    RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = format('A rota %s está informada em vendas e não '
      'pode ser excluída. Troque a rota dessas vendas antes de excluí-la.', coalesce(OLD.descricao, ''));
  END IF;
  DELETE FROM public.rotas_cidades WHERE id_rota = OLD.id_rota;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS tg_rotas_exclusao ON rotas;
CREATE TRIGGER tg_rotas_exclusao BEFORE DELETE ON rotas
  FOR EACH ROW EXECUTE FUNCTION talvex_rotas_exclusao();
-- <<< delivery routes
CREATE TABLE IF NOT EXISTS "COMPRAS" ("CODCOMPRA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMCOMPRA" ("CODITEMCOMPRA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "PEDIDO_COMPRA" ("CODPEDIDO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMPEDIDO_COMPRA" ("CODITEMPEDIDO" integer PRIMARY KEY);
-- >>> quotes: one number source for both quote generations and the copy of a quote; the numbers of the
-- earlier scheme that a desk frees when a new quote is abandoned
CREATE SEQUENCE IF NOT EXISTS orc_sequence;
CREATE SEQUENCE IF NOT EXISTS itemorc_id_sequence;
CREATE TABLE IF NOT EXISTS "AUX_CODORC" ("AUXCODORC" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ORC" (
  "CODVENDA" integer DEFAULT nextval('orc_sequence') CONSTRAINT "PK_ORC" PRIMARY KEY,
  "CODORC" integer, "CODCLI" integer, "DATA" timestamp, "PARCELA" integer, "AV" integer, "AP" integer,
  "DESCONTO" double precision, "DESCVALOR" double precision, "SUBTOTAL" double precision,
  "TOTAL" double precision, "TIPOPAGTO" varchar(50), "CODFORMAPAGTO" integer, "STATUS" varchar(50),
  "DATA_FIN" timestamp, "DATA_FINALIZADO" timestamp, "TIPO_FRETE" varchar(3), "OBS" varchar(5000),
  "CODVEND" integer, "CODCOBRADOR" integer, "COMPRADOR" varchar(100), "SOLICITANTE" varchar(100),
  "DESC_PRAZO_ENTREGA" varchar(200), "DESC_PRAZO_VALIDADE" varchar(100), "NUM_PEDIDO" integer,
  "REV_CONS" varchar(20), "NF_C_S" boolean DEFAULT false, "NUMCFOP" varchar(5), "NOME_EMPRESA" varchar(100),
  "ID_ESTOQUE_LOCALIDADE" integer, "DELETADO" boolean DEFAULT false, "FATURADO" boolean DEFAULT false,
  "JUSTIFICATIVA" varchar(200), "CODTRANSP" integer, "IPI" double precision, "VALORFRETE" double precision,
  "CODCIDADE" integer, "VALOR_VISTA_PRAZO" varchar(20), "PERCENT_VENDA" varchar(5), "NOME_ORC" varchar(80),
  "TEL_ORC" varchar(17), "TEL_ORC_2" varchar(17), "EMAIL_ORC" varchar(80), "CIDADE_ORC" varchar(80),
  "UF_ORC" varchar(2), "ANO_MODELO_ORC" varchar(9), "PLACA_ORC" varchar(8), "CODVEICULO" integer,
  "PLACA_CLI" varchar(8), "KM" integer, "CODDEPTO" integer, "N_REV" integer, "DATA_REVISAO" timestamp,
  "N_SERIE" integer, "DATA_VALIDADE" timestamp, "MODELO_ORC" integer, "DIAVCTO" integer,
  "APLICA_P2" boolean DEFAULT false, "APLICA_P3" boolean DEFAULT false, "APLICA_P4" boolean DEFAULT false,
  "CAMINHO_APRESENTACAO" varchar(200), "TEXTO_FIXO" text, "RUA_ENTREGA_ORC" varchar(100),
  "COMPLEMENTO_ENTREGA_ORC" varchar(100), "BAIRRO_ENTREGA_ORC" varchar(100), "CIDADE_ENTREGA_ORC" varchar(100),
  "CEP_ENTREGA_ORC" varchar(100), "UF_ENTREGA_ORC" varchar(2), "TEL_ENTREGA_ORC" varchar(100),
  "TEL2_ENTREGA_ORC" varchar(100)
);
-- An item whose kind stays empty counts in no total: a new item is a sale unless it is marked otherwise.
CREATE TABLE IF NOT EXISTS "ITEMORC" (
  "ID_ITEMORC" integer DEFAULT nextval('itemorc_id_sequence'),
  "CODITEMORC" integer, "CODORC" integer, "CODVENDA" integer, "N_ITEM" integer, "CODPROD" integer,
  "DESCRICAO" varchar(100), "ITEMVEN_QTDE" numeric(15,4), "ITEMVEN_PRECO" numeric(15,5), "UN" varchar(2),
  "CALC_VOL" boolean DEFAULT false, "TIPO_VENDA" varchar(20) DEFAULT 'Venda', "VALOR_VISTA" double precision,
  "VALOR_FINAL_ITEM" double precision, "VALOR_PED" double precision, "REFERENCIA_ITEM" varchar(10),
  "NUMCFOP" varchar(5), "SIT_TRIB" varchar(3), "PERCENTICMS" double precision, "STPEDIDO" varchar(50),
  "OBS" varchar(500), "DESC_ITEM" varchar(500), "CODPROD_COMP" integer, "COMPLEMENTO" text,
  "TEMPO_GARANTIA" varchar(50), "DESCRICAO_GRUPO" varchar(100), "DESCRICAO_ITEM_ORC" text,
  "COMPLEMENTO_ITEMORC" text, "UNID" varchar(10)
);
-- The item's key as the database gives it (older databases get the column from the upkeep, filled row by row).
CREATE UNIQUE INDEX IF NOT EXISTS "UK_ITEMORC_ID_ITEMORC" ON "ITEMORC" ("ID_ITEMORC");
CREATE INDEX IF NOT EXISTS "IX_ITEMORC_CODVENDA" ON "ITEMORC" ("CODVENDA");
-- <<< quotes
-- >>> older quote screens: the columns the older quote entry and search read and write (a database made before
-- them gets them from the upkeep)
ALTER TABLE "ORC" ADD COLUMN IF NOT EXISTS "SUBTOTAL" double precision,
  ADD COLUMN IF NOT EXISTS "DESCONTO" double precision, ADD COLUMN IF NOT EXISTS "AV" integer,
  ADD COLUMN IF NOT EXISTS "AP" integer, ADD COLUMN IF NOT EXISTS "TIPO_FRETE" varchar(3),
  ADD COLUMN IF NOT EXISTS "OBS" varchar(5000), ADD COLUMN IF NOT EXISTS "SOLICITANTE" varchar(100),
  ADD COLUMN IF NOT EXISTS "DESC_PRAZO_ENTREGA" varchar(200), ADD COLUMN IF NOT EXISTS "DESC_PRAZO_VALIDADE" varchar(100),
  ADD COLUMN IF NOT EXISTS "VALOR_VISTA_PRAZO" varchar(20), ADD COLUMN IF NOT EXISTS "PERCENT_VENDA" varchar(5),
  ADD COLUMN IF NOT EXISTS "NOME_ORC" varchar(80), ADD COLUMN IF NOT EXISTS "TEL_ORC" varchar(17),
  ADD COLUMN IF NOT EXISTS "TEL_ORC_2" varchar(17), ADD COLUMN IF NOT EXISTS "EMAIL_ORC" varchar(80),
  ADD COLUMN IF NOT EXISTS "CIDADE_ORC" varchar(80), ADD COLUMN IF NOT EXISTS "UF_ORC" varchar(2),
  ADD COLUMN IF NOT EXISTS "ANO_MODELO_ORC" varchar(9), ADD COLUMN IF NOT EXISTS "PLACA_ORC" varchar(8),
  ADD COLUMN IF NOT EXISTS "CODVEICULO" integer, ADD COLUMN IF NOT EXISTS "PLACA_CLI" varchar(8),
  ADD COLUMN IF NOT EXISTS "KM" integer;
ALTER TABLE "ITEMORC" ADD COLUMN IF NOT EXISTS "DESC_ITEM" varchar(500),
  ADD COLUMN IF NOT EXISTS "CODPROD_COMP" integer, ADD COLUMN IF NOT EXISTS "TEMPO_GARANTIA" varchar(50),
  ADD COLUMN IF NOT EXISTS "STPEDIDO" varchar(50), ADD COLUMN IF NOT EXISTS "TIPO_VENDA" varchar(20) DEFAULT 'Venda';
-- <<< older quote screens
-- >>> production orders
CREATE TABLE IF NOT EXISTS "ORDPROD" ("CODORDPROD" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMORDPROD" ("CODITEMORDPROD" integer PRIMARY KEY);
CREATE SEQUENCE IF NOT EXISTS ordprod_sequence;
CREATE SEQUENCE IF NOT EXISTS itemordprod_sequence;
CREATE SEQUENCE IF NOT EXISTS roteiro_ordprod_sequence;
CREATE SEQUENCE IF NOT EXISTS maquinas_ordprod_sequence;
ALTER TABLE "ORDPROD" ADD COLUMN IF NOT EXISTS "CODPROD" integer,
  ADD COLUMN IF NOT EXISTS "DESCRICAO_PRODUTO" varchar(200), ADD COLUMN IF NOT EXISTS "CODCLI" integer,
  ADD COLUMN IF NOT EXISTS "NOME_CLIENTE" varchar(100), ADD COLUMN IF NOT EXISTS "DATA_EMISSAO" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_PREV_FIN" timestamp, ADD COLUMN IF NOT EXISTS "DATA_INICIO" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_FINAL" timestamp, ADD COLUMN IF NOT EXISTS "QTDE" double precision,
  ADD COLUMN IF NOT EXISTS "QTDE_PRODUZIDA" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "LOTE" varchar(30), ADD COLUMN IF NOT EXISTS "STATUS" varchar(30),
  ADD COLUMN IF NOT EXISTS "TIPO_ORDEM" varchar(50), ADD COLUMN IF NOT EXISTS "OBS" varchar(200),
  ADD COLUMN IF NOT EXISTS "CODCOMPRA" integer, ADD COLUMN IF NOT EXISTS "CODMOLDE" integer,
  ADD COLUMN IF NOT EXISTS "CODMAQ" integer, ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40),
  -- Set by the start, under the order's lock: an order is exploded (and its stock reserved) once.
  ADD COLUMN IF NOT EXISTS "EXPLODIDA" boolean NOT NULL DEFAULT false;
CREATE INDEX IF NOT EXISTS "IX_ORDPROD_LOTE" ON "ORDPROD" ("LOTE");
ALTER TABLE "ITEMORDPROD"
  ADD COLUMN IF NOT EXISTS "CODORDPROD" integer REFERENCES "ORDPROD" ("CODORDPROD") ON DELETE CASCADE,
  ADD COLUMN IF NOT EXISTS "CODPROD_ACAB" integer, ADD COLUMN IF NOT EXISTS "CODPROD_COMP" integer,
  ADD COLUMN IF NOT EXISTS "CODPROD_SUPR" integer, ADD COLUMN IF NOT EXISTS "QTDE_UNIT_ITEM" double precision,
  ADD COLUMN IF NOT EXISTS "ESTOQUE_RESERVADO" numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "CODCOMPRA" integer DEFAULT 0, ADD COLUMN IF NOT EXISTS "USA_SEQ" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "QTDE_REAL" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QTDE_REFU" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QTDE_OUTRAS" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "PERCENT_INDICE" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "N_ITEM" integer DEFAULT 0, ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40);
CREATE INDEX IF NOT EXISTS "IX_ITEMORDPROD_ORDEM" ON "ITEMORDPROD" ("CODORDPROD");
CREATE TABLE IF NOT EXISTS "ROTEIRO_ORDPROD" ("CODROTEIRO_ORDPROD" integer PRIMARY KEY);
ALTER TABLE "ROTEIRO_ORDPROD"
  ADD COLUMN IF NOT EXISTS "CODORDPROD" integer REFERENCES "ORDPROD" ("CODORDPROD") ON DELETE CASCADE,
  ADD COLUMN IF NOT EXISTS "CODPROD" integer, ADD COLUMN IF NOT EXISTS "N_ITEM" integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "CODFASE" integer, ADD COLUMN IF NOT EXISTS "DESC_SERV" varchar(100),
  ADD COLUMN IF NOT EXISTS "USA_SEQ" boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS "PERCENT_INDICE" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QTDE_REAL_FASE" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QTDE_REFU_FASE" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QTDE_OUTRAS_FASE" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "COMPLEMENTO" text;
CREATE INDEX IF NOT EXISTS "IX_ROTEIRO_ORDPROD_ORDEM" ON "ROTEIRO_ORDPROD" ("CODORDPROD");
CREATE TABLE IF NOT EXISTS "MAQUINAS_ORDPROD" ("CODMAQUINA_ORDPROD" integer PRIMARY KEY);
ALTER TABLE "MAQUINAS_ORDPROD"
  ADD COLUMN IF NOT EXISTS "CODORDPROD" integer REFERENCES "ORDPROD" ("CODORDPROD") ON DELETE CASCADE,
  ADD COLUMN IF NOT EXISTS "CODPROD" integer, ADD COLUMN IF NOT EXISTS "N_ITEM" integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "CODMAQUINA" integer, ADD COLUMN IF NOT EXISTS "DESCRICAO" varchar(100),
  ADD COLUMN IF NOT EXISTS "MODELO" varchar(50);
CREATE INDEX IF NOT EXISTS "IX_MAQUINAS_ORDPROD_ORDEM" ON "MAQUINAS_ORDPROD" ("CODORDPROD");
-- <<< production orders
-- Fiscal tables: operation codes, NCM with its per-state rates and benefit codes, service codes and the
-- IBS/CBS situations and classifications of the tax reform.
CREATE TABLE IF NOT EXISTS "CADCFOP" (
  "CODCFOP" integer PRIMARY KEY,
  "NUMCFOP" varchar(5),
  "DESCRICAO" varchar(100),
  "OBS_CORPO_NF" varchar(1000),
  "CALCULAR_IMPOSTO" boolean,
  "BASE_ICMS" float8, "BASE_ISS" float8, "BASE_INSS" float8, "BASE_PIS" float8, "BASE_COFINS" float8,
  "ALIQ_ISS" float8, "ALIQ_INSS" float8, "ALIQ_PIS" float8, "ALIQ_COFINS" float8,
  "CST_PIS" bpchar(10),
  "CST_COFINS" bpchar(10),
  "C_ENQ_IPI" bpchar(3),
  "ALIQ_CRED_ICMS_CFOP" float8,
  "ALIQ_ICMS_SP" float8,
  "ALIQ_ICMS_AC" float8,
  "ALIQ_ICMS_AL" float8,
  "ALIQ_ICMS_AP" float8,
  "ALIQ_ICMS_BA" float8,
  "ALIQ_ICMS_CE" float8,
  "ALIQ_ICMS_DF" float8,
  "ALIQ_ICMS_ES" float8,
  "ALIQ_ICMS_GO" float8,
  "ALIQ_ICMS_MA" float8,
  "ALIQ_ICMS_MG" float8,
  "ALIQ_ICMS_MT" float8,
  "ALIQ_ICMS_MS" float8,
  "ALIQ_ICMS_PA" float8,
  "ALIQ_ICMS_PB" float8,
  "ALIQ_ICMS_PE" float8,
  "ALIQ_ICMS_PI" float8,
  "ALIQ_ICMS_PR" float8,
  "ALIQ_ICMS_RJ" float8,
  "ALIQ_ICMS_RN" float8,
  "ALIQ_ICMS_RO" float8,
  "ALIQ_ICMS_RR" float8,
  "ALIQ_ICMS_RS" float8,
  "ALIQ_ICMS_SC" float8,
  "ALIQ_ICMS_SE" float8,
  "ALIQ_ICMS_TO" float8,
  "ALIQ_ICMS_AM" float8,
  "P_CSLL" double precision,
  "P_IRPJ" double precision
);

-- >>> NBS codes
CREATE TABLE IF NOT EXISTS "TAX_NBS" (
  "ID" serial PRIMARY KEY,
  "CODIGO" varchar(9) NOT NULL CONSTRAINT "UK_TAX_NBS_CODIGO" UNIQUE,
  "DESCRICAO" varchar(255) NOT NULL
);
-- <<< NBS codes

-- >>> tax reform tables: the IBS/CBS situation codes and the classification rows an installation loads
CREATE TABLE IF NOT EXISTS "TAX_CST_IBS_CBS" (
  "ID" serial PRIMARY KEY,
  "CODIGO" char(3) NOT NULL,
  "DESCRICAO" varchar(255) NOT NULL,
  "TIPO_TRIBUTACAO" varchar(20) NOT NULL
);
INSERT INTO "TAX_CST_IBS_CBS" ("CODIGO", "DESCRICAO", "TIPO_TRIBUTACAO")
SELECT v.* FROM (VALUES
  ('000', 'Tributação integral', 'NORMAL'),
  ('010', 'Tributação com alíquotas uniformes', 'UNIFORME'),
  ('011', 'Tributação com alíquotas uniformes reduzidas', 'REDUZIDA'),
  ('200', 'Alíquota reduzida', 'REDUZIDA'),
  ('220', 'Alíquota fixa', 'FIXA'),
  ('221', 'Alíquota fixa proporcional', 'FIXA'),
  ('222', 'Redução de Base de Cálculo', 'REDUZIDA'),
  ('400', 'Isenção', 'ISENTO'),
  ('410', 'Imunidade e não incidência', 'IMUNE'),
  ('510', 'Diferimento', 'DIFERIDO'),
  ('515', 'Diferimento com redução de alíquota', 'DIFERIDO'),
  ('550', 'Suspensão', 'SUSPENSAO'),
  ('620', 'Tributação Monofásica', 'MONOFASICA'),
  ('800', 'Transferência de crédito', 'TRANSFERENCIA'),
  ('810', 'Ajuste de IBS na ZFM', 'AJUSTE'),
  ('811', 'Ajustes', 'AJUSTE'),
  ('820', 'Tributação em declaração de regime específico', 'ESPECIFICO'),
  ('830', 'Exclusão da Base de Cálculo', 'EXCLUSAO')) AS v
WHERE NOT EXISTS (SELECT 1 FROM "TAX_CST_IBS_CBS");

CREATE TABLE IF NOT EXISTS "TAX_CLASSIFICACAO_TRIBUTARIA" (
  "ID" serial PRIMARY KEY,
  "CODIGO_CLASSTRIB" varchar(20) NOT NULL,
  "DESCRICAO" varchar(255) NOT NULL,
  "ID_CST_PADRAO" int REFERENCES "TAX_CST_IBS_CBS" ("ID"),
  "PERC_REDUCAO_CBS" numeric(5,2) DEFAULT 0,
  "PERC_REDUCAO_IBS" numeric(5,2) DEFAULT 0,
  "ALIQ_CBS_REF" numeric(5,2) DEFAULT 0,
  "ALIQ_IBS_REF" numeric(5,2) DEFAULT 0,
  "INCIDE_IMPOSTO_SELETIVO" boolean DEFAULT false,
  "DATA_VIGENCIA_INI" date DEFAULT CURRENT_DATE,
  "DATA_VIGENCIA_FIM" date
);
CREATE INDEX IF NOT EXISTS idx_classtrib_codigo ON "TAX_CLASSIFICACAO_TRIBUTARIA" ("CODIGO_CLASSTRIB");
-- <<< tax reform tables

-- >>> interstate rate: the interstate ICMS rate of a destination state's IBGE code (7 or 12; 0 for none)
CREATE OR REPLACE FUNCTION obter_aliquota_interestadual(aCodUF integer) RETURNS numeric
LANGUAGE plpgsql AS $$
BEGIN
  IF aCodUF IN (11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 50, 51, 52, 53) THEN
    RETURN 7;
  ELSIF aCodUF IN (31, 33, 35, 41, 42, 43) THEN
    RETURN 12;
  END IF;
  RETURN 0;
END
$$;
-- <<< interstate rate

-- One row per NCM and issuing CNPJ; a row for every CNPJ keeps "" as its company, so the pair stays unique.
CREATE TABLE IF NOT EXISTS "NCM" (
  "CODNCM" serial PRIMARY KEY,
  "NCM_CODIGO" varchar(10),
  "NCM_DESCRICAO" varchar(250),
  "NOME_EMPRESA" varchar(100) NOT NULL DEFAULT '',
  "CST" varchar(3),
  "ALIQIPI" float8, "CST_IPI" varchar(2), "ENQ_IPI" bpchar(5),
  "CST_PIS" varchar(2), "ALIQ_PIS" float8,
  "CST_COFINS" varchar(2), "ALIQ_COFINS" float8,
  "ALIQICMS" float8, "ALIQREDUCAOICMS" float8, "IVA_ST" float8, "IVA_ST_DESC" float8, "CALC_IVA" float8,
  "ALIQ_ICMS_AC" float8, "ALIQ_RED_ICMS_AC" float8, "IVA_AC" float8, "DESC_IVA_AC" float8, "CALC_IVA_AC" float8,
  "ALIQ_ICMS_AL" float8, "ALIQ_RED_ICMS_AL" float8, "IVA_AL" float8, "DESC_IVA_AL" float8, "CALC_IVA_AL" float8,
  "ALIQ_ICMS_AP" float8, "ALIQ_RED_ICMS_AP" float8, "IVA_AP" float8, "DESC_IVA_AP" float8, "CALC_IVA_AP" float8,
  "ALIQ_ICMS_BA" float8, "ALIQ_RED_ICMS_BA" float8, "IVA_BA" float8, "DESC_IVA_BA" float8, "CALC_IVA_BA" float8,
  "ALIQ_ICMS_CE" float8, "ALIQ_RED_ICMS_CE" float8, "IVA_CE" float8, "DESC_IVA_CE" float8, "CALC_IVA_CE" float8,
  "ALIQ_ICMS_DF" float8, "ALIQ_RED_ICMS_DF" float8, "IVA_DF" float8, "DESC_IVA_DF" float8, "CALC_IVA_DF" float8,
  "ALIQ_ICMS_ES" float8, "ALIQ_RED_ICMS_ES" float8, "IVA_ES" float8, "DESC_IVA_ES" float8, "CALC_IVA_ES" float8,
  "ALIQ_ICMS_GO" float8, "ALIQ_RED_ICMS_GO" float8, "IVA_GO" float8, "DESC_IVA_GO" float8, "CALC_IVA_GO" float8,
  "ALIQ_ICMS_MA" float8, "ALIQ_RED_ICMS_MA" float8, "IVA_MA" float8, "DESC_IVA_MA" float8, "CALC_IVA_MA" float8,
  "ALIQ_ICMS_MG" float8, "ALIQ_RED_ICMS_MG" float8, "IVA_MG" float8, "DESC_IVA_MG" float8, "CALC_IVA_MG" float8,
  "ALIQ_ICMS_MT" float8, "ALIQ_RED_ICMS_MT" float8, "IVA_MT" float8, "DESC_IVA_MT" float8, "CALC_IVA_MT" float8,
  "ALIQ_ICMS_MS" float8, "ALIQ_RED_ICMS_MS" float8, "IVA_MS" float8, "DESC_IVA_MS" float8, "CALC_IVA_MS" float8,
  "ALIQ_ICMS_PA" float8, "ALIQ_RED_ICMS_PA" float8, "IVA_PA" float8, "DESC_IVA_PA" float8, "CALC_IVA_PA" float8,
  "ALIQ_ICMS_PB" float8, "ALIQ_RED_ICMS_PB" float8, "IVA_PB" float8, "DESC_IVA_PB" float8, "CALC_IVA_PB" float8,
  "ALIQ_ICMS_PE" float8, "ALIQ_RED_ICMS_PE" float8, "IVA_PE" float8, "DESC_IVA_PE" float8, "CALC_IVA_PE" float8,
  "ALIQ_ICMS_PI" float8, "ALIQ_RED_ICMS_PI" float8, "IVA_PI" float8, "DESC_IVA_PI" float8, "CALC_IVA_PI" float8,
  "ALIQ_ICMS_PR" float8, "ALIQ_RED_ICMS_PR" float8, "IVA_PR" float8, "DESC_IVA_PR" float8, "CALC_IVA_PR" float8,
  "ALIQ_ICMS_RJ" float8, "ALIQ_RED_ICMS_RJ" float8, "IVA_RJ" float8, "DESC_IVA_RJ" float8, "CALC_IVA_RJ" float8,
  "ALIQ_ICMS_RN" float8, "ALIQ_RED_ICMS_RN" float8, "IVA_RN" float8, "DESC_IVA_RN" float8, "CALC_IVA_RN" float8,
  "ALIQ_ICMS_RO" float8, "ALIQ_RED_ICMS_RO" float8, "IVA_RO" float8, "DESC_IVA_RO" float8, "CALC_IVA_RO" float8,
  "ALIQ_ICMS_RR" float8, "ALIQ_RED_ICMS_RR" float8, "IVA_RR" float8, "DESC_IVA_RR" float8, "CALC_IVA_RR" float8,
  "ALIQ_ICMS_RS" float8, "ALIQ_RED_ICMS_RS" float8, "IVA_RS" float8, "DESC_IVA_RS" float8, "CALC_IVA_RS" float8,
  "ALIQ_ICMS_SC" float8, "ALIQ_RED_ICMS_SC" float8, "IVA_SC" float8, "DESC_IVA_SC" float8, "CALC_IVA_SC" float8,
  "ALIQ_ICMS_SE" float8, "ALIQ_RED_ICMS_SE" float8, "IVA_SE" float8, "DESC_IVA_SE" float8, "CALC_IVA_SE" float8,
  "ALIQ_ICMS_TO" float8, "ALIQ_RED_ICMS_TO" float8, "IVA_TO" float8, "DESC_IVA_TO" float8, "CALC_IVA_TO" float8,
  "ALIQ_ICMS_AM" float8, "ALIQ_RED_ICMS_AM" float8, "IVA_AM" float8, "DESC_IVA_AM" float8, "CALC_IVA_AM" float8,
  "CST_IBS_CBS" char(3),
  "ID_CLASSTRIB" int CONSTRAINT "FK_NCM_CLASSTRIB" REFERENCES "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID"),
  CONSTRAINT "UK_NCM" UNIQUE NULLS NOT DISTINCT ("NCM_CODIGO", "NOME_EMPRESA")
);

-- >>> NCM benefit codes
CREATE TABLE IF NOT EXISTS "NCM_CBENEF" (
  "ID_NCM_CBENEF" serial4 NOT NULL,
  "CODNCM" int4 NOT NULL,
  "UF" bpchar(2) NOT NULL,
  "CST" bpchar(3) NOT NULL,
  "CBENEF" varchar(10) NOT NULL,
  "DESCRICAO" varchar(250),
  "OPERADOR" bpchar(40),
  "DATA_OPERADOR" timestamp DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT "PK_NCM_CBENEF" PRIMARY KEY ("ID_NCM_CBENEF"),
  CONSTRAINT "UK_NCM_CBENEF" UNIQUE ("CODNCM", "UF", "CST"),
  CONSTRAINT "FK_NCM_CBENEF_NCM" FOREIGN KEY ("CODNCM") REFERENCES "NCM" ("CODNCM") ON DELETE CASCADE
);
COMMENT ON TABLE "NCM_CBENEF" IS 'Tabela de relacionamento entre NCM, UF e CST para obter o cBenef na emissão de NFe';
COMMENT ON COLUMN "NCM_CBENEF"."CBENEF" IS 'Código de Benefício Fiscal na UF correspondente';
-- <<< NCM benefit codes

-- Access keys of the NF-e a sale references.
CREATE TABLE IF NOT EXISTS "REF_CHAVE_NFE" (
  "ID" serial PRIMARY KEY,
  "CODVENDA" integer,
  "REF_CHAVE" varchar(44)
);
-- >>> transport: manifests with their documents, trailers, route and payment; drivers; vehicles (traction,
-- trailers and the delivery vehicles)
CREATE TABLE IF NOT EXISTS "MDFE" ("CODMDFE" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "MDFE_REBOQUES" ("CODREBOQUE" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CONDUTORES" ("CODCONDUTOR" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "VEICULOS" ("CODVEICULO" serial PRIMARY KEY);
CREATE SEQUENCE IF NOT EXISTS mdfe_sequence;
ALTER TABLE "MDFE" ALTER COLUMN "CODMDFE" SET DEFAULT nextval('mdfe_sequence');
ALTER TABLE "MDFE" ADD COLUMN IF NOT EXISTS "N_MDFE" integer, ADD COLUMN IF NOT EXISTS "DATA" timestamp,
  ADD COLUMN IF NOT EXISTS "CODVEICULO_PRINCIPAL" integer, ADD COLUMN IF NOT EXISTS "CODCONDUTOR" integer,
  ADD COLUMN IF NOT EXISTS "C_MUN_CARREGA" integer, ADD COLUMN IF NOT EXISTS "C_MUN_DESCARREGA" integer,
  ADD COLUMN IF NOT EXISTS "CEP_CARREGA" integer, ADD COLUMN IF NOT EXISTS "CEP_DESCARREGA" integer,
  ADD COLUMN IF NOT EXISTS "V_CARGA" double precision, ADD COLUMN IF NOT EXISTS "Q_CARGA" double precision,
  ADD COLUMN IF NOT EXISTS "PRODUTO_PREDOMINANTE" varchar(60), ADD COLUMN IF NOT EXISTS "NCM" varchar(8),
  ADD COLUMN IF NOT EXISTS "CNPJ_CONTRATANTE" varchar(20), ADD COLUMN IF NOT EXISTS "CODCLI_PAGAMENTO" integer,
  ADD COLUMN IF NOT EXISTS "VALOR_CONTRATO_PAGAMENTO" double precision,
  ADD COLUMN IF NOT EXISTS "FORMA_PAGAMENTO" varchar(20), ADD COLUMN IF NOT EXISTS "CODIGO_BANCO" varchar(10),
  ADD COLUMN IF NOT EXISTS "CODIGO_AGENCIA" varchar(10), ADD COLUMN IF NOT EXISTS "PIX" varchar(100),
  ADD COLUMN IF NOT EXISTS "CMDF" varchar(8), ADD COLUMN IF NOT EXISTS "CHAVE_MDFE" varchar(50),
  ADD COLUMN IF NOT EXISTS "N_PROT_MDFE" varchar(50), ADD COLUMN IF NOT EXISTS "STATUS_MDFE_ENV" varchar(50),
  ADD COLUMN IF NOT EXISTS "STATUS_MDFE_RET" varchar(50), ADD COLUMN IF NOT EXISTS "DATA_MDFE_REC" timestamptz,
  ADD COLUMN IF NOT EXISTS "MDFE_REC" varchar(50), ADD COLUMN IF NOT EXISTS "IDLOTE_EVENTO" integer,
  ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40), ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp;
CREATE TABLE IF NOT EXISTS "MDFE_NFE" (
  "CODMDFE_NFE" serial PRIMARY KEY, "CODMDFE" integer NOT NULL, "CODVENDA" integer, "N_NFE" integer NOT NULL,
  "CHAVE_NFE" varchar(44), "PESO_BRUTO" double precision, "TOTAL" double precision
);
CREATE INDEX IF NOT EXISTS "IX_MDFE_NFE_CODMDFE" ON "MDFE_NFE" ("CODMDFE");
CREATE TABLE IF NOT EXISTS "MDFE_PERCURSO" (
  "CODMDFE_PERCURSO" serial PRIMARY KEY, "CODMDFE" integer NOT NULL, "UFPER" varchar(2)
);
CREATE TABLE IF NOT EXISTS "MDFE_COMPONENTES" (
  "ID_COMPONENTE" serial PRIMARY KEY, "CODMDFE" integer NOT NULL, "DESCRICAO" varchar(50) NOT NULL,
  "VALOR" numeric(13,2) NOT NULL
);
CREATE TABLE IF NOT EXISTS "MDFE_PARCELAS" (
  "ID_PARCELA" serial PRIMARY KEY, "CODMDFE" integer NOT NULL, "PARCELA" integer NOT NULL,
  "VCTO" timestamp NOT NULL, "VALOR" numeric(13,2) NOT NULL
);
ALTER TABLE "MDFE_REBOQUES" ADD COLUMN IF NOT EXISTS "CODMDFE" integer,
  ADD COLUMN IF NOT EXISTS "CODVEICULO_REBOQUE" integer, ADD COLUMN IF NOT EXISTS "PLACA_REBOQUE" varchar(7);
ALTER TABLE "CONDUTORES" ADD COLUMN IF NOT EXISTS "NOME" varchar(60), ADD COLUMN IF NOT EXISTS "CPF" varchar(18);
ALTER TABLE "VEICULOS" ADD COLUMN IF NOT EXISTS "MODELO" varchar(60), ADD COLUMN IF NOT EXISTS "PLACA" varchar(10),
  ADD COLUMN IF NOT EXISTS "TARA" integer, ADD COLUMN IF NOT EXISTS "CAP_KG" integer,
  ADD COLUMN IF NOT EXISTS "CAP_M3" integer, ADD COLUMN IF NOT EXISTS "UF" varchar(2),
  ADD COLUMN IF NOT EXISTS "RENAVAM" varchar(11), ADD COLUMN IF NOT EXISTS "TP_ROD" varchar(50),
  ADD COLUMN IF NOT EXISTS "TP_CAR" varchar(50), ADD COLUMN IF NOT EXISTS "TIPO_VEICULO" varchar(20),
  ADD COLUMN IF NOT EXISTS "TIPO_PROPRIEDADE" varchar(20), ADD COLUMN IF NOT EXISTS "CPF" varchar(20),
  ADD COLUMN IF NOT EXISTS "RNTRC" integer, ADD COLUMN IF NOT EXISTS "NOME_PROPRIETARIO" varchar(60),
  ADD COLUMN IF NOT EXISTS "UF_PROPRIETARIO" varchar(2), ADD COLUMN IF NOT EXISTS "IE" varchar(18),
  ADD COLUMN IF NOT EXISTS "TIPO_PROPRIETARIO" varchar(20);
-- <<< transport
CREATE TABLE IF NOT EXISTS "CTE_NFE" ("CODCTE_NFE" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CTE_VEICULOS" ("CODCTE_VEICULO" serial PRIMARY KEY);
-- >>> cte: the bills of lading with their documents, value components, cargo quantities, vehicles and other
-- documents; the keys come from the service-order sequence, the instalments live in "VCTOVENDA" under "CODSERV"
CREATE SEQUENCE IF NOT EXISTS servicos_sequence;
CREATE TABLE IF NOT EXISTS "CTE" ("CODCTE" integer PRIMARY KEY);
ALTER TABLE "CTE" ADD COLUMN IF NOT EXISTS "N_CTE" integer, ADD COLUMN IF NOT EXISTS "DATA" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_PREV" timestamp, ADD COLUMN IF NOT EXISTS "NUMCFOP" varchar(5),
  ADD COLUMN IF NOT EXISTS "C_MUN_ENV" integer, ADD COLUMN IF NOT EXISTS "C_MUN_INI" integer,
  ADD COLUMN IF NOT EXISTS "C_MUN_FIM" integer, ADD COLUMN IF NOT EXISTS "CODCLI_REMETENTE" integer,
  ADD COLUMN IF NOT EXISTS "CODCLI_DEST" integer, ADD COLUMN IF NOT EXISTS "CODCLI_TOMADOR" integer,
  ADD COLUMN IF NOT EXISTS "CODCLI_EXPEDIDOR" integer, ADD COLUMN IF NOT EXISTS "CODCLI_RECEBEDOR" integer,
  ADD COLUMN IF NOT EXISTS "CODCONDUTOR" integer, ADD COLUMN IF NOT EXISTS "FORPAG" varchar(20),
  ADD COLUMN IF NOT EXISTS "TIPO_CTE" varchar(50), ADD COLUMN IF NOT EXISTS "TIPO_SERV" varchar(50),
  ADD COLUMN IF NOT EXISTS "TOMADOR" varchar(20), ADD COLUMN IF NOT EXISTS "PRODUTO_PREDOMINANTE" varchar(60),
  ADD COLUMN IF NOT EXISTS "V_CARGA" double precision, ADD COLUMN IF NOT EXISTS "Q_CARGA" double precision,
  ADD COLUMN IF NOT EXISTS "QTDE_VOLUME_CARGA" integer, ADD COLUMN IF NOT EXISTS "FATOR_ADEME" double precision,
  ADD COLUMN IF NOT EXISTS "FATOR_FRETE_PESO" double precision, ADD COLUMN IF NOT EXISTS "CST_ICMS" varchar(100),
  ADD COLUMN IF NOT EXISTS "ALIQ_ICMS" double precision, ADD COLUMN IF NOT EXISTS "BASE_ICMS" double precision,
  ADD COLUMN IF NOT EXISTS "VALOR_ICMS" double precision, ADD COLUMN IF NOT EXISTS "ALIQ_REDUCAO_ICMS" double precision,
  ADD COLUMN IF NOT EXISTS "VALOR_CREDITO_ICMS" double precision, ADD COLUMN IF NOT EXISTS "V_TOTAL" double precision,
  ADD COLUMN IF NOT EXISTS "V_RECEBER" double precision, ADD COLUMN IF NOT EXISTS "OBS" text,
  ADD COLUMN IF NOT EXISTS "CODFORMAPAGTO" integer, ADD COLUMN IF NOT EXISTS "CODDEPTO" integer,
  ADD COLUMN IF NOT EXISTS "DIAVCTO" integer, ADD COLUMN IF NOT EXISTS "REF_CTE" varchar(44),
  ADD COLUMN IF NOT EXISTS "MODAL" varchar(20), ADD COLUMN IF NOT EXISTS "UNIDADE" varchar(20),
  ADD COLUMN IF NOT EXISTS "TIPO_MEDIDA" varchar(20), ADD COLUMN IF NOT EXISTS "CCT" varchar(8),
  ADD COLUMN IF NOT EXISTS "CHAVE_CTE" varchar(50), ADD COLUMN IF NOT EXISTS "N_PROT_CTE" varchar(50),
  ADD COLUMN IF NOT EXISTS "STATUS_CTE_ENV" varchar(50), ADD COLUMN IF NOT EXISTS "STATUS_CTE_RET" varchar(50),
  ADD COLUMN IF NOT EXISTS "DATA_CTE_REC" timestamptz, ADD COLUMN IF NOT EXISTS "CTE_REC" varchar(50),
  ADD COLUMN IF NOT EXISTS "IDLOTE_EVENTO" integer, ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40),
  ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp;
ALTER TABLE "CTE" ALTER COLUMN "CODCTE" SET DEFAULT nextval('servicos_sequence');
CREATE TABLE IF NOT EXISTS "CTE_NFE" ("CODCTE_NFE" serial PRIMARY KEY);
ALTER TABLE "CTE_NFE" ADD COLUMN IF NOT EXISTS "CODCTE" integer, ADD COLUMN IF NOT EXISTS "CODVENDA" integer,
  ADD COLUMN IF NOT EXISTS "N_NFE" integer, ADD COLUMN IF NOT EXISTS "CHAVE_NFE" varchar(44),
  ADD COLUMN IF NOT EXISTS "PESO_BRUTO" double precision, ADD COLUMN IF NOT EXISTS "TOTAL" double precision,
  ADD COLUMN IF NOT EXISTS "QTDE_VOLUMES" integer;
CREATE INDEX IF NOT EXISTS "IX_CTE_NFE_CODCTE" ON "CTE_NFE" ("CODCTE");
CREATE TABLE IF NOT EXISTS "CTE_VEICULOS" ("CODCTE_VEICULO" serial PRIMARY KEY);
ALTER TABLE "CTE_VEICULOS" ADD COLUMN IF NOT EXISTS "CODCTE" integer,
  ADD COLUMN IF NOT EXISTS "CODVEICULO" integer, ADD COLUMN IF NOT EXISTS "PLACA_VEICULO" varchar(7);
CREATE TABLE IF NOT EXISTS "CTE_COMPONENTES" (
  "ID_COMPONENTE" serial PRIMARY KEY, "CODCTE" integer NOT NULL, "DESCRICAO" varchar(15) NOT NULL,
  "VALOR" numeric(13,2) NOT NULL
);
CREATE TABLE IF NOT EXISTS "CTE_INFQ" (
  "ID_INFQ" serial PRIMARY KEY, "CODCTE" integer NOT NULL, "UNIDADE" varchar(15) NOT NULL,
  "MEDIDA" varchar(20) NOT NULL, "QUANTIDADE" numeric(15,4) NOT NULL
);
CREATE TABLE IF NOT EXISTS "CTE_DEMAISDOC" (
  "ID_DEMAISDOC" serial PRIMARY KEY, "CODCTE" integer NOT NULL, "TIPO_DOC" varchar(50) NOT NULL,
  "DESC_OUTROS" varchar(100), "NUMERO_DOC" varchar(20), "DATA_EMISSAO" varchar(10),
  "VALOR_DOCUMENTO" numeric(13,2), "DATA_PREVISTA" varchar(10)
);
-- <<< cte

-- ---------------------------------------------------------------------------------------------------------
-- Finance: instalments, cash sessions and entries, bank-account entries, cheques and the finance registers.
-- Money is numeric(18,4) (the program's fixed-point currency, four decimals), never floating point; rates in
-- percent stay float8. An instalment and its movements are tied by the origin column and "PARCELA".
-- ---------------------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS "CADFORMAPAGTO" (
  "CODFORMAPAGTO"      serial PRIMARY KEY,
  "DESCFORMAPAGTO"     varchar(80),
  "PARC"               integer,
  "P_ACRESCIMO"        float8,
  "IMPORTA"            boolean DEFAULT false,
  "CONSIDERAR_A_VISTA" boolean DEFAULT false,
  "AUTO_GERAR"         boolean DEFAULT false,
  "TIPO_PAGTO"         varchar(100),
  "OPERADOR"           varchar(40),
  "DATA_OPERADOR"      timestamp
);

CREATE TABLE IF NOT EXISTS "CADPARCFORMAPAGTO" (
  "CODPARCFORMAPAGTO" serial PRIMARY KEY,
  "CODFORMAPAGTO"     integer NOT NULL REFERENCES "CADFORMAPAGTO" ON DELETE CASCADE,
  "NPARC"             integer,
  "QTDEDIAS"          integer
);
CREATE INDEX IF NOT EXISTS "IX_CADPARCFORMAPAGTO_FORMA" ON "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC");

CREATE TABLE IF NOT EXISTS "CADBANCO" (
  "CODBANCO"  serial PRIMARY KEY,
  "CODBACEN"  varchar(3),
  "NOMEBANCO" varchar(80),
  "OPERADOR"  varchar(40)
);

CREATE TABLE IF NOT EXISTS "CADDEPTO" ("CODDEPTO" serial PRIMARY KEY, "DESCRICAO" varchar(100));
CREATE TABLE IF NOT EXISTS "CADCENTROCUSTO" ("CODCENTROCUSTO" serial PRIMARY KEY, "DESCRICAO" varchar(100));
CREATE TABLE IF NOT EXISTS "CADPLANOCONTA" ("CODPLANOCONTA" serial PRIMARY KEY, "DESCRICAO" varchar(100));

-- Bank accounts with their bank-slip, bank-API and e-mail settings. "CLIENT_SECRET", "KEY_USER" and
-- "SMTP_SENHA" hold protected values only.
CREATE TABLE IF NOT EXISTS "CADCC" (
  "CODCC"          serial PRIMARY KEY,
  "NUMBANCO"       varchar(3),
  "NUMAG"          varchar(6),
  "AG_DIG"         varchar(10),
  "NUMCC"          varchar(20),
  "CC_DIG"         varchar(10),
  "TITULAR"        varchar(100),
  "CPF"            varchar(20),
  "INATIVO"        boolean DEFAULT false,
  "CHAVE_PIX"      varchar(500),
  "TIPO_CHAVE_PIX" varchar(50),
  "SALDODISP"      numeric(18,4) DEFAULT 0,
  "VALORPROV"      numeric(18,4) DEFAULT 0,
  "SALDOTOTAL"     numeric(18,4) DEFAULT 0,
  "DIR_LOGO" varchar(500), "DIR_REM" varchar(500), "DIR_RET" varchar(500),
  "CNAB" varchar(3), "CNAB_RET" varchar(3), "LAYOUT_IMPRESSAO_BOLETO" varchar(100),
  "LOCAL_PAGAMENTO" varchar(255), "ESPECIE_DOCUMENTO" varchar(50) DEFAULT 'DM',
  "ESPECIE_MOEDA" varchar(10) DEFAULT 'R$', "ACEITE" varchar(50), "BANCO" varchar(100),
  "TIPO_DISTRIBUICAO" varchar(100), "RESPONSAVEL_EMISSAO" varchar(100), "TIPO_CARTEIRA" varchar(100),
  "CARACTERISTICA_TITULO" varchar(100), "TIPO_DOCUMENTO" varchar(100), "CARTEIRA" varchar(10),
  "MORA_DIA" float8, "MULTA_VCTO" float8, "CODIGO_CEDENTE" varchar(100), "VARIACAO" varchar(20),
  "TIPO_JUROS" varchar(20), "QTDE_DIAS_MULTA_MORA" integer, "DIAS_PROTESTO" integer,
  "QTDE_DIAS_EFETIVA_CREDITO" integer DEFAULT 0,
  "IMPRIMIR_MENSAGEM_PADRAO" boolean DEFAULT false, "REMOVER_ACENTUACAO_REMESSA" boolean DEFAULT false,
  "LER_CEDENTE_RETORNO" boolean DEFAULT false, "LER_NOSSO_NUMERO_COMPLETO" boolean DEFAULT false,
  "EXIBIR_EMV_TESTE" boolean DEFAULT false, "BAIXAR_APOS_VENCIMENTO" boolean DEFAULT false,
  "PROTESTAR_TITULO" boolean DEFAULT false,
  "TIPO_CONSULTA_WS" varchar(100), "NIVEL_LOG_WS" varchar(50), "NOME_ARQUIVO_LOG" varchar(255),
  "CAMINHO_ARQUIVO_LOG" varchar(255),
  "CLIENT_ID" varchar(500), "CLIENT_SECRET" varchar(500), "KEY_USER" varchar(500), "SCOPE" varchar(500),
  "VERSAO_DF" varchar(50), "AMBIENTE_WS" varchar(50), "SSL_LIB" varchar(50), "ARQUIVO_KEY" varchar(500),
  "ARQUIVO_PEM_CRT" varchar(500), "INDICADOR_PIX" boolean DEFAULT false,
  "USE_CERTIFICATE_HTTP" boolean DEFAULT false,
  "EMAIL_REMETENTE" varchar(255), "NOME_REMETENTE" varchar(255), "SMTP_HOST" varchar(255),
  "SMTP_USUARIO" varchar(255), "SMTP_SENHA" varchar(255), "SMTP_PORTA" varchar(10),
  "EMAIL_USAR_TLS" boolean DEFAULT false, "EMAIL_USAR_SSL" boolean DEFAULT false,
  "ENDERECO" varchar(80), "COMPLEMENTO" varchar(100), "BAIRRO" varchar(80), "CIDADEAG" varchar(80),
  "UF" varchar(2), "CEP" varchar(10), "TEL1" varchar(13), "TEL2" varchar(13), "TEL3" varchar(13),
  "OPERADOR"       varchar(40),
  "DATA_OPERADOR"  timestamp
);

-- Receivable instalments; origin "CODVENDA", "CODSERV" or "CODREC_AVULSO".
CREATE TABLE IF NOT EXISTS "VCTOVENDA" (
  "ID_VCTOVENDA" serial PRIMARY KEY,
  "CODVENDA" integer, "CODSERV" integer, "CODREC_AVULSO" integer, "CODORC" integer, "CODFECHAMENTO" integer,
  "CODCLI" integer, "PARCELA" integer, "N_PARC" integer, "DIAVCTO" integer,
  "DATA" timestamp, "VCTO" timestamp,
  "VALOR" numeric(18,4) DEFAULT 0,
  "NP" integer DEFAULT 0,
  "TIPOPAGTO" varchar(50), "CODFORMAPAGTO" integer, "CARTAO" varchar(1),
  "DATAPAGTO" timestamp,
  "VALORPAGO" numeric(18,4) DEFAULT 0, "VALORPAGOATUAL" numeric(18,4) DEFAULT 0,
  "VALORPAGOPARCIAL" numeric(18,4) DEFAULT 0, "VALORPARCIAL" varchar(1), "PAGTOEFETIVADO" varchar(1),
  "VL_DINHEIRO" numeric(18,4) DEFAULT 0, "VL_CHEQUE" numeric(18,4) DEFAULT 0,
  "VL_CARTAO_DEBITO" numeric(18,4) DEFAULT 0, "VL_CARTAO_CREDITO" numeric(18,4) DEFAULT 0,
  "VL_DIN_TROCO" numeric(18,4) DEFAULT 0, "DESC_VALOR" numeric(18,4) DEFAULT 0,
  "VALOR_ACRES" numeric(18,4) DEFAULT 0, "MULTA" numeric(18,4) DEFAULT 0,
  "MULTA_VCTO" float8, "MORA_DIA" float8,
  "CREDITO" boolean, "COM_ENTRADA" boolean, "INADIMPLENTE" boolean, "N_RENOVACAO_VCTO" integer,
  "MES_REF" varchar(2), "ANO_REF" varchar(4), "NF" varchar(20), "NUM_CF" varchar(20), "N_PEDIDO" varchar(60),
  "N_FATURA" integer, "DATA_FATURA" timestamp, "COMANDAS_VINCULADAS" text, "CODCOBRADOR" integer,
  "CODDEPTO" integer, "CODCENTROCUSTO" integer, "CODPLANOCONTA" integer,
  "DESCRICAO" varchar(200), "OBS" varchar(100), "DESC_SERVICOS" text, "NOME_EMPRESA" varchar(100),
  "CODIGO_AUTORIZACAO" varchar(60), "TIPO_BANDEIRA" varchar(60),
  "TEF_NSU" varchar(60), "TEF_CNF" varchar(60), "TEF_REDE" varchar(60), "TEF_CNPJ_CREDENCIADORA" varchar(20),
  "SMS_DATA_ENVIO" timestamp,
  "NUM_BANCO" varchar(3), "NUM_CONTA" varchar(20), "CARTEIRA" varchar(10), "NUMERO_DOC" varchar(30),
  "SEU_NUMERO" varchar(30), "NOSSO_NUMERO" numeric(20,0), "NOSSO_NUMERO_CORRESPONDENTE" varchar(100),
  "LINHA_DIGITAVEL" varchar(100), "COD_BARRA_PARC" varchar(30), "BOLETO_BANCO" boolean,
  "BOLETO_DISTRIBUICAO" integer, "GEROU_REMESSA" boolean, "N_SEQ_ARQUIVO" integer, "LEITURA_RETORNO" boolean,
  "TIPO_OCORRENCIA" varchar(200), "DATA_OCORRENCIA" timestamp, "MOTIVO_OCORRENCIA" text,
  "VALOR_IOF" numeric(18,4) DEFAULT 0, "VALOR_ABATIMENTO" numeric(18,4) DEFAULT 0,
  "VALOR_MORA" numeric(18,4) DEFAULT 0, "VALOR_OUTROS_CREDITOS" numeric(18,4) DEFAULT 0,
  "VALOR_DESPESA_COBRANCA" numeric(18,4) DEFAULT 0, "VALOR_OUTRAS_DESPESAS" numeric(18,4) DEFAULT 0,
  "PROTESTO" boolean, "PAGTO_CARTORIO" boolean, "DATA_EMAIL_BOLETO" timestamp,
  "NFSE" integer, "CTR_NFSE" integer, "LOTE_NFSE" integer, "CTR_PREF_NFSE" varchar(50),
  "DATA_EMISSAO_NFSE" timestamp, "DATA_CANCELAMENTO_NFSE" timestamp, "DATA_EMAIL_NFSE" timestamp,
  "MOTIVO_CANCELA_NFSE" varchar(60), "RETORNO_NFSE" varchar(200), "LINK_NFSE" text,
  "OPERADOR" varchar(40), "DATA_OPERADOR" timestamp
);
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_VENDA" ON "VCTOVENDA" ("CODVENDA", "PARCELA");
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_SERV" ON "VCTOVENDA" ("CODSERV", "PARCELA");
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_AVULSO" ON "VCTOVENDA" ("CODREC_AVULSO", "PARCELA");
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_VCTO" ON "VCTOVENDA" ("VCTO");

-- >>> receivables: the rows of a detailed report of a selection, kept apart per session (server process id)
CREATE TABLE IF NOT EXISTS "VCTOVENDA_TEMP" (
  "SESSAO" integer NOT NULL, "ORDEM" integer NOT NULL,
  "CODVENDA" integer, "CODSERV" integer, "CODREC_AVULSO" integer, "CODCLI" integer, "PARCELA" integer,
  "DATA" timestamp, "VCTO" timestamp, "VALOR" numeric(18,4), "NP" integer, "TIPOPAGTO" varchar(50),
  "DATAPAGTO" timestamp, "VALORPAGO" numeric(18,4), "VALORPARCIAL" varchar(1), "PAGTOEFETIVADO" varchar(1),
  "VALORPAGOATUAL" numeric(18,4), "VALORPAGOPARCIAL" numeric(18,4), "CARTAO" varchar(1), "OPERADOR" varchar(40),
  "DATA_OPERADOR" timestamp, "VL_DINHEIRO" numeric(18,4), "VL_CHEQUE" numeric(18,4),
  "VL_CARTAO_DEBITO" numeric(18,4), "VL_CARTAO_CREDITO" numeric(18,4), "NF" varchar(10),
  "CODFORMAPAGTO" integer, "DESCRICAO" varchar(200), "OBS" varchar(100),
  PRIMARY KEY ("SESSAO", "ORDEM")
);
-- <<< receivables

-- >>> bank slips: an instalment's slip data and the company's two slip settings
ALTER TABLE "VCTOVENDA" ADD COLUMN IF NOT EXISTS "BOLETO_AGRUPADO" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "BOLETO_AGRUPADO_PERCENT" float8 DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "PIX_TXID" varchar(100), ADD COLUMN IF NOT EXISTS "PIX_URL" varchar(500),
  ADD COLUMN IF NOT EXISTS "PIX_EMV" varchar(500), ADD COLUMN IF NOT EXISTS "URL_IMAGEM_BOLETO" varchar(500);
ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "BOLETO_USAR_NUMERO_DOC" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "BOLETO_PROTESTAR_COM_NF" boolean DEFAULT false;
-- <<< bank slips

-- >>> nosso-número counter: the client code Itaú gives the company, the counter and sent slips kept
-- The code the bank prints in the barcode of the wallets that identify a slip by the company's own number.
ALTER TABLE "CADCC" ADD COLUMN IF NOT EXISTS "CODIGO_CLIENTE_BANCO" varchar(20);
-- The last nosso número given per bank and account; it only grows, so a deleted instalment never gives its
-- number back. Seeded from the instalments of an older installation.
CREATE TABLE IF NOT EXISTS "AUX_NOSSO_NUMERO" (
  "NUM_BANCO" varchar(3) NOT NULL,
  "NUM_CONTA" varchar(20) NOT NULL,
  "NOSSO_NUMERO" numeric(20,0) NOT NULL,
  PRIMARY KEY ("NUM_BANCO", "NUM_CONTA")
);
INSERT INTO "AUX_NOSSO_NUMERO" ("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO")
  SELECT "NUM_BANCO", "NUM_CONTA", max("NOSSO_NUMERO") FROM "VCTOVENDA"
   WHERE "NUM_BANCO" IS NOT NULL AND "NUM_CONTA" IS NOT NULL AND "NOSSO_NUMERO" IS NOT NULL
   GROUP BY "NUM_BANCO", "NUM_CONTA"
ON CONFLICT ("NUM_BANCO", "NUM_CONTA") DO UPDATE
  SET "NOSSO_NUMERO" = greatest("AUX_NOSSO_NUMERO"."NOSSO_NUMERO", excluded."NOSSO_NUMERO");
-- What the bank has of each instalment's slip: a row for each remittance it went out in (with the file's
-- number), for the return that first answered for it and for its registration through the bank's API. The
-- rows are written by the trigger below, never by a user (the groups only read the table), so clearing a
-- flag of the instalment does not clear what was sent. Seeded from the flags of
-- an older installation.
CREATE TABLE IF NOT EXISTS "VCTOVENDA_BOLETO_ENVIADO" (
  "ID_VCTOVENDA" integer NOT NULL,
  "ORIGEM" varchar(8) NOT NULL,
  "N_SEQ_ARQUIVO" integer,
  "NUM_BANCO" varchar(3), "NUM_CONTA" varchar(20), "NOSSO_NUMERO" numeric(20,0),
  "DATA" timestamptz NOT NULL DEFAULT pg_catalog.now()
);
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_BOLETO_ENVIADO" ON "VCTOVENDA_BOLETO_ENVIADO" ("ID_VCTOVENDA");
INSERT INTO "VCTOVENDA_BOLETO_ENVIADO" ("ID_VCTOVENDA", "ORIGEM", "N_SEQ_ARQUIVO", "NUM_BANCO", "NUM_CONTA",
                                        "NOSSO_NUMERO")
  SELECT v."ID_VCTOVENDA", 'ANTERIOR', v."N_SEQ_ARQUIVO", v."NUM_BANCO", v."NUM_CONTA", v."NOSSO_NUMERO"
    FROM "VCTOVENDA" v
   WHERE coalesce(v."BOLETO_BANCO", false)
     AND (coalesce(v."GEROU_REMESSA", false) OR coalesce(v."LEITURA_RETORNO", false)
          OR coalesce(btrim(v."NOSSO_NUMERO_CORRESPONDENTE"), '') <> '')
     AND NOT EXISTS (SELECT 1 FROM "VCTOVENDA_BOLETO_ENVIADO" e WHERE e."ID_VCTOVENDA" = v."ID_VCTOVENDA");
CREATE OR REPLACE FUNCTION talvex_vctovenda_registrar_envio() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  remessa boolean := coalesce(NEW."GEROU_REMESSA", false);
  retorno boolean := coalesce(NEW."LEITURA_RETORNO", false);
  api boolean := coalesce(btrim(NEW."NOSSO_NUMERO_CORRESPONDENTE"), '') <> '';
  origem text;
BEGIN
  -- Only what is new: another file number, a first return, a first registration.
  IF TG_OP = 'UPDATE' THEN
    remessa := remessa AND (NOT coalesce(OLD."GEROU_REMESSA", false)
                            OR NEW."N_SEQ_ARQUIVO" IS DISTINCT FROM OLD."N_SEQ_ARQUIVO");
    retorno := retorno AND NOT coalesce(OLD."LEITURA_RETORNO", false);
    api := api AND NEW."NOSSO_NUMERO_CORRESPONDENTE" IS DISTINCT FROM OLD."NOSSO_NUMERO_CORRESPONDENTE";
  END IF;
  FOREACH origem IN ARRAY ARRAY['REMESSA', 'RETORNO', 'API'] LOOP
    IF (origem = 'REMESSA' AND remessa) OR (origem = 'RETORNO' AND retorno) OR (origem = 'API' AND api) THEN
      INSERT INTO public."VCTOVENDA_BOLETO_ENVIADO" ("ID_VCTOVENDA", "ORIGEM", "N_SEQ_ARQUIVO", "NUM_BANCO",
                                                     "NUM_CONTA", "NOSSO_NUMERO")
      VALUES (NEW."ID_VCTOVENDA", origem, NEW."N_SEQ_ARQUIVO", NEW."NUM_BANCO", NEW."NUM_CONTA",
              NEW."NOSSO_NUMERO");
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;
-- A slip that went out in a remittance or that the bank answered for stays: the bank keeps it registered.
-- Whoever deletes, and through whatever screen, the instalment is refused, whatever its flags say now; the
-- slip is cancelled by the bank instruction instead. The instalment keeps its key, which its history names.
CREATE OR REPLACE FUNCTION talvex_vctovenda_boleto_enviado() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN
    IF NEW."ID_VCTOVENDA" IS DISTINCT FROM OLD."ID_VCTOVENDA"
       AND EXISTS (SELECT 1 FROM public."VCTOVENDA_BOLETO_ENVIADO" e
                    WHERE e."ID_VCTOVENDA" = OLD."ID_VCTOVENDA") THEN
      RAISE EXCEPTION USING ERRCODE = '23001', MESSAGE = format('A parcela %s tem o boleto de nosso número %s '
        'já enviado ao banco: o seu código não pode ser trocado.', OLD."PARCELA", OLD."NOSSO_NUMERO");
    END IF;
    RETURN NEW;
  END IF;
  IF (coalesce(OLD."BOLETO_BANCO", false)
      AND (coalesce(OLD."GEROU_REMESSA", false) OR coalesce(OLD."LEITURA_RETORNO", false)
           OR coalesce(btrim(OLD."NOSSO_NUMERO_CORRESPONDENTE"), '') <> ''))
     OR EXISTS (SELECT 1 FROM public."VCTOVENDA_BOLETO_ENVIADO" e WHERE e."ID_VCTOVENDA" = OLD."ID_VCTOVENDA") THEN
    RAISE EXCEPTION USING ERRCODE = '23001', MESSAGE = format('A parcela %s tem o boleto de nosso número %s '
      'já enviado ao banco e não pode ser excluída. Cancele o boleto pela instrução BAIXAR na tela '
      'Cobrança Bancária.', OLD."PARCELA", OLD."NOSSO_NUMERO");
  END IF;
  RETURN OLD;
END
$$;
REVOKE ALL ON FUNCTION talvex_vctovenda_registrar_envio(), talvex_vctovenda_boleto_enviado() FROM PUBLIC;
DROP TRIGGER IF EXISTS "TG_VCTOVENDA_REGISTRAR_ENVIO" ON "VCTOVENDA";
DROP TRIGGER IF EXISTS "TG_VCTOVENDA_BOLETO_ENVIADO" ON "VCTOVENDA";
CREATE TRIGGER "TG_VCTOVENDA_REGISTRAR_ENVIO" AFTER INSERT OR UPDATE ON "VCTOVENDA"
  FOR EACH ROW EXECUTE FUNCTION talvex_vctovenda_registrar_envio();
CREATE TRIGGER "TG_VCTOVENDA_BOLETO_ENVIADO" BEFORE DELETE OR UPDATE OF "ID_VCTOVENDA" ON "VCTOVENDA"
  FOR EACH ROW EXECUTE FUNCTION talvex_vctovenda_boleto_enviado();
-- <<< nosso-número counter

-- Payable instalments; origin "CODCOMPRA" or "CODPAG_AVULSO".
CREATE TABLE IF NOT EXISTS "VCTOCOMPRA" (
  "ID_VCTOCOMPRA" serial PRIMARY KEY,
  "CODCOMPRA" integer, "CODPAG_AVULSO" integer, "CODFORN" integer,
  "PARCELA" integer, "N_PARC" integer, "DIAVCTO" integer, "DATA" timestamp, "VCTO" timestamp,
  "VALOR" numeric(18,4) DEFAULT 0, "NP" integer DEFAULT 0, "TIPOPAGTO" varchar(50), "CODFORMAPAGTO" integer,
  "CARTAO" varchar(1), "DATAPAGTO" timestamp,
  "VALORPAGO" numeric(18,4) DEFAULT 0, "VALORPAGOATUAL" numeric(18,4) DEFAULT 0,
  "VALORPAGOPARCIAL" numeric(18,4) DEFAULT 0, "VALORPARCIAL" varchar(1), "PAGTOEFETIVADO" varchar(1),
  "VL_DINHEIRO" numeric(18,4) DEFAULT 0, "VL_CHEQUE" numeric(18,4) DEFAULT 0,
  "VL_CARTAO_DEBITO" numeric(18,4) DEFAULT 0, "VL_CARTAO_CREDITO" numeric(18,4) DEFAULT 0,
  "DESC_VALOR" numeric(18,4) DEFAULT 0, "VALOR_ACRES" numeric(18,4) DEFAULT 0,
  "MULTA" numeric(18,4) DEFAULT 0,
  "CODDEPTO" integer, "CODCENTROCUSTO" integer, "CODPLANOCONTA" integer,
  "NF" varchar(10), "DESCRICAO" varchar(200), "OBS" varchar(100), "NOME_EMPRESA" varchar(100),
  "LINHA_DIGITAVEL" varchar(100), "OPERADOR" varchar(40), "DATA_OPERADOR" timestamp
);
CREATE INDEX IF NOT EXISTS "IX_VCTOCOMPRA_COMPRA" ON "VCTOCOMPRA" ("CODCOMPRA", "PARCELA");
CREATE INDEX IF NOT EXISTS "IX_VCTOCOMPRA_AVULSO" ON "VCTOCOMPRA" ("CODPAG_AVULSO", "PARCELA");

-- Cash-register sessions and their entries.
CREATE TABLE IF NOT EXISTS "MOVCAIXA" (
  "CODMOV"               serial PRIMARY KEY,
  "N_CAIXA"              integer,
  "DATAAB"               timestamp,
  "DATAFE"               timestamp,
  "STATUS"               varchar(7),
  "TROCOINI"             numeric(18,4) DEFAULT 0,
  "SALDO_INICIAL_CHEQUE" numeric(18,4) DEFAULT 0,
  "SALDOCAIXA"           numeric(18,4) DEFAULT 0,
  "OPERADOR"             varchar(40),
  "DATA_OPERADOR"        timestamp
);
CREATE INDEX IF NOT EXISTS "IX_MOVCAIXA_ABERTO" ON "MOVCAIXA" ("N_CAIXA", "STATUS");

CREATE TABLE IF NOT EXISTS "DESPCAIXA" (
  "CODDESPCAIXA"  serial PRIMARY KEY,
  "CODMOV"        integer,
  "N_CAIXA"       integer,
  "DATA"          timestamp,
  "DESCRICAO"     varchar(500),
  "VALOR"         numeric(18,4) DEFAULT 0,
  "DC"            varchar(1),
  "TIPOPAGTO"     varchar(50),
  "PARCELA"       integer,
  "CODVENDA" integer, "CODSERV" integer, "CODREC_AVULSO" integer, "CODCOMPRA" integer, "CODPAG_AVULSO" integer,
  "OPERADOR"      varchar(40),
  "DATA_OPERADOR" timestamp
);
CREATE INDEX IF NOT EXISTS "IX_DESPCAIXA_MOV" ON "DESPCAIXA" ("CODMOV", "N_CAIXA");

-- Bank-account entries: a signed amount, positive in and negative out.
CREATE TABLE IF NOT EXISTS "ITEMCC" (
  "CODITEMCC"     serial PRIMARY KEY,
  "CODCC"         integer NOT NULL,
  "DATAEMISSAO"   timestamp,
  "DATAVCTO"      timestamp,
  "DESCRICAO"     varchar(500),
  "VALOR"         numeric(18,4) DEFAULT 0,
  "COMPENSACAO"   varchar(1),
  "OPERADOR"      varchar(40),
  "DATA_OPERADOR" timestamp,
  "CODVENDA" integer, "CODSERV" integer, "CODREC_AVULSO" integer, "CODCOMPRA" integer, "CODPAG_AVULSO" integer,
  "CODFORN"       integer,
  "PARCELA"       integer,
  -- >>> cheques: the cheque an entry books, so each cheque replaces only its own entry
  "CODCHEQUE"     integer
  -- <<< cheques
);
CREATE INDEX IF NOT EXISTS "IX_ITEMCC_CC" ON "ITEMCC" ("CODCC", "DATAVCTO");

-- >>> cash and bank statement
-- One open session per register; a second opening at the same moment fails here.
CREATE UNIQUE INDEX IF NOT EXISTS "UX_MOVCAIXA_ABERTO" ON "MOVCAIXA" ("N_CAIXA") WHERE "STATUS" = 'ABERTO';

-- A member of the group "user" opens and closes sessions, nothing else: no change of a session's dates,
-- balances or status but the closing of an open one, and no deletion.
CREATE OR REPLACE FUNCTION talvex_movcaixa_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
  IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user)
     OR pg_has_role(current_user, 'admin', 'MEMBER')
     OR NOT pg_has_role(current_user, 'user', 'MEMBER') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'Somente o administrador exclui um caixa!' USING ERRCODE = '42501';
  END IF;
  IF OLD."STATUS" = 'ABERTO' AND NEW."STATUS" = 'FECHADO'
     AND NEW."CODMOV" = OLD."CODMOV" AND NEW."N_CAIXA" IS NOT DISTINCT FROM OLD."N_CAIXA"
     AND NEW."DATAAB" IS NOT DISTINCT FROM OLD."DATAAB"
     AND NEW."TROCOINI" IS NOT DISTINCT FROM OLD."TROCOINI"
     AND NEW."SALDO_INICIAL_CHEQUE" IS NOT DISTINCT FROM OLD."SALDO_INICIAL_CHEQUE" THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'Somente o administrador altera os dados de um caixa!' USING ERRCODE = '42501';
END
$$;
DROP TRIGGER IF EXISTS "TG_MOVCAIXA_GUARDA" ON "MOVCAIXA";
CREATE TRIGGER "TG_MOVCAIXA_GUARDA" BEFORE UPDATE OR DELETE ON "MOVCAIXA"
  FOR EACH ROW EXECUTE FUNCTION talvex_movcaixa_guarda();

-- The three stored balances of an account follow every change of its entries, whoever writes them, once per
-- statement: each account touched is locked first (in key order), so its sums (a statement of their own) see
-- every entry committed before.
CREATE OR REPLACE FUNCTION talvex_itemcc_saldos() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  contas integer[];
  cc integer;
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n."CODCC" ORDER BY n."CODCC") INTO contas FROM novos n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT o."CODCC" ORDER BY o."CODCC") INTO contas FROM antigos o;
  ELSE
    SELECT array_agg(DISTINCT x.c ORDER BY x.c) INTO contas
      FROM (SELECT o."CODCC" AS c FROM antigos o UNION SELECT n."CODCC" FROM novos n) x;
  END IF;
  IF contas IS NULL THEN
    RETURN NULL;
  END IF;
  FOREACH cc IN ARRAY contas LOOP
    PERFORM 1 FROM public."CADCC" WHERE "CODCC" = cc FOR UPDATE;
    UPDATE public."CADCC" c SET "SALDODISP" = coalesce(s.disp, 0), "VALORPROV" = coalesce(s.prov, 0),
                         "SALDOTOTAL" = coalesce(s.total, 0)
      FROM (SELECT sum(CASE WHEN i."COMPENSACAO" = 'S' THEN i."VALOR" END) AS disp,
                   sum(CASE WHEN i."COMPENSACAO" = 'N' THEN i."VALOR" END) AS prov,
                   sum(i."VALOR") AS total
              FROM public."ITEMCC" i WHERE i."CODCC" = cc) s
     WHERE c."CODCC" = cc;
  END LOOP;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION talvex_itemcc_saldos() FROM PUBLIC;
DROP TRIGGER IF EXISTS "TG_ITEMCC_SALDOS_INS" ON "ITEMCC";
DROP TRIGGER IF EXISTS "TG_ITEMCC_SALDOS_UPD" ON "ITEMCC";
DROP TRIGGER IF EXISTS "TG_ITEMCC_SALDOS_DEL" ON "ITEMCC";
CREATE TRIGGER "TG_ITEMCC_SALDOS_INS" AFTER INSERT ON "ITEMCC" REFERENCING NEW TABLE AS novos
  FOR EACH STATEMENT EXECUTE FUNCTION talvex_itemcc_saldos();
CREATE TRIGGER "TG_ITEMCC_SALDOS_UPD" AFTER UPDATE ON "ITEMCC" REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
  FOR EACH STATEMENT EXECUTE FUNCTION talvex_itemcc_saldos();
CREATE TRIGGER "TG_ITEMCC_SALDOS_DEL" AFTER DELETE ON "ITEMCC" REFERENCING OLD TABLE AS antigos
  FOR EACH STATEMENT EXECUTE FUNCTION talvex_itemcc_saldos();

-- The yearly cash-flow plan: planned receipts ("MES01".."MES12") and payments ("D_MES01".."D_MES12").
CREATE TABLE IF NOT EXISTS "FC_PREVISTO" (
  "ANO" integer PRIMARY KEY,
  "MES01" numeric(18,4) DEFAULT 0, "D_MES01" numeric(18,4) DEFAULT 0,
  "MES02" numeric(18,4) DEFAULT 0, "D_MES02" numeric(18,4) DEFAULT 0,
  "MES03" numeric(18,4) DEFAULT 0, "D_MES03" numeric(18,4) DEFAULT 0,
  "MES04" numeric(18,4) DEFAULT 0, "D_MES04" numeric(18,4) DEFAULT 0,
  "MES05" numeric(18,4) DEFAULT 0, "D_MES05" numeric(18,4) DEFAULT 0,
  "MES06" numeric(18,4) DEFAULT 0, "D_MES06" numeric(18,4) DEFAULT 0,
  "MES07" numeric(18,4) DEFAULT 0, "D_MES07" numeric(18,4) DEFAULT 0,
  "MES08" numeric(18,4) DEFAULT 0, "D_MES08" numeric(18,4) DEFAULT 0,
  "MES09" numeric(18,4) DEFAULT 0, "D_MES09" numeric(18,4) DEFAULT 0,
  "MES10" numeric(18,4) DEFAULT 0, "D_MES10" numeric(18,4) DEFAULT 0,
  "MES11" numeric(18,4) DEFAULT 0, "D_MES11" numeric(18,4) DEFAULT 0,
  "MES12" numeric(18,4) DEFAULT 0, "D_MES12" numeric(18,4) DEFAULT 0
);
-- <<< cash and bank statement

-- Cheques received for receivables and issued for payables; keys are the largest existing plus one.
CREATE TABLE IF NOT EXISTS "CHCONTRECEBERCLIENTE" (
  "CODCHCONTRECEBERCLIENTE" integer PRIMARY KEY,
  "CODCLI" integer NOT NULL, "CODCCCLI" integer,
  "CODVENDA" integer, "CODREC_AVULSO" integer, "CODSERV" integer,
  "PARCELA" integer NOT NULL, "NUMCH" integer, "VALOR" numeric(18,4) DEFAULT 0,
  "DATAEMISSAO" date, "DATACOMPENSACAO" date,
  "NUMBANCO" varchar(3), "NUMAG" varchar(6), "NUMCC" varchar(20),
  "CHPRE" varchar(1), "CH_PAGO" boolean, "CHCOMPENSADO" varchar(1), "IDCH" integer,
  "NOMECEDENTE" varchar(100), "LOGRADOURO" varchar(100), "CIDADE" varchar(100), "BAIRRO" varchar(100),
  "COMPLEMENTO" varchar(100), "NUMERO" varchar(20), "TEL1" varchar(20), "TEL2" varchar(20), "TEL3" varchar(20),
  "CODCIDADE" integer, "CEP" varchar(10), "UF" varchar(2)
);

CREATE TABLE IF NOT EXISTS "CHCONTPAGARCLIENTE" (
  "CODCHCONTPAGARCLIENTE" integer PRIMARY KEY,
  "CODCLI" integer NOT NULL, "CODCCCLI" integer,
  "CODCOMPRA" integer, "CODPAG_AVULSO" integer, "CODFORN" integer, "CODEMPRESA" integer, "CODCCEMPRESA" integer,
  "PARCELA" integer NOT NULL, "NUMCH" integer, "VALOR" numeric(18,4) DEFAULT 0,
  "DATAEMISSAO" date, "DATACOMPENSACAO" date,
  "NUMBANCO" varchar(3), "NUMAG" varchar(6), "NUMCC" varchar(20),
  "CHPRE" varchar(1), "CH_PAGO" boolean, "CHCOMPENSADO" varchar(1), "IDCH" integer,
  "NOMECEDENTE" varchar(100), "LOGRADOURO" varchar(100), "CIDADE" varchar(100), "BAIRRO" varchar(100),
  "COMPLEMENTO" varchar(100), "NUMERO" varchar(20), "TEL1" varchar(20), "TEL2" varchar(20), "TEL3" varchar(20),
  "CODCIDADE" integer, "CEP" varchar(10), "UF" varchar(2)
);

-- >>> product register: vehicle and document columns of the product, the classification tables' columns it
-- shows, the group prices, the per-state percentages of the invoice parameters, who wrote a sub-composition
-- line, and the purchase columns of a product's purchase history
ALTER TABLE "CADPROD" ADD COLUMN IF NOT EXISTS "TIPO_CAMBIO" varchar(30),
  ADD COLUMN IF NOT EXISTS "PL" varchar(20), ADD COLUMN IF NOT EXISTS "NOME_DOC" varchar(100),
  ADD COLUMN IF NOT EXISTS "ENDERECO_DOC" varchar(150), ADD COLUMN IF NOT EXISTS "CODCIDADE" integer,
  ADD COLUMN IF NOT EXISTS "TIPO_DOC" varchar(10), ADD COLUMN IF NOT EXISTS "CPF" varchar(20),
  ADD COLUMN IF NOT EXISTS "RG" varchar(20);
CREATE INDEX IF NOT EXISTS "IX_CADPROD_DESCRICAO" ON "CADPROD" ("DESCRICAO", "CODPROD");
-- The barcode reader and typed codes of the sale and purchase screens look products up by these.
CREATE INDEX IF NOT EXISTS "IX_CADPROD_COD_BARRA" ON "CADPROD" ("COD_BARRA");
CREATE INDEX IF NOT EXISTS "IX_CADPROD_REF_CODFORN" ON "CADPROD" ("REF_CODFORN");
CREATE INDEX IF NOT EXISTS "IX_CADPROD_REFERENCIA" ON "CADPROD" ("REFERENCIA");
CREATE INDEX IF NOT EXISTS "IX_CADPROD_COMP_ACAB" ON "CADPROD_COMP" ("CODPROD_ACAB");
CREATE INDEX IF NOT EXISTS "IX_CADPROD_COMP_SUB_SUPR" ON "CADPROD_COMP_SUB" ("CODPROD_SUPR");
ALTER TABLE "CADPROD_COMP_SUB" ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40),
  ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp;
ALTER TABLE "CADGRUPO" ADD COLUMN IF NOT EXISTS "COD_BARRA_GRUPO" varchar(60),
  ADD COLUMN IF NOT EXISTS "VALORF" float8, ADD COLUMN IF NOT EXISTS "VALORF2" float8,
  ADD COLUMN IF NOT EXISTS "VALORF3" float8, ADD COLUMN IF NOT EXISTS "VALORF4" float8,
  ADD COLUMN IF NOT EXISTS "VALORF5" float8, ADD COLUMN IF NOT EXISTS "VALORF6" float8,
  ADD COLUMN IF NOT EXISTS "VALOR_FINAL" float8;
ALTER TABLE "CADTIPOREF" ADD COLUMN IF NOT EXISTS "DESCRICAO_TIPOREF" varchar(60);
ALTER TABLE "CADFORN" ADD COLUMN IF NOT EXISTS "RAZAOSOC" varchar(100);
ALTER TABLE "COMPRAS" ADD COLUMN IF NOT EXISTS "DATA" timestamp, ADD COLUMN IF NOT EXISTS "DATANF" timestamp,
  ADD COLUMN IF NOT EXISTS "NF" varchar(20), ADD COLUMN IF NOT EXISTS "CODFORN" integer;
-- >>> purchase NF-e: the key, the authority's answers and the random code of the key
ALTER TABLE "COMPRAS" ADD COLUMN IF NOT EXISTS "CHAVE" varchar(100), ADD COLUMN IF NOT EXISTS "NF_PROT" varchar(50),
  ADD COLUMN IF NOT EXISTS "NF_REC" varchar(50), ADD COLUMN IF NOT EXISTS "STATUS_COD_ENV" varchar(50),
  ADD COLUMN IF NOT EXISTS "STATUS_NF" varchar(255), ADD COLUMN IF NOT EXISTS "STATUS_NF_REC" varchar(255),
  ADD COLUMN IF NOT EXISTS "DATA_NF_RECTO" timestamp, ADD COLUMN IF NOT EXISTS "CNF" integer;
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_CHAVE" ON "COMPRAS" ("CHAVE");
-- >>> one purchase per NF-e key: two workstations importing the same file at once make one purchase
CREATE UNIQUE INDEX IF NOT EXISTS "UQ_COMPRAS_CHAVE" ON "COMPRAS" ("CHAVE") WHERE "CHAVE" IS NOT NULL AND "CHAVE" <> '';
-- <<< one purchase per NF-e key
-- the event batches of the purchase's NF-e and its last correction letter
ALTER TABLE "COMPRAS" ADD COLUMN IF NOT EXISTS "IDLOTE_CCE" integer, ADD COLUMN IF NOT EXISTS "NSEQEVENTO_CCE" integer,
  ADD COLUMN IF NOT EXISTS "XCORRECAO_CCE" varchar(1000), ADD COLUMN IF NOT EXISTS "CSTAT_CCE" integer,
  ADD COLUMN IF NOT EXISTS "XMOTIVO_CCE" varchar(255), ADD COLUMN IF NOT EXISTS "DHREGEVENTO_CCE" timestamp;
-- <<< purchase NF-e
ALTER TABLE "ITEMCOMPRA" ADD COLUMN IF NOT EXISTS "CODCOMPRA" integer,
  ADD COLUMN IF NOT EXISTS "CODPROD" integer, ADD COLUMN IF NOT EXISTS "ITEMCOM_QTDE" float8,
  ADD COLUMN IF NOT EXISTS "ITEMCOM_PRECO" float8, ADD COLUMN IF NOT EXISTS "PERCENTIPI" float8,
  ADD COLUMN IF NOT EXISTS "PERCENT_ICMS_ST_CONVERSAO" float8;
DO $$
DECLARE uf text;
BEGIN
  FOREACH uf IN ARRAY ARRAY['AC', 'AL', 'AP', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MG', 'MT', 'MS', 'PA', 'PB', 'PE', 'PI', 'PR', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC', 'SE', 'TO', 'AM'] LOOP
    EXECUTE format('ALTER TABLE "PARAM_NF" ADD COLUMN IF NOT EXISTS %I float8', 'PERCENT_PROD_' || uf);
  END LOOP;
END
$$;
-- <<< product register

-- What the people lists read of tables other sections own.
ALTER TABLE "CADVEND" ADD COLUMN IF NOT EXISTS "CPF" varchar(18), ADD COLUMN IF NOT EXISTS "TEL" varchar(17);

-- >>> suppliers and sellers
-- Suppliers: the register's columns besides those other sections read. A supplier's bank accounts are
-- numbered within the supplier, so the same account number stands under different suppliers.
ALTER TABLE "CADFORN" ADD COLUMN IF NOT EXISTS "CPF" varchar(18), ADD COLUMN IF NOT EXISTS "RG" varchar(30),
  ADD COLUMN IF NOT EXISTS "NUMERO" varchar(10), ADD COLUMN IF NOT EXISTS "COMPLEMENTO" varchar(40),
  ADD COLUMN IF NOT EXISTS "CEP" varchar(10), ADD COLUMN IF NOT EXISTS "CIDADE" varchar(40),
  ADD COLUMN IF NOT EXISTS "UF" varchar(2), ADD COLUMN IF NOT EXISTS "CODCIDADE" integer,
  ADD COLUMN IF NOT EXISTS "EMAIL" varchar(1000), ADD COLUMN IF NOT EXISTS "SITE" varchar(100),
  ADD COLUMN IF NOT EXISTS "CONTATO" varchar(40), ADD COLUMN IF NOT EXISTS "TIPO_DOC" varchar(10),
  ADD COLUMN IF NOT EXISTS "TIPO_FORN" varchar(40), ADD COLUMN IF NOT EXISTS "RAMO" varchar(80),
  ADD COLUMN IF NOT EXISTS "OBS1" varchar(80), ADD COLUMN IF NOT EXISTS "OBS2" varchar(80),
  ADD COLUMN IF NOT EXISTS "OBS3" varchar(80), ADD COLUMN IF NOT EXISTS "OBS4" varchar(80),
  ADD COLUMN IF NOT EXISTS "OBS5" varchar(80), ADD COLUMN IF NOT EXISTS "DATA_CAD" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_ULTIMA_COMPRA" timestamp, ADD COLUMN IF NOT EXISTS "INATIVO" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "BLOQUEADO" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "NAO_CONTRIBUINTE_ICMS" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "PLACA_FORN" varchar(10), ADD COLUMN IF NOT EXISTS "UF_PLACA_FORN" varchar(2),
  ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40), ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp;
CREATE INDEX IF NOT EXISTS "IX_CADFORN_NOMEFANT" ON "CADFORN" ("NOMEFANT", "CODFORN");
CREATE INDEX IF NOT EXISTS "IX_CADFORN_RAZAOSOC" ON "CADFORN" ("RAZAOSOC", "CODFORN");
CREATE INDEX IF NOT EXISTS "IX_CADFORN_CPF" ON "CADFORN" ((trim(translate("CPF", './-', ''))));
CREATE INDEX IF NOT EXISTS "IX_CADFORN_CODCIDADE" ON "CADFORN" ("CODCIDADE");
-- The columns of the supplier search in one text, for its trigram index.
CREATE INDEX IF NOT EXISTS "IX_CADFORN_PESQUISA_TRGM" ON "CADFORN" USING gin ((upper(coalesce("NOMEFANT", '') ||
  chr(1) || coalesce("TEL", '') || chr(1) || coalesce("RUA", '') || chr(1) || coalesce("RAZAOSOC", '') || chr(1) ||
  coalesce("CPF", ''))) gin_trgm_ops);
CREATE TABLE IF NOT EXISTS "CADCCFORN" (
  "CODFORN"   integer NOT NULL,
  "CODCCFORN" integer NOT NULL,
  "NUMBANCO"  varchar(3),
  "NUMAG"     varchar(6),
  "NUMCC"     varchar(20),
  "ENDERECO"  varchar(80),
  "CIDADEAG"  varchar(80),
  "UF"        varchar(2),
  "CEP"       varchar(10),
  "TEL1"      varchar(13),
  "TEL2"      varchar(13),
  "TEL3"      varchar(13),
  CONSTRAINT "PK_CADCCFORN" PRIMARY KEY ("CODFORN", "CODCCFORN")
);
-- Sellers and other staff.
ALTER TABLE "CADVEND" ADD COLUMN IF NOT EXISTS "RG" varchar(20), ADD COLUMN IF NOT EXISTS "TEL2" varchar(17),
  ADD COLUMN IF NOT EXISTS "TEL3" varchar(17), ADD COLUMN IF NOT EXISTS "RUA" varchar(80),
  ADD COLUMN IF NOT EXISTS "BAIRRO" varchar(40), ADD COLUMN IF NOT EXISTS "CIDADE" varchar(40),
  ADD COLUMN IF NOT EXISTS "UF" varchar(2), ADD COLUMN IF NOT EXISTS "CEP" varchar(10),
  ADD COLUMN IF NOT EXISTS "EMAIL" varchar(100), ADD COLUMN IF NOT EXISTS "DATA_NASC" date,
  ADD COLUMN IF NOT EXISTS "DATA_ADMISSAO" date, ADD COLUMN IF NOT EXISTS "DATA_DEMISSAO" date,
  ADD COLUMN IF NOT EXISTS "SALARIO" numeric(18,4), ADD COLUMN IF NOT EXISTS "INSALUBRIDADE" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "VALOR_HORA" numeric(18,4), ADD COLUMN IF NOT EXISTS "CARGA_HORARIA" float8,
  ADD COLUMN IF NOT EXISTS "PIS" varchar(50), ADD COLUMN IF NOT EXISTS "CODCARGO" integer,
  ADD COLUMN IF NOT EXISTS "PERCENT_DESC" float8, ADD COLUMN IF NOT EXISTS "CAMINHO_ASSINATURA" varchar(200),
  ADD COLUMN IF NOT EXISTS "SENHA_COLETOR" text, ADD COLUMN IF NOT EXISTS "USUARIO" varchar(100),
  ADD COLUMN IF NOT EXISTS "SENHA" varchar(100), ADD COLUMN IF NOT EXISTS "DADOSADIC" text,
  ADD COLUMN IF NOT EXISTS "LAYOUT_PEDIDO_WEB" varchar(50), ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40),
  ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp;
CREATE INDEX IF NOT EXISTS "IX_CADVEND_NOME" ON "CADVEND" ("NOME", "CODVEND");
CREATE INDEX IF NOT EXISTS "IX_ITEM_CIDADE_VEND_CODVEND" ON "ITEM_CIDADE_VEND" ("CODVEND");
CREATE INDEX IF NOT EXISTS "IX_ITEM_CLIENTE_VEND_CODVEND" ON "ITEM_CLIENTE_VEND" ("CODVEND");
-- New suppliers and sellers draw their codes from these sequences, started past the codes already used.
CREATE SEQUENCE IF NOT EXISTS cadforn_sequence;
CREATE SEQUENCE IF NOT EXISTS cadvend_sequence;
SELECT setval('cadforn_sequence', greatest(m, 1), m > 0) FROM (SELECT greatest(coalesce(max("CODFORN"), 0),
  (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM cadforn_sequence)) AS m FROM "CADFORN") x;
SELECT setval('cadvend_sequence', greatest(m, 1), m > 0) FROM (SELECT greatest(coalesce(max("CODVEND"), 0),
  (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM cadvend_sequence)) AS m FROM "CADVEND") x;
-- <<< suppliers and sellers

-- What the database upkeep adds to databases made before these columns and tables: a new database has them
-- from the start, so an upgraded database and a new one are alike.
-- >>> phases and machines
CREATE SEQUENCE IF NOT EXISTS cadfase_sequence;
CREATE TABLE IF NOT EXISTS "CADFASE" (
  "CODFASE" int4 DEFAULT nextval('cadfase_sequence') CONSTRAINT "PK_CADFASE" PRIMARY KEY,
  "DESCRICAO" bpchar(100) NOT NULL,
  "VALOR_HORA" float8 NOT NULL DEFAULT 0,
  "VALOR_PECA" float8 NOT NULL DEFAULT 0,
  "COMPLEMENTO" text
);
CREATE SEQUENCE IF NOT EXISTS cadmaquina_sequence;
CREATE TABLE IF NOT EXISTS "CADMAQUINA" (
  "CODMAQUINA" int4 DEFAULT nextval('cadmaquina_sequence') CONSTRAINT "PK_CADMAQUINA" PRIMARY KEY,
  "DESCRICAO" bpchar(100), "MODELO" bpchar(50), "MARCA" bpchar(50), "ANO" bpchar(4), "CODSIGLA" int4,
  "CODCELULA" int4, "CODMAQUINA_NF" int4, "OBS" bpchar(500), "SIGLA" bpchar(20)
);
-- <<< phases and machines
ALTER TABLE "CADVEND" ADD COLUMN IF NOT EXISTS "HORA_INI_EXP" time, ADD COLUMN IF NOT EXISTS "HORA_FIN_EXP" time,
  ADD COLUMN IF NOT EXISTS "MSG_EXP" text,
  ADD COLUMN IF NOT EXISTS "COMPARTILHAR_RECEBIMENTO" varchar(50) NOT NULL DEFAULT 'Somente eu';
ALTER TABLE "ITEMORC" ADD COLUMN IF NOT EXISTS "CALC_VOL" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "COMPLEMENTO" text, ADD COLUMN IF NOT EXISTS "NUMCFOP" varchar(5),
  ADD COLUMN IF NOT EXISTS "PERCENTICMS" float8, ADD COLUMN IF NOT EXISTS "REFERENCIA_ITEM" varchar(10),
  ADD COLUMN IF NOT EXISTS "SIT_TRIB" varchar(3), ADD COLUMN IF NOT EXISTS "TIPO_VENDA" varchar(20),
  ADD COLUMN IF NOT EXISTS "VALOR_FINAL_ITEM" float8;
ALTER TABLE "ITEMVENDA" ADD COLUMN IF NOT EXISTS "CBENEF" varchar(10),
  ADD COLUMN IF NOT EXISTS "ENTRADA_PST" float8, ADD COLUMN IF NOT EXISTS "ENTRADA_VBCSTRET" float8,
  ADD COLUMN IF NOT EXISTS "ENTRADA_VICMSSTRET" float8, ADD COLUMN IF NOT EXISTS "ENTRADA_VICMSSUBSTITUTO" float8;
-- >>> invoice items: the item's reference as the invoice's item code, the product's article of the ICMS
-- rules quoted in the invoice's texts
ALTER TABLE "ITEMVENDA" ADD COLUMN IF NOT EXISTS "REFERENCIA_ITEM" varchar(20);
ALTER TABLE "CADPROD" ADD COLUMN IF NOT EXISTS "N_ARTIGO" varchar(5);
-- <<< invoice items
ALTER TABLE "ORC" ADD COLUMN IF NOT EXISTS "NF_C_S" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "NOME_EMPRESA" varchar(100), ADD COLUMN IF NOT EXISTS "NUMCFOP" varchar(5);
-- >>> sales: a quote billed by the sale that imported it
ALTER TABLE "ORC" ADD COLUMN IF NOT EXISTS "FATURADO" boolean DEFAULT false;
-- <<< sales
ALTER TABLE "SERVICOS" ADD COLUMN IF NOT EXISTS "ACRESCIMO" float8, ADD COLUMN IF NOT EXISTS "TOTAL_CM" float8;
ALTER TABLE "SERV_ATIVIDADES" ADD COLUMN IF NOT EXISTS "ID_NBS" int
  CONSTRAINT "FK_SERV_ATIVIDADES_NBS" REFERENCES "TAX_NBS" ("ID");
ALTER TABLE "VENDAS" ADD COLUMN IF NOT EXISTS "DADOS_PED" text;

-- >>> product satellites: pictures, label batch, pricing options, phases and machines of a product, linked
-- supplier codes
CREATE TABLE IF NOT EXISTS "IMAGEM_PRODUTO" (
  "ID_IMAGEM_PRODUTO" serial PRIMARY KEY,
  "CODPROD"           integer,
  "CODVENDA"          integer,
  "CODCOMPRA"         integer,
  "DESCRICAO"         text,
  "IMAGEM"            bytea
);
CREATE INDEX IF NOT EXISTS "IX_IMAGEM_PRODUTO_CODPROD" ON "IMAGEM_PRODUTO" ("CODPROD");
-- Each workstation keeps and prints its own batch.
ALTER TABLE "AUX_ETIQUETA" ADD COLUMN IF NOT EXISTS "VALORFV" double precision,
  ADD COLUMN IF NOT EXISTS "ESTACAO" varchar(64) NOT NULL DEFAULT '';
CREATE INDEX IF NOT EXISTS "IX_AUX_ETIQUETA_ESTACAO" ON "AUX_ETIQUETA" ("ESTACAO");
ALTER TABLE precificacao ADD COLUMN IF NOT EXISTS id_precificacao serial UNIQUE,
  ADD COLUMN IF NOT EXISTS tipo varchar(60), ADD COLUMN IF NOT EXISTS grupo varchar(20),
  ADD COLUMN IF NOT EXISTS qtde_max_selecao integer DEFAULT 0;
ALTER TABLE produto_precificacao ADD COLUMN IF NOT EXISTS id_produto integer,
  ADD COLUMN IF NOT EXISTS id_precificacao integer, ADD COLUMN IF NOT EXISTS valor double precision;
CREATE TABLE IF NOT EXISTS "CADROTEIRO_FAB" (
  "CODROTEIRO_FAB" serial PRIMARY KEY,
  "CODPROD"        integer,
  "CODFASE"        integer,
  "DESCRICAO"      varchar(100),
  "P_INDICE"       double precision,
  "COMPLEMENTO"    text
);
CREATE TABLE IF NOT EXISTS "CADMAQUINA_FAB" (
  "CODMAQUINA_FAB" serial PRIMARY KEY,
  "CODPROD"        integer,
  "CODMAQUINA"     integer,
  "DESCRICAO"      varchar(100),
  "MODELO"         varchar(50)
);
CREATE TABLE IF NOT EXISTS "PROD_FORN" (
  "ID_PROD_FORN"  serial PRIMARY KEY,
  "CODPROD"       integer,
  "CODFORN"       integer,
  "COD_PROD_FORN" varchar(60),
  "CNPJ_CPF"      varchar(18)
);
-- <<< product satellites
-- >>> production orders: stock moves
-- What a production order does to stock happens only here, in functions of the service login: the plant's
-- roles hold the rights of the production area on the order tables and change no product's stock at large.
-- Each takes the order's row lock first and the supplies' stock rows in key order, so two workstations on
-- one order or on one supply wait for each other and never move the same stock twice.
ALTER TABLE "CADPROD" ADD COLUMN IF NOT EXISTS "ESTOQUE_ALOCADO" numeric(15,4) DEFAULT 0;

CREATE OR REPLACE FUNCTION talvex_ordprod_travar(p_ordem integer) RETURNS public."ORDPROD"
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  o public."ORDPROD";
BEGIN
  IF NOT has_table_privilege(session_user, 'public."ORDPROD"', 'UPDATE') THEN
    RAISE EXCEPTION 'O usuário % não tem permissão para movimentar ordens de produção.', session_user
      USING ERRCODE = '42501';
  END IF;
  SELECT * INTO o FROM public."ORDPROD" WHERE "CODORDPROD" = p_ordem FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A ordem de produção % não está gravada.', p_ordem;
  END IF;
  IF o."STATUS" IN ('FINALIZADO', 'CANCELADO') THEN
    RAISE EXCEPTION 'Ordem com status FINALIZADO ou CANCELADO não é permitido alteração!';
  END IF;
  RETURN o;
END
$$;
REVOKE ALL ON FUNCTION talvex_ordprod_travar(integer) FROM PUBLIC;

-- Need less reservation over the order's supplies; the need kept to the four decimals of stock.
CREATE OR REPLACE FUNCTION talvex_ordprod_falta(p_ordem integer) RETURNS numeric
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT coalesce(sum(round((o."QTDE" * io."QTDE_UNIT_ITEM")::numeric, 4) - io."ESTOQUE_RESERVADO"), 0)
    FROM public."ITEMORDPROD" io JOIN public."ORDPROD" o ON o."CODORDPROD" = io."CODORDPROD"
   WHERE io."CODORDPROD" = p_ordem
$$;

CREATE OR REPLACE FUNCTION talvex_ordprod_reservar(p_item integer, p_supr integer, p_falta numeric)
RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  livre numeric;
  r numeric;
BEGIN
  SELECT greatest(coalesce(p."ESTOQUE", 0), 0) INTO livre FROM public."CADPROD" p WHERE p."CODPROD" = p_supr;
  r := greatest(least(p_falta, coalesce(livre, 0)), 0);
  IF r > 0 THEN
    UPDATE public."ITEMORDPROD" SET "ESTOQUE_RESERVADO" = "ESTOQUE_RESERVADO" + r WHERE "CODITEMORDPROD" = p_item;
    UPDATE public."CADPROD" SET "ESTOQUE" = coalesce("ESTOQUE", 0) - r,
                         "ESTOQUE_ALOCADO" = coalesce("ESTOQUE_ALOCADO", 0) + r
     WHERE "CODPROD" = p_supr;
  END IF;
  RETURN r;
END
$$;
REVOKE ALL ON FUNCTION talvex_ordprod_reservar(integer, integer, numeric) FROM PUBLIC;

CREATE OR REPLACE FUNCTION talvex_ordprod_travar_suprimentos(p_prod integer) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM 1 FROM public."CADPROD" p
    WHERE p."CODPROD" IN (SELECT k."CODPROD_SUPR" FROM public."CADPROD_COMP" k WHERE k."CODPROD_ACAB" = p_prod)
    ORDER BY p."CODPROD" FOR UPDATE;
END
$$;
REVOKE ALL ON FUNCTION talvex_ordprod_travar_suprimentos(integer) FROM PUBLIC;

CREATE OR REPLACE FUNCTION talvex_ordprod_status_estoque(p_ordem integer) RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  falta numeric := public.talvex_ordprod_falta(p_ordem);
BEGIN
  UPDATE public."ORDPROD" SET "STATUS" = CASE WHEN falta > 0 THEN 'AGUARDANDO ESTOQUE' ELSE 'AGUARDANDO PRODUÇÃO' END
   WHERE "CODORDPROD" = p_ordem;
  RETURN falta;
END
$$;
REVOKE ALL ON FUNCTION talvex_ordprod_status_estoque(integer) FROM PUBLIC;

-- The start: one level of the product's composition (only "KG" supplies for a mixing order, tipo 2, only
-- "UN" for a filling order, tipo 1, all for the others), each reserved up to its free stock, then the
-- routing steps and machines copied. Returns the quantity still missing; the status follows it.
CREATE OR REPLACE FUNCTION talvex_ordprod_iniciar(p_ordem integer, p_tipo integer, p_qtde double precision)
RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  o public."ORDPROD";
  c record;
  item integer;
BEGIN
  o := public.talvex_ordprod_travar(p_ordem);
  IF o."EXPLODIDA" THEN
    RAISE EXCEPTION 'A ordem de produção % já foi iniciada.', p_ordem;
  END IF;
  IF p_qtde IS NULL OR p_qtde <= 0 THEN
    RAISE EXCEPTION 'Informe a Qtde Prevista';
  END IF;
  UPDATE public."ORDPROD" SET "QTDE" = p_qtde, "EXPLODIDA" = true WHERE "CODORDPROD" = p_ordem;
  PERFORM public.talvex_ordprod_travar_suprimentos(o."CODPROD");
  FOR c IN SELECT k."CODPROD_COMP", k."CODPROD_SUPR", coalesce(k."QTDE_UNIT", 0) AS unit
             FROM public."CADPROD_COMP" k JOIN public."CADPROD" p ON p."CODPROD" = k."CODPROD_SUPR"
            WHERE k."CODPROD_ACAB" = o."CODPROD"
              AND (p_tipo NOT IN (1, 2) OR p."UNIDADE" = CASE p_tipo WHEN 2 THEN 'KG' ELSE 'UN' END)
            ORDER BY k."CODPROD_COMP" LOOP
    item := nextval('public.itemordprod_sequence');
    INSERT INTO public."ITEMORDPROD" ("CODITEMORDPROD", "CODORDPROD", "CODPROD_ACAB", "CODPROD_COMP", "CODPROD_SUPR",
                               "QTDE_UNIT_ITEM", "ESTOQUE_RESERVADO", "CODCOMPRA", "USA_SEQ", "QTDE_REAL",
                               "QTDE_REFU", "QTDE_OUTRAS", "PERCENT_INDICE", "N_ITEM", "OPERADOR")
    VALUES (item, p_ordem, o."CODPROD", c."CODPROD_COMP", c."CODPROD_SUPR", c.unit, 0, 0, false, 0, 0, 0, 0, 0,
            o."OPERADOR");
    PERFORM public.talvex_ordprod_reservar(item, c."CODPROD_SUPR", round((p_qtde * c.unit)::numeric, 4));
  END LOOP;
  INSERT INTO public."ROTEIRO_ORDPROD" ("CODROTEIRO_ORDPROD", "CODORDPROD", "CODPROD", "N_ITEM", "CODFASE", "DESC_SERV",
                                 "USA_SEQ", "PERCENT_INDICE", "QTDE_REAL_FASE", "QTDE_REFU_FASE",
                                 "QTDE_OUTRAS_FASE", "COMPLEMENTO")
  SELECT nextval('public.roteiro_ordprod_sequence'), p_ordem, o."CODPROD", 0, x."CODFASE", x."DESCRICAO", true,
         coalesce(x."P_INDICE", 0), 0, 0, 0, x."COMPLEMENTO"
    FROM (SELECT * FROM public."CADROTEIRO_FAB" r WHERE r."CODPROD" = o."CODPROD" ORDER BY r."CODROTEIRO_FAB") x;
  INSERT INTO public."MAQUINAS_ORDPROD" ("CODMAQUINA_ORDPROD", "CODORDPROD", "CODPROD", "N_ITEM", "CODMAQUINA",
                                  "DESCRICAO")
  SELECT nextval('public.maquinas_ordprod_sequence'), p_ordem, o."CODPROD", 0, x."CODMAQUINA", x."DESCRICAO"
    FROM (SELECT * FROM public."CADMAQUINA_FAB" m WHERE m."CODPROD" = o."CODPROD" ORDER BY m."CODMAQUINA_FAB") x;
  RETURN public.talvex_ordprod_status_estoque(p_ordem);
END
$$;

-- Tops the reservations of an order waiting for stock up from free stock.
CREATE OR REPLACE FUNCTION talvex_ordprod_completar(p_ordem integer) RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  o public."ORDPROD";
  i record;
BEGIN
  o := public.talvex_ordprod_travar(p_ordem);
  IF NOT o."EXPLODIDA" THEN
    RAISE EXCEPTION 'A ordem de produção % ainda não foi iniciada.', p_ordem;
  END IF;
  PERFORM public.talvex_ordprod_travar_suprimentos(o."CODPROD");
  FOR i IN SELECT io."CODITEMORDPROD", io."CODPROD_SUPR",
                  round((o."QTDE" * io."QTDE_UNIT_ITEM")::numeric, 4) - io."ESTOQUE_RESERVADO" AS falta
             FROM public."ITEMORDPROD" io WHERE io."CODORDPROD" = p_ordem ORDER BY io."CODITEMORDPROD" LOOP
    IF i.falta > 0 THEN
      PERFORM public.talvex_ordprod_reservar(i."CODITEMORDPROD", i."CODPROD_SUPR", i.falta);
    END IF;
  END LOOP;
  RETURN public.talvex_ordprod_status_estoque(p_ordem);
END
$$;

-- The produced quantity becomes p_produzida: the finished product's stock takes the difference to what the
-- order had produced so far (read under the lock, so two workstations never add the same units twice).
CREATE OR REPLACE FUNCTION talvex_ordprod_produzir(p_ordem integer, p_produzida double precision)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  o public."ORDPROD";
BEGIN
  o := public.talvex_ordprod_travar(p_ordem);
  IF NOT o."EXPLODIDA" THEN
    RAISE EXCEPTION 'A ordem de produção % ainda não foi iniciada.', p_ordem;
  END IF;
  IF p_produzida IS NULL OR p_produzida < 0 THEN
    RAISE EXCEPTION 'Qtde Produzida inválida: %', p_produzida;
  END IF;
  UPDATE public."CADPROD" SET "ESTOQUE" = coalesce("ESTOQUE", 0) + (p_produzida - coalesce(o."QTDE_PRODUZIDA", 0))
   WHERE "CODPROD" = o."CODPROD";
  UPDATE public."ORDPROD" SET "QTDE_PRODUZIDA" = p_produzida, "STATUS" = 'EM PRODUÇÃO',
                       "DATA_INICIO" = coalesce("DATA_INICIO", localtimestamp(0))
   WHERE "CODORDPROD" = p_ordem;
END
$$;

-- The order's reservations leave the allocated stock: back to free stock (devolver), or used up.
CREATE OR REPLACE FUNCTION talvex_ordprod_liberar(p_ordem integer, p_prod integer, devolver boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM public.talvex_ordprod_travar_suprimentos(p_prod);
  UPDATE public."CADPROD" p SET "ESTOQUE" = coalesce(p."ESTOQUE", 0) + CASE WHEN devolver THEN r.q ELSE 0 END,
                         "ESTOQUE_ALOCADO" = coalesce(p."ESTOQUE_ALOCADO", 0) - r.q
    FROM (SELECT io."CODPROD_SUPR" AS supr, sum(io."ESTOQUE_RESERVADO") AS q
            FROM public."ITEMORDPROD" io WHERE io."CODORDPROD" = p_ordem GROUP BY io."CODPROD_SUPR") r
   WHERE p."CODPROD" = r.supr;
END
$$;
REVOKE ALL ON FUNCTION talvex_ordprod_liberar(integer, integer, boolean) FROM PUBLIC;

-- Cancelling gives every reservation back to free stock and takes what the order produced out again.
CREATE OR REPLACE FUNCTION talvex_ordprod_cancelar(p_ordem integer) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  o public."ORDPROD";
BEGIN
  o := public.talvex_ordprod_travar(p_ordem);
  PERFORM public.talvex_ordprod_liberar(p_ordem, o."CODPROD", true);
  UPDATE public."CADPROD" SET "ESTOQUE" = coalesce("ESTOQUE", 0) - coalesce(o."QTDE_PRODUZIDA", 0)
   WHERE "CODPROD" = o."CODPROD" AND coalesce(o."QTDE_PRODUZIDA", 0) <> 0;
  UPDATE public."ORDPROD" SET "STATUS" = 'CANCELADO' WHERE "CODORDPROD" = p_ordem;
END
$$;

-- Finishing: the last produced quantity as in production, then the reserved supplies are used up (they leave
-- the allocated stock).
CREATE OR REPLACE FUNCTION talvex_ordprod_finalizar(p_ordem integer, p_produzida double precision) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  o public."ORDPROD";
BEGIN
  o := public.talvex_ordprod_travar(p_ordem);
  IF o."EXPLODIDA" THEN
    PERFORM public.talvex_ordprod_produzir(p_ordem, p_produzida);
  END IF;
  PERFORM public.talvex_ordprod_liberar(p_ordem, o."CODPROD", false);
  UPDATE public."ORDPROD" SET "STATUS" = 'FINALIZADO', "DATA_FINAL" = coalesce("DATA_FINAL", localtimestamp(0))
   WHERE "CODORDPROD" = p_ordem;
END
$$;

-- Stock, status and explosion of an order change only through the functions above (run as the service
-- login); a new order starts "NÃO INICIADO" with nothing produced, and an order that moved stock is
-- cancelled before it is deleted.
CREATE OR REPLACE FUNCTION talvex_ordprod_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    IF (OLD."EXPLODIDA" OR coalesce(OLD."QTDE_PRODUZIDA", 0) <> 0)
       AND coalesce(OLD."STATUS", '') NOT IN ('CANCELADO', 'FINALIZADO') THEN
      RAISE EXCEPTION 'Cancele a ordem antes de excluí-la!';
    END IF;
    RETURN OLD;
  END IF;
  IF pg_catalog.pg_has_role(current_user, 'talvex_dono', 'USAGE')
     OR pg_catalog.pg_has_role(current_user, (SELECT c.relowner FROM pg_catalog.pg_class c WHERE c.oid = TG_RELID), 'USAGE') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW."EXPLODIDA" := false;
    NEW."QTDE_PRODUZIDA" := 0;
    NEW."STATUS" := 'NÃO INICIADO';
    RETURN NEW;
  END IF;
  IF NEW."EXPLODIDA" IS DISTINCT FROM OLD."EXPLODIDA"
     OR coalesce(NEW."QTDE_PRODUZIDA", 0) IS DISTINCT FROM coalesce(OLD."QTDE_PRODUZIDA", 0)
     OR NEW."STATUS" IS DISTINCT FROM OLD."STATUS"
     OR (OLD."EXPLODIDA" AND (NEW."QTDE" IS DISTINCT FROM OLD."QTDE" OR NEW."CODPROD" IS DISTINCT FROM OLD."CODPROD"))
     OR (OLD."STATUS" IN ('FINALIZADO', 'CANCELADO')) THEN
    RAISE EXCEPTION 'A situação e as quantidades da ordem de produção % mudam só por Iniciar Ordem e Atualizar Ordem.',
      OLD."CODORDPROD";
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS "TG_ORDPROD_GUARDA" ON "ORDPROD";
CREATE TRIGGER "TG_ORDPROD_GUARDA" BEFORE INSERT OR UPDATE OR DELETE ON "ORDPROD"
  FOR EACH ROW EXECUTE FUNCTION talvex_ordprod_guarda();
-- <<< production orders: stock moves

-- >>> restaurant tables: the rooms table the tables screen keeps (the reception columns belong to the lodging
-- screens)
CREATE TABLE IF NOT EXISTS "CADAP" (
  "CODAP" serial PRIMARY KEY,
  "DESCRICAO" varchar(100),
  "CODCLI" integer, "SITUACAO" varchar(20), "HORACAFE" varchar(5), "DATA_CAFE" date,
  "CODRECEPCAO" integer, "RESERVA" boolean DEFAULT false, "DATA_RESERVA" timestamp,
  "DESPERTADOR" varchar(5), "OPERADOR" varchar(40), "DATA_OPERADOR" timestamp, "NOME_CLIENTE" varchar(100),
  "CADAP_UUID" uuid, "ID_MESA_NOSKEL_APP" varchar(60)
);
-- <<< restaurant tables
-- >>> sales by product: what the report reads of service orders and table consumption
ALTER TABLE "SERVICOS" ADD COLUMN IF NOT EXISTS "DATAEMISSAO" timestamp;
ALTER TABLE "SERVITEMVENDA" ADD COLUMN IF NOT EXISTS "CODSERV" integer,
  ADD COLUMN IF NOT EXISTS "CODPROD" integer, ADD COLUMN IF NOT EXISTS "ITEMVEN_QTDE" numeric(15,4),
  ADD COLUMN IF NOT EXISTS "ITEMVEN_PRECO" numeric(15,5);
ALTER TABLE "SERVITEM" ADD COLUMN IF NOT EXISTS "CODSERV" integer,
  ADD COLUMN IF NOT EXISTS "CODITEM" integer, ADD COLUMN IF NOT EXISTS "ITEMVEN_QTDE" numeric(15,4),
  ADD COLUMN IF NOT EXISTS "ITEMVEN_PRECO" numeric(15,5);
ALTER TABLE "CONSUMO_AP" ADD COLUMN IF NOT EXISTS "DATA_CONSUMO" timestamp,
  ADD COLUMN IF NOT EXISTS "VLRTOTALITEM" numeric(15,2);
-- <<< sales by product
-- >>> sales by period: the period, the group's sales and each sale's items read by index
CREATE INDEX IF NOT EXISTS "IX_VENDAS_DATA" ON "VENDAS" ("DATA");
CREATE INDEX IF NOT EXISTS "IX_VENDAS_CODCLI" ON "VENDAS" ("CODCLI");
CREATE INDEX IF NOT EXISTS "IX_VENDAS_CODVEND" ON "VENDAS" ("CODVEND");
CREATE INDEX IF NOT EXISTS "IX_ITEMVENDA_CODVENDA" ON "ITEMVENDA" ("CODVENDA");
-- <<< sales by period
-- >>> sales: what the import of a quote into a sale reads from the quote and its items
ALTER TABLE "ORC" ADD COLUMN IF NOT EXISTS "CODCLI" integer, ADD COLUMN IF NOT EXISTS "CODVEND" integer,
  ADD COLUMN IF NOT EXISTS "CODFORMAPAGTO" integer, ADD COLUMN IF NOT EXISTS "TIPOPAGTO" varchar(50),
  ADD COLUMN IF NOT EXISTS "DATA" timestamp, ADD COLUMN IF NOT EXISTS "DATA_FIN" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_FINALIZADO" timestamp, ADD COLUMN IF NOT EXISTS "STATUS" varchar(50),
  ADD COLUMN IF NOT EXISTS "TOTAL" double precision, ADD COLUMN IF NOT EXISTS "DESCVALOR" double precision,
  ADD COLUMN IF NOT EXISTS "REV_CONS" varchar(20);
CREATE SEQUENCE IF NOT EXISTS itemorc_id_sequence;
ALTER TABLE "ITEMORC" ADD COLUMN IF NOT EXISTS "ID_ITEMORC" integer DEFAULT nextval('itemorc_id_sequence'),
  ADD COLUMN IF NOT EXISTS "N_ITEM" integer, ADD COLUMN IF NOT EXISTS "ITEMVEN_PRECO" numeric(15,5),
  ADD COLUMN IF NOT EXISTS "VALOR_VISTA" double precision;
ALTER TABLE "ITEMVENDA" ADD COLUMN IF NOT EXISTS "VALOR_FINAL_ITEM" double precision,
  ADD COLUMN IF NOT EXISTS "UN_ITEM" varchar(10);
-- <<< sales

-- >>> purchases: the purchase record, its items, the counter of its numbers, the keys a return references and
-- the period closings; the company options of purchases, quotes and printouts
ALTER TABLE "COMPRAS" ADD COLUMN IF NOT EXISTS "CODCOMP" integer, ADD COLUMN IF NOT EXISTS "NUMCFOP" varchar(5),
  ADD COLUMN IF NOT EXISTS "CODCFOP" integer, ADD COLUMN IF NOT EXISTS "N_PED_FORN" varchar(60),
  ADD COLUMN IF NOT EXISTS "N_PEDIDO" varchar(60), ADD COLUMN IF NOT EXISTS "SUBTOTAL" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "IPI" numeric(18,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS "BASEICMS" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "VALORICMS" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "BASEICMS_SUBST" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "VALORICMS_SUBST" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "VALORFRETE" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "VALORSEGURO" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "DESPESASACES" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "DESCONTO" double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "DESCVALOR" numeric(18,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS "TOTAL" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "FRETE_INCLUSO" varchar(1), ADD COLUMN IF NOT EXISTS "CODFORMAPAGTO" integer,
  ADD COLUMN IF NOT EXISTS "DIAVCTO" integer, ADD COLUMN IF NOT EXISTS "CODDEPTO" integer,
  ADD COLUMN IF NOT EXISTS "CODCENTROCUSTO" integer, ADD COLUMN IF NOT EXISTS "CODPLANOCONTA" integer,
  ADD COLUMN IF NOT EXISTS "FINANCEIRO_EFETIVADO" boolean DEFAULT false, ADD COLUMN IF NOT EXISTS "AV" integer,
  ADD COLUMN IF NOT EXISTS "AP" integer, ADD COLUMN IF NOT EXISTS "ESTOQUE" boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS "PEDIDO_SERVICO" boolean DEFAULT false, ADD COLUMN IF NOT EXISTS "CODCIDADE" integer,
  ADD COLUMN IF NOT EXISTS "CODTRANSP" integer, ADD COLUMN IF NOT EXISTS "PLACA" varchar(10),
  ADD COLUMN IF NOT EXISTS "UF" varchar(2), ADD COLUMN IF NOT EXISTS "QTDE" double precision,
  ADD COLUMN IF NOT EXISTS "ESPECIE" varchar(60), ADD COLUMN IF NOT EXISTS "MARCA" varchar(60),
  ADD COLUMN IF NOT EXISTS "NUMERACAO" varchar(60), ADD COLUMN IF NOT EXISTS "PESOB" double precision,
  ADD COLUMN IF NOT EXISTS "PESOL" double precision, ADD COLUMN IF NOT EXISTS "FRETECONTA" varchar(20),
  ADD COLUMN IF NOT EXISTS "IND_FINAL" varchar(50), ADD COLUMN IF NOT EXISTS "FINALIDADE_NFE" varchar(50),
  ADD COLUMN IF NOT EXISTS "DADOSADIC" varchar(200), ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40),
  ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp, ADD COLUMN IF NOT EXISTS "PARCELA" integer,
  ADD COLUMN IF NOT EXISTS "TIPOPAGTO" varchar(50), ADD COLUMN IF NOT EXISTS "N_PARC" integer,
  ADD COLUMN IF NOT EXISTS "CODCONFERENTE" integer, ADD COLUMN IF NOT EXISTS "TIPO_ENV" varchar(50),
  ADD COLUMN IF NOT EXISTS "STATUS_COD_RET" varchar(50), ADD COLUMN IF NOT EXISTS "JUSTIFICATIVA" varchar(255),
  ADD COLUMN IF NOT EXISTS "EX_NF" varchar(10), ADD COLUMN IF NOT EXISTS "IND_OPER" varchar(10),
  ADD COLUMN IF NOT EXISTS "COD_MOD" varchar(10), ADD COLUMN IF NOT EXISTS "COD_SIT" varchar(10),
  ADD COLUMN IF NOT EXISTS "SERIE" varchar(10), ADD COLUMN IF NOT EXISTS "TP_CT_e" varchar(10),
  ADD COLUMN IF NOT EXISTS "DEST_CNPJCPF" varchar(20);
-- The searches of the purchase desk: by date of entry or of issue, by supplier, by the supplier's NF-e number.
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_DATA" ON "COMPRAS" ("DATA" DESC);
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_DATANF" ON "COMPRAS" ("DATANF" DESC);
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_CODFORN" ON "COMPRAS" ("CODFORN");
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_N_PED_FORN" ON "COMPRAS" ("N_PED_FORN");
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_N_PEDIDO" ON "COMPRAS" ("N_PEDIDO");
CREATE SEQUENCE IF NOT EXISTS "ITEMCOMPRA_CODITEMCOMPRA_seq";
SELECT setval('"ITEMCOMPRA_CODITEMCOMPRA_seq"',
              greatest((SELECT coalesce(max("CODITEMCOMPRA"), 0) FROM "ITEMCOMPRA"), 1),
              (SELECT count(*) > 0 FROM "ITEMCOMPRA"));
ALTER TABLE "ITEMCOMPRA" ALTER COLUMN "CODITEMCOMPRA" SET DEFAULT nextval('"ITEMCOMPRA_CODITEMCOMPRA_seq"');
CREATE SEQUENCE IF NOT EXISTS "ITEMCOMPRA_ID_ITEMCOMPRA_seq";
ALTER TABLE "ITEMCOMPRA" ADD COLUMN IF NOT EXISTS "ID_ITEMCOMPRA" integer
    DEFAULT nextval('"ITEMCOMPRA_ID_ITEMCOMPRA_seq"') UNIQUE,
  ADD COLUMN IF NOT EXISTS "N_ITEM" integer, ADD COLUMN IF NOT EXISTS "DESC_ITEM" varchar(500),
  ADD COLUMN IF NOT EXISTS "UNIDADE" varchar(6), ADD COLUMN IF NOT EXISTS "NUMCFOP" varchar(5),
  ADD COLUMN IF NOT EXISTS "SIT_TRIB" varchar(3), ADD COLUMN IF NOT EXISTS "PERCENTICMS" double precision,
  ADD COLUMN IF NOT EXISTS "PERCENTREDICMS" double precision,
  ADD COLUMN IF NOT EXISTS "PERCENTICMS_SUBST" double precision,
  ADD COLUMN IF NOT EXISTS "CUSTO_MEDIO" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ATUALIZA_CUSTO" boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS "ESTOQUE_BALANCO" boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS "VALOR_VENDA" numeric(18,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS "CODORCIMP" integer,
  ADD COLUMN IF NOT EXISTS "COMPLEMENTO" text, ADD COLUMN IF NOT EXISTS "PEDIDO_VINCULADO_COMPRA" integer,
  ADD COLUMN IF NOT EXISTS "TIPO_VENDA" varchar(20), ADD COLUMN IF NOT EXISTS "QTDE_RET_ORDPROD" double precision,
  ADD COLUMN IF NOT EXISTS "QTDE_RET_EFETIVADO" double precision,
  ADD COLUMN IF NOT EXISTS "ESTOQUE_ENTRADA" double precision, ADD COLUMN IF NOT EXISTS "VL_BC_ICMS" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "VL_ICMS" numeric(18,4), ADD COLUMN IF NOT EXISTS "VL_BC_ICMS_ST" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "VL_ICMS_ST" numeric(18,4), ADD COLUMN IF NOT EXISTS "VL_IPI" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "IND_MOV" varchar(1);
CREATE INDEX IF NOT EXISTS "IX_ITEMCOMPRA_COMPRA" ON "ITEMCOMPRA" ("CODCOMPRA", "ID_ITEMCOMPRA");
CREATE INDEX IF NOT EXISTS "IX_ITEMCOMPRA_PROD" ON "ITEMCOMPRA" ("CODPROD");
-- Every purchase number ever issued, one row each: the counter only grows, an abandoned number stays used.
CREATE TABLE IF NOT EXISTS "AUX_CODCOMPRA" ("AUXCODCOMPRA" integer PRIMARY KEY);
ALTER TABLE "REF_CHAVE_NFE" ADD COLUMN IF NOT EXISTS "CODCOMPRA" integer;
CREATE INDEX IF NOT EXISTS "IX_REF_CHAVE_NFE_COMPRA" ON "REF_CHAVE_NFE" ("CODCOMPRA");
-- Purchase orders and their items. A new order's items wait under a negative temporary key until its first
-- save gives it the next number; (order, item number) is the items' key.
ALTER TABLE "PEDIDO_COMPRA" ADD COLUMN IF NOT EXISTS "DATA" date, ADD COLUMN IF NOT EXISTS "CODCOMP" integer,
  ADD COLUMN IF NOT EXISTS "CODFORN" integer, ADD COLUMN IF NOT EXISTS "CODTRANSP" integer,
  ADD COLUMN IF NOT EXISTS "CODFORMAPAGTO" integer, ADD COLUMN IF NOT EXISTS "CODDEPTO" integer,
  ADD COLUMN IF NOT EXISTS "CODCENTROCUSTO" integer, ADD COLUMN IF NOT EXISTS "CODPLANOCONTA" integer,
  ADD COLUMN IF NOT EXISTS "DATA_PRAZO_ENTREGA" date, ADD COLUMN IF NOT EXISTS "DESC_PRAZO_ENTREGA" varchar(200),
  ADD COLUMN IF NOT EXISTS "TIPO_FRETE" varchar(3), ADD COLUMN IF NOT EXISTS "VALORFRETE" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "DESCONTO" double precision, ADD COLUMN IF NOT EXISTS "DESCVALOR" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "SUBTOTAL" numeric(18,4), ADD COLUMN IF NOT EXISTS "IPI" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "TOTAL" numeric(18,4), ADD COLUMN IF NOT EXISTS "STATUS" varchar(10),
  ADD COLUMN IF NOT EXISTS "PEDIDO_SERVICO" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "COTACAO" boolean DEFAULT false, ADD COLUMN IF NOT EXISTS "OBS" text;
CREATE SEQUENCE IF NOT EXISTS "PEDIDO_COMPRA_PROVISORIO_seq";
CREATE SEQUENCE IF NOT EXISTS "ITEMPEDIDO_COMPRA_CODITEMPEDIDO_seq";
SELECT setval('"ITEMPEDIDO_COMPRA_CODITEMPEDIDO_seq"',
              greatest((SELECT coalesce(max("CODITEMPEDIDO"), 0) FROM "ITEMPEDIDO_COMPRA"), 1),
              (SELECT count(*) > 0 FROM "ITEMPEDIDO_COMPRA"));
ALTER TABLE "ITEMPEDIDO_COMPRA" ALTER COLUMN "CODITEMPEDIDO" SET DEFAULT nextval('"ITEMPEDIDO_COMPRA_CODITEMPEDIDO_seq"');
ALTER TABLE "ITEMPEDIDO_COMPRA" ADD COLUMN IF NOT EXISTS "CODPEDIDO" integer,
  ADD COLUMN IF NOT EXISTS "N_ITEM" integer, ADD COLUMN IF NOT EXISTS "CODPROD" integer,
  ADD COLUMN IF NOT EXISTS "DESC_ITEM" varchar(100), ADD COLUMN IF NOT EXISTS "ITEMPED_QTDE" double precision,
  ADD COLUMN IF NOT EXISTS "ITEMPED_PRECO" numeric(18,4), ADD COLUMN IF NOT EXISTS "PERCENTIPI" double precision,
  ADD COLUMN IF NOT EXISTS "STATUS" varchar(10), ADD COLUMN IF NOT EXISTS "ESTOQUEPARCIAL" double precision;
CREATE UNIQUE INDEX IF NOT EXISTS "UX_ITEMPEDIDO_COMPRA_ITEM" ON "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM");
CREATE INDEX IF NOT EXISTS "IX_ITEMPEDIDO_COMPRA_PROD" ON "ITEMPEDIDO_COMPRA" ("CODPROD");
CREATE INDEX IF NOT EXISTS "IX_PEDIDO_COMPRA_DATA" ON "PEDIDO_COMPRA" ("DATA" DESC);
-- Period closings: records dated on or before the latest one are neither changed nor deleted.
CREATE TABLE IF NOT EXISTS "FECHAMENTO" (
  "CODFECHAMENTO"   serial PRIMARY KEY,
  "DATA_FECHAMENTO" timestamp NOT NULL,
  "OPERADOR"        varchar(40),
  "DATA_OPERADOR"   timestamp DEFAULT CURRENT_TIMESTAMP
);
-- The company options: off or empty unless the installation sets them (the quote and label layouts are the
-- named settings LAYOUT_ORCAMENTO and LAYOUT_ETIQUETA).
ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "OPCAO_CFOP_PADRAO_ENTRADA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_CODIGO_REFERENCIA_FORNECEDOR" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_PRECO_VENDA_ENTRADA" text NOT NULL DEFAULT 'CALCULADO',
  ADD COLUMN IF NOT EXISTS "OPCAO_PRODUCAO_PROPRIA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_OCULTAR_SO_PRECOS_PRODUTOS" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_MODELO_ORCAMENTO" integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS "OPCAO_ORCAMENTO_FISCAL" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_REVENDA_CONSUMO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_PRECO_POR_FORMA_PAGTO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_ORCAMENTO_CONSIGNADO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_RESTRINGE_USUARIO_ORCAMENTO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_ICMS_NO_ORCAMENTO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_CST_POR_CFOP" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_CABECALHO_ORCAMENTO" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_ASSINATURA_ORCAMENTO" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_TEXTO_CREDITO_CUPOM" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_ORCAMENTO_SEM_DESC_PERCENT" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_LOGO_EXPEDICAO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_OS_MEIA_FOLHA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_OS_TERMO_GARANTIA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_OS_LAYOUT_TOLM" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_FONE_RETIRADA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_CABECALHO_OS_TOLM" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_CREDOR_PROMISSORIA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_PAGAVEL_EM_PROMISSORIA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_CABECALHO_LOCADORA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_CLAUSULAS_LOCACAO" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_FORO_CONTRATO" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_IMPRESSAO_COMPACTA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_RECIBO_SEM_SALDO" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_LAYOUT_SAIDA_L1" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_TITULO_CARNE" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_CONTRATO_VENDEDORA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_CLAUSULAS_VENDA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_RECEBER_SITUACAO_CORES" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_RECEBER_CUPOM_COBRANCA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_NOME_LOJA_RELATORIO" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OPCAO_LOGO_COMISSOES" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OPCAO_TABELA_PRECOS_L1" boolean NOT NULL DEFAULT false;

-- >>> quote deletion guard
-- Under the issuing company's OPCAO_RESTRINGE_USUARIO_ORCAMENTO a member of the group "user" (not "admin")
-- may not mark a consigned quote deleted, whatever program writes it.
CREATE OR REPLACE FUNCTION talvex_orc_guarda_exclusao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NEW."DELETADO" IS TRUE AND OLD."DELETADO" IS NOT TRUE AND OLD."STATUS" = 'CONSIGNADO'
     AND NOT (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user)
     AND pg_catalog.pg_has_role(session_user, 'user', 'MEMBER') AND NOT pg_catalog.pg_has_role(session_user, 'admin', 'MEMBER')
     AND EXISTS (SELECT 1 FROM public."CADEMP" e WHERE e."OPCAO_RESTRINGE_USUARIO_ORCAMENTO"
                   AND (e."CPF" = OLD."NOME_EMPRESA"
                        OR NOT EXISTS (SELECT 1 FROM public."CADEMP" c WHERE c."CPF" = OLD."NOME_EMPRESA"))) THEN
    RAISE EXCEPTION 'Não é possível excluir com status CONSIGNADO' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS "TG_ORC_GUARDA_EXCLUSAO" ON "ORC";
CREATE TRIGGER "TG_ORC_GUARDA_EXCLUSAO" BEFORE UPDATE OF "DELETADO" ON "ORC"
  FOR EACH ROW EXECUTE FUNCTION talvex_orc_guarda_exclusao();
-- <<< quote deletion guard
-- <<< purchases

-- Group roles of the users ("admin", "user"). Users of "user" do not inherit, so only the rights granted to
-- each of them count. The administrators' group holds every right with grant option, so that an
-- administrator (member of "admin", never a superuser, without CREATEROLE) can hand rights on to users; roles
-- themselves are made and changed only through the functions owned by talvex_dono below.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'admin') THEN
    CREATE ROLE "admin" NOLOGIN NOSUPERUSER INHERIT NOCREATEDB NOCREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'user') THEN
    CREATE ROLE "user" NOLOGIN NOSUPERUSER NOINHERIT NOCREATEDB NOCREATEROLE;
  END IF;
END
$$;
GRANT USAGE ON SCHEMA public TO "admin", "user";
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO "admin" WITH GRANT OPTION;
GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO "admin" WITH GRANT OPTION;
ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public
  GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO "admin" WITH GRANT OPTION;
ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT ALL ON SEQUENCES TO "admin" WITH GRANT OPTION;

-- The group "user" may read the companies and change every column but the code, the CNPJ and the work
-- database's name and host; run again by the upkeep after it adds columns.
CREATE OR REPLACE FUNCTION talvex_direitos_cademp() RETURNS void
LANGUAGE plpgsql SET search_path = public, pg_catalog, pg_temp AS $$
DECLARE
  colunas text;
BEGIN
  SELECT string_agg(format('%I', column_name), ', ') INTO colunas
    FROM information_schema.columns
   WHERE table_schema = 'public' AND table_name = 'CADEMP'
     AND column_name NOT IN ('CODEMP', 'CPF', 'DATABASE_NAME', 'DATABASE_HOST');
  REVOKE ALL ON "CADEMP" FROM "user";
  EXECUTE format('GRANT SELECT, UPDATE (%s) ON "CADEMP" TO "user"', colunas);
END
$$;
REVOKE ALL ON FUNCTION talvex_direitos_cademp() FROM PUBLIC;

-- >>> service orders: the order record, its product and service rows, links, renewals and hour bank, the
-- counter of its numbers and the one function that draws them
CREATE TABLE IF NOT EXISTS "SERVICOS" ("CODSERV" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "SERVITEMVENDA" ("ID_SERVITEMVENDA" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "SERVITEM" ("ID_SERVITEM" serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "RECEPCAO" ("CODRECEPCAO" integer PRIMARY KEY);
ALTER TABLE "RECEPCAO" ADD COLUMN IF NOT EXISTS "CODCLI" integer, ADD COLUMN IF NOT EXISTS "CODAP" integer,
  ADD COLUMN IF NOT EXISTS "N_COMANDA" varchar(20);
CREATE TABLE IF NOT EXISTS "AUX_CODSERV" ("AUXCODSERV" integer);
CREATE UNIQUE INDEX IF NOT EXISTS "UK_AUX_CODSERV" ON "AUX_CODSERV" ("AUXCODSERV");
CREATE SEQUENCE IF NOT EXISTS servicos_sequence;
-- Older databases named the row keys otherwise: the rows are kept under the new names.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
              AND table_name = 'SERVITEMVENDA' AND column_name = 'CODSERVITEMVENDA') THEN
    ALTER TABLE "SERVITEMVENDA" RENAME COLUMN "CODSERVITEMVENDA" TO "ID_SERVITEMVENDA";
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
              AND table_name = 'SERVITEM' AND column_name = 'CODSERVITEM') THEN
    ALTER TABLE "SERVITEM" RENAME COLUMN "CODSERVITEM" TO "ID_SERVITEM";
  END IF;
  IF to_regclass('public."SERVITEMVENDA_CODSERVITEMVENDA_seq"') IS NOT NULL THEN
    ALTER SEQUENCE "SERVITEMVENDA_CODSERVITEMVENDA_seq" RENAME TO "SERVITEMVENDA_ID_SERVITEMVENDA_seq";
  END IF;
  IF to_regclass('public."SERVITEM_CODSERVITEM_seq"') IS NOT NULL THEN
    ALTER SEQUENCE "SERVITEM_CODSERVITEM_seq" RENAME TO "SERVITEM_ID_SERVITEM_seq";
  END IF;
END
$$;
ALTER TABLE "SERVICOS" ADD COLUMN IF NOT EXISTS "SALDO" numeric(18,4), ADD COLUMN IF NOT EXISTS "QTDEKM" numeric(15,2),
  ADD COLUMN IF NOT EXISTS "STATUS" varchar(10), ADD COLUMN IF NOT EXISTS "PAGO" varchar(1),
  ADD COLUMN IF NOT EXISTS "DATAPREVENTREGA" timestamp, ADD COLUMN IF NOT EXISTS "COMBUSTIVEL" varchar(10),
  ADD COLUMN IF NOT EXISTS "CHECKLIST" varchar(200), ADD COLUMN IF NOT EXISTS "TOTALVENDA" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOTALSERV" numeric(18,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS "DATAFECHA" timestamp,
  ADD COLUMN IF NOT EXISTS "CODVEICULO" integer, ADD COLUMN IF NOT EXISTS "OPERADOR" varchar(40),
  ADD COLUMN IF NOT EXISTS "CODFORMAPAGTO" integer, ADD COLUMN IF NOT EXISTS "AV" integer,
  ADD COLUMN IF NOT EXISTS "AP" integer, ADD COLUMN IF NOT EXISTS "DESCONTO" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "DESCVALOR" numeric(18,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS "NF" varchar(10),
  ADD COLUMN IF NOT EXISTS "DATANF" timestamp, ADD COLUMN IF NOT EXISTS "NUM_CF" varchar(10),
  ADD COLUMN IF NOT EXISTS "STATUS_NF" varchar(10), ADD COLUMN IF NOT EXISTS "TIPO_OS" varchar(30),
  ADD COLUMN IF NOT EXISTS "DIAVCTO" integer, ADD COLUMN IF NOT EXISTS "DATA_SOLICITACAO" timestamp,
  ADD COLUMN IF NOT EXISTS "TOTAL_VALOR_HORA" numeric(18,4), ADD COLUMN IF NOT EXISTS "TOTAL_HORAS" integer,
  ADD COLUMN IF NOT EXISTS "TOTAL_MINUTOS" integer, ADD COLUMN IF NOT EXISTS "CODDEPTO" integer,
  ADD COLUMN IF NOT EXISTS "CODEXP" integer, ADD COLUMN IF NOT EXISTS "CODCLI_EXP" integer,
  ADD COLUMN IF NOT EXISTS "DATA_ENTRADA_EXP" timestamp,
  ADD COLUMN IF NOT EXISTS "FINANCEIRO_EFETIVADO" boolean DEFAULT false, ADD COLUMN IF NOT EXISTS "RUA" varchar(100),
  ADD COLUMN IF NOT EXISTS "BAIRRO" varchar(60), ADD COLUMN IF NOT EXISTS "COMPLEMENTO" varchar(100),
  ADD COLUMN IF NOT EXISTS "CODCIDADE" integer, ADD COLUMN IF NOT EXISTS "CEP" varchar(10),
  ADD COLUMN IF NOT EXISTS "NUMERO" varchar(20), ADD COLUMN IF NOT EXISTS "OBS_OS" text,
  ADD COLUMN IF NOT EXISTS "VCTO_DUPLICATA" timestamp, ADD COLUMN IF NOT EXISTS "HISTORICO" text,
  ADD COLUMN IF NOT EXISTS "DATA_OPERADOR" timestamp, ADD COLUMN IF NOT EXISTS "DATA_EMAIL_NFSE" timestamp,
  ADD COLUMN IF NOT EXISTS "LINK_NFSE" text, ADD COLUMN IF NOT EXISTS "CTR_PREF_NFSE" varchar(60),
  ADD COLUMN IF NOT EXISTS "DATA_EMISSAO_NFSE" timestamp, ADD COLUMN IF NOT EXISTS "DATA_CANCELAMENTO_NFSE" timestamp,
  ADD COLUMN IF NOT EXISTS "CTR_NFSE" integer, ADD COLUMN IF NOT EXISTS "NFSE" varchar(20),
  ADD COLUMN IF NOT EXISTS "RETORNO_NFSE" varchar(200), ADD COLUMN IF NOT EXISTS "MOTIVO_CANCELA_NFSE" varchar(60),
  ADD COLUMN IF NOT EXISTS "LOTE_NFSE" integer, ADD COLUMN IF NOT EXISTS "CODIGO_ATIVIDADE" varchar(10),
  ADD COLUMN IF NOT EXISTS "N_FATURA" varchar(20), ADD COLUMN IF NOT EXISTS "P_DESC_SERV" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "V_DESC_SERV" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "SERVICO_MUNICIPIO_TOMADOR_NFSE" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "CODCIDADE_TOMADOR" integer, ADD COLUMN IF NOT EXISTS "VALOR_VISTA_PRAZO" varchar(20),
  ADD COLUMN IF NOT EXISTS "DESC_SERV" varchar(500), ADD COLUMN IF NOT EXISTS "ACRESCIMO_P" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "SERV_REAL" varchar(100), ADD COLUMN IF NOT EXISTS "TROCA_OLEO" boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS "CODMECAN" integer, ADD COLUMN IF NOT EXISTS "PERCENT_VENDA" varchar(20),
  ADD COLUMN IF NOT EXISTS "NOME_EMPRESA" varchar(100), ADD COLUMN IF NOT EXISTS "GARANTIA" varchar(100),
  ADD COLUMN IF NOT EXISTS "CODEQUIP" integer, ADD COLUMN IF NOT EXISTS "DATA_FATURA" timestamp,
  ADD COLUMN IF NOT EXISTS "OBS" text, ADD COLUMN IF NOT EXISTS "ACRESCIMO" numeric(18,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOTAL_CM" numeric(18,4) DEFAULT 0;
-- Money as exact decimals, and the requester as wide as the screen takes it.
ALTER TABLE "SERVICOS" ALTER COLUMN "SOLICITANTE" TYPE varchar(200), ALTER COLUMN "ACRESCIMO" TYPE numeric(18,4),
  ALTER COLUMN "TOTAL_CM" TYPE numeric(18,4);
ALTER TABLE "SERVITEMVENDA" ADD COLUMN IF NOT EXISTS "CODSERV" integer, ADD COLUMN IF NOT EXISTS "CODPROD" integer,
  ADD COLUMN IF NOT EXISTS "ITEMVEN_QTDE" numeric(15,4), ADD COLUMN IF NOT EXISTS "ITEMVEN_PRECO" numeric(15,5),
  ADD COLUMN IF NOT EXISTS "DESC_ITEM" numeric(18,4), ADD COLUMN IF NOT EXISTS "COMISSAO" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "CODFORN" integer, ADD COLUMN IF NOT EXISTS "TOTAL_CUSTO" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "ESTOQUE_SERVICO" numeric(15,4), ADD COLUMN IF NOT EXISTS "QTDE_DIA" numeric(15,4),
  ADD COLUMN IF NOT EXISTS "QTDE_DEVOLVIDA" numeric(15,4), ADD COLUMN IF NOT EXISTS "VLR_LOCACAO" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "DESCRICAO_ITEM_OS" varchar(500), ADD COLUMN IF NOT EXISTS "LARG_CM" numeric(15,4),
  ADD COLUMN IF NOT EXISTS "ALT_CM" numeric(15,4), ADD COLUMN IF NOT EXISTS "COMPLEMENTO" text,
  ADD COLUMN IF NOT EXISTS "DATA_LOCACAO" timestamp, ADD COLUMN IF NOT EXISTS "DATA_DEVOLUCAO" timestamp,
  ADD COLUMN IF NOT EXISTS "CODPROD_COMP" integer;
ALTER TABLE "SERVITEM" ADD COLUMN IF NOT EXISTS "CODSERV" integer, ADD COLUMN IF NOT EXISTS "CODITEM" integer,
  ADD COLUMN IF NOT EXISTS "ITEMVEN_QTDE" numeric(15,4), ADD COLUMN IF NOT EXISTS "ITEMVEN_PRECO" numeric(15,5),
  ADD COLUMN IF NOT EXISTS "TMO" varchar(5), ADD COLUMN IF NOT EXISTS "COMISSAO" numeric(18,4),
  ADD COLUMN IF NOT EXISTS "QTDE_DIA" numeric(15,4), ADD COLUMN IF NOT EXISTS "DESC_COMPL" text,
  ADD COLUMN IF NOT EXISTS "CODVEND" integer;
CREATE INDEX IF NOT EXISTS "IX_SERVITEMVENDA_CODSERV" ON "SERVITEMVENDA" ("CODSERV");
CREATE INDEX IF NOT EXISTS "IX_SERVITEM_CODSERV" ON "SERVITEM" ("CODSERV");
CREATE TABLE IF NOT EXISTS "SERVICOS_VINCULADO" (
  "ID_SERVICOS_VINCULADO" serial PRIMARY KEY, "CODSERV" integer, "CODSERV_VINCULADO" integer,
  "DATAEMISSAO_VINCULADO" timestamp, "TIPO_VINCULO" varchar(30)
);
CREATE TABLE IF NOT EXISTS "SERVICOS_RENOVACAO" (
  "ID_SERVICOS_RENOVACAO" serial PRIMARY KEY, "CODSERV" integer, "CODSERV_RENOVADO" integer,
  "DATA_RENOVACAO" timestamp, "OPERADOR" varchar(40)
);
CREATE TABLE IF NOT EXISTS "BANCO_HORA" (
  "ID_BANCO_HORA" serial PRIMARY KEY, "CODCLI" integer, "CODSERV" integer, "DATA" timestamp,
  "QTDE_HORAS" integer, "QTDE_MINUTOS" integer, "TIPO" varchar(1), "DESCRICAO" varchar(200),
  "OPERADOR" varchar(40)
);
ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "OS_LAYOUT" integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS "OS_DESTACAR_CAMPOS" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OS_SOLICITANTE_COM_OBS" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "CONFIRMAR_ITEM_SEM_ESTOQUE" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "OS_SEM_MOVIMENTO_ESTOQUE" boolean NOT NULL DEFAULT false;
-- Every order number comes from here, under one lock: the include's draw, the sequence of the hour-bank
-- layout and the default of an order made by grouping. It follows the highest number any of them gave, the
-- orders and the receptions (which share the range), records the number and lifts the sequence past it, so
-- no source hands out a number another gave; a number once drawn is never drawn again.
CREATE OR REPLACE FUNCTION talvex_proximo_codserv() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n bigint;
  seq bigint;
BEGIN
  -- The owner's rights lift the sequence; who may add orders (the services area) may draw their numbers.
  IF NOT has_table_privilege(session_user, 'public."SERVICOS"', 'INSERT') THEN
    RAISE EXCEPTION 'permission denied: % may not add service orders', session_user USING ERRCODE = '42501';
  END IF;
  PERFORM pg_advisory_xact_lock(3801, hashtext('AUX_CODSERV.AUXCODSERV'));
  SELECT CASE WHEN s.is_called THEN s.last_value ELSE 0 END INTO seq FROM public.servicos_sequence s;
  n := greatest(coalesce((SELECT max(a."AUXCODSERV") FROM public."AUX_CODSERV" a), 0),
                coalesce((SELECT max(r."CODRECEPCAO") FROM public."RECEPCAO" r), 0),
                coalesce((SELECT max(o."CODSERV") FROM public."SERVICOS" o), 0), seq) + 1;
  INSERT INTO public."AUX_CODSERV" ("AUXCODSERV") VALUES (n);
  PERFORM setval('public.servicos_sequence', n);
  RETURN n;
END
$$;
GRANT EXECUTE ON FUNCTION talvex_proximo_codserv() TO PUBLIC;
ALTER TABLE "SERVICOS" ALTER COLUMN "CODSERV" SET DEFAULT talvex_proximo_codserv();
-- <<< service orders
-- >>> service-order printouts: the renewals' number, value and period the rental printouts name
ALTER TABLE "SERVICOS_RENOVACAO" ADD COLUMN IF NOT EXISTS "N_RENOVACAO" integer,
  ADD COLUMN IF NOT EXISTS "VALOR" numeric(18,4), ADD COLUMN IF NOT EXISTS "DATA_INICIO" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_FIM" timestamp;
-- <<< service-order printouts
-- >>> service-order renewal periods: each renewal's number, first and last day and amount (rental days count
-- from the last renewal's start), and the hour bank's work periods
ALTER TABLE "SERVICOS_RENOVACAO" ADD COLUMN IF NOT EXISTS "N_RENOVACAO" integer,
  ADD COLUMN IF NOT EXISTS "DATA_INICIO" timestamp, ADD COLUMN IF NOT EXISTS "DATA_FIM" timestamp,
  ADD COLUMN IF NOT EXISTS "VALOR" numeric(18,4);
-- The hour bank's work periods: employee, machine, what was done, start and end, hourly value and its
-- percentage.
ALTER TABLE "BANCO_HORA" ADD COLUMN IF NOT EXISTS "CODVEND" integer, ADD COLUMN IF NOT EXISTS "CODMAQUINA" integer,
  ADD COLUMN IF NOT EXISTS "CODORDPROD" integer, ADD COLUMN IF NOT EXISTS "DESC_SERV_BH" varchar(100),
  ADD COLUMN IF NOT EXISTS "DATA_INICIO" timestamp, ADD COLUMN IF NOT EXISTS "DATA_FINAL" timestamp,
  ADD COLUMN IF NOT EXISTS "QTDE_HORA" numeric(15,4), ADD COLUMN IF NOT EXISTS "QTDE_MINUTO" numeric(15,4),
  ADD COLUMN IF NOT EXISTS "VALOR_HORA" numeric(18,4), ADD COLUMN IF NOT EXISTS "PERCENT_HORA" numeric(18,4);
-- The order's hours are fractional.
ALTER TABLE "SERVICOS" ALTER COLUMN "TOTAL_HORAS" TYPE numeric(15,4), ALTER COLUMN "TOTAL_MINUTOS" TYPE numeric(15,4);
-- The building-site city (IBGE code) and postal code a new rental order starts with, readable by the users.
ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "OS_CIDADE_OBRA_PADRAO" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "OS_CEP_OBRA_PADRAO" text NOT NULL DEFAULT '';
SELECT talvex_direitos_cademp();
-- <<< service-order renewal periods
-- >>> animal attendance history: the clinical history of an attendance has no length limit
ALTER TABLE "SERVICOS" ALTER COLUMN "DESC_SERV" TYPE text;
-- <<< animal attendance history

-- >>> agenda: one agenda per employee, its appointments, and the codes handed out (a cancelled new agenda
-- gives its code back)
CREATE TABLE IF NOT EXISTS "AGENDA" (
  "CODAGENDA" integer PRIMARY KEY,
  "CODVEND"   integer NOT NULL
);
CREATE TABLE IF NOT EXISTS "ITEMAGENDA" (
  "CODAGENDA"        integer NOT NULL REFERENCES "AGENDA" ("CODAGENDA"),
  "N_ITEM"           integer NOT NULL,
  "DATA_COMPROMISSO" timestamp NOT NULL,
  "DESCRICAO"        varchar(200) NOT NULL,
  "EFETIVADO"        boolean NOT NULL DEFAULT false,
  PRIMARY KEY ("CODAGENDA", "N_ITEM")
);
CREATE INDEX IF NOT EXISTS "IX_ITEMAGENDA_DATA" ON "ITEMAGENDA" ("CODAGENDA", "DATA_COMPROMISSO");
CREATE TABLE IF NOT EXISTS "AUX_CODAGENDA" ("AUXCODAGENDA" integer NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS "UK_AUX_CODAGENDA" ON "AUX_CODAGENDA" ("AUXCODAGENDA");
-- <<< agenda

-- >>> ordering app links: the ordering app's id of a group, a pricing option and a product price, kept with
-- the local record so that later changes address the same remote object
ALTER TABLE "CADGRUPO" ADD COLUMN IF NOT EXISTS "ID_GRUPO_NOSKEL_APP" integer;
ALTER TABLE precificacao ADD COLUMN IF NOT EXISTS "ID_PRECIFICACAO_NOSKEL_APP" integer;
ALTER TABLE produto_precificacao ADD COLUMN IF NOT EXISTS "ID_PRODUTO_PRECIFICACAO_NOSKEL_APP" integer;
-- <<< ordering app links

-- >>> SMS log: the messages sent to and received from the GSM modem
CREATE TABLE IF NOT EXISTS "SMS" (
  "ID_SMS"   serial PRIMARY KEY CHECK ("ID_SMS" > 0),
  "TELEFONE" varchar(20) NOT NULL,
  "MENSAGEM" text NOT NULL DEFAULT '',
  "INDICE"   varchar(20),
  "DATA"     timestamp NOT NULL,
  "STATUS"   varchar(10) NOT NULL CHECK ("STATUS" IN ('ENVIADO', 'RECEBIDO'))
);
CREATE INDEX IF NOT EXISTS "IX_SMS_DATA" ON "SMS" ("DATA");
-- <<< SMS log

-- >>> service-order receipts: the company's wording of the order printout and of the receipt-printer copy
ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "OS_IMPRIMIR_SERVICOS_E_CIENCIA" boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS "LOCAL_PROMISSORIA" text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS "RODAPE_COMPROVANTE" text NOT NULL DEFAULT '';
SELECT talvex_direitos_cademp();
-- <<< service-order receipts

-- >>> NFS-e documents: the answer columns of the payable instalments, the rates and NBS of a service activity,
-- the company's RPS floor and instalment list, and the counters the RPS and batch numbers come from
ALTER TABLE "VCTOCOMPRA" ADD COLUMN IF NOT EXISTS "CODPROD" integer, ADD COLUMN IF NOT EXISTS "NFSE" integer,
  ADD COLUMN IF NOT EXISTS "CTR_NFSE" integer, ADD COLUMN IF NOT EXISTS "LOTE_NFSE" integer,
  ADD COLUMN IF NOT EXISTS "CTR_PREF_NFSE" varchar(60), ADD COLUMN IF NOT EXISTS "DATA_EMISSAO_NFSE" timestamp,
  ADD COLUMN IF NOT EXISTS "DATA_EMAIL_NFSE" timestamp, ADD COLUMN IF NOT EXISTS "RETORNO_NFSE" varchar(200),
  ADD COLUMN IF NOT EXISTS "LINK_NFSE" text;
ALTER TABLE "SERV_ATIVIDADES" ADD COLUMN IF NOT EXISTS "ALIQUOTA" numeric(7,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ALIQ_INSS" numeric(7,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS "ID_NBS" integer;
ALTER TABLE "CADIMOVEL" ADD COLUMN IF NOT EXISTS "COMPLEMENTO" varchar(100);
ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "NUMERO_MINIMO_RPS" integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "INCLUIR_PARCELAS_NFSE" boolean NOT NULL DEFAULT true;
DO $$
BEGIN
  IF to_regprocedure('public.talvex_direitos_cademp()') IS NOT NULL THEN
    PERFORM talvex_direitos_cademp();
  END IF;
END
$$;
-- One row per sequence: "RPS" and "LOTE" of the service orders and receivable instalments (they share them),
-- "RPS_PAGAR" and "LOTE_PAGAR" of the payable instalments. A number once given never comes again, also when
-- its record is deleted: the counter only grows.
CREATE TABLE IF NOT EXISTS "NUMERACAO_NFSE" (
  "SEQUENCIA" varchar(20) PRIMARY KEY,
  "ULTIMO"    integer NOT NULL
);
CREATE OR REPLACE FUNCTION talvex_numeracao_nfse_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
  IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW."SEQUENCIA" = OLD."SEQUENCIA" AND NEW."ULTIMO" >= OLD."ULTIMO" THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'A numeração dos RPS só avança: um número já dado não volta.' USING ERRCODE = '42501';
END
$$;
-- A raise of the counter (every draw) passes without a call; anything else goes to the guard.
DROP TRIGGER IF EXISTS "TG_NUMERACAO_NFSE_GUARDA" ON "NUMERACAO_NFSE";
CREATE TRIGGER "TG_NUMERACAO_NFSE_GUARDA" BEFORE UPDATE ON "NUMERACAO_NFSE"
  FOR EACH ROW WHEN (NOT (NEW."SEQUENCIA" = OLD."SEQUENCIA" AND NEW."ULTIMO" >= OLD."ULTIMO"))
  EXECUTE FUNCTION talvex_numeracao_nfse_guarda();
DROP TRIGGER IF EXISTS "TG_NUMERACAO_NFSE_EXCLUSAO" ON "NUMERACAO_NFSE";
CREATE TRIGGER "TG_NUMERACAO_NFSE_EXCLUSAO" BEFORE DELETE ON "NUMERACAO_NFSE"
  FOR EACH ROW EXECUTE FUNCTION talvex_numeracao_nfse_guarda();
DROP TRIGGER IF EXISTS "TG_NUMERACAO_NFSE_ESVAZIAR" ON "NUMERACAO_NFSE";
CREATE TRIGGER "TG_NUMERACAO_NFSE_ESVAZIAR" BEFORE TRUNCATE ON "NUMERACAO_NFSE"
  FOR EACH STATEMENT EXECUTE FUNCTION talvex_numeracao_nfse_guarda();
-- The next number of a sequence, at least the floor when one is given, under the counter's row lock to the
-- caller's commit. It never gives a number at or below one its records hold (numbers written before the
-- counter existed count too). Who may change the sequence's records may draw its numbers: the login's rights
-- are checked here, so every login may call it. A floor past the next number skips numbers: only an
-- administrator's draw takes it, and the skip is logged; a plain user's is refused.
CREATE OR REPLACE FUNCTION public.talvex_proximo_numero_nfse(sequencia text, piso integer) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  visto bigint;
  ultimo bigint;
BEGIN
  IF sequencia IN ('RPS', 'LOTE') THEN
    IF NOT (pg_catalog.has_table_privilege(session_user, 'public."VCTOVENDA"', 'UPDATE')
            OR pg_catalog.has_table_privilege(session_user, 'public."SERVICOS"', 'UPDATE')) THEN
      RAISE EXCEPTION 'permission denied: % may not number NFS-e', session_user USING ERRCODE = '42501';
    END IF;
  ELSIF sequencia IN ('RPS_PAGAR', 'LOTE_PAGAR') THEN
    IF NOT pg_catalog.has_table_privilege(session_user, 'public."VCTOCOMPRA"', 'UPDATE') THEN
      RAISE EXCEPTION 'permission denied: % may not number NFS-e', session_user USING ERRCODE = '42501';
    END IF;
  ELSE
    RAISE EXCEPTION 'sequência de NFS-e desconhecida: %', sequencia;
  END IF;
  SELECT c."ULTIMO" INTO ultimo FROM public."NUMERACAO_NFSE" c WHERE c."SEQUENCIA" = sequencia FOR UPDATE;
  IF NOT FOUND THEN
    INSERT INTO public."NUMERACAO_NFSE" ("SEQUENCIA", "ULTIMO") VALUES (sequencia, 0) ON CONFLICT DO NOTHING;
    SELECT c."ULTIMO" INTO ultimo FROM public."NUMERACAO_NFSE" c WHERE c."SEQUENCIA" = sequencia FOR UPDATE;
  END IF;
  -- Read after the lock: what an earlier holder wrote is committed by now.
  visto := CASE sequencia
    WHEN 'RPS' THEN greatest(
                      (SELECT coalesce(max(s."CTR_NFSE"), 0) FROM public."SERVICOS" s),
                      (SELECT coalesce(max(v."CTR_NFSE"), 0) FROM public."VCTOVENDA" v))
    WHEN 'LOTE' THEN greatest(
                       (SELECT coalesce(max(s."LOTE_NFSE"), 0) FROM public."SERVICOS" s),
                       (SELECT coalesce(max(v."LOTE_NFSE"), 0) FROM public."VCTOVENDA" v))
    WHEN 'RPS_PAGAR' THEN (SELECT coalesce(max(c."CTR_NFSE"), 0) FROM public."VCTOCOMPRA" c)
    ELSE (SELECT coalesce(max(c."LOTE_NFSE"), 0) FROM public."VCTOCOMPRA" c)
  END;
  ultimo := public.talvex_avancar_contador(
    CASE WHEN sequencia LIKE 'RPS%' THEN 'dos RPS' ELSE 'dos lotes de RPS' END, 'NUMERACAO_NFSE',
    greatest(ultimo, visto), piso, 2147483647);
  UPDATE public."NUMERACAO_NFSE" c SET "ULTIMO" = ultimo WHERE c."SEQUENCIA" = sequencia;
  RETURN ultimo;
END
$$;
GRANT EXECUTE ON FUNCTION talvex_proximo_numero_nfse(text, integer) TO PUBLIC;
-- <<< NFS-e documents

-- >>> invoice numbers: the next "Nota Fatura" number of the rental orders, one range over every order
-- The next number of the invoice counter, above every number any instalment or order holds, under the
-- counter's row lock held to the caller's commit: the caller writes the number in the same unit, so a second
-- workstation waits and then takes the next one; a caller that only shows the number rolls its draw back.
-- A deleted invoice never gives its number again. Orders keep their number as text; only whole numbers count.
-- Who may change the instalments or the orders may draw; the counter changes only through this function.
CREATE OR REPLACE FUNCTION public.talvex_proxima_nota_fatura() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT (pg_catalog.has_table_privilege(session_user, 'public."VCTOVENDA"', 'UPDATE')
          OR pg_catalog.has_table_privilege(session_user, 'public."SERVICOS"', 'UPDATE')) THEN
    RAISE EXCEPTION 'permission denied: % may not number invoices', session_user USING ERRCODE = '42501';
  END IF;
  RETURN public.talvex_proximo_do_contador(
    'NOTA_FATURA', 'das notas fatura',
    greatest((SELECT coalesce(max(v."N_FATURA"), 0) FROM public."VCTOVENDA" v),
             (SELECT coalesce(max(pg_catalog.int8(btrim(s."N_FATURA"))), 0) FROM public."SERVICOS" s
               WHERE btrim(s."N_FATURA") ~ '^[0-9]{1,9}$')),
    NULL, 2147483647);
END
$$;
GRANT EXECUTE ON FUNCTION public.talvex_proxima_nota_fatura() TO PUBLIC;
-- <<< invoice numbers

-- >>> number draws' indexes: every highest number a draw reads (RPS, batches, "Nota Fatura", NF-e, NFC-e,
-- CT-e, MDF-e, nosso número) comes from the top of an index, so a draw costs the same on a table of ten rows
-- and of ten million. The expressions and conditions are those of the draws' own queries, word for word:
-- numbers written by hand or by older versions count as before.
CREATE INDEX IF NOT EXISTS "IX_SERVICOS_CTR_NFSE" ON "SERVICOS" ("CTR_NFSE") WHERE "CTR_NFSE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_SERVICOS_LOTE_NFSE" ON "SERVICOS" ("LOTE_NFSE") WHERE "LOTE_NFSE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_CTR_NFSE" ON "VCTOVENDA" ("CTR_NFSE") WHERE "CTR_NFSE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_LOTE_NFSE" ON "VCTOVENDA" ("LOTE_NFSE") WHERE "LOTE_NFSE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VCTOCOMPRA_CTR_NFSE" ON "VCTOCOMPRA" ("CTR_NFSE") WHERE "CTR_NFSE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VCTOCOMPRA_LOTE_NFSE" ON "VCTOCOMPRA" ("LOTE_NFSE") WHERE "LOTE_NFSE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_N_FATURA" ON "VCTOVENDA" ("N_FATURA") WHERE "N_FATURA" IS NOT NULL;
-- Orders keep their invoice number as text: only the whole numbers, as the draw reads them.
CREATE INDEX IF NOT EXISTS "IX_SERVICOS_N_FATURA" ON "SERVICOS" ((pg_catalog.int8(btrim("N_FATURA"))))
  WHERE btrim("N_FATURA") ~ '^[0-9]{1,9}$';
CREATE INDEX IF NOT EXISTS "IX_VCTOVENDA_NOSSO_NUMERO" ON "VCTOVENDA" ("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO")
  WHERE "NOSSO_NUMERO" IS NOT NULL;
-- A company's NF-e and NFC-e, and every company's (the first draw of a new series).
CREATE INDEX IF NOT EXISTS "IX_VENDAS_EMPRESA_NF" ON "VENDAS" ("NOME_EMPRESA", "NF") WHERE "NF" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VENDAS_NF" ON "VENDAS" ("NF") WHERE "NF" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_VENDAS_EMPRESA_NFCE" ON "VENDAS" ("NOME_EMPRESA", "N_CFE") WHERE "MODELO_DF" = 'NFCE';
CREATE INDEX IF NOT EXISTS "IX_VENDAS_NFCE" ON "VENDAS" ("N_CFE") WHERE "MODELO_DF" = 'NFCE';
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_NF_NUMERO" ON "COMPRAS" ((CAST(btrim("NF") AS bigint)))
  WHERE btrim("NF") ~ '^[0-9]{1,9}$';
CREATE INDEX IF NOT EXISTS "IX_CTE_N_CTE" ON "CTE" ("N_CTE") WHERE "N_CTE" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "IX_MDFE_N_MDFE" ON "MDFE" ("N_MDFE") WHERE "N_MDFE" IS NOT NULL;
-- <<< number draws' indexes

-- >>> user rights: the program's upkeep runs this block again on older databases, as it does those marked
-- user roles, secret columns, NF-e and NFC-e numbers and rights of older installations.
-- Default rights on what the service login creates later (upkeep tables) for one user role: only the
-- service login may change its own default privileges, so administrators reach it through this function,
-- which accepts only login roles of the two groups, never a superuser.
CREATE OR REPLACE FUNCTION talvex_privilegios_padrao(papel text, conceder boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT pg_catalog.pg_has_role(session_user, 'admin', 'USAGE') THEN
    RAISE EXCEPTION 'permission denied: % is not an administrator', session_user;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                  WHERE r.rolname = papel AND r.rolcanlogin AND NOT r.rolsuper
                    AND (pg_catalog.pg_has_role(r.oid, 'admin', 'MEMBER') OR pg_catalog.pg_has_role(r.oid, 'user', 'MEMBER'))) THEN
    RAISE EXCEPTION 'role % is not a user of the system', papel;
  END IF;
  -- Only the rights the permission areas name: no TRUNCATE, TRIGGER or REFERENCES, no setval on a sequence.
  EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public REVOKE ALL ON TABLES FROM %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public REVOKE ALL ON SEQUENCES FROM %I', papel);
  IF conceder THEN
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public '
                   'GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %I', papel);
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT USAGE, SELECT ON SEQUENCES TO %I',
                   papel);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION talvex_privilegios_padrao(text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION talvex_privilegios_padrao(text, boolean) TO "admin";

-- Select, insert, update and delete on every table and usage and select on every sequence, as far as the
-- caller may grant them (the group "admin" may not hand on the insertion or deletion of companies): the
-- rights "Gerar Permissões" starts a user with, which the areas' flags then take back. Run as "admin".
CREATE OR REPLACE FUNCTION talvex_conceder_direitos(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  d text;
  lista text;
BEGIN
  FOREACH d IN ARRAY ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE'] LOOP
    SELECT string_agg(c.oid::regclass::text, ', ') INTO lista FROM pg_class c
     WHERE c.relnamespace = 'public'::regnamespace
       AND CASE WHEN c.relkind IN ('r', 'p', 'v', 'm', 'f') THEN has_table_privilege(c.oid, d || ' WITH GRANT OPTION')
                ELSE false END;
    IF lista IS NOT NULL THEN
      EXECUTE format('GRANT %s ON %s TO %I', d, lista, papel);
    END IF;
  END LOOP;
  FOREACH d IN ARRAY ARRAY['USAGE', 'SELECT'] LOOP
    SELECT string_agg(c.oid::regclass::text, ', ') INTO lista FROM pg_class c
     WHERE c.relnamespace = 'public'::regnamespace
       AND CASE WHEN c.relkind = 'S' THEN has_sequence_privilege(c.oid, d || ' WITH GRANT OPTION') ELSE false END;
    IF lista IS NOT NULL THEN
      EXECUTE format('GRANT %s ON SEQUENCE %s TO %I', d, lista, papel);
    END IF;
  END LOOP;
END
$$;
-- <<< user rights

-- Company rows: only a superuser includes or deletes them; the group "user" edits the record but not its
-- code, CNPJ, nor where its work database lives. The register writes under the user's group role.
REVOKE INSERT, DELETE, TRUNCATE ON "CADEMP" FROM "admin";
SELECT talvex_direitos_cademp();

-- >>> user roles: made, changed and dropped only through these functions. Their owner talvex_dono may create
-- roles, but nobody logs in as it and no role is its member; the functions check the caller (an
-- administrator) and the role they touch (a login of the two groups, nothing more), and grant only the
-- groups. So an administrator needs no CREATEROLE, which would let it grant itself any predefined role
-- (pg_execute_server_program, pg_read_server_files, ...). talvex_dono is a member of "admin": it hands what a
-- dropped user owned to the group and revokes the rights the group granted.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'talvex_dono') THEN
    CREATE ROLE talvex_dono NOLOGIN NOSUPERUSER CREATEROLE INHERIT NOCREATEDB NOREPLICATION NOBYPASSRLS;
  END IF;
END
$$;
GRANT "admin" TO talvex_dono;

CREATE OR REPLACE FUNCTION talvex_exigir_administrador() RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT pg_catalog.pg_has_role(session_user, 'admin', 'MEMBER') THEN
    RAISE EXCEPTION 'Somente um administrador cadastra ou altera usuários.' USING ERRCODE = '42501';
  END IF;
END
$$;

-- A role the user screen may touch: a login of one of the groups and of nothing else, with no attribute
-- beyond those the screen gives.
CREATE OR REPLACE FUNCTION talvex_exigir_papel_do_sistema(papel text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                  WHERE r.rolname = papel AND r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole
                    AND NOT r.rolcreatedb AND NOT r.rolreplication AND NOT r.rolbypassrls
                    AND EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                                 WHERE m.member = r.oid AND g.rolname IN ('admin', 'user'))
                    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                                     WHERE m.member = r.oid AND g.rolname NOT IN ('admin', 'user'))) THEN
    RAISE EXCEPTION 'O papel % não é um usuário do sistema.', papel USING ERRCODE = '42501';
  END IF;
END
$$;

-- A new role is never a superuser, replication or RLS-bypassing role (nor may talvex_dono make one).
CREATE OR REPLACE FUNCTION talvex_atributos_grupo(grupo text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT CASE WHEN grupo = 'admin' THEN 'INHERIT' ELSE 'NOINHERIT' END
         || ' NOCREATEDB NOCREATEROLE';
$$;

CREATE OR REPLACE FUNCTION talvex_criar_papel(papel text, grupo text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM public.talvex_exigir_administrador();
  IF grupo IS NULL OR grupo NOT IN ('admin', 'user') THEN
    RAISE EXCEPTION 'Grupo de usuário inválido: %.', grupo USING ERRCODE = '22023';
  END IF;
  EXECUTE format('CREATE ROLE %I LOGIN %s', papel, public.talvex_atributos_grupo(grupo));
  EXECUTE format('GRANT %I TO %I', grupo, papel);
END
$$;

-- Renames (when the name changed) and applies the group's attributes.
CREATE OR REPLACE FUNCTION talvex_alterar_papel(anterior text, papel text, grupo text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM public.talvex_exigir_administrador();
  PERFORM public.talvex_exigir_papel_do_sistema(anterior);
  IF papel IS DISTINCT FROM anterior THEN
    EXECUTE format('ALTER ROLE %I RENAME TO %I', anterior, papel);
  END IF;
  EXECUTE format('ALTER ROLE %I %s', papel, public.talvex_atributos_grupo(grupo));
END
$$;

-- What the role owned goes to the group "admin", its rights and then the role go.
CREATE OR REPLACE FUNCTION talvex_excluir_papel(papel text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM public.talvex_exigir_administrador();
  PERFORM public.talvex_exigir_papel_do_sistema(papel);
  EXECUTE format('GRANT %I TO talvex_dono', papel);
  EXECUTE format('REASSIGN OWNED BY %I TO "admin"', papel);
  EXECUTE format('DROP OWNED BY %I', papel);
  EXECUTE format('DROP ROLE %I', papel);
END
$$;

-- Sets a role's password: one's own, or an administrator a user's. The program computes the SCRAM verifier on
-- the workstation and sends only that, as a bound parameter that a failing call does not log; anything else
-- is refused. The function's own errors are raised again without the statement that failed.
CREATE OR REPLACE FUNCTION talvex_senha_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  estado text;
  texto text;
BEGIN
  IF senha IS NULL OR senha !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'a senha deve chegar como verificador SCRAM-SHA-256 calculado pelo programa'
      USING ERRCODE = '22023';
  END IF;
  IF papel IS DISTINCT FROM session_user::text THEN
    PERFORM public.talvex_exigir_administrador();
    PERFORM public.talvex_exigir_papel_do_sistema(papel);
  END IF;
  BEGIN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', papel, senha);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, texto = MESSAGE_TEXT;
    RAISE EXCEPTION USING ERRCODE = estado, MESSAGE = texto;
  END;
END
$$;

DO $$
DECLARE
  f text;
BEGIN
  FOREACH f IN ARRAY ARRAY['talvex_exigir_administrador()', 'talvex_exigir_papel_do_sistema(text)',
                           'talvex_atributos_grupo(text)', 'talvex_criar_papel(text,text)',
                           'talvex_alterar_papel(text,text,text)', 'talvex_excluir_papel(text)',
                           'talvex_senha_papel(text,text)'] LOOP
    EXECUTE format('ALTER FUNCTION public.%s OWNER TO talvex_dono', f);
    EXECUTE format('REVOKE ALL ON FUNCTION public.%s FROM PUBLIC', f);
  END LOOP;
END
$$;
GRANT EXECUTE ON FUNCTION talvex_criar_papel(text, text), talvex_alterar_papel(text, text, text),
  talvex_excluir_papel(text) TO "admin";
-- Every login changes its own password through it.
GRANT EXECUTE ON FUNCTION talvex_senha_papel(text, text) TO PUBLIC;
-- <<< user roles

-- The last access of a user, stamped at login with the server's clock. Users of the group "user" may not
-- change the user rows, so the stamp goes through this function, which touches only the row of the calling
-- role itself (its name as the user screen makes role names: trimmed, lower case); any role may call it.
-- >>> last access
CREATE OR REPLACE FUNCTION talvex_registrar_acesso(codigo integer) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  UPDATE public."CADUSER" SET "DATA_ULTIMO_ACESSO" = localtimestamp
   WHERE "CODUSER" = codigo AND lower(btrim("NOME_USUARIO")) = session_user::text;
$$;
-- <<< last access

-- ---------------------------------------------------------------------------------------------------------
-- Service login and secret columns
-- ---------------------------------------------------------------------------------------------------------

-- The login every workstation uses before a user is known: no superuser, no CREATEROLE, no CREATEDB. It reads
-- the company list (code, names, CPF/CNPJ and where the work database lives) and nothing else; the login and
-- every statement after it run under the user's own role. Its password is set by the installer (psql
-- \password talvex_servico) and carried to the workstations by talvex-config.
-- >>> service login
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'talvex_servico') THEN
    CREATE ROLE talvex_servico LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT NOREPLICATION;
  END IF;
END
$$;
CREATE OR REPLACE FUNCTION talvex_direitos_servico() RETURNS void
LANGUAGE plpgsql SET search_path = public, pg_catalog, pg_temp AS $$
BEGIN
  REVOKE ALL ON ALL TABLES IN SCHEMA public FROM talvex_servico;
  REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM talvex_servico;
  GRANT USAGE ON SCHEMA public TO talvex_servico;
  GRANT SELECT ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "DATABASE_NAME", "DATABASE_HOST")
    ON "CADEMP" TO talvex_servico;
END
$$;
REVOKE ALL ON FUNCTION talvex_direitos_servico() FROM PUBLIC;
SELECT talvex_direitos_servico();
-- <<< service login

-- >>> secret columns
-- Columns holding secrets, stored protected with the installation key (the customer portal's password as the
-- MD5 digest the outside portal checks). Those marked restricted are read by administrators only; the others
-- would be read by the users whose work needs them (the bank's API credentials are restricted too: the bank
-- APIs act on the company's account). One row per column: a new secret column is one more row here.
CREATE OR REPLACE FUNCTION talvex_colunas_secretas() RETURNS TABLE (tabela text, coluna text, restrita boolean)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('CADCC', 'SMTP_SENHA', true),
         ('CADCC', 'CLIENT_SECRET', true),
         ('CADCC', 'KEY_USER', true),
         ('PARAM_NF', 'SENHA_API_NOSKEL', true),
         ('PARAM_NF', 'SENHA_REFU', true),
         ('CADCLI', 'SENHA', true)
$$;

-- Columns that decide where a restricted secret is sent or how (the mail server, port, login and TLS/SSL
-- flags the SMTP password goes with, the address that receives the API password), the account's secrets and
-- bank keys themselves, and where a company's work database lives: plain users read those that are no secret
-- but only administrators write them.
CREATE OR REPLACE FUNCTION talvex_colunas_destino() RETURNS TABLE (tabela text, coluna text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('CADCC', 'SMTP_HOST'),
         ('CADCC', 'SMTP_PORTA'),
         ('CADCC', 'SMTP_USUARIO'),
         ('CADCC', 'EMAIL_USAR_TLS'),
         ('CADCC', 'EMAIL_USAR_SSL'),
         ('CADCC', 'SMTP_SENHA'),
         ('CADCC', 'CLIENT_ID'),
         ('CADCC', 'CLIENT_SECRET'),
         ('CADCC', 'KEY_USER'),
         ('PARAM_NF', 'URL_API_NOSKEL'),
         ('CADEMP', 'CODEMP'),
         ('CADEMP', 'CPF'),
         ('CADEMP', 'DATABASE_NAME'),
         ('CADEMP', 'DATABASE_HOST')
$$;

-- A plain user's SELECT on a table with secret columns becomes SELECT on its other columns. Run for a user
-- after its rights are granted, and for every plain user by the upkeep after it adds columns.
CREATE OR REPLACE FUNCTION talvex_restringir_segredos(papel text) RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = public, pg_catalog, pg_temp AS $$
DECLARE
  t text;
  colunas text;
  direito text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = papel AND NOT r.rolsuper
                    AND pg_has_role(r.oid, 'user', 'MEMBER') AND NOT pg_has_role(r.oid, 'admin', 'MEMBER')) THEN
    RETURN; -- administrators keep every column
  END IF;
  FOR t IN SELECT DISTINCT s.tabela FROM talvex_colunas_secretas() s
            WHERE s.restrita AND to_regclass(format('public.%I', s.tabela)) IS NOT NULL LOOP
    IF has_table_privilege(papel, format('public.%I', t), 'SELECT') THEN
      SELECT string_agg(format('%I', c.attname), ', ' ORDER BY c.attnum) INTO colunas
        FROM pg_attribute c
       WHERE c.attrelid = format('public.%I', t)::regclass AND c.attnum > 0 AND NOT c.attisdropped
         AND c.attname NOT IN (SELECT s.coluna FROM talvex_colunas_secretas() s WHERE s.tabela = t AND s.restrita);
      EXECUTE format('REVOKE SELECT ON public.%I FROM %I', t, papel);
      EXECUTE format('GRANT SELECT (%s) ON public.%I TO %I', colunas, t, papel);
    END IF;
  END LOOP;
  -- The same for INSERT and UPDATE on the tables with a secret's destination.
  FOR t IN SELECT DISTINCT s.tabela FROM talvex_colunas_destino() s
            WHERE to_regclass(format('public.%I', s.tabela)) IS NOT NULL LOOP
    SELECT string_agg(format('%I', c.attname), ', ' ORDER BY c.attnum) INTO colunas
      FROM pg_attribute c
     WHERE c.attrelid = format('public.%I', t)::regclass AND c.attnum > 0 AND NOT c.attisdropped
       AND c.attname NOT IN (SELECT s.coluna FROM talvex_colunas_destino() s WHERE s.tabela = t);
    FOREACH direito IN ARRAY ARRAY['INSERT', 'UPDATE'] LOOP
      IF has_table_privilege(papel, format('public.%I', t), direito) THEN
        EXECUTE format('REVOKE %s ON public.%I FROM %I', direito, t, papel);
        EXECUTE format('GRANT %s (%s) ON public.%I TO %I', direito, colunas, t, papel);
      END IF;
    END LOOP;
  END LOOP;
END
$$;
-- <<< secret columns

-- >>> NF-e and NFC-e numbers: a counter per company (its CPF/CNPJ as VENDAS.NOME_EMPRESA holds it), model and
-- series that only grows, and sales whose note stands at the authority, or may, kept from deletion. Only the
-- cluster's superuser, who is above every rule here anyway, may lower or drop a counter.
CREATE TABLE IF NOT EXISTS "NUMERACAO_DF" (
  "EMPRESA" varchar(20) NOT NULL,
  "MODELO"  integer NOT NULL,
  "SERIE"   integer NOT NULL,
  "ULTIMO"  integer NOT NULL,
  PRIMARY KEY ("EMPRESA", "MODELO", "SERIE")
);

CREATE OR REPLACE FUNCTION talvex_numeracao_df_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
  IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW."EMPRESA" = OLD."EMPRESA" AND NEW."MODELO" = OLD."MODELO"
     AND NEW."SERIE" = OLD."SERIE" AND NEW."ULTIMO" >= OLD."ULTIMO" THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'A numeração das notas fiscais só avança: um número já dado não volta.' USING ERRCODE = '42501';
END
$$;
-- A raise of the counter (every draw) passes without a call; anything else goes to the guard.
DROP TRIGGER IF EXISTS "TG_NUMERACAO_DF_GUARDA" ON "NUMERACAO_DF";
CREATE TRIGGER "TG_NUMERACAO_DF_GUARDA" BEFORE UPDATE ON "NUMERACAO_DF"
  FOR EACH ROW WHEN (NOT (NEW."EMPRESA" = OLD."EMPRESA" AND NEW."MODELO" = OLD."MODELO"
         AND NEW."SERIE" = OLD."SERIE" AND NEW."ULTIMO" >= OLD."ULTIMO"))
  EXECUTE FUNCTION talvex_numeracao_df_guarda();
DROP TRIGGER IF EXISTS "TG_NUMERACAO_DF_EXCLUSAO" ON "NUMERACAO_DF";
CREATE TRIGGER "TG_NUMERACAO_DF_EXCLUSAO" BEFORE DELETE ON "NUMERACAO_DF"
  FOR EACH ROW EXECUTE FUNCTION talvex_numeracao_df_guarda();
DROP TRIGGER IF EXISTS "TG_NUMERACAO_DF_ESVAZIAR" ON "NUMERACAO_DF";
CREATE TRIGGER "TG_NUMERACAO_DF_ESVAZIAR" BEFORE TRUNCATE ON "NUMERACAO_DF"
  FOR EACH STATEMENT EXECUTE FUNCTION talvex_numeracao_df_guarda();

-- The next number of a company's model (55 NF-e, 65 NFC-e, 57 CT-e, 58 MDF-e) and series, held under the
-- counter's row lock to the caller's commit. Never at or below a number the company's documents hold (a
-- number past what the document takes is no number of it and is not followed). The first draw starts after
-- the numbers given before the counter existed: for an NF-e the company's sales (every company's when it has
-- none) and the purchases' numbers made of digits, for an NFC-e every company's NFC-e sales, for a CT-e or
-- an MDF-e the documents of the table. Who may change the model's documents may draw its numbers: the login's
-- rights are checked here, and the counter changes only through this function.
CREATE OR REPLACE FUNCTION public.talvex_proximo_numero_df(empresa text, modelo integer, serie integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  limite constant bigint := 999999999;
  proprio bigint;
  semente bigint;
  ultimo bigint;
  tabela text;
BEGIN
  tabela := CASE modelo WHEN 55 THEN 'VENDAS' WHEN 65 THEN 'VENDAS' WHEN 57 THEN 'CTE' WHEN 58 THEN 'MDFE' END;
  IF tabela IS NULL THEN
    RAISE EXCEPTION 'Modelo de documento fiscal desconhecido: %.', modelo USING ERRCODE = '22023';
  END IF;
  IF NOT (pg_catalog.has_table_privilege(session_user, format('public.%I', tabela), 'UPDATE')
          OR pg_catalog.has_table_privilege(session_user, format('public.%I', tabela), 'INSERT')
          OR (modelo = 55 AND pg_catalog.has_table_privilege(session_user, 'public."COMPRAS"', 'INSERT'))) THEN
    RAISE EXCEPTION 'permission denied: % may not number model % documents', session_user, modelo
      USING ERRCODE = '42501';
  END IF;
  IF modelo IN (57, 58) THEN
    -- The lock a number written to the table takes: the table's numbers are read once it is held.
    PERFORM pg_catalog.pg_advisory_xact_lock(3801, pg_catalog.hashtext('NUMERACAO_DF.' || modelo));
  END IF;
  IF modelo = 65 THEN
    SELECT coalesce(max(v."N_CFE"), 0) INTO proprio FROM public."VENDAS" v
     WHERE v."MODELO_DF" = 'NFCE' AND v."NOME_EMPRESA" = empresa AND v."N_CFE" <= limite;
  ELSIF modelo = 57 THEN
    SELECT coalesce(max(c."N_CTE"), 0) INTO proprio FROM public."CTE" c WHERE c."N_CTE" <= limite;
  ELSIF modelo = 58 THEN
    SELECT coalesce(max(m."N_MDFE"), 0) INTO proprio FROM public."MDFE" m WHERE m."N_MDFE" <= limite;
  ELSE
    SELECT coalesce(max(v."NF"), 0) INTO proprio FROM public."VENDAS" v
     WHERE v."NOME_EMPRESA" = empresa AND v."NF" <= limite;
  END IF;
  SELECT c."ULTIMO" INTO ultimo FROM public."NUMERACAO_DF" c
   WHERE c."EMPRESA" = empresa AND c."MODELO" = modelo AND c."SERIE" = serie FOR UPDATE;
  IF NOT FOUND THEN
    IF modelo = 65 THEN
      SELECT coalesce(max(v."N_CFE"), 0) INTO semente FROM public."VENDAS" v
       WHERE v."MODELO_DF" = 'NFCE' AND v."N_CFE" <= limite;
    ELSIF modelo = 55 THEN
      semente := proprio;
      IF semente = 0 THEN
        SELECT coalesce(max(v."NF"), 0) INTO semente FROM public."VENDAS" v WHERE v."NF" <= limite;
      END IF;
      semente := greatest(semente, (SELECT coalesce(max(CAST(btrim(c."NF") AS bigint)), 0) FROM public."COMPRAS" c
                                     WHERE btrim(c."NF") ~ '^[0-9]{1,9}$'));
    ELSE
      semente := 0;
    END IF;
    INSERT INTO public."NUMERACAO_DF" AS c ("EMPRESA", "MODELO", "SERIE", "ULTIMO")
    VALUES (empresa, modelo, serie, 0) ON CONFLICT ("EMPRESA", "MODELO", "SERIE") DO NOTHING;
    SELECT greatest(c."ULTIMO", semente) INTO ultimo FROM public."NUMERACAO_DF" c
     WHERE c."EMPRESA" = empresa AND c."MODELO" = modelo AND c."SERIE" = serie FOR UPDATE;
  END IF;
  ultimo := public.talvex_avancar_contador(
    CASE modelo WHEN 65 THEN 'das NFC-e' WHEN 57 THEN 'dos CT-e' WHEN 58 THEN 'dos MDF-e' ELSE 'das NF-e' END,
    'NUMERACAO_DF', greatest(ultimo, proprio), NULL, limite);
  UPDATE public."NUMERACAO_DF" c SET "ULTIMO" = ultimo
   WHERE c."EMPRESA" = empresa AND c."MODELO" = modelo AND c."SERIE" = serie;
  RETURN ultimo;
END
$$;

-- Why a fiscal document's state keeps its sale from deletion (null: nothing of it stands at the authority).
-- Authorised, cancelled and denied notes are kept; a note sent (or signed with its key) without a final
-- answer, or answered as a duplicate, may stand at the authority and is queried first. A rejection leaves
-- nothing standing.
CREATE OR REPLACE FUNCTION talvex_motivo_documento(documento text, numero integer, status text, chave text)
RETURNS text LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  s text := btrim(coalesce(status, ''));
  nota text := documento || CASE WHEN numero IS NULL THEN '' ELSE ' nº ' || numero END;
BEGIN
  IF s IN ('100', '150', '6000') THEN
    RETURN format('O documento fiscal desta saída (%s) está autorizado: a saída não pode ser excluída. Se a '
                  'venda não aconteceu, cancele o documento.', nota);
  ELSIF s IN ('101', '135', '151', '155', '7000') THEN
    RETURN format('O documento fiscal desta saída (%s) foi cancelado e fica registrado: a saída não pode ser '
                  'excluída.', nota);
  ELSIF s IN ('110', '205', '301', '302', '303') THEN
    RETURN format('O documento fiscal desta saída (%s) foi denegado e fica registrado: a saída não pode ser '
                  'excluída.', nota);
  ELSIF s ~ '^[0-9]{3,4}$' AND s::integer >= 200 AND s NOT IN ('204', '539') THEN
    RETURN NULL;
  ELSIF s = '' AND btrim(coalesce(chave, '')) = '' THEN
    RETURN NULL;
  END IF;
  RETURN format('O envio do documento fiscal desta saída (%s) não teve resposta final. Consulte-o na SEFAZ '
                'antes de excluir a saída: se estiver autorizado, cancele-o; se não constar, inutilize o número.',
                nota);
END
$$;

CREATE OR REPLACE FUNCTION talvex_motivo_exclusao_venda(v "VENDAS") RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
  SELECT coalesce(talvex_motivo_documento('NF-e', v."NF", v."STATUS_COD_ENV", v."CHAVE"),
                  talvex_motivo_documento(CASE WHEN v."MODELO_DF" = 'NFCE' THEN 'NFC-e' ELSE 'CF-e' END,
                                          v."N_CFE", v."C_STAT_CFE"::text, v."CHAVE_CFE"));
$$;

CREATE OR REPLACE FUNCTION talvex_vendas_exclusao_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
  motivo text;
BEGIN
  IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) THEN
    RETURN OLD;
  END IF;
  IF TG_OP = 'TRUNCATE' THEN
    RAISE EXCEPTION 'As saídas não podem ser esvaziadas de uma vez: exclua cada saída pela tela.'
      USING ERRCODE = '42501';
  END IF;
  motivo := talvex_motivo_exclusao_venda(OLD);
  IF motivo IS NOT NULL THEN
    RAISE EXCEPTION '%', motivo USING ERRCODE = '42501';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS "TG_VENDAS_EXCLUSAO_GUARDA" ON "VENDAS";
CREATE TRIGGER "TG_VENDAS_EXCLUSAO_GUARDA" BEFORE DELETE ON "VENDAS"
  FOR EACH ROW EXECUTE FUNCTION talvex_vendas_exclusao_guarda();
DROP TRIGGER IF EXISTS "TG_VENDAS_ESVAZIAR" ON "VENDAS";
CREATE TRIGGER "TG_VENDAS_ESVAZIAR" BEFORE TRUNCATE ON "VENDAS"
  FOR EACH STATEMENT EXECUTE FUNCTION talvex_vendas_exclusao_guarda();
-- <<< NF-e and NFC-e numbers

-- >>> rights of older installations: what earlier versions granted beyond the areas' rights goes, for every
-- login of the two groups: TRUNCATE, TRIGGER and REFERENCES on tables, UPDATE (setval) on sequences, the same
-- in their default rights, and CREATEROLE of administrators; plain users' secret columns are restricted again.
-- Revoked both as the group "admin" (the grantor the user screen uses) and as the one running this.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT p.rolname FROM pg_catalog.pg_roles p
            WHERE p.rolcanlogin AND NOT p.rolsuper
              AND (pg_has_role(p.oid, 'user', 'MEMBER') OR pg_has_role(p.oid, 'admin', 'MEMBER')) LOOP
    BEGIN
      EXECUTE format('REVOKE TRUNCATE, TRIGGER, REFERENCES ON ALL TABLES IN SCHEMA public FROM %I', r.rolname);
      EXECUTE format('REVOKE UPDATE ON ALL SEQUENCES IN SCHEMA public FROM %I', r.rolname);
      IF EXISTS (SELECT 1 FROM pg_default_acl d, aclexplode(d.defaclacl) a, pg_catalog.pg_roles g
                  WHERE g.rolname = r.rolname AND a.grantee = g.oid) THEN
        PERFORM talvex_privilegios_padrao(r.rolname, true);
      END IF;
      IF (SELECT q.rolcreaterole FROM pg_catalog.pg_roles q WHERE q.rolname = r.rolname)
         AND (SELECT q.rolsuper FROM pg_catalog.pg_roles q WHERE q.rolname = current_user) THEN
        BEGIN
          EXECUTE format('ALTER ROLE %I NOCREATEROLE', r.rolname);
        EXCEPTION WHEN internal_error THEN
          -- The upkeep of another database on this server changed the same login at this moment (it waited
          -- for that change to end): done when it took the right back too.
          IF (SELECT q.rolcreaterole FROM pg_catalog.pg_roles q WHERE q.rolname = r.rolname) THEN
            RAISE;
          END IF;
        END;
      END IF;
    EXCEPTION WHEN undefined_object THEN
      NULL; -- a login dropped meanwhile (logins belong to the whole server) has nothing left to take back
    END;
  END LOOP;
  SET LOCAL ROLE "admin";
  FOR r IN SELECT p.rolname FROM pg_catalog.pg_roles p
            WHERE p.rolcanlogin AND NOT p.rolsuper
              AND (pg_has_role(p.oid, 'user', 'MEMBER') OR pg_has_role(p.oid, 'admin', 'MEMBER')) LOOP
    BEGIN
      -- Only what the group handed on: a group without those rights (every newer installation) has nothing
      -- to take back.
      IF EXISTS (SELECT 1 FROM pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a
                  WHERE c.relnamespace = 'public'::regnamespace AND c.relkind <> 'S' AND a.grantor = 'admin'::regrole
                    AND a.grantee = pg_catalog.to_regrole(r.rolname)
                    AND a.privilege_type IN ('TRUNCATE', 'TRIGGER', 'REFERENCES')) THEN
        EXECUTE format('REVOKE TRUNCATE, TRIGGER, REFERENCES ON ALL TABLES IN SCHEMA public FROM %I', r.rolname);
      END IF;
      IF EXISTS (SELECT 1 FROM pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a
                  WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'S' AND a.grantor = 'admin'::regrole
                    AND a.grantee = pg_catalog.to_regrole(r.rolname) AND a.privilege_type = 'UPDATE') THEN
        EXECUTE format('REVOKE UPDATE ON ALL SEQUENCES IN SCHEMA public FROM %I', r.rolname);
      END IF;
      PERFORM talvex_restringir_segredos(r.rolname);
    EXCEPTION WHEN undefined_object THEN
      NULL; -- dropped meanwhile, as above
    END;
  END LOOP;
  RESET ROLE;
END
$$;
-- <<< rights of older installations

-- >>> counters: every fiscal and bank number comes from a counter that only grows and that changes only
-- through its function (owned by talvex_dono, which checks the caller's rights): the NF-e, NFC-e, CT-e and
-- MDF-e numbers, the RPS and their batches, the nosso número and remittance files of each bank account, the
-- purchase codes, the purchase orders and the rental invoices. A number that skips past the next one needs
-- an administrator and is logged; a number past what its field takes is refused. Sent fiscal documents, and
-- service orders whose NFS-e was issued, are kept from deletion.
-- The counters of the numbers that have no table of their own: one row per sequence ("NOTA_FATURA",
-- "PEDIDO_COMPRA").
CREATE TABLE IF NOT EXISTS public."NUMERACAO" (
  "SEQUENCIA" varchar(40) PRIMARY KEY,
  "ULTIMO"    bigint NOT NULL
);

-- A number asked beyond the next one of a counter skips numbers: only an administrator may, and the skip is
-- written to the log. Called inside the counters' functions (the login is session_user).
CREATE OR REPLACE FUNCTION public.talvex_conferir_salto(descricao text, tabela text, proximo numeric, pedido numeric)
RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF pedido IS NULL OR pedido <= proximo THEN
    RETURN;
  END IF;
  IF NOT pg_catalog.pg_has_role(session_user, 'admin', 'MEMBER') THEN
    RAISE EXCEPTION 'O próximo número da numeração % é %: o número % pularia números. Só um administrador '
                    'pode avançá-la; peça a ele que faça esta operação.', descricao, proximo, pedido
      USING ERRCODE = '42501';
  END IF;
  INSERT INTO public."LOG" ("USUARIO", "DATA", "OPERACAO", "TABELA", "TEXTO")
  VALUES (session_user, localtimestamp, 'A', tabela,
          format('Numeração %s avançada: o próximo número era %s e passou a %s.', descricao, proximo, pedido));
END
$$;

-- A number past what its field takes is refused.
CREATE OR REPLACE FUNCTION public.talvex_conferir_limite(descricao text, numero numeric, limite numeric)
RETURNS void
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF numero > limite THEN
    RAISE EXCEPTION 'A numeração % chegou ao limite: o número % passa do maior que o documento aceita (%).',
                    descricao, numero, limite USING ERRCODE = '22003';
  END IF;
END
$$;

-- The next number after the last one given (and after every number the records hold), at least the floor.
CREATE OR REPLACE FUNCTION public.talvex_avancar_contador(descricao text, tabela text, ultimo numeric, piso numeric,
                                                          limite numeric)
RETURNS numeric
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n numeric := greatest(ultimo + 1, coalesce(piso, 0));
BEGIN
  -- The checks are called only when they have something to refuse: every draw passes here.
  IF n > limite THEN
    PERFORM public.talvex_conferir_limite(descricao, n, limite);
  END IF;
  IF piso > ultimo + 1 THEN
    PERFORM public.talvex_conferir_salto(descricao, tabela, ultimo + 1, piso);
  END IF;
  RETURN n;
END
$$;

-- The next number of a sequence of "NUMERACAO", above the numbers its records hold, under the row's lock to
-- the caller's commit.
CREATE OR REPLACE FUNCTION public.talvex_proximo_do_contador(sequencia text, descricao text, visto numeric,
                                                             piso numeric, limite numeric)
RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
BEGIN
  SELECT c."ULTIMO" INTO ultimo FROM public."NUMERACAO" c WHERE c."SEQUENCIA" = sequencia FOR UPDATE;
  IF NOT FOUND THEN
    INSERT INTO public."NUMERACAO" ("SEQUENCIA", "ULTIMO") VALUES (sequencia, 0) ON CONFLICT DO NOTHING;
    SELECT c."ULTIMO" INTO ultimo FROM public."NUMERACAO" c WHERE c."SEQUENCIA" = sequencia FOR UPDATE;
  END IF;
  ultimo := public.talvex_avancar_contador(descricao, 'NUMERACAO', greatest(ultimo, coalesce(visto, 0)), piso,
                                           limite);
  UPDATE public."NUMERACAO" c SET "ULTIMO" = ultimo WHERE c."SEQUENCIA" = sequencia;
  RETURN ultimo;
END
$$;

-- Rows of a counter table change only inside the counters' functions (run as talvex_dono), by the cluster's
-- superuser or by the table's owner (the upkeep): a user may not rewind, jam or drop a counter.
CREATE OR REPLACE FUNCTION public.talvex_contador_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF current_user = 'talvex_dono'
     OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = current_user AND r.rolsuper)
     OR EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_roles r ON r.oid = c.relowner
                 WHERE c.oid = TG_RELID AND r.rolname = current_user) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  RAISE EXCEPTION 'A numeração % só muda pelo programa: um número já dado não volta, e só um administrador '
                  'avança a numeração.', TG_ARGV[0] USING ERRCODE = '42501';
END
$$;
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('NUMERACAO_DF', 'das notas fiscais'), ('NUMERACAO_NFSE', 'dos RPS'),
                                 ('AUX_NOSSO_NUMERO', 'do nosso número'), ('AUX_CODCOMPRA', 'das compras'),
                                 ('AUX_N_SEQ_ARQUIVO_REMESSA', 'das remessas'),
                                 ('NUMERACAO', 'das notas fatura e pedidos de compra')) v (tabela, descricao)
            WHERE to_regclass(format('public.%I', v.tabela)) IS NOT NULL LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS "TG_CONTADOR_GUARDA" ON public.%I', t.tabela);
    -- The counters' own functions (run as talvex_dono) pass without a call: every draw writes here.
    EXECUTE format('CREATE TRIGGER "TG_CONTADOR_GUARDA" BEFORE INSERT OR UPDATE OR DELETE ON public.%I '
                   'FOR EACH ROW WHEN (current_user <> ''talvex_dono'') '
                   'EXECUTE FUNCTION public.talvex_contador_guarda(%L)', t.tabela, t.descricao);
    EXECUTE format('DROP TRIGGER IF EXISTS "TG_CONTADOR_ESVAZIAR" ON public.%I', t.tabela);
    EXECUTE format('CREATE TRIGGER "TG_CONTADOR_ESVAZIAR" BEFORE TRUNCATE ON public.%I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION public.talvex_contador_guarda(%L)', t.tabela, t.descricao);
  END LOOP;
END
$$;

-- The last nosso número of a bank account's counter (made at 0 when the account has none) and the last
-- remittance file number, the row locked to the caller's commit, for a login that may change the
-- instalments. Called inside the counters' functions.
CREATE OR REPLACE FUNCTION public.talvex_travar_nosso_numero(banco text, conta text) RETURNS numeric
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
BEGIN
  IF NOT pg_catalog.has_table_privilege(session_user, 'public."VCTOVENDA"', 'UPDATE') THEN
    RAISE EXCEPTION 'permission denied: % may not number bank slips', session_user USING ERRCODE = '42501';
  END IF;
  INSERT INTO public."AUX_NOSSO_NUMERO" ("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO") VALUES (banco, conta, 0)
  ON CONFLICT DO NOTHING;
  SELECT a."NOSSO_NUMERO" INTO ultimo FROM public."AUX_NOSSO_NUMERO" a
   WHERE a."NUM_BANCO" = banco AND a."NUM_CONTA" = conta FOR UPDATE;
  RETURN ultimo;
END
$$;
CREATE OR REPLACE FUNCTION public.talvex_travar_remessa(banco integer, conta bigint) RETURNS numeric
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
BEGIN
  IF NOT pg_catalog.has_table_privilege(session_user, 'public."VCTOVENDA"', 'UPDATE') THEN
    RAISE EXCEPTION 'permission denied: % may not number remittance files', session_user USING ERRCODE = '42501';
  END IF;
  INSERT INTO public."AUX_N_SEQ_ARQUIVO_REMESSA" ("N_SEQ_ARQUIVO_REMESSA", "N_BANCO", "N_CONTA")
  VALUES (0, banco, conta) ON CONFLICT DO NOTHING;
  SELECT coalesce(a."N_SEQ_ARQUIVO_REMESSA", 0) INTO ultimo FROM public."AUX_N_SEQ_ARQUIVO_REMESSA" a
   WHERE a."N_BANCO" = banco AND a."N_CONTA" = conta FOR UPDATE;
  RETURN ultimo;
END
$$;

-- The nosso número of a bank account: the next after the counter and every number its instalments hold, the
-- counter's row locked to the caller's commit (the same lock as the account's remittance numbers' draw). It is
-- the account's once the caller registers it with the slip.
CREATE OR REPLACE FUNCTION public.talvex_proximo_nosso_numero(banco text, conta text) RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
  visto numeric;
BEGIN
  ultimo := public.talvex_travar_nosso_numero(banco, conta);
  SELECT coalesce(max(v."NOSSO_NUMERO"), 0) INTO visto FROM public."VCTOVENDA" v
   WHERE v."NUM_BANCO" = banco AND v."NUM_CONTA" = conta;
  RETURN public.talvex_avancar_contador('do nosso número', 'AUX_NOSSO_NUMERO', greatest(ultimo, visto), NULL,
                                        99999999999999999999);
END
$$;

-- Moves the account's counter up to a number given to a slip (one drawn, or one the account's instalments
-- hold), in the caller's transaction; a smaller number leaves it where it is.
CREATE OR REPLACE FUNCTION public.talvex_registrar_nosso_numero(banco text, conta text, numero numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
  visto numeric;
BEGIN
  ultimo := public.talvex_travar_nosso_numero(banco, conta);
  IF numero IS NULL OR numero <= ultimo THEN
    RETURN;
  END IF;
  SELECT coalesce(max(v."NOSSO_NUMERO"), 0) INTO visto FROM public."VCTOVENDA" v
   WHERE v."NUM_BANCO" = banco AND v."NUM_CONTA" = conta;
  PERFORM public.talvex_conferir_limite('do nosso número', numero, 99999999999999999999);
  PERFORM public.talvex_conferir_salto('do nosso número', 'AUX_NOSSO_NUMERO', greatest(ultimo, visto) + 1, numero);
  UPDATE public."AUX_NOSSO_NUMERO" a SET "NOSSO_NUMERO" = numero
   WHERE a."NUM_BANCO" = banco AND a."NUM_CONTA" = conta;
END
$$;

-- The next remittance file number of a bank account, recorded at once in the caller's transaction (a file
-- that fails rolls it back): the row stays locked to the commit, so a second workstation waits.
CREATE OR REPLACE FUNCTION public.talvex_proxima_remessa(banco integer, conta bigint) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
BEGIN
  ultimo := public.talvex_travar_remessa(banco, conta);
  ultimo := public.talvex_avancar_contador('das remessas', 'AUX_N_SEQ_ARQUIVO_REMESSA', ultimo, NULL, 2147483647);
  UPDATE public."AUX_N_SEQ_ARQUIVO_REMESSA" a SET "N_SEQ_ARQUIVO_REMESSA" = ultimo
   WHERE a."N_BANCO" = banco AND a."N_CONTA" = conta;
  RETURN ultimo;
END
$$;

-- The number of the last remittance file of an account, as the parameters screen sets it: it never goes back,
-- and moving it forward (a bank that expects a later number) is an administrator's, logged.
CREATE OR REPLACE FUNCTION public.talvex_definir_ultima_remessa(banco integer, conta bigint, numero integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ultimo numeric;
BEGIN
  ultimo := public.talvex_travar_remessa(banco, conta);
  IF numero IS NULL OR numero < ultimo THEN
    RAISE EXCEPTION 'A numeração das remessas do banco % conta % já está no número %: ela não volta para %.',
                    banco, conta, ultimo, coalesce(numero::text, 'vazio') USING ERRCODE = '42501';
  END IF;
  PERFORM public.talvex_conferir_salto('das remessas', 'AUX_N_SEQ_ARQUIVO_REMESSA', ultimo + 1,
                                      numero::numeric + 1);
  UPDATE public."AUX_N_SEQ_ARQUIVO_REMESSA" a SET "N_SEQ_ARQUIVO_REMESSA" = numero
   WHERE a."N_BANCO" = banco AND a."N_CONTA" = conta;
END
$$;

-- The next purchase code, above every code handed out and every purchase, recorded under the counter's lock
-- held to the caller's commit.
CREATE OR REPLACE FUNCTION public.talvex_proximo_codcompra() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n numeric;
BEGIN
  IF NOT pg_catalog.has_table_privilege(session_user, 'public."COMPRAS"', 'INSERT') THEN
    RAISE EXCEPTION 'permission denied: % may not add purchases', session_user USING ERRCODE = '42501';
  END IF;
  PERFORM pg_catalog.pg_advisory_xact_lock(3801, pg_catalog.hashtext('AUX_CODCOMPRA.AUXCODCOMPRA'));
  n := public.talvex_avancar_contador(
    'das compras', 'AUX_CODCOMPRA',
    greatest((SELECT coalesce(max(a."AUXCODCOMPRA"), 0) FROM public."AUX_CODCOMPRA" a),
             (SELECT coalesce(max(c."CODCOMPRA"), 0) FROM public."COMPRAS" c)), NULL, 2147483647);
  INSERT INTO public."AUX_CODCOMPRA" ("AUXCODCOMPRA") VALUES (n);
  RETURN n;
END
$$;

-- The next purchase-order number, above every order, under the counter's lock held to the caller's commit.
CREATE OR REPLACE FUNCTION public.talvex_proximo_pedido_compra() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT pg_catalog.has_table_privilege(session_user, 'public."PEDIDO_COMPRA"', 'INSERT') THEN
    RAISE EXCEPTION 'permission denied: % may not add purchase orders', session_user USING ERRCODE = '42501';
  END IF;
  RETURN public.talvex_proximo_do_contador(
    'PEDIDO_COMPRA', 'dos pedidos de compra',
    (SELECT coalesce(max(p."CODPEDIDO"), 0) FROM public."PEDIDO_COMPRA" p), NULL, 2147483647);
END
$$;

-- Why a CT-e's or MDF-e's state keeps it from deletion (null: nothing of it stands at the authority).
-- Authorised, cancelled, closed and denied documents are kept; one sent (or signed with its key) without a
-- final answer, or answered as a duplicate, may stand at the authority and is queried first. A rejection
-- leaves nothing standing.
CREATE OR REPLACE FUNCTION public.talvex_motivo_exclusao_dfe(documento text, numero integer, status text, chave text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  texto text := btrim(coalesce(status, ''));
  s text := coalesce(substring(btrim(coalesce(status, '')) FROM '^[0-9]+'), '');
  nota text := documento || CASE WHEN numero IS NULL THEN '' ELSE ' nº ' || numero END;
BEGIN
  IF s IN ('100', '150') THEN
    RETURN format('O %s está autorizado: não pode ser excluído. Se a prestação não aconteceu, cancele-o.', nota);
  ELSIF s IN ('101', '151', '155') THEN
    RETURN format('O %s foi cancelado e fica registrado: não pode ser excluído.', nota);
  ELSIF s IN ('135', '136') THEN
    RETURN format('O %s tem um evento registrado na SEFAZ e fica registrado: não pode ser excluído.', nota);
  ELSIF s = '132' THEN
    RETURN format('O %s foi encerrado e fica registrado: não pode ser excluído.', nota);
  ELSIF s IN ('110', '205', '301', '302', '303') THEN
    RETURN format('O %s foi denegado e fica registrado: não pode ser excluído.', nota);
  ELSIF s ~ '^[0-9]{3,4}$' AND s::integer >= 200 AND s NOT IN ('204', '539') THEN
    RETURN NULL;
  ELSIF texto = '' AND btrim(coalesce(chave, '')) = '' THEN
    RETURN NULL;
  END IF;
  RETURN format('O envio do %s não teve resposta final. Consulte-o na SEFAZ antes de excluí-lo: se estiver '
                'autorizado, cancele-o; se não constar, inutilize o número.', nota);
END
$$;

CREATE OR REPLACE FUNCTION public.talvex_motivo_exclusao_cte(c public."CTE") RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT public.talvex_motivo_exclusao_dfe('CT-e', c."N_CTE", c."STATUS_CTE_RET", c."CHAVE_CTE");
$$;
CREATE OR REPLACE FUNCTION public.talvex_motivo_exclusao_mdfe(m public."MDFE") RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT public.talvex_motivo_exclusao_dfe('MDF-e', m."N_MDFE", m."STATUS_MDFE_RET", m."CHAVE_MDFE");
$$;
-- A service order whose NFS-e was issued keeps it: the city holds the note.
CREATE OR REPLACE FUNCTION public.talvex_motivo_exclusao_servico(s public."SERVICOS") RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT CASE
    WHEN s."DATA_CANCELAMENTO_NFSE" IS NOT NULL THEN
      format('A NFS-e%s desta O.S. foi cancelada e fica registrada: a O.S. não pode ser excluída.',
             CASE WHEN btrim(coalesce(s."NFSE", '')) = '' THEN '' ELSE ' nº ' || btrim(s."NFSE") END)
    WHEN btrim(coalesce(s."NFSE", '')) <> '' OR s."DATA_EMISSAO_NFSE" IS NOT NULL THEN
      format('A NFS-e%s desta O.S. foi emitida: a O.S. não pode ser excluída. Se o serviço não aconteceu, '
             'cancele a NFS-e.',
             CASE WHEN btrim(coalesce(s."NFSE", '')) = '' THEN '' ELSE ' nº ' || btrim(s."NFSE") END)
  END;
$$;

-- The deletion guard of the three tables: whoever deletes, and through whatever screen, is refused with the
-- reason; nor are they emptied at once.
CREATE OR REPLACE FUNCTION public.talvex_documento_exclusao_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  motivo text;
BEGIN
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = current_user AND r.rolsuper) THEN
    RETURN OLD;
  END IF;
  IF TG_OP = 'TRUNCATE' THEN
    RAISE EXCEPTION 'Os documentos não podem ser esvaziados de uma vez: exclua cada um pela tela.'
      USING ERRCODE = '42501';
  END IF;
  -- One statement per table: each is planned for its own row type only when it runs.
  IF TG_TABLE_NAME = 'CTE' THEN
    motivo := public.talvex_motivo_exclusao_cte(OLD);
  ELSIF TG_TABLE_NAME = 'MDFE' THEN
    motivo := public.talvex_motivo_exclusao_mdfe(OLD);
  ELSE
    motivo := public.talvex_motivo_exclusao_servico(OLD);
  END IF;
  IF motivo IS NOT NULL THEN
    RAISE EXCEPTION '%', motivo USING ERRCODE = '42501';
  END IF;
  RETURN OLD;
END
$$;
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['CTE', 'MDFE', 'SERVICOS'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS "TG_DOCUMENTO_EXCLUSAO_GUARDA" ON public.%I', t);
    EXECUTE format('CREATE TRIGGER "TG_DOCUMENTO_EXCLUSAO_GUARDA" BEFORE DELETE ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION public.talvex_documento_exclusao_guarda()', t);
    EXECUTE format('DROP TRIGGER IF EXISTS "TG_DOCUMENTO_ESVAZIAR" ON public.%I', t);
    EXECUTE format('CREATE TRIGGER "TG_DOCUMENTO_ESVAZIAR" BEFORE TRUNCATE ON public.%I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION public.talvex_documento_exclusao_guarda()', t);
  END LOOP;
END
$$;

-- A CT-e or MDF-e number written to its table (typed on the screen, or by any other statement) is held to the
-- counters of its model: one past the next number skips numbers (an administrator's, logged), one that
-- another document of the table holds is refused, and the model's counters move up to it, so that the
-- number never comes back. A number the program drew is below the next one by then and passes. The same
-- lock as the draw's, taken before any counter row, so that a number written and a number drawn wait for
-- each other.
CREATE OR REPLACE FUNCTION public.talvex_conferir_numero_dfe(modelo integer, serie integer, codigo integer,
                                                             numero integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  limite constant bigint := 999999999;
  tabela text;
  documento text;
  descricao text;
  ultimo bigint;
  proprio bigint;
  repetido boolean;
BEGIN
  IF modelo = 57 THEN
    tabela := 'CTE'; documento := 'CT-e'; descricao := 'dos CT-e';
  ELSIF modelo = 58 THEN
    tabela := 'MDFE'; documento := 'MDF-e'; descricao := 'dos MDF-e';
  ELSE
    RAISE EXCEPTION 'Modelo de documento fiscal desconhecido: %.', modelo USING ERRCODE = '22023';
  END IF;
  IF NOT (pg_catalog.has_table_privilege(session_user, format('public.%I', tabela), 'UPDATE')
          OR pg_catalog.has_table_privilege(session_user, format('public.%I', tabela), 'INSERT')) THEN
    RAISE EXCEPTION 'permission denied: % may not number model % documents', session_user, modelo
      USING ERRCODE = '42501';
  END IF;
  IF numero IS NULL THEN
    RETURN;
  END IF;
  PERFORM public.talvex_conferir_limite(descricao, numero, limite);
  PERFORM pg_catalog.pg_advisory_xact_lock(3801, pg_catalog.hashtext('NUMERACAO_DF.' || modelo));
  SELECT coalesce(max(c."ULTIMO"), 0) INTO ultimo FROM public."NUMERACAO_DF" c WHERE c."MODELO" = modelo;
  IF modelo = 57 THEN
    SELECT coalesce(max(d."N_CTE"), 0), coalesce(bool_or(d."N_CTE" = numero), false) INTO proprio, repetido
      FROM public."CTE" d WHERE d."CODCTE" IS DISTINCT FROM codigo AND d."N_CTE" <= limite;
  ELSE
    SELECT coalesce(max(d."N_MDFE"), 0), coalesce(bool_or(d."N_MDFE" = numero), false) INTO proprio, repetido
      FROM public."MDFE" d WHERE d."CODMDFE" IS DISTINCT FROM codigo AND d."N_MDFE" <= limite;
  END IF;
  IF repetido THEN
    RAISE EXCEPTION 'O número % já é de outro %. Deixe o número em branco: o programa dá o próximo.',
                    numero, documento USING ERRCODE = '23505';
  END IF;
  PERFORM public.talvex_conferir_salto(descricao, 'NUMERACAO_DF', greatest(ultimo, proprio) + 1, numero);
  IF numero > ultimo THEN
    -- Every company's counter of the model and series, made when it has none yet.
    INSERT INTO public."NUMERACAO_DF" ("EMPRESA", "MODELO", "SERIE", "ULTIMO")
    SELECT DISTINCT pg_catalog.regexp_replace(e."CPF", '[^0-9]', '', 'g'), modelo, serie, 0 FROM public."CADEMP" e
     WHERE pg_catalog.regexp_replace(coalesce(e."CPF", ''), '[^0-9]', '', 'g') <> ''
    ON CONFLICT DO NOTHING;
    UPDATE public."NUMERACAO_DF" c SET "ULTIMO" = numero WHERE c."MODELO" = modelo AND c."ULTIMO" < numero;
  END IF;
END
$$;

-- The number guard of the two tables (model, series, key column and number column as its arguments).
CREATE OR REPLACE FUNCTION public.talvex_numero_dfe_guarda() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  novo jsonb := pg_catalog.to_jsonb(NEW);
BEGIN
  IF TG_OP = 'UPDATE' AND novo -> TG_ARGV[3] IS NOT DISTINCT FROM pg_catalog.to_jsonb(OLD) -> TG_ARGV[3] THEN
    RETURN NEW;
  END IF;
  PERFORM public.talvex_conferir_numero_dfe(TG_ARGV[0]::integer, TG_ARGV[1]::integer,
                                            (novo ->> TG_ARGV[2])::integer, (novo ->> TG_ARGV[3])::integer);
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS "TG_NUMERO_DFE_GUARDA" ON public."CTE";
CREATE TRIGGER "TG_NUMERO_DFE_GUARDA" BEFORE INSERT OR UPDATE OF "N_CTE" ON public."CTE"
  FOR EACH ROW EXECUTE FUNCTION public.talvex_numero_dfe_guarda('57', '0', 'CODCTE', 'N_CTE');
DROP TRIGGER IF EXISTS "TG_NUMERO_DFE_GUARDA" ON public."MDFE";
CREATE TRIGGER "TG_NUMERO_DFE_GUARDA" BEFORE INSERT OR UPDATE OF "N_MDFE" ON public."MDFE"
  FOR EACH ROW EXECUTE FUNCTION public.talvex_numero_dfe_guarda('58', '1', 'CODMDFE', 'N_MDFE');

-- What the counters' owner reads and writes, and who calls what: the drawing functions check the login's
-- rights themselves, so every login may call them; the helpers are the owner's alone.
GRANT SELECT, INSERT, UPDATE ON public."NUMERACAO", public."NUMERACAO_DF", public."NUMERACAO_NFSE",
  public."AUX_NOSSO_NUMERO", public."AUX_CODCOMPRA", public."AUX_N_SEQ_ARQUIVO_REMESSA" TO talvex_dono;
GRANT SELECT ON public."VENDAS", public."COMPRAS", public."CTE", public."MDFE", public."SERVICOS",
  public."VCTOVENDA", public."VCTOCOMPRA", public."PEDIDO_COMPRA" TO talvex_dono;
GRANT SELECT ("CPF") ON public."CADEMP" TO talvex_dono;
GRANT INSERT ON public."LOG" TO talvex_dono;
GRANT USAGE ON SEQUENCE public."LOG_CODLOG_seq" TO talvex_dono;
DO $$
DECLARE
  f text;
BEGIN
  FOREACH f IN ARRAY ARRAY['talvex_conferir_salto(text,text,numeric,numeric)',
                           'talvex_travar_nosso_numero(text,text)', 'talvex_travar_remessa(integer,bigint)',
                           'talvex_conferir_limite(text,numeric,numeric)',
                           'talvex_avancar_contador(text,text,numeric,numeric,numeric)',
                           'talvex_proximo_do_contador(text,text,numeric,numeric,numeric)',
                           'talvex_proximo_numero_df(text,integer,integer)', 'talvex_proximo_numero_nfse(text,integer)',
                           'talvex_proxima_nota_fatura()', 'talvex_proximo_nosso_numero(text,text)',
                           'talvex_registrar_nosso_numero(text,text,numeric)', 'talvex_proxima_remessa(integer,bigint)',
                           'talvex_definir_ultima_remessa(integer,bigint,integer)', 'talvex_proximo_codcompra()',
                           'talvex_proximo_pedido_compra()',
                           'talvex_conferir_numero_dfe(integer,integer,integer,integer)'] LOOP
    EXECUTE format('ALTER FUNCTION public.%s OWNER TO talvex_dono', f);
    EXECUTE format('REVOKE ALL ON FUNCTION public.%s FROM PUBLIC', f);
  END LOOP;
END
$$;
GRANT EXECUTE ON FUNCTION public.talvex_proximo_numero_df(text, integer, integer),
  public.talvex_proximo_numero_nfse(text, integer), public.talvex_proxima_nota_fatura(),
  public.talvex_proximo_nosso_numero(text, text), public.talvex_registrar_nosso_numero(text, text, numeric),
  public.talvex_proxima_remessa(integer, bigint), public.talvex_definir_ultima_remessa(integer, bigint, integer),
  public.talvex_proximo_codcompra(), public.talvex_proximo_pedido_compra(),
  public.talvex_conferir_numero_dfe(integer, integer, integer, integer) TO PUBLIC;
-- <<< counters

-- >>> function owner: the functions that run with their owner's rights belong to talvex_dono, which is no
-- superuser, logs in nowhere and holds only what those functions need. Each of them names every object with
-- its schema and searches the caller's temporary schema last, and nobody may make temporary objects in the
-- work database (the program uses none). Only the default rights of what the cluster's administrator creates
-- later need that administrator itself (talvex_privilegios_padrao). The group "admin" holds the four rights
-- the areas hand on, no TRIGGER (a trigger runs as whoever writes the table, the upkeep's superuser too); the
-- audit log only grows and the NFS-e counters change through their function. The upkeep runs this block again
-- on older databases.
DO $$
DECLARE
  r record;
  f text;
  d text[];
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'talvex_dono') THEN
    CREATE ROLE talvex_dono NOLOGIN NOSUPERUSER CREATEROLE INHERIT NOCREATEDB NOREPLICATION NOBYPASSRLS;
  ELSIF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'talvex_dono'
                   AND (rolsuper OR rolcanlogin OR rolcreatedb OR rolreplication OR rolbypassrls
                        OR NOT rolinherit)) THEN
    -- It hands a dropped user's objects to "admin" with the rights it inherits from both.
    ALTER ROLE talvex_dono NOLOGIN NOSUPERUSER NOCREATEDB NOREPLICATION NOBYPASSRLS INHERIT;
  END IF;
  -- No role of the program is a member of a superuser, of a predefined role (server files and programs) or of
  -- the functions' owner (whose rights would flow to it).
  FOR r IN SELECT g.rolname AS grupo, m.rolname AS membro
             FROM pg_catalog.pg_auth_members a
             JOIN pg_catalog.pg_roles g ON g.oid = a.roleid JOIN pg_catalog.pg_roles m ON m.oid = a.member
            WHERE (g.rolsuper OR g.rolname LIKE 'pg\_%' OR g.rolname = 'talvex_dono')
              AND NOT m.rolsuper
              AND (m.rolname IN ('admin', 'user', 'talvex_dono', 'talvex_servico')
                   OR pg_catalog.pg_has_role(m.oid, 'admin', 'MEMBER')
                   OR pg_catalog.pg_has_role(m.oid, 'user', 'MEMBER')) LOOP
    EXECUTE format('REVOKE %I FROM %I', r.grupo, r.membro);
  END LOOP;
  -- What each function reads and writes.
  FOREACH d SLICE 1 IN ARRAY ARRAY[
      ['VENDAS', 'SELECT ("ID_ROTA")'], ['rotas_cidades', 'SELECT, DELETE'],
      ['CADCC', 'SELECT ("CODCC"), UPDATE ("SALDODISP", "VALORPROV", "SALDOTOTAL")'],
      ['ITEMCC', 'SELECT ("CODCC", "COMPENSACAO", "VALOR")'],
      ['ORDPROD', 'SELECT, UPDATE'], ['ITEMORDPROD', 'SELECT, INSERT, UPDATE'], ['CADPROD', 'SELECT, UPDATE'],
      ['CADPROD_COMP', 'SELECT'], ['CADROTEIRO_FAB', 'SELECT'], ['CADMAQUINA_FAB', 'SELECT'],
      ['ROTEIRO_ORDPROD', 'INSERT'], ['MAQUINAS_ORDPROD', 'INSERT'],
      ['itemordprod_sequence', 'USAGE'], ['roteiro_ordprod_sequence', 'USAGE'],
      ['maquinas_ordprod_sequence', 'USAGE'],
      ['CADEMP', 'SELECT ("CPF", "OPCAO_RESTRINGE_USUARIO_ORCAMENTO")'],
      ['AUX_CODSERV', 'SELECT, INSERT'], ['RECEPCAO', 'SELECT ("CODRECEPCAO")'],
      ['SERVICOS', 'SELECT ("CODSERV", "CTR_NFSE", "LOTE_NFSE")'], ['servicos_sequence', 'SELECT, UPDATE'],
      ['NUMERACAO_NFSE', 'SELECT, INSERT, UPDATE'], ['VCTOVENDA', 'SELECT ("CTR_NFSE", "LOTE_NFSE")'],
      ['VCTOCOMPRA', 'SELECT ("CTR_NFSE", "LOTE_NFSE")'],
      ['CADUSER', 'SELECT ("CODUSER", "NOME_USUARIO"), UPDATE ("DATA_ULTIMO_ACESSO")']] LOOP
    IF pg_catalog.to_regclass(format('public.%I', d[1])) IS NOT NULL THEN
      BEGIN
        EXECUTE format('GRANT %s ON public.%I TO talvex_dono', d[2], d[1]);
      EXCEPTION WHEN undefined_column THEN
        NULL; -- an older database without the column: its function fails there as before
      END;
    END IF;
  END LOOP;
  FOR f IN SELECT p.oid::regprocedure::text FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_roles o ON o.oid = p.proowner
            WHERE p.pronamespace = 'public'::regnamespace AND p.prosecdef AND o.rolname <> 'talvex_dono'
              AND p.proname <> 'talvex_privilegios_padrao' LOOP
    EXECUTE format('ALTER FUNCTION %s OWNER TO talvex_dono', f);
  END LOOP;
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC, "admin", "user", talvex_dono, talvex_servico',
                 pg_catalog.current_database());
  FOR f IN SELECT DISTINCT c.oid::regclass::text FROM pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a
            WHERE c.relnamespace = 'public'::regnamespace AND c.relkind <> 'S'
              AND a.grantee = 'admin'::regrole AND a.privilege_type IN ('TRUNCATE', 'TRIGGER', 'REFERENCES') LOOP
    EXECUTE format('REVOKE TRUNCATE, TRIGGER, REFERENCES ON %s FROM "admin" CASCADE', f);
  END LOOP;
  ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public REVOKE TRUNCATE, TRIGGER, REFERENCES ON TABLES FROM "admin";
  IF pg_catalog.to_regclass('public."LOG"') IS NOT NULL THEN
    REVOKE UPDATE, DELETE, TRUNCATE ON public."LOG" FROM "admin" CASCADE;
  END IF;
  IF pg_catalog.to_regclass('public."NUMERACAO_NFSE"') IS NOT NULL THEN
    REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public."NUMERACAO_NFSE" FROM "admin" CASCADE;
  END IF;
  -- What the bank has of a slip is written by its trigger alone and never changed: groups and logins only
  -- read it (the default rights of a login would give it more).
  IF pg_catalog.to_regclass('public."VCTOVENDA_BOLETO_ENVIADO"') IS NOT NULL THEN
    FOR r IN SELECT DISTINCT pg_catalog.pg_get_userbyid(a.grantee) AS papel
               FROM pg_catalog.pg_class c, pg_catalog.aclexplode(c.relacl) a
              WHERE c.oid = 'public."VCTOVENDA_BOLETO_ENVIADO"'::regclass AND a.grantee <> c.relowner
                AND a.grantee <> 0 AND pg_catalog.pg_get_userbyid(a.grantee) <> 'talvex_dono'
                AND a.privilege_type <> 'SELECT' LOOP
      EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER '
                     'ON public."VCTOVENDA_BOLETO_ENVIADO" FROM %I CASCADE', r.papel);
    END LOOP;
    REVOKE ALL ON public."VCTOVENDA_BOLETO_ENVIADO" FROM PUBLIC;
    GRANT SELECT ON public."VCTOVENDA_BOLETO_ENVIADO" TO "admin" WITH GRANT OPTION;
    GRANT SELECT, INSERT ON public."VCTOVENDA_BOLETO_ENVIADO" TO talvex_dono;
  END IF;
  FOR r IN SELECT p.rolname FROM pg_catalog.pg_roles p
            WHERE p.rolcanlogin AND NOT p.rolsuper
              AND (pg_catalog.pg_has_role(p.oid, 'user', 'MEMBER') OR pg_catalog.pg_has_role(p.oid, 'admin', 'MEMBER')) LOOP
    BEGIN
      IF pg_catalog.to_regclass('public."LOG"') IS NOT NULL THEN
        EXECUTE format('REVOKE UPDATE, DELETE, TRUNCATE ON public."LOG" FROM %I', r.rolname);
      END IF;
      IF pg_catalog.to_regclass('public."NUMERACAO_NFSE"') IS NOT NULL THEN
        EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public."NUMERACAO_NFSE" FROM %I', r.rolname);
      END IF;
    EXCEPTION WHEN undefined_object THEN
      NULL; -- a login dropped meanwhile
    END;
  END LOOP;
END
$$;
-- <<< function owner
