#include "reports/finance/fluxo_periodo.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

namespace talvex::reports {

namespace {

const char* const kTitulos[FluxoCaixaPeriodo::Secoes] = {
    "Recebimento - Vendas à Vista",
    "Recebimento - Vendas a Prazo",
    "Recebimento Parcial - Vendas a Prazo",
    "Recebimento Integrado - Vendas à Vista",
    "Recebimento Integrado - Vendas a Prazo",
    "Recebimento Parcial Integrado - Vendas a Prazo",
    "Recebimento - Avulsos",
    "Recebimento Parcial - Avulsos",
    "Recebimento Integrado - Avulsos",
    "Recebimento Parcial Integrado - Avulsos",
    "Recebimento - Recepção",
    "Recebimento - Prestação de Serviços à Vista",
    "Recebimento - Prestação de Serviços a Prazo",
    "Recebimento Parcial - Prestação de Serviços a Prazo",
    "Recebimento Integrado - Prestação de Serviços à Vista",
    "Recebimento Integrado - Prestação de Serviços a Prazo",
    "Recebimento Integrado Parcial - Prestação de Serviços a Prazo",
    "Pagamento - Compras à Vista",
    "Pagamento - Compras a Prazo",
    "Pagamento Parcial - Compras a Prazo",
    "Pagamento Integrado - Compras à Vista",
    "Pagamento Integrado - Compras a Prazo",
    "Pagamento Parcial Integrado - Compras a Prazo",
    "Pagamento - Avulsos",
    "Pagamento Parcial - Avulsos",
    "Pagamento Integrado - Avulsos",
    "Pagamento Parcial Integrado - Avulsos",
    "Créditos / Débitos de Caixa",
    "Créditos / Débitos de Conta Corrente",
};

// An instalment the balances count: settled, or partly settled. Written on the bare columns so that the
// planner estimates it from their statistics: under a coalesce it guesses a handful of rows and joins the
// period's instalments by nested loops over whole tables.
const QString kConta = QStringLiteral(R"((v."NP" = 1 or v."VALORPARCIAL" = 'S'))");
const QString kParcial = QStringLiteral(R"(coalesce(v."NP", 0) <> 1)");
const QString kIntegrado = QStringLiteral(R"(coalesce(v."TIPOPAGTO", '') = 'INTEGRADO')");

// The section of a document's instalment, from the document's first section: cash form, instalment form,
// partial; integrated three further on.
QString secaoDocumento(int primeira, const QString& forma) {
    return QStringLiteral("%1 + case when %2 then 2 when coalesce(%3, 0) = 1 then 0 else 1 end "
                          "+ case when %4 then 3 else 0 end")
        .arg(primeira)
        .arg(kParcial, forma, kIntegrado);
}

QString secaoAvulso(int primeira) {
    return QStringLiteral("%1 + case when %2 then 1 else 0 end + case when %3 then 2 else 0 end")
        .arg(primeira)
        .arg(kParcial, kIntegrado);
}

// The counted receivable instalments of the period, each with its section and person; `filtro` narrows the
// instalments read to those that can fall into one section (see filtroSecao).
QString recebimentos(const QString& filtro = QString()) {
    const QString servico =
        QStringLiteral(R"(se."CODSERV" is not null and (not :recepcoes or re."CODRECEPCAO" is null )"
                       R"(or se."CODCLI" is not distinct from v."CODCLI"))");
    return QStringLiteral(
               R"(select m.*, c."NOME", c."RUA", c."RAZAOSOC", ap."DESCRICAO" as "DESCRICAO_AP" from )"
               R"((select v.*, coalesce(ve."CODVENDA", se."CODSERV") as "NUMDOC", ve."DATA" as "DATADOC", )"
               R"(ve."TOTAL" as "TOTALDOC", re."CODRECEPCAO", re."N_COMANDA", re."CODAP", )"
               R"(case when ve."CODVENDA" is not null then ve."CODCLI" when %1 then se."CODCLI" )"
               R"(when :recepcoes and re."CODRECEPCAO" is not null then re."CODCLI" else v."CODCLI" end )"
               R"(as "CODPESSOA", )"
               R"(case when ve."CODVENDA" is not null then %2 when %1 then %3 )"
               R"(when :recepcoes and re."CODRECEPCAO" is not null then 11 else %4 end as "SECAO" )"
               R"(from "VCTOVENDA" v left join "VENDAS" ve on ve."CODVENDA" = v."CODVENDA" )"
               R"(left join "SERVICOS" se on ve."CODVENDA" is null and se."CODSERV" = v."CODSERV" )"
               R"(left join "RECEPCAO" re on ve."CODVENDA" is null and re."CODRECEPCAO" = v."CODSERV" )"
               R"(where %5 and v."DATAPAGTO" >= :ini and v."DATAPAGTO" < :fim%6) m )"
               R"(left join "CADCLI" c on c."CODCLI" = m."CODPESSOA" )"
               R"(left join "CADAP" ap on ap."CODAP" = m."CODAP")")
        .arg(servico, secaoDocumento(1, QStringLiteral(R"(ve."CODFORMAPAGTO")")),
             secaoDocumento(12, QStringLiteral(R"(se."CODFORMAPAGTO")")), secaoAvulso(7), kConta, filtro);
}

QString pagamentos(const QString& filtro = QString()) {
    return QStringLiteral(
               R"(select m.*, f."NOMEFANT" as "NOME", f."RUA" from )"
               R"((select v.*, co."CODCOMPRA" as "NUMDOC", co."DATA" as "DATADOC", co."TOTAL" as "TOTALDOC", )"
               R"(case when co."CODCOMPRA" is not null then co."CODFORN" else v."CODFORN" end as "CODPESSOA", )"
               R"(case when co."CODCOMPRA" is not null then %1 else %2 end as "SECAO" )"
               R"(from "VCTOCOMPRA" v left join "COMPRAS" co on co."CODCOMPRA" = v."CODCOMPRA" )"
               R"(where %3 and v."DATAPAGTO" >= :ini and v."DATAPAGTO" < :fim%4) m )"
               R"(left join "CADFORN" f on f."CODFORN" = m."CODPESSOA")")
        .arg(secaoDocumento(18, QStringLiteral(R"(co."CODFORMAPAGTO")")), secaoAvulso(24), kConta, filtro);
}

// What the instalments of section `s` must carry in their own columns, so that a section's statement reads
// only the instalments that can fall into it (the section expression stays the rule): integrated or not,
// partial or not, and the link column a document's section needs. Reception (11) has only its link.
QString filtroSecao(int s) {
    struct Grupo {
        int primeira, ultima;
        bool documento;
        const char* vinculo;
    };
    static const Grupo grupos[] = {{1, 6, true, "CODVENDA"},
                                   {7, 10, false, nullptr},
                                   {12, 17, true, "CODSERV"},
                                   {18, 23, true, "CODCOMPRA"},
                                   {24, 27, false, nullptr}};
    if (s == FluxoCaixaPeriodo::SecaoRecepcao)
        return QStringLiteral(R"( and v."CODSERV" is not null)");
    for (const Grupo& g : grupos) {
        if (s < g.primeira || s > g.ultima)
            continue;
        const int k = s - g.primeira;
        // Documents: three sections (cash, instalments, partial) then the same three integrated; the
        // stand-alone ones: plain, partial, integrated, integrated partial.
        const bool integrado = g.documento ? k >= 3 : k >= 2;
        const bool parcial = g.documento ? k % 3 == 2 : k % 2 == 1;
        // The tests of kIntegrado and kParcial on the bare columns (see kConta).
        QString f =
            QLatin1String(integrado ? R"( and v."TIPOPAGTO" = 'INTEGRADO')"
                                    : R"( and (v."TIPOPAGTO" <> 'INTEGRADO' or v."TIPOPAGTO" is null))");
        f += QLatin1String(parcial ? R"( and (v."NP" <> 1 or v."NP" is null))" : R"( and v."NP" = 1)");
        if (g.vinculo)
            f += QStringLiteral(R"( and v."%1" is not null)").arg(QLatin1String(g.vinculo));
        return f;
    }
    return {};
}

// The sums by means of one instalment table over the period.
QString somasMeios(const char* tabela) {
    const auto meio = [](const char* tipo, const char* cartao) {
        return QStringLiteral(R"(coalesce(sum(v."VALORPAGO") filter (where v."TIPOPAGTO" = '%1' )"
                              R"(and v."CARTAO" = '%2' and v."NP" = 1), 0))")
            .arg(QString::fromUtf8(tipo), QString::fromLatin1(cartao));
    };
    const auto parte = [](const char* coluna) {
        return QStringLiteral(R"(coalesce(sum(v."%1") filter (where v."TIPOPAGTO" = 'INTEGRADO'), 0))")
            .arg(QString::fromLatin1(coluna));
    };
    return QStringLiteral(
               R"(select %1 as din, %2 as cheque, %3 as debito, %4 as credito, %5 as boleto, %6 as deposito, )"
               R"(%7 as banco, %8 as descboleto, %9 as desccheque, %10 as idin, %11 as icheque, %12 as idebito, )"
               R"(%13 as icredito from "%14" v where v."DATAPAGTO" >= :ini and v."DATAPAGTO" < :fim)")
        .arg(meio("DINHEIRO", "N"), meio("CHEQUE", "N"), meio("CARTAO DEBITO", "S"),
             meio("CARTAO CREDITO", "S"), meio("BOLETO", "N"), meio("DEPÓSITO", "N"), meio("BANCO", "N"),
             meio("DESCONTO BOLETO", "N"), meio("DESCONTO CHEQUE", "N"))
        .arg(parte("VL_DINHEIRO"), parte("VL_CHEQUE"), parte("VL_CARTAO_DEBITO"), parte("VL_CARTAO_CREDITO"),
             QString::fromLatin1(tabela));
}

Currency valor(const TDBQuery& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsCurrency();
}

ResumoMeios lerResumo(const TDBQuery& q, Currency caixa) {
    ResumoMeios r;
    r.Dinheiro = valor(q, "din") + valor(q, "idin") + caixa;
    r.Cheque = valor(q, "cheque") + valor(q, "icheque");
    r.CartaoDebito = valor(q, "debito") + valor(q, "idebito");
    r.CartaoCredito = valor(q, "credito") + valor(q, "icredito");
    r.Boleto = valor(q, "boleto");
    r.Deposito = valor(q, "deposito");
    r.Banco = valor(q, "banco");
    r.DescontoBoleto = valor(q, "descboleto");
    r.DescontoCheque = valor(q, "desccheque");
    return r;
}

} // namespace

FluxoCaixaPeriodo::FluxoCaixaPeriodo(TDBConnection& conexao, const QString& edicao)
    : m_conexao(conexao), m_recepcoes(edicao == QStringLiteral("Talvex")) {}

FluxoCaixaPeriodo::~FluxoCaixaPeriodo() = default;

QString FluxoCaixaPeriodo::Titulo(int secao) {
    return QString::fromUtf8(kTitulos[secao - 1]);
}

TDBQuery& FluxoCaixaPeriodo::Lista(int secao) const {
    if (secao == SecaoCaixa)
        return m_manuais->Caixa();
    if (secao == SecaoConta)
        return m_manuais->Conta();
    return *m_listas[secao - 1];
}

TDBQuery& FluxoCaixaPeriodo::consulta(const QString& sql) {
    m_consultas.push_back(std::make_unique<TDBQuery>(&m_conexao));
    TDBQuery& q = *m_consultas.back();
    q.SQL.SetText(sql);
    return q;
}

void FluxoCaixaPeriodo::Abrir(const QString& inicial, const QString& final) {
    Periodo = LerPeriodo(inicial, final);
    m_consultas.clear();
    m_listas.fill(nullptr);
    m_totais.fill(Currency());
    m_linhas.fill(0);
    Consultas = 0;
    const auto abrir = [this](TDBQuery& q) {
        Periodo.Vincular(q);
        q.Open();
        ++Consultas;
    };

    // One statement per instalment section, each reading only the instalments that can fall into it; a
    // section's total is the sum of the rows it lists.
    for (int s = 1; s <= 27; ++s) {
        const bool recebe = s <= 17;
        TDBQuery& q = consulta(
            QStringLiteral(R"(select * from (%1) x where x."SECAO" = :secao order by x."DATAPAGTO", x."%2")")
                .arg(recebe ? recebimentos(filtroSecao(s)) : pagamentos(filtroSecao(s)),
                     recebe ? QStringLiteral("ID_VCTOVENDA") : QStringLiteral("ID_VCTOCOMPRA")));
        q.ParamByName(QStringLiteral("secao")).SetAsInteger(s);
        if (recebe)
            q.ParamByName(QStringLiteral("recepcoes")).SetAsBoolean(m_recepcoes);
        abrir(q);
        m_listas[s - 1] = &q;
        const TField& pago = q.FieldByName(QStringLiteral("VALORPAGO"));
        for (q.First(); !q.Eof(); q.Next())
            m_totais[s - 1] += pago.AsCurrency();
        m_linhas[s - 1] = q.RecordCount();
        q.First();
    }

    // The manual cash and bank entries, listed and summed.
    m_manuais = std::make_unique<LancamentosManuais>(m_conexao);
    m_manuais->Abrir(Periodo);
    Consultas += m_manuais->Consultas;
    const LancamentosManuais& m = *m_manuais;
    DebitosCaixa = m.DebitosCaixa;
    CreditosCaixa = m.CreditosCaixa;
    CreditosConta = m.CreditosConta;
    DebitosConta = m.DebitosConta;
    LiquidoConta = m.LiquidoConta;
    TemCaixa = m.TemCaixa;
    TemConta = m.TemConta;

    TDBQuery& somaRec = consulta(somasMeios("VCTOVENDA"));
    abrir(somaRec);
    Recebimentos = lerResumo(somaRec, CreditosCaixa);
    TDBQuery& somaPag = consulta(somasMeios("VCTOCOMPRA"));
    abrir(somaPag);
    Pagamentos = lerResumo(somaPag, DebitosCaixa);
    // Payments have no discounting lines.
    Pagamentos.DescontoBoleto = Pagamentos.DescontoCheque = Currency();

    TDBQuery& param = consulta(QStringLiteral(
        R"(select "DATA_INICIAL", "SALDO_INICIAL" from "PARAM_NF" order by "CODPARAM" limit 1)"));
    param.Open();
    ++Consultas;
    InicioEscrituracao = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    SaldoEscrituracao = Currency();
    if (!param.Eof()) {
        if (!param.FieldByName(QStringLiteral("DATA_INICIAL")).IsNull())
            InicioEscrituracao = param.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime();
        SaldoEscrituracao = valor(param, "SALDO_INICIAL");
    }

    TDBQuery& antes = consulta(
        QStringLiteral(
            R"(select (select sum(v."VALORPAGO") from "VCTOVENDA" v where %1 and v."DATAPAGTO" >= :desde )"
            R"(and v."DATAPAGTO" < :ini) as rec, )"
            R"((select sum(v."VALORPAGO") from "VCTOCOMPRA" v where %1 and v."DATAPAGTO" >= :desde )"
            R"(and v."DATAPAGTO" < :ini) as pag, )"
            R"((select sum(case when d."DC" = 'C' then d."VALOR" when d."DC" = 'D' then -d."VALOR" end) )"
            R"(from "DESPCAIXA" d where %2 and d."DATA" >= :desde and d."DATA" < :ini) as caixa, )"
            R"((select sum(i."VALOR") from "ITEMCC" i where i."COMPENSACAO" = 'S' and %3 )"
            R"(and i."DATAVCTO" >= :desde and i."DATAVCTO" < :ini) as conta)")
            .arg(kConta, LancamentosManuais::SemVinculo(QStringLiteral("d")),
                 LancamentosManuais::SemVinculo(QStringLiteral("i"))));
    antes.ParamByName(QStringLiteral("desde")).SetAsDateTime(InicioEscrituracao);
    antes.ParamByName(QStringLiteral("ini")).SetAsDateTime(Periodo.Desde());
    antes.Open();
    ++Consultas;
    SaldoInicial = valor(antes, "rec") - valor(antes, "pag") + valor(antes, "caixa") + SaldoEscrituracao +
                   valor(antes, "conta");

    SaldoFinal = SaldoInicial + CreditosCaixa - DebitosCaixa + LiquidoConta;
    for (int s = 1; s <= 27; ++s)
        SaldoFinal += s <= 17 ? Total(s) : -Total(s);
}

} // namespace talvex::reports
