/*
 * Searches the received or issued cheques and adds up their value. OrigemDaLinha can turn the
 * current row of an instalment list into a filter; Pesquisar hands the filter to MontarSQL twice,
 * once for the list and once for the sum, so both apply the same conditions. Total and
 * ChequeParaRepasse then read the queries left open, so a search has to come first. The list query
 * belongs to the caller and is shared, while the sum query is owned here. Values are bound as
 * parameters, and origin column names enter the text only after a check against a fixed list.
 */
#include "finance/cons_det_pagto.h"

#include "data/colunas_cliente.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace talvex::finance {

namespace {

// Only these columns may restrict a lookup to an instalment; anything else is ignored.
bool colunaDeOrigem(TLadoCheque lado, const QString& c) {
    // A column name cannot be bound as a parameter and goes into the statement as text, hence the
    // fixed names. The side matters too: "CODCOMPRA" is refused for received cheques.
    static const QStringList recebidos{QStringLiteral("CODVENDA"), QStringLiteral("CODREC_AVULSO"),
                                       QStringLiteral("CODSERV")};
    static const QStringList emitidos{QStringLiteral("CODCOMPRA"), QStringLiteral("CODPAG_AVULSO")};
    return (lado == TLadoCheque::lcRecebido ? recebidos : emitidos).contains(c);
}

// A positive whole number that fits the cheque number column.
std::optional<int> numeroCheque(const QString& texto) {
    // The pattern is needed besides toInt, which would also take a sign or surrounding blanks.
    // "000123" gives 123; "0", "+5" and a number too large for an int give nothing and are
    // searched as plain text.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (!digitos.match(texto).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

} // namespace

FiltroCheques OrigemDaLinha(TDataSet& lista, TLadoCheque lado) {
    FiltroCheques f;
    if (!lista.Active() || lista.IsEmpty())
        return f;
    const QStringList colunas =
        lado == TLadoCheque::lcRecebido
            ? QStringList{QStringLiteral("CODVENDA"), QStringLiteral("CODREC_AVULSO"),
                          QStringLiteral("CODSERV")}
            : QStringList{QStringLiteral("CODCOMPRA"), QStringLiteral("CODPAG_AVULSO")};
    // Only columns that are present and not null are taken: a row with "CODVENDA" 15 and the
    // others null gives the single pair CODVENDA, 15. The "PARCELA" column, by contrast, is
    // expected in every list.
    for (const QString& c : colunas)
        if (TField* campo = lista.FindField(c); campo && !campo->IsNull())
            f.Origem.append({c, campo->AsInteger()});
    f.Parcela = lista.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    return f;
}

ConsultaCheques::ConsultaCheques(TDBConnection& conexao, TLadoCheque lado, TDBQuery& lista)
    : m_con(conexao), m_lado(lado), m_lista(lista), m_soma(std::make_unique<TDBQuery>(&conexao)) {
    m_soma->ReadOnly = true;
}

// Defined here because the unique_ptr needs the complete TDBQuery to delete it, and the header
// only declares that class.
ConsultaCheques::~ConsultaCheques() = default;

// Collects the statement line by line in the order SQL requires. Both sides end their joins with a
// where clause, so each later condition can simply start with "and". The sum shares all conditions
// with the list and differs only in its columns, the name joins and the order.
ConsultaSQL ConsultaCheques::MontarSQL(TLadoCheque lado, const FiltroCheques& filtro, bool soma,
                                       const QString& colunasCliente) {
    ConsultaSQL r;
    const bool recebido = lado == TLadoCheque::lcRecebido;
    const QString t =
        recebido ? QStringLiteral(R"("CHCONTRECEBERCLIENTE")") : QStringLiteral(R"("CHCONTPAGARCLIENTE")");
    QStringList s;
    if (soma)
        s << QStringLiteral(R"(select sum(%1."VALOR") as totalch_cliente)").arg(t);
    else if (recebido)
        s << QStringLiteral(R"(select %1.*, %2, "CADBANCO".*)").arg(t, colunasCliente);
    else
        s << QStringLiteral(
                 R"(select %1.*, %2, "CADBANCO".*, "CADCC"."TITULAR", )"
                 R"("CADFORN"."RAZAOSOC" as "NOMEFORNECEDOR", "EMPRESA"."TITULAR" as "NomeEmpresa")")
                 .arg(t, colunasCliente);
    s << QStringLiteral("from %1").arg(t);
    // The bank is joined on the left: a cheque of a bank missing from the register is still listed.
    s << QStringLiteral(R"(left join "CADBANCO" on "CADBANCO"."CODBACEN" = %1."NUMBANCO")").arg(t);
    // For received cheques the customer is an inner join, so a cheque without a registered
    // customer is in neither the list nor the sum.
    if (recebido) {
        s << QStringLiteral(R"(join "CADCLI" on "CADCLI"."CODCLI" = %1."CODCLI")").arg(t);
        s << QStringLiteral("where true");
    } else {
        // A customer's or other person's cheque comes with its customer, a company cheque ("CODCLI" -1)
        // with its company account; each is listed once.
        s << QStringLiteral(R"(left join "CADCLI" on "CADCLI"."CODCLI" = %1."CODCLI" and %1."CODCLI" > 0)")
                 .arg(t);
        s << QStringLiteral(
                 R"(left join "CADCC" on "CADCC"."CODCC" = %1."CODEMPRESA" and "CADCC"."CODCC" > 0 )"
                 R"(and %1."CODCLI" = -1)")
                 .arg(t);
        // These two joins only supply names to the list's columns. Being left joins they exclude
        // no cheque, so the sum can do without them.
        if (!soma)
            s << QStringLiteral(R"(left join "CADFORN" on "CADFORN"."CODFORN" = %1."CODFORN")").arg(t)
              << QStringLiteral(R"(left join "CADCC" "EMPRESA" on "EMPRESA"."CODCC" = %1."CODCCEMPRESA")")
                     .arg(t);
        s << QStringLiteral(R"(where ("CADCC"."CODCC" is not null or "CADCLI"."CODCLI" is not null))");
    }
    // The parcel number means something only within an origin, so it is applied only together with
    // one. CODVENDA 15 with parcel 2 adds "CODVENDA" = :origem0 and "PARCELA" = :parcela, bound to
    // 15 and 2.
    if (!filtro.Origem.isEmpty()) {
        int i = 0;
        for (const auto& [coluna, codigo] : filtro.Origem) {
            if (!colunaDeOrigem(lado, coluna))
                continue;
            const QString p = QStringLiteral("origem%1").arg(i++);
            s << QStringLiteral(R"(and %1."%2" = :%3)").arg(t, coluna, p);
            r.Parametros.insert(p, codigo);
        }
        s << QStringLiteral(R"(and %1."PARCELA" = :parcela)").arg(t);
        r.Parametros.insert(QStringLiteral("parcela"), filtro.Parcela);
    }
    const std::optional<int> numero = numeroCheque(filtro.Texto);
    // A name that is missing (no customer, an unregistered bank) is empty, so that no text lists it too.
    QString nomes = QStringLiteral(R"(and (Upper(coalesce("CADCLI"."RAZAOSOC", '')) like Upper(:p1) or )"
                                   R"(Upper(coalesce("CADBANCO"."NOMEBANCO", '')) like Upper(:p1) or )"
                                   R"(Upper(coalesce(%1."NOMECEDENTE", '')) like Upper(:p1))")
                        .arg(t);
    // Digits only: names equal to them, or the cheque of that number; otherwise names containing the text.
    if (numero) {
        // Joins the name alternatives inside the parenthesis still open. Outside it, this "or"
        // would let a cheque of that number past the origin and date conditions. Text 123 matches
        // a name equal to "123" or cheque number 123.
        nomes += QStringLiteral(R"( or %1."NUMCH" = :numch)").arg(t);
        r.Parametros.insert(QStringLiteral("p1"), filtro.Texto);
        r.Parametros.insert(QStringLiteral("numch"), *numero);
    } else {
        // An empty text becomes "%%", which matches every name, including the missing ones that
        // coalesce turned into empty strings.
        r.Parametros.insert(QStringLiteral("p1"), QLatin1Char('%') + filtro.Texto + QLatin1Char('%'));
    }
    s << nomes + QLatin1Char(')');
    // Both bounds are inclusive and independent; an invalid date leaves its side open.
    if (filtro.Inicial.isValid()) {
        s << QStringLiteral(R"(and %1."DATACOMPENSACAO" >= :datainicial)").arg(t);
        r.Parametros.insert(QStringLiteral("datainicial"), filtro.Inicial);
    }
    if (filtro.Final.isValid()) {
        s << QStringLiteral(R"(and %1."DATACOMPENSACAO" <= :datafinal)").arg(t);
        r.Parametros.insert(QStringLiteral("datafinal"), filtro.Final);
    }
    // The sum is a single row and cannot be ordered by columns it does not aggregate. In the list
    // the cheque's code settles the order of equal dates.
    if (!soma)
        s << QStringLiteral(R"(order by %1."DATACOMPENSACAO", %1."CODCH%2")")
                 .arg(t,
                      recebido ? QStringLiteral("CONTRECEBERCLIENTE") : QStringLiteral("CONTPAGARCLIENTE"));
    r.Texto = s.join(QLatin1Char('\n'));
    return r;
}

void ConsultaCheques::Pesquisar(const FiltroCheques& filtro) {
    const QString colunasCliente = talvex::data::ColunasCliente(m_con);
    const auto abrir = [&](TDBQuery& q, bool soma) {
        const ConsultaSQL c = MontarSQL(m_lado, filtro, soma, colunasCliente);
        // The order counts: the query is closed before its text changes, and the parameters can be
        // set only once the text that names them is in place.
        q.Close();
        q.SQL.SetText(c.Texto);
        for (auto it = c.Parametros.cbegin(); it != c.Parametros.cend(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
    };
    abrir(m_lista, false);
    abrir(*m_soma, true);
}

// Before the first search there is no open sum, and a default Currency is returned.
Currency ConsultaCheques::Total() const {
    if (!m_soma->Active() || m_soma->IsEmpty())
        return {};
    return m_soma->FieldByName(QStringLiteral("totalch_cliente")).AsCurrency();
}

// Copies the current row of the list, so the grid's position decides which cheque is taken. When
// it returns false c is untouched; when true, fields not assigned here keep what the caller had in
// them.
bool ConsultaCheques::ChequeParaRepasse(Cheque& c) const {
    if (!m_lista.Active() || m_lista.IsEmpty())
        return false;
    const auto f = [this](const char* n) -> TField& { return m_lista.FieldByName(QString::fromLatin1(n)); };
    c.Opcao = 0; // passed on: a customer's or other person's cheque
    c.CodCli = f("CODCLI").AsInteger();
    c.CodCCCli = f("CODCCCLI").AsInteger();
    c.Valor = f("VALOR").AsCurrency();
    c.DataEmissao = f("DATAEMISSAO").AsDateTime().date();
    c.DataCompensacao = f("DATACOMPENSACAO").AsDateTime().date();
    // Only "S" gives 1; any other content gives 0.
    c.Tipo = f("CHPRE").AsString() == QLatin1String("S") ? 1 : 0;
    // Bank, branch and account are read as text, so leading zeros stay; the cheque number is an
    // integer.
    c.NumBanco = f("NUMBANCO").AsString();
    c.NumAg = f("NUMAG").AsString();
    c.NumCC = f("NUMCC").AsString();
    c.NumCh = f("NUMCH").AsInteger();
    c.NomeBanco = f("NOMEBANCO").AsString();
    c.Razao = f("RAZAOSOC").AsString();
    return true;
}

} // namespace talvex::finance
