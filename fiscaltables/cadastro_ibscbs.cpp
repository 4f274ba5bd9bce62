/*
 * Edits a tax classification and its default situation as one unit, using three queries of one
 * frame: the listing, the situation and the classification. Carregar takes both IDs from the
 * listing's current row and opens the two edit queries on them; Adicionar and Editar then put both
 * in edit. Salvar and Excluir bypass the datasets and write with SQL statements in one
 * transaction, after which the edit queries are loaded again. The listing and the edit queries
 * share the filter fields of ClassTrib, so each load sets or clears the ones it depends on.
 */
#include "fiscaltables/cadastro_ibscbs.h"

#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/frame_dados.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::fiscal {

namespace {

// Turns a null field into an invalid QVariant, so Salvar passes on no value and the coalesce
// defaults in its SQL can apply, and Excluir can test for a missing situation with isValid.
QVariant ibsValor(TDBQuery& q, const char* campo) {
    TField& f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QVariant() : f.Value();
}

} // namespace

const QStringList& CadastroIBSCBS::TiposTributacao() {
    static const QStringList tipos = {"AJUSTE",    "DIFERIDO",      "ESPECIFICO", "EXCLUSAO", "FIXA",
                                      "IMUNE",     "ISENTO",        "MONOFASICA", "NORMAL",   "REDUZIDA",
                                      "SUSPENSAO", "TRANSFERENCIA", "UNIFORME"};
    return tipos;
}

// The frame's three queries are told apart by index: 0 is the listing, 1 the situation, 2 the
// classification. The accessors below rely on these numbers.
CadastroIBSCBS::CadastroIBSCBS(const TDBConnection& conexao)
    : Frame(std::make_unique<FrameDados>(conexao, 3)), ClassTrib(std::make_unique<TModeloDAOCClassTrib>()) {}
CadastroIBSCBS::~CadastroIBSCBS() = default;

TDBQuery& CadastroIBSCBS::Lista() const {
    return Frame->Query(0);
}
TDBQuery& CadastroIBSCBS::Situacao() const {
    return Frame->Query(1);
}
TDBQuery& CadastroIBSCBS::Classificacao() const {
    return Frame->Query(2);
}
TDataSource* CadastroIBSCBS::FonteLista() const {
    return Frame->Fontes[0].get();
}
TDataSource* CadastroIBSCBS::FonteSituacao() const {
    return Frame->Fontes[1].get();
}
TDataSource* CadastroIBSCBS::FonteClassificacao() const {
    return Frame->Fontes[2].get();
}

void CadastroIBSCBS::Listar(const QString& pesquisa) {
    ClassTrib->FPesquisa = pesquisa;
    // IDs left over from another load would narrow the search to a single row or situation.
    ClassTrib->FIdClassTrib.clear();
    ClassTrib->FIdCstIbsCbs.clear();
    ClassTrib->ConsultarCClassTrib(*Frame->Consultas[0], FonteLista());
}

// Opens both edit queries, one row each at most when the IDs are keys. For "12" and "3", the
// classification query runs with FIdClassTrib "12" and the situation query with FIdCstIbsCbs "3";
// each filter is cleared before it can affect the other query or a later listing. An empty ID
// becomes "-1", so that query opens without rows instead of listing everything.
void CadastroIBSCBS::carregar(const QString& idClass, const QString& idCst) {
    ClassTrib->FPesquisa.clear();
    ClassTrib->FIdCstIbsCbs.clear();
    ClassTrib->FIdClassTrib = idClass.isEmpty() ? QStringLiteral("-1") : idClass;
    ClassTrib->ConsultarCClassTrib(*Frame->Consultas[2], FonteClassificacao());
    ClassTrib->FIdClassTrib.clear();
    ClassTrib->FIdCstIbsCbs = idCst.isEmpty() ? QStringLiteral("-1") : idCst;
    ClassTrib->ConsultarCstIbsCbs(*Frame->Consultas[1], FonteSituacao());
    ClassTrib->FIdCstIbsCbs.clear();
}

void CadastroIBSCBS::Carregar() {
    if (!Lista().Active() || Lista().IsEmpty()) {
        carregar(QString(), QString());
        return;
    }
    carregar(Lista().FieldByName(QStringLiteral("ID")).AsString(),
             Lista().FieldByName(QStringLiteral("ID_CST_PADRAO")).AsString());
}

void CadastroIBSCBS::Adicionar() {
    // Append needs open datasets; loading with empty IDs opens them without rows when nothing was
    // loaded before.
    if (!Situacao().Active() || !Classificacao().Active())
        carregar(QString(), QString());
    Situacao().Append();
    Classificacao().Append();
}

void CadastroIBSCBS::Editar() {
    if (Classificacao().Active() && !Classificacao().IsEmpty()) {
        if (!Situacao().IsEmpty())
            Situacao().Edit();
        else
            Situacao().Append(); // a classification without a situation gets one
        Classificacao().Edit();
    }
}

void CadastroIBSCBS::Cancelar() {
    if (Situacao().Active())
        Situacao().Cancel();
    if (Classificacao().Active())
        Classificacao().Cancel();
}

bool CadastroIBSCBS::Editando() const {
    const auto e = [](const TDBQuery& q) {
        return q.State() == TDataSetState::dsEdit || q.State() == TDataSetState::dsInsert;
    };
    return e(Situacao()) || e(Classificacao());
}

QString CadastroIBSCBS::Faltando() const {
    // Brings what the bound controls hold into the records, so the checks see the latest typing.
    Situacao().UpdateRecord();
    Classificacao().UpdateRecord();
    const auto vazio = [](TDBQuery& q, const char* c) {
        return !q.Active() || q.FieldByName(QString::fromLatin1(c)).AsString().trimmed().isEmpty();
    };
    QString linhas;
    // Text made of blanks counts as missing, and so does a closed query. If the CST code and the
    // tax type are both empty, the result is two lines, each ending in a line break.
    const QList<QPair<bool, const char*>> checagens = {
        {vazio(Situacao(), "CODIGO"), "Informe o Código CST"},
        {vazio(Situacao(), "DESCRICAO"), "Informe a Descrição CST"},
        {vazio(Situacao(), "TIPO_TRIBUTACAO"), "Informe o Tipo Tributação"},
        {vazio(Classificacao(), "CODIGO_CLASSTRIB"), "Informe o Código Classificação"},
        {vazio(Classificacao(), "DESCRICAO"), "Informe a Descrição Classificação"}};
    for (const auto& [falta, texto] : checagens)
        if (falta)
            linhas += QString::fromUtf8(texto) + QLatin1Char('\n');
    return linhas;
}

void CadastroIBSCBS::Salvar() {
    TDBQuery& s = Situacao();
    TDBQuery& c = Classificacao();
    s.UpdateRecord();
    c.UpdateRecord();
    TDBConnection& con = Frame->Conexao();
    QString idCst, idClass;
    // The rows are written by statements, so a refusal leaves both datasets in edit, untouched.
    EmTransacao(*Frame, [&] {
        QVariantMap ps{{QStringLiteral("CODIGO"), ibsValor(s, "CODIGO")},
                       {QStringLiteral("DESCRICAO"), ibsValor(s, "DESCRICAO")},
                       {QStringLiteral("TIPO"), ibsValor(s, "TIPO_TRIBUTACAO")}};
        // The situation is written first because the classification stores its ID in
        // ID_CST_PADRAO; a new situation gets that ID from the returning clause.
        if (s.State() == TDataSetState::dsInsert) {
            idCst =
                con.ExecSQLScalar(QStringLiteral(R"(insert into "TAX_CST_IBS_CBS" ("CODIGO", "DESCRICAO", )"
                                                 R"("TIPO_TRIBUTACAO") values (:CODIGO, :DESCRICAO, :TIPO) )"
                                                 R"(returning "ID")"),
                                  ps)
                    .toString();
        } else {
            // This changes the situation row itself, so other classifications that point to it
            // take the new code, description and type too.
            idCst = s.FieldByName(QStringLiteral("ID")).AsString();
            ps.insert(QStringLiteral("ID"), idCst.toInt());
            con.ExecSQL(QStringLiteral(R"(update "TAX_CST_IBS_CBS" set "CODIGO" = :CODIGO, "DESCRICAO" = )"
                                       R"(:DESCRICAO, "TIPO_TRIBUTACAO" = :TIPO where "ID" = :ID)"),
                        ps);
        }
        QVariantMap pc{{QStringLiteral("COD"), ibsValor(c, "CODIGO_CLASSTRIB")},
                       {QStringLiteral("DESCRICAO"), ibsValor(c, "DESCRICAO")},
                       {QStringLiteral("CST"), idCst.toInt()},
                       {QStringLiteral("RIBS"), ibsValor(c, "PERC_REDUCAO_IBS")},
                       {QStringLiteral("RCBS"), ibsValor(c, "PERC_REDUCAO_CBS")},
                       {QStringLiteral("AIBS"), ibsValor(c, "ALIQ_IBS_REF")},
                       {QStringLiteral("ACBS"), ibsValor(c, "ALIQ_CBS_REF")},
                       {QStringLiteral("SEL"), ibsValor(c, "INCIDE_IMPOSTO_SELETIVO")},
                       {QStringLiteral("INI"), ibsValor(c, "DATA_VIGENCIA_INI")},
                       {QStringLiteral("FIM"), ibsValor(c, "DATA_VIGENCIA_FIM")}};
        // Empty rates are stored as 0, an empty selective tax flag as false and an empty start
        // date as today, while an empty end date stays null. The casts fix the type of each
        // parameter, which a bound null does not carry by itself.
        const QString valores =
            QStringLiteral(R"(:COD, :DESCRICAO, :CST, coalesce(cast(:RIBS as numeric), 0), )"
                           R"(coalesce(cast(:RCBS as numeric), 0), coalesce(cast(:AIBS as numeric), 0), )"
                           R"(coalesce(cast(:ACBS as numeric), 0), coalesce(cast(:SEL as boolean), false), )"
                           R"(coalesce(cast(:INI as date), current_date), cast(:FIM as date))");
        // The order must match valores item by item, since both the insert and the update pair the
        // two lists by position.
        const QString colunas = QStringLiteral(
            R"("CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO", "PERC_REDUCAO_IBS", "PERC_REDUCAO_CBS", )"
            R"("ALIQ_IBS_REF", "ALIQ_CBS_REF", "INCIDE_IMPOSTO_SELETIVO", "DATA_VIGENCIA_INI", "DATA_VIGENCIA_FIM")");
        if (c.State() == TDataSetState::dsInsert) {
            idClass = con.ExecSQLScalar(QStringLiteral(R"(insert into "TAX_CLASSIFICACAO_TRIBUTARIA" (%1) )"
                                                       R"(values (%2) returning "ID")")
                                            .arg(colunas, valores),
                                        pc)
                          .toString();
        } else {
            idClass = c.FieldByName(QStringLiteral("ID")).AsString();
            pc.insert(QStringLiteral("ID"), idClass.toInt());
            con.ExecSQL(
                QStringLiteral(R"(update "TAX_CLASSIFICACAO_TRIBUTARIA" set (%1) = (%2) where "ID" = :ID)")
                    .arg(colunas, valores),
                pc);
        }
    });
    // The rows are already stored, so the pending edits are dropped; posting them would write a
    // second time. The reload then shows what the database holds, including generated IDs and
    // defaults.
    s.Cancel();
    c.Cancel();
    carregar(idClass, idCst);
}

void CadastroIBSCBS::Excluir() {
    if (!Classificacao().Active() || Classificacao().IsEmpty())
        return;
    TDBConnection& con = Frame->Conexao();
    // Both IDs are read before the transaction, while the classification is still the current row.
    const int idClass = Classificacao().FieldByName(QStringLiteral("ID")).AsInteger();
    const QVariant idCst = ibsValor(Classificacao(), "ID_CST_PADRAO");
    EmTransacao(*Frame, [&] {
        // The classification goes first, otherwise the not exists test below would find this very
        // row and keep the situation. If classifications 12 and 15 share situation 3, deleting 12
        // keeps 3, and deleting 15 later removes it.
        con.ExecSQL(QStringLiteral(R"(delete from "TAX_CLASSIFICACAO_TRIBUTARIA" where "ID" = :ID)"),
                    {{QStringLiteral("ID"), idClass}});
        // A situation that other classifications still take as default stays.
        if (idCst.isValid())
            con.ExecSQL(QStringLiteral(
                            R"(delete from "TAX_CST_IBS_CBS" where "ID" = :ID and not exists )"
                            R"((select 1 from "TAX_CLASSIFICACAO_TRIBUTARIA" where "ID_CST_PADRAO" = :ID))"),
                        {{QStringLiteral("ID"), idCst}});
    });
    // Leaves both edit queries open and empty; the listing query is not run again here.
    carregar(QString(), QString());
}

} // namespace talvex::fiscal
