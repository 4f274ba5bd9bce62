/*
 * Runs the statements common to the transport documents, filling table, key and sequence names
 * from the family and binding the values. Keys, numbers and guard answers come straight from the
 * database, while the cargo totals pass through the inherited m_query into the caller's header
 * dataset. That query is shared with the sales look-ups, so a result still open in it is lost when
 * the totals are recomputed.
 */
#include "transport/dao_dfe.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/transport_exceptions.h"

namespace talvex::transport {

namespace {

QString nomeDfe(const char* nome) {
    return QString::fromLatin1(nome);
}

} // namespace

ModeloDAODFe::ModeloDAODFe(TDBConnection& conexao, const FamiliaDFe& familia)
    : ConsultasVendasTransporte(conexao), m_familia(familia) {}

ModeloDAODFe::~ModeloDAODFe() = default;

int ModeloDAODFe::GetSequence() {
    // The sequence value is narrowed to int, so keys must stay within its range.
    return int(m_conexao.NextSequenceValue(nomeDfe(m_familia.Sequencia)));
}

int ModeloDAODFe::ProximoNumero(const QString& empresa) {
    return m_conexao
        .ExecSQLScalar(
            QStringLiteral("select talvex_proximo_numero_df(:emp, %1, :serie)").arg(m_familia.Modelo),
            {{QStringLiteral("emp"), empresa}, {QStringLiteral("serie"), m_familia.Serie}})
        .toInt();
}

// The whole row is passed to the function, so the guard can judge any of its columns. With no row
// of that key the function is not called, so an empty answer does not prove that the document
// exists.
QString ModeloDAODFe::MotivoNaoExcluir(int aID) {
    // The guard of the family: talvex_motivo_exclusao_cte, talvex_motivo_exclusao_mdfe.
    return m_conexao
        .ExecSQLScalar(QStringLiteral(R"(select talvex_motivo_exclusao_%1(d) from "%2" d where d."%3" = :id)")
                           .arg(nomeDfe(m_familia.Tabela).toLower(), nomeDfe(m_familia.Tabela),
                                nomeDfe(m_familia.Chave)),
                       {{QStringLiteral("id"), aID}})
        .toString();
}

// Sums what the database holds, so a document row must be posted before it counts. The header
// fields are only set here; posting them is left to the caller.
void ModeloDAODFe::AtualizarTotalizadores(int aID, TDataSet& AQuery) {
    TDBQuery& q = *m_query;
    q.Close();
    // The volumes column is selected only for families that have it; the same flag must guard the
    // read at the end, or the field would not be found.
    const QString volumes = m_familia.VolumesNosDocumentos
                                ? QStringLiteral(R"(coalesce(sum("QTDE_VOLUMES"), 0) as qtdevolumes, )")
                                : QString();
    // An aggregate without grouping gives one row even when no document matches, so the fields can
    // be read without an emptiness test.
    q.SQL.SetText(QStringLiteral(R"(select %1coalesce(sum("PESO_BRUTO"), 0) as pesobruto, )"
                                 R"(coalesce(sum("TOTAL"), 0) as total from "%2" where "%3" = :id)")
                      .arg(volumes, nomeDfe(m_familia.Documentos), nomeDfe(m_familia.Chave)));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    q.Open();
    AQuery.FieldByName(QStringLiteral("Q_CARGA"))
        .SetAsFloat(q.FieldByName(QStringLiteral("pesobruto")).AsFloat());
    AQuery.FieldByName(QStringLiteral("V_CARGA"))
        .SetAsFloat(q.FieldByName(QStringLiteral("total")).AsFloat());
    if (m_familia.VolumesNosDocumentos)
        AQuery.FieldByName(QStringLiteral("QTDE_VOLUME_CARGA"))
            .SetAsInteger(q.FieldByName(QStringLiteral("qtdevolumes")).AsInteger());
}

void ModeloDAODFe::Atualizar(const QString& aCol, const QVariant& aValor, int aID) {
    const QString coluna = SemAspas(aCol);
    // The header columns the emission writes one at a time.
    const QString t = nomeDfe(m_familia.Tabela);
    // Most names are built from the table's: for CTE they include N_PROT_CTE and STATUS_CTE_RET.
    // The comparison is case-sensitive, and a new column written through here has to be added to
    // this list.
    const QStringList permitidas{
        nomeDfe(m_familia.CodigoChave),         QStringLiteral("CHAVE_") + t,
        QStringLiteral("N_PROT_") + t,          QStringLiteral("STATUS_%1_ENV").arg(t),
        QStringLiteral("STATUS_%1_RET").arg(t), QStringLiteral("DATA_%1_REC").arg(t),
        QStringLiteral("IDLOTE_EVENTO")};
    if (!permitidas.contains(coluna))
        throw EValorNaoPermitido(QStringLiteral("A coluna \"%1\" do %2 não pode ser alterada por aqui.")
                                     .arg(coluna, nomeDfe(m_familia.Sigla)));
    // Column names cannot be bound, hence the check above before the name enters the text. A key
    // without a row updates nothing and raises nothing here.
    m_conexao.ExecSQL(QStringLiteral(R"(update "%1" set "%2" = :valor where "%3" = :id)")
                          .arg(t, coluna, nomeDfe(m_familia.Chave)),
                      {{QStringLiteral("valor"), aValor}, {QStringLiteral("id"), aID}});
}

int ModeloDAODFe::ObterSeqEvento(int aID) {
    const QVariant v = m_conexao.ExecSQLScalar(
        QStringLiteral(R"(select max("IDLOTE_EVENTO") as seq from "%1" where "%2" = :id)")
            .arg(nomeDfe(m_familia.Tabela), nomeDfe(m_familia.Chave)),
        {{QStringLiteral("id"), aID}});
    // max gives null both for a missing document and for one with no batch yet; both become 0.
    return v.isNull() ? 0 : v.toInt();
}

} // namespace talvex::transport
