#include "data/atualizacao.h"

#include "data/atualizacao_direitos.h"
#include "data/atualizacao_empresa.h"
#include "data/opcoes_empresa.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <exception>
#include <memory>

namespace {

const QString kPendente = QStringLiteral(
    "ATENÇÃO: Atualização do banco de dados PENDENTE!\rFeche a aplicação em todos os dispositivos "
    "e reinicie!");

QString textoDoErro(const std::exception& e) {
    if (auto* r = dynamic_cast<const ERUVeException*>(&e))
        return r->Message();
    return QString::fromUtf8(e.what());
}

// Columns added by one statement, each only when missing: "ALTER TABLE t ADD COLUMN IF NOT EXISTS ..., ...".
QString adicionar(const QString& tabela, const QStringList& colunas) {
    QStringList partes;
    for (const QString& c : colunas)
        partes << QStringLiteral("ADD COLUMN IF NOT EXISTS ") + c;
    return QStringLiteral("ALTER TABLE \"%1\" ").arg(tabela) + partes.join(QStringLiteral(", ")) +
           QStringLiteral(";");
}

QStringList comTipo(const QStringList& nomes, const QString& tipo) {
    QStringList r;
    for (const QString& n : nomes)
        r << QStringLiteral("\"%1\" %2").arg(n, tipo);
    return r;
}

QString colunasParamNF() {
    QStringList f = {QStringLiteral("ALIQ_CRED_ICMS"), QStringLiteral("ALIQ_CRED_ICMS_2"),
                     QStringLiteral("MORA_DIA"), QStringLiteral("MULTA_VCTO")};
    for (int i = 0; i <= 12; ++i)
        f << QStringLiteral("R%1").arg(i);
    f << QStringList{QStringLiteral("SALDO_INICIAL"),
                     QStringLiteral("P_CONTRATO_GERAL"),
                     QStringLiteral("P_CONTRATO_PRI_ALUG"),
                     QStringLiteral("ALIQ_ISS"),
                     QStringLiteral("ALIQ_ISS_2"),
                     QStringLiteral("PERCENT_VALOR_PED"),
                     QStringLiteral("VALOR_MO"),
                     QStringLiteral("PERCENT_REFU"),
                     QStringLiteral("PERCENT_NF"),
                     QStringLiteral("PERCENT_COMISSAO_INTERNA"),
                     QStringLiteral("PERCENT_IMPOSTOS"),
                     QStringLiteral("P_ICMS_INTER_PART"),
                     QStringLiteral("META_VENDAS"),
                     QStringLiteral("PERCENT_VENDA2"),
                     QStringLiteral("PERCENT_VENDA3"),
                     QStringLiteral("PERCENT_VENDA4"),
                     QStringLiteral("P_OPERACIONAL"),
                     QStringLiteral("P_COMISSAO")};
    const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (const QString& uf : ufs)
        f << QStringLiteral("P_FCP_") + uf;
    QStringList c = {QStringLiteral("\"NF\" bpchar(10)")};
    c << comTipo(f, QStringLiteral("float8"));
    c << QStringLiteral("\"P_DESC_VISTA_COMISSAO\" float8 DEFAULT 0")
      << QStringLiteral("\"DATA_INICIAL\" timestamp");
    c << comTipo({QStringLiteral("CAMINHO_LOGO_R"), QStringLiteral("CAMINHO_LOGO_F")},
                 QStringLiteral("bpchar(500)"));
    c << QStringLiteral("\"OS_SOLICITACAO\" text");
    c << comTipo(
        {QStringLiteral("SENHA_REFU"), QStringLiteral("VALOR_VISTA_PRAZO"), QStringLiteral("TIPO_JUROS")},
        QStringLiteral("bpchar(20)"));
    c << comTipo({QStringLiteral("CONTADOR_LOGIN"), QStringLiteral("CONTADOR_PRINCIPAL")},
                 QStringLiteral("int8"));
    c << comTipo({QStringLiteral("DIAS_PROTESTO"), QStringLiteral("QTDE_DIAS_MULTA_MORA"),
                  QStringLiteral("LIMITE_DIAS_CONSULTA_SCPC")},
                 QStringLiteral("int4"));
    c << comTipo({QStringLiteral("CAM_IMG_PROD"), QStringLiteral("CAM_IMG_VEIC")},
                 QStringLiteral("bpchar(200)"));
    c << QStringLiteral("\"USA_API_NOSKEL\" bool")
      << QStringLiteral("\"USUARIO_API_NOSKEL\" varchar(100)")
      // Room for the protected form of the password.
      << QStringLiteral("\"SENHA_API_NOSKEL\" varchar(500)")
      << QStringLiteral("\"URL_API_NOSKEL\" varchar(500)");
    // Runs at every start: the server's "already exists" notices would only fill the log.
    return QStringLiteral("SET LOCAL client_min_messages = warning; ") +
           adicionar(QStringLiteral("PARAM_NF"), c);
}

const char* const kStatusVendas = R"SQL(
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_name = 'VENDAS' AND column_name = 'STATUS_COD_ENV'
                AND character_maximum_length IS DISTINCT FROM 255) THEN
    ALTER TABLE "VENDAS"
      ALTER COLUMN "STATUS_COD_ENV" TYPE bpchar(255),
      ALTER COLUMN "STATUS_COD_RET" TYPE bpchar(255),
      ALTER COLUMN "STATUS_NF" TYPE bpchar(255),
      ALTER COLUMN "STATUS_NF_REC" TYPE bpchar(255),
      ALTER COLUMN "STATUS_NF_ENV" TYPE bpchar(255);
  END IF;
END
$$;
)SQL";

// Sale columns an older database has too narrow: the payment and freight texts ("Valor Prazo",
// "2- DESTINATÁRIO"), the instalment's invoice number with its suffix and its Pix transaction id, and the
// sale's money kept exact in unscaled numerics. Checked at every start; changes only the columns still
// narrower than the base schema's.
const char* const kLargurasVendas = R"SQL(
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT c.table_name AS tabela, c.column_name AS coluna, w.tipo
      FROM information_schema.columns c
      JOIN (VALUES ('VENDAS', 'VALOR_VISTA_PRAZO', 'varchar(20)', 20),
                   ('VENDAS', 'FRETECONTA', 'varchar(20)', 20),
                   ('VCTOVENDA', 'NF', 'varchar(20)', 20), ('VCTOVENDA', 'PIX_TXID', 'varchar(100)', 100),
                   ('VENDAS', 'SUBTOTAL', 'numeric', NULL), ('VENDAS', 'DESCVALOR', 'numeric', NULL),
                   ('VENDAS', 'TOTAL', 'numeric', NULL), ('VENDAS', 'VALORFRETE', 'numeric', NULL),
                   ('VENDAS', 'VALORSEGURO', 'numeric', NULL), ('VENDAS', 'DESPESASACES', 'numeric', NULL),
                   ('VENDAS', 'VALOR_PAGO', 'numeric', NULL), ('VENDAS', 'VALOR_TROCO', 'numeric', NULL),
                   ('VENDAS', 'BASEICMS', 'numeric', NULL), ('VENDAS', 'VALORICMS', 'numeric', NULL),
                   ('VENDAS', 'BASEICMS_SUBST', 'numeric', NULL), ('VENDAS', 'VALORICMS_SUBST', 'numeric', NULL),
                   ('VENDAS', 'IPI', 'numeric', NULL), ('VENDAS', 'VALORPIS', 'numeric', NULL),
                   ('VENDAS', 'VALORCOFINS', 'numeric', NULL), ('VENDAS', 'DESCONTO', 'numeric', NULL),
                   ('VENDAS', 'P_ACRESCIMO', 'numeric', NULL),
                   ('ITEMVENDA', 'V_ACRESCIMO', 'numeric', NULL), ('ITEMVENDA', 'V_DESC', 'numeric', NULL),
                   ('ITEMVENDA', 'VALOR_FRETE', 'numeric', NULL), ('ITEMVENDA', 'TOTAL_CUSTO', 'numeric', NULL))
           AS w(tabela, coluna, tipo, largura)
        ON c.table_schema = current_schema() AND c.table_name = w.tabela AND c.column_name = w.coluna
     WHERE (w.largura IS NOT NULL AND coalesce(c.character_maximum_length, 0) < w.largura)
        OR (w.largura IS NULL AND (c.data_type <> 'numeric' OR c.numeric_scale IS NOT NULL))
  LOOP
    EXECUTE format('ALTER TABLE %I ALTER COLUMN %I TYPE %s', r.tabela, r.coluna, r.tipo);
  END LOOP;
END
$$;
)SQL";

// The product's NCM holds the 8 digits that the sale's items and the fiscal documents keep; older databases
// made it 10 wide. Narrowed only while no product holds more than 8 characters, and a column the change
// cannot reach (a view of the shop's own on it) is left as it is: the upkeep never fails on a shop's data.
// Such a product is refused by the product screen until its NCM is corrected, and a sale names it.
const char* const kNcmProduto = R"SQL(
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = current_schema() AND table_name = 'CADPROD' AND column_name = 'NCM'
                AND character_maximum_length > 8)
     AND NOT EXISTS (SELECT 1 FROM "CADPROD" WHERE char_length("NCM") > 8) THEN
    BEGIN
      ALTER TABLE "CADPROD" ALTER COLUMN "NCM" TYPE varchar(8);
    EXCEPTION WHEN OTHERS THEN
      RAISE NOTICE 'CADPROD.NCM mantido: %', SQLERRM;
    END;
  END IF;
END
$$;
)SQL";

// The received-documents table of older databases held only the key and the issue date, under another key
// column: it gets the columns the distribution and the manifestation write, its rows kept. A database
// without the table gets it from the shipped schema's block first.
const char* const kManifestacao = R"SQL(
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = current_schema() AND table_name = 'MANIFESTACAO_DESTINATARIO'
                AND column_name = 'CODMANIFESTACAO') THEN
    ALTER TABLE "MANIFESTACAO_DESTINATARIO" RENAME COLUMN "CODMANIFESTACAO" TO "ID_MANIFESTACAO_DESTINATARIO";
    ALTER SEQUENCE IF EXISTS "MANIFESTACAO_DESTINATARIO_CODMANIFESTACAO_seq"
      RENAME TO "MANIFESTACAO_DESTINATARIO_ID_MANIFESTACAO_DESTINATARIO_seq";
  END IF;
END
$$;
ALTER TABLE "MANIFESTACAO_DESTINATARIO"
  ALTER COLUMN "CH_DFE" TYPE varchar(50),
  ADD COLUMN IF NOT EXISTS "CNPJCPF" varchar(20),
  ADD COLUMN IF NOT EXISTS "NOME" varchar(60),
  ADD COLUMN IF NOT EXISTS "IE" varchar(14),
  ADD COLUMN IF NOT EXISTS "TP_NF" varchar(20),
  ADD COLUMN IF NOT EXISTS "V_NF" float8,
  ADD COLUMN IF NOT EXISTS "DIG_VAL" text,
  ADD COLUMN IF NOT EXISTS "DH_RECBTO" timestamp,
  ADD COLUMN IF NOT EXISTS "N_PROT" varchar(100),
  ADD COLUMN IF NOT EXISTS "C_SIT_DFE" varchar(20),
  ADD COLUMN IF NOT EXISTS "C_ORGAO" integer,
  ADD COLUMN IF NOT EXISTS "C_STAT" integer,
  ADD COLUMN IF NOT EXISTS "MOTIVO" varchar(100),
  ADD COLUMN IF NOT EXISTS "TP_EVENTO" varchar(20),
  ADD COLUMN IF NOT EXISTS "EVENTO" varchar(100),
  ADD COLUMN IF NOT EXISTS "N_SEQ_EVENTO" integer,
  ADD COLUMN IF NOT EXISTS "EMAIL" varchar(200),
  ADD COLUMN IF NOT EXISTS "DH_REG_EVENTO" timestamp,
  ADD COLUMN IF NOT EXISTS "NSU" bigint;
CREATE INDEX IF NOT EXISTS "IX_MANIFESTACAO_DESTINATARIO_CH_DFE" ON "MANIFESTACAO_DESTINATARIO" ("CH_DFE");
)SQL";

// Columns the purchase's NF-e and the import of a quote into a sale write and read: the purchase's key, the
// authority's answers and the key's random code; the quote's header and item columns; the item's final value
// and unit.
const char* const kNFeCompraOrcamento = R"SQL(
ALTER TABLE "COMPRAS" ADD COLUMN IF NOT EXISTS "CHAVE" varchar(100), ADD COLUMN IF NOT EXISTS "NF_PROT" varchar(50),
  ADD COLUMN IF NOT EXISTS "NF_REC" varchar(50), ADD COLUMN IF NOT EXISTS "STATUS_COD_ENV" varchar(50),
  ADD COLUMN IF NOT EXISTS "STATUS_NF" varchar(255), ADD COLUMN IF NOT EXISTS "STATUS_NF_REC" varchar(255),
  ADD COLUMN IF NOT EXISTS "DATA_NF_RECTO" timestamp, ADD COLUMN IF NOT EXISTS "CNF" integer;
CREATE INDEX IF NOT EXISTS "IX_COMPRAS_CHAVE" ON "COMPRAS" ("CHAVE");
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
CREATE UNIQUE INDEX IF NOT EXISTS "UK_ITEMORC_ID_ITEMORC" ON "ITEMORC" ("ID_ITEMORC");
ALTER TABLE "ITEMVENDA" ADD COLUMN IF NOT EXISTS "VALOR_FINAL_ITEM" double precision,
  ADD COLUMN IF NOT EXISTS "UN_ITEM" varchar(10);
)SQL";

// Older databases kept a null company, which the plain unique key lets in twice: they get "" and a key that
// counts nulls as equal. Checked at every start; changes only such a database.
const char* const kComprasChaveRepetida = R"SQL(
DO $$
DECLARE
  repetidas text;
BEGIN
  SELECT string_agg("CHAVE", ', ' ORDER BY "CHAVE") INTO repetidas FROM (
    SELECT "CHAVE" FROM "COMPRAS" WHERE "CHAVE" IS NOT NULL AND "CHAVE" <> ''
    GROUP BY "CHAVE" HAVING count(*) > 1) r;
  IF repetidas IS NOT NULL THEN
    RAISE EXCEPTION 'Há NFe importada em mais de uma compra (chave %). Exclua as compras repetidas, deixando uma por chave, e abra o sistema de novo.', repetidas;
  END IF;
END
$$;
)SQL";

const char* const kUkNcm = R"SQL(
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'UK_NCM' AND conrelid = to_regclass('"NCM"')
              AND pg_get_constraintdef(oid) NOT LIKE '%NULLS NOT DISTINCT%') THEN
    UPDATE "NCM" SET "NOME_EMPRESA" = '' WHERE "NOME_EMPRESA" IS NULL;
    ALTER TABLE "NCM" ALTER COLUMN "NOME_EMPRESA" SET DEFAULT '', ALTER COLUMN "NOME_EMPRESA" SET NOT NULL;
    ALTER TABLE "NCM" DROP CONSTRAINT "UK_NCM";
    ALTER TABLE "NCM" ADD CONSTRAINT "UK_NCM" UNIQUE NULLS NOT DISTINCT ("NCM_CODIGO", "NOME_EMPRESA");
  END IF;
END
$$;
)SQL";

const char* const kServAtividadesNbs = R"SQL(
ALTER TABLE "SERV_ATIVIDADES" ADD COLUMN IF NOT EXISTS "ID_NBS" int
  CONSTRAINT "FK_SERV_ATIVIDADES_NBS" REFERENCES "TAX_NBS" ("ID");
)SQL";

// The reform's columns of an NCM table made before them; the tables themselves are the shipped schema's.
const char* const kIbsCbsNcm = R"SQL(
ALTER TABLE "NCM"
  ADD COLUMN IF NOT EXISTS "ID_CLASSTRIB" int
    CONSTRAINT "FK_NCM_CLASSTRIB" REFERENCES "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID"),
  ADD COLUMN IF NOT EXISTS "CST_IBS_CBS" char(3);
)SQL";

// The sale columns of the reform, probed on their own: a database whose fiscal tables came with the base
// schema still needs them.
const char* const kIbsCbsVendas = R"SQL(
ALTER TABLE "ITEMVENDA"
  ADD COLUMN IF NOT EXISTS "CST_IBS_CBS" char(3),
  ADD COLUMN IF NOT EXISTS "COD_CLASSTRIB" varchar(6),
  ADD COLUMN IF NOT EXISTS "ID_CLASSTRIB" int
    CONSTRAINT "FK_ITEMVENDA_CLASSTRIB" REFERENCES "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID"),
  ADD COLUMN IF NOT EXISTS "VBC_IBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "V_IBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "V_IBS_DESON" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "VBC_CBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "V_CBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "V_CBS_DESON" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "VBC_IS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "V_IS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ALIQ_IBS" numeric(10,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "P_REDUCAO_IBS" numeric(10,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ALIQ_CBS" numeric(10,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "P_REDUCAO_CBS" numeric(10,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ALIQ_IS" numeric(10,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QBC_IBS_ADREM" numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ALIQ_IBS_ADREM" numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "QBC_CBS_ADREM" numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "ALIQ_CBS_ADREM" numeric(15,4) DEFAULT 0;
ALTER TABLE "VENDAS"
  ADD COLUMN IF NOT EXISTS "TOT_VBC_IBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_V_IBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_V_IBS_DESON" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_VBC_CBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_V_CBS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_V_CBS_DESON" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_VBC_IS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "TOT_V_IS" numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS "IND_TRIBUTACAO_REFORMA" smallint DEFAULT 0;
)SQL";

const char* const kCadMaquinaColunas = R"SQL(
CREATE SEQUENCE IF NOT EXISTS cadmaquina_sequence START 1;
ALTER TABLE "CADMAQUINA"
  ADD COLUMN IF NOT EXISTS "CODMAQUINA" int4,
  ADD COLUMN IF NOT EXISTS "DESCRICAO" bpchar(100),
  ADD COLUMN IF NOT EXISTS "MODELO" bpchar(50),
  ADD COLUMN IF NOT EXISTS "MARCA" bpchar(50),
  ADD COLUMN IF NOT EXISTS "ANO" bpchar(4),
  ADD COLUMN IF NOT EXISTS "CODSIGLA" int4,
  ADD COLUMN IF NOT EXISTS "CODCELULA" int4,
  ADD COLUMN IF NOT EXISTS "CODMAQUINA_NF" int4,
  ADD COLUMN IF NOT EXISTS "OBS" bpchar(500),
  ADD COLUMN IF NOT EXISTS "SIGLA" bpchar(20);
ALTER TABLE "CADMAQUINA" ALTER COLUMN "CODMAQUINA" SET DEFAULT nextval('cadmaquina_sequence');
)SQL";

const char* const kVProd = R"SQL(
ALTER TABLE "ITEMVENDA" ADD COLUMN IF NOT EXISTS "V_PROD" numeric(15,2) NOT NULL DEFAULT 0;
UPDATE "ITEMVENDA" SET "V_PROD" = COALESCE(ROUND(("ITEMVEN_QTDE" * "ITEMVEN_PRECO")::numeric, 2), 0);
ALTER TABLE "ITEMVENDA" ALTER COLUMN "ITEMVEN_QTDE" TYPE numeric(15,4),
                        ALTER COLUMN "ITEMVEN_PRECO" TYPE numeric(15,5);
)SQL";

QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Steps that run a block of the shipped schema when their probe finds it missing, in their order.
struct KvBlocoSondado {
    const char* sonda;
    const char* bloco;
};

const KvBlocoSondado kKvBlocosSondados[] = {
    // The quote columns of the older quote screens, as the shipped schema's own block.
    {R"(select to_regclass('public."ORC"') is not null and to_regclass('public."ITEMORC"') is not )"
     R"(null and (select count(*) from information_schema.columns where table_schema = 'public' and )"
     R"(((table_name = 'ORC' and column_name in ('SUBTOTAL', 'DESCONTO', 'AV', 'AP', 'TIPO_FRETE', )"
     R"('OBS', 'SOLICITANTE', 'DESC_PRAZO_ENTREGA', 'DESC_PRAZO_VALIDADE', 'VALOR_VISTA_PRAZO', )"
     R"('PERCENT_VENDA', 'NOME_ORC', 'TEL_ORC', 'TEL_ORC_2', 'EMAIL_ORC', 'CIDADE_ORC', 'UF_ORC', )"
     R"('ANO_MODELO_ORC', 'PLACA_ORC', 'CODVEICULO', 'PLACA_CLI', 'KM')) or (table_name = 'ITEMORC' )"
     R"(and column_name in ('DESC_ITEM', 'CODPROD_COMP', 'TEMPO_GARANTIA', 'STPEDIDO', )"
     R"('TIPO_VENDA')))) < 27)",
     "older quote screens"},
    // Service orders: the record's columns, the row keys under their names (rows kept), links, renewals,
    // hour bank and the locked draw of order numbers, as the shipped schema's own block.
    {R"(select to_regprocedure('public.talvex_proximo_codserv()') is null or )"
     R"(to_regclass('public."BANCO_HORA"') is null or not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'SERVITEMVENDA' and column_name = 'CODPROD_COMP') or not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'SERVITEM' and column_name = 'ID_SERVITEM'))",
     "service orders"},
    // The renewals' number, value and period the rental printouts read, as the shipped schema's own block.
    {R"(select to_regclass('public."SERVICOS_RENOVACAO"') is not null and not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'SERVICOS_RENOVACAO' and column_name = 'DATA_FIM'))",
     "service-order printouts"},
    // The renewal periods of rental orders, the hour bank's work periods and the building-site defaults, as
    // the shipped schema's own block.
    {R"(select to_regclass('public."SERVICOS_RENOVACAO"') is not null and (not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'SERVICOS_RENOVACAO' and column_name = 'DATA_INICIO') or not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'BANCO_HORA' and column_name = 'PERCENT_HORA') or not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'CADEMP' and column_name = 'OS_CEP_OBRA_PADRAO')))",
     "service-order renewal periods"},
    // The animal-care layout's clinical history without a length limit, as the shipped schema's own block.
    {R"(select exists (select 1 from information_schema.columns where table_schema = )"
     R"('public' and table_name = 'SERVICOS' and column_name = 'DESC_SERV' and )"
     R"(data_type <> 'text'))",
     "animal attendance history"},
    // NFS-e documents: the payables' answer columns, the activities' rates, the company's RPS floor and the
    // counters of the RPS and batch numbers, as the shipped schema's own block.
    {R"(select to_regclass('public."SERVICOS"') is not null and )"
     R"((to_regprocedure('public.talvex_proximo_numero_nfse(text,integer)') is null or not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'CADEMP' and column_name = 'INCLUIR_PARCELAS_NFSE')))",
     "NFS-e documents"},
    // The locked draw of the rental orders' invoice numbers, as the shipped schema's own block.
    {R"(select to_regclass('public."VCTOVENDA"') is not null and )"
     R"(to_regprocedure('public.talvex_proxima_nota_fatura()') is null)",
     "invoice numbers"},
    // The employees' agendas and the codes handed out, as the shipped schema's own block.
    {R"(select to_regclass('public."UK_AUX_CODAGENDA"') is null)", "agenda"},
    // The ordering app's ids of groups, pricing options and product prices, as the shipped schema's own
    // block.
    {R"(select to_regclass('public.produto_precificacao') is not null and not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(column_name = 'ID_PRODUTO_PRECIFICACAO_NOSKEL_APP'))",
     "ordering app links"},
    // The log of the SMS reminders, as the shipped schema's own block.
    {R"(select to_regclass('public."IX_SMS_DATA"') is null)", "SMS log"},
    // The company's wording of the service-order printout and receipt, as the shipped schema's own block.
    {R"(select to_regclass('public."CADEMP"') is not null and not exists )"
     R"((select 1 from information_schema.columns where table_schema = 'public' and )"
     R"(table_name = 'CADEMP' and column_name = 'RODAPE_COMPROVANTE'))",
     "service-order receipts"},
    // The indexes every number draw reads its highest number from, as the shipped schema's own block, once
    // every column they cover is there (the transport and NFS-e steps add the last of them).
    {R"(select (select count(*) from information_schema.columns where table_schema = 'public' and )"
     R"(((table_name in ('SERVICOS', 'VCTOVENDA', 'VCTOCOMPRA') and column_name in ('CTR_NFSE', )"
     R"('LOTE_NFSE')) or (table_name in ('SERVICOS', 'VCTOVENDA') and column_name = 'N_FATURA') or )"
     R"((table_name = 'VCTOVENDA' and column_name in ('NUM_BANCO', 'NUM_CONTA', 'NOSSO_NUMERO')) or )"
     R"((table_name = 'VENDAS' and column_name in ('NOME_EMPRESA', 'NF', 'N_CFE', 'MODELO_DF')) or )"
     R"((table_name = 'COMPRAS' and column_name = 'NF') or (table_name = 'CTE' and column_name = 'N_CTE') )"
     R"(or (table_name = 'MDFE' and column_name = 'N_MDFE'))) = 18 and )"
     R"((to_regclass('public."IX_MDFE_N_MDFE"') is null or to_regclass('public."IX_SERVICOS_N_FATURA"') )"
     R"(is null or to_regclass('public."IX_VENDAS_EMPRESA_NF"') is null))",
     "number draws' indexes"},
};

} // namespace

TModeloDAOManutencaoBD::TModeloDAOManutencaoBD()
    : TModeloDAOManutencaoBD(dm->ZConnectionAUT.get(), dm->ZConnectionEMPRESA.get(), dm->ZQSuperUser.get()) {
    AntesDosUsuarios = [] {
        dm->ZQCadUser->Close();
        if (dm->ZConnectionDB->InTransaction())
            dm->ZConnectionDB->Commit();
    };
    DepoisDosUsuarios = [] { dm->ZQCadUser->Open(); };
}

TModeloDAOManutencaoBD::TModeloDAOManutencaoBD(TDBConnection* conexao, TDBConnection* conexaoEmpresa,
                                               TDBQuery* consulta)
    : m_conexao(conexao), m_conexaoEmpresa(conexaoEmpresa), m_consulta(consulta) {}

TModeloDAOManutencaoBD::~TModeloDAOManutencaoBD() = default;

TStatusBD TModeloDAOManutencaoBD::ObterStatusBD(bool AExibirMensagem) {
    // Only sessions of other workstations on this database can hold the locks a step waits for; the
    // server's own workers (autovacuum after a large change, say) give way to a step and do not count.
    TDBQuery consulta(m_conexao);
    consulta.SQL.SetText(
        QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid <> pg_backend_pid() and state <> 'idle' "
                       "and datname = current_database() and backend_type = 'client backend' "
                       "ORDER BY query_start desc nulls last"));
    consulta.Open();
    const int ativas = consulta.RecordCount();
    consulta.Close();
    if (m_conexao->InTransaction())
        m_conexao->Commit();
    if (ativas < 4)
        return TStatusBD::stDisponivel;
    if (AExibirMensagem)
        MessageDlg(kPendente, mtWarning, {mbOK});
    return TStatusBD::stOcupado;
}

bool TModeloDAOManutencaoBD::sondar(TDBConnection* conexao, TDBQuery* consulta, const QString& tabela,
                                    const QString& coluna, bool funcao) {
    consulta->Close();
    if (funcao) {
        consulta->SQL.SetText(QStringLiteral(
            "select exists (select 1 from pg_catalog.pg_proc where pronamespace = 'public'::regnamespace "
            "and proname = 'obter_aliquota_interestadual' and prokind = 'f')"));
        consulta->Open();
        const bool existe = consulta->Fields(0).AsBoolean();
        consulta->Close();
        return existe;
    }
    // The catalogue, not the information schema: that shows only what the login has rights on, and the
    // service login has none on the work tables, so every column would look missing.
    if (coluna.isEmpty()) {
        consulta->SQL.SetText(QStringLiteral(
            "select a.attname from pg_catalog.pg_attribute a join pg_catalog.pg_class c on c.oid = "
            "a.attrelid "
            "where c.relname = :tabela and c.relnamespace = 'public'::regnamespace and a.attnum > 0 "
            "and not a.attisdropped"));
    } else {
        consulta->SQL.SetText(QStringLiteral(
            "select a.attname from pg_catalog.pg_attribute a join pg_catalog.pg_class c on c.oid = "
            "a.attrelid "
            "where c.relname = :tabela and c.relnamespace = 'public'::regnamespace and a.attname = :coluna "
            "and not a.attisdropped"));
        consulta->ParamByName(QStringLiteral("coluna")).SetAsString(coluna);
    }
    consulta->ParamByName(QStringLiteral("tabela")).SetAsString(tabela);
    consulta->Open();
    const bool existe = !consulta->IsEmpty();
    consulta->Close();
    if (conexao->InTransaction())
        conexao->Commit();
    return existe;
}

void TModeloDAOManutencaoBD::executar(TDBConnection* conexao, const QString& sql, const QStringList& sqls) {
    try {
        if (!sql.isEmpty()) {
            conexao->ExecSQL(sql);
            conexao->Commit();
        } else {
            for (const QString& s : sqls) {
                conexao->ExecSQL(s);
                conexao->Commit();
            }
        }
    } catch (const std::exception& e) {
        try {
            conexao->Rollback();
        } catch (const std::exception&) {
            // The connection itself is gone; the step's own error is the one to show.
        }
        MessageDlg(textoDoErro(e), mtError, {mbOK});
    }
}

void TModeloDAOManutencaoBD::ExecutarSQL(const QString& ATable, const QString& ACol, const QString& ASQL,
                                         const QStringList& ASQLs, bool AIsFunction) {
    bool existe = false;
    try {
        existe = sondar(m_conexao, m_consulta, ATable, ACol, AIsFunction);
    } catch (const std::exception& e) {
        m_conexao->Rollback();
        MessageDlg(textoDoErro(e), mtError, {mbOK});
        return;
    }
    if (existe || ObterStatusBD(true) != TStatusBD::stDisponivel)
        return;
    executar(m_conexao, ASQL, ASQLs);
}

void TModeloDAOManutencaoBD::ExecutarSQLEmpresa(const QString& ATable, const QString& ACol,
                                                const QString& ASQL) {
    TDBQuery consulta(m_conexaoEmpresa);
    bool existe = false;
    try {
        existe = sondar(m_conexaoEmpresa, &consulta, ATable, ACol, false);
    } catch (const std::exception& e) {
        m_conexaoEmpresa->Rollback();
        MessageDlg(textoDoErro(e), mtError, {mbOK});
        return;
    }
    if (existe || ObterStatusBD(true) != TStatusBD::stDisponivel)
        return;
    executar(m_conexaoEmpresa, ASQL, {});
}

void TModeloDAOManutencaoBD::executarQuando(bool pendente, const std::function<QString()>& sql) {
    if (pendente && ObterStatusBD(true) == TStatusBD::stDisponivel)
        executar(m_conexao, sql(), {});
}

qint64 TModeloDAOManutencaoBD::LimiteVersao(const QString& edicao) {
    if (edicao == QLatin1String("Cortan"))
        return 100298;
    if (edicao == QLatin1String("Dunmar"))
        return 100049;
    if (edicao == QLatin1String("Brisel"))
        return 100161;
    if (edicao == QLatin1String("Talvex"))
        return 100504;
    return 0;
}

void TModeloDAOManutencaoBD::AtualizarKvEmpresa(const QString&) {
    ExecutarSQLEmpresa(
        QStringLiteral("CADEMP"), QStringLiteral("IP_SERVER_WPP"),
        QStringLiteral(R"(ALTER TABLE "CADEMP" ADD COLUMN IF NOT EXISTS "IP_SERVER_WPP" varchar(50), )"
                       R"(ADD COLUMN IF NOT EXISTS "PATH_FILES" varchar(500);)"));
    // Company register: record and named-settings columns, sequence code, group rights.
    ExecutarSQLEmpresa(QStringLiteral("CADEMP"), QStringLiteral("CONSULTA_ITEM_PRODUTOS_SOMENTE_ADMIN"),
                       talvex::data::SqlEmpresaColunas());
    // The company options, then the group's rights on their columns.
    ExecutarSQLEmpresa(QStringLiteral("CADEMP"), QStringLiteral("OPCAO_TABELA_PRECOS_L1"),
                       talvex::data::SqlOpcoesEmpresa() +
                           QStringLiteral(" SELECT talvex_direitos_cademp();"));
}

namespace {
// The password function that takes only verifiers, in the form a databases' owner who is no superuser can
// make: the shipped schema's own form (the administrator checks, owned by talvex_dono) replaces it at the
// next start of a superuser, with the user rights.
const char* const kSenhaPapel = R"SQL(
CREATE OR REPLACE FUNCTION talvex_senha_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog AS $$
DECLARE
  estado text;
  texto text;
BEGIN
  IF senha IS NULL OR senha !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'a senha deve chegar como verificador SCRAM-SHA-256 calculado pelo programa'
      USING ERRCODE = '22023';
  END IF;
  BEGIN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', papel, senha);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, texto = MESSAGE_TEXT;
    RAISE EXCEPTION USING ERRCODE = estado, MESSAGE = texto;
  END;
END
$$;
)SQL";

// After the service login and the secret columns: the restriction applied to every plain user already there
// (as the group "admin", the grantor of their table rights).
const char* const kRestringirUsuarios = R"SQL(
SET LOCAL ROLE "admin";
SELECT talvex_restringir_segredos(r.rolname) FROM pg_roles r
 WHERE r.rolcanlogin AND NOT r.rolsuper AND pg_has_role(r.oid, 'user', 'MEMBER');
RESET ROLE;
)SQL";
} // namespace

void TModeloDAOManutencaoBD::AtualizarLogin() {
    ExecutarSQL(QStringLiteral("CADUSER"), QStringLiteral("CODCLI"),
                adicionar(QStringLiteral("CADUSER"), {QStringLiteral("\"CODCLI\" integer")}));
    ExecutarSQL(QStringLiteral("CADUSER"), QStringLiteral("IMPRIMIR_RECIBO"),
                adicionar(QStringLiteral("CADUSER"),
                          comTipo({QStringLiteral("IMPRIMIR_RECIBO"), QStringLiteral("ESTORNAR_PARCELA"),
                                   QStringLiteral("SOMENTE_DESPESAS"), QStringLiteral("SOMENTE_LOCACAO")},
                                  QStringLiteral("bool"))));
    ExecutarSQL(QStringLiteral("CADCIDADE"), QStringLiteral("ALIQ_ISS"),
                adicionar(QStringLiteral("CADCIDADE"), {QStringLiteral("\"ALIQ_ISS\" float8")}));
    // The reception's customer, table or room and order pad, read by the cash flow.
    ExecutarSQL(QStringLiteral("RECEPCAO"), QStringLiteral("N_COMANDA"),
                adicionar(QStringLiteral("RECEPCAO"),
                          {QStringLiteral("\"CODCLI\" integer"), QStringLiteral("\"CODAP\" integer"),
                           QStringLiteral("\"N_COMANDA\" varchar(20)")}));
    // Company register: the accounts and references tables with sequence keys.
    executarQuando(pendente(talvex::data::SqlEmpresaDetalhesPendente()),
                   [&] { return talvex::data::SqlEmpresaDetalhes(); });
    // The last-access stamp of the login, for databases made before it existed.
    executarQuando(pendente(QStringLiteral(
                       "select to_regprocedure('public.talvex_registrar_acesso(integer)') is null")) ||
                       pendente(talvex::data::SqlDefinidorAntigo(QStringLiteral("talvex_registrar_acesso"))),
                   [&] { return talvex::data::BlocoEsquema(q("last access")); });
    // The service login and the secret columns, for databases made before them. Only the databases' owner
    // can make them: the service login itself finds them missing and leaves them to the owner's next start.
    executarQuando(
        pendente(QStringLiteral(
            "select (to_regprocedure('public.talvex_restringir_segredos(text)') is null or "
            "to_regprocedure('public.talvex_direitos_servico()') is null or "
            "to_regprocedure('public.talvex_colunas_secretas()') is null or not exists (select 1 from "
            "pg_catalog.pg_proc where proname = 'talvex_senha_papel' and prosrc like '%SCRAM-SHA-256%')) and "
            "((select rolsuper from pg_catalog.pg_roles where rolname = current_user) or "
            "pg_catalog.pg_has_role((select relowner from pg_catalog.pg_class where oid = "
            "to_regclass('public.\"CADUSER\"')), 'USAGE'))")),
        [&] {
            return QString::fromUtf8(kSenhaPapel) + talvex::data::BlocoEsquema(q("service login")) +
                   talvex::data::BlocoEsquema(q("secret columns")) + QString::fromUtf8(kRestringirUsuarios);
        });
    // Functions that run with their owner's rights, in an older form that searched the caller's temporary
    // schema first: their blocks as the shipped schema has them now.
    for (const talvex::data::BlocoDefinidor& b : talvex::data::BlocosDefinidores())
        executarQuando(pendente(talvex::data::SqlDefinidorAntigo(b.Funcao)),
                       [&] { return talvex::data::BlocoEsquema(b.Bloco); });
    // Users' roles through the schema's functions, only the areas' rights, the secrets' destinations and the
    // NF-e/NFC-e counter, the functions' owner and its rights, for databases made before them.
    executarQuando(pendente(talvex::data::SqlDireitosUsuariosPendente()),
                   [&] { return talvex::data::SqlDireitosUsuarios(); });
}

bool TModeloDAOManutencaoBD::pendente(const QString& sonda) {
    try {
        const bool r = m_conexao->ExecSQLScalar(sonda).toBool();
        m_conexao->Commit();
        return r;
    } catch (const std::exception& e) {
        m_conexao->Rollback();
        MessageDlg(textoDoErro(e), mtError, {mbOK});
        return false;
    }
}

void TModeloDAOManutencaoBD::AtualizarFelgra(const QString&) {
    ExecutarSQL(
        QStringLiteral("CADCC"), QStringLiteral("DIAS_PROTESTO"),
        adicionar(QStringLiteral("CADCC"),
                  {QStringLiteral("\"DIAS_PROTESTO\" int4"), QStringLiteral("\"QTDE_DIAS_MULTA_MORA\" int4"),
                   QStringLiteral("\"TIPO_JUROS\" bpchar(20)"), QStringLiteral("\"DIR_LOGO\" bpchar(500)"),
                   QStringLiteral("\"DIR_REM\" bpchar(500)"), QStringLiteral("\"DIR_RET\" bpchar(500)")}) +
            adicionar(QStringLiteral("CADFORMAPAGTO"),
                      {QStringLiteral("\"P_ACRESCIMO\" float8"), QStringLiteral("\"IMPORTA\" bool")}));
    ExecutarSQL(
        QStringLiteral("CADVEND"), QStringLiteral("HORA_INI_EXP"),
        adicionar(QStringLiteral("CADVEND"),
                  {QStringLiteral("\"HORA_INI_EXP\" time"), QStringLiteral("\"HORA_FIN_EXP\" time"),
                   QStringLiteral("\"MSG_EXP\" text"), QStringLiteral("\"P_COMISSAO\" float8"),
                   QStringLiteral("\"COMPARTILHAR_RECEBIMENTO\" varchar(50) NOT NULL DEFAULT 'Somente eu'"),
                   QStringLiteral("\"CODVEND_SUB\" int4")}) +
            adicionar(QStringLiteral("CADFORMAPAGTO"), {QStringLiteral("\"IMPORTA\" bool"),
                                                        QStringLiteral("\"AUTO_GERAR\" bool DEFAULT false"),
                                                        QStringLiteral("\"TIPO_PAGTO\" varchar(100)")}));
}

void TModeloDAOManutencaoBD::coluna(const char* tabela, const char* sonda, const QStringList& colunas) {
    ExecutarSQL(q(tabela), q(sonda), adicionar(q(tabela), colunas));
}

void TModeloDAOManutencaoBD::AtualizarKvTodos(const QString& aVersao) {
    // Group A: every edition.
    kvColunasCobranca();
    kvBlocosDoEsquema();
    kvComprasEVendas();
    if (Edicao == QLatin1String("Felgra"))
        return;

    // Group B: every edition but Felgra.
    kvSemFelgra();

    // Group C: only below the edition's version threshold, compared as numbers ("100504" > "99999").
    const qint64 limite = LimiteVersao(Edicao);
    bool ok = false;
    const qint64 versao = aVersao.trimmed().toLongLong(&ok);
    if (limite > 0 && ok && versao >= limite)
        return;

    if (Edicao == QLatin1String("Brisel"))
        kvBrisel();
    kvAbaixoDaVersao();
}

// The customer, bank account and instalment columns, and the nosso-número counter.
void TModeloDAOManutencaoBD::kvColunasCobranca() {
    coluna("CADCLI", "EXPOSITOR", {q("\"EXPOSITOR\" boolean DEFAULT false")});
    coluna("CADCC", "QTDE_DIAS_EFETIVA_CREDITO", {q("\"QTDE_DIAS_EFETIVA_CREDITO\" integer DEFAULT 0")});
    coluna(
        "CADCC", "CLIENT_ID",
        comTipo({q("CLIENT_ID"), q("CLIENT_SECRET"), q("SCOPE"), q("KEY_USER"), q("ARQUIVO_KEY"),
                 q("ARQUIVO_PEM_CRT"), q("CHAVE_PIX")},
                q("varchar(500)")) +
            comTipo({q("SSL_LIB"), q("VERSAO_DF"), q("TIPO_CHAVE_PIX"), q("AMBIENTE_WS")}, q("varchar(50)")) +
            comTipo({q("INDICADOR_PIX"), q("USE_CERTIFICATE_HTTP")}, q("boolean DEFAULT false")));
    coluna("VCTOVENDA", "NOSSO_NUMERO_CORRESPONDENTE", {q("\"NOSSO_NUMERO_CORRESPONDENTE\" varchar(100)")});
    coluna(
        "CADCLI", "BOLETO_TIPO_DESCONTO",
        {q("\"BOLETO_TIPO_DESCONTO\" varchar(50)"), q("\"BOLETO_VALOR_DESCONTO\" numeric(15,2) DEFAULT 0")});
    coluna(
        "CADCC", "LOCAL_PAGAMENTO",
        QStringList{q("\"LOCAL_PAGAMENTO\" varchar(255)"),
                    q("\"ESPECIE_DOCUMENTO\" varchar(50) DEFAULT 'DM'"),
                    q("\"ESPECIE_MOEDA\" varchar(10) DEFAULT 'R$'")} +
            comTipo({q("CAMINHO_ARQUIVO_LOG"), q("NOME_ARQUIVO_LOG"), q("EMAIL_REMETENTE"),
                     q("NOME_REMETENTE"), q("SMTP_HOST"), q("SMTP_USUARIO"), q("SMTP_SENHA")},
                    q("varchar(255)")) +
            QStringList{q("\"SMTP_PORTA\" varchar(10)")} +
            comTipo({q("ACEITE"), q("NIVEL_LOG_WS")}, q("varchar(50)")) +
            comTipo({q("BANCO"), q("TIPO_DISTRIBUICAO"), q("RESPONSAVEL_EMISSAO"), q("TIPO_CARTEIRA"),
                     q("TIPO_DOCUMENTO"), q("CARACTERISTICA_TITULO"), q("TIPO_CONSULTA_WS"),
                     q("LAYOUT_IMPRESSAO_BOLETO")},
                    q("varchar(100)")) +
            comTipo({q("IMPRIMIR_MENSAGEM_PADRAO"), q("LER_CEDENTE_RETORNO"), q("LER_NOSSO_NUMERO_COMPLETO"),
                     q("REMOVER_ACENTUACAO_REMESSA"), q("EXIBIR_EMV_TESTE"), q("PROTESTAR_TITULO"),
                     q("BAIXAR_APOS_VENCIMENTO"), q("EMAIL_USAR_TLS"), q("EMAIL_USAR_SSL")},
                    q("boolean DEFAULT false")));
    coluna("VCTOVENDA", "PIX_URL",
           comTipo({q("PIX_URL"), q("PIX_EMV"), q("URL_IMAGEM_BOLETO")}, q("varchar(500)")));
    // Probes the counter table: the block runs in one transaction, so the table is there only with the rest.
    // The block is the shipped schema's own, so a new installation and an upgraded one get the same.
    ExecutarSQL(q("AUX_NOSSO_NUMERO"), QString(), talvex::data::BlocoEsquema(q("nosso-número counter")));
    // The same block (each statement makes only what is missing) gives an installation with the counter the
    // history of sent slips that the deletion guard reads.
    ExecutarSQL(q("VCTOVENDA_BOLETO_ENVIADO"), QString(),
                talvex::data::BlocoEsquema(q("nosso-número counter")));
}

void TModeloDAOManutencaoBD::kvBlocosDoEsquema() {
    // Production orders, at every edition and version: the tables and their numbers, the reserved stock and
    // the functions and guard that alone move it, as the shipped schema's own blocks (each statement makes
    // only what is missing).
    executarQuando(
        pendente(q(R"(select to_regclass('public."MAQUINAS_ORDPROD"') is null or )"
                   R"(to_regclass('public.maquinas_ordprod_sequence') is null or )"
                   R"(to_regprocedure('public.talvex_ordprod_guarda()') is null or not exists )"
                   R"((select 1 from pg_catalog.pg_trigger where tgname = 'TG_ORDPROD_GUARDA') or )"
                   R"(not exists (select 1 from pg_catalog.pg_attribute where attrelid = )"
                   R"(to_regclass('public."CADPROD"') and attname = 'ESTOQUE_ALOCADO' and )"
                   R"(not attisdropped))")),
        [&] {
            return talvex::data::BlocoEsquema(q("production orders")) +
                   talvex::data::BlocoEsquema(q("production orders: stock moves"));
        });
    // The quote deletion guard, as the shipped schema's own block, with the columns its trigger and function
    // read (without them, marking any quote deleted would fail on an older database).
    executarQuando(
        pendente(q(R"(select to_regclass('public."ORC"') is not null and )"
                   R"((to_regprocedure('public.talvex_orc_guarda_exclusao()') is null or not exists )"
                   R"((select 1 from pg_catalog.pg_trigger where tgname = 'TG_ORC_GUARDA_EXCLUSAO')))")),
        [&] {
            return adicionar(q("ORC"), {q("\"DELETADO\" boolean DEFAULT false"), q("\"STATUS\" varchar(50)"),
                                        q("\"NOME_EMPRESA\" varchar(100)")}) +
                   adicionar(q("CADEMP"),
                             {q("\"OPCAO_RESTRINGE_USUARIO_ORCAMENTO\" boolean NOT NULL DEFAULT false")}) +
                   talvex::data::BlocoEsquema(q("quote deletion guard"));
        });
    for (const KvBlocoSondado& b : kKvBlocosSondados)
        executarQuando(pendente(q(b.sonda)), [&] { return talvex::data::BlocoEsquema(q(b.bloco)); });
}

// The purchases' and sales' columns and blocks, then the counters and the functions' owner.
void TModeloDAOManutencaoBD::kvComprasEVendas() {
    // The cheque a bank entry books.
    coluna("ITEMCC", "CODCHEQUE", {q("\"CODCHEQUE\" integer")});
    ExecutarSQL(q("MANIFESTACAO_DESTINATARIO"), q("NSU"),
                talvex::data::BlocoEsquema(q("received documents")) + q(kManifestacao));
    // Probes the last column the block adds; each statement adds only what is missing.
    ExecutarSQL(q("ITEMVENDA"), q("UN_ITEM"), q(kNFeCompraOrcamento));
    // The event batches of the purchase's NF-e and its last correction letter.
    coluna("COMPRAS", "DHREGEVENTO_CCE",
           {q("\"IDLOTE_CCE\" integer"), q("\"NSEQEVENTO_CCE\" integer"),
            q("\"XCORRECAO_CCE\" varchar(1000)"), q("\"CSTAT_CCE\" integer"),
            q("\"XMOTIVO_CCE\" varchar(255)"), q("\"DHREGEVENTO_CCE\" timestamp")});
    // One purchase per NF-e key, as the shipped schema's own block. A key imported twice before the index
    // existed is named for the operator to sort out: no purchase is dropped to make room for the index.
    executarQuando(pendente(q(R"(select to_regclass('public."COMPRAS"') is not null and )"
                              R"(to_regclass('public."UQ_COMPRAS_CHAVE"') is null)")),
                   [&] {
                       return q(kComprasChaveRepetida) +
                              talvex::data::BlocoEsquema(q("one purchase per NF-e key"));
                   });
    // The indexes the sales-by-period report reads through, as the shipped schema's own block.
    executarQuando(pendente(q(R"(select to_regclass('public."VENDAS"') is not null and )"
                              R"(to_regclass('public."ITEMVENDA"') is not null and )"
                              R"((to_regclass('public."IX_VENDAS_DATA"') is null or )"
                              R"(to_regclass('public."IX_VENDAS_CODCLI"') is null or )"
                              R"(to_regclass('public."IX_VENDAS_CODVEND"') is null or )"
                              R"(to_regclass('public."IX_ITEMVENDA_CODVENDA"') is null))")),
                   [&] { return talvex::data::BlocoEsquema(q("sales by period")); });
    // Delivery routes: their name and cities, and the deletion rule (cities go with the route, a route that
    // sales name is refused), as the shipped schema's own block.
    executarQuando(
        pendente(q(R"(select to_regclass('public.rotas') is not null and )"
                   R"(to_regclass('public."VENDAS"') is not null and )"
                   R"((to_regprocedure('public.talvex_rotas_exclusao()') is null or not exists )"
                   R"((select 1 from pg_catalog.pg_trigger where tgname = 'tg_rotas_exclusao') or )"
                   R"(not exists (select 1 from information_schema.columns where table_schema = )"
                   R"('public' and table_name = 'rotas_cidades' and column_name = 'id_cidade')))")),
        [&] { return talvex::data::BlocoEsquema(q("delivery routes")); });
    // Checks the sale columns' widths at every start; the block changes only those still too narrow.
    if (ObterStatusBD(false) == TStatusBD::stDisponivel)
        executar(m_conexao, q(kLargurasVendas), {});
    if (ObterStatusBD(false) == TStatusBD::stDisponivel)
        executar(m_conexao, q(kNcmProduto), {});

    // The counters that change only through their functions, the drawing functions as they are now and the
    // deletion guards of CT-e, MDF-e and service orders, as the shipped schema's own blocks, once the tables
    // they name are there. Only a superuser makes them.
    executarQuando(pendente(talvex::data::SqlContadoresPendente()),
                   [&] { return talvex::data::SqlContadores(); });

    // A function one of the steps above made that runs with its owner's rights goes to the functions' owner.
    executarQuando(pendente(talvex::data::SqlDireitosUsuariosPendente()),
                   [&] { return talvex::data::SqlDireitosUsuarios(); });
}

void TModeloDAOManutencaoBD::kvSemFelgra() {
    coluna("VENDAS", "STATUS_NF_ENV", {q("\"STATUS_NF_ENV\" bpchar(255)")});
    // Checks the column lengths at every start; the block itself changes them only once.
    if (ObterStatusBD(false) == TStatusBD::stDisponivel)
        executar(m_conexao, q(kStatusVendas), {});
    ExecutarSQL(q("NCM_CBENEF"), QString(), talvex::data::BlocoEsquema(q("NCM benefit codes")));
    coluna("ORC", "NF_C_S", {q("\"NF_C_S\" boolean DEFAULT false")});
    coluna("ITEMVENDA", "CBENEF", {q("\"CBENEF\" varchar(10)")});
    coluna("ITEMVENDA", "ENTRADA_PST",
           comTipo({q("ENTRADA_PST"), q("ENTRADA_VBCSTRET"), q("ENTRADA_VICMSSTRET"),
                    q("ENTRADA_VICMSSUBSTITUTO")},
                   q("float8")));
    coluna("VENDAS", "DADOS_PED", {q("\"DADOS_PED\" text")});
    ExecutarSQL(
        q("NCM"), q("NOME_EMPRESA"), QString(),
        {q(R"(ALTER TABLE "NCM" ADD COLUMN IF NOT EXISTS "NOME_EMPRESA" varchar(100) NOT NULL DEFAULT '')"),
         q(R"(ALTER TABLE "NCM" DROP CONSTRAINT IF EXISTS "UK_NCM")"),
         // A null company would let the same code in twice.
         q(R"(ALTER TABLE "NCM" ADD CONSTRAINT "UK_NCM" UNIQUE NULLS NOT DISTINCT ("NCM_CODIGO", "NOME_EMPRESA"))")});
    if (ObterStatusBD(false) == TStatusBD::stDisponivel)
        executar(m_conexao, q(kUkNcm), {});
}

void TModeloDAOManutencaoBD::kvBrisel() {
    // Rewrites every item once: after it the column's default is true, which is what the probe looks for.
    bool pendente = false;
    try {
        m_consulta->Close();
        m_consulta->SQL.SetText(q("select column_default from INFORMATION_SCHEMA.COLUMNS "
                                  "where table_name = 'ITEMVENDA' and column_name = 'SOMA_VALOR_ITEM'"));
        m_consulta->Open();
        pendente =
            !m_consulta->IsEmpty() && m_consulta->Fields(0).AsString().trimmed() != QLatin1String("true");
        m_consulta->Close();
        m_conexao->Commit();
    } catch (const std::exception& e) {
        m_conexao->Rollback();
        MessageDlg(textoDoErro(e), mtError, {mbOK});
    }
    executarQuando(pendente, [&] {
        return q(R"(UPDATE "ITEMVENDA" SET "SOMA_VALOR_ITEM" = true; )"
                 R"(ALTER TABLE "ITEMVENDA" ALTER COLUMN "SOMA_VALOR_ITEM" SET DEFAULT true;)");
    });
}

void TModeloDAOManutencaoBD::kvAbaixoDaVersao() {
    ExecutarSQL(q("TAX_NBS"), QString(), talvex::data::BlocoEsquema(q("NBS codes")));
    ExecutarSQL(q("SERV_ATIVIDADES"), q("ID_NBS"), q(kServAtividadesNbs));
    ExecutarSQL(q("TAX_CST_IBS_CBS"), QString(),
                talvex::data::BlocoEsquema(q("tax reform tables")) + q(kIbsCbsNcm));
    ExecutarSQL(q("ITEMVENDA"), q("ID_CLASSTRIB"), q(kIbsCbsVendas));
    ExecutarSQL(QString(), QString(), talvex::data::BlocoEsquema(q("interstate rate")), {}, true);
    ExecutarSQL(q("CADFASE"), QString(), talvex::data::BlocoEsquema(q("phases and machines")));
    ExecutarSQL(q("CADMAQUINA"), QString(), talvex::data::BlocoEsquema(q("phases and machines")));
    ExecutarSQL(q("PERMISSAO_INTERFACE"), QString(), talvex::data::BlocoEsquema(q("interface permissions")));
    ExecutarSQL(q("PARAM_NF"), q("P_CONTRATO_GERAL"), colunasParamNF());
    // The probe never matches (its name starts with a quote), so this runs at every start; every column is
    // added only when missing.
    ExecutarSQL(q("PARAM_NF"), q("\"P_ICMS_INTER_PART"), colunasParamNF());
    ExecutarSQL(q("CADMAQUINA"), q("ANO"), q(kCadMaquinaColunas));
    ExecutarSQL(
        q("CADPROD"), q("COD_BARRA_VENDA"),
        adicionar(q("CADPROD"),
                  {q("\"COD_BARRA_VENDA\" varchar(22)"), q("\"COD_BARRA_GTIN\" varchar(50)"),
                   q("\"DADOS_ADIC_PROD\" text"), q("\"QTDE_EMBALAGEM\" float8"), q("\"ALIQICMS\" float8")}) +
            adicionar(q("CADGRUPO"), QStringList{q("\"COD_BARRA_GRUPO\" bpchar(22)")} +
                                         comTipo({q("VALORF"), q("VALORF2"), q("VALORF3"), q("VALORF4"),
                                                  q("VALORF5"), q("VALORF6"), q("VALOR_FINAL")},
                                                 q("float8"))) +
            adicionar(q("ITEMVENDA"),
                      {q("\"REFERENCIA_ITEM\" bpchar(10)"), q("\"VALOR_FINAL_ITEM\" float8")}));
    ExecutarSQL(q("ITEMVENDA"), q("V_PROD"), q(kVProd));
    ExecutarSQL(q("CADCLI"), q("SET_VALOR"),
                adicionar(q("CADCLI"), {q("\"SET_VALOR\" integer")}) +
                    adicionar(q("CADPROD"),
                              comTipo({q("VALORF2"), q("VALORF3"), q("VALORF4"), q("VALORF5"), q("VALORF6")},
                                      q("double precision"))));
    ExecutarSQL(q("ITEMORC"), q("NUMCFOP"),
                adicionar(q("ORC"), {q("\"NOME_EMPRESA\" varchar(100)"), q("\"NUMCFOP\" varchar(5)")}) +
                    adicionar(q("ITEMORC"), {q("\"NUMCFOP\" varchar(5)"), q("\"SIT_TRIB\" varchar(3)"),
                                             q("\"PERCENTICMS\" double precision")}));
    // The reference with the index the product look-ups read it by.
    ExecutarSQL(q("CADPROD"), q("REFERENCIA"),
                adicionar(q("CADPROD"), {q("\"REFERENCIA\" varchar(20)")}) +
                    q(R"(CREATE INDEX IF NOT EXISTS "IX_CADPROD_REFERENCIA" ON "CADPROD" ("REFERENCIA");)"));
    coluna("CADCFOP", "P_CSLL", comTipo({q("P_CSLL"), q("P_IRPJ")}, q("double precision")));
    coluna("VENDAS", "NOME_EMPRESA", {q("\"NOME_EMPRESA\" bpchar(100)")});
    coluna("NCM", "ENQ_IPI", {q("\"ENQ_IPI\" bpchar(5)")});
    coluna("CADCFOP", "CST_PIS",
           {q("\"CST_PIS\" bpchar(10)"), q("\"CST_COFINS\" bpchar(10)"), q("\"C_ENQ_IPI\" bpchar(3)")});
    coluna("ITEMORC", "CALC_VOL", {q("\"CALC_VOL\" boolean DEFAULT false")});
    coluna("CADCFOP", "ALIQ_CRED_ICMS_CFOP", {q("\"ALIQ_CRED_ICMS_CFOP\" float8")});
    if (AntesDosUsuarios)
        AntesDosUsuarios();
    coluna("CADUSER", "CODCLI", {q("\"CODCLI\" integer")});
    coluna("CADUSER", "IMPRIMIR_RECIBO",
           comTipo({q("IMPRIMIR_RECIBO"), q("ESTORNAR_PARCELA"), q("SOMENTE_DESPESAS"), q("SOMENTE_LOCACAO")},
                   q("bool")));
    if (DepoisDosUsuarios)
        DepoisDosUsuarios();
    coluna("ITEMVENDA", "CST_IPI", {q("\"CST_IPI\" varchar(2)")});
    coluna("ITEMVENDA", "CST_PIS", {q("\"CST_PIS\" varchar(2)")});
    coluna("ITEMVENDA", "CST_COFINS", {q("\"CST_COFINS\" varchar(2)")});
    coluna("ITEMVENDA", "CODPROD_CLIENTE", {q("\"CODPROD_CLIENTE\" varchar(60)")});
    // The slip columns of the instalment as the shipped schema's own block adds them.
    ExecutarSQL(q("VCTOVENDA"), q("PIX_TXID"), talvex::data::BlocoEsquema(q("bank slips")));
    coluna("ITEMORC", "COMPLEMENTO", {q("\"COMPLEMENTO\" text")});
    // An item whose kind stays empty counts in no quote total: a new item is a sale.
    coluna("ITEMORC", "TIPO_VENDA", {q("\"TIPO_VENDA\" varchar(20) DEFAULT 'Venda'")});
    coluna("PERMISSAO_INTERFACE", "INTEGRACOES_TEF", {q("\"INTEGRACOES_TEF\" char(1)")});
    coluna("PERMISSAO_INTERFACE", "INTEGRACOES_WHATSAPP", {q("\"INTEGRACOES_WHATSAPP\" char(1)")});
    ExecutarSQL(q("CADPROD"), q("FATOR_PMPF"), QString(),
                {adicionar(q("CADPROD"), {q("\"FATOR_PMPF\" float NOT NULL DEFAULT 0")}),
                 adicionar(q("ITEMVENDA"), {q("\"ITEM_FATOR_PMPF\" float NOT NULL DEFAULT 0")})});
    ExecutarSQL(q("SERVICOS"), q("ACRESCIMO"), QString(),
                {adicionar(q("SERVICOS"), comTipo({q("ACRESCIMO"), q("TOTAL_CM")}, q("float8"))),
                 adicionar(q("ITEMVENDA"), {q("\"V_ACRESCIMO\" float8 DEFAULT 0")})});
    coluna("ITEMVENDA", "VALOR_PED", {q("\"VALOR_PED\" float8")});
    coluna("VENDAS", "DATA_EMAIL", {q("\"DATA_EMAIL\" timestamp")});
    coluna("VENDAS", "CHAVE_CFE",
           {q("\"CHAVE_CFE\" bpchar(100)"), q("\"CHAVE_CFE_CAN\" bpchar(100)"),
            q("\"MODELO_DF\" varchar(10)"), q("\"CNFC\" int4"), q("\"NFCE_PROT\" varchar(100)")});
    coluna("ITEMORC", "VALOR_FINAL_ITEM",
           {q("\"VALOR_FINAL_ITEM\" float8"), q("\"REFERENCIA_ITEM\" varchar(10)")});
    coluna("PARAM_NF", "P_OPERACIONAL", comTipo({q("P_OPERACIONAL"), q("P_COMISSAO")}, q("float8")));
    coluna("ITEMVENDA", "CODPROD_COMP", {q("\"CODPROD_COMP\" integer")});
    coluna("VCTOVENDA", "CODIGO_AUTORIZACAO",
           {q("\"CODIGO_AUTORIZACAO\" varchar(20)"), q("\"TIPO_BANDEIRA\" varchar(50)")});
    // The manifests, drivers and vehicles as the shipped schema has them (the block is idempotent).
    ExecutarSQL(q("MDFE_PARCELAS"), q("VALOR"), talvex::data::BlocoEsquema(q("transport")));
    // The bills of lading and their detail tables as the shipped schema has them.
    ExecutarSQL(q("CTE_DEMAISDOC"), q("DATA_PREVISTA"), talvex::data::BlocoEsquema(q("cte")));
}

int TModeloDAOManutencaoBD::ProtegerSegredosAntigos(TDBConnection& conexao) {
    int regravados = 0;
    TDBQuery colunas(&conexao);
    colunas.SQL.SetText(QStringLiteral(
        "select s.tabela, s.coluna from talvex_colunas_secretas() s where "
        "to_regclass(format('public.%I', s.tabela)) is not null and exists (select 1 from "
        "pg_catalog.pg_attribute a "
        "where a.attrelid = to_regclass(format('public.%I', s.tabela)) and a.attname = s.coluna and not "
        "a.attisdropped) and has_column_privilege(format('public.%I', s.tabela), s.coluna, 'SELECT') and "
        "has_column_privilege(format('public.%I', s.tabela), s.coluna, 'UPDATE') and "
        // rows are picked by ctid, which only a login reading the whole table may select (a plain user
        // reads a table with secret columns column by column)
        "has_table_privilege(format('public.%I', s.tabela), 'SELECT') order by 1, 2"));
    colunas.Open();
    QList<QPair<QString, QString>> lista;
    for (colunas.First(); !colunas.Eof(); colunas.Next())
        lista.append({colunas.Fields(0).AsString(), colunas.Fields(1).AsString()});
    colunas.Close();
    const auto id = [](const QString& n) {
        return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
               QLatin1Char('"');
    };
    try {
        for (const auto& [tabela, coluna] : lista) {
            TDBQuery linhas(&conexao);
            linhas.SQL.SetText(
                QStringLiteral("select ctid::text as linha, %2 as valor from %1 where %2 is not null "
                               "and btrim(%2) <> '' for update")
                    .arg(id(tabela), id(coluna)));
            linhas.Open();
            QList<QPair<QString, QString>> claros;
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                const QString v = linhas.FieldByName(QStringLiteral("valor")).AsString().trimmed();
                if (!IsProtectedSetting(v) || IsUnboundProtectedSetting(v))
                    claros.append({linhas.FieldByName(QStringLiteral("linha")).AsString(), v});
            }
            linhas.Close();
            const TProtectBinding lugar = TProtectBinding::Column(tabela, coluna);
            for (const auto& [linha, valor] : claros) {
                conexao.ExecSQL(
                    QStringLiteral("update %1 set %2 = :valor where ctid = cast(:linha as tid)")
                        .arg(id(tabela), id(coluna)),
                    {{QStringLiteral("valor"), ProtectSetting(UnprotectSetting(valor, lugar), lugar)},
                     {QStringLiteral("linha"), linha}});
                ++regravados;
            }
        }
        conexao.Commit();
    } catch (...) {
        try {
            conexao.Rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
    return regravados;
}
