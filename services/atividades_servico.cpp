/*
 * Lists and edits service activities, each optionally linked to an NBS code. One frame holds two
 * queries, activities at index 0 and NBS codes at index 1, and the same index picks the query, its
 * model entity and its data source. An edit starts with Incluir or Alterar, lives in the data
 * set's buffer, and ends with Salvar or Cancelar. ListarNBS has to run before DescricaoNBS can
 * find anything.
 */
#include "services/atividades_servico.h"

#include "data/model_entidade_interfaces.h"
#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/frame_dados.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

void TModeloDAOAtividadeServico::Consultar(iModelEntidade& AQuery, TDataSource* ADataSource) {
    TFiltros FFiltros;
    FFiltros.Add(QStringLiteral("colSelect"), QStringLiteral("s.*, nbs.*"));
    FFiltros.Add(QStringLiteral("condicao"),
                 QStringLiteral(R"((upper(s."CODIGO_ATIVIDADE") like upper(:pesquisa) or )"
                                R"(s."DESCRICAO" like upper(:pesquisa)))"));
    // The wildcards make this a "contains" search: "lav" is sent as "%lav%". An empty search
    // becomes "%%", which matches any code that is not null.
    FFiltros.Param(QStringLiteral("pesquisa"), QStringLiteral("%") + FPesquisa + QStringLiteral("%"));
    FFiltros.Add(QStringLiteral("groupBy"), QString());
    FFiltros.Add(QStringLiteral("orderBy"), QStringLiteral(R"(s."CODIGO_ATIVIDADE")"));
    AQuery.DataSet(ADataSource);
    // The left join keeps activities that have no NBS code; their NBS columns come back null.
    AQuery.Open(QStringLiteral(R"("SERV_ATIVIDADES" s left join "TAX_NBS" nbs on nbs."ID" = s."ID_NBS")"),
                FFiltros);
}

namespace talvex::services {

CadastroAtividades::CadastroAtividades(const TDBConnection& conexao)
    : m_frame(std::make_unique<talvex::fiscal::FrameDados>(conexao, 2)),
      m_atividades(std::make_unique<TModeloDAOAtividadeServico>()), m_nbs(std::make_unique<TModeloDAONBS>()) {
    // The listing joins the NBS code; only the activity's own columns are written.
    FQAtividadeServico().UpdateTable = QStringLiteral("SERV_ATIVIDADES");
    FQAtividadeServico().KeyFields = QStringLiteral("CODIGO_ATIVIDADE");
    // The NBS choice shows code and description together.
    FQNbs().AddCalculatedField(QStringLiteral("CodigoDescricao"), TFieldType::ftString, 400);
    FQNbs().OnCalcFields = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("CodigoDescricao"))
            .SetAsString(d.FieldByName(QStringLiteral("CODIGO")).AsString() + QStringLiteral(" - ") +
                         d.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    };
}

CadastroAtividades::~CadastroAtividades() = default;

TDBQuery& CadastroAtividades::FQAtividadeServico() const {
    return m_frame->Query(0);
}
TDBQuery& CadastroAtividades::FQNbs() const {
    return m_frame->Query(1);
}
TDataSource* CadastroAtividades::DSServAtividades() const {
    return m_frame->Fontes[0].get();
}
TDataSource* CadastroAtividades::DSNBS() const {
    return m_frame->Fontes[1].get();
}

void CadastroAtividades::Listar(const QString& pesquisa) {
    m_atividades->FPesquisa = pesquisa;
    m_atividades->Consultar(*m_frame->Consultas[0], DSServAtividades());
}

void CadastroAtividades::ListarNBS() {
    m_nbs->FPesquisa.clear();
    m_nbs->FIdNbs.clear();
    m_nbs->ConsultarNBS(*m_frame->Consultas[1], DSNBS());
}

bool CadastroAtividades::TemLinhas() const {
    return FQAtividadeServico().Active() && !FQAtividadeServico().IsEmpty();
}

bool CadastroAtividades::Editando() const {
    const TDataSetState s = FQAtividadeServico().State();
    return s == TDataSetState::dsInsert || s == TDataSetState::dsEdit;
}

void CadastroAtividades::Incluir() {
    // Append needs an open data set, so the full list is loaded if none is open yet. A listing
    // already open keeps its search.
    if (!FQAtividadeServico().Active())
        Listar(QString());
    FQAtividadeServico().Append();
}

bool CadastroAtividades::Alterar() {
    if (!TemLinhas())
        return false;
    FQAtividadeServico().Edit();
    return true;
}

bool CadastroAtividades::SemCodigo() const {
    // Brings text still pending in a bound control into the record first, so the test sees what
    // was just typed. A code made only of spaces counts as missing.
    FQAtividadeServico().UpdateRecord();
    return FQAtividadeServico()
        .FieldByName(QStringLiteral("CODIGO_ATIVIDADE"))
        .AsString()
        .trimmed()
        .isEmpty();
}

// The code is not checked here; a caller that wants to refuse a blank one asks SemCodigo before
// saving.
void CadastroAtividades::Salvar() {
    talvex::fiscal::EmTransacao(*m_frame, [&] { FQAtividadeServico().Post(); });
}

void CadastroAtividades::Cancelar() {
    if (Editando())
        FQAtividadeServico().Cancel();
}

// Deletes the current row without asking, so any confirmation belongs to the caller. With no rows
// it does nothing.
void CadastroAtividades::Excluir() {
    if (!TemLinhas())
        return;
    talvex::fiscal::EmTransacao(*m_frame, [&] { FQAtividadeServico().Delete(); });
}

QString CadastroAtividades::DescricaoNBS(const QVariant& id) const {
    // An activity without an NBS code, or a list not yet loaded, gives an empty description rather
    // than an error.
    if (id.isNull() || !FQNbs().Active())
        return QString();
    return FQNbs().Lookup(QStringLiteral("ID"), id, QStringLiteral("DESCRICAO")).toString();
}

} // namespace talvex::services
