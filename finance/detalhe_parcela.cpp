/*
 * Reads single fields of a row, reopens queries with bound values, and saves, drops or counts what
 * belongs to one instalment. The functions keep no state: the dataset, query and connection come
 * from the caller, and the edit state of the instalment query decides whether there is anything to
 * save or cancel. Of them only SalvarParcelaEditada ends a transaction.
 */
#include "finance/detalhe_parcela.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace talvex::finance {

QString TextoDoCampo(const TDataSet& dados, const char* nome) {
    const TField* f = dados.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

Currency ValorDoCampo(const TDataSet& dados, const char* nome) {
    const TField* f = dados.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

QString DiaOuVazio(const QDateTime& dia) {
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void AbrirComParametros(TDBQuery& consulta, const QString& texto, const QVariantMap& parametros) {
    consulta.Close();
    consulta.SQL.SetText(texto);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        consulta.ParamByName(it.key()).SetValue(it.value());
    consulta.Open();
}

void SalvarParcelaEditada(TDBConnection& conexao, TDBQuery& vcto, const QString& usuario,
                          const std::function<void(TDBQuery& vcto)>& completar) {
    if (!vcto.Active() || vcto.State() != TDataSetState::dsEdit)
        return;
    try {
        // The order matters: the stamps come after UpdateRecord, and completar runs last before
        // the post, so it sees them and may replace them.
        vcto.UpdateRecord();
        vcto.FieldByName(QStringLiteral("OPERADOR")).SetAsString(usuario);
        vcto.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
        if (completar)
            completar(vcto);
        vcto.Post();
        // Commits or rolls back everything pending on conexao, not just this row; an exception
        // from completar also lands in the rollback.
        conexao.Commit();
    } catch (...) {
        conexao.Rollback();
        throw;
    }
}

void FecharParcelaDetalhe(TDBQuery& vcto, TDBQuery& cheques) {
    if (vcto.Active() && vcto.State() != TDataSetState::dsBrowse)
        vcto.Cancel();
    vcto.Close();
    cheques.Close();
}

int ContarChequesDaParcela(TDBConnection& conexao, const QString& tabela, const QString& coluna,
                           const QVariant& codigo, int parcela) {
    // tabela and coluna become quoted identifiers in the text, so they must be names fixed by the
    // program; codigo and parcela are bound as values.
    return conexao
        .ExecSQLScalar(
            QStringLiteral(R"(select count(*) from "%1" where "%2" = :codigo and "PARCELA" = :parcela)")
                .arg(tabela, coluna),
            {{QStringLiteral("codigo"), codigo}, {QStringLiteral("parcela"), parcela}})
        .toInt();
}

} // namespace talvex::finance
