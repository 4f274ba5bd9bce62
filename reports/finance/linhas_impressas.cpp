/*
 * Lets a report print a prepared list of lines instead of a dataset. The report's record number
 * picks the current line, and the bands and texts made here look that line up whenever they print.
 * Their handlers hold this object's address, so it must stay in place for as long as the report
 * can print.
 */
#include "reports/finance/linhas_impressas.h"

#include "platform/base/format_settings.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

namespace talvex::reports {

using namespace talvex::report;

LinhasImpressas::LinhasImpressas(Report& relatorio) : m_relatorio(relatorio) {
    // Records are counted from 1: with three lines, record 3 is the last to print, and an empty
    // list gives none. The list's size is read at each request, so lines may be added after
    // construction.
    m_relatorio.OnNeedData = [this](int recNo) { return recNo <= int(m_linhas.size()); };
}

void LinhasImpressas::Adicionar(int tipo, QStringList textos, std::function<void()> aoImprimir) {
    m_linhas.push_back({tipo, std::move(textos), std::move(aoImprimir)});
}

// Record 1 is element 0; at() throws if called while the report stands on no line.
const LinhasImpressas::Linha& LinhasImpressas::atual() const {
    return m_linhas.at(size_t(m_relatorio.RecNo() - 1));
}

ReportBand* LinhasImpressas::Banda(int tipo, double altura) {
    ReportBand* b = m_relatorio.AddBand(BandType::btDetail, altura);
    // Every kind needs a band of its own, as a line whose kind has none prints nothing.
    b->OnBeforePrint = [this, tipo](ReportBand&, bool& imprimir) { imprimir = atual().Tipo == tipo; };
    b->OnAfterPrint = [this](ReportBand&) {
        if (atual().AoImprimir)
            atual().AoImprimir();
    };
    return b;
}

ReportLabel* LinhasImpressas::Texto(ReportBand* banda, double x, double y, double largura, int indice,
                                    bool negrito, bool direita) {
    auto* t = banda->AddLabel(x, y, largura, 4.5, QString());
    t->Font = ReportFont(QStringLiteral("Arial"), 8, negrito);
    if (direita)
        t->Alignment = Qt::AlignRight | Qt::AlignTop;
    // value() yields an empty text when the line has fewer texts than the index asks for.
    t->OnBeforePrint = [this, indice](QString& texto, bool&) { texto = atual().Textos.value(indice); };
    return t;
}

void VincularDias(TDBQuery& q, const QDate& inicial, const QDate& final) {
    q.ParamByName(QStringLiteral("ini")).SetAsDateTime(QDateTime(inicial, QTime(0, 0)));
    q.ParamByName(QStringLiteral("fim")).SetAsDateTime(QDateTime(final.addDays(1), QTime(0, 0)));
}

void VincularCodigo(TDBQuery& q, const QString& nome, int codigo) {
    TParam& p = q.ParamByName(nome);
    // Negative codes are treated like 0 and also lift the filter.
    if (codigo > 0)
        p.SetAsInteger(codigo);
    else
        p.Clear();
}

QString Valor2(Currency valor) {
    return FormatCurr(QStringLiteral("0.00"), valor, TFormatSettings::Brazil());
}

} // namespace talvex::reports
