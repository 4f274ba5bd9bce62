/*
 * Runs the cash register: sessions in MOVCAIXA are opened, closed and corrected, and their entries
 * in DESPCAIXA are saved, deleted, totalled and printed. Two queries feed the screen, and the
 * session row under the cursor decides which entries and totals are loaded. Writes do not rely on
 * that row's contents: they take its code, read the session again inside a transaction, commit,
 * and then reload the lists. The totals are members refilled by totaisDe, and the balance methods
 * combine them with the current session's opening amounts, so they agree only after the totals
 * were computed for that same session. The report text is built from this state and handed to the
 * receipt printer.
 */
#include "finance/caixa.h"

#include "components/ruve_pos_printer.h"
#include "finance/dao_desp_caixa.h"
#include "finance/dao_recebimentos.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::finance {

namespace {

// Period limits go to the DAO methods as text in this form. It keeps the milliseconds, so an entry
// made within the closing second is not lost by cutting the limit short.
const QString kFormatoData = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// A sum over no rows is null in SQL; it counts as zero here.
Currency dinheiro(const QVariant& v) {
    return v.isNull() ? Currency() : talvex::db::variantToCurrency(v, QStringLiteral("valor"));
}

// An invalid moment becomes a null that still carries the date-time type. An open session has no
// closing moment, and this is how that reaches the SQL.
QVariant quando(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
}

// A printer model of the ini file; a number outside the list is the plain-text model.
TRUVePosPrinterModelo modeloImpressora(int n) {
    // The range is tested before the cast, so a wrong number in the ini file cannot yield an enum
    // value outside the list.
    return n >= 0 && n <= int(TRUVePosPrinterModelo::ppExterno) ? TRUVePosPrinterModelo(n)
                                                                : TRUVePosPrinterModelo::ppTexto;
}

} // namespace

// Two decimals without thousands separators, for the narrow receipt: 1234.5 prints as 1234,50.
QString DuasCasas(const Currency& valor) {
    return FormatCurr(QStringLiteral("0.00"), valor, TFormatSettings::Brazil());
}

CabecalhoCaixa CabecalhoRelatorioCaixa(const TDataSet* e) {
    CabecalhoCaixa c;
    c.Rodape = QStringLiteral("Talvex - Gestão Empresarial - www.talvex.com.br");
    // Without an open company row the header carries the footer alone, and the report can still be
    // printed.
    if (!e || !e->Active() || e->IsEmpty())
        return c;
    auto campo = [e](const char* nome) {
        // A column missing from the data set reads as empty text, so data sets with fewer columns
        // are accepted.
        const TField* f = e->FindField(QString::fromLatin1(nome));
        return f ? f->AsString().trimmed() : QString();
    };
    // The trade name is preferred and the registered name takes its place when that one is blank.
    c.Nome = campo("NOMEFANT").isEmpty() ? campo("RAZAOSOC") : campo("NOMEFANT");
    QStringList endereco;
    // Blank parts are skipped so no stray commas appear: street "Rua A", no number and district
    // "Centro" give "Rua A, Centro". With city and state the line goes on as "Rua A, Centro -
    // Recife/PE".
    for (const QString& parte : {campo("LOGRADOURO"), campo("NUMERO"), campo("BAIRRO")})
        if (!parte.isEmpty())
            endereco << parte;
    c.Endereco = endereco.join(QStringLiteral(", "));
    if (!campo("CIDADE").isEmpty())
        c.Endereco += QStringLiteral(" - ") + campo("CIDADE") +
                      (campo("UF").isEmpty() ? QString() : QStringLiteral("/") + campo("UF"));
    if (!campo("TEL").isEmpty())
        c.Telefone = QStringLiteral("Fone: ") + campo("TEL");
    return c;
}

// dados.Ini must be set, as it is dereferenced here to read the register number. Both queries
// share the connection in dados, and the data sources point to queries owned by this object.
MovCaixa::MovCaixa(const ConsultasCaixa& dados, const QString& usuario, const QString& computador)
    : m_q(dados), m_usuario(usuario), m_computador(computador), m_nCaixa(NumeroCaixa(*dados.Ini)),
      m_sessoes(std::make_unique<TDBQuery>(dados.ZConnectionDB)),
      m_lancamentos(std::make_unique<TDBQuery>(dados.ZConnectionDB)),
      m_fonteSessoes(std::make_unique<TDataSource>(m_sessoes.get())),
      m_fonteLancamentos(std::make_unique<TDataSource>(m_lancamentos.get())) {}

MovCaixa::~MovCaixa() = default;

// The connection comes from outside and is shared, so a commit or rollback made here covers
// whatever else is pending on it.
TDBConnection& MovCaixa::Conexao() const {
    return *m_q.ZConnectionDB;
}

void MovCaixa::exigirCaixa() const {
    // Zero or less means this computer has no register number yet. Methods that change sessions or
    // entries call this first.
    if (m_nCaixa <= 0)
        throw EFinanceiro(QStringLiteral("Parametrize o número do caixa!"));
}

// The callback must do its checks and its writes together: row and advisory locks taken in it last
// until the commit or rollback below, and an exception from a check undoes the whole.
void MovCaixa::emTransacao(const std::function<void()>& trabalho) {
    try {
        trabalho();
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

void MovCaixa::DefinirNCaixa(int nCaixa) {
    // The ini file is written first, so if that fails the object keeps working on its former
    // register.
    DefinirNumeroCaixa(*m_q.Ini, nCaixa);
    m_nCaixa = nCaixa;
    Carregar();
}

void MovCaixa::Carregar(int codMov) {
    m_sessoes->Close();
    m_lancamentos->Close();
    // Without a register both lists stay closed, and Sessao then returns an empty session.
    if (m_nCaixa <= 0)
        return;
    // Newest first: a call without codMov leaves the cursor on the latest session.
    m_sessoes->SQL.SetText(
        QStringLiteral(R"(select * from "MOVCAIXA" where "N_CAIXA" = :caixa order by "CODMOV" desc)"));
    m_sessoes->ParamByName(QStringLiteral("caixa")).SetAsInteger(m_nCaixa);
    m_sessoes->Open();
    // After a write the cursor returns to the session worked on, which may not be the newest one.
    if (codMov > 0)
        m_sessoes->Locate(QStringLiteral("CODMOV"), codMov);
    // Comes after the positioning, because the entries are chosen by the session under the cursor.
    CarregarLancamentos();
}

// A snapshot of the row under the cursor, as it was when the list was loaded. With no row the
// default session is returned, and callers recognise it by a CodMov not above zero.
SessaoCaixa MovCaixa::Sessao() const {
    SessaoCaixa s;
    if (!m_sessoes->Active() || m_sessoes->IsEmpty())
        return s;
    const TDBQuery& q = *m_sessoes;
    s.CodMov = q.FieldByName(QStringLiteral("CODMOV")).AsInteger();
    s.NCaixa = q.FieldByName(QStringLiteral("N_CAIXA")).AsInteger();
    s.DataAb = q.FieldByName(QStringLiteral("DATAAB")).AsDateTime();
    // A null closing moment leaves DataFe invalid, which the rest of the code reads as a period
    // without an end.
    if (!q.FieldByName(QStringLiteral("DATAFE")).IsNull())
        s.DataFe = q.FieldByName(QStringLiteral("DATAFE")).AsDateTime();
    s.Status = q.FieldByName(QStringLiteral("STATUS")).AsString();
    s.TrocoIni = q.FieldByName(QStringLiteral("TROCOINI")).AsCurrency();
    s.SaldoInicialCheque = q.FieldByName(QStringLiteral("SALDO_INICIAL_CHEQUE")).AsCurrency();
    s.SaldoCaixa = q.FieldByName(QStringLiteral("SALDOCAIXA")).AsCurrency();
    return s;
}

// Reads the session from the database instead of the screen list, which another terminal may have
// outdated. With bloquear the row is locked until the transaction ends, so concurrent changes to
// it wait.
SessaoCaixa MovCaixa::lerSessao(int codMov, bool bloquear) {
    TDBQuery q(m_q.ZConnectionDB);
    q.SQL.SetText(QStringLiteral(R"(select * from "MOVCAIXA" where "CODMOV" = :mov)") +
                  (bloquear ? QStringLiteral(" for update") : QString()));
    q.ParamByName(QStringLiteral("mov")).SetAsInteger(codMov);
    q.Open();
    SessaoCaixa s;
    if (q.IsEmpty())
        return s;
    s.CodMov = codMov;
    s.NCaixa = q.FieldByName(QStringLiteral("N_CAIXA")).AsInteger();
    s.DataAb = q.FieldByName(QStringLiteral("DATAAB")).AsDateTime();
    if (!q.FieldByName(QStringLiteral("DATAFE")).IsNull())
        s.DataFe = q.FieldByName(QStringLiteral("DATAFE")).AsDateTime();
    s.Status = q.FieldByName(QStringLiteral("STATUS")).AsString();
    s.TrocoIni = q.FieldByName(QStringLiteral("TROCOINI")).AsCurrency();
    s.SaldoInicialCheque = q.FieldByName(QStringLiteral("SALDO_INICIAL_CHEQUE")).AsCurrency();
    s.SaldoCaixa = q.FieldByName(QStringLiteral("SALDOCAIXA")).AsCurrency();
    return s;
}

// The inner select sums all entries of the session and the outer one filters afterwards, so a
// search does not alter the balances shown. With opening amounts of 100 in cash and 50 in cheques,
// a credit of 30 gives 180 and a later debit of 20 gives 160. When neither sum is above zero the
// balance is null.
void MovCaixa::CarregarLancamentos() {
    m_lancamentos->Close();
    const SessaoCaixa s = Sessao();
    // With no session the totals are still reset, so the screen does not keep those of the session
    // shown before.
    if (s.CodMov <= 0) {
        totaisDe(s);
        return;
    }
    // The running balance runs over every entry of the session (peers of one moment share it); the period
    // and the search narrow the rows listed only.
    m_lancamentos->SQL.SetText(QStringLiteral(
        R"(select x.*, case when greatest(coalesce(x.creditos, 0), 0) > 0 or greatest(coalesce(x.debitos, 0), 0) > 0 )"
        R"(then m."TROCOINI" + m."SALDO_INICIAL_CHEQUE" + greatest(coalesce(x.creditos, 0), 0) - )"
        R"(greatest(coalesce(x.debitos, 0), 0) end as saldo from (select d.*, )"
        R"(sum(case when d."DC" = 'C' then d."VALOR" end) over w as creditos, )"
        R"(sum(case when d."DC" = 'D' then d."VALOR" end) over w as debitos from "DESPCAIXA" d )"
        R"(where d."CODMOV" = :mov and d."N_CAIXA" = :caixa window w as (order by d."DATA" range between )"
        R"(unbounded preceding and current row)) x join "MOVCAIXA" m on m."CODMOV" = x."CODMOV" )"
        R"(where upper(coalesce(x."DESCRICAO", '')) like :busca and x."DATA" >= :inicio and )"
        R"((cast(:fim as timestamp) is null or x."DATA" <= :fim) order by x."DATA", x."CODDESPCAIXA")"));
    m_lancamentos->ParamByName(QStringLiteral("mov")).SetAsInteger(s.CodMov);
    m_lancamentos->ParamByName(QStringLiteral("caixa")).SetAsInteger(s.NCaixa);
    // The search text is put in capitals because the SQL compares it with the description in
    // capitals. An empty search gives "%%", which also lists entries without a description, since
    // the SQL turns null into empty text.
    m_lancamentos->ParamByName(QStringLiteral("busca"))
        .SetAsString(QLatin1Char('%') + Busca.toUpper() + QLatin1Char('%'));
    m_lancamentos->ParamByName(QStringLiteral("inicio")).SetAsDateTime(s.DataAb);
    // Null while the session is open; the SQL then applies no upper limit.
    m_lancamentos->ParamByName(QStringLiteral("fim")).SetValue(quando(s.DataFe));
    m_lancamentos->Open();
    // The entries run from oldest to newest, so the cursor ends on the latest one with its running
    // balance.
    m_lancamentos->Last();
    totaisDe(s);
}

void MovCaixa::AtualizarTotais() {
    totaisDe(Sessao());
}

// Takes the session as a parameter because AbrirCaixa and FecharCaixa total a session that may
// differ from the row on the screen. The results replace the member totals, whichever session was
// given.
void MovCaixa::totaisDe(const SessaoCaixa& s) {
    // Cleared before the early return and before the sums, as the loops below add to these
    // members.
    VDinheiroCredito = VDinheiroDebito = VChequeCredito = VChequeDebito = Currency();
    VCartaoDebito = VCartaoCredito = VDigital = Currency();
    if (s.CodMov <= 0)
        return;
    TModeloDAODespCaixa(*m_q.ZQDespCaixa)
        .Consultar(QString::number(s.CodMov), QString::number(s.NCaixa), s.DataAb.toString(kFormatoData),
                   s.DataFe.isValid() ? s.DataFe.toString(kFormatoData) : QString());
    // Consultar leaves its result in the shared query ZQDespCaixa, so this loop must finish before
    // anything else uses that query.
    TDBQuery& t = *m_q.ZQDespCaixa;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString dc = t.FieldByName(QStringLiteral("DC")).AsString();
        const QString tipo = t.FieldByName(QStringLiteral("TIPOPAGTO")).AsString();
        const Currency din = dinheiro(t.FieldByName(QStringLiteral("vTotalDinheiro")).Value());
        const Currency ch = dinheiro(t.FieldByName(QStringLiteral("vTotalCheque")).Value());
        const bool credito = dc == QLatin1String("C");
        // A row that is neither credit nor debit is skipped; without this test it would fall to
        // the debit side.
        if (!credito && dc != QLatin1String("D"))
            continue;
        // The payment type selects which total column counts and credito which side gets it: a "C"
        // row of type CHEQUE adds its vTotalCheque to VChequeCredito.
        if (tipo == QLatin1String("DINHEIRO"))
            (credito ? VDinheiroCredito : VDinheiroDebito) += din;
        else if (tipo == QLatin1String("CHEQUE"))
            (credito ? VChequeCredito : VChequeDebito) += ch;
    }
    // Card and digital receipts of every register within the period: shown, never in the session balances.
    TModeloDAORecebimentos(ConsultasRecebimentos{m_q.Ini, m_q.ZConnectionDB, nullptr, m_q.ZQuery})
        .SomarRecebimento(s.DataAb.toString(kFormatoData),
                          s.DataFe.isValid() ? s.DataFe.toString(kFormatoData) : QString(),
                          TTipoPagto::tpTodos, TFormaPagto::fpTodos, TSituacaoParcela::stQuitado,
                          TClassificaData::cdPagamento, QString());
    // As above, the DAO's result is read from the shared query it was given, here ZQuery.
    TDBQuery& r = *m_q.ZQuery;
    for (r.First(); !r.Eof(); r.Next()) {
        const QString tipo = r.FieldByName(QStringLiteral("TIPOPAGTO")).AsString();
        const Currency total = r.FieldByName(QStringLiteral("vTotal")).AsCurrency();
        // These totals are assigned, not added, so the rows of type INTEGRADO have to wait for the
        // second pass.
        if (tipo == QLatin1String("CARTAO DEBITO"))
            VCartaoDebito = total;
        else if (tipo == QLatin1String("CARTAO CREDITO"))
            VCartaoCredito = total;
        else if (tipo == QLatin1String("DIGITAL"))
            VDigital = total;
    }
    // The order of the rows does not matter thanks to this separate pass. With an INTEGRADO row
    // holding 40 of debit card and a CARTAO DEBITO row of 100, the result is 140; in a single pass
    // an INTEGRADO row read first would be overwritten by the 100.
    for (r.First(); !r.Eof(); r.Next())
        if (r.FieldByName(QStringLiteral("TIPOPAGTO")).AsString() == QLatin1String("INTEGRADO")) {
            VCartaoDebito += r.FieldByName(QStringLiteral("vCartaoDebito")).AsCurrency();
            VCartaoCredito += r.FieldByName(QStringLiteral("vCartaoCredito")).AsCurrency();
        }
}

Currency MovCaixa::SaldoDinheiro() const {
    // Opening cash of 100, credits of 250 and debits of 80 give 270. The opening amount comes from
    // the row under the cursor, the rest from the last totaisDe.
    return Sessao().TrocoIni + VDinheiroCredito - VDinheiroDebito;
}
Currency MovCaixa::SaldoCheque() const {
    // The cheque side is kept apart from the cash because the next session receives the two as
    // separate opening amounts.
    return Sessao().SaldoInicialCheque + VChequeCredito - VChequeDebito;
}
Currency MovCaixa::SaldoCaixaTotal() const {
    // Equals SaldoDinheiro plus SaldoCheque; card and digital receipts stay out.
    const SessaoCaixa s = Sessao();
    return s.SaldoInicialCheque + s.TrocoIni + VDinheiroCredito + VChequeCredito - VDinheiroDebito -
           VChequeDebito;
}

void MovCaixa::AbrirCaixa() {
    exigirCaixa();
    int nova = 0;
    emTransacao([&] {
        // One opening of a register at a time; the check reads the database, not the list on the screen.
        Conexao().ExecSQLScalar(QStringLiteral("select pg_advisory_xact_lock(3901, :caixa)"),
                                {{QStringLiteral("caixa"), m_nCaixa}});
        // Read after the advisory lock, which lasts until the transaction ends: a terminal that
        // waited for it finds the session the other one has just committed. For a register without
        // sessions max is null, which becomes 0.
        const int ultima = Conexao()
                               .ExecSQLScalar(QStringLiteral(R"(select max("CODMOV") from "MOVCAIXA" where )"
                                                             R"("N_CAIXA" = :caixa)"),
                                              {{QStringLiteral("caixa"), m_nCaixa}})
                               .toInt();
        // Both stay zero for the first session of a register.
        Currency dinheiroInicial, chequeInicial;
        if (ultima > 0) {
            const SessaoCaixa s = lerSessao(ultima, false);
            if (s.Aberta())
                throw EFinanceiro(QStringLiteral("O caixa está ABERTO!!!"));
            // The carried amounts are worked out again from the entries, as SALDOCAIXA holds one
            // sum and cannot be split into cash and cheques. The member totals now describe the
            // previous session, until Carregar below refills them.
            totaisDe(s);
            // A session that opened with 100 in cash and had 250 of credits and 80 of debits hands
            // 270 to the new one.
            dinheiroInicial = s.TrocoIni + VDinheiroCredito - VDinheiroDebito;
            chequeInicial = s.SaldoInicialCheque + VChequeCredito - VChequeDebito;
        }
        const QDateTime agora = QDateTime::currentDateTime();
        // The insert returns the generated CODMOV, which leads Carregar to the new row. The
        // amounts are bound as decimal text, so they do not pass through a binary floating-point
        // value.
        nova =
            Conexao()
                .ExecSQLScalar(
                    QStringLiteral(
                        R"(insert into "MOVCAIXA" ("DATAAB", "SALDOCAIXA", "STATUS", "TROCOINI", )"
                        R"("SALDO_INICIAL_CHEQUE", "N_CAIXA", "OPERADOR", "DATA_OPERADOR") values (:agora, 0, )"
                        R"('ABERTO', :troco, :cheque, :caixa, :operador, :agora) returning "CODMOV")"),
                    {{QStringLiteral("agora"), agora},
                     {QStringLiteral("troco"), dinheiroInicial.toString()},
                     {QStringLiteral("cheque"), chequeInicial.toString()},
                     {QStringLiteral("caixa"), m_nCaixa},
                     {QStringLiteral("operador"), m_usuario.left(40)}})
                .toInt();
    });
    // Outside the transaction, once the commit has succeeded; after a failure the exception skips
    // it and the lists stay as they were.
    Carregar(nova);
}

void MovCaixa::FecharCaixa() {
    exigirCaixa();
    // The screen supplies the code alone. Whether the session is still open is decided on the
    // locked row read below.
    const int codMov = Sessao().CodMov;
    emTransacao([&] {
        // The lock makes a second closing wait; it then reads the committed status and is refused.
        const SessaoCaixa s = lerSessao(codMov, true);
        if (!s.Aberta())
            throw EFinanceiro(QStringLiteral("O caixa está FECHADO!"));
        // The closing moment is not before any entry already in the session (terminals' clocks differ).
        const QDateTime fim =
            Conexao()
                .ExecSQLScalar(
                    QStringLiteral(R"(select greatest(cast(:agora as timestamp), max("DATA")) from )"
                                   R"("DESPCAIXA" where "CODMOV" = :mov and "N_CAIXA" = :caixa)"),
                    {{QStringLiteral("agora"), QDateTime::currentDateTime()},
                     {QStringLiteral("mov"), codMov},
                     {QStringLiteral("caixa"), s.NCaixa}})
                .toDateTime();
        // The totals need the closing moment as their upper limit, though it is not stored yet, so
        // a copy of the session carries it. With the local clock at 18:00 and the last entry at
        // 18:02, fim is 18:02 and that entry is counted. In a session without entries greatest
        // skips the null and fim is the local clock.
        SessaoCaixa fechada = s;
        fechada.DataFe = fim;
        totaisDe(fechada);
        // Computed from the locked session rather than with SaldoCaixaTotal, which would take the
        // opening amounts from the screen row.
        const Currency saldo = s.SaldoInicialCheque + s.TrocoIni + VDinheiroCredito + VChequeCredito -
                               VDinheiroDebito - VChequeDebito;
        // Balance, closing moment and status go in one update, so no session is marked closed
        // without its balance.
        Conexao().ExecSQL(
            QStringLiteral(
                R"(update "MOVCAIXA" set "OPERADOR" = :operador, "DATA_OPERADOR" = :agora, )"
                R"("DATAFE" = :fim, "SALDOCAIXA" = :saldo, "STATUS" = 'FECHADO' where "CODMOV" = :mov)"),
            {{QStringLiteral("operador"), m_usuario.left(40)},
             {QStringLiteral("agora"), QDateTime::currentDateTime()},
             {QStringLiteral("fim"), fim},
             {QStringLiteral("saldo"), saldo.toString()},
             {QStringLiteral("mov"), codMov}});
    });
    Carregar(codMov);
}

void MovCaixa::AlterarCaixa(const QDateTime& dataAb, const QDateTime& dataFe, const QString& status,
                            const QString& trocoIni, const Currency& saldoInicialCheque) {
    exigirCaixa();
    // The opening cash arrives as typed text. It is checked before any database work, as are the
    // status and the opening date.
    if (trocoIni.trimmed().isEmpty())
        throw EFinanceiro(QStringLiteral("Informe o valor do troco inicial!!!"));
    // The status is compared after trimming and capitals, so " aberto " is accepted and stored as
    // ABERTO.
    const QString st = status.trimmed().toUpper();
    if (st != QLatin1String("ABERTO") && st != QLatin1String("FECHADO"))
        throw EFinanceiro(QStringLiteral("Informe o status ABERTO ou FECHADO!"));
    if (!dataAb.isValid())
        throw EFinanceiro(QStringLiteral("Informe uma data de abertura válida!"));
    bool ok = false;
    // Converts Brazilian notation. The points go first and the comma becomes a point after that:
    // "1.234,56" turns into "1234.56". In the reverse order the new decimal point would be removed
    // too, giving 123456.
    QString t = trocoIni.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    const double troco = t.toDouble(&ok);
    if (!ok)
        throw EFinanceiro(QStringLiteral("'%1' não é um valor válido para o troco inicial!").arg(trocoIni));
    const int codMov = Sessao().CodMov;
    emTransacao([&] {
        // Called for the row lock alone, so its result is not used. A closing or another
        // correction of the same session waits until this one commits.
        lerSessao(codMov, true);
        // An invalid dataFe is written as null, which is how a session without a closing moment is
        // stored.
        Conexao().ExecSQL(
            QStringLiteral(
                R"(update "MOVCAIXA" set "DATAAB" = :ab, "DATAFE" = :fe, "STATUS" = :st, )"
                R"("TROCOINI" = :troco, "SALDO_INICIAL_CHEQUE" = :cheque, "OPERADOR" = :operador, )"
                R"("DATA_OPERADOR" = :agora where "CODMOV" = :mov)"),
            {{QStringLiteral("ab"), dataAb},
             {QStringLiteral("fe"), quando(dataFe)},
             {QStringLiteral("st"), st},
             {QStringLiteral("troco"), Currency(troco).toString()},
             {QStringLiteral("cheque"), saldoInicialCheque.toString()},
             {QStringLiteral("operador"), m_usuario.left(40)},
             {QStringLiteral("agora"), QDateTime::currentDateTime()},
             {QStringLiteral("mov"), codMov}});
    });
    Carregar(codMov);
}

// CodDespCaixa decides the write: above zero that entry is updated, otherwise a new one is
// inserted. Returns the key of the entry either way.
int MovCaixa::SalvarLancamento(const LancamentoDigitado& l) {
    exigirCaixa();
    // The running balance and the totals recognise just these two letters; an entry with another
    // one would be listed but not counted.
    if (l.DC != QLatin1String("D") && l.DC != QLatin1String("C"))
        throw EFinanceiro(QStringLiteral("Informe D para débito ou C para crédito!"));
    if (l.TipoPagto.isEmpty())
        throw EFinanceiro(QStringLiteral("Informe o Tipo de Pagamento: DINHEIRO ou CHEQUE!"));
    if (!l.Data.isValid())
        throw EFinanceiro(QStringLiteral("Informe uma data válida para o lançamento!"));
    const int codMov = Sessao().CodMov;
    int chave = l.CodDespCaixa;
    emTransacao([&] {
        // The number of the register comes from the stored session, so the open-session test below
        // concerns that session's own register.
        const SessaoCaixa s = lerSessao(codMov, false);
        // Locked for share as every posting does: a closing waits for this entry, or this entry for it.
        if (s.CodMov <= 0 || SessaoAberta(Conexao(), s.NCaixa) != s.CodMov)
            throw EFinanceiro(QStringLiteral("Caixa deve estar ABERTO!"));
        // The operator gives a date without a time. A new entry takes the current time; an edited
        // one gets its stored time back further down, so correcting its text does not move it
        // within the day or change the order of the running balance.
        QTime hora = QTime::currentTime();
        if (chave > 0) {
            const QVariant antes = Conexao().ExecSQLScalar(
                QStringLiteral(
                    R"(select "DATA" from "DESPCAIXA" where "CODDESPCAIXA" = :c and "CODMOV" = :mov)"),
                {{QStringLiteral("c"), chave}, {QStringLiteral("mov"), codMov}});
            // An invalid result means no row with this key in this session: the entry was deleted
            // meanwhile or belongs to another session.
            if (!antes.isValid())
                throw EFinanceiro(QStringLiteral("Lançamento não encontrado no caixa!"));
            if (antes.toDateTime().isValid())
                hora = antes.toDateTime().time();
        }
        const QDateTime data(l.Data, hora);
        // Date and time are compared together. In a session opened at 14:00, an entry dated that
        // same day with the time 13:50 is refused. An entry before the opening would fall outside
        // the period that the list and the totals read.
        if (data < s.DataAb)
            throw EFinanceiro(QStringLiteral("A data do lançamento deve estar dentro do período do caixa, a "
                                             "partir de %1!")
                                  .arg(s.DataAb.toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
        // One set of values serves both statements; "c" is the key of the entry and appears in the
        // update alone.
        const QVariantMap p{{QStringLiteral("data"), data},
                            {QStringLiteral("descricao"), l.Descricao.toUpper().left(500)},
                            {QStringLiteral("tipo"), l.TipoPagto.toUpper().left(50)},
                            {QStringLiteral("dc"), l.DC},
                            {QStringLiteral("valor"), l.Valor.toString()},
                            {QStringLiteral("operador"), m_usuario.left(40)},
                            {QStringLiteral("agora"), QDateTime::currentDateTime()},
                            {QStringLiteral("mov"), codMov},
                            {QStringLiteral("caixa"), s.NCaixa},
                            {QStringLiteral("c"), chave}};
        // The update repeats session and register in its condition, so a key from elsewhere
        // changes no row.
        if (chave > 0)
            Conexao().ExecSQL(
                QStringLiteral(
                    R"(update "DESPCAIXA" set "DATA" = :data, "DESCRICAO" = :descricao, "TIPOPAGTO" = )"
                    R"(:tipo, "DC" = :dc, "VALOR" = :valor, "OPERADOR" = :operador, "DATA_OPERADOR" = )"
                    R"(:agora where "CODDESPCAIXA" = :c and "CODMOV" = :mov and "N_CAIXA" = :caixa)"),
                p);
        else
            chave = Conexao()
                        .ExecSQLScalar(
                            QStringLiteral(
                                R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", "DATA", "DESCRICAO", )"
                                R"("TIPOPAGTO", "DC", "VALOR", "OPERADOR", "DATA_OPERADOR") values )"
                                R"((:mov, :caixa, :data, :descricao, :tipo, :dc, :valor, :operador, )"
                                R"(:agora) returning "CODDESPCAIXA")"),
                            p)
                        .toInt();
    });
    CarregarLancamentos();
    // CarregarLancamentos leaves the cursor on the last entry; this moves it to the saved one,
    // provided the current search lists it.
    m_lancamentos->Locate(QStringLiteral("CODDESPCAIXA"), chave);
    return chave;
}

// The entry is copied to the LOG table and then removed, both in one transaction: a failed delete
// leaves no log row, and no delete is committed without one.
void MovCaixa::ExcluirLancamento(int codDespCaixa) {
    exigirCaixa();
    const int codMov = Sessao().CodMov;
    emTransacao([&] {
        // Same test as in SalvarLancamento: entries of a closed session cannot be removed, since
        // its stored balance already includes them.
        const SessaoCaixa s = lerSessao(codMov, false);
        if (s.CodMov <= 0 || SessaoAberta(Conexao(), s.NCaixa) != s.CodMov)
            throw EFinanceiro(QStringLiteral("Caixa deve estar ABERTO!"));
        TDBQuery q(m_q.ZConnectionDB);
        q.SQL.SetText(
            QStringLiteral(R"(select * from "DESPCAIXA" where "CODDESPCAIXA" = :c and "CODMOV" = :mov)"));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(codDespCaixa);
        q.ParamByName(QStringLiteral("mov")).SetAsInteger(codMov);
        // Read before the delete for two reasons: the log needs the values, and the condition on
        // the session refuses an entry of another one.
        q.Open();
        if (q.IsEmpty())
            throw EFinanceiro(QStringLiteral("Lançamento não encontrado no caixa!"));
        const TFormatSettings& fs = TFormatSettings::Brazil();
        // Joins the values with spaces in a fixed order, for example "... 10:15:00 LUZ 150 D
        // DINHEIRO 42", where 42 is the session.
        const QString texto =
            QStringList{FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                       q.FieldByName(QStringLiteral("DATA")).AsDateTime(), fs),
                        q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                        CurrToStr(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), fs),
                        q.FieldByName(QStringLiteral("DC")).AsString(),
                        q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString(),
                        QString::number(codMov)}
                .join(u' ');
        Conexao().ExecSQL(
            QStringLiteral(R"(insert into "LOG" ("USUARIO", "DATA", "OPERACAO", "TABELA", "TEXTO") )"
                           R"(values (:usuario, :data, 'D', 'DESPCAIXA', :texto))"),
            {{QStringLiteral("usuario"), (m_usuario + QStringLiteral(" - ") + m_computador).left(100)},
             {QStringLiteral("data"), QDateTime::currentDateTime()},
             {QStringLiteral("texto"), texto}});
        // The key is enough here, as the select above has already tied it to this session.
        Conexao().ExecSQL(QStringLiteral(R"(delete from "DESPCAIXA" where "CODDESPCAIXA" = :c)"),
                          {{QStringLiteral("c"), codDespCaixa}});
    });
    CarregarLancamentos();
}

// Builds the whole receipt as one text in which the printer's markup travels with the data. It
// works on the lists and totals in memory and queries nothing, so they must be loaded for the
// session to be printed.
QString MovCaixa::TextoRelatorioNaoFiscal(const CabecalhoCaixa& c, const QDate& hoje) const {
    const SessaoCaixa s = Sessao();
    QString t;
    t += QStringLiteral("</fn></ce><n><e>") + c.Nome + QStringLiteral("</n></e>\n</fn>") + c.Endereco +
         QLatin1Char('\n') + c.Telefone + QStringLiteral("\n\n");
    // The period printed runs to the day passed in hoje, not to the closing moment of the session.
    t += QStringLiteral("</fn><n>RELATÓRIO DE CAIXA</n>\nPeríodo: ") +
         s.DataAb.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   até   ") +
         hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n\n");
    t += QStringLiteral("<n>VALOR   D/C  SALDO\nDESCRIÇÃO\n");
    // Prints the rows currently listed, so an active search narrows them, while the totals further
    // down still cover the whole session.
    TDBQuery& l = *m_lancamentos;
    if (l.Active()) {
        // The loop moves the cursor of the query that the screen shows; the record number is kept
        // so the operator's position can be restored.
        const int atual = l.RecNo();
        for (l.First(); !l.Eof(); l.Next()) {
            // The balance can be null, as the list's SQL allows; its place is then left blank
            // instead of showing 0,00.
            const TField& saldo = l.FieldByName(QStringLiteral("saldo"));
            t += QStringLiteral("</fn>") + DuasCasas(l.FieldByName(QStringLiteral("VALOR")).AsCurrency()) +
                 QStringLiteral("  ") + l.FieldByName(QStringLiteral("DC")).AsString() +
                 QStringLiteral("  ") + (saldo.IsNull() ? QString() : DuasCasas(saldo.AsCurrency())) +
                 QLatin1Char('\n') + l.FieldByName(QStringLiteral("DESCRICAO")).AsString() +
                 QLatin1Char('\n');
        }
        if (atual > 0)
            l.SetRecNo(atual);
    }
    t += QStringLiteral("<n><e>Saldo Inicial Dinheiro: ") + DuasCasas(s.TrocoIni) + QLatin1Char('\n');
    t += QStringLiteral("Saldo Inicial Cheque: ") + DuasCasas(s.SaldoInicialCheque) + QLatin1Char('\n');
    // Cash and cheques together, matching the balances below. Card and digital receipts do not
    // appear in this report.
    t +=
        QStringLiteral("Total Créditos: ") + DuasCasas(VDinheiroCredito + VChequeCredito) + QLatin1Char('\n');
    t += QStringLiteral("Total Débitos: ") + DuasCasas(VDinheiroDebito + VChequeDebito) + QLatin1Char('\n');
    t += QStringLiteral("Saldo Final Dinheiro: ") + DuasCasas(SaldoDinheiro()) + QLatin1Char('\n');
    t += QStringLiteral("Saldo Final Cheque: ") + DuasCasas(SaldoCheque()) + QLatin1Char('\n');
    // The one amount with thousands separators: the quoted part of the format is printed as it
    // stands, so 1234.5 gives "R$ 1.234,50".
    t += QStringLiteral("Saldo Total: ") +
         FormatCurr(QStringLiteral("\"R$ \"#,##0.00"), SaldoCaixaTotal(), TFormatSettings::Brazil()) +
         QStringLiteral("\n\n\n");
    t += QStringLiteral(
             "</fn>__________________________________________________\nAssinatura do Responsável\n") +
         c.Rodape + QStringLiteral("\n\n");
    return t;
}

void ImprimirNaoFiscal(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QString& texto) {
    // A printer still active from an earlier use is switched off before its model changes. This
    // also covers an earlier print that an exception cut short before its last Desativar.
    if (impressora.Ativo())
        impressora.Desativar();
    // The logo goes out as a job of its own because the ini file gives it a separate model
    // setting; the printer is switched off and on again between that job and the text.
    impressora.SetModelo(
        modeloImpressora(ini.ReadInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), 4)));
    impressora.Ativar();
    // The two key codes from the printer's logo settings are sent as characters between the
    // markup, so they select the logo without being printed as numbers.
    impressora.Imprimir(QStringLiteral("</zera></ce>") + QChar(impressora.ConfigLogo.KeyCode1) +
                        QChar(impressora.ConfigLogo.KeyCode2) + QStringLiteral("</logo>"));
    impressora.Desativar();
    impressora.SetModelo(
        modeloImpressora(ini.ReadInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1)));
    impressora.Ativar();
    impressora.Imprimir(texto, false, true, true, 1);
    // The paper is cut after the text, so logo and report come out on one strip.
    impressora.CortarPapel(true);
    impressora.Desativar();
}

void MovCaixa::ImprimirCaixaNaoFiscal(TRUVePosPrinter& impressora, const CabecalhoCaixa& cabecalho,
                                      const QDate& hoje) {
    // The report text is complete before the printer is touched, so an error while building it
    // leaves the printer as it was.
    ImprimirNaoFiscal(impressora, *m_q.Ini, TextoRelatorioNaoFiscal(cabecalho, hoje));
}

} // namespace talvex::finance
