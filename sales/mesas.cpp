/*
 * Lists, edits and deletes the rows of CADAP through the frame's first query, and turns them,
 * together with a range of pad numbers, into QR codes. A row being added or changed stays pending
 * in that query until Salvar posts it or Cancelar drops it. Salvar and Excluir ask the AvisarApp
 * hook, when one is installed, before they write. Impressao gathers its rows in m_codigos, and the
 * report it returns points into that table, so this object must outlive the report.
 */
#include "sales/mesas.h"

#include "fiscaltables/estados.h"
#include "fiscaltables/frame_dados.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_qrcode.h"

#include <QUuid>

namespace talvex::sales {

namespace {
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kUuid = QStringLiteral("CADAP_UUID");
} // namespace

Mesas::Mesas(const TDBConnection& conexao)
    : Frame(std::make_unique<talvex::fiscal::FrameDados>(conexao, 1)),
      m_codigos(std::make_unique<talvex::report::MemoryTable>()) {}

Mesas::~Mesas() = default;

TDBQuery& Mesas::Lista() const {
    return Frame->Query(0);
}

TDataSource* Mesas::FonteLista() const {
    return Frame->Fontes[0].get();
}

// Rows with a negative CODAP stay out of the listing. Both sides of the comparison go through
// upper, so case does not matter, and the escape clause makes the backslash the escape character
// of the pattern.
void Mesas::Listar(const QString& pesquisa) {
    TDBQuery& q = Lista();
    try {
        q.Close();
        q.SQL.SetText(
            QStringLiteral(R"(select * from "CADAP" where "CODAP" >= 0 and )"
                           R"(upper("DESCRICAO") like upper(:pesquisa) escape '\' order by "DESCRICAO")"));
        q.ParamByName(QStringLiteral("pesquisa")).SetAsString(talvex::fiscal::PadraoContem(pesquisa));
        q.Open();
    } catch (...) {
        Frame->Rollback();
        throw;
    }
}

void Mesas::Adicionar() {
    TDBQuery& q = Lista();
    q.Append();
    // The identifier is made here and not on saving, so TextoQRCode has one to encode while the
    // row is still being added.
    q.FieldByName(kUuid).SetAsString(QUuid::createUuid().toString(QUuid::WithBraces));
}

void Mesas::Editar() {
    if (Lista().Active() && !Lista().IsEmpty())
        Lista().Edit();
}

bool Mesas::Salvar() {
    TDBQuery& q = Lista();
    // The hook hears only of a pending insert or edit; with neither, it is skipped and the call
    // goes straight on to the post.
    const bool pendente = q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit;
    if (pendente && AvisarApp) {
        q.UpdateRecord(); // what the bound editors hold is what the app gets
        if (!AvisarApp(q, false))
            return false;
    }
    talvex::fiscal::EmTransacao(*Frame, [&q] { q.Post(); });
    return true;
}

void Mesas::Cancelar() {
    if (Lista().Active())
        Lista().Cancel();
}

bool Mesas::Excluir() {
    if (!Lista().Active() || Lista().IsEmpty())
        return false;
    if (AvisarApp && !AvisarApp(Lista(), true))
        return false;
    talvex::fiscal::EmTransacao(*Frame, [this] { Lista().Delete(); });
    return true;
}

void Mesas::Commit() {
    // During an insert or edit nothing is committed, so the transaction is not ended under a
    // pending row.
    if (Lista().State() == TDataSetState::dsBrowse)
        Frame->Commit();
}

QString Mesas::TextoQRCode(TTipoQRCode aTipoQRCode, const QString& aQRData) const {
    if (aTipoQRCode == TTipoQRCode::qrComanda)
        return aQRData;
    TDBQuery& q = Lista();
    // A first row still being added can leave the dataset counted as empty, so the insert state is
    // let through. Without a current row the text is empty, and GerarQRCode answers that with a
    // null image.
    if (!q.Active() || (q.IsEmpty() && q.State() != TDataSetState::dsInsert))
        return QString();
    const QVariant uuid = q.FieldByName(kUuid).Value();
    // The driver may hand the column over as a QUuid; its text form is the database's, without braces.
    const QString texto =
        uuid.typeId() == QMetaType::QUuid ? uuid.toUuid().toString(QUuid::WithoutBraces) : uuid.toString();
    return texto + QLatin1Char('|') + q.FieldByName(kDescricao).AsString();
}

QImage Mesas::GerarQRCode(TTipoQRCode aTipoQRCode, const QString& aQRData) const {
    const QString texto = TextoQRCode(aTipoQRCode, aQRData);
    if (texto.isEmpty())
        return QImage();
    return talvex::report::QRCodeBitmap(texto, 4);
}

QList<qint64> Mesas::Comandas(const QString& de, const QString& ate) {
    bool okDe = false, okAte = false;
    const qint64 inicio = de.trimmed().toLongLong(&okDe);
    const qint64 fim = ate.trimmed().toLongLong(&okAte);
    QList<qint64> numeros;
    // Blank text does not convert either, so leaving one end empty gives no pads. Both ends are
    // included: "8" to "11" gives 8, 9, 10 and 11.
    if (!okDe || !okAte)
        return numeros;
    for (qint64 n = inicio; n <= fim; ++n)
        numeros << n;
    return numeros;
}

// Each call rebuilds the same m_codigos, so finish with one report before asking for the next.
std::unique_ptr<talvex::report::Report> Mesas::Impressao(const QString& de, const QString& ate) {
    using namespace talvex::report;
    m_codigos->ClearFields();
    m_codigos->AddField(QStringLiteral("TEXTO"));
    m_codigos->AddField(QStringLiteral("ROTULO"));
    TDBQuery& q = Lista();
    if (q.Active()) {
        // A pending change has to be settled before the loop moves the cursor. The position is
        // noted and bound controls are held still, then the row is restored before they are
        // enabled again, so the screen does not scroll through the listing.
        q.CheckBrowseMode();
        const int atual = q.RecNo();
        q.DisableControls();
        for (q.First(); !q.Eof(); q.Next())
            m_codigos->AppendRecord({TextoQRCode(TTipoQRCode::qrMesa), q.FieldByName(kDescricao).AsString()});
        if (atual > 0)
            q.SetRecNo(atual);
        q.EnableControls();
    }
    for (qint64 n : Comandas(de, ate)) {
        // Pad 12 is encoded as "COMANDA|12" and labelled "COMANDA 12". The label is made from a
        // copy because replace changes the string it is called on.
        const QString texto = QStringLiteral("COMANDA|") + QString::number(n);
        m_codigos->AppendRecord({texto, QString(texto).replace(QLatin1Char('|'), QLatin1Char(' '))});
    }
    m_codigos->First();

    auto rel = std::make_unique<Report>();
    rel->Title = QStringLiteral("Mesas");
    rel->DataSource = m_codigos.get();
    ReportBand* titulo = rel->AddBand(BandType::btTitle, 10);
    ReportLabel* cabecalho =
        titulo->AddLabel(0, 2, rel->Page.PrintableWidth(), 6, QStringLiteral("QR Codes"));
    cabecalho->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    cabecalho->Font.setBold(true);
    ReportBand* detalhe = rel->AddBand(BandType::btDetail, 80);
    detalhe->Columns = 2;
    detalhe->KeepTogether = true;
    // Each code is centred in its half of the page: with a printable width of 190 a column is 95
    // wide and the code starts at 17.5. It spans 4 to 64 in height and the label 66 to 74, which
    // fits the band's 80.
    const double coluna = rel->Page.PrintableWidth() / 2;
    auto* codigo = detalhe->Add<ReportBarcode>((coluna - 60) / 2, 4, 60, 60);
    codigo->Type = ReportBarcode::Kind::QRCode;
    codigo->DataField = QStringLiteral("TEXTO");
    codigo->QuietModules = 4;
    ReportDBText* rotulo = detalhe->AddDBText(0, 66, coluna, 8, QStringLiteral("ROTULO"));
    rotulo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    rotulo->Font.setPointSizeF(12);
    return rel;
}

} // namespace talvex::sales
