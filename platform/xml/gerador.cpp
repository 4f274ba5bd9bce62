/*
 * Builds a document as XML text, and also as a bar-separated text when a layout is loaded, then
 * reads values back from XML by searching the text itself. On the writing side, groups and fields
 * are appended in call order to one growing string; a group call also sets the indentation, the
 * tag path quoted in alerts and the layout lines that the following fields fill, so a group has to
 * be opened before its fields. Alerts are collected in a list and do not stop the writing. On the
 * reading side, the whole text is loaded first, an extraction cuts one group out of the level
 * above it, and field and attribute reads search only that current group.
 */
#include "platform/xml/gerador.h"

#include "platform/xml/campo.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include "platform/base/private_file.h"

#include <QIODevice>
#include <QRegularExpression>

namespace {

// A list holds its entries each between vertical bars; a tag matches when an entry begins it.
// The entries of a list of tag prefixes, split again only when the list changes (groups ask at every tag).
bool matchesList(const QString& list, QString& listaVista, QStringList& entradas, const QString& tag) {
    if (list.isEmpty())
        return false;
    // The sharing test is a cheap pointer comparison that settles the usual case; the texts are
    // compared only when the two strings do not share their data. The caller owns both cache
    // variables, and each list needs its own pair, or two lists would keep evicting each other.
    if (!list.isSharedWith(listaVista) && list != listaVista) {
        listaVista = list;
        entradas = list.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    // Entries are prefixes, so an entry "det" matches "det", "detPag" and a tag followed by
    // attributes alike.
    for (const QString& e : std::as_const(entradas)) {
        if (tag.startsWith(e))
            return true;
    }
    return false;
}

// Whether a group's text carries an attribute: an "=" followed by a quote, a blank between them allowed.
bool temAtributo(const QString& name) {
    for (qsizetype i = name.indexOf(QLatin1Char('=')); i >= 0; i = name.indexOf(QLatin1Char('='), i + 1)) {
        // At most one blank is skipped: both Id="1" and Id= "1" count, while two blanks after the
        // "=" do not.
        const qsizetype j = i + 1 < name.size() && name[i + 1] == QLatin1Char(' ') ? i + 2 : i + 1;
        if (j < name.size() && name[j] == QLatin1Char('"'))
            return true;
    }
    return false;
}

// Printable ASCII without the characters markup escapes: what the code page, the accents, the escapes and the
// line breaks leave as it is (most fields are such).
bool textoSimples(const QString& t, bool semEspacosDuplos) {
    // Holds the previous character so that a double blank is noticed in the same pass. Such a text
    // is refused only when blanks are to be collapsed, because then it still needs work.
    char16_t anterior = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == '&' || u == '<' || u == '>' || u == '"' || u == '\'')
            return false;
        if (semEspacosDuplos && u == ' ' && anterior == ' ')
            return false;
        anterior = u;
    }
    return true;
}

// Prepares a content for the XML text: accents, code page, markup escapes, line breaks, blanks,
// then trimming. The order matters, as the steps below rely on what earlier ones have done.
QString filtrarConteudo(const QString& conteudo, const TGeradorOpcoes& o) {
    // Shortcut for plain contents: none of the steps below would change them except the final
    // trim, so only that is done.
    if (textoSimples(conteudo, o.RetirarEspacos))
        return conteudo.trimmed();
    QString t = conteudo;
    if (o.RetirarAcentos)
        t = RetirarAcentosTexto(t);
    t = talvex::dfe::toAnsi(t);
    // The ampersand goes first. Were it replaced after "<", the "&lt;" just written would turn
    // into "&amp;lt;".
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    t.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    // A content of nothing but blanks and breaks skips this, since otherwise QuebraLinha would
    // give it visible text and it would no longer trim to empty.
    if (!t.trimmed().isEmpty()) {
        // All three break styles become one "\n" first, so that a "\r\n" yields a single
        // QuebraLinha and not two. QuebraLinha is put in after the escaping and therefore goes out
        // exactly as configured.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        t.replace(QLatin1Char('\n'), o.QuebraLinha);
    }
    // After the line breaks: a break dropped between two blanks leaves no double blank behind.
    if (o.RetirarEspacos) {
        // One pass only halves a run of blanks: four become two, and the next pass makes them one.
        // Hence the loop.
        while (t.contains(QLatin1String("  ")))
            t.replace(QLatin1String("  "), QLatin1String(" "));
    }
    return t.trimmed();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Generator

QString TGerador::indentacao() const {
    // The level can drop below zero through the list of tags ignored for indentation; that gives
    // no indentation instead of a negative length.
    const int n = FOpcoes.TamanhoIdentacao * FOpcoes.FNivelIdentacao;
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

// Writes a start tag, or an end tag when TAG begins with "/". TAG may carry attributes after the
// name. With a prefix set, it goes after the slash: "/prod" with prefix "ns:" becomes "/ns:prod".
void TGerador::wGrupo(const QString& TAG, const QString& ID, bool Identar) {
    const bool fim = TAG.startsWith(QLatin1Char('/'));
    const QString name = Prefixo.isEmpty() ? TAG
                         : fim             ? QLatin1Char('/') + Prefixo + TAG.mid(1)
                                           : Prefixo + TAG;
    // Must come before the attribute below is handed to gtCampo, which fills only lines of the
    // level set here.
    gtNivel(ID);

    // An attribute of the group can fill a place in the text layout like a field. For infNFe
    // Id="X1" the blank is at 6 and the "=" at 9, so gtCampo receives "Id" and "X1". Only the
    // first attribute is taken.
    if (temAtributo(name)) {
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        const qsizetype eq = name.indexOf(QLatin1Char('='), blank + 1);
        const qsizetype q1 = name.indexOf(QLatin1Char('"'));
        const qsizetype q2 = name.indexOf(QLatin1Char('"'), q1 + 1);
        if (blank >= 0 && eq > blank && q2 > q1)
            gtCampo(name.mid(blank + 1, eq - blank - 1), name.mid(q1 + 1, q2 - q1 - 1));
    }

    // FTagNivel is the path of open groups shown in alerts. Tags in the ignore list neither enter
    // nor leave it.
    if (!matchesList(FIgnorarTagNivel, FIgnorarNivelVisto, FIgnorarNivelEntradas, name)) {
        if (!fim) {
            FTagNivel += QLatin1Char('<') + name + QLatin1Char('>');
        } else if (name.mid(1).startsWith(QLatin1String("det"))) {
            // A start tag enters the path with its attributes, so <det nItem="1"> would not be
            // found by searching for "<det>". The path is cut from its first "<det" instead, which
            // also drops whatever was opened inside it.
            const qsizetype det = FTagNivel.indexOf(QLatin1String("<det"));
            if (det >= 0)
                FTagNivel.truncate(det);
        } else {
            const QString open = QLatin1Char('<') + name.mid(1) + QLatin1Char('>');
            const qsizetype at = FTagNivel.indexOf(open);
            if (at >= 0)
                FTagNivel.remove(at, open.size());
        }
    }

    // An end tag steps back before its indentation is written, and a start tag steps forward only
    // after it, so both stand in the same column with the contents one level deeper. Identar has
    // to be the same in both calls to keep the level balanced.
    if (fim && Identar)
        --FOpcoes.FNivelIdentacao;
    if (matchesList(FIgnorarTagIdentacao, FIgnorarIdentacaoVisto, FIgnorarIdentacaoEntradas, name))
        --FOpcoes.FNivelIdentacao;
    if (FOpcoes.IdentarXML)
        ArquivoFormatoXML += indentacao();
    ArquivoFormatoXML += QLatin1Char('<');
    ArquivoFormatoXML += name;
    ArquivoFormatoXML += FOpcoes.IdentarXML ? QLatin1String(">\r\n") : QLatin1String(">");
    if (!fim && Identar)
        ++FOpcoes.FNivelIdentacao;
}

// Tag is a QString or a QLatin1StringView, whichever the calling wCampo holds, so table tags are
// appended without a conversion. Three outcomes: a required field that is empty gives an empty
// element, another empty field gives nothing, and the rest are written with their content.
template <class Tag>
void TGerador::escreverElemento(const Tag& tag, const QString& atributo, const talvex::dfe::Formatado& f,
                                int ocorrencias, bool ParseTextoXML) {
    // Everything is appended straight to the document, in pieces, to avoid building temporary
    // strings for each field.
    QString& x = ArquivoFormatoXML;
    const auto nome = [&] {
        x += Prefixo;
        x += tag;
        if (!atributo.isEmpty()) {
            x += QLatin1Char(' ');
            x += atributo;
        }
    };
    const auto fim = [&] {
        x += QLatin1String("</");
        x += Prefixo;
        x += tag;
        x += QLatin1Char('>');
    };
    // Only exactly 1 asks for the empty element. With 0, or with a repeat count above 1, an empty
    // value leaves no trace in the XML.
    if (ocorrencias == 1 && f.vazio) {
        if (FOpcoes.IdentarXML)
            x += indentacao();
        x += QLatin1Char('<');
        nome();
        if (FOpcoes.TagVaziaNoFormatoResumido) {
            x += QLatin1String("/>");
        } else {
            x += QLatin1Char('>');
            fim();
        }
        if (FOpcoes.IdentarXML)
            x += QLatin1String("\r\n");
        return;
    }
    if (f.vazio)
        return;
    if (FOpcoes.IdentarXML)
        x += indentacao();
    x += QLatin1Char('<');
    nome();
    x += QLatin1Char('>');
    // With ParseTextoXML off the content goes in unescaped, so the caller must pass text that is
    // already valid as element content.
    x += ParseTextoXML ? filtrarConteudo(f.conteudo, FOpcoes) : f.conteudo;
    fim();
    if (FOpcoes.IdentarXML)
        x += QLatin1String("\r\n");
}

void TGerador::wCampo(TRUVeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                      int ocorrencias, const QVariant& valor, const QString& Descricao, bool ParseTextoXML,
                      const QString& Atributo) {
    // A negative count drops the field altogether: no element, no text field and no alert.
    if (ocorrencias < 0)
        return;
    const QString id = ID.trimmed(), atributo = Atributo.trimmed();
    const QString tag = TAG.trimmed();
    const talvex::dfe::Formatado f = talvex::dfe::formatar(Tipo, valor, min, max, ocorrencias,
                                                           FOpcoes.DecimalChar, FOpcoes.SuprimirDecimais);
    if (Tipo == TRUVeTipoCampo::tcEsp && f.invalido)
        wAlerta(id, Prefixo + tag, Descricao, QStringLiteral("Conteúdo inválido"));
    const QString tamanho = talvex::dfe::alertaTamanho(f, valor, ocorrencias, false);
    if (!tamanho.isEmpty())
        wAlerta(id, Prefixo + tag, Descricao, tamanho);
    // Alerts have been raised by now; in validation mode the field is then written to neither
    // output.
    if (FOpcoes.SomenteValidar)
        return;
    // gtCampo makes the same test; repeating it here spares building its arguments for every field
    // when no layout is loaded. An empty value is still passed on, so that its place in the line
    // is emptied.
    if (!LayoutArquivoTXT.isEmpty())
        gtCampo(Prefixo + tag, f.vazio ? QString() : f.conteudo);
    escreverElemento(tag, atributo, f, ocorrencias, ParseTextoXML);
}

// Same course as the overload above for a field described by a table row: sizes, type, id and
// description come from the row, the content is always escaped, and no attribute is written. The
// id and description are converted to QString only when an alert needs them.
void TGerador::wCampo(const talvex::dfe::Campo& c, int ocorrencias, const QVariant& valor) {
    if (ocorrencias < 0)
        return;
    // Field tables hold ASCII tags.
    const QLatin1StringView tag(c.tag);
    const talvex::dfe::Formatado f = talvex::dfe::formatar(c.tipo, valor, c.min, c.max, ocorrencias,
                                                           FOpcoes.DecimalChar, FOpcoes.SuprimirDecimais);
    if (c.tipo == TRUVeTipoCampo::tcEsp && f.invalido)
        wAlerta(c.idTexto().trimmed(), Prefixo + tag, c.descricaoTexto(),
                QStringLiteral("Conteúdo inválido"));
    const QString tamanho = talvex::dfe::alertaTamanho(f, valor, ocorrencias, false);
    if (!tamanho.isEmpty())
        wAlerta(c.idTexto().trimmed(), Prefixo + tag, c.descricaoTexto(), tamanho);
    if (FOpcoes.SomenteValidar)
        return;
    if (!LayoutArquivoTXT.isEmpty())
        gtCampo(Prefixo + tag, f.vazio ? QString() : f.conteudo);
    escreverElemento(tag, QString(), f, ocorrencias, true);
}

// Chooses the tag by the number of digits: 1 to 11 give CPF, anything else, including no digits at
// all, gives CNPJ. ID1 belongs to the CNPJ and ID2 to the CPF in the alerts.
void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool PreencheZeros) {
    QString value = talvex::dfe::onlyDigits(CNPJCPF.trimmed());
    const int n = int(value.size());
    if (n >= 1 && n <= 11) {
        // Filling brings a number that lost its leading digits back to full length before it is
        // written and checked: 9 digits become 11.
        if (PreencheZeros && n != 11)
            value = talvex::dfe::padLeft(value, 11);
        wCampo(TRUVeTipoCampo::tcStr, ID2, QStringLiteral("CPF"), 0, 11, obrigatorio ? 1 : 0, value);
        if (!talvex::dfe::validarCPF(value))
            wAlerta(ID2, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
    } else {
        // An empty value is filled only when the field is required; an optional one stays empty
        // and is left out. 12 digits become 14, and a longer number keeps its first 14.
        if (PreencheZeros && (obrigatorio || n > 0) && n != 14)
            value = n > 14 ? value.left(14) : talvex::dfe::padLeft(value, 14);
        wCampo(TRUVeTipoCampo::tcStr, ID1, QStringLiteral("CNPJ"), 0, 14, obrigatorio ? 1 : 0, value);
        if (!value.isEmpty() && !talvex::dfe::validarCNPJ(value))
            wAlerta(ID1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("Conteúdo inválido"));
    }
    // Looks at the length after any filling, so with PreencheZeros on it finds nothing to report.
    // Without it, 13 digits earn this alert in addition to any from the check above; an empty
    // value earns none here.
    const qsizetype len = value.size();
    if (len != 0 && len != 11 && len != 14)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                QStringLiteral("Conteúdo inválido"));
}

void TGerador::wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio) {
    // For any other cPais the number is ignored: a required field with an empty value is passed
    // on, and nothing is validated.
    if (cPais != 1058) {
        wCampo(TRUVeTipoCampo::tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString());
        return;
    }
    const QString value = talvex::dfe::onlyDigits(CNPJ.trimmed());
    wCampo(TRUVeTipoCampo::tcEsp, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, value,
           QStringLiteral("CNPJ(MF)"));
    // The check runs on an empty value too, whatever obrigatorio says, unlike in wCampoCNPJCPF.
    if (!talvex::dfe::validarCNPJ(value))
        wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
}

void TGerador::wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio) {
    if (cPais != 1058) {
        wCampo(TRUVeTipoCampo::tcStr, ID, QStringLiteral("CPF"), 0, 0, 1, QString());
        return;
    }
    const QString value = talvex::dfe::onlyDigits(CPF);
    wCampo(TRUVeTipoCampo::tcEsp, ID, QStringLiteral("CPF"), 11, 11, obrigatorio ? 1 : 0, value,
           QStringLiteral("CPF"));
    if (!talvex::dfe::validarCPF(value))
        wAlerta(ID, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
}

// Fills the alert template with the field's data and the path of groups open at this moment. An
// empty message adds nothing, so the list holds only real alerts.
void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao,
                       const QString& Alerta) {
    if (Alerta.trimmed().isEmpty())
        return;
    QString s = FOpcoes.FormatoAlerta;
    s.replace(QLatin1String("%TAGNIVEL%"), FTagNivel);
    s.replace(QLatin1String("%TAG%"), TAG);
    s.replace(QLatin1String("%ID%"), ID);
    s.replace(QLatin1String("%MSG%"), Alerta);
    s.replace(QLatin1String("%DESCRICAO%"), Descricao.trimmed());
    ListaDeAlertas.append(s);
}

// Any format other than fgTXT saves the XML. The file ends with a line break that the text in
// memory does not have.
bool TGerador::SalvarArquivo(const QString& CaminhoArquivo, TDFeFormatoGravacao FormatoGravacao) {
    // The document carries the customer's data: owner-only from the moment it exists.
    const QString& text =
        FormatoGravacao == TDFeFormatoGravacao::fgTXT ? ArquivoFormatoTXT : ArquivoFormatoXML;
    return WritePrivateFile(CaminhoArquivo, talvex::dfe::encodeAnsi(text + QLatin1String("\r\n")));
}

// Starts a level of the text output: copies each layout line marked with <ID>, places still
// unfilled, to the end of the output. The "\r" ending each copy is the separator gtCampo and
// gtAjustarRegistros split on. wGrupo calls this for end tags as well, so an ID passed with one
// copies its lines again.
void TGerador::gtNivel(const QString& ID) {
    if (LayoutArquivoTXT.isEmpty())
        return;
    FIDNivel = ID.toUpper();
    const QString marker = QLatin1Char('<') + FIDNivel + QLatin1Char('>');
    for (const QString& line : LayoutArquivoTXT) {
        if (line.toUpper().contains(marker))
            ArquivoFormatoTXT += line + QLatin1Char('\r');
    }
}

void TGerador::gtCampo(const QString& Tag, const QString& ConteudoProcessado) {
    if (LayoutArquivoTXT.isEmpty())
        return;
    const QString marker = QLatin1Char('<') + FIDNivel + QLatin1Char('>');
    // A place to fill is a bar, the tag in upper case and a diaeresis. With content 123, the place
    // for CNPJ becomes "|123". The place is gone once filled, so when a group repeats, the value
    // goes to the new copy of the line and not to the earlier one.
    const QString placeholder = QLatin1Char('|') + Tag.trimmed().toUpper() + QChar(0x00A8);
    QStringList lines = ArquivoFormatoTXT.split(QLatin1Char('\r'));
    for (QString& line : lines) {
        if (!line.contains(marker) || !line.toUpper().contains(placeholder))
            continue;
        const qsizetype at = line.indexOf(placeholder);
        if (at >= 0)
            line.replace(at, placeholder.size(), QLatin1Char('|') + ConteudoProcessado);
    }
    ArquivoFormatoTXT = lines.join(QLatin1Char('\r'));
}

// Turns the working text into its final form. It is the last step: it removes the level markers
// and changes the separators that gtNivel and gtCampo work with.
void TGerador::gtAjustarRegistros(const QString& ID) {
    if (LayoutArquivoTXT.isEmpty())
        return;
    const QChar trema(0x00A8);
    static const QRegularExpression placeholderRe(QStringLiteral("\\|[^|\\x{00A8}]*\\x{00A8}"));
    // The distinct places of the whole layout, gathered so that those left unfilled can be emptied
    // below.
    QStringList placeholders;
    for (const QString& line : LayoutArquivoTXT) {
        auto it = placeholderRe.globalMatch(line);
        while (it.hasNext()) {
            const QString p = it.next().captured(0);
            if (!placeholders.contains(p))
                placeholders << p;
        }
    }
    QStringList out;
    for (QString line : ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        // A line still equal to its layout line and holding a place received no field at all, so
        // it is dropped. This has to be tested before the line is changed in any way.
        if (LayoutArquivoTXT.contains(line) && line.contains(trema))
            continue;
        const qsizetype id = line.indexOf(QLatin1String("^ID^"));
        if (id > 0)
            line.replace(id, 4, ID);
        for (const QString& p : placeholders) {
            // An unfilled place keeps its bar, so the fields after it stay at their positions.
            const qsizetype at = line.indexOf(p);
            if (at >= 0)
                line.replace(at, p.size(), QLatin1String("|"));
        }
        // Removes the level marker at the head of the line, up to and including the first ">".
        const qsizetype gt = line.indexOf(QLatin1Char('>'));
        if (gt >= 0)
            line = line.mid(gt + 1).trimmed();
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        const QString record = bar >= 0 ? line.left(bar) : line;
        // Markers and places are matched in upper case, but a record name ending in a letter goes
        // out with that letter in lower case: "C02A" becomes "C02a". "C02" ends in a digit and
        // stays, as do names of up to two characters and "NOTA FISCAL".
        if (record.size() > 2 && record.compare(QLatin1String("NOTA FISCAL"), Qt::CaseInsensitive) != 0 &&
            !record.back().isDigit())
            line[record.size() - 1] = record.back().toLower();
        out << line;
    }
    ArquivoFormatoTXT = out.join(QLatin1String("\r\n"));
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

TLeitor::TLeitor() {
    // Eleven slots: 0 for the whole text, 1 to 10 for the nested groups rExtrai cuts out.
    for (int i = 0; i <= 10; ++i)
        FNivel << QString();
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
    bool ok = false;
    Arquivo = talvex::dfe::readTextFile(CaminhoArquivo, &ok);
    return ok;
}

bool TLeitor::CarregarArquivo(QIODevice& Stream) {
    Arquivo = talvex::dfe::decodeUtf8OrAnsi(Stream.readAll());
    return true;
}

// Cuts occurrence number item of a group out of the text kept for nivel - 1, stores it for nivel
// and makes it the current group. Levels must be extracted from the outside in. On failure Grupo
// is left empty but FNivel[nivel] keeps its former text, so check the result before going one
// level deeper. A nivel outside 1 to 10 returns early and leaves Grupo alone.
QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
    if (nivel < 1 || nivel > 10)
        return QString();
    // Refreshed at every call, so a newly loaded text is used from level 1 on without a reset.
    FNivel[0] = Arquivo;
    const QString fimTag = TagFim.trimmed().isEmpty() ? TagInicio : TagFim;
    QString texto = FNivel[nivel - 1];
    Grupo.clear();
    const QString close = QLatin1String("</") + fimTag + QLatin1Char('>');
    const QString closePrefixed = QLatin1String("</") + fimTag + QLatin1Char(':');
    // Occurrences are counted by end tags: for item 3 the text up to and including the second end
    // tag is thrown away. With too few of them the text becomes empty and the search below fails.
    // An item of 1 or less means the first.
    for (int i = 1; i < item; ++i) {
        const qsizetype at = texto.indexOf(close);
        if (at < 0) {
            texto.clear();
            break;
        }
        texto = texto.mid(at + close.size());
    }
    // Position just past the first end tag, in either form.
    const auto endOf = [&](const QString& t) -> qsizetype {
        qsizetype at = t.indexOf(close);
        if (at >= 0)
            return at + close.size();
        // The second form treats the given name as a namespace prefix: "ns2" finds "</ns2:nota>",
        // and the end is the next ">" after it.
        at = t.indexOf(closePrefixed);
        if (at < 0)
            return -1;
        const qsizetype gt = t.indexOf(QLatin1Char('>'), at);
        return gt < 0 ? t.size() : gt + 1;
    };
    const qsizetype end = endOf(texto);
    if (end < 0)
        return QString();
    texto.truncate(end);
    // Three forms are tried in turn: the bare start tag, one with attributes after a blank, and
    // one where the name is a prefix.
    qsizetype start = texto.indexOf(QLatin1Char('<') + TagInicio + QLatin1Char('>'));
    if (start < 0)
        start = texto.indexOf(QLatin1Char('<') + TagInicio + QLatin1Char(' '));
    if (start < 0)
        start = texto.indexOf(QLatin1Char('<') + TagInicio + QLatin1Char(':'));
    if (start < 0)
        return QString();
    QString result = texto.mid(start);
    const qsizetype e = endOf(result);
    if (e >= 0)
        result.truncate(e);
    while (!result.isEmpty() && result.back().isSpace())
        result.chop(1);
    FNivel[nivel] = result;
    Grupo = result;
    return result;
}

// Reads one field of the current group and converts it by Tipo. A missing field reads like an
// empty one: empty text, zero or a null date. Dates and times that are present but malformed raise
// EConvertError.
QVariant TLeitor::rCampo(TRUVeTipoCampo Tipo, const QString& TAG, const QString& TAGparada) {
    using T = TRUVeTipoCampo;
    // Tags are searched in an upper-case copy, so their case does not matter; the content is cut
    // from Grupo and keeps its own.
    const QString tag = TAG.trimmed().toUpper();
    const QString upper = Grupo.toUpper();
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    // Delphi-style positions: 1-based, 0 when not found.
    const qsizetype inicio = upper.indexOf(open) + 1;
    qsizetype fim;
    // With a stop tag, a field whose start tag comes after it counts as absent, which keeps a
    // field of a later inner group from being taken for this one. A stop tag that is not found
    // sets no limit.
    if (!TAGparada.isEmpty()) {
        fim = upper.indexOf(QLatin1Char('<') + TAGparada.trimmed().toUpper() + QLatin1Char('>')) + 1;
        if (fim == 0)
            fim = inicio;
    } else {
        fim = upper.indexOf(close) + 1;
    }
    QString texto;
    if (fim >= inicio) {
        qsizetype from;
        if (inicio > 0) {
            from = inicio - 1 + open.size();
        } else {
            // The plain start tag was not found, as when it carries attributes. In <v t="1">5</v>
            // the content then begins after the last ">" before the end tag, giving "5".
            const qsizetype gt = fim > 0 ? upper.lastIndexOf(QLatin1Char('>'), fim - 2) : -1;
            from = gt + 1;
        }
        const qsizetype to = upper.indexOf(close, from);
        // Both positions at zero mean that neither tag was found, and the text stays empty.
        if (to >= 0 && (inicio > 0 || fim > 0))
            texto = Grupo.mid(from, to - from).trimmed();
    }

    // Decimal kinds are settled here and do not reach the switch.
    const int casas = talvex::dfe::casasDecimais(Tipo);
    if (casas >= 0)
        return talvex::dfe::lerDecimal(texto, casas, FloatIsIntString);
    // The arguments are the 1-based positions of year, month and day. An impossible date such as
    // month 13 raises the same exception type as text that is not a number.
    const auto date = [&](int y, int m, int d) {
        const QDate r(talvex::dfe::numeroEm(texto, y, 4), talvex::dfe::numeroEm(texto, m, 2),
                      talvex::dfe::numeroEm(texto, d, 2));
        if (!r.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
        return r;
    };
    const auto time = [&](int h, int m, int s) {
        // Seconds may be missing or unreadable and then count as 0: "10:30" reads as 10:30:00.
        // Hours and minutes must be there.
        bool ok = false;
        int sec = texto.mid(s - 1, 2).toInt(&ok);
        if (!ok)
            sec = 0;
        const QTime r(talvex::dfe::numeroEm(texto, h, 2), talvex::dfe::numeroEm(texto, m, 2), sec);
        if (!r.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(texto));
        return r;
    };
    switch (Tipo) {
    case T::tcStr:
        return DecodificarEntidades(texto);
    case T::tcEsp:
        return texto;
    case T::tcInt:
    // Separators are dropped before converting. No digits, or a number too large for the type,
    // give 0: 3000000000 reads as 0 for tcInt but in full for tcInt64.
    case T::tcInt64: {
        bool ok = false;
        const QString digits = talvex::dfe::onlyDigits(texto);
        if (Tipo == T::tcInt) {
            const int v = digits.toInt(&ok);
            return ok ? v : 0;
        }
        const qint64 v = digits.toLongLong(&ok);
        return ok ? v : qint64(0);
    }
    // The positions follow each kind's layout. For 15 March 2024: tcDat 2024-03-15, tcDatCFe
    // 20240315, tcDatVcto 15/03/2024, tcDatBol 15032024.
    case T::tcDat:
        return texto.isEmpty() ? QDate() : date(1, 6, 9);
    case T::tcDatCFe:
        return texto.isEmpty() ? QDate() : date(1, 5, 7);
    case T::tcDatVcto:
        return texto.isEmpty() ? QDate() : date(7, 4, 1);
    case T::tcDatBol:
        return texto.isEmpty() ? QDate() : date(5, 3, 1);
    case T::tcDatHor: {
        if (texto.isEmpty())
            return QDateTime();
        // A slash means day first. "15/03/2024 10:30:00" has a separator at index 10, so the hour
        // starts at position 12; without the separator it starts at 11.
        if (texto.contains(QLatin1Char('/'))) {
            const bool sep =
                texto.size() > 10 && (texto.at(10) == QLatin1Char('T') || texto.at(10) == QLatin1Char(' '));
            return QDateTime(date(7, 4, 1), sep ? time(12, 15, 18) : time(11, 14, 17));
        }
        // Only the first 19 characters are read: a UTC offset after the seconds is ignored, and
        // the result holds the clock time as written.
        return QDateTime(date(1, 6, 9), time(12, 15, 18));
    }
    case T::tcDatHorCFe:
        return texto.isEmpty() ? QDateTime() : QDateTime(date(1, 5, 7), time(9, 11, 13));
    case T::tcHor:
        return texto.isEmpty() ? QTime() : time(1, 4, 7);
    case T::tcHorCFe:
        return texto.isEmpty() ? QTime() : time(1, 3, 5);
    default:
        // A kind with no case above raises even when the field is empty.
        throw ERUVeException(QStringLiteral("Tag <%1> com conteúdo inválido. %2").arg(tag, texto));
    }
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
    // Read as text, so leading zeros survive. A CNPJ element that is present but blank also falls
    // through to the CPF.
    QString r = rCampo(TRUVeTipoCampo::tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (r.trimmed().isEmpty())
        r = rCampo(TRUVeTipoCampo::tcStr, QStringLiteral("CPF"), TAGparada).toString();
    return r;
}

namespace {
QString decodeAttributeValue(const QString& v) {
    // A value holding a CDATA section is returned untouched, references included.
    if (v.contains(QLatin1String("<![CDATA[")))
        return v;
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != QLatin1Char('&')) {
            r += v[i];
            continue;
        }
        const qsizetype semi = v.indexOf(QLatin1Char(';'), i);
        const QString ref = semi > i ? v.mid(i, semi - i + 1) : QString();
        QString rep;
        if (ref == QLatin1String("&amp;"))
            rep = QStringLiteral("&");
        else if (ref == QLatin1String("&lt;"))
            rep = QStringLiteral("<");
        else if (ref == QLatin1String("&gt;"))
            rep = QStringLiteral(">");
        else if (ref == QLatin1String("&quot;"))
            rep = QStringLiteral("\"");
        else if (ref == QLatin1String("&#39;"))
            rep = QStringLiteral("'");
        else if (ref.startsWith(QLatin1String("&#x")) || ref.startsWith(QLatin1String("&#X"))) {
            bool ok = false;
            const uint cp = ref.mid(3, ref.size() - 4).toUInt(&ok, 16);
            if (ok && cp > 0 && cp <= 0x10FFFF)
                rep = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        }
        // An unknown or unfinished reference keeps its "&" and the scan goes on with the next
        // character. A known one jumps to its ";", so replaced text is not decoded again:
        // "&amp;lt;" gives "&lt;".
        if (rep.isEmpty()) {
            r += v[i];
        } else {
            r += rep;
            i = semi;
        }
    }
    return r;
}
} // namespace

// Finds an attribute by its name in the current group and returns the decoded text between its
// quotes. A missing name or an unclosed value gives an empty string.
QVariant TLeitor::rAtributo(const QString& Atributo, const QString& Tag) {
    const QString atributo = Atributo.trimmed();
    if (atributo.isEmpty())
        return QString();
    const QString withEq = atributo.endsWith(QLatin1Char('=')) ? atributo : atributo + QLatin1Char('=');
    // The second try covers a blank before the "=", as in Id = "1". used reports which form was
    // found, since its length tells where the rest begins.
    const auto find = [&](qsizetype from, QString& used) {
        qsizetype at = Grupo.indexOf(withEq, from);
        used = withEq;
        if (at < 0) {
            used = atributo + QLatin1Char(' ');
            at = Grupo.indexOf(used, from);
        }
        return at;
    };
    QString used;
    qsizetype at = find(0, used);
    // With a Tag, a hit before that tag belongs to another element, so the search starts again
    // from the tag. If the tag is not in the group, the first hit stands.
    if (!Tag.isEmpty()) {
        const qsizetype tagAt = Grupo.indexOf(Tag);
        if (tagAt >= 0 && (at < 0 || at < tagAt))
            at = find(tagAt, used);
    }
    if (at < 0)
        return QString();
    const QString rest = Grupo.mid(at + used.size()).trimmed();
    // Whichever quote comes first opens the value and the same kind must close it, so the other
    // kind may appear inside.
    const qsizetype dq = rest.indexOf(QLatin1Char('"')), sq = rest.indexOf(QLatin1Char('\''));
    QChar quote = QLatin1Char('"');
    if (sq >= 0 && (dq < 0 || sq < dq))
        quote = QLatin1Char('\'');
    const qsizetype q1 = rest.indexOf(quote);
    const qsizetype q2 = q1 >= 0 ? rest.indexOf(quote, q1 + 1) : -1;
    if (q1 < 0 || q2 < 0)
        return QString();
    return decodeAttributeValue(rest.mid(q1 + 1, q2 - q1 - 1));
}

// Position counted from 1, with 0 for not found.
int TLeitor::PosLast(const QString& SubStr, const QString& S) {
    return int(S.lastIndexOf(SubStr) + 1);
}

// Saves the current group on a stack, so that a caller can extract another group and come back
// with GroupRestore.
void TLeitor::GroupStore() {
    FGroup.append(Grupo);
}

void TLeitor::GroupRestore(bool ARemoveLast) {
    // With nothing saved, the whole loaded text becomes the current group.
    if (FGroup.isEmpty()) {
        Grupo = Arquivo;
        return;
    }
    Grupo = FGroup.last();
    // Left on the stack, the group can be restored again, for instance once per pass of a loop.
    if (ARemoveLast)
        FGroup.removeLast();
}

// ---------------------------------------------------------------------------------------------------------------

QString DecodificarEntidades(const QString& Texto) {
    if (!Texto.contains(QLatin1Char('&')))
        return Texto;
    struct Named {
        const char* name;
        char16_t ch;
    };
    static const Named named[] = {
        {"nbsp", 0xA0},   {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},
        {"cent", 0xA2},   {"pound", 0xA3},  {"yen", 0xA5},    {"euro", 0x20AC}, {"copy", 0xA9},
        {"reg", 0xAE},    {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2},  {"Atilde", 0xC3},
        {"Auml", 0xC4},   {"Ccedil", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecirc", 0xCA},
        {"Euml", 0xCB},   {"Igrave", 0xCC}, {"Iacute", 0xCD}, {"Icirc", 0xCE},  {"Iuml", 0xCF},
        {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4},  {"Otilde", 0xD5}, {"Ouml", 0xD6},
        {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB},  {"Uuml", 0xDC},   {"agrave", 0xE0},
        {"aacute", 0xE1}, {"acirc", 0xE2},  {"atilde", 0xE3}, {"auml", 0xE4},   {"ccedil", 0xE7},
        {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA},  {"euml", 0xEB},   {"igrave", 0xEC},
        {"iacute", 0xED}, {"icirc", 0xEE},  {"iuml", 0xEF},   {"ograve", 0xF2}, {"oacute", 0xF3},
        {"ocirc", 0xF4},  {"otilde", 0xF5}, {"ouml", 0xF6},   {"ugrave", 0xF9}, {"uacute", 0xFA},
        {"ucirc", 0xFB},  {"uuml", 0xFC}};
    QString r;
    r.reserve(Texto.size());
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        if (Texto[i] != QLatin1Char('&')) {
            r += Texto[i];
            continue;
        }
        const qsizetype semi = Texto.indexOf(QLatin1Char(';'), i + 1);
        QString rep;
        // The ";" must come within 10 characters of the "&", enough for the longest name here and
        // for "&#x10FFFF;". A stray "&" far from any ";" is thus plain text.
        if (semi > i + 1 && semi - i <= 10) {
            const QString body = Texto.mid(i + 1, semi - i - 1);
            if (body.startsWith(QLatin1Char('#'))) {
                bool ok = false;
                const bool hex =
                    body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
                const QString digits = body.mid(hex ? 2 : 1);
                // Code 0 marks a reference without digits; it is refused along with codes beyond
                // the Unicode range, and the text then stays as written.
                const uint cp = digits.isEmpty() ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
                if (ok && cp > 0 && cp <= 0x10FFFF)
                    rep = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            } else {
                // Names are case-sensitive, as Aacute and aacute are different letters.
                for (const Named& n : named) {
                    if (body == QLatin1String(n.name)) {
                        rep = QChar(n.ch);
                        break;
                    }
                }
            }
        }
        if (rep.isEmpty()) {
            r += Texto[i];
        } else {
            r += rep;
            // Continues after the ";", so each reference is decoded once: "&amp;lt;" yields "&lt;"
            // and not "<".
            i = semi;
        }
    }
    return r;
}
