/*
 * Joins a signed document and its protocol into one envelope by searching and cutting strings,
 * without building a tree. GerarXML is the entry: when both texts are empty it has lerArquivos
 * fill them, from files or from the protocol fields by way of protocoloDosCampos. It then picks
 * the envelope by the model in the access key and lets documento cut out the signed element with
 * its namespaces. The alert list of the shared FGerador steers all this: it is cleared at the
 * start, and an alert raised while gathering the input ends the run before anything is written.
 */
#include "fiscal/cte/cte_proc.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/proc_arquivos.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"

#include <QMap>
#include <QRegularExpression>

namespace RUVeCTe {

namespace {

using talvex::dfe::proc::lerArquivo;
const QString naoEncontrado = talvex::dfe::proc::naoEncontrado();
const QString nenhumValor = talvex::dfe::proc::nenhumValor();

// The values go into attributes too.
QString escapar(const QString& s) {
    return talvex::dfe::proc::escapar(s, true);
}

// The text after the first marker a up to the next marker b; empty when either is missing.
QString entre(const QString& texto, const QString& a, const QString& b) {
    // The search for b starts after a, not at it, because a may contain b. In Id="CTe123" with the
    // markers Id="CTe and a quote, a ends at 7, the closing quote is at 10, and the result is 123;
    // searching from 0 would stop at the opening quote.
    const qsizetype i = texto.indexOf(a);
    if (i < 0)
        return QString();
    const qsizetype inicio = i + a.size();
    const qsizetype f = texto.indexOf(b, inicio);
    return f < 0 ? QString() : texto.mid(inicio, f - inicio);
}

// The value is inserted as it stands, so a caller with raw text must escape it first. Both
// arguments are replaced in one pass, so a %1 inside the value is left alone.
QString campo(const QString& tag, const QString& valor) {
    return QStringLiteral("<%1>%2</%1>").arg(tag, valor);
}

// The access key of the document's Id attribute, in either quote.
QString chaveDoDocumento(const QString& xml) {
    // Catches what the plain text search misses: single quotes and spaces around the equals sign.
    // The back reference demands that the value close with the quote that opened it.
    static const QRegularExpression re(QStringLiteral(R"(\bId\s*=\s*(["'])CTe([^"']*)\1)"));
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(2) : QString();
}

// Position just past the '>' closing the tag that opens at i (quoted '>' skipped); -1 when unclosed.
qsizetype fimDaTag(const QString& xml, qsizetype i) {
    // Holds the quote character now open, or null outside a value. Only the same character closes
    // it, so an apostrophe between double quotes is plain data. For <a b="x>y"> starting at 0, the
    // sign at 7 is skipped, the one at 10 ends the tag and 11 is returned.
    QChar aspas;
    for (qsizetype k = i + 1; k < xml.size(); ++k) {
        const QChar c = xml.at(k);
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspas = c;
        } else if (c == QLatin1Char('>')) {
            return k + 1;
        }
    }
    return -1;
}

using Declaracoes = QMap<QString, QString>; // prefix (empty: default) to namespace

// Collects the namespace declarations of one tag. A default declaration has no prefix to capture
// and lands under the empty key, so xmlns="A" xmlns:ds="B" gives A under the empty key and B under
// ds. Values stay escaped as in the source and can be put back into an attribute directly.
Declaracoes declaracoes(const QString& tag) {
    static const QRegularExpression re(QStringLiteral(R"(\sxmlns(?::([\w.\-]+))?\s*=\s*(["'])(.*?)\2)"));
    Declaracoes d;
    for (auto it = re.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        d.insert(m.captured(1), m.captured(3));
    }
    return d;
}

// Namespaces in scope at position ate, declared by the elements still open there.
Declaracoes emEscopo(const QString& xml, qsizetype ate) {
    // A stack with one entry for each element still open. The scan stops before ate, so the
    // element that starts there is not counted among its own ancestors.
    QList<Declaracoes> abertos;
    qsizetype i = xml.indexOf(QLatin1Char('<'));
    while (i >= 0 && i < ate) {
        qsizetype proximo;
        // Comments and CDATA sections are jumped over whole, because tags quoted inside them would
        // push or pop entries that belong to no element. The position found is that of the end
        // marker, which holds no opening sign, so the next search can start there.
        if (xml.mid(i, 4) == QLatin1String("<!--")) {
            proximo = xml.indexOf(QLatin1String("-->"), i);
        } else if (xml.mid(i, 9) == QLatin1String("<![CDATA[")) {
            proximo = xml.indexOf(QLatin1String("]]>"), i);
        } else {
            proximo = fimDaTag(xml, i);
            if (proximo < 0)
                break;
            const QChar c = i + 1 < xml.size() ? xml.at(i + 1) : QChar();
            if (c == QLatin1Char('/')) {
                if (!abertos.isEmpty())
                    abertos.removeLast();
            } else if (c != QLatin1Char('?') && c != QLatin1Char('!') &&
                       xml.at(proximo - 2) != QLatin1Char('/')) {
                // An element without declarations is pushed as well: its closing tag will pop one
                // entry, and skipping it here would remove its parent's. Self-closing tags,
                // processing instructions and the document type have no closing tag and are not
                // pushed.
                abertos.append(declaracoes(xml.mid(i, proximo - i)));
            }
        }
        if (proximo < 0)
            break;
        i = xml.indexOf(QLatin1Char('<'), proximo);
    }
    // Merged from the outermost element inwards; insert replaces an existing key, so the nearest
    // declaration of a prefix wins, as XML scoping demands.
    Declaracoes todas;
    for (const Declaracoes& d : abertos)
        for (auto it = d.cbegin(); it != d.cend(); ++it)
            todas.insert(it.key(), it.value());
    return todas;
}

// The first element of that local name in the CT-e namespace, prefixed or not, whatever the order of its
// attributes, copied as it stands. The namespaces it inherited are declared on the copy, and a prefixed
// element that had no default namespace undeclares the envelope's, so that its canonical form (and with it
// the signature) is the same inside the envelope. Empty when there is none.
QString documento(const QString& xml, const QString& nome) {
    // The lookahead requires a space, a slash or a closing sign after the name, so a search for
    // CTe does not stop at CTeOS or CTeSimp. It consumes nothing, which the insertion further down
    // depends on.
    const QRegularExpression abre(QStringLiteral("<(?:([A-Za-z_][\\w.\\-]*):)?%1(?=[\\s/>])").arg(nome));
    for (auto it = abre.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype inicio = m.capturedStart();
        const qsizetype fimAbre = fimDaTag(xml, inicio);
        if (fimAbre < 0)
            return QString();
        // A self-closing element holds no document, so the search goes on to the next candidate.
        if (xml.at(fimAbre - 2) == QLatin1Char('/'))
            continue;
        const QString prefixo = m.captured(1);
        const QString fecha =
            QStringLiteral("</") + (prefixo.isEmpty() ? QString() : prefixo + QLatin1Char(':')) + nome;
        // The closing tag must carry the same prefix as the opening one. The first match after the
        // opening tag is taken, which assumes that the element does not contain another of its own
        // name.
        const QRegularExpression reFecha(QRegularExpression::escape(fecha) + QStringLiteral("\\s*>"));
        const QRegularExpressionMatch f = reFecha.match(xml, fimAbre);
        if (!f.hasMatch())
            return QString();

        // The element's own declarations are kept apart from the inherited ones, since only the
        // latter have to be added to the copy. The merged map lets its own declarations override.
        const Declaracoes proprias = declaracoes(xml.mid(inicio, fimAbre - inicio));
        const Declaracoes herdadas = emEscopo(xml, inicio);
        Declaracoes escopo = herdadas;
        for (auto d = proprias.cbegin(); d != proprias.cend(); ++d)
            escopo.insert(d.key(), d.value());
        // An unprefixed element with no default namespace in scope gives an empty string here. It
        // is accepted, and the CT-e namespace is added to it below.
        const QString ns = escopo.value(prefixo);
        if (!ns.isEmpty() && ns != QLatin1String(NamespaceCTe))
            continue; // an element of another layout that happens to share the name

        QString acrescimo;
        for (auto d = herdadas.cbegin(); d != herdadas.cend(); ++d) {
            // A prefix the element declares itself is skipped: repeating it would give the tag the
            // same attribute twice, which is not well-formed XML.
            if (!proprias.contains(d.key()))
                acrescimo += d.key().isEmpty() ? QStringLiteral(" xmlns=\"%1\"").arg(d.value())
                                               : QStringLiteral(" xmlns:%1=\"%2\"").arg(d.key(), d.value());
        }
        // The envelope declares the CT-e namespace as default, and without an entry of its own the
        // copy would take it over. An unprefixed element should have it and gets it spelled out; a
        // prefixed one gets an empty declaration, which keeps its unprefixed descendants in no
        // namespace.
        if (!escopo.contains(QString()))
            acrescimo += prefixo.isEmpty() ? QStringLiteral(" xmlns=\"%1\"").arg(QLatin1String(NamespaceCTe))
                                           : QStringLiteral(" xmlns=\"\"");
        QString copia = xml.mid(inicio, f.capturedEnd() - inicio);
        // The match ends right after the element name, so the additions go between the name and
        // the first attribute. For <CTe that is offset 4, and each addition brings its own leading
        // space.
        copia.insert(m.capturedLength(), acrescimo);
        return copia;
    }
    return QString();
}

} // namespace

// Fills XML_CTe and XML_prot from the configured sources. The key is found first because the
// receipt branch selects the protocol by it. The protocol then comes from exactly one place: the
// receipt answer, the status answer, or the object's own fields when neither path is given.
void TProcCTe::lerArquivos() {
    TGerador& g = *FGerador;
    // The receipt loop takes a non-blank nProt as the sign of a match. A number left from an
    // earlier run would make it accept the first group, whichever document that belonged to.
    nProt.clear();
    QString cte, protocolo;
    lerArquivo(g, PathCTe, cte, "XR04", QStringLiteral("CTe"));

    chCTe = entre(cte, QStringLiteral("Id=\"CTe"), QStringLiteral("\""));
    if (chCTe.isEmpty())
        chCTe = chaveDoDocumento(cte);
    if (chCTe.trimmed().isEmpty())
        g.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/CTe"), QStringLiteral("Numero da chave do CTe"),
                  nenhumValor);

    const bool recibo = !PathRetConsReciCTe.isEmpty(), situacao = !PathRetConsSitCTe.isEmpty();
    if (recibo && situacao) {
        // Two answers could name two protocols: the caller must say which one counts.
        g.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                  QStringLiteral("RECIBO/SITUAÇÃO"),
                  QStringLiteral("Informe apenas um arquivo de resposta, o do recibo ou o da situação"));
    } else if (!recibo && !situacao) {
        if (!chCTe.isEmpty())
            protocolo = protocoloDosCampos();
        else
            g.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                      QStringLiteral("RECIBO/SITUAÇÃO"), naoEncontrado);
    } else if (recibo) {
        QString resposta;
        if (lerArquivo(g, PathRetConsReciCTe, resposta, "XR06", QStringLiteral("PROTOCOLO"))) {
            // The protocols are found by their tags: an answer under a prefix reads as one without.
            resposta = talvex::dfe::semPrefixoDaRaiz(resposta);
            // The protocols of other documents of the batch leave an alert each, taken back by a later match.
            const QStringList antes = g.ListaDeAlertas;
            const QString abre = QStringLiteral("<protCTe"), fecha = QStringLiteral("</protCTe>");
            // A receipt may answer for a whole batch. If the second of three groups carries our
            // key, the first leaves an alert, the second restores the earlier list and ends the
            // loop. With no match the alerts remain and GerarXML stops on them.
            for (qsizetype de = resposta.indexOf(abre); de >= 0; de = resposta.indexOf(abre, de + 1)) {
                const qsizetype f = resposta.indexOf(fecha, de);
                if (f < 0)
                    break;
                const QString grupo = resposta.mid(de, f + fecha.size() - de);
                if (entre(grupo, QStringLiteral("<chCTe>"), QStringLiteral("</chCTe>")) == chCTe)
                    nProt = entre(grupo, QStringLiteral("<nProt>"), QStringLiteral("</nProt>"));
                if (!nProt.trimmed().isEmpty()) {
                    protocolo = grupo;
                    g.ListaDeAlertas = antes;
                    break;
                }
                g.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"),
                          QStringLiteral("Numero do protocolo"), nenhumValor);
            }
        }
    } else {
        QString resposta;
        if (lerArquivo(g, PathRetConsSitCTe, resposta, "XR06", QStringLiteral("SITUAÇÃO"))) {
            resposta = talvex::dfe::semPrefixoDaRaiz(resposta);
            const QString stat =
                entre(resposta, QStringLiteral("<cStat>"), QStringLiteral("</cStat>")).trimmed();
            QString fonte;
            // Status 101 takes its data from the cancellation group, and any other status from the
            // protocol. The protocol also serves when 101 comes without that group.
            if (stat == QLatin1String("101"))
                fonte = entre(resposta, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"));
            if (fonte.isEmpty())
                fonte = entre(resposta, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
            // The marker above stops before the end of the opening tag, so the attributes are
            // still part of fonte and the Id can be found in it.
            const QString id = entre(fonte, QStringLiteral("Id=\""), QStringLiteral("\">"));
            // Copies text that is already escaped in the answer, so escaping it again would damage
            // it. A tag the answer lacks becomes an empty element.
            const auto copiar = [&fonte](const char* tag) {
                const QString t = QLatin1String(tag);
                return campo(t, entre(fonte, QLatin1Char('<') + t + QLatin1Char('>'),
                                      QStringLiteral("</") + t + QLatin1Char('>')));
            };
            protocolo =
                QStringLiteral("<protCTe versao=\"%1\">").arg(escapar(Versao)) +
                (id.isEmpty() ? QStringLiteral("<infProt>") : QStringLiteral("<infProt Id=\"%1\">").arg(id));
            for (const char* tag :
                 {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
                protocolo += copiar(tag);
            protocolo += QStringLiteral("</infProt>");
            // Within the chosen group the message stands among the other fields; the rebuilt
            // protocol moves it to an infFisco group after infProt, and leaves that out when there
            // is no code.
            if (!entre(fonte, QStringLiteral("<cMsg>"), QStringLiteral("</cMsg>")).isEmpty())
                protocolo += QStringLiteral("<infFisco>") + copiar("cMsg") + copiar("xMsg") +
                             QStringLiteral("</infFisco>");
            protocolo += QStringLiteral("</protCTe>");
        }
    }
    XML_CTe = cte;
    XML_prot = protocolo;
}

// Builds the protocol text from the object's fields. These hold plain values, so the free texts
// are escaped here, unlike those copied from an answer. An invalid receipt time is written as
// 1899-12-30T00:00:00, because formatting an invalid one would give an empty element.
QString TProcCTe::protocoloDosCampos() const {
    const QDateTime recebido =
        dhRecbto.isValid() ? QDateTime(dhRecbto) : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QString p = QStringLiteral("<protCTe versao=\"%1\">").arg(escapar(Versao)) +
                (Id.isEmpty() ? QStringLiteral("<infProt>")
                              : QStringLiteral("<infProt Id=\"%1\">").arg(escapar(Id))) +
                campo(QStringLiteral("tpAmb"), RUVeDFeConversao::TpAmbToStr(tpAmb)) +
                campo(QStringLiteral("verAplic"), escapar(verAplic)) +
                campo(QStringLiteral("chCTe"), escapar(chCTe)) +
                campo(QStringLiteral("dhRecbto"), recebido.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) +
                campo(QStringLiteral("nProt"), escapar(nProt)) +
                campo(QStringLiteral("digVal"), escapar(digVal)) +
                campo(QStringLiteral("cStat"), QString::number(cStat)) +
                campo(QStringLiteral("xMotivo"), escapar(xMotivo)) + QStringLiteral("</infProt>");
    if (cMsg > 0 || !xMsg.isEmpty())
        p += QStringLiteral("<infFisco>") + campo(QStringLiteral("cMsg"), QString::number(cMsg)) +
             campo(QStringLiteral("xMsg"), escapar(xMsg)) + QStringLiteral("</infFisco>");
    return p + QStringLiteral("</protCTe>");
}

bool TProcCTe::GerarXML() {
    TGerador& g = *FGerador;
    g.ListaDeAlertas.clear();
    // A caller stores the output as the authorised document when this answers true: on any failure it
    // stays empty.
    g.ArquivoFormatoXML.clear();

    // Files are read only when both texts are empty. A caller that gives just one of them stays in
    // text mode and gets an alert for the other.
    if (XML_CTe.isEmpty() && XML_prot.isEmpty())
        lerArquivos();
    if (!g.ListaDeAlertas.isEmpty())
        return false;

    if (XML_CTe.trimmed().isEmpty())
        g.wAlerta(QStringLiteral("XR01"), QStringLiteral("CTe"), QStringLiteral("Documento CT-e assinado"),
                  nenhumValor);
    if (XML_prot.trimmed().isEmpty())
        g.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"), QStringLiteral("Protocolo do CTe"),
                  nenhumValor);
    if (!g.ListaDeAlertas.isEmpty())
        return false;

    // The key is taken again from the text, since in text mode lerArquivos has not run and chCTe
    // may belong to another document.
    chCTe = entre(XML_CTe, QStringLiteral("Id=\"CTe"), QStringLiteral("\""));
    if (chCTe.isEmpty())
        chCTe = chaveDoDocumento(XML_CTe);
    bool numero = false;
    // The model is the pair of digits after the first twenty of the key: two of state, four of
    // year and month, fourteen of issuer. A missing or short key yields no number, and 57 is
    // assumed.
    int modelo = chCTe.mid(20, 2).toInt(&numero);
    if (!numero)
        modelo = 57;

    QString envelope, doc;
    if (modelo == 64) {
        envelope = QStringLiteral("GTVeProc");
        doc = documento(XML_CTe, QStringLiteral("GTVe"));
    } else if (modelo == 67) {
        envelope = QStringLiteral("cteOSProc");
        doc = documento(XML_CTe, QStringLiteral("CTeOS"));
    } else {
        // The ordinary and the simplified CT-e are not told apart by the model, so the element
        // name decides. The simplified one is tried only after no CTe element was found.
        envelope = QStringLiteral("cteProc");
        doc = documento(XML_CTe, QStringLiteral("CTe"));
        if (doc.isEmpty()) {
            envelope = QStringLiteral("cteProcSimp");
            doc = documento(XML_CTe, QStringLiteral("CTeSimp"));
        }
    }
    if (doc.isEmpty()) {
        g.wAlerta(QStringLiteral("XR01"), QStringLiteral("CTe"), QStringLiteral("Documento CT-e assinado"),
                  QStringLiteral("O XML não traz um CT-e, CT-e OS, GTV-e ou CT-e simplificado completo no "
                                 "namespace do CT-e"));
        return false;
    }

    // Writing starts after the last check that can refuse the input, so those failures leave the
    // output as empty as it was made at the start.
    g.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    g.wTexto(QStringLiteral("<%1 versao=\"%2\" xmlns=\"%3\">")
                 .arg(envelope, escapar(Versao), QLatin1String(NamespaceCTe)));
    g.wTexto(doc);
    g.wTexto(XML_prot);
    g.wTexto(QStringLiteral("</%1>").arg(envelope));
    return g.ListaDeAlertas.isEmpty();
}

} // namespace RUVeCTe
