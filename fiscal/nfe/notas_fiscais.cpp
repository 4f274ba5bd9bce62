/*
 * Loads documents into the list, writes them back to disk and passes printing to the linked
 * report. File, stream and byte input all end in LoadFromString, which cuts the text into single
 * documents and has carregarUm make an item from each piece; JSON goes to carregarUm directly.
 * LoadFromFile compares the list before and after to name just what it added. The print methods
 * pass a null document, which stands for the whole list, and they raise when no report is linked.
 */
#include "fiscal/nfe/notas_fiscais.h"

#include "fiscal/dfe/print_base.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/notas_fiscais_texto.h"
#include "platform/base/private_file.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace talvex::nfe::notas {

// A path that ends in a slash has no file name and is refused before a folder is made. A bare name
// such as "NFe.TXT" has the path ".", so it lands in the current directory.
bool gravarTexto(const QString& ACaminho, const QByteArray& AConteudo) {
    const QFileInfo info(ACaminho);
    if (info.fileName().isEmpty() || !QDir().mkpath(info.path()))
        return false;
    return WritePrivateFile(ACaminho, AConteudo);
}

} // namespace talvex::nfe::notas

namespace {

namespace texto = talvex::nfe::notas;

// Folder part (with its delimiter) and name part of a path, as typed.
QPair<QString, QString> separarCaminho(const QString& caminho) {
    // Both delimiters count, and the later one wins: in "C:\notas/a.xml" they stand at 2 and 8,
    // giving "C:\notas/" and "a.xml". Without a delimiter both searches return -1, so the folder
    // is empty and the whole text is the name.
    const qsizetype barra =
        std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return {caminho.left(barra + 1), caminho.mid(barra + 1)};
}

} // namespace

TNotasFiscais::TNotasFiscais(TRUVeDFe* AOwner)
    : ListaDocumentos(AOwner, "TRUVeNFe", QStringLiteral("\r\n")) {}

NotaFiscal* TNotasFiscais::Insert(int Index) {
    // Index equal to Count() is accepted and means insertion behind the last item; in an empty
    // list 0 is the only valid value.
    if (Index < 0 || Index > Count())
        throw ERUVeNFeException(QStringLiteral("Índice fora da lista: %1").arg(Index));
    return ListaDocumentos::Insert(Index);
}

// Compares addresses, not contents, so an equal copy of a document is not found and gives -1.
int TNotasFiscais::IndexOf(const NotaFiscal* AItem) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == AItem)
            return i;
    return -1;
}

QString TNotasFiscais::semDocumentos() const {
    return QStringLiteral("Nenhuma ") + componente().GetNomeModeloDFe() + QStringLiteral(" carregada");
}

TRUVeDFeDANFeReport& TNotasFiscais::danfe() {
    TRUVeDFeDANFeReport* d = componente().DANFE();
    if (!d)
        throw ERUVeNFeException(QStringLiteral("Componente DANFE não associado."));
    return *d;
}

void TNotasFiscais::Imprimir() {
    danfe().ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirCancelado() {
    danfe().ImprimirDANFECancelado(nullptr);
}

void TNotasFiscais::ImprimirResumido() {
    danfe().ImprimirDANFEResumido(nullptr);
}

void TNotasFiscais::ImprimirPDF() {
    // The cast selects the overload that takes a document; a plain nullptr would fit the QIODevice
    // overload equally well and the call would be ambiguous.
    danfe().ImprimirDANFEPDF(static_cast<TNFe*>(nullptr));
}

void TNotasFiscais::ImprimirPDF(QIODevice* AStream) {
    danfe().ImprimirDANFEPDF(AStream, nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF() {
    danfe().ImprimirDANFEResumidoPDF(static_cast<TNFe*>(nullptr));
}

void TNotasFiscais::ImprimirResumidoPDF(QIODevice* AStream) {
    danfe().ImprimirDANFEResumidoPDF(AStream, nullptr);
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe) {
    QString t = AXMLString;
    // A byte order mark would stand in front of the XML declaration, so it is removed before
    // semDeclaracao looks at the text.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    t = texto::semDeclaracao(t);

    // Each document as it stands in the text, in its order: a bare NFe, or a processed document with its
    // protocol. A wrapper that is not closed is looked into; one without a document is passed over.
    static const QRegularExpression inicio(
        QStringLiteral("<(?:([A-Za-z_][\\w.-]*):)?(NFe|nfeProc|procNFe)(?=[\\s>/])"));
    static const QRegularExpression fimNFe(QStringLiteral("</(?:[A-Za-z_][\\w.-]*:)?NFe\\s*>"));
    qsizetype pos = 0;
    talvex::dfe::EscopoDoTexto escopo(t);
    while (true) {
        const QRegularExpressionMatch m = inicio.match(t, pos);
        if (!m.hasMatch())
            break;
        const QString nome = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1) + u':' + m.captured(2);
        // The closing tag must carry the same prefix as the opening one: "ns:nfeProc" is ended by
        // "</ns:nfeProc>" and not by "</nfeProc>". The name is escaped because a prefix may
        // contain a dot, which a pattern would read as any character.
        const QRegularExpression fim(QStringLiteral("</") + QRegularExpression::escape(nome) +
                                     QStringLiteral("\\s*>"));
        const QRegularExpressionMatch f = fim.match(t, m.capturedEnd());
        if (!f.hasMatch()) {
            pos = m.capturedEnd();
            continue;
        }
        // A document of a batch or an archive takes the namespaces the wrapper declares for it.
        escopo.seguirAte(m.capturedStart());
        escopo.pularAte(f.capturedEnd());
        const QString peca =
            escopo.comDeclaracoes(t.mid(m.capturedStart(), f.capturedEnd() - m.capturedStart()));
        // The search goes on behind the closing tag, so the NFe inside a processed document is not
        // matched again and loaded a second time as a bare one.
        pos = f.capturedEnd();
        if (m.captured(2) != QLatin1String("NFe") && !fimNFe.match(peca).hasMatch())
            continue;
        carregarUm([&](NotaFiscal& n) {
            n.LerXML(peca);
            if (AGerarNFe)
                n.GerarXML();
        });
    }
    // Items from earlier loads count too: a text without documents still gives true when the list
    // was already filled.
    return Count() > 0;
}

bool TNotasFiscais::LoadFromBytes(const QByteArray& AXML, bool AGerarNFe) {
    return LoadFromString(texto::decodificar(AXML), AGerarNFe);
}

bool TNotasFiscais::LoadFromStream(QIODevice* AStream, bool AGerarNFe) {
    abrirStream(AStream);
    return LoadFromBytes(AStream->readAll(), AGerarNFe);
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeNFeException(QStringLiteral("Não foi possível abrir o arquivo ") + CaminhoArquivo + u':' +
                                u' ' + f.errorString());
    // Taken before loading, as the index of the first new item: with 2 items present and 3 in the
    // file, naming starts at index 2 and the older two keep their names.
    const int antes = Count();
    const bool ok = LoadFromBytes(f.readAll(), AGerarNFe);
    if (ok)
        nomearDesde(antes, CaminhoArquivo);
    return ok;
}

bool TNotasFiscais::LoadFromJSON(const QString& AJSONString) {
    return carregarUm([&](NotaFiscal& n) { n.LerJSON(AJSONString); });
}

QString TNotasFiscais::GerarIni() const {
    return FItems.empty() ? QString() : FItems.front()->GerarNFeIni();
}

QString TNotasFiscais::GerarJSON() const {
    return FItems.empty() ? QString() : FItems.front()->GerarJSON();
}

bool TNotasFiscais::GravarXML(const QString& APathNomeArquivo) {
    const auto [pasta, nome] = separarCaminho(APathNomeArquivo);
    // The name goes first here, the reverse of the order separarCaminho returns. An empty path
    // leaves both parts empty.
    return gravarTodos(nome, pasta);
}

bool TNotasFiscais::GravarTXT(const QString& APathNomeArquivo) {
    if (FItems.empty())
        return false;
    QStringList linhas{QStringLiteral("NOTA FISCAL|") + QString::number(Count())};
    for (auto& n : FItems)
        linhas << n->GerarTXT().split(QStringLiteral("\r\n"));
    // Splitting the forms into lines lets blank ones be dropped wherever they stand; an empty form
    // splits into one empty string and so adds no line. The heading with the count stays.
    linhas.removeAll(QString());
    QString caminho = APathNomeArquivo;
    if (caminho.isEmpty()) {
        QString pasta = componente().Configuracoes().Arquivos().PathSalvar();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        caminho = pasta + QStringLiteral("NFe.TXT");
    }
    // The last line is ended with a line break like the others. A failed write raises, while an
    // empty list has already returned false without touching a file.
    if (!texto::gravarTexto(caminho, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
        throw ERUVeNFeException(QStringLiteral("Erro ao salvar. ") + caminho);
    return true;
}
