/*
 * Maintains the NCM register, the IBS/CBS choices offered to a row and the row's benefit codes,
 * with four queries of one frame. Registro is the centre: its CST_IBS_CBS value selects the
 * classifications and its CODNCM selects the benefits, so those lists are loaded again when the
 * row or its situation changes. ListarSituacoes comes before ListarClassificacoes, which looks the
 * code up in the loaded situations. Posts and deletes each run in a transaction of the frame.
 */
#include "fiscaltables/cadastro_ncm.h"

#include "data/tdm.h"
#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/frame_dados.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace talvex::fiscal {

namespace {

bool ncmEditando(const TDBQuery& q) {
    return q.State() == TDataSetState::dsEdit || q.State() == TDataSetState::dsInsert;
}

} // namespace

// m_c copies the set of pointers, not the connections and queries behind them, so those must
// outlive this object: Operador and Empresas use them later.
CadastroNCM::CadastroNCM(const ConsultasFiscais& c)
    : Frame(std::make_unique<FrameDados>(*c.ZConnectionDB, 4)),
      NCM(std::make_unique<TModeloDAONCM>(*c.ZQNCM)), ClassTrib(std::make_unique<TModeloDAOCClassTrib>()),
      CBenef(std::make_unique<TModeloDAOCBenef>()), m_c(c) {
    // A row for every issuing CNPJ keeps "" as its company, so the unique key holds.
    Registro().BeforePost = [](TDataSet& ds) {
        // SQL treats nulls as distinct in a unique key, so two rows with a null company would both
        // be accepted, while two with "" collide.
        TField& f = ds.FieldByName(QStringLiteral("NOME_EMPRESA"));
        if (f.AsString().isEmpty())
            f.SetValue(QString(QLatin1String(""))); // an empty text, not a null one
    };
}

CadastroNCM::~CadastroNCM() = default;

QString CadastroNCM::Operador() const {
    return m_c.ZConnectionDB->User;
}

TDBQuery& CadastroNCM::Registro() const {
    return Frame->Query(0);
}
TDBQuery& CadastroNCM::Situacoes() const {
    return Frame->Query(1);
}
TDBQuery& CadastroNCM::Classificacoes() const {
    return Frame->Query(2);
}
TDBQuery& CadastroNCM::Beneficios() const {
    return Frame->Query(3);
}
// i runs from 0 to 3, in the order of the query accessors above: register, situations,
// classifications, benefits.
TDataSource* CadastroNCM::Fonte(int i) const {
    return Frame->Fontes[size_t(i)].get();
}

QStringList CadastroNCM::Empresas() const {
    // A query of its own: the data module's company query holds the logged-in company's row.
    TDBQuery q(m_c.ZConnectionEMPRESA);
    q.SQL.SetText(QStringLiteral(R"(select "CPF" from "CADEMP" order by "CPF")"));
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    return r;
}

void CadastroNCM::Listar(const QString& pesquisa) {
    NCM->FPesquisa = pesquisa;
    NCM->Consultar(*Frame->Consultas[0], Fonte(0));
}

void CadastroNCM::Adicionar() {
    Registro().Append();
}

void CadastroNCM::Editar() {
    if (!Registro().IsEmpty())
        Registro().Edit();
}

void CadastroNCM::Cancelar() {
    Registro().Cancel();
}

QString CadastroNCM::Faltando() const {
    Registro().UpdateRecord();
    return Registro().FieldByName(QStringLiteral("NCM_CODIGO")).AsString().trimmed().isEmpty()
               ? QStringLiteral("Informe o Código NCM")
               : QString();
}

void CadastroNCM::Salvar() {
    EmTransacao(*Frame, [&] { Registro().Post(); });
}

void CadastroNCM::Excluir() {
    if (Registro().IsEmpty())
        return;
    EmTransacao(*Frame, [&] { Registro().Delete(); });
}

void CadastroNCM::ListarSituacoes() {
    ClassTrib->FIdCstIbsCbs.clear();
    ClassTrib->FIdClassTrib.clear();
    ClassTrib->ConsultarCstIbsCbs(*Frame->Consultas[1], Fonte(1));
    // Runs after the situations are open, because it searches them for the row's code.
    ListarClassificacoes();
}

void CadastroNCM::ListarClassificacoes() {
    if (!Registro().Active() || Registro().IsEmpty())
        return;
    if (ncmEditando(Registro()))
        Registro().UpdateRecord(); // the situation just chosen in the drop-down
    const QString cst = Registro().FieldByName(QStringLiteral("CST_IBS_CBS")).AsString().trimmed();
    if (cst.isEmpty())
        return;
    // The row stores the situation's code but the filter takes its ID. If code "000" has ID 7, the
    // filter becomes "7"; a code not found gives "-1", so the listing comes out empty instead of
    // unfiltered.
    const QVariant id = Situacoes().Lookup(QStringLiteral("CODIGO"), cst, QStringLiteral("ID"));
    ClassTrib->FPesquisa.clear();
    ClassTrib->FIdClassTrib.clear();
    ClassTrib->FIdCstIbsCbs = id.isValid() && !id.isNull() ? id.toString() : QStringLiteral("-1");
    ClassTrib->ConsultarCClassTrib(*Frame->Consultas[2], Fonte(2));
    // The situation filter serves this listing only.
    ClassTrib->FIdCstIbsCbs.clear();
}

void CadastroNCM::ListarBeneficios() {
    // A row still being inserted has no stored code to hang benefits on, so FCodNcm becomes empty,
    // and AdicionarBeneficio then does nothing.
    CBenef->FCodNcm =
        Registro().Active() && !Registro().IsEmpty() && Registro().State() != TDataSetState::dsInsert
            ? Registro().FieldByName(QStringLiteral("CODNCM")).AsString()
            : QString();
    CBenef->ConsultarCBenef(*Frame->Consultas[3], Fonte(3));
}

void CadastroNCM::AdicionarBeneficio(const QString& operador) {
    if (CBenef->FCodNcm.isEmpty())
        return;
    Beneficios().Append();
    // The link to the NCM row comes from the last ListarBeneficios, not from Registro's current
    // position, so the list must be loaded after moving to another row.
    Beneficios().FieldByName(QStringLiteral("CODNCM")).SetAsInteger(CBenef->FCodNcm.toInt());
    Beneficios().FieldByName(QStringLiteral("OPERADOR")).SetAsString(operador);
    Beneficios().FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
}

void CadastroNCM::EditarBeneficio() {
    if (Beneficios().Active() && !Beneficios().IsEmpty())
        Beneficios().Edit();
}

void CadastroNCM::CancelarBeneficio() {
    if (Beneficios().Active())
        Beneficios().Cancel();
}

QString CadastroNCM::BeneficioFaltando() const {
    Beneficios().UpdateRecord();
    // The order decides which field is reported: with UF filled and both CST and CBENEF blank, the
    // result is "CST".
    for (const char* c : {"UF", "CST", "CBENEF"})
        if (Beneficios().FieldByName(QString::fromLatin1(c)).AsString().trimmed().isEmpty())
            return QString::fromLatin1(c);
    return QString();
}

void CadastroNCM::SalvarBeneficio() {
    // Without a pending edit there is nothing to post, so the call passes quietly and opens no
    // transaction.
    if (ncmEditando(Beneficios()))
        EmTransacao(*Frame, [&] { Beneficios().Post(); });
}

void CadastroNCM::ExcluirBeneficio() {
    if (Beneficios().Active() && !Beneficios().IsEmpty())
        EmTransacao(*Frame, [&] { Beneficios().Delete(); });
}

} // namespace talvex::fiscal
