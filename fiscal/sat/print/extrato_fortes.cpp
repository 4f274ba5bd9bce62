/*
 * Sends the CF-e receipt to the output that Filtro selects: preview or printer, PDF into a stream,
 * or a PDF or HTML file. Each public call first hands its documents to the base class, then
 * imprimir builds the report from what the object holds. The stream variants run the same steps
 * inside comStream, which forces the PDF filter for that one call. The stream is dropped after
 * each print, so the next one starts without it.
 */
#include "fiscal/sat/print/extrato_fortes.h"

#include "fiscal/nfe/print/danfce_80mm_textos.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat_exceptions.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using talvex::report::Report;
using talvex::sat::TCFe;
using talvex::sat::TCFeCanc;

TRUVeSATExtratoReportClass::TRUVeSATExtratoReportClass() {
    MargemInferior = 4;
    MargemSuperior = 2;
    MargemEsquerda = 2;
    MargemDireita = 2;
}

namespace {

// The name with its extension replaced (or, without one, given).
QString comExtensao(const QString& nome, const QString& extensao) {
    QString n = nome;
    // A dot counts as an extension only after the last separator of either kind: "a.b/nota" has
    // its dot at 1 and its slash at 3, so it becomes "a.b/nota.pdf".
    const qsizetype barra = qMax(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    const qsizetype ponto = n.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra)
        n.truncate(ponto);
    return n + extensao;
}

void gravar(const QString& arquivo, const QByteArray& dados) {
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ERUVeSATErro(QStringLiteral("Não foi possível criar a pasta \"%1\" do extrato.").arg(pasta));
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an existing receipt as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw ERUVeSATErro(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

} // namespace

void TRUVeSATExtratoFortes::imprimir() {
    // Drops the stream on every way out, including the early returns and the exceptions below.
    struct Limpar {
        TRUVeSATExtratoFortes& e;
        ~Limpar() { e.SetStream(nullptr); }
    } limpar{*this};
    if (Filtro == TRUVeSATExtratoFiltro::fiSVG || Filtro == TRUVeSATExtratoFiltro::fiPNG)
        throw ERUVeSATErro(
            QStringLiteral("O extrato do CF-e não é gerado em SVG nem em PNG: escolha o filtro PDF "
                           "ou HTML, ou nenhum para imprimir."));
    std::unique_ptr<Report> r = MontarRelatorio();
    if (Filtro == TRUVeSATExtratoFiltro::fiNenhum) {
        talvex::nfe::danfce::MostrarOuImprimir(*r, *this);
        return;
    }
    // Every band is laid out before anything is written: a report that does not prepare writes nothing.
    r->Prepare();
    const bool pdf = Filtro == TRUVeSATExtratoFiltro::fiPDF;
    // Only PDF goes to the stream; HTML goes on to the file even with a stream set.
    if (Stream() && pdf) {
        talvex::nfe::danfce::GravarPDF(*r, Stream(), QString(), MostraStatus);
        return;
    }
    QString nome = NomeDocumento().trimmed();
    if (nome.isEmpty())
        nome = r->Title;
    // A bare name goes under PathPDF(); a name with a separator is taken as a path of its own.
    if (!nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')))
        nome = PathPDF() + nome;
    const QString arquivo = comExtensao(nome, pdf ? QStringLiteral(".pdf") : QStringLiteral(".html"));
    gravar(arquivo, pdf ? r->PdfData() : r->HtmlText().toUtf8());
    // Set only once the file is written, and for HTML as well as PDF.
    SetArquivoPDF(arquivo);
}

void TRUVeSATExtratoFortes::ImprimirExtrato(TCFe* ACFe) {
    TRUVeSATExtratoClass::ImprimirExtrato(ACFe);
    imprimir();
}

void TRUVeSATExtratoFortes::ImprimirExtratoResumido(TCFe* ACFe) {
    TRUVeSATExtratoClass::ImprimirExtratoResumido(ACFe);
    imprimir();
}

void TRUVeSATExtratoFortes::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    TRUVeSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    imprimir();
}

void TRUVeSATExtratoFortes::comStream(const std::function<void()>& AImprimir) {
    const TRUVeSATExtratoFiltro filtro = Filtro;
    // imprimir clears the stream too, but the base call inside AImprimir can throw before imprimir
    // starts.
    struct Restaurar {
        TRUVeSATExtratoFortes& e;
        TRUVeSATExtratoFiltro f;
        ~Restaurar() {
            e.Filtro = f;
            e.SetStream(nullptr);
        }
    } restaurar{*this, filtro};
    Filtro = TRUVeSATExtratoFiltro::fiPDF;
    AImprimir();
}

void TRUVeSATExtratoFortes::ImprimirExtrato(QIODevice* AStream, TCFe* ACFe) {
    comStream([&] {
        TRUVeSATExtratoClass::ImprimirExtrato(AStream, ACFe);
        imprimir();
    });
}

void TRUVeSATExtratoFortes::ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe) {
    comStream([&] {
        TRUVeSATExtratoClass::ImprimirExtratoResumido(AStream, ACFe);
        imprimir();
    });
}

void TRUVeSATExtratoFortes::ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) {
    comStream([&] {
        TRUVeSATExtratoClass::ImprimirExtratoCancelamento(AStream, ACFe, ACFeCanc);
        imprimir();
    });
}
