/*
 * Reads and moves production orders: the query methods fill a TDBQuery that the caller owns, and
 * the others run database functions or a sequence on a given connection. Inputs sit in the
 * object's fields, partly as text, so the caller sets them before each call; they are converted on
 * use, and bad text raises ERUVeException before the SQL that needs it runs. StatusProducao has
 * two roles: a filter in Consultar and the choice of action in AtualizarEstoque. Stock and status
 * changes are left to the talvex_ordprod_* functions, so no UPDATE is written here.
 */
#include "commerce/production/modelo_dao_producao.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

namespace talvex::commerce {

namespace {

// Indexed by the numeric value of TStatusProducao, so the order must follow that enum. Slot 0 is
// null and must not be read; Consultar checks for 1 to 5 first. The texts are compared with the
// STATUS column, accents included.
const char* const kTextosStatusProducao[] = {
    nullptr, "FINALIZADO", "EM PRODUÇÃO", "AGUARDANDO PRODUÇÃO", "AGUARDANDO ESTOQUE", "CANCELADO"};
// Same scheme for TTipoOrdem, with 1 to 3 as valid indexes. "ENVASE" is also written out in
// kEnvasadoDoLote, so the two must change together.
const char* const kTextosTipoOrdem[] = {nullptr, "ENVASE", "MISTURA", "OUTROS"};

// The kilograms of a lot already planned for filling, whatever those orders' status.
const char* const kEnvasadoDoLote =
    R"((select coalesce(sum(op."QTDE" * coalesce(cp."PESO_LIQUIDO", 0)), 0) from "ORDPROD" op )"
    R"(join "CADPROD" cp on cp."CODPROD" = op."CODPROD" )"
    R"(where op."LOTE" = o."LOTE" and op."TIPO_ORDEM" = 'ENVASE'))";

// Leaves the query open on its first result. Callers convert their inputs before coming here, so a
// conversion error leaves the previous result of the query untouched.
void abrirProducao(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// Empty text, "12a" or a number beyond the int range raises, with the field name in the message; "
// 42 " gives 42.
int codigoProducao(const QString& texto, const char* nome) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("%1 inválido: \"%2\"").arg(QLatin1String(nome), texto));
    return v;
}

// Accepts just this layout, time included: "2024-05-31" alone or an impossible day such as
// "2024-02-30 00:00:00" raises.
QDateTime dataHoraProducao(const QString& texto) {
    const QDateTime d = QDateTime::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        throw ERUVeException(QStringLiteral("Data inválida: \"%1\"").arg(texto));
    return d;
}

} // namespace

// "1.234,5" becomes 1234.5, but "1.234" has no comma and stays 1.234. Empty text raises instead of
// counting as zero.
double TModeloDAOProducao::Numero(const QString& texto, const QString& campo) {
    QString t = texto.trimmed();
    // "1.234,5" as the editors show it; a point alone is the decimal point.
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("%1 inválida: \"%2\"").arg(campo, texto));
    return v;
}

// Builds the order list from the filter fields. Typed values travel as parameters; the text joined
// into the SQL comes from constants in this unit.
void TModeloDAOProducao::Consultar(TDBQuery& consulta) {
    QVariantMap p;
    QString colunas = QStringLiteral(R"(o.*, c."PESO_LIQUIDO")");
    if (SomenteLote)
        colunas += QStringLiteral(R"(, o."QTDE_PRODUZIDA", o."QTDE_PRODUZIDA" - %1 as "qtdeRestante")")
                       .arg(QLatin1String(kEnvasadoDoLote));
    // The alias o must stay on ORDPROD, because kEnvasadoDoLote refers to o."LOTE" of the outer
    // row.
    QStringList w{
        QStringLiteral(R"(o."CODORDPROD" > 0)"),
        QStringLiteral(R"((upper(c."DESCRICAO") like upper(:padrao) or o."LOTE" like upper(:padrao)))")};
    // Searching "abc" gives "abc%", or "%abc%" with Incidencia. An empty search matches every
    // non-null description.
    p.insert(QStringLiteral("padrao"),
             (Incidencia ? QStringLiteral("%") : QString()) + Pesquisa + QLatin1Char('%'));
    // Both date limits are inclusive, and a blank one leaves that side open.
    if (!DataInicial.trimmed().isEmpty()) {
        w << QStringLiteral(R"(o."DATA_EMISSAO" >= :dataInicial)");
        p.insert(QStringLiteral("dataInicial"), dataHoraProducao(DataInicial));
    }
    if (!DataFinal.trimmed().isEmpty()) {
        w << QStringLiteral(R"(o."DATA_EMISSAO" <= :dataFinal)");
        p.insert(QStringLiteral("dataFinal"), dataHoraProducao(DataFinal));
    }
    // A value outside the table's range means no status filter; the type below works alike.
    const int s = int(StatusProducao);
    if (s >= 1 && s <= 5) {
        w << QStringLiteral(R"(o."STATUS" = :status)");
        p.insert(QStringLiteral("status"), QString::fromUtf8(kTextosStatusProducao[s]));
    }
    const int t = int(TipoOrdem);
    if (t >= 1 && t <= 3) {
        w << QStringLiteral(R"(o."TIPO_ORDEM" = :tipo)");
        p.insert(QStringLiteral("tipo"), QString::fromUtf8(kTextosTipoOrdem[t]));
    }
    // Keeps lots with kilograms left to plan: with 500 produced and filling orders of 100 x 2 kg
    // and 50 x 4 kg, 400 are taken and 100 remain. At 500 planned the lot drops out.
    if (SomenteLote) {
        w << QStringLiteral(R"(coalesce(o."LOTE", '') <> '')")
          << QStringLiteral(R"(o."QTDE_PRODUZIDA" > %1)").arg(QLatin1String(kEnvasadoDoLote));
    }
    // Lots are digits where the program makes them; one typed otherwise sorts last instead of failing.
    const QString ordem =
        SomenteLote ? QStringLiteral(
                          R"(case when o."LOTE" ~ '^[0-9]{1,18}$' then o."LOTE"::bigint end desc nulls last)")
                    : QStringLiteral(R"(o."DATA_EMISSAO" desc, o."CODORDPROD" desc)");
    abrirProducao(
        consulta,
        QStringLiteral(R"(select %1 from "ORDPROD" o join "CADPROD" c on c."CODPROD" = o."CODPROD" where %2 )"
                       R"(order by %3)")
            .arg(colunas, w.join(QStringLiteral(" and ")), ordem),
        p);
}

// The list and the total share the same joins, so they cover the same items.
void TModeloDAOProducao::ConsultarItemOrdProd(TDBQuery& consulta, bool total) {
    const QString origem = QStringLiteral(
        R"(from "ITEMORDPROD" io join "ORDPROD" o on o."CODORDPROD" = io."CODORDPROD" )"
        R"(join "CADPROD_COMP" c on c."CODPROD_SUPR" = io."CODPROD_SUPR" and c."CODPROD_ACAB" = io."CODPROD_ACAB" )"
        R"(and c."CODPROD_COMP" = io."CODPROD_COMP" )"
        R"(join "CADPROD" p on p."CODPROD" = c."CODPROD_SUPR" where io."CODORDPROD" = :ordem)");
    const QVariantMap p{{QStringLiteral("ordem"), codigoProducao(CodOrdProd, "Número da ordem")}};
    if (total) {
        // Each item is rounded before summing, so the total agrees with the listed "Estoque_Rem"
        // values: 3 x 0.33333 rounds to 1.0000, less 0.25 reserved leaves 0.75. The cast is needed
        // because PostgreSQL rounds to a number of places only for numeric. An order without items
        // gives 0.
        abrirProducao(
            consulta,
            QStringLiteral(R"(select coalesce(sum(round((o."QTDE" * io."QTDE_UNIT_ITEM")::numeric, 4) - )"
                           R"(io."ESTOQUE_RESERVADO"), 0) as "Estoque_Rem_total" )") +
                origem,
            p);
        return;
    }
    abrirProducao(
        consulta,
        QStringLiteral(
            R"(select io.*, o."QTDE" * io."QTDE_UNIT_ITEM" as "Qtde_UN", p."DESCRICAO" as "DescProduto", )"
            R"(p."UNIDADE" as "DescUN", p."ESTOQUE", )"
            R"(round((o."QTDE" * io."QTDE_UNIT_ITEM")::numeric, 4) - io."ESTOQUE_RESERVADO" as "Estoque_Rem" )") +
            origem + QStringLiteral(R"( order by p."DESCRICAO")"),
        p);
}

void TModeloDAOProducao::ConsultarRoteiroOrdProd(TDBQuery& consulta) {
    abrirProducao(
        consulta,
        QStringLiteral(R"(select * from "ROTEIRO_ORDPROD" where "CODORDPROD" = :ordem order by "DESC_SERV")"),
        {{QStringLiteral("ordem"), codigoProducao(CodOrdProd, "Número da ordem")}});
}

void TModeloDAOProducao::ConsultarMaquinasOrdProd(TDBQuery& consulta) {
    abrirProducao(consulta,
                  QStringLiteral(
                      R"(select * from "MAQUINAS_ORDPROD" where "CODORDPROD" = :ordem order by "DESCRICAO")"),
                  {{QStringLiteral("ordem"), codigoProducao(CodOrdProd, "Número da ordem")}});
}

// Both sides are reduced to digits before comparing. The test on :cnpj keeps input without digits
// from matching customers whose CPF is blank. If several customers share the number, the lowest
// code comes first.
void TModeloDAOProducao::GetIdCliente(const QString& cnpj, TDBQuery& consulta) {
    // The company's CNPJ and the customer's may be stored with or without punctuation.
    abrirProducao(
        consulta,
        QStringLiteral(R"(select "CODCLI", "RAZAOSOC" from "CADCLI" where :cnpj <> '' and )"
                       R"(regexp_replace(coalesce("CPF", ''), '[^0-9]', '', 'g') = :cnpj order by "CODCLI")"),
        {{QStringLiteral("cnpj"), talvex::text::onlyDigits(cnpj)}});
}

qint64 TModeloDAOProducao::GetSequence(TDBConnection& conexao) {
    return conexao.NextSequenceValue(QStringLiteral("ordprod_sequence"));
}

// The type goes as the enum's number, not as the text used in Consultar. The quantity comes from
// QtdeProduzir, and the function's result is returned as a double.
double TModeloDAOProducao::IniciarOrdem(TDBConnection& conexao, TTipoOrdem tipo) {
    return conexao
        .ExecSQLScalar(QStringLiteral("select talvex_ordprod_iniciar(:ordem, :tipo, :qtde)"),
                       {{QStringLiteral("ordem"), codigoProducao(CodOrdProd, "Número da ordem")},
                        {QStringLiteral("tipo"), int(tipo)},
                        {QStringLiteral("qtde"), Numero(QtdeProduzir, QStringLiteral("Qtde Prevista"))}})
        .toDouble();
}

// StatusProducao selects the database function to run; it must hold the intended action, not a
// leftover list filter.
void TModeloDAOProducao::AtualizarEstoque(TDBConnection& conexao) {
    const QVariantMap ordem{{QStringLiteral("ordem"), codigoProducao(CodOrdProd, "Número da ordem")}};
    QVariantMap comQtde = ordem;
    switch (StatusProducao) {
    case TStatusProducao::spAguardandoEstoque:
        conexao.ExecSQLScalar(QStringLiteral("select talvex_ordprod_completar(:ordem)"), ordem);
        return;
    case TStatusProducao::spCancelado:
        conexao.ExecSQLScalar(QStringLiteral("select talvex_ordprod_cancelar(:ordem)"), ordem);
        return;
    // Only these two actions read QtdeProduzida, so completing or cancelling works even when that
    // field is blank or invalid.
    case TStatusProducao::spEmProducao:
    case TStatusProducao::spFinalizado:
        comQtde.insert(QStringLiteral("qtde"), Numero(QtdeProduzida, QStringLiteral("Qtde Produzida")));
        conexao.ExecSQLScalar(StatusProducao == TStatusProducao::spEmProducao
                                  ? QStringLiteral("select talvex_ordprod_produzir(:ordem, :qtde)")
                                  : QStringLiteral("select talvex_ordprod_finalizar(:ordem, :qtde)"),
                              comQtde);
        return;
    // Any other status runs nothing and raises nothing, though CodOrdProd has already been
    // checked.
    default:
        return;
    }
}

} // namespace talvex::commerce
