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

-- Next sequence number of the bank remittance file of each account.
CREATE TABLE IF NOT EXISTS "AUX_N_SEQ_ARQUIVO_REMESSA" (
  "N_SEQ_ARQUIVO_REMESSA" integer,
  "N_BANCO" varchar(3) NOT NULL,
  "N_CONTA" varchar(20) NOT NULL,
  PRIMARY KEY ("N_BANCO", "N_CONTA")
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

CREATE TABLE IF NOT EXISTS "TAX_NBS" (
  "ID" serial PRIMARY KEY,
  "CODIGO" varchar(9) NOT NULL CONSTRAINT "UK_TAX_NBS_CODIGO" UNIQUE,
  "DESCRICAO" varchar(255) NOT NULL
);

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

-- Access keys of the NF-e a sale references.
CREATE TABLE IF NOT EXISTS "REF_CHAVE_NFE" (
  "ID" serial PRIMARY KEY,
  "CODVENDA" integer,
  "REF_CHAVE" varchar(44)
);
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

-- The group "user" may read the companies and change every column but the code, the CNPJ and the work
-- database's name and host; run again by the upkeep after it adds columns.
CREATE OR REPLACE FUNCTION talvex_direitos_cademp() RETURNS void
LANGUAGE plpgsql SET search_path = public, pg_catalog AS $$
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

-- Company rows: only a superuser includes or deletes them; the group "user" edits the record but not its
-- code, CNPJ, nor where its work database lives. The register writes under the user's group role.
REVOKE INSERT, DELETE, TRUNCATE ON "CADEMP" FROM "admin";
SELECT talvex_direitos_cademp();

-- Sets a role's password from a bound value (a utility statement takes no parameters), so the password never
-- becomes statement text; the server stores it hashed. Runs with the caller's own rights.
CREATE OR REPLACE FUNCTION talvex_senha_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog AS $$
BEGIN
  EXECUTE format('ALTER ROLE %I PASSWORD %L', papel, senha);
END
$$;
