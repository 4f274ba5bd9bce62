/*
 * Checks one instalment's due date against the other instalments of its document and words the
 * refusal. The database overload only collects numbers and dates and hands them to the list
 * overload, so the comparison is written once. An empty string means the date is accepted.
 */
#include "finance/ordem_parcelas.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace talvex::finance {

namespace {

struct Tabela {
    const char* tabela;
    const char* chave;
};

// Sales and services keep their instalments in the same table and differ only in the key column.
Tabela tabelaDe(DocumentoParcelas d) {
    switch (d) {
    case DocumentoParcelas::Venda:
        return {"VCTOVENDA", "CODVENDA"};
    case DocumentoParcelas::Servico:
        return {"VCTOVENDA", "CODSERV"};
    }
    return {"VCTOVENDA", "CODVENDA"};
}

} // namespace

QString VencimentoForaDeOrdem(int parcela, const QDate& vcto, const QList<QPair<int, QDate>>& outras) {
    if (!vcto.isValid())
        return {};
    // The latest of the earlier instalments and the earliest of the later ones bound the date.
    const QPair<int, QDate>* antes = nullptr;
    const QPair<int, QDate>* depois = nullptr;
    for (const auto& o : outras) {
        if (!o.second.isValid() || o.first == parcela)
            continue;
        // With instalment 3 due 10/03, instalment 1 on 15/03 and instalment 2 on 20/03, `antes`
        // ends at instalment 2, since only a date from 20/03 on satisfies both. The comparisons
        // are strict, so equal dates are accepted.
        if (o.first < parcela && o.second > vcto && (!antes || o.second > antes->second))
            antes = &o;
        else if (o.first > parcela && o.second < vcto && (!depois || o.second < depois->second))
            depois = &o;
    }
    const QString d = QStringLiteral("dd/MM/yyyy");
    // When both bounds are broken, only the conflict with the earlier instalment is reported.
    if (antes)
        return QStringLiteral("O Vencimento %1 da parcela %2 é anterior ao da parcela %3 (%4). Informe um "
                              "vencimento a partir de %4.")
            .arg(vcto.toString(d))
            .arg(parcela)
            .arg(antes->first)
            .arg(antes->second.toString(d));
    if (depois)
        return QStringLiteral("O Vencimento %1 da parcela %2 é posterior ao da parcela %3 (%4). Informe um "
                              "vencimento até %4.")
            .arg(vcto.toString(d))
            .arg(parcela)
            .arg(depois->first)
            .arg(depois->second.toString(d));
    return {};
}

QString VencimentoForaDeOrdem(TDBConnection& conexao, DocumentoParcelas documento, int codigo, int parcela,
                              const QDate& vcto) {
    if (!vcto.isValid() || codigo == 0)
        return {};
    const Tabela t = tabelaDe(documento);
    TDBQuery q(&conexao);
    q.ReadOnly = true;
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the literals in tabelaDe, while the values are bound.
    q.SQL.SetText(QStringLiteral(R"(select "PARCELA", "VCTO" from "%1" where "%2" = :c and "PARCELA" <> :p )"
                                 R"(and "VCTO" is not null)")
                      .arg(QLatin1String(t.tabela), QLatin1String(t.chave)));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
    q.ParamByName(QStringLiteral("p")).SetAsInteger(parcela);
    q.Open();
    QList<QPair<int, QDate>> outras;
    for (q.First(); !q.Eof(); q.Next())
        outras.append({q.FieldByName(QStringLiteral("PARCELA")).AsInteger(),
                       q.FieldByName(QStringLiteral("VCTO")).AsDateTime().date()});
    q.Close();
    return VencimentoForaDeOrdem(parcela, vcto, outras);
}

} // namespace talvex::finance
