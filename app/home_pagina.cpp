/*
 * Holds the home page as fixed pieces of HTML with changeable elements between them, and applies a
 * small set of script statements to it without a script engine. Carregar cuts the page at the
 * elements that have an id, Executar changes what is stored for them, and Html joins everything
 * again with only the open tab's section. The stored elements are the shared state, so Carregar
 * must come first: until then no id is known and Executar refuses any statement. Nothing is
 * redrawn here; after a change the caller has to ask for Html again.
 */
#include "app/home_pagina.h"

#include "platform/base/eruve_exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace talvex::app {

namespace {

// The tab markers are HTML comments, so they do not show on the page, and the tag pattern in
// Carregar passes over them because it wants a letter after the opening bracket or slash.
const QString kAbertura = QStringLiteral("<!--aba:");
const QString kFechamento = QStringLiteral("<!--/aba-->");

// A JSON string literal at pos (pos moves past it); false when there is none.
bool lerTexto(const QString& s, qsizetype& pos, QString* valor) {
    // Spaces are not skipped here; callers do that first where they allow them.
    if (pos >= s.size() || s[pos] != QLatin1Char('"'))
        return false;
    qsizetype fim = pos + 1;
    // A backslash jumps two characters, so an escaped quote does not end the literal. A backslash
    // at the very end carries the index past the text, which the next check turns into a failure.
    while (fim < s.size() && s[fim] != QLatin1Char('"'))
        fim += s[fim] == QLatin1Char('\\') ? 2 : 1;
    if (fim >= s.size())
        return false;
    const QString literal = s.mid(pos, fim - pos + 1);
    QJsonParseError erro{};
    // Qt's JSON parser takes an array or object at the top level, so the literal is wrapped in
    // brackets and read back as the first item. This also decodes its escapes.
    const QJsonDocument d =
        QJsonDocument::fromJson((QLatin1Char('[') + literal + QLatin1Char(']')).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !d.isArray() || !d.array().at(0).isString())
        return false;
    *valor = d.array().at(0).toString();
    // Moved only on success; a failed read leaves the position at the opening quote.
    pos = fim + 1;
    return true;
}

void pularEspacos(const QString& s, qsizetype& pos) {
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
}

// Spaces may stand before a word but not inside it. On a mismatch the position stays just after
// the spaces, so the caller can try another word there.
bool lerPalavra(const QString& s, qsizetype& pos, QLatin1StringView palavra) {
    pularEspacos(s, pos);
    if (!QStringView(s).mid(pos).startsWith(palavra))
        return false;
    pos += palavra.size();
    return true;
}

// The colour is filled only by a Status statement; the other kinds use just the id and the value.
struct Comando {
    enum Tipo { Texto, Html, Endereco, Status } tipo;
    QString id, valor, cor;
};

// One statement at pos, up to and with its ';'.
bool lerComando(const QString& s, qsizetype& pos, Comando* c) {
    if (lerPalavra(s, pos, QLatin1StringView("atualizarStatus("))) {
        c->tipo = Comando::Status;
        pularEspacos(s, pos);
        if (!lerTexto(s, pos, &c->id) || !lerPalavra(s, pos, QLatin1StringView(",")))
            return false;
        pularEspacos(s, pos);
        if (!lerTexto(s, pos, &c->valor) || !lerPalavra(s, pos, QLatin1StringView(",")))
            return false;
        pularEspacos(s, pos);
        return lerTexto(s, pos, &c->cor) && lerPalavra(s, pos, QLatin1StringView(")")) &&
               lerPalavra(s, pos, QLatin1StringView(";"));
    }
    // The other accepted form sets a property of an element, for example
    // document.getElementById("x").textContent = "5"; which gives Texto, id x and value 5. Any
    // other property or expression makes the statement fail.
    if (!lerPalavra(s, pos, QLatin1StringView("document.getElementById(")))
        return false;
    if (!lerTexto(s, pos, &c->id) || !lerPalavra(s, pos, QLatin1StringView(").")))
        return false;
    if (lerPalavra(s, pos, QLatin1StringView("textContent")))
        c->tipo = Comando::Texto;
    else if (lerPalavra(s, pos, QLatin1StringView("innerHTML")))
        c->tipo = Comando::Html;
    else if (lerPalavra(s, pos, QLatin1StringView("href")))
        c->tipo = Comando::Endereco;
    else
        return false;
    if (!lerPalavra(s, pos, QLatin1StringView("=")))
        return false;
    pularEspacos(s, pos);
    return lerTexto(s, pos, &c->valor) && lerPalavra(s, pos, QLatin1StringView(";"));
}

QString escapar(const QString& texto) {
    return texto.toHtmlEscaped();
}

// The opening tag with the style added after its own (later declarations win) and, when given, its address.
QString abrirTag(QString tag, const QString& estilo, const QString* endereco) {
    // A null pointer means no script has set an address and the tag keeps its own. An empty
    // address is still written, which an empty string alone could not express.
    if (endereco) {
        static const QRegularExpression href(QStringLiteral("\\shref=\"[^\"]*\""));
        const QString novo = QStringLiteral(" href=\"%1\"").arg(escapar(*endereco));
        if (tag.contains(href))
            tag.replace(href, novo);
        else
            tag += novo;
    }
    // A tag whose own style is width:50%, given color:red, ends with width:50%; color:red. A tag
    // without a style gets the attribute added.
    if (!estilo.isEmpty()) {
        static const QRegularExpression style(QStringLiteral("\\sstyle=\"([^\"]*)\""));
        const QRegularExpressionMatch m = style.match(tag);
        if (m.hasMatch())
            tag.replace(m.capturedStart(), m.capturedLength(),
                        QStringLiteral(" style=\"%1; %2\"").arg(m.captured(1), escapar(estilo)));
        else
            tag += QStringLiteral(" style=\"%1\"").arg(escapar(estilo));
    }
    return tag + QLatin1Char('>');
}

} // namespace

// Replaces the whole page, so earlier script changes are lost. Raises ERUVeException when an
// element with an id is not closed or contains another id.
void TPaginaInicio::Carregar(const QString& html, const QDate& hoje) {
    m_partes.clear();
    m_elementos.clear();
    m_abas.clear();
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)([^>]*)>"));
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    qsizetype inicioTexto = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty() || m.capturedStart() < inicioTexto)
            continue;
        const QRegularExpressionMatch mid = id.match(m.captured(3));
        if (!mid.hasMatch())
            continue;
        const QString nome = m.captured(2).toLower();
        const QString elementoId = mid.captured(1);
        // Its closing tag, past the nested elements of the same name.
        int profundidade = 1;
        qsizetype fimConteudo = -1, fimTag = -1;
        QRegularExpressionMatchIterator dentro = tag.globalMatch(html, m.capturedEnd());
        while (dentro.hasNext()) {
            const QRegularExpressionMatch d = dentro.next();
            if (d.captured(2).toLower() != nome)
                continue;
            // Counts depth over tags of the same name: a div holding another div goes 1, 2, 1, 0,
            // and the closing tag that reaches 0 is the right one. An element that has no closing
            // tag, such as img, therefore cannot carry an id.
            profundidade += d.captured(1).isEmpty() ? 1 : -1;
            if (profundidade == 0) {
                fimConteudo = d.capturedStart();
                fimTag = d.capturedEnd();
                break;
            }
        }
        if (fimConteudo < 0)
            throw ERUVeException(
                QStringLiteral("A página do início não fecha o elemento \"%1\".").arg(elementoId));
        const QString conteudo = html.mid(m.capturedEnd(), fimConteudo - m.capturedEnd());
        // Scripts replace an element's content as a whole, so an inner element would vanish from
        // the page while its id was still accepted.
        if (conteudo.contains(id))
            throw ERUVeException(QStringLiteral("A página do início tem um elemento com id dentro de \"%1\".")
                                     .arg(elementoId));
        // For the text A, then a b element with id x holding 1, then the text C, this part keeps
        // A, the two tags and the id; 1 goes to the stored elements, and C becomes the last part,
        // which has no id.
        Parte p;
        p.Texto = html.mid(inicioTexto, m.capturedStart() - inicioTexto);
        p.Id = elementoId;
        // Stored without its closing bracket so that abrirTag can append attributes and then close
        // it.
        p.InicioTag = html.mid(m.capturedStart(), m.capturedLength() - 1);
        p.FimTag = html.mid(fimConteudo, fimTag - fimConteudo);
        m_partes << p;
        Elemento e;
        e.Conteudo = conteudo;
        // Ids are expected to be unique: a repeated one replaces the earlier content, and Html
        // would print it in both places.
        m_elementos.insert(elementoId, e);
        inicioTexto = fimTag;
    }
    Parte ultima;
    ultima.Texto = html.mid(inicioTexto);
    m_partes << ultima;

    for (qsizetype i = html.indexOf(kAbertura); i >= 0; i = html.indexOf(kAbertura, i + 1)) {
        const qsizetype fim = html.indexOf(QStringLiteral("-->"), i);
        if (fim > i)
            m_abas << html.mid(i + kAbertura.size(), fim - i - kAbertura.size());
    }
    // The page opens on the last tab it lists, or on none when it has no markers.
    m_aba = m_abas.isEmpty() ? QString() : m_abas.last();

    // The locale is fixed so the date is in Portuguese whatever the machine's settings. The quotes
    // keep "de" literal; a bare d would be read as the day.
    QString data = QLocale(QLocale::Portuguese, QLocale::Brazil)
                       .toString(hoje, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
    // An invalid date gives an empty text, which has no first letter to raise.
    if (!data.isEmpty())
        data[0] = data[0].toUpper();
    if (m_elementos.contains(QStringLiteral("dataAtual")))
        m_elementos[QStringLiteral("dataAtual")].Conteudo = escapar(data);
}

// Reads the whole script before changing anything, so one unreadable statement or unknown id
// leaves the page as it was. The error text then holds up to 80 characters from the start of that
// statement.
bool TPaginaInicio::Executar(const QString& script, QString* erro) {
    QList<Comando> comandos;
    qsizetype pos = 0;
    for (pularEspacos(script, pos); pos < script.size(); pularEspacos(script, pos)) {
        const qsizetype inicio = pos;
        Comando c;
        if (!lerComando(script, pos, &c) || !m_elementos.contains(c.id)) {
            if (erro)
                *erro = script.mid(inicio, 80);
            return false;
        }
        comandos << c;
    }
    for (const Comando& c : comandos) {
        // The first pass has checked the id, so this lookup never adds an element. Statements
        // apply in script order, and the last one for an element wins.
        Elemento& e = m_elementos[c.id];
        switch (c.tipo) {
        case Comando::Texto:
            e.Conteudo = escapar(c.valor);
            break;
        case Comando::Html:
            // Goes in as markup, unescaped. Ids inside it are not registered, because only
            // Carregar does that, so later scripts cannot address them.
            e.Conteudo = c.valor;
            break;
        case Comando::Endereco:
            e.Endereco = c.valor;
            e.TemEndereco = true;
            break;
        case Comando::Status:
            e.Conteudo = escapar(c.valor);
            // Only the exact text "Ativo" is bold: the value "Ativo" with green gives color:green;
            // font-weight:bold.
            e.Estilo = QStringLiteral("color:%1; font-weight:%2")
                           .arg(c.cor, c.valor == QStringLiteral("Ativo") ? QStringLiteral("bold")
                                                                          : QStringLiteral("normal"));
            break;
        }
    }
    return true;
}

// Reads the content back as plain text, with entities decoded and markup dropped. An unknown id
// gives an empty text.
QString TPaginaInicio::Texto(const QString& id) const {
    const auto e = m_elementos.constFind(id);
    return e == m_elementos.cend() ? QString() : QTextDocumentFragment::fromHtml(e->Conteudo).toPlainText();
}

// Only the style set by a script, not the one written in the tag nor the tab colours that Html
// adds.
QString TPaginaInicio::Estilo(const QString& id) const {
    return m_elementos.value(id).Estilo;
}

QString TPaginaInicio::Endereco(const QString& id) const {
    return m_elementos.value(id).Endereco;
}

// An unknown name leaves the open tab as it is and returns false.
bool TPaginaInicio::AbrirAba(const QString& aba) {
    if (!m_abas.contains(aba))
        return false;
    m_aba = aba;
    return true;
}

QString TPaginaInicio::Html() const {
    QString r;
    for (const Parte& p : m_partes) {
        r += p.Texto;
        if (p.Id.isEmpty())
            continue;
        const Elemento& e = m_elementos[p.Id];
        // On a tab header the tab's colours replace any style set by a script. For the id "aba-x"
        // the name compared with the tabs is "x".
        QString estilo = e.Estilo;
        // The tab headers: "aba-<name>".
        if (p.Id.startsWith(QStringLiteral("aba-")) && m_abas.contains(p.Id.mid(4)))
            estilo = p.Id.mid(4) == m_aba ? QStringLiteral("background-color:#ffffff; font-weight:bold")
                                          : QStringLiteral("background-color:#dde3ec; font-weight:normal");
        r += abrirTag(p.InicioTag, estilo, e.TemEndereco ? &e.Endereco : nullptr) + e.Conteudo + p.FimTag;
    }
    // Only the open tab's section.
    for (const QString& aba : m_abas) {
        if (aba == m_aba)
            continue;
        // Cut from the joined text only, so a closed tab's elements keep taking script changes and
        // show them once it opens. If either marker is missing, nothing is removed.
        const qsizetype i = r.indexOf(kAbertura + aba + QStringLiteral("-->"));
        const qsizetype fim = i < 0 ? -1 : r.indexOf(kFechamento, i);
        if (fim > i)
            r.remove(i, fim + kFechamento.size() - i);
    }
    return r;
}

} // namespace talvex::app
