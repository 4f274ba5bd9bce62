/*
 * Posts, reverses and numbers the cash and bank movements tied to a sale, service, purchase or
 * loose receipt or expense. A cash entry goes from the terminal's register number to its open
 * session and then into "DESPCAIXA"; a bank entry goes straight into "ITEMCC". ColunaOrigem names
 * the column that ties a movement to its document, and since posting and reversing both use it,
 * EstornarMovimentos finds what the posting functions wrote. Except for ReabrirParcelaPaga, which
 * runs its own transaction, the functions work in the caller's, and the locks they take last only
 * as long as that transaction.
 */
#include "finance/movimentos.h"

#include "finance/finance_exceptions.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace talvex::finance {

// Derives from EFinanceiro, so a handler for that type catches it too, while a caller can still
// treat a closed register separately.
ECaixaFechado::ECaixaFechado() : EFinanceiro(QStringLiteral("Caixa FECHADO, efetue a abertura do caixa!")) {}

// Changing a column here would leave the movements already posted under the old one out of reach
// of EstornarMovimentos.
QString ColunaOrigem(TOrigemMovimento origem) {
    switch (origem) {
    case TOrigemMovimento::omVenda:
        return QStringLiteral("CODVENDA");
    case TOrigemMovimento::omServico:
        return QStringLiteral("CODSERV");
    case TOrigemMovimento::omRecAvulso:
        return QStringLiteral("CODREC_AVULSO");
    case TOrigemMovimento::omCompra:
        return QStringLiteral("CODCOMPRA");
    case TOrigemMovimento::omPagAvulso:
        return QStringLiteral("CODPAG_AVULSO");
    }
    return QStringLiteral("CODVENDA");
}

QString RotuloOrigem(TOrigemMovimento origem) {
    switch (origem) {
    case TOrigemMovimento::omVenda:
        return QStringLiteral("Saída: ");
    case TOrigemMovimento::omServico:
        return QStringLiteral("Serviço: ");
    case TOrigemMovimento::omRecAvulso:
        return QStringLiteral("Receita: ");
    case TOrigemMovimento::omCompra:
        return QStringLiteral("Entrada: ");
    case TOrigemMovimento::omPagAvulso:
        return QStringLiteral("Despesa: ");
    }
    return QString();
}

namespace {

// True for the origins that bring money in; it decides which cheque table a reversal clears.
bool receber(TOrigemMovimento o) {
    return o == TOrigemMovimento::omVenda || o == TOrigemMovimento::omServico ||
           o == TOrigemMovimento::omRecAvulso;
}

// Zero or less becomes a NULL that still has the type int, so an entry without a document or
// instalment stores no code instead of 0.
QVariant codigoOuNulo(int codigo) {
    return codigo > 0 ? QVariant(codigo) : QVariant(QMetaType::fromType<int>());
}

// A table or column name of this schema: upper-case letters, digits and underscores.
QString identificador(const QString& nome) {
    // Names cannot be bound as parameters, so they are checked before they enter the SQL text. The
    // limit of 63 characters is PostgreSQL's own for identifiers. The quotes added below make the
    // name case-sensitive: "CODCC" and "codcc" are different columns.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!valido.match(nome).hasMatch())
        throw EFinanceiro(QStringLiteral("Nome de tabela ou coluna inválido: %1").arg(nome));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

} // namespace

int NumeroCaixa(TCustomIniFile& ini) {
    bool ok = false;
    // Read as text so that "abc" or "2.5" fails the conversion and counts as no register, while "
    // 3 " is trimmed and gives 3.
    const int n =
        ini.ReadString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QString()).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

void DefinirNumeroCaixa(TCustomIniFile& ini, int nCaixa) {
    // Refused before anything is written, because NumeroCaixa would read such a number back as no
    // register.
    if (nCaixa <= 0)
        throw EFinanceiro(QStringLiteral("Informe um número de caixa maior que zero!"));
    ini.WriteInteger(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), nCaixa);
    ini.UpdateFile();
}

QString AvisoCaixaFechado(int nCaixa) {
    if (nCaixa <= 0)
        return QStringLiteral(
            "Caixa FECHADO\rEste terminal não tem número de caixa: em Financeiro › Caixa, "
            "informe o \"Nº do Caixa\", clique em \"Definir\" e depois em \"Abrir Caixa...\".");
    return QStringLiteral("Caixa FECHADO\rAbra o caixa %1 em Financeiro › Caixa, botão \"Abrir Caixa...\".")
        .arg(nCaixa);
}

int SessaoAberta(TDBConnection& conexao, int nCaixa) {
    if (nCaixa <= 0)
        return 0;
    // Share locks do not block each other, so several entries can be posted into one session at
    // once; only a change to the session row has to wait. Should a register have more than one
    // open session, the lowest "CODMOV" is taken.
    return conexao
        .ExecSQLScalar(QStringLiteral(R"(select "CODMOV" from "MOVCAIXA" where "STATUS" = 'ABERTO' and )"
                                      R"("N_CAIXA" = :caixa order by "CODMOV" limit 1 for share)"),
                       {{QStringLiteral("caixa"), nCaixa}})
        .toInt();
}

int LancarCaixaNaSessao(TDBConnection& conexao, int codMov, int nCaixa, const LancamentoCaixa& l) {
    // SessaoAberta returns 0 when nothing is open, so its result can be passed in unchecked and
    // ends here as the closed-register error.
    if (codMov <= 0)
        throw ECaixaFechado();
    if (l.DC != QLatin1String("C") && l.DC != QLatin1String("D"))
        throw EFinanceiro(QStringLiteral("Lançamento de caixa sem débito ou crédito!"));
    // Taken once, so "DATA" and "DATA_OPERADOR" are identical when the entry brings no date.
    const QDateTime agora = QDateTime::currentDateTime();
    // Only the origin's own column is named in the insert. A service with Codigo 12 and Parcela 0
    // stores "CODSERV" 12 and a NULL "PARCELA"; the description is cut to 500 characters and the
    // operator to 40.
    const QString coluna = identificador(ColunaOrigem(l.Origem));
    return conexao
        .ExecSQLScalar(
            QStringLiteral(
                R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", %1, "DC", "PARCELA", "DATA", )"
                R"("DESCRICAO", "VALOR", "TIPOPAGTO", "OPERADOR", "DATA_OPERADOR") values (:codmov, )"
                R"(:caixa, :origem, :dc, :parcela, :data, :descricao, :valor, :tipo, :operador, )"
                R"(:dataoperador) returning "CODDESPCAIXA")")
                .arg(coluna),
            {{QStringLiteral("codmov"), codMov},
             {QStringLiteral("caixa"), nCaixa},
             {QStringLiteral("origem"), codigoOuNulo(l.Codigo)},
             {QStringLiteral("dc"), l.DC},
             {QStringLiteral("parcela"), codigoOuNulo(l.Parcela)},
             {QStringLiteral("data"), l.Data.isValid() ? l.Data : agora},
             {QStringLiteral("descricao"), l.Descricao.left(500)},
             {QStringLiteral("valor"), l.Valor.toString()},
             {QStringLiteral("tipo"), l.TipoPagto},
             {QStringLiteral("operador"), l.Operador.left(40)},
             {QStringLiteral("dataoperador"), agora}})
        .toInt();
}

// Needs an open transaction around it: the share lock taken by SessaoAberta must still hold when
// the row is inserted, or the session could be closed in between.
int LancarCaixa(TDBConnection& conexao, TCustomIniFile& ini, const LancamentoCaixa& lancamento) {
    const int nCaixa = NumeroCaixa(ini);
    return LancarCaixaNaSessao(conexao, SessaoAberta(conexao, nCaixa), nCaixa, lancamento);
}

// Unlike the cash entry, "PARCELA" is stored as given, so 0 stays 0. The two default dates differ
// as well: the issue date falls back to today at midnight, the due date to the current moment.
int LancarConta(TDBConnection& conexao, const LancamentoConta& l) {
    if (l.CodCC <= 0)
        throw EFinanceiro(QStringLiteral("Informe a conta bancária do lançamento!"));
    const QDateTime agora = QDateTime::currentDateTime();
    const QString coluna = identificador(ColunaOrigem(l.Origem));
    return conexao
        .ExecSQLScalar(
            QStringLiteral(
                R"(insert into "ITEMCC" ("CODCC", %1, "PARCELA", "CODFORN", "CODCHEQUE", "DATAEMISSAO", )"
                R"("DATAVCTO", "DESCRICAO", "VALOR", "COMPENSACAO", "OPERADOR", "DATA_OPERADOR") )"
                R"(values (:cc, :origem, :parcela, :forn, :cheque, :emissao, :vcto, :descricao, :valor, )"
                R"(:compensacao, :operador, :agora) returning "CODITEMCC")")
                .arg(coluna),
            {{QStringLiteral("cc"), l.CodCC},
             {QStringLiteral("origem"), codigoOuNulo(l.Codigo)},
             {QStringLiteral("parcela"), l.Parcela},
             {QStringLiteral("forn"), codigoOuNulo(l.CodForn)},
             {QStringLiteral("cheque"), codigoOuNulo(l.CodCheque)},
             {QStringLiteral("emissao"),
              l.DataEmissao.isValid() ? l.DataEmissao : QDateTime(agora.date(), QTime(0, 0))},
             {QStringLiteral("vcto"), l.DataVcto.isValid() ? l.DataVcto : agora},
             {QStringLiteral("descricao"), l.Descricao.left(500)},
             {QStringLiteral("valor"), l.Valor.toString()},
             {QStringLiteral("compensacao"), l.Compensado ? QStringLiteral("S") : QStringLiteral("N")},
             {QStringLiteral("operador"), l.Operador.left(40)},
             {QStringLiteral("agora"), agora}})
        .toInt();
}

// The same condition runs against three tables, so each must have the origin column and "PARCELA".
// For omCompra, code 15 and instalment 2, rows with "CODCOMPRA" 15 and "PARCELA" 2 go from
// "ITEMCC", "DESPCAIXA" and "CHCONTPAGARCLIENTE".
void EstornarMovimentos(TDBConnection& conexao, TOrigemMovimento origem, int codigo, int parcela) {
    const QString coluna = identificador(ColunaOrigem(origem));
    const QString cheques =
        receber(origem) ? QStringLiteral("CHCONTRECEBERCLIENTE") : QStringLiteral("CHCONTPAGARCLIENTE");
    QString condicao = QStringLiteral(" where %1 = :codigo").arg(coluna);
    QVariantMap p{{QStringLiteral("codigo"), codigo}};
    if (parcela > 0) {
        condicao += QStringLiteral(R"( and "PARCELA" = :parcela)");
        p.insert(QStringLiteral("parcela"), parcela);
    }
    for (const QString& tabela : {QStringLiteral("ITEMCC"), QStringLiteral("DESPCAIXA"), cheques})
        conexao.ExecSQL(QStringLiteral("delete from ") + identificador(tabela) + condicao, p);
}

bool ReabrirParcelaPaga(TDBConnection& conexao, const QString& tabela, const QString& chave, int id,
                        const QString& atribuicoes, const QVariantMap& valores, TOrigemMovimento origem,
                        int codigo, int parcela) {
    // Checked before the rollback, so a bad name raises while the caller's transaction is still
    // untouched.
    const QString t = identificador(tabela), k = identificador(chave);
    // Work the caller has not committed is lost here, so anything worth keeping must be committed
    // before the call.
    if (conexao.InTransaction())
        conexao.Rollback();
    try {
        conexao.StartTransaction();
        // The row lock makes a second reopening of the same instalment wait, so the paid state
        // cannot change between this check and the update.
        const QVariant np = conexao.ExecSQLScalar(
            QStringLiteral(R"(select "NP" from %1 where %2 = :id for update)").arg(t, k),
            {{QStringLiteral("id"), id}});
        // A null covers both a missing row and an empty "NP".
        if (np.isNull() || np.toInt() != 1) {
            conexao.Rollback();
            return false;
        }
        QVariantMap p = valores;
        // Replaces any value of the same name, so the assignments must not use ":id" for one of
        // their own.
        p.insert(QStringLiteral("id"), id);
        // The assignments enter as SQL text and only their values are bound. All three pieces are
        // filled in by one arg call, so a "%1" inside them would not be replaced again.
        conexao.ExecSQL(QStringLiteral("update %1 set %2 where %3 = :id").arg(t, atribuicoes, k), p);
        EstornarMovimentos(conexao, origem, codigo, parcela);
        conexao.Commit();
    } catch (...) {
        // The commit is inside the try as well, so a failed commit also comes through here; the
        // rethrow keeps the original exception type.
        conexao.Rollback();
        throw;
    }
    return true;
}

// The comparison is exact apart from outer blanks: "CARTAO DEBITO" gives "S", "Cartao Debito"
// gives "N".
QString CartaoDoMeio(const QString& tipoPagto) {
    const QString meio = tipoPagto.trimmed();
    return meio == QLatin1String("CARTAO DEBITO") || meio == QLatin1String("CARTAO CREDITO")
               ? QStringLiteral("S")
               : QStringLiteral("N");
}

QList<QPair<int, QString>> ContasAtivas(TDBConnection& conexao) {
    QList<QPair<int, QString>> r;
    // An account whose "INATIVO" is NULL counts as active. "CODCC" fixes the order of accounts
    // with the same holder.
    QSqlQuery q = conexao.Run(
        QStringLiteral(R"(select "CODCC", "TITULAR" from "CADCC" where not coalesce("INATIVO", false) )"
                       R"(order by "TITULAR", "CODCC")"),
        {}, {});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

int ContaDoCartao(TDBConnection& conexao, const EscolhaConta& escolher) {
    const QList<QPair<int, QString>> contas = ContasAtivas(conexao);
    if (contas.isEmpty())
        throw EFinanceiro(QStringLiteral("Nenhuma conta bancária ativa cadastrada para lançar o cartão! "
                                         "Cadastre a conta em Cadastros - Financeiro."));
    if (contas.size() == 1)
        return contas.first().first;
    // The chooser is asked only when there are two or more accounts. An empty one counts as the
    // answer 0, which matches no offered account and is refused below.
    const int escolhida = escolher ? escolher(contas) : 0;
    for (const auto& c : contas)
        if (c.first == escolhida)
            return escolhida;
    throw EFinanceiro(QStringLiteral("Escolha a conta bancária que recebe o cartão!"));
}

// Without a filter column the filter value is ignored and the whole table is numbered.
int ProximoNumero(TDBConnection& conexao, const QString& tabela, const QString& coluna,
                  const QString& colunaFiltro, const QVariant& valorFiltro) {
    QList<QPair<QString, QVariant>> filtros;
    if (!colunaFiltro.isEmpty())
        filtros.append({colunaFiltro, valorFiltro});
    return int(ProximoNumeroEntre(conexao, tabela, coluna, filtros));
}

// The lock ends with the transaction, so the row that uses the number must be inserted in that
// same transaction; otherwise the next caller could receive the same number.
qint64 ProximoNumeroEntre(TDBConnection& conexao, const QString& tabela, const QString& coluna,
                          const QList<QPair<QString, QVariant>>& filtros) {
    const QString t = identificador(tabela);
    const QString c = identificador(coluna);
    // Numbering "PARCELA" of "ITEMCC" where "CODVENDA" is 15 locks on
    // "ITEMCC.PARCELA.CODVENDA=15". The filters join the key in the order given, so callers
    // sharing a numbering must pass them in the same order to wait for each other.
    QString chave = tabela + QLatin1Char('.') + coluna;
    QString sql = QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(c, t);
    QVariantMap p;
    for (int i = 0; i < filtros.size(); ++i) {
        const QString nome = QStringLiteral("filtro%1").arg(i);
        sql += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
               QStringLiteral("%1 = :%2").arg(identificador(filtros[i].first), nome);
        p.insert(nome, filtros[i].second);
        chave += QLatin1Char('.') + filtros[i].first + QLatin1Char('=') + filtros[i].second.toString();
    }
    // One lock class for these numbers (the first key), the table, column and filters hashed into the second.
    conexao.ExecSQLScalar(QStringLiteral("select pg_advisory_xact_lock(3801, hashtext(:chave))"),
                          {{QStringLiteral("chave"), chave}});
    // Runs as a separate statement after the lock, so at PostgreSQL's default isolation it sees
    // what the previous holder committed. A highest value of 7 gives 8.
    return conexao.ExecSQLScalar(sql, p).toLongLong();
}

// Order and duplicates are kept. An empty text splits into one empty item and is refused, as is
// "1,,2".
QList<qint64> ListaDeCodigos(const QString& lista) {
    QList<qint64> r;
    for (const QString& item : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 v = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw EFinanceiro(QStringLiteral("Lista de códigos inválida: '%1'").arg(lista));
        r.append(v);
    }
    return r;
}

// With the values 7 and 9 and the prefix "c" it returns ":c0, :c1" and sets c0 to 7 and c1 to 9.
// The prefix must not clash with names already in the map, whose values would be replaced. An
// empty list returns an empty text, which PostgreSQL does not accept between the brackets of an
// "in".
QString MarcadoresDaLista(const QList<qint64>& valores, const QString& prefixo, QVariantMap& parametros) {
    QStringList m;
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = prefixo + QString::number(i);
        m << QLatin1Char(':') + nome;
        parametros.insert(nome, valores.at(i));
    }
    return m.join(QStringLiteral(", "));
}

// Forms with a time are tried first and returned as typed, whatever fimDoPeriodo says. Only a day
// typed alone is stretched to 23:59:59.999, so a period up to that day includes all of it;
// otherwise it starts at midnight.
QDateTime DataDoTexto(const QString& texto, bool fimDoPeriodo) {
    const QString t = texto.trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return fimDoPeriodo ? QDateTime(d, QTime(23, 59, 59, 999)) : QDateTime(d, QTime(0, 0));
    }
    throw EFinanceiro(QStringLiteral("'%1' não é uma data válida!").arg(texto));
}

} // namespace talvex::finance
