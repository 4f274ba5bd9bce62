/*
 * Places labels on report bands for the finance printouts and formats their amounts and their
 * period line. Captions are fixed when a band is built, while amounts are filled in by handlers
 * that read the dataset's current row just before each print. Those handlers keep a reference to
 * the dataset, so it must outlive the labels.
 */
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
    // The field name is copied because the caller's string may be gone by print time; the dataset
    // stays a reference so that the row current at that moment is read.
    l->OnBeforePrint = [&dados, campo](QString& texto, bool&) {
        texto = Moeda(dados.FieldByName(campo).AsCurrency());
    };
    return l;
}

void ColunasDaLista(talvex::report::ReportBand* cabecalho, double topoCabecalho,
                    talvex::report::ReportBand* linha, double topo,
                    std::initializer_list<ColunaLista> colunas, const TDataSet& dados,
                    const QFont& fonteCabecalho, const QFont& fonteLinha) {
    for (const ColunaLista& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        auto* l = cabecalho->AddLabel(c.x, topoCabecalho, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = fonteCabecalho;
        if (c.tipo == ColunaLista::Valor) {
            l->Alignment = Qt::AlignRight | Qt::AlignTop;
            auto* v = linha->AddLabel(c.x, topo, c.w, 5, QString());
            v->Font = fonteLinha;
            v->Alignment = Qt::AlignRight | Qt::AlignTop;
            v->OnBeforePrint = [&dados, campo](QString& texto, bool&) {
                // Looked up by name at each print, so the handler holds no field between rows.
                const TField& f = dados.FieldByName(campo);
                texto = f.IsNull() ? QString() : Moeda(f.AsCurrency());
            };
            continue;
        }
        auto* t = linha->AddDBText(c.x, topo, c.w, 5, campo);
        t->Font = fonteLinha;
        t->Elide = c.tipo != ColunaLista::Data; // a long name ends within its column, before the next
        if (c.tipo == ColunaLista::Data)
            t->DisplayMask = QStringLiteral("dd/mm/yyyy");
    }
}

bool DataVazia(const QString& caixa) {
    // The mask's slashes and blanks do not count, and an empty string is empty too; a single typed
    // digit makes the box filled.
    return std::none_of(caixa.begin(), caixa.end(), [](QChar c) { return c.isDigit(); });
}

QString LinhaPeriodo(const QString& inicial, const QString& final) {
    // One filled box is enough for the line; the other then prints as its bare mask.
    if (DataVazia(inicial) && DataVazia(final))
        return QString();
    return QStringLiteral("Período: ") + inicial + QStringLiteral(" até ") + final;
}

} // namespace talvex::reports
