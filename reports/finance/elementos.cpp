#include "reports/finance/elementos.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "reports/sales/periodo_relatorio.h"

#include <algorithm>

namespace talvex::reports {

talvex::report::ReportLabel* LinhaCentrada(talvex::report::ReportBand* banda, double largura, double topo,
                                           const QString& texto, const QFont& fonte) {
    auto* l = banda->AddLabel(0, topo, largura, 5, texto);
    l->Font = fonte;
    l->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    return l;
}

talvex::report::ReportLabel* ValorEmMoeda(talvex::report::ReportBand* banda, double esquerda, double largura,
                                          const TDataSet& dados, const QString& campo) {
    auto* l = banda->AddLabel(esquerda, 0, largura, 5, QString());
    l->Alignment = Qt::AlignRight | Qt::AlignTop;
    l->OnBeforePrint = [&dados, campo](QString& texto, bool&) {
        texto = Moeda(dados.FieldByName(campo).AsCurrency());
    };
    return l;
}

bool DataVazia(const QString& caixa) {
    return std::none_of(caixa.begin(), caixa.end(), [](QChar c) { return c.isDigit(); });
}

QString LinhaPeriodo(const QString& inicial, const QString& final) {
    if (DataVazia(inicial) && DataVazia(final))
        return QString();
    return QStringLiteral("Período: ") + inicial + QStringLiteral(" até ") + final;
}

} // namespace talvex::reports
