#include "fiscal/dfe/print/execucao_impressao.h"

#include "fiscal/dfe/print_base.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace talvex::dfe::impressao {

using talvex::report::Report;

std::unique_ptr<Report> novoResultado(const TRUVeDFeReport& AConfig, const QString& ATitulo) {
    auto r = std::make_unique<Report>();
    r->Title = ATitulo;
    r->Subject = ATitulo;
    r->Keywords = ATitulo;
    r->Creator = AConfig.Sistema;
    return r;
}

void aplicarMargens(Report& ALayout, const TRUVeDFeReport& AConfig) {
    if (AConfig.MargemSuperior > 0)
        ALayout.Page.MarginTop = AConfig.MargemSuperior;
    if (AConfig.MargemInferior > 0)
        ALayout.Page.MarginBottom = AConfig.MargemInferior;
    if (AConfig.MargemEsquerda > 0)
        ALayout.Page.MarginLeft = AConfig.MargemEsquerda;
    if (AConfig.MargemDireita > 0)
        ALayout.Page.MarginRight = AConfig.MargemDireita;
}

void acrescentarPaginas(Report& AResultado, Report& ALayout, const TRUVeDFeReport& AConfig) {
    aplicarMargens(ALayout, AConfig);
    ALayout.Prepare();
    AResultado.Page = ALayout.Page;
    AResultado.Page.Copies = qMax(1, AConfig.NumCopias());
    AResultado.AppendPages(ALayout);
}

QString gravarPDF(Report& AResultado, QString APasta, const QString& ANome, bool ABarraInvertida,
                  const QString& AComplemento, const Falha& falhar) {
    if (!APasta.isEmpty() && !APasta.endsWith(QLatin1Char('/')) && !APasta.endsWith(QDir::separator()) &&
        !(ABarraInvertida && APasta.endsWith(QLatin1Char('\\'))))
        APasta += QLatin1Char('/');
    const QString arquivo = APasta + ANome;
    const QString dir = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(dir)) {
        falhar(QStringLiteral("Não foi possível criar a pasta \"%1\" para o PDF. Verifique as permissões ou "
                              "escolha outra pasta.")
                   .arg(dir));
        return QString();
    }
    const QByteArray pdf = AResultado.PdfData();
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit()) {
        falhar(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()) +
               AComplemento);
        return QString();
    }
    return arquivo;
}

} // namespace talvex::dfe::impressao
