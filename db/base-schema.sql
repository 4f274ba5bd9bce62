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
  "NOME"    varchar(60),
  -- >>> product and sale data access: supervisor of a subordinate seller
  "CODVEND_SUB" integer
  -- <<< product and sale data access
);

CREATE TABLE IF NOT EXISTS "CADCLI" (
  "CODCLI" integer PRIMARY KEY,
  "NOME"   varchar(100),
  -- >>> product and sale data access
  "RAZAOSOC" varchar(100)
  -- <<< product and sale data access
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
  "ID_ESTOQUE_LOCALIDADE" serial PRIMARY KEY,
  "DESCRICAO_LOCALIDADE"  varchar(60)
);

CREATE TABLE IF NOT EXISTS "VCTOVENDA" (
  "CODVCTO" serial PRIMARY KEY,
  "PARCELA" integer,
  -- >>> product and sale data access: the instalment columns the instalment dialog edits
  "CODVENDA"           integer,
  "VCTO"               timestamp,
  "VALOR"              double precision,
  "TIPOPAGTO"          varchar(30),
  "CODFORMAPAGTO"      integer,
  "DESCRICAO"          varchar(100),
  "CODIGO_AUTORIZACAO" varchar(60),
  "TIPO_BANDEIRA"      varchar(30)
  -- <<< product and sale data access
);

CREATE TABLE IF NOT EXISTS "ITEM_CIDADE_VEND" (
  "CODVEND"   integer,
  "CODCIDADE" integer
);

CREATE TABLE IF NOT EXISTS "ITEM_CLIENTE_VEND" (
  "CODVEND" integer,
  "CODCLI"  integer
);

-- >>> product and sale data access: products, compositions, stock per location, stock log, labels
CREATE TABLE IF NOT EXISTS "CADPROD" (
  "CODPROD"   serial PRIMARY KEY,
  "DESCRICAO" varchar(120),
  "VALORF"    double precision,
  "NUMCFOP"   varchar(5),
  "ST"        varchar(4),
  "NCM"       varchar(10),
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

CREATE TABLE IF NOT EXISTS "CADCCFORN" ("CODCCFORN" serial PRIMARY KEY, "CODFORN" integer);
CREATE TABLE IF NOT EXISTS "CADCLASSE" ("CODCLASSE" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS "CADSUBCLASSE" ("CODSUBCLASSE" integer PRIMARY KEY, "DESCRICAO" varchar(60));
CREATE TABLE IF NOT EXISTS precificacao (id serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS produto_precificacao (id serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "CADTIPOREF" ("CODTIPOREF" integer PRIMARY KEY);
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
  "TIPOPAGTO" varchar(30), "TIPORECTO" varchar(30), "DIAVCTO" integer, "VALOR_VISTA_PRAZO" varchar(10),
  "FINANCEIRO_EFETIVADO" boolean DEFAULT false, "PAGTOTOTALEFETIVADO" varchar(1), "PAGTOCOMISSAO" varchar(1),
  "FRETECONTA" varchar(10), "FRETEINCLUSO" varchar(10), "PLACA" varchar(10), "UF" varchar(2),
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
  "SOMENTE_NF" boolean DEFAULT false, "ESTOQUE" boolean, "DELETADO" boolean DEFAULT false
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

-- The cash entries are the finance section's; these are the columns the cash summary reads.
CREATE TABLE IF NOT EXISTS "DESPCAIXA" (
  "CODDESPCAIXA" serial PRIMARY KEY,
  "N_CAIXA"      integer,
  "CODMOV"       integer,
  "DATA"         timestamp,
  "DC"           varchar(1),
  "TIPOPAGTO"    varchar(30),
  "VALOR"        double precision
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
CREATE TABLE IF NOT EXISTS rotas (id_rota serial PRIMARY KEY);
CREATE TABLE IF NOT EXISTS rotas_cidades (id_rota_cidade serial PRIMARY KEY, id_rota integer);
CREATE TABLE IF NOT EXISTS "COMPRAS" ("CODCOMPRA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMCOMPRA" ("CODITEMCOMPRA" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "PEDIDO_COMPRA" ("CODPEDIDO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMPEDIDO_COMPRA" ("CODITEMPEDIDO" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ORC" ("CODORC" integer PRIMARY KEY);
CREATE TABLE IF NOT EXISTS "ITEMORC" ("CODITEMORC" integer PRIMARY KEY, "CODORC" integer,
  -- >>> product and sale data access: what the stock of a location subtracts for a quote
  "CODVENDA" integer, "CODPROD" integer, "ITEMVEN_QTDE" numeric(15,4)
  -- <<< product and sale data access
);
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
