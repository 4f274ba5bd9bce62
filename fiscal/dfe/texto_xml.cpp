#include "fiscal/dfe/texto_xml.h"

#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace talvex::dfe {

bool declaraUtf8(const QString& AXML) {
    const QString inicio = AXML.left(50).toLower();
    const qsizetype e = inicio.indexOf(QLatin1String("encoding"));
    return e >= 0 && inicio.indexOf(QLatin1String("utf-8"), e) > e;
}

QString semDeclaracao(const QString& AXML) {
    const qsizetype a = AXML.indexOf(QLatin1String("<?xml"));
    // A byte-order mark kept in the text goes with the declaration: the text is decoded already.
    const qsizetype marca = AXML.startsWith(QChar(0xFEFF)) ? 1 : 0;
    if (a < 0 || !AXML.mid(marca, a - marca).trimmed().isEmpty())
        return AXML;
    const qsizetype b = AXML.indexOf(QLatin1String("?>"), a);
    return b < 0 ? AXML : AXML.mid(b + 2);
}

QString comDeclaracaoUtf8(const QString& AXML) {
    if (declaraUtf8(AXML))
        return AXML;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semDeclaracao(AXML);
}

QString decodificarXml(const QByteArray& ABytes) {
    QByteArray bytes = ABytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QByteArray inicio = bytes.left(200).trimmed();
    if (inicio.startsWith("<?xml")) {
        const qsizetype fim = inicio.indexOf("?>");
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const auto m = encoding.match(QString::fromLatin1(inicio.left(fim < 0 ? inicio.size() : fim)));
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0)
            return talvex::dfe::decodeAnsi(bytes);
    }
    return talvex::dfe::decodeUtf8OrAnsi(bytes);
}

namespace {

// A comment, CDATA section, processing instruction or declaration (passed over), or a tag: its "/", its name,
// its attributes and its closing "/".
const QRegularExpression& marcacao() {
    static const QRegularExpression r(
        QStringLiteral(
            "<!--.*?-->|<!\\[CDATA\\[.*?\\]\\]>|<[?!][^>]*>|"
            "<(/?)([A-Za-z_][\\w.:-]*)((?:\\s+[^\\s=/>]+\\s*=\\s*(?:\"[^\"]*\"|'[^']*'))*)\\s*(/?)>"),
        QRegularExpression::DotMatchesEverythingOption);
    return r;
}

std::vector<std::pair<QString, QString>> declaracoesDe(const QString& atributos) {
    static const QRegularExpression xmlns(
        QStringLiteral("(?:^|\\s)xmlns(?::([\\w.-]+))?\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    std::vector<std::pair<QString, QString>> r;
    for (auto it = xmlns.globalMatch(atributos); it.hasNext();) {
        const auto m = it.next();
        r.emplace_back(m.captured(1), m.captured(2).isNull() ? m.captured(3) : m.captured(2));
    }
    return r;
}

} // namespace

void EscopoDoTexto::seguirAte(qsizetype ate) {
    for (auto it = marcacao().globalMatch(FTexto, FPos); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() >= ate)
            break;
        FPos = m.capturedEnd();
        if (m.captured(2).isEmpty() || !m.captured(4).isEmpty())
            continue;
        if (m.captured(1).isEmpty()) {
            FAbertos.emplace_back(m.captured(2), declaracoesDe(m.captured(3)));
            continue;
        }
        // An end tag closes its element and any left open inside it.
        const auto aberto = std::find_if(FAbertos.rbegin(), FAbertos.rend(),
                                         [&](const auto& a) { return a.first == m.captured(2); });
        if (aberto != FAbertos.rend())
            FAbertos.erase(std::next(aberto).base(), FAbertos.end());
    }
    FPos = std::max(FPos, ate);
}

QString EscopoDoTexto::comDeclaracoes(const QString& peca) const {
    const QRegularExpressionMatch inicio = marcacao().match(peca);
    if (FAbertos.empty() || !inicio.hasMatch() || inicio.capturedStart() != 0 || inicio.captured(2).isEmpty())
        return peca;
    Declaracoes feitas = declaracoesDe(inicio.captured(3));
    QString mais;
    // The innermost declaration of each prefix is the one in scope.
    for (auto a = FAbertos.rbegin(); a != FAbertos.rend(); ++a)
        for (const auto& [prefixo, ns] : a->second) {
            if (std::any_of(feitas.begin(), feitas.end(), [&](const auto& d) { return d.first == prefixo; }))
                continue;
            feitas.emplace_back(prefixo, ns);
            if (prefixo.isEmpty() && ns.isEmpty())
                continue;
            mais += (prefixo.isEmpty() ? QStringLiteral(" xmlns=\"")
                                       : QStringLiteral(" xmlns:%1=\"").arg(prefixo)) +
                    QString(ns).replace(QLatin1Char('"'), QLatin1String("&quot;")) + QLatin1Char('"');
        }
    if (mais.isEmpty())
        return peca;
    return QString(peca).insert(1 + inicio.captured(2).size(), mais);
}

QString textoDoArquivoGuardado(const QString& caminho, FalhaDoArquivo& falha, QString& motivo) {
    falha = FalhaDoArquivo::nenhuma;
    motivo.clear();
    // Only a regular file is opened: a folder gives no text, a pipe or a device would never end.
    const QFileInfo info(caminho);
    QFile arq(caminho);
    if (info.exists() && !info.isFile())
        motivo = QStringLiteral("não é um arquivo");
    else if (!arq.open(QIODevice::ReadOnly))
        motivo = arq.errorString();
    if (!motivo.isEmpty()) {
        falha = FalhaDoArquivo::naoAberto;
        return QString();
    }
    if (arq.size() > TamanhoMaximoXmlPadrao) {
        falha = FalhaDoArquivo::grande;
        return QString();
    }
    const QByteArray bytes = arq.readAll();
    // A file saved as UTF-16 or UTF-32 says so by its mark alone; the frame writes UTF-8 without a mark, so a
    // file without a declaration keeps its accents.
    const auto marca = QStringConverter::encodingForData(bytes);
    if (!marca || *marca == QStringConverter::Utf8)
        return decodificarXml(bytes);
    QString texto = QStringDecoder(*marca).decode(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

QString erroDoArquivoGuardado(FalhaDoArquivo falha, const QString& caminho, const QString& oQue) {
    switch (falha) {
    case FalhaDoArquivo::nenhuma:
        break;
    case FalhaDoArquivo::naoAberto:
        return QStringLiteral("Arquivo: ") + caminho + QStringLiteral(" não encontrado.");
    case FalhaDoArquivo::grande:
        return QStringLiteral("Arquivo: ") + caminho +
               QStringLiteral(" maior que o tamanho permitido para ") + oQue + QLatin1Char('.');
    }
    return QString();
}

QString grupoDoModalIsolado(const QString& AXML, const QString& tag, const QString& ns, bool aceitarPrefixo) {
    if (tag.isEmpty())
        return QString();
    const QRegularExpressionMatch ini =
        QRegularExpression((aceitarPrefixo ? QStringLiteral("<([A-Za-z_][\\w.-]*:)?%1(?:\\s[^>]*)?>")
                                           : QStringLiteral("<()%1>"))
                               .arg(tag))
            .match(AXML);
    if (!ini.hasMatch())
        return QString();
    const QString nome = ini.captured(1) + tag;
    const qsizetype fim = AXML.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), ini.capturedEnd());
    if (fim < 0)
        return QString();
    const QString declaracao = ini.captured(1).isEmpty()
                                   ? QStringLiteral("xmlns")
                                   : QStringLiteral("xmlns:") + ini.captured(1).chopped(1);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><%1 %2=\"%3\">")
               .arg(nome, declaracao, ns) +
           AXML.mid(ini.capturedEnd(), fim - ini.capturedEnd()).trimmed() + QStringLiteral("</%1>").arg(nome);
}

} // namespace talvex::dfe
