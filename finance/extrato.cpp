/*
 * Builds the account statement from public filter fields that the caller sets before a query, and
 * writes entries back. Reads fill two long-lived queries, one for accounts and one for entries,
 * each exposed through its own data source. Writes go through gravar, which makes them one
 * transaction, and then the entries are queried again so the running balance is fresh. Some reads
 * end with a rollback on the shared connection, so no outside work should be pending on it when
 * these methods are called.
 */
#include "finance/extrato.h"

#include "data/tdm.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::finance {

namespace {

// A date box left empty shows its mask only.
bool vazia(const QString& texto) {
    // Both "__/__/____" and "  /  /    " count as empty, while "1_/__/____" leaves "1" and goes on
    // to be parsed as a date.
    QString t = texto;
    t.remove(u'/').remove(u'_').remove(u' ');
    return t.isEmpty();
}

// A sum over no rows is null in SQL and is taken as zero.
Currency valor(const QVariant& v) {
    return v.isNull() ? Currency() : talvex::db::variantToCurrency(v, QStringLiteral("saldo"));
}

} // namespace

// The sources hold raw pointers to the queries. They are declared after them in the class, so they
// are built later and destroyed first; keep that order. The connection is held by reference and
// must outlive the object.
ExtratoConta::ExtratoConta(TDBConnection& conexao, const QString& usuario)
    : m_conexao(conexao), m_usuario(usuario), m_contas(std::make_unique<TDBQuery>(&conexao)),
      m_itens(std::make_unique<TDBQuery>(&conexao)), m_fonteContas(std::make_unique<TDataSource>(m_contas.get())),
      m_fonteItens(std::make_unique<TDataSource>(m_itens.get())) {}

ExtratoConta::~ExtratoConta() = default;

void ExtratoConta::CarregarContas() {
    m_contas->Close();
    // Only the columns this role may read (plain users do not read the secret ones).
    m_contas->SQL.SetText(QStringLiteral(
        R"(select %1, cb."NOMEBANCO" as "nomeBanco" from "CADCC" cc left join "CADBANCO" cb on )"
        R"(cb."CODBACEN" = cc."NUMBANCO" where coalesce(cc."INATIVO", false) = :inativos order by cc."TITULAR")")
                              .arg(Tdm::ColunasLegiveis(m_conexao, QStringLiteral("CADCC"), QStringLiteral("cc"))));
    m_contas->ParamByName(QStringLiteral("inativos")).SetAsBoolean(Inativos);
    m_contas->Open();
    // Reloading moves the cursor, so the account in CodCC is found again; with 0 there is none to
    // look for.
    if (CodCC > 0)
        m_contas->Locate(QStringLiteral("CODCC"), CodCC);
}

void ExtratoConta::ConsultarExtrato(const QString& ordem, int linha) {
    const QString d = Classificar == Classificacao::DataEmissao ? QStringLiteral("\"DATAEMISSAO\"")
                                                                : QStringLiteral("\"DATAVCTO\"");
    // Parsed before anything reaches the server: an impossible date is the operator's to mend.
    QDateTime inicio, fim;
    if (!vazia(DataInicial))
        inicio = DataDoTexto(DataInicial, false);
    if (!vazia(DataFinal))
        fim = DataDoTexto(DataFinal, true);
    QString sql = QStringLiteral(
        R"(select * from (select l1.*, sum(l1."VALOR") over (order by l1."DATAVCTO" range between unbounded )"
        R"(preceding and current row) as saldo from "ITEMCC" l1 where l1."CODCC" > 0 and )"
        R"(coalesce(l1."DESCRICAO", '') like :descricao)");
    if (!Todos)
        sql += QStringLiteral(R"( and l1."CODCC" = :codcc)");
    sql += QStringLiteral(") x where true");
    if (inicio.isValid())
        sql += QStringLiteral(" and x.%1 >= :datainicial").arg(d);
    if (fim.isValid())
        sql += QStringLiteral(" and x.%1 <= :datafinal").arg(d);
    if (Situacao == Compensacao::ACompensar)
        sql += QStringLiteral(R"( and x."COMPENSACAO" = 'N')");
    else if (Situacao == Compensacao::Compensado)
        sql += QStringLiteral(R"( and x."COMPENSACAO" = 'S')");
    // ordem goes into the SQL text, so only the listed names are accepted and anything else falls
    // back to the date column in use. "CODITEMCC" settles ties. The balance still follows
    // "DATAVCTO", whatever the display order.
    QString coluna = d;
    if (ordem == QLatin1String("DATAEMISSAO") || ordem == QLatin1String("DATAVCTO") ||
        ordem == QLatin1String("DESCRICAO"))
        coluna = QLatin1Char('"') + ordem + QLatin1Char('"');
    sql += QStringLiteral(R"( order by x.%1, x."CODITEMCC")").arg(coluna);
    m_itens->Close();
    m_itens->SQL.SetText(sql);
    // An empty Descricao gives "%%", which matches every entry; the coalesce in the statement lets
    // null descriptions match too.
    m_itens->ParamByName(QStringLiteral("descricao")).SetAsString(QLatin1Char('%') + Descricao + QLatin1Char('%'));
    // These bindings repeat the tests that added the placeholders above; change both together.
    if (!Todos)
        m_itens->ParamByName(QStringLiteral("codcc")).SetAsInteger(CodCC);
    if (inicio.isValid())
        m_itens->ParamByName(QStringLiteral("datainicial")).SetAsDateTime(inicio);
    if (fim.isValid())
        m_itens->ParamByName(QStringLiteral("datafinal")).SetAsDateTime(fim);
    m_itens->Open();
    if (linha <= 0)
        m_itens->Last();
    else
        m_itens->SetRecNo(linha);
}

ExtratoConta::Saldos ExtratoConta::AtualizarSaldos() const {
    Saldos s;
    TDBQuery q(&m_conexao);
    if (Todos)
        q.SQL.SetText(QStringLiteral(
            R"(select sum(case when "COMPENSACAO" = 'S' then "VALOR" end) as disp, sum(case when "COMPENSACAO" = )"
            R"('N' then "VALOR" end) as prov, sum("VALOR") as total from "ITEMCC")"));
    else {
        q.SQL.SetText(QStringLiteral(R"(select "SALDODISP" as disp, "VALORPROV" as prov, "SALDOTOTAL" as total )"
                                     R"(from "CADCC" where "CODCC" = :codcc)"));
        q.ParamByName(QStringLiteral("codcc")).SetAsInteger(CodCC);
    }
    q.Open();
    if (!q.IsEmpty()) {
        s.Disponivel = valor(q.FieldByName(QStringLiteral("disp")).Value());
        s.Provisionado = valor(q.FieldByName(QStringLiteral("prov")).Value());
        s.Total = valor(q.FieldByName(QStringLiteral("total")).Value());
    }
    return s;
}

ExtratoConta::Direitos ExtratoConta::DireitosItens(const QString& grupo) const {
    Direitos d;
    // This group gets no rights, without asking the server.
    if (grupo == QLatin1String("user"))
        return d;
    // The inner double quotes belong to the table name: PostgreSQL would fold an unquoted one to
    // lower case.
    auto pode = [this](const char* privilegio) {
        return m_conexao
            .ExecSQLScalar(QStringLiteral(R"(select has_table_privilege(current_user, '"ITEMCC"', :p))"),
                           {{QStringLiteral("p"), QString::fromLatin1(privilegio)}})
            .toBool();
    };
    d.Incluir = pode("INSERT");
    d.Alterar = pode("UPDATE");
    d.Excluir = pode("DELETE");
    // Ends the transaction the reads ran in, and would also discard any uncommitted write on this
    // connection.
    m_conexao.Rollback();
    return d;
}

// The commit is inside the try, so a failed commit is rolled back and raised like a failed
// statement.
void ExtratoConta::gravar(const std::function<void()>& escrita) {
    try {
        escrita();
        m_conexao.Commit();
    } catch (...) {
        m_conexao.Rollback();
        throw;
    }
}

int ExtratoConta::SalvarItem(const Item& item) {
    // Only new entries need a chosen account; a changed one is found by its key and stays in its
    // account.
    if (!Todos && CodCC <= 0 && item.CodItemCC <= 0)
        throw EFinanceiro(QStringLiteral("Selecione a conta do lançamento!"));
    if (Todos && item.CodItemCC <= 0)
        throw EFinanceiro(QStringLiteral("Desmarque \"Todos\" e selecione a conta do lançamento!"));
    int chave = item.CodItemCC;
    gravar([&] {
        const QDateTime agora = QDateTime::currentDateTime();
        if (chave > 0) {
            const QDateTime antes =
                m_conexao
                    .ExecSQLScalar(QStringLiteral(R"(select "DATAVCTO" from "ITEMCC" where "CODITEMCC" = :c)"),
                                   {{QStringLiteral("c"), chave}})
                    .toDateTime();
            // Only the day is typed, so the stored time is kept: an entry of the 10th at 14:25
            // moved to the 12th becomes the 12th at 14:25. Without a typed day the present moment
            // is used.
            const QDateTime vcto = item.DataVcto.isValid()
                                       ? QDateTime(item.DataVcto, antes.isValid() ? antes.time() : agora.time())
                                       : agora;
            // Saving a change also marks the entry as cleared, even if it was pending before.
            m_conexao.ExecSQL(
                QStringLiteral(R"(update "ITEMCC" set "DATAVCTO" = :vcto, "DESCRICAO" = :descricao, "VALOR" = )"
                               R"(:valor, "COMPENSACAO" = 'S', "OPERADOR" = :operador, "DATA_OPERADOR" = :agora )"
                               R"(where "CODITEMCC" = :c)"),
                {{QStringLiteral("vcto"), vcto},
                 {QStringLiteral("descricao"), item.Descricao.toUpper().left(500)},
                 {QStringLiteral("valor"), item.Valor.toString()},
                 {QStringLiteral("operador"), m_usuario.left(40)},
                 {QStringLiteral("agora"), agora},
                 {QStringLiteral("c"), chave}});
        } else {
            LancamentoConta l;
            l.CodCC = CodCC;
            l.Descricao = item.Descricao.toUpper();
            l.Valor = item.Valor;
            l.Compensado = true;
            l.Operador = m_usuario;
            l.DataVcto = item.DataVcto.isValid() ? QDateTime(item.DataVcto, agora.time()) : agora;
            chave = LancarConta(m_conexao, l);
        }
    });
    // Runs after the commit and with default arguments, so the last row becomes current, not
    // necessarily the saved one.
    ConsultarExtrato();
    return chave;
}

void ExtratoConta::ExcluirItens(const QList<int>& codigos) {
    // One transaction covers the whole list: if one delete fails, the earlier ones are undone.
    gravar([&] {
        for (int c : codigos)
            m_conexao.ExecSQL(QStringLiteral(R"(delete from "ITEMCC" where "CODITEMCC" = :c)"),
                              {{QStringLiteral("c"), c}});
    });
    ConsultarExtrato();
}

bool ExtratoConta::Compensar(int codItemCC, const std::function<bool(const QString&)>& confirmar) {
    const QString atual =
        m_conexao
            .ExecSQLScalar(QStringLiteral(R"(select "COMPENSACAO" from "ITEMCC" where "CODITEMCC" = :c)"),
                           {{QStringLiteral("c"), codItemCC}})
            .toString();
    // Ends the read before asking, so no transaction stays open while the operator decides.
    m_conexao.Rollback();
    // Any value other than "S", null included, counts as not cleared.
    const bool compensado = atual == QLatin1String("S");
    if (!confirmar(compensado ? QStringLiteral("Confirma extorno da compensação?")
                              : QStringLiteral("Confirma compensação?")))
        return false;
    gravar([&] {
        // Writes the opposite of the state read before the question, so the result is what the
        // operator confirmed.
        m_conexao.ExecSQL(QStringLiteral(R"(update "ITEMCC" set "COMPENSACAO" = :s, "OPERADOR" = :operador, )"
                                         R"("DATA_OPERADOR" = :agora where "CODITEMCC" = :c)"),
                          {{QStringLiteral("s"), compensado ? QStringLiteral("N") : QStringLiteral("S")},
                           {QStringLiteral("operador"), m_usuario.left(40)},
                           {QStringLiteral("agora"), QDateTime::currentDateTime()},
                           {QStringLiteral("c"), codItemCC}});
    });
    ConsultarExtrato();
    return true;
}

} // namespace talvex::finance
