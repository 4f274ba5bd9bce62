/*
 * Builds the SQL text and the bound values of the receivables queries out of one filter object.
 * EscreverSQLRecebimentos first brings the filter texts up to date, then puts together a select
 * list chosen by the kind, the joined tables, the conditions and the ending. The steps in between
 * share one Condicoes object, to which they add conditions and register values under generated
 * names. The step for the search texts also tells the period step whether document numbers filter
 * the rows, which can lift the period. The label lists and the history read the filter arrays by
 * position, so they must keep one order.
 */
#include "finance/recebimentos_sql.h"

#include "data/utils.h"
#include "finance/finance_exceptions.h"

#include <QDateTime>
#include <QHash>

namespace talvex::finance {

namespace {

using F = FiltroRecebimento;

// Labels and SQL literals carry accented letters, such as "DEPÓSITO", so the bytes are decoded as
// UTF-8; a Latin-1 reading would make that literal match no row.
QString txt(const char* s) {
    return QString::fromUtf8(s);
}

// An empty text gives true as well, because the loop meets nothing to refuse. One test therefore
// covers an entry without text and the "%" or "%%" that an empty search produces.
bool soCoringa(const QString& texto) {
    for (const QChar c : texto)
        if (c != u'%')
            return false;
    return true;
}

// A typed date of the period; empty or the empty mask is no bound.
QDate dataDoPeriodo(const QString& texto) {
    // The blank test strips the slashes from this copy, so the date below is read from the
    // original text, which still has them. An untouched mask "  /  /    " trims to "/  /" and
    // gives a null date.
    QString limpo = texto.trimmed();
    if (limpo.isEmpty() || limpo == QStringLiteral("/  /") || limpo.remove(u'/').trimmed().isEmpty())
        return {};
    // The format is strict and the calendar is checked: "31/02/2024" raises the error instead of
    // letting the query run without that bound.
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EFinanceiro(QStringLiteral("Data inválida no período: \"%1\". Informe a data como dd/mm/aaaa.")
                              .arg(texto.trimmed()));
    return d;
}

// Builds the where conditions with their parameters, each value under a name of its own.
class Condicoes {
public:
    // A prefix not seen before starts at 0, so two values under "f" become f0 and f1 and neither
    // overwrites the other. The map key has no colon; the returned text has it, ready to be placed
    // in the SQL.
    QString nome(const QString& prefixo, const QVariant& valor) {
        const QString n = prefixo + QString::number(m_seq[prefixo]++);
        Parametros.insert(n, valor);
        return QLatin1Char(':') + n;
    }
    // Conditions are later joined with "and" as they stand, so one that contains "or" must bring
    // its own parentheses.
    void add(const QString& condicao) { m_lista << condicao; }
    // Without conditions the result is empty, so the statement does not end in a bare "where". It
    // has to be read after every step that adds a condition.
    QString texto() const {
        return m_lista.isEmpty() ? QString()
                                 : QStringLiteral(" where ") + m_lista.join(QStringLiteral(" and "));
    }
    QVariantMap Parametros;

private:
    QStringList m_lista;
    QHash<QString, int> m_seq;
};

// Changes the caller's filters: unticked entries lose their text, and only the highlighted one
// takes the current search. This is how several entries keep different texts although there is a
// single search box.
void calcularTextos(FiltrosRecebimentos& f) {
    TUtils utils;
    for (int i = 0; i < kQtdeFiltrosRecebimento; ++i) {
        if (!f.Marcados[size_t(i)]) {
            f.Textos[size_t(i)].clear();
            continue;
        }
        if (i != f.Destacado)
            continue; // a checked entry that is not highlighted keeps its last text
        // The two code entries are compared as numbers later, so they take up to nine characters
        // and no wild card. Other entries become patterns: "SILVA" gives "SILVA%", which matches
        // from the start, and with Incidencia "%SILVA%", which matches anywhere.
        const QString digitos = utils.RemoveChar(f.Pesquisa, QString());
        if (!digitos.isEmpty() && (i == int(F::frCodigoCliente) || i == int(F::frCodigoSaida)))
            f.Textos[size_t(i)] = digitos.left(9);
        else
            f.Textos[size_t(i)] =
                utils.RemoveAcento(f.Incidencia ? QStringLiteral("%") + f.Pesquisa + QStringLiteral("%")
                                                : f.Pesquisa + QStringLiteral("%"));
        // Seller and collector are both looked up through the one CADVEND join, which has a single
        // key. Searching by one therefore unticks the other, and the later steps see the changed
        // mark.
        if (i == int(F::frCobrador)) {
            f.Textos[size_t(F::frVendedor)].clear();
            f.Marcados[size_t(F::frVendedor)] = false;
        } else if (i == int(F::frVendedor)) {
            f.Textos[size_t(F::frCobrador)].clear();
            f.Marcados[size_t(F::frCobrador)] = false;
        }
    }
}

// The list's columns: what the grid shows and what the screen's actions and page reports read from the row
// (origin, number, tax id, amounts of the statement, the slip mark, the NFS-e boxes, the operator). Receipts,
// the detail page and settling read the whole instalment by its key. Names that two tables share keep the
// "_1" the second one had in the joined row, so readers find them as before.
QString colunasDaLista() {
    // The city, service and ORC columns come from left joins, so they are null on rows that have
    // no such record.
    return txt(
        R"(select "CADCLI"."CODCLI", "CADCLI"."NOME", "CADCLI"."RAZAOSOC", "CADCLI"."CPF", "VCTOVENDA"."ID_VCTOVENDA", )"
        R"("VCTOVENDA"."CODVENDA", "VCTOVENDA"."CODSERV", "VCTOVENDA"."CODREC_AVULSO", )"
        R"("VCTOVENDA"."CODCLI" as "CODCLI_1", "VCTOVENDA"."PARCELA", "VCTOVENDA"."N_FATURA", )"
        R"("VCTOVENDA"."DATA_FATURA", "VCTOVENDA"."DATA", "VCTOVENDA"."VCTO", "VCTOVENDA"."VALOR", )"
        R"("VCTOVENDA"."NP", "VCTOVENDA"."NF", "VCTOVENDA"."TIPOPAGTO", "VCTOVENDA"."DATAPAGTO", )"
        R"("VCTOVENDA"."VALORPAGO", "VCTOVENDA"."DATA_EMAIL_BOLETO", "VCTOVENDA"."DESCRICAO", "VCTOVENDA"."OBS", )"
        R"("VCTOVENDA"."TIPO_OCORRENCIA", "VCTOVENDA"."MOTIVO_OCORRENCIA", "VCTOVENDA"."DESC_VALOR", )"
        R"("VCTOVENDA"."VALOR_ACRES", "VCTOVENDA"."VALOR_DESPESA_COBRANCA", "VCTOVENDA"."MULTA", )"
        R"("VCTOVENDA"."BOLETO_BANCO", "VCTOVENDA"."NFSE", "VCTOVENDA"."RETORNO_NFSE", "VCTOVENDA"."DATA_EMAIL_NFSE", )"
        R"("VCTOVENDA"."CTR_NFSE", "VCTOVENDA"."OPERADOR" as "OPERADOR_1", )"
        R"("VCTOVENDA"."DATA_OPERADOR" as "DATA_OPERADOR_1", "CADCIDADE"."DESCRICAO" as "DESCRICAO_1", )"
        R"("SERVICOS"."SOLICITANTE", "SERVICOS"."DESC_SERVICOS" as "DESC_SERVICOS_1", )"
        R"("ORC"."SOLICITANTE" as "SOLICITANTE_1")");
}

// The only step that refuses an unknown kind; the others just add nothing for a kind they do not
// know. A new kind needs its select here and, if it groups or sorts, its ending in
// recebimentosFim.
QString selectDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("lista"))
        return colunasDaLista();
    if (tipo == QLatin1String("soma")) {
        // The outer coalesce turns the null that sum gives over no rows into 0; the inner ones
        // keep a null amount from voiding its row's arithmetic. total_pagar_juros holds only the
        // charge, without the amount. With VALOR 100, MULTA_VCTO 2, MORA_DIA 0.1 and 10 days, it
        // is 2 + 1 = 3. A row due on the 10th is first charged on the 16th, since the 10th must be
        // before today minus 5. The cast to numeric is needed because PostgreSQL's round with a
        // number of decimals does not take float8.
        QString s = txt(
            R"(select count(*) as total_registros, coalesce(sum(coalesce("VCTOVENDA"."VALOR", 0)), 0) as total, )"
            R"(coalesce(sum(coalesce("VCTOVENDA"."VALORPAGO", 0)), 0) as total_pago, )"
            R"(coalesce(sum(case when "VCTOVENDA"."NP" = 0 then coalesce("VCTOVENDA"."VALOR", 0) - )"
            R"(coalesce("VCTOVENDA"."VALORPAGO", 0) - coalesce("VCTOVENDA"."DESC_VALOR", 0) + )"
            R"(coalesce("VCTOVENDA"."VALOR_ACRES", 0) - coalesce("VCTOVENDA"."VALOR_DESPESA_COBRANCA", 0) + )"
            R"(coalesce("VCTOVENDA"."MULTA", 0) else 0 end), 0) as total_pagar, )"
            // The charge as the list shows it: open rows past the grace period, both rates above 0.
            R"(coalesce(sum(case when "VCTOVENDA"."NP" = 0 and "VCTOVENDA"."VCTO"::date < :hoje::date - 5 and )"
            R"(juros."MULTA_VCTO" > 0 and juros."MORA_DIA" > 0 then round((coalesce("VCTOVENDA"."VALOR", 0)::float8 * )"
            R"(juros."MULTA_VCTO" / 100 + coalesce("VCTOVENDA"."VALOR", 0)::float8 * )"
            R"((:hoje::date - "VCTOVENDA"."VCTO"::date) * juros."MORA_DIA" / 100)::numeric, 4) else 0 end), 0) )"
            R"(as total_pagar_juros)");
        // Pairs of column alias and the exact TIPOPAGTO it sums. The argument order below is
        // swapped, so the value fills %1 and the alias %2. A payment under another TIPOPAGTO
        // counts in total_pago but in none of these columns.
        const char* meios[][2] = {{"total_dinheiro", "DINHEIRO"},
                                  {"total_cheque", "CHEQUE"},
                                  {"total_cartao_debito", "CARTAO DEBITO"},
                                  {"total_cartao_credito", "CARTAO CREDITO"},
                                  {"total_banco", "BANCO"},
                                  {"total_integrado", "INTEGRADO"},
                                  {"total_boleto", "BOLETO"},
                                  {"total_deposito", "DEPÓSITO"}};
        for (const auto& m : meios)
            s +=
                txt(R"(, coalesce(sum(case when "VCTOVENDA"."NP" = 1 and "VCTOVENDA"."TIPOPAGTO" = '%1' then )"
                    R"(coalesce("VCTOVENDA"."VALORPAGO", 0) else 0 end), 0) as %2)")
                    .arg(txt(m[1]), txt(m[0]));
        // Compares what was paid with the amount, row by row: 110 paid on 100 adds 10 to
        // total_juros, and 90 paid on 100 adds 10 to total_desconto. A null on either side makes
        // the comparison fail and adds 0.
        s += txt(
            R"(, coalesce(sum(case when "VCTOVENDA"."NP" = 1 and "VCTOVENDA"."VALORPAGO" > "VCTOVENDA"."VALOR" then )"
            R"("VCTOVENDA"."VALORPAGO" - "VCTOVENDA"."VALOR" else 0 end), 0) as total_juros, )"
            R"(coalesce(sum(case when "VCTOVENDA"."NP" = 1 and "VCTOVENDA"."VALOR" > "VCTOVENDA"."VALORPAGO" then )"
            R"("VCTOVENDA"."VALOR" - "VCTOVENDA"."VALORPAGO" else 0 end), 0) as total_desconto)");
        return s;
    }
    if (tipo == QLatin1String("relAgrupado"))
        return txt(
            R"(select sum(coalesce("VCTOVENDA"."VALOR", 0)) as total_valor, sum(coalesce("VCTOVENDA"."VALORPAGO", 0)) )"
            R"(as total_pago, sum(coalesce("VCTOVENDA"."VALOR", 0) - coalesce("VCTOVENDA"."DESC_VALOR", 0) - )"
            R"(coalesce("VCTOVENDA"."VALORPAGO", 0) + coalesce("VCTOVENDA"."VALOR_ACRES", 0)) as total_receber, )"
            R"("VCTOVENDA"."CODCLI", "CADCLI"."RAZAOSOC", "CADCLI"."NOME", "CADCLI"."RUA", "CADCLI"."NUMERO", )"
            R"("CADCLI"."BAIRRO", "CADCLI"."TEL", "CADCLI"."TEL2", "CADCLI"."TEL3")");
    if (tipo == QLatin1String("relAgrupadoSoma"))
        return txt(
            R"(select coalesce(sum(coalesce("VCTOVENDA"."VALOR", 0) - coalesce("VCTOVENDA"."VALORPAGOPARCIAL", 0)), 0) )"
            R"(as total, coalesce(sum(coalesce("VCTOVENDA"."VALORPAGO", 0)), 0) as total_pago, )"
            R"(coalesce(sum(coalesce("VCTOVENDA"."VALOR", 0) - coalesce("VCTOVENDA"."VALORPAGO", 0) - )"
            R"(coalesce("VCTOVENDA"."DESC_VALOR", 0) - coalesce("VCTOVENDA"."VALORPAGOPARCIAL", 0) + )"
            R"(coalesce("VCTOVENDA"."VALOR_ACRES", 0)), 0) as total_pagar, )"
            R"(coalesce(sum(coalesce("VCTOVENDA"."VALOR_ACRES", 0)), 0) as total_juros, )"
            R"(coalesce(sum(coalesce("VCTOVENDA"."DESC_VALOR", 0)), 0) as total_desconto)");
    if (tipo == QLatin1String("relComissao"))
        return txt(
            R"(select sum(coalesce("VCTOVENDA"."VALORPAGO", 0)) total_pago, "VCTOVENDA"."DATAPAGTO"::timestamp::date as data)");
    if (tipo == QLatin1String("somaInfAdic"))
        return txt(R"(select count(*) as nRec, "VENDAS"."CONTRATO_METRAGEM")");
    throw EFinanceiro(QStringLiteral("Tipo de consulta de recebimentos desconhecido: \"%1\".").arg(tipo));
}

} // namespace

const QStringList& RotulosFiltrosRecebimento() {
    // Built once on the first call and then shared, so the reference stays valid for the rest of
    // the program.
    static const QStringList r = {txt("Nome Cliente"),   txt("Razão Cliente"), txt("Vendedor"),
                                  txt("Cidade"),         txt("Bairro"),        txt("Nº NF"),
                                  txt("Código Cliente"), txt("Solicitante"),   txt("Nosso Número"),
                                  txt("Cobrador"),       txt("Código Saída")};
    return r;
}

const QStringList& RotulosHistoricoRecebimento() {
    // MontarHistoricoFiltro reads this list with at(i) for each filter index, so it needs an entry
    // for every one of them.
    static const QStringList r = {txt("Nome Cliente > "),   txt("Razão Social Cliente > "),
                                  txt("Vendedor > "),       txt("Cidade > "),
                                  txt("Bairro > "),         txt("Nº NF > "),
                                  txt("Código Cliente > "), txt("Solicitante > "),
                                  txt("Nosso Número > "),   txt("Cobrador > "),
                                  txt("Código Saída > ")};
    return r;
}

QString MontarHistoricoFiltro(const FiltrosRecebimentos& f) {
    QString h;
    for (int i = 0; i < kQtdeFiltrosRecebimento; ++i) {
        // Ticks need not be looked at here: calcularTextos has emptied the text of unticked
        // entries. The stored text is shown as it is, wild cards included.
        const QString& texto = f.Textos[size_t(i)];
        if (texto.isEmpty())
            continue;
        if (i > 0)
            h += QStringLiteral("\r\n");
        h += RotulosHistoricoRecebimento().at(i) + texto;
    }
    return h;
}

namespace {

// The tables joined; the seller's, with its condition, when a filter or the origin asks for it.
QString recebimentosFrom(const FiltrosRecebimentos& f, const QString& aTipo, Condicoes& w) {
    // Read after calcularTextos, which may have unticked one of the two. If both are still ticked,
    // the seller decides the key below.
    const bool vendedor = f.Marcado(F::frVendedor), cobrador = f.Marcado(F::frCobrador);
    // Customers without a registered city are listed too: the city is a left join.
    QString from = txt(R"( from "VCTOVENDA" inner join "CADCLI" on "CADCLI"."CODCLI" = "VCTOVENDA"."CODCLI")"
                       R"( left outer join "CADCIDADE" on "CADCIDADE"."CODCIDADE" = "CADCLI"."CODCIDADE")"
                       R"( left outer join "SERVICOS" on "SERVICOS"."CODSERV" = "VCTOVENDA"."CODSERV")"
                       R"( left outer join "ORC" on "ORC"."CODVENDA" = "VCTOVENDA"."CODORC")"
                       R"( left outer join "VENDAS" on "VENDAS"."CODVENDA" = "VCTOVENDA"."CODVENDA")");
    // One parameter row at most, so no instalment is counted twice. Joining "on true" keeps the
    // instalments when PARAM_NF is empty; the rates are then null and the charge comes out as 0.
    if (aTipo == QLatin1String("soma"))
        from += txt(
            R"( left outer join (select "MULTA_VCTO", "MORA_DIA" from "PARAM_NF" order by "CODPARAM" limit 1) )"
            R"(juros on true)");
    // The seller table: the sale's seller or its collector for sales, the service order's seller for
    // orders; with every origin (or the stand-alone ones) the seller of whichever document the row has and
    // the instalment's collector.
    if (vendedor || cobrador || (f.Origem == 1)) {
        QString chave;
        // Origem 0 is sales, 1 service orders, 2 stand-alone; other values mean every origin. In
        // that last case a row with only a service order has a null VENDAS.CODVEND, so coalesce
        // goes on to the order's seller.
        if (f.Origem == 0)
            chave = vendedor ? txt(R"("VENDAS"."CODVEND")") : txt(R"("VCTOVENDA"."CODCOBRADOR")");
        else if (f.Origem == 1)
            chave = txt(R"("SERVICOS"."CODVEND")");
        else
            chave = vendedor ? txt(R"(coalesce("VENDAS"."CODVEND", "SERVICOS"."CODVEND"))")
                             : txt(R"("VCTOVENDA"."CODCOBRADOR")");
        // recebimentosTextos refers to CADVEND.NOME when either entry is ticked, and that is valid
        // only because this join is made under the same marks.
        from += txt(R"( left outer join "CADVEND" on "CADVEND"."CODVEND" = )") + chave;
        if ((vendedor || cobrador) && f.CodVendedor > 0)
            w.add(txt(R"("CADVEND"."CODVEND" = )") + w.nome(QStringLiteral("codvend"), f.CodVendedor));
    }
    return from;
}

// The three-state marks: the sale's flags and the customer's block.
void recebimentosMarcas(const FiltrosRecebimentos& f, const QString& aTipo, Condicoes& w) {
    const std::pair<TEstadoMarca, const char*> flags[] = {
        {f.Substituidos, "SUBSTITUTO"}, {f.Quitados, "QUITADO"}, {f.Cartorio, "CARTORIO"}};
    // The flags live in the sale, which is left-joined. Without the "is not null" test, asking for
    // unset flags would also list service orders, because coalesce turns their missing flag into
    // false. The kind "somaInfAdic" needs the test too, since it groups by a column of the sale.
    bool venda = aTipo == QLatin1String("somaInfAdic");
    for (const auto& [estado, coluna] : flags)
        venda = venda || estado != TEstadoMarca::emIndefinido;
    if (venda)
        w.add(txt(R"("VENDAS"."CODVENDA" is not null)"));
    for (const auto& [estado, coluna] : flags)
        if (estado != TEstadoMarca::emIndefinido)
            w.add(txt(R"(coalesce("VENDAS"."%1", false) = %2)")
                      .arg(txt(coluna), estado == TEstadoMarca::emMarcado ? txt("true") : txt("false")));

    // No sale is required here: the customer is inner-joined, so the block applies to rows of any
    // origin. A null block counts as not blocked.
    if (f.Bloqueados != TEstadoMarca::emIndefinido)
        w.add(txt(R"(coalesce("CADCLI"."BLOQUEADO", false) = %1)")
                  .arg(f.Bloqueados == TEstadoMarca::emMarcado ? txt("true") : txt("false")));
}

// The ticked search texts. Gives whether the invoice numbers filter the rows.
bool recebimentosTextos(const FiltrosRecebimentos& f, Condicoes& w) {
    // An entry without a text, or with only the wild cards of an empty search, adds no condition.
    auto like = [&](const QString& expressao, const QString& texto) {
        // Both markers are filled in one call, so a "%1" inside an inserted piece would not be
        // replaced again. The typed text goes into the parameter; only its name enters the SQL.
        return txt("sem_acentos(Upper(%1)) Like Upper(%2)")
            .arg(expressao, w.nome(QStringLiteral("f"), texto));
    };
    bool porNF = false;
    for (int i = 0; i < kQtdeFiltrosRecebimento; ++i) {
        const QString& texto = f.Textos[size_t(i)];
        if (!f.Marcados[size_t(i)] || soCoringa(texto))
            continue;
        TUtils utils;
        // Eighteen digits are at most 999999999999999999, which fits a 64-bit integer, so
        // toLongLong below cannot overflow.
        const QString digitos = utils.RemoveChar(texto, QString()).left(18);
        // The loop index is cast to the enumeration, so its values must be the positions in
        // Marcados, Textos and the labels.
        switch (F(i)) {
        case F::frNomeCliente:
        case F::frRazaoCliente:
            // Either name entry searches both name columns. The parentheses keep the "or" from
            // spilling over the conditions joined after it.
            w.add(QStringLiteral("(") + like(txt(R"("CADCLI"."RAZAOSOC")"), texto) + QStringLiteral(" or ") +
                  like(txt(R"("CADCLI"."NOME")"), texto) + QStringLiteral(")"));
            break;
        case F::frVendedor:
        case F::frCobrador:
            w.add(like(txt(R"("CADVEND"."NOME")"), texto));
            break;
        case F::frCidade:
            w.add(like(txt(R"("CADCIDADE"."DESCRICAO")"), texto));
            break;
        case F::frBairro:
            w.add(like(txt(R"("CADCLI"."BAIRRO")"), texto));
            break;
        case F::frNF: {
            // Takes a list: "100; 101,102%" becomes 100, 101 and 102, bound as nf0, nf1 and nf2.
            // The column is compared as text, so an entry with letters finds nothing instead of
            // raising a conversion error. A list of separators alone adds no condition and leaves
            // the period in force.
            QString lista = texto;
            lista.remove(u' ').remove(u'%').replace(u';', u',');
            QStringList marcas;
            for (const QString& n : lista.split(u',', Qt::SkipEmptyParts))
                marcas << w.nome(QStringLiteral("nf"), n);
            if (!marcas.isEmpty()) {
                w.add(txt(R"("VENDAS"."NF"::text in ()") + marcas.join(QStringLiteral(", ")) +
                      QStringLiteral(")"));
                porNF = true;
            }
            break;
        }
        case F::frCodigoCliente:
            if (!digitos.isEmpty())
                w.add(txt(R"("CADCLI"."CODCLI" = )") +
                      w.nome(QStringLiteral("codcli"), digitos.toLongLong()));
            break;
        case F::frSolicitante: {
            // One parameter serves both columns, as arg fills every %1 with the same name.
            const QString p = w.nome(QStringLiteral("f"), texto);
            w.add(
                txt(R"((Upper("SERVICOS"."SOLICITANTE") like Upper(%1) or Upper("ORC"."SOLICITANTE") like Upper(%1)))")
                    .arg(p));
            break;
        }
        case F::frNossoNumero:
            // Bound as text and cast by the server, so this value does not pass through an
            // integer.
            if (!digitos.isEmpty())
                w.add(txt(R"("VCTOVENDA"."NOSSO_NUMERO" = )") + w.nome(QStringLiteral("nosso"), digitos) +
                      QStringLiteral("::numeric"));
            break;
        case F::frCodigoSaida:
            if (!digitos.isEmpty())
                w.add(txt(R"("VENDAS"."CODVENDA" = )") +
                      w.nome(QStringLiteral("codvenda"), digitos.toLongLong()));
            break;
        }
    }
    return porNF;
}

// The customer, status and origin, the period on the date classified by, and the other choices.
void recebimentosPeriodo(const FiltrosRecebimentos& f, int aCodCli, bool porNF, const QDate& hoje,
                         Condicoes& w) {
    // -1 stands for every customer; any other value, 0 included, restricts the rows.
    if (aCodCli != -1)
        w.add(txt(R"("VCTOVENDA"."CODCLI" = )") + w.nome(QStringLiteral("cliente"), aCodCli));
    if (f.Status == 0 || f.Status == 1)
        w.add(txt(R"("VCTOVENDA"."NP" = %1)").arg(f.Status));
    const char* origens[] = {"CODVENDA", "CODSERV", "CODREC_AVULSO"};
    if (f.Origem >= 0 && f.Origem <= 2)
        w.add(txt(R"("VCTOVENDA"."%1" is not null)").arg(txt(origens[f.Origem])));

    // This column serves both the period and DiasApos. Once a bound is set, rows whose date is
    // null drop out, such as those without a payment date under classification 1, or without a
    // sale under 3.
    QString coluna;
    switch (f.Classificacao) {
    case 0:
        coluna = txt(R"("VCTOVENDA"."VCTO")");
        break;
    case 1:
        coluna = txt(R"("VCTOVENDA"."DATAPAGTO")");
        break;
    case 2:
        coluna = txt(R"("VCTOVENDA"."DATA")");
        break;
    case 3:
        coluna = txt(R"("VENDAS"."DATA_ENTREGA")");
        break;
    default:
        coluna = f.Status == 1 ? txt(R"("VCTOVENDA"."DATAPAGTO")") : txt(R"("VCTOVENDA"."VCTO")");
    }
    // When numbers filter the rows and the option is on, the period texts are not even parsed, so
    // an invalid date raises nothing.
    if (!(f.FiltroNFSemPeriodo && porNF)) {
        const QDate ini = dataDoPeriodo(f.DataInicial), fim = dataDoPeriodo(f.DataFinal);
        if (ini.isValid())
            w.add(coluna + QStringLiteral(" >= ") +
                  w.nome(QStringLiteral("dataini"), QDateTime(ini, QTime(0, 0))));
        // The upper bound is the start of the next day, exclusive: a final date of 31/01 gives "<
        // 01/02 00:00", which keeps rows stamped at any hour of the 31st.
        if (fim.isValid())
            w.add(coluna + QStringLiteral(" < ") +
                  w.nome(QStringLiteral("datafim"), QDateTime(fim.addDays(1), QTime(0, 0))));
    }
    if (f.DiasApos > 0) {
        // Strictly more than DiasApos days must have passed: with 10 days and today the 20th, the
        // 9th passes (19 < 20) and the 10th does not. The casts make the sum date plus integer,
        // which PostgreSQL gives back as a date.
        w.add(coluna + QStringLiteral("::date + ") + w.nome(QStringLiteral("dias"), f.DiasApos) +
              QStringLiteral("::integer < ") + w.nome(QStringLiteral("hoje"), hoje) +
              QStringLiteral("::date"));
        if (f.Vencidos)
            w.add(txt(R"("VCTOVENDA"."VCTO"::date <= )") + w.nome(QStringLiteral("hoje"), hoje) +
                  QStringLiteral("::date"));
    }
    if (f.CodDepto > 0)
        w.add(txt(R"("VCTOVENDA"."CODDEPTO" = )") + w.nome(QStringLiteral("depto"), f.CodDepto));
    // A fragment is enough: "CARTAO" finds both CARTAO DEBITO and CARTAO CREDITO.
    if (!f.TipoPagto.trimmed().isEmpty())
        w.add(txt(R"("VCTOVENDA"."TIPOPAGTO" like )") +
              w.nome(QStringLiteral("tipopagto"),
                     QStringLiteral("%") + f.TipoPagto.trimmed() + QStringLiteral("%")));
    if (!f.Ocorrencia.trimmed().isEmpty())
        w.add(txt(R"("VCTOVENDA"."TIPO_OCORRENCIA" like )") +
              w.nome(QStringLiteral("ocorrencia"),
                     QStringLiteral("%") + f.Ocorrencia.trimmed() + QStringLiteral("%")));
    if (f.NFSe)
        w.add(txt(R"("VCTOVENDA"."NFSE" is not null)"));
    if (f.RPS)
        w.add(txt(R"("VCTOVENDA"."CTR_NFSE" is not null)"));
}

// The order or grouping of each kind of query.
QString recebimentosFim(const FiltrosRecebimentos& f, const QString& aTipo) {
    QString fim;
    // CampoNome is only compared, never copied into the SQL, so an unknown value sorts by NOME.
    const QString n = txt(R"("CADCLI".")") +
                      (f.CampoNome == QLatin1String("RAZAOSOC") ? txt("RAZAOSOC") : txt("NOME")) +
                      QLatin1Char('"');
    if (aTipo == QLatin1String("lista")) {
        const QString v = txt(R"("VCTOVENDA".)");
        const QString dp = v + txt(R"("DATAPAGTO")"), vc = v + txt(R"("VCTO")"), nf = v + txt(R"("NF")"),
                      dt = v + txt(R"("DATA")");
        QStringList ordem;
        // PostgreSQL puts nulls last in ascending order, so the orders that begin with DATAPAGTO
        // show rows without a payment date at the end.
        switch (f.Ordenacao) {
        case 0:
            ordem = {n, dp, vc, nf};
            break;
        case 1:
            ordem = {vc, n, dp, nf};
            break;
        case 2:
            ordem = {dp, n, vc, nf};
            break;
        case 3:
            ordem = {dt, n, dp, vc, nf};
            break;
        case 4:
            ordem = {nf, vc};
            break;
        default:
            ordem = {dp, vc, n, nf};
        }
        // The key last, so rows that tie keep one order from search to search.
        fim = QStringLiteral(" order by ") + ordem.join(QStringLiteral(", ")) +
              txt(R"(, "VCTOVENDA"."ID_VCTOVENDA")");
    } else if (aTipo == QLatin1String("relAgrupado")) {
        // Grouping by CADCLI.CODCLI as well lets the select name other customer columns without
        // grouping by each, which PostgreSQL accepts when the group holds that table's primary
        // key.
        fim = txt(R"( group by "VCTOVENDA"."CODCLI", "CADCLI"."CODCLI" order by "CADCLI"."NOME")");
    } else if (aTipo == QLatin1String("relComissao")) {
        fim = txt(
            R"( group by "VCTOVENDA"."DATAPAGTO"::timestamp::date order by "VCTOVENDA"."DATAPAGTO"::timestamp::date)");
    } else if (aTipo == QLatin1String("somaInfAdic")) {
        // Groups by customer too, although the select does not show it: a CONTRATO_METRAGEM value
        // comes back once for each customer that has it.
        fim = txt(
            R"( group by "VENDAS"."CONTRATO_METRAGEM", "VCTOVENDA"."CODCLI" order by "VENDAS"."CONTRATO_METRAGEM")");
    }
    // Stays empty for "soma" and "relAgrupadoSoma", whose selects hold only aggregates and give a
    // single row.
    return fim;
}

} // namespace

SQLRecebimentos EscreverSQLRecebimentos(FiltrosRecebimentos& f, const QString& aTipo, int aCodCli,
                                        const QDate& hoje) {
    // Must come first: the join and the conditions read the texts and ticks this sets, and the
    // caller sees the changes in its own object.
    calcularTextos(f);
    const QString select = selectDoTipo(aTipo);
    Condicoes w;
    const QString from = recebimentosFrom(f, aTipo, w);
    recebimentosMarcas(f, aTipo, w);
    const bool porNF = recebimentosTextos(f, w);
    recebimentosPeriodo(f, aCodCli, porNF, hoje, w);
    const QString fim = recebimentosFim(f, aTipo);
    SQLRecebimentos r;
    r.Parametros = w.Parametros;
    // Only the select of "soma" names ":hoje". The conditions use generated names such as hoje0,
    // so the two do not collide.
    if (aTipo == QLatin1String("soma"))
        r.Parametros.insert(QStringLiteral("hoje"), hoje);
    r.Texto = select + from + w.texto() + fim;
    return r;
}

} // namespace talvex::finance
