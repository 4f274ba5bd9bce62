/*
 * Builds the cash flow of a period from SQL statements that sort instalments into numbered
 * sections. Abrir drops the earlier results, runs abrirLado for the receipts and then for the
 * payments, adds the manual entries and works out the opening and closing balances. For each side,
 * listagem supplies the rows in section order and somasSecoes their counts and sums; abrirLado
 * turns the counts into a first row and a length per section. Both statements wrap movimento, so
 * they number the sections by the same rule. The section lists hold plain pointers into
 * m_consultas, m_planos and m_manuais, valid until the next Abrir.
 */
#include "reports/finance/fluxo_periodo.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/plain_columns.h"
#include "platform/db/query.h"

#include <QSqlQuery>
#include <QStringList>

namespace talvex::reports {

namespace {

// The position is the section number less one, and the SQL of secaoDocumento and secaoAvulso
// computes those numbers. A title moved or inserted here would head another section's rows. The
// first 17 are receipts, the next 10 payments, the last 2 the manual entries.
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
QString conta(const char* a) {
    // The outer parentheses are part of the condition: callers join it with "and", which binds
    // tighter than its "or".
    return QStringLiteral(R"((%1."NP" = 1 or %1."VALORPARCIAL" = 'S'))").arg(QLatin1String(a));
}
// A null NP counts as not settled. A bare comparison would yield null, and the case expressions
// would fall through to their settled branches.
const QString kParcial = QStringLiteral(R"(coalesce(v."NP", 0) <> 1)");
const QString kIntegrado = QStringLiteral(R"(coalesce(v."TIPOPAGTO", '') = 'INTEGRADO')");

// The section of a document's instalment, from the document's first section: cash form, instalment form,
// partial; integrated three further on.
QString secaoDocumento(int primeira, const QString& forma) {
    // With primeira 12, a settled instalment of a cash order gives 12, one of an order on
    // instalments 13, and a partial integrated one 12 + 2 + 3 = 17. Partial is tested first, so
    // the form of payment no longer matters there. A null form counts as on instalments.
    return QStringLiteral("%1 + case when %2 then 2 when coalesce(%3, 0) = 1 then 0 else 1 end "
                          "+ case when %4 then 3 else 0 end")
        .arg(primeira)
        .arg(kParcial, forma, kIntegrado);
}

QString secaoAvulso(int primeira) {
    // Without a document there is no form of payment to tell apart, so four sections are enough:
    // from 7, settled is 7, partial 8, integrated 9 and partial integrated 10.
    return QStringLiteral("%1 + case when %2 then 1 else 0 end + case when %3 then 2 else 0 end")
        .arg(primeira)
        .arg(kParcial, kIntegrado);
}

// The period's receivable or payable instalments, each with its document, person and section; only the
// counted ones with `contados`.
QString movimento(bool recebe, bool contados) {
    // Half-open range: a payment exactly at :ini belongs to this period and one exactly at :fim
    // does not. The opening balance in Abrir stops at "< :ini", so no payment is counted on both
    // sides of the boundary.
    const QString filtro = QStringLiteral(R"(v."DATAPAGTO" >= :ini and v."DATAPAGTO" < :fim)") +
                           (contados ? QStringLiteral(" and ") + conta("v") : QString());
    // The cases test the joined purchase and not the instalment's own number, so a number whose
    // purchase no longer exists takes the stand-alone sections and the supplier stored on the
    // instalment.
    if (!recebe)
        return QStringLiteral(
                   R"(select v.*, co."CODCOMPRA" as "NUMDOC", co."DATA" as "DATADOC", co."TOTAL" as "TOTALDOC", )"
                   R"(case when co."CODCOMPRA" is not null then co."CODFORN" else v."CODFORN" end as "CODPESSOA", )"
                   R"(case when co."CODCOMPRA" is not null then %1 else %2 end as "SECAO" )"
                   R"(from "VCTOCOMPRA" v left join "COMPRAS" co on co."CODCOMPRA" = v."CODCOMPRA" where %3)")
            .arg(secaoDocumento(18, QStringLiteral(R"(co."CODFORMAPAGTO")")), secaoAvulso(24), filtro);
    // Decides between a service order and a reception with the same number. If the order is of
    // customer 7 and the instalment of customer 9, the reception wins; with :recepcoes false the
    // order wins whatever its customer. "is not distinct from" makes two null customers equal.
    const QString servico =
        QStringLiteral(R"(se."CODSERV" is not null and (not :recepcoes or re."CODRECEPCAO" is null )"
                       R"(or se."CODCLI" is not distinct from v."CODCLI"))");
    // The person and the section go through the same cases in the same order (sale, service order,
    // reception, stand-alone); if they differed, a line could name the customer of another
    // document. Orders and receptions are joined only where no sale was found, both through
    // CODSERV.
    return QStringLiteral(
               R"(select v.*, coalesce(ve."CODVENDA", se."CODSERV") as "NUMDOC", ve."DATA" as "DATADOC", )"
               R"(ve."TOTAL" as "TOTALDOC", re."CODRECEPCAO", re."N_COMANDA", re."CODAP", )"
               R"(case when ve."CODVENDA" is not null then ve."CODCLI" when %1 then se."CODCLI" )"
               R"(when :recepcoes and re."CODRECEPCAO" is not null then re."CODCLI" else v."CODCLI" end )"
               R"(as "CODPESSOA", )"
               R"(case when ve."CODVENDA" is not null then %2 when %1 then %3 )"
               R"(when :recepcoes and re."CODRECEPCAO" is not null then 11 else %4 end as "SECAO" )"
               R"(from "VCTOVENDA" v left join "VENDAS" ve on ve."CODVENDA" = v."CODVENDA" )"
               R"(left join "SERVICOS" se on ve."CODVENDA" is null and se."CODSERV" = v."CODSERV" )"
               R"(left join "RECEPCAO" re on ve."CODVENDA" is null and re."CODRECEPCAO" = v."CODSERV" )"
               R"(where %5)")
        .arg(servico, secaoDocumento(1, QStringLiteral(R"(ve."CODFORMAPAGTO")")),
             secaoDocumento(12, QStringLiteral(R"(se."CODFORMAPAGTO")")), secaoAvulso(7), filtro);
}

// Every counted instalment of one side with the columns the printout shows, ordered by section as it lists
// them (an instalment row has about a hundred columns; a section prints a dozen). A column only some
// sections print is left empty in the rows of the others, so that no value is read that no line shows;
// the lines print the day of a payment, not its time.
QString listagem(bool recebe, const std::function<bool(int, const QString&)>& impressa) {
    // These bounds must agree with the first sections movimento passes on: 1, 7 and 12 for
    // receipts, 18 and 24 for payments.
    const int primeira = recebe ? 1 : 18, ultima = recebe ? 17 : 27;
    // `de`: the column's source, when not the instalment's own column of that name.
    const auto coluna = [&](const char* nome, const char* de = nullptr) {
        const QString campo = QString::fromLatin1(nome);
        const QString valor = de ? QString::fromLatin1(de) + QStringLiteral(R"( as ")") + campo + u'"'
                                 : QStringLiteral(R"(m."%1")").arg(campo);
        QStringList secoes;
        // The loop also tests impressa itself, because calling an empty std::function throws.
        for (int s = primeira; s <= ultima && impressa; ++s)
            if (impressa(s, campo))
                secoes << QString::number(s);
        if (!impressa || secoes.size() == ultima - primeira + 1)
            return valor;
        // The column stays in the result under its name, so a lookup by name still finds it.
        if (secoes.isEmpty())
            return QStringLiteral(R"(null as "%1")").arg(campo);
        // A column printed by sections 1, 2 and 7 gets the condition "in (1,2,7)" and is null in
        // the rows of the others.
        return QStringLiteral(R"(case when m."SECAO" in (%1) then %2 end as "%3")")
            .arg(secoes.join(QLatin1Char(',')),
                 de ? QString::fromLatin1(de) : QStringLiteral(R"(m."%1")").arg(campo), campo);
    };
    // SECAO and VALORPAGO bypass the filter: abrirLado recounts and sums the sections from them,
    // whatever the lines print.
    QStringList colunas{QStringLiteral(R"(m."SECAO")"),
                        QStringLiteral(R"(cast(m."DATAPAGTO" as date) as "DATAPAGTO")"),
                        coluna("TIPOPAGTO"),
                        coluna("VALOR"),
                        QStringLiteral(R"(m."VALORPAGO")"),
                        coluna("VALORPAGOATUAL"),
                        coluna("VL_DINHEIRO"),
                        coluna("VL_CHEQUE"),
                        coluna("VL_CARTAO_DEBITO"),
                        coluna("VL_CARTAO_CREDITO"),
                        coluna("OBS"),
                        coluna("DESCRICAO")};
    if (!recebe) {
        colunas << coluna("NOME", R"(f."NOMEFANT")");
        // The section must lead the order, since abrirLado treats each section as one unbroken
        // stretch of rows. Within it the full payment time sorts, although only the day is
        // selected, and the key settles ties.
        return QStringLiteral(R"(select %1 from (%2) m )"
                              R"(left join "CADFORN" f on f."CODFORN" = m."CODPESSOA" )"
                              R"(order by m."SECAO", m."DATAPAGTO", m."ID_VCTOCOMPRA")")
            .arg(colunas.join(QStringLiteral(", ")), movimento(false, true));
    }
    // The description from CADAP gets a name of its own because the instalment's DESCRICAO is
    // already in the list.
    colunas << coluna("CODRECEPCAO") << coluna("N_COMANDA") << coluna("NOME", R"(c."NOME")")
            << coluna("RAZAOSOC", R"(c."RAZAOSOC")") << coluna("DESCRICAO_AP", R"(ap."DESCRICAO")");
    return QStringLiteral(R"(select %1 from (%2) m )"
                          R"(left join "CADCLI" c on c."CODCLI" = m."CODPESSOA" )"
                          R"(left join "CADAP" ap on ap."CODAP" = m."CODAP" )"
                          R"(order by m."SECAO", m."DATAPAGTO", m."ID_VCTOVENDA")")
        .arg(colunas.join(QStringLiteral(", ")), movimento(true, true));
}

// One row per section of one side (its rows and their sum; a null section gathers the instalments the
// balances do not count) with the sums by means over every instalment of the period.
QString somasSecoes(bool recebe) {
    const auto meio = [](const char* tipo, const char* cartao) {
        // Takes settled instalments paid by a single means; those marked INTEGRADO are split up by
        // parte instead.
        return QStringLiteral(R"(sum(m."VALORPAGO") filter (where m."TIPOPAGTO" = '%1' )"
                              R"(and m."CARTAO" = '%2' and m."NP" = 1))")
            .arg(QString::fromUtf8(tipo), QString::fromLatin1(cartao));
    };
    const auto parte = [](const char* coluna) {
        // An integrated instalment spreads its payment over the VL_ columns, so each part is
        // summed from its own column and not from VALORPAGO.
        return QStringLiteral(R"(sum(m."%1") filter (where m."TIPOPAGTO" = 'INTEGRADO'))")
            .arg(QString::fromLatin1(coluna));
    };
    const QString contado = conta("m");
    // Each arg call fills the lowest-numbered markers still left: the first takes %1 to %9, the
    // second %10 to %15. A new column needs its marker and its argument at the same place in that
    // order.
    return QStringLiteral(
               R"(select case when %1 then m."SECAO" end as secao, count(*) filter (where %1) as linhas, )"
               R"(sum(m."VALORPAGO") filter (where %1) as total, )"
               R"(%2 as din, %3 as cheque, %4 as debito, %5 as credito, %6 as boleto, %7 as deposito, )"
               R"(%8 as banco, %9 as descboleto, %10 as desccheque, %11 as idin, %12 as icheque, %13 as idebito, )"
               R"(%14 as icredito from (%15) m group by 1)")
        .arg(contado, meio("DINHEIRO", "N"), meio("CHEQUE", "N"), meio("CARTAO DEBITO", "S"),
             meio("CARTAO CREDITO", "S"), meio("BOLETO", "N"), meio("DEPÓSITO", "N"), meio("BANCO", "N"),
             meio("DESCONTO BOLETO", "N"))
        .arg(meio("DESCONTO CHEQUE", "N"), parte("VL_DINHEIRO"), parte("VL_CHEQUE"),
             parte("VL_CARTAO_DEBITO"), parte("VL_CARTAO_CREDITO"), movimento(recebe, false));
}

Currency valor(const TDBQuery& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsCurrency();
}

// Adds one row of somasSecoes to the sums by means.
void somarMeios(ResumoMeios& r, const TDBQuery& q) {
    // Cash, cheque and the two cards add the integrated part to the payments made wholly by that
    // means. No instalment counts twice, as its TIPOPAGTO is either the means or INTEGRADO. The
    // remaining means have no integrated part.
    r.Dinheiro += valor(q, "din") + valor(q, "idin");
    r.Cheque += valor(q, "cheque") + valor(q, "icheque");
    r.CartaoDebito += valor(q, "debito") + valor(q, "idebito");
    r.CartaoCredito += valor(q, "credito") + valor(q, "icredito");
    r.Boleto += valor(q, "boleto");
    r.Deposito += valor(q, "deposito");
    r.Banco += valor(q, "banco");
    r.DescontoBoleto += valor(q, "descboleto");
    r.DescontoCheque += valor(q, "desccheque");
}

// A listing run once and read into plain values, its query left closed.
class ListagemPlanaFluxo : public TDBQuery {
public:
    using TDBQuery::TDBQuery;
    // The parameters must be bound before this call, which runs the statement. A null result tells
    // abrirLado to open the listing as a dataset.
    std::unique_ptr<talvex::db::PlainColumns> Ler() {
        return talvex::db::PlainColumns::Read(ExecuteSelect());
    }
};

} // namespace

FluxoCaixaPeriodo::FluxoCaixaPeriodo(TDBConnection& conexao, const QString& edicao)
    : m_conexao(conexao), m_recepcoes(edicao == QStringLiteral("Talvex")) {}

// Defined here because the header only declares TDBQuery and PlainColumns, and the unique_ptr
// members need the complete types to delete them.
FluxoCaixaPeriodo::~FluxoCaixaPeriodo() = default;

QString FluxoCaixaPeriodo::Titulo(int secao) {
    // The section must be from 1 to 29; section 28 reads entry 27.
    return QString::fromUtf8(kTitulos[secao - 1]);
}

TDBQuery& FluxoCaixaPeriodo::consulta(const QString& sql) {
    // The vector owns the queries through pointers, so the returned reference stays valid when
    // later queries make it grow.
    m_consultas.push_back(std::make_unique<TDBQuery>(&m_conexao));
    TDBQuery& q = *m_consultas.back();
    q.SQL.SetText(sql);
    return q;
}

void FluxoCaixaPeriodo::abrirLado(bool recebe) {
    const int primeira = recebe ? 1 : 18, ultima = recebe ? 17 : 27;
    const auto abrir = [this, recebe](TDBQuery& q) {
        Periodo.Vincular(q);
        // Only the receipts statement contains :recepcoes.
        if (recebe)
            q.ParamByName(QStringLiteral("recepcoes")).SetAsBoolean(m_recepcoes);
        q.Open();
        ++Consultas;
    };
    // The rows are read once as plain values; the sums come from the server.
    m_consultas.push_back(std::make_unique<ListagemPlanaFluxo>(&m_conexao));
    auto& lista = static_cast<ListagemPlanaFluxo&>(*m_consultas.back());
    lista.SQL.SetText(listagem(recebe, ColunaImpressa));
    Periodo.Vincular(lista);
    if (recebe)
        lista.ParamByName(QStringLiteral("recepcoes")).SetAsBoolean(m_recepcoes);
    std::unique_ptr<talvex::db::PlainColumns> lido = lista.Ler();
    ++Consultas;
    // The raw pointer is taken before the move; ownership passes to m_planos, but the object stays
    // where it is.
    const talvex::db::PlainColumns* plano = lido.get();
    if (lido)
        m_planos.push_back(std::move(lido));
    else {
        // A result not read so: the rows become records as the printout reaches them.
        lista.PageSize = 500;
        // This binds the parameters again and counts the listing a second time in Consultas, after
        // the attempt by Ler.
        abrir(lista);
    }
    const int totalLinhas = plano ? plano->RowCount() : lista.RecordCount();
    TDBQuery& somas = consulta(somasSecoes(recebe));
    abrir(somas);
    ResumoMeios& meios = recebe ? Recebimentos : Pagamentos;
    meios = ResumoMeios();
    std::array<int, Secoes> linhas{};
    int contadas = 0;
    const TField& secao = somas.FieldByName(QStringLiteral("secao"));
    for (somas.First(); !somas.Eof(); somas.Next()) {
        // Comes before the section check because the row with a null section also carries sums by
        // means, though it has no section to fill.
        somarMeios(meios, somas);
        // Zero lies outside both ranges, so the null section is skipped just below.
        const int s = secao.IsNull() ? 0 : int(secao.AsInteger());
        if (s < primeira || s > ultima)
            continue;
        linhas[s - 1] = int(somas.FieldByName(QStringLiteral("linhas")).AsInteger());
        m_totais[s - 1] = valor(somas, "total");
        contadas += linhas[s - 1];
    }
    // The two statements see the instalments of two moments: when something was written in between, the
    // sections and their sums are taken from the rows listed instead.
    if (contadas != totalLinhas) {
        // Only this side's sections are cleared; m_totais also holds the totals of the other side.
        linhas.fill(0);
        for (int s = primeira; s <= ultima; ++s)
            m_totais[s - 1] = Currency();
        if (plano) {
            const int colSecao = plano->ColumnIndex(QStringLiteral("SECAO"));
            const int colPago = plano->ColumnIndex(QStringLiteral("VALORPAGO"));
            for (int r = 0; r < plano->RowCount(); ++r) {
                const int s = int(plano->Integer(r, colSecao));
                if (s < primeira || s > ultima)
                    continue;
                // The row is counted before its amount is looked at, so a null payment still takes
                // its place in the stretch.
                ++linhas[s - 1];
                // The raw Currency unit is a hundredth of a cent: 12.34 is 1234 cents and becomes
                // raw 123400. An amount not held in cents is converted from its text, and a null
                // adds nothing.
                if (plano->HasCents(r, colPago))
                    m_totais[s - 1] += Currency::fromRaw(plano->Cents(r, colPago) * 100);
                else if (!plano->IsNull(r, colPago))
                    m_totais[s - 1] += talvex::db::variantToCurrency(plano->NumericText(r, colPago),
                                                                     QStringLiteral("VALORPAGO"));
            }
        } else {
            const TField& secaoLinha = lista.FieldByName(QStringLiteral("SECAO"));
            const TField& pago = lista.FieldByName(QStringLiteral("VALORPAGO"));
            for (lista.First(); !lista.Eof(); lista.Next()) {
                const int s = int(secaoLinha.AsInteger());
                if (s < primeira || s > ultima)
                    continue;
                ++linhas[s - 1];
                m_totais[s - 1] += pago.AsCurrency();
            }
            // The scan left the dataset at its end; the printout needs it back on the first
            // record.
            lista.First();
        }
    }
    // Running sum over rows ordered by section: with 3, 0 and 2 rows the first three sections
    // start at 1, 4 and 4, and the next at 6. An empty section shares its start with the one after
    // it, so Linhas must be checked before reading.
    int inicio = 1;
    for (int s = primeira; s <= ultima; ++s) {
        m_listas[s - 1] = {&lista, plano, inicio, linhas[s - 1]};
        inicio += linhas[s - 1];
    }
}

void FluxoCaixaPeriodo::Abrir(const QString& inicial, const QString& final) {
    // Read first, so that an invalid box stops here with the earlier results still in place.
    Periodo = LerPeriodo(inicial, final);
    // The queries and plain values go together with the lists that point into them; clearing only
    // some would leave dangling pointers.
    m_consultas.clear();
    m_planos.clear();
    m_listas.fill(ListaSecao());
    m_totais.fill(Currency());
    Consultas = 0;

    // Each side read once: the listing of all its sections and their sums in one grouped statement.
    abrirLado(true);
    abrirLado(false);

    // The manual cash and bank entries, listed and summed.
    m_manuais = std::make_unique<LancamentosManuais>(m_conexao);
    m_manuais->Abrir(Periodo);
    Consultas += m_manuais->Consultas;
    const LancamentosManuais& m = *m_manuais;
    // A manual listing belongs to one section, so it starts at 1 and takes every record.
    m_listas[SecaoCaixa - 1] = {&m.Caixa(), nullptr, 1, m.Caixa().RecordCount()};
    m_listas[SecaoConta - 1] = {&m.Conta(), nullptr, 1, m.Conta().RecordCount()};
    DebitosCaixa = m.DebitosCaixa;
    CreditosCaixa = m.CreditosCaixa;
    CreditosConta = m.CreditosConta;
    DebitosConta = m.DebitosConta;
    LiquidoConta = m.LiquidoConta;
    TemCaixa = m.TemCaixa;
    TemConta = m.TemConta;

    // Manual cash entries count as cash in the summaries. This must follow abrirLado, which starts
    // each summary from zero; the bank entries enter neither summary.
    Recebimentos.Dinheiro += CreditosCaixa;
    Pagamentos.Dinheiro += DebitosCaixa;
    // Payments have no discounting lines.
    Pagamentos.DescontoBoleto = Pagamentos.DescontoCheque = Currency();

    TDBQuery& param = consulta(QStringLiteral(
        R"(select "DATA_INICIAL", "SALDO_INICIAL" from "PARAM_NF" order by "CODPARAM" limit 1)"));
    param.Open();
    ++Consultas;
    // Defaults for a table without rows. A row with a null date keeps this date but still supplies
    // its balance.
    InicioEscrituracao = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    SaldoEscrituracao = Currency();
    if (!param.Eof()) {
        if (!param.FieldByName(QStringLiteral("DATA_INICIAL")).IsNull())
            InicioEscrituracao = param.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime();
        SaldoEscrituracao = valor(param, "SALDO_INICIAL");
    }

    // Sums everything from the start of bookkeeping up to the period, with the same conta
    // condition as the sections. If the two conditions differed, the closing balance of one period
    // would no longer open the next.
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
            .arg(conta("v"), LancamentosManuais::SemVinculo(QStringLiteral("d")),
                 LancamentosManuais::SemVinculo(QStringLiteral("i"))));
    antes.ParamByName(QStringLiteral("desde")).SetAsDateTime(InicioEscrituracao);
    antes.ParamByName(QStringLiteral("ini")).SetAsDateTime(Periodo.Desde());
    antes.Open();
    ++Consultas;
    // With receipts 500, payments 200, cash entries 50, a bookkeeping balance of 1000 and bank
    // entries of -30, the period opens at 1320.
    SaldoInicial = valor(antes, "rec") - valor(antes, "pag") + valor(antes, "caixa") + SaldoEscrituracao +
                   valor(antes, "conta");

    // Sections 28 and 29 enter here through their own sums, so the loop stops at 27. From 1320,
    // with credits 80, debits 30 and bank 10, the balance is 1380; receipts of 300 and payments of
    // 100 then close it at 1580.
    SaldoFinal = SaldoInicial + CreditosCaixa - DebitosCaixa + LiquidoConta;
    for (int s = 1; s <= 27; ++s)
        SaldoFinal += s <= 17 ? Total(s) : -Total(s);
}

} // namespace talvex::reports
