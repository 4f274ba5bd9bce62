#include "transport/dao_cte.h"

#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/transport_exceptions.h"

namespace {

// The header columns the emission writes one at a time.
const QStringList& colunasDoCTe() {
    static const QStringList c{QStringLiteral("CCT"),
                               QStringLiteral("CHAVE_CTE"),
                               QStringLiteral("N_PROT_CTE"),
                               QStringLiteral("STATUS_CTE_ENV"),
                               QStringLiteral("STATUS_CTE_RET"),
                               QStringLiteral("DATA_CTE_REC"),
                               QStringLiteral("IDLOTE_EVENTO")};
    return c;
}

} // namespace

namespace talvex::transport {
double Arredondar2(double v) {
    return SimpleRoundTo(v, -2);
}
} // namespace talvex::transport

TModeloDAOCTE::TModeloDAOCTE(TDBConnection& conexao)
    : talvex::transport::ConsultasVendasTransporte(conexao) {}

TModeloDAOCTE::~TModeloDAOCTE() = default;

int TModeloDAOCTE::GetSequence() {
    return int(m_conexao.NextSequenceValue(QStringLiteral("servicos_sequence")));
}

int TModeloDAOCTE::ProximoNumero(const QString& empresa) {
    return m_conexao
        .ExecSQLScalar(
            QStringLiteral("select talvex_proximo_numero_df(:emp, 57, :serie)"),
            {{QStringLiteral("emp"), empresa}, {QStringLiteral("serie"), talvex::transport::kSerieCTe}})
        .toInt();
}

QString TModeloDAOCTE::MotivoNaoExcluir(int aID) {
    return m_conexao
        .ExecSQLScalar(
            QStringLiteral(R"(select talvex_motivo_exclusao_cte(c) from "CTE" c where c."CODCTE" = :id)"),
            {{QStringLiteral("id"), aID}})
        .toString();
}

void TModeloDAOCTE::AtualizarTotalizadores(int aID, TDataSet& AQuery) {
    TDBQuery& q = *m_query;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select coalesce(sum("QTDE_VOLUMES"), 0) as qtdevolumes, coalesce(sum("PESO_BRUTO"), 0) as pesobruto, )"
        R"(coalesce(sum("TOTAL"), 0) as total from "CTE_NFE" where "CODCTE" = :id)"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    q.Open();
    AQuery.FieldByName(QStringLiteral("Q_CARGA"))
        .SetAsFloat(q.FieldByName(QStringLiteral("pesobruto")).AsFloat());
    AQuery.FieldByName(QStringLiteral("V_CARGA"))
        .SetAsFloat(q.FieldByName(QStringLiteral("total")).AsFloat());
    AQuery.FieldByName(QStringLiteral("QTDE_VOLUME_CARGA"))
        .SetAsInteger(q.FieldByName(QStringLiteral("qtdevolumes")).AsInteger());
}

void TModeloDAOCTE::AtualizarImpostos(int aID, TDataSet& AQuery) {
    const double baseICMS =
        m_conexao
            .ExecSQLScalar(
                QStringLiteral(
                    R"(select coalesce(sum("VALOR"), 0) from "CTE_COMPONENTES" where "CODCTE" = :id)"),
                {{QStringLiteral("id"), aID}})
            .toDouble();
    TField& base = AQuery.FieldByName(QStringLiteral("BASE_ICMS"));
    TField& valor = AQuery.FieldByName(QStringLiteral("VALOR_ICMS"));
    TField& aliq = AQuery.FieldByName(QStringLiteral("ALIQ_ICMS"));
    if (AQuery.FieldByName(QStringLiteral("CST_ICMS")).AsString().left(2) != QLatin1String("00")) {
        base.SetAsFloat(0);
        valor.SetAsFloat(0);
        aliq.SetAsFloat(0);
    } else {
        double taxa = aliq.IsNull() ? 0 : aliq.AsFloat();
        if (taxa == 0) {
            taxa = 12;
            aliq.SetAsFloat(taxa);
        }
        base.SetAsFloat(baseICMS);
        valor.SetAsFloat(talvex::transport::Arredondar2(baseICMS * taxa / 100));
    }
    const double total = talvex::transport::Arredondar2(baseICMS + valor.AsFloat());
    AQuery.FieldByName(QStringLiteral("V_TOTAL")).SetAsFloat(total);
    AQuery.FieldByName(QStringLiteral("V_RECEBER")).SetAsFloat(total);
}

void TModeloDAOCTE::Atualizar(const QString& aCol, const QVariant& aValor, int aID) {
    const QString coluna = talvex::transport::SemAspas(aCol);
    if (!colunasDoCTe().contains(coluna))
        throw talvex::transport::EValorNaoPermitido(
            QStringLiteral("A coluna \"%1\" do CTe não pode ser alterada por aqui.").arg(coluna));
    m_conexao.ExecSQL(QStringLiteral(R"(update "CTE" set "%1" = :valor where "CODCTE" = :id)").arg(coluna),
                      {{QStringLiteral("valor"), aValor}, {QStringLiteral("id"), aID}});
}

int TModeloDAOCTE::ObterSeqEvento(int aID) {
    const QVariant v = m_conexao.ExecSQLScalar(
        QStringLiteral(R"(select max("IDLOTE_EVENTO") as seq from "CTE" where "CODCTE" = :id)"),
        {{QStringLiteral("id"), aID}});
    return v.isNull() ? 0 : v.toInt();
}
