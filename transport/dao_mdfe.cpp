#include "transport/dao_mdfe.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/transport_exceptions.h"

namespace {

// The header columns the emission writes one at a time.
const QStringList& colunasAtualizaveis() {
    static const QStringList c{QStringLiteral("CMDF"),
                               QStringLiteral("CHAVE_MDFE"),
                               QStringLiteral("N_PROT_MDFE"),
                               QStringLiteral("STATUS_MDFE_ENV"),
                               QStringLiteral("STATUS_MDFE_RET"),
                               QStringLiteral("DATA_MDFE_REC"),
                               QStringLiteral("IDLOTE_EVENTO")};
    return c;
}

} // namespace

TModeloDAOMDFE::TModeloDAOMDFE(TDBConnection& conexao)
    : talvex::transport::ConsultasVendasTransporte(conexao) {}

TModeloDAOMDFE::~TModeloDAOMDFE() = default;

int TModeloDAOMDFE::GetSequence() {
    return int(m_conexao.NextSequenceValue(QStringLiteral("mdfe_sequence")));
}

int TModeloDAOMDFE::ProximoNumero(const QString& empresa) {
    return m_conexao
        .ExecSQLScalar(
            QStringLiteral("select talvex_proximo_numero_df(:emp, 58, :serie)"),
            {{QStringLiteral("emp"), empresa}, {QStringLiteral("serie"), talvex::transport::kSerieMDFe}})
        .toInt();
}

QString TModeloDAOMDFE::MotivoNaoExcluir(int aID) {
    return m_conexao
        .ExecSQLScalar(
            QStringLiteral(R"(select talvex_motivo_exclusao_mdfe(m) from "MDFE" m where m."CODMDFE" = :id)"),
            {{QStringLiteral("id"), aID}})
        .toString();
}

void TModeloDAOMDFE::AtualizarTotalizadores(int aID, TDataSet& AQuery) {
    TDBQuery& q = *m_query;
    q.Close();
    q.SQL.SetText(
        QStringLiteral(R"(select coalesce(sum("PESO_BRUTO"), 0) as pesobruto, )"
                       R"(coalesce(sum("TOTAL"), 0) as total from "MDFE_NFE" where "CODMDFE" = :id)"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    q.Open();
    AQuery.FieldByName(QStringLiteral("Q_CARGA"))
        .SetAsFloat(q.FieldByName(QStringLiteral("pesobruto")).AsFloat());
    AQuery.FieldByName(QStringLiteral("V_CARGA"))
        .SetAsFloat(q.FieldByName(QStringLiteral("total")).AsFloat());
}

void TModeloDAOMDFE::Atualizar(const QString& aCol, const QVariant& aValor, int aID) {
    const QString coluna = talvex::transport::SemAspas(aCol);
    if (!colunasAtualizaveis().contains(coluna))
        throw talvex::transport::EValorNaoPermitido(
            QStringLiteral("A coluna \"%1\" do MDFe não pode ser alterada por aqui.").arg(coluna));
    m_conexao.ExecSQL(QStringLiteral(R"(update "MDFE" set "%1" = :valor where "CODMDFE" = :id)").arg(coluna),
                      {{QStringLiteral("valor"), aValor}, {QStringLiteral("id"), aID}});
}

int TModeloDAOMDFE::ObterSeqEvento(int aID) {
    TDBQuery& q = *m_query;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select max("IDLOTE_EVENTO") as seq from "MDFE" where "CODMDFE" = :id)"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    q.Open();
    return q.FieldByName(QStringLiteral("seq")).IsNull()
               ? 0
               : int(q.FieldByName(QStringLiteral("seq")).AsInteger());
}
