/*
 * Turns typed values into the XML elements of fiscal documents and element text back into typed
 * values. On the writing side a field goes through NoDeCampo, which builds plain numbers and texts
 * straight as libxml2 nodes and leaves the rest to campoGeral and campo; both ways must give the
 * same element for the same value. A broken field rule stops nothing: wAlerta adds a line to
 * FListaDeAlertas and the writing goes on. The reader loads a file's bytes, and free functions
 * convert the nodes. TSignature holds the signature texts, which can be written as nodes or as
 * text and read back.
 */
#include "fiscal/dfe/xml_writer.h"

#include "fiscal/dfe/leitura_xml.h"

#include "platform/xml/campo.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <libxml/tree.h>
#include <limits>

using talvex::dfe::onlyLettersAndDigits;
using talvex::dfe::padLeft;

// ---------------------------------------------------------------------------------------------------------------
// Writer

TRUVeXmlWriter::TRUVeXmlWriter() : FDocument(std::make_unique<TRUVeXmlDocument>()) {
    // The saved text carries no XML declaration, and an empty element is written with an opening
    // and a closing tag.
    FDocument->SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL, TSaveOption::XML_SAVE_NO_EMPTY});
}

TRUVeXmlWriter::~TRUVeXmlWriter() = default;

// Creates the options on first use and keeps them. Code of the writer has to come through here
// instead of reading FOpcoes, which is null until then.
TRUVeXmlWriterOptions& TRUVeXmlWriter::Opcoes() {
    if (!FOpcoes)
        FOpcoes = CreateOptions();
    return *FOpcoes;
}

// A default prefix is joined to the tag: prefix ns and tag ide give ns:ide. The new element has no
// parent yet; the caller holds it and places it.
std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::CreateElement(const QString& TAG, const QString& ANamespace,
                                                            const QString& APrefix) {
    const QString name = PrefixoPadrao.isEmpty() ? TAG : PrefixoPadrao + QLatin1Char(':') + TAG;
    return FDocument->CreateElement(name, ANamespace, APrefix);
}

// Names the element as CreateElement does, but gives a bare libxml2 node without a parent: the
// caller has to link it into the tree or free it.
_xmlNode* TRUVeXmlWriter::ElementoXml(const QString& TAG) {
    const QString name = PrefixoPadrao.isEmpty() ? TAG : PrefixoPadrao + QLatin1Char(':') + TAG;
    // Tags are short ASCII: their bytes are the characters themselves.
    char curto[64];
    const qsizetype n = name.size();
    const char16_t* c = reinterpret_cast<const char16_t*>(name.constData());
    unsigned largo = 0;
    // Stops at 64 characters, so a long name can't run past the buffer. largo gathers any
    // character from 0x80 up, which UTF-8 writes in more than one byte.
    for (qsizetype i = 0; i < n && i < qsizetype(sizeof curto); ++i) {
        largo |= unsigned(c[i] >= 0x80);
        curto[i] = char(c[i]);
    }
    // Strictly below 64, to leave room for the closing zero: 63 characters still fit, 64 take the
    // QByteArray way. libxml2 copies the name, so a local buffer is enough.
    if (n < qsizetype(sizeof curto) && !largo) {
        curto[n] = '\0';
        return xmlNewDocNode(FDocument->xmlDocInternal(), nullptr, reinterpret_cast<const xmlChar*>(curto),
                             nullptr);
    }
    const QByteArray bytes = name.toUtf8();
    return xmlNewDocNode(FDocument->xmlDocInternal(), nullptr,
                         reinterpret_cast<const xmlChar*>(bytes.constData()), nullptr);
}

// Writes one field from loose arguments. Null is a normal answer: an empty optional value,
// validation without writing, or a negative ocorrencias, which skips even the alerts.
std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::AddNode(TRUVeTipoCampo Tipo, const QString& ID,
                                                      const QString& TAG, int min, int max, int ocorrencias,
                                                      const QVariant& valor, const QString& Descricao,
                                                      bool ParseTextoXML, const QString& Atributo) {
    if (ocorrencias < 0)
        return nullptr;
    const QString id = ID.trimmed(), tag = TAG.trimmed(), atributo = Atributo.trimmed();
    auto node = campo(
        Tipo, min, max, ocorrencias, valor, ParseTextoXML,
        [&](const QString& alerta) { wAlerta(id, tag, Descricao, alerta); },
        [&] { return CreateElement(tag); });
    if (node && !atributo.isEmpty()) {
        // The attribute comes as one text: Id="abc" sets Id to abc, and Id alone sets it to an
        // empty value. One pair of quotes is taken off; a lone quote is shorter than two
        // characters and stays.
        const qsizetype eq = atributo.indexOf(QLatin1Char('='));
        const QString name = (eq >= 0 ? atributo.left(eq) : atributo).trimmed();
        QString value = eq >= 0 ? atributo.mid(eq + 1).trimmed() : QString();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        node->SetAttribute(name, value);
    }
    return node;
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::AddNode(const talvex::dfe::Campo& c, int ocorrencias,
                                                      const QVariant& valor, const QString& prefixoId) {
    if (ocorrencias < 0)
        return nullptr;
    // With a default prefix campoGeral is called directly, since NoDeCampo would only take its
    // node out of a wrapper for this method to wrap it again.
    if (!PrefixoPadrao.isEmpty())
        return campoGeral(c, ocorrencias, valor, prefixoId);
    _xmlNode* no = NoDeCampo(c, ocorrencias, valor, prefixoId);
    return no ? std::make_unique<TRUVeXmlNode>(FDocument.get(), no) : nullptr;
}

namespace {

bool ehDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<DecimalExato>();
}

// Numbers held in another type, such as an unsigned integer or a text, answer false and take the
// general way in NoDeCampo.
bool ehNumero(const QVariant& v) {
    if (ehDecimal(v))
        return true;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Zeros in front up to `minimo` characters, as padLeft does with the text.
int preencher(char* texto, int tamanho, int minimo) {
    if (tamanho >= minimo)
        return tamanho;
    // The text moves right before the zeros go in, by memmove because the two ranges may overlap:
    // 7 with a minimum of 3 leaves falta at 2 and becomes 007. The buffer must have room for
    // minimo characters; no closing zero is written.
    const int falta = minimo - tamanho;
    std::memmove(texto + falta, texto, std::size_t(tamanho));
    std::memset(texto, '0', std::size_t(falta));
    return minimo;
}

// A field element of the document holding its text. A text shorter than two pointers is kept inside its
// text node, where libxml2's compact trees keep theirs (the node's unused attribute and namespace slots):
// no allocation of its own, and libxml2 frees, copies, changes and writes such a node as any other.
xmlNodePtr elementoComTexto(xmlDocPtr doc, const char* tag, const char* bytes, int n) {
    // Null comes back only when libxml2 can't create the element; without text the bare element is
    // the result.
    xmlNodePtr no = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(tag), nullptr);
    if (!no || n <= 0)
        return no;
    // Sixteen with 8-byte pointers. The longest text kept inside is then 15 bytes, since the last
    // byte holds the closing zero.
    constexpr int compacto = int(2 * sizeof(void*));
    if (n >= compacto) {
        // Takes the bytes as literal text, so an ampersand in a name is escaped on saving and not
        // read as the start of an entity.
        xmlNodeAddContentLen(no, reinterpret_cast<const xmlChar*>(bytes), n);
        return no;
    }
    xmlNodePtr texto = xmlNewDocText(doc, nullptr);
    if (!texto) {
        xmlNodeAddContentLen(no, reinterpret_cast<const xmlChar*>(bytes), n);
        return no;
    }
    static_assert(offsetof(xmlNode, nsDef) == offsetof(xmlNode, properties) + sizeof(void*),
                  "the compact text spans the attribute and namespace slots");
    char* dentro = reinterpret_cast<char*>(&texto->properties);
    std::memcpy(dentro, bytes, std::size_t(n));
    dentro[n] = '\0';
    // The address has to be exactly that of the properties slot: by it libxml2 recognises a text
    // that lives inside its node and must not be freed separately.
    texto->content = reinterpret_cast<xmlChar*>(dentro);
    xmlAddChild(no, texto);
    return no;
}

} // namespace

// Numbers, the bulk of every document, are formatted straight into bytes; whatever may earn an alert, and
// every other kind, takes the general rules.
_xmlNode* TRUVeXmlWriter::NoDeCampo(const talvex::dfe::Campo& c, int ocorrencias, const QVariant& valor,
                                    const QString& prefixoId) {
    if (ocorrencias < 0)
        return nullptr;
    if (!PrefixoPadrao.isEmpty()) {
        // The wrapper gives up its node, so that its destructor doesn't free what the caller is
        // about to receive.
        std::unique_ptr<TRUVeXmlNode> geral = campoGeral(c, ocorrencias, valor, prefixoId);
        return geral ? geral->soltar() : nullptr;
    }
    using T = TRUVeTipoCampo;
    TRUVeXmlWriterOptions& o = Opcoes();
    const int casas = talvex::dfe::casasDecimais(c.tipo);
    // The fast formatters take the separator as a single char, so only a point or a comma
    // qualifies.
    const bool decimal =
        casas >= 0 && (o.DecimalChar == QLatin1Char('.') || o.DecimalChar == QLatin1Char(','));
    // An integer field given a Double or an exact decimal leaves the fast way; what becomes of its
    // fraction is for formatar to decide.
    const bool inteiro = (c.tipo == T::tcInt || c.tipo == T::tcInt64) &&
                         valor.typeId() != QMetaType::Double && !ehDecimal(valor);
    // The bound on c.min keeps the zero padding inside buf, and a negative c.max is left to the
    // general rules.
    if ((decimal || inteiro) && ehNumero(valor) && c.max >= 0 && c.max < 64 && c.min < 64) {
        char buf[400];
        int n = 0;
        // Local copies, because the separator may widen both limits and the field's description is
        // const.
        int maximo = c.max, minimo = c.min;
        bool vazio = false;
        if (decimal && ehDecimal(valor)) {
            // Its digits as they are, rounded only to the places of the element.
            const DecimalExato& v = *static_cast<const DecimalExato*>(valor.constData());
            n = v.escrever(buf, o.SuprimirDecimais && v.inteiro() ? 0 : casas, char(o.DecimalChar.unicode()));
            // The limits don't count the separator, so it adds one to both: 12.5 at two places is
            // 12.50, five characters, and still passes a maximum of 4.
            if (!o.SuprimirDecimais) {
                ++minimo;
                ++maximo;
            }
            // Zero stands for no value only when ocorrencias is 0; a required zero is written.
            vazio = v.zero() && ocorrencias == 0;
        } else if (decimal) {
            const double v = valor.toDouble();
            // A whole value loses its decimals: 1500.0 gives 1500, while 1500.5 goes on to
            // escreverDecimal. The 1e18 bound keeps the cast within qint64, outside which its
            // result would be undefined.
            if (o.SuprimirDecimais && v == std::floor(v) && std::fabs(v) < 1e18) {
                n = int(std::to_chars(buf, buf + sizeof buf, qint64(v)).ptr - buf);
            } else {
                n = talvex::dfe::escreverDecimal(buf, v, casas, char(o.DecimalChar.unicode()));
                if (!o.SuprimirDecimais) {
                    ++minimo;
                    ++maximo;
                }
            }
            vazio = v == 0 && ocorrencias == 0;
        } else {
            // Read as 64 bits first, so the range check below sees the real value: 3000000000 in a
            // tcInt field with a maximum of 9 becomes 0.
            qint64 v = valor.toLongLong();
            // A field of more than nine digits holds more than an int: its size says so, not the kind.
            if (c.tipo == T::tcInt && c.max <= 9 &&
                (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()))
                v = 0;
            n = int(std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
            vazio = v == 0 && ocorrencias == 0;
        }
        // After the padding n is at least minimo, so only a number that is too long can still earn
        // an alert.
        n = preencher(buf, n, minimo);
        // A number over its maximum falls through to campoGeral at the end, which formats it again
        // and raises the alert.
        if (n <= maximo) {
            if (o.SomenteValidar || vazio)
                return nullptr;
            return elementoComTexto(FDocument->xmlDocInternal(), c.tag, buf, n);
        }
    }
    // The stored type has to be exactly QString, since the variant's data is read as one without
    // conversion or copy.
    if ((c.tipo == T::tcStr || c.tipo == T::tcEsp) && valor.typeId() == QMetaType::QString) {
        const QString& bruto = *static_cast<const QString*>(valor.constData());
        // An empty optional text has no element, and the rules below give it no alert.
        if (bruto.isEmpty() && ocorrencias != 1 && c.tipo == T::tcStr)
            return nullptr;
        // Most texts (keys, codes, plain names) are printable ASCII with single inner blanks, no '<' and
        // none at the ends: every rule below leaves them as they are, so one pass checks them and takes
        // their bytes.
        if (const qsizetype n = bruto.size(); n > 0 && n <= 128) {
            // Holds no closing zero, so all 128 places are usable; the length goes along with the
            // bytes.
            char curto[128];
            const char16_t* d = reinterpret_cast<const char16_t*>(bruto.constData());
            // Without a branch per character, so that the passes run over whole vectors.
            unsigned fora = 0, naoDigito = 0, espacos = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const char16_t u = d[i];
                // Control characters, accents and the less-than sign all count as outside, which
                // sends multi-line texts and CDATA to the slower way below.
                fora |= unsigned(u < 32) | unsigned(u > 126) | unsigned(u == u'<');
                // The subtraction wraps in 16 bits, so one comparison covers both ends: a slash,
                // just below 0, becomes 65535 and is above 9.
                naoDigito |= unsigned(char16_t(u - u'0') > 9);
                curto[i] = char(u);
            }
            for (qsizetype i = 0; i + 1 < n; ++i)
                espacos |= unsigned(d[i] == u' ') & unsigned(d[i + 1] == u' ');
            const bool limpo = !fora && !espacos && d[0] != u' ' && d[n - 1] != u' ';
            const bool digitos = !naoDigito;
            // A single character passes whatever the minimum: X is taken with a minimum of 3,
            // while AB leaves this way.
            if (limpo && !((n < c.min && n > 1) || n > c.max || (c.tipo == T::tcEsp && !digitos)))
                return o.SomenteValidar ? nullptr
                                        : elementoComTexto(FDocument->xmlDocInternal(), c.tag, curto, int(n));
        }
        // Sizes count after trimming, so a text of blanks only is empty from here on.
        const QString conteudo = bruto.trimmed();
        const qsizetype n = conteudo.size();
        const bool vazio = n == 0;
        // The same size rules as alertaTamanho; a field that earns an alert takes the general way.
        const bool alerta = (ocorrencias == 1 && vazio && c.min > 0) || (n < c.min && n > 1) || n > c.max ||
                            (c.tipo == T::tcEsp && !talvex::dfe::isAllDigits(conteudo));
        if (!alerta) {
            // An optional text of blanks only ends here without an element. The first test of this
            // block has let it through because its raw form isn't empty.
            if (o.SomenteValidar || (vazio && ocorrencias != 1))
                return nullptr;
            // A required field with a minimum of 0 still appears, as an element without text. With
            // a minimum of 1 it would have counted as an alert above.
            if (vazio)
                return xmlNewDocNode(FDocument->xmlDocInternal(), nullptr,
                                     reinterpret_cast<const xmlChar*>(c.tag), nullptr);
            // Cleaned only after the size checks, so the limits apply to the text as given and not
            // as rewritten here; campo keeps the same order.
            const QString texto =
                TratarConteudoTexto(o.RetirarEspacos, conteudo, o.RetirarAcentos, true, o.QuebraLinha);
            // A CDATA section added as literal bytes would have its opening escaped like any text,
            // so it is left to SetContent in the general way. The test for a single character
            // spares most texts the longer search.
            if (!texto.contains(QLatin1Char('<')) || !texto.contains(QLatin1String("<![CDATA["))) {
                // Most fields are short ASCII (keys, codes, names without accents): their bytes are the
                // characters themselves, with no buffer of their own.
                char curto[128];
                const QChar* t = texto.constData();
                const qsizetype m = texto.size();
                // The length test comes first and guards the writes to curto; the loop then ends
                // at the first character that isn't ASCII.
                bool ascii = m <= qsizetype(sizeof curto);
                for (qsizetype i = 0; ascii && i < m; ++i) {
                    const char16_t u = t[i].unicode();
                    ascii = u < 0x80;
                    curto[i] = char(u);
                }
                if (ascii)
                    return elementoComTexto(FDocument->xmlDocInternal(), c.tag, curto, int(m));
                const QByteArray bytes = texto.toUtf8();
                return elementoComTexto(FDocument->xmlDocInternal(), c.tag, bytes.constData(),
                                        int(bytes.size()));
            }
        }
    }
    // Starts again from the value, as nothing of the attempts above is kept. Each early return
    // above has to match what this call would give.
    std::unique_ptr<TRUVeXmlNode> geral = campoGeral(c, ocorrencias, valor, prefixoId);
    return geral ? geral->soltar() : nullptr;
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::campoGeral(const talvex::dfe::Campo& c, int ocorrencias,
                                                         const QVariant& valor, const QString& prefixoId) {
    // The texts of the description are made only for an alert; the element takes the tag as it stands.
    return campo(
        c.tipo, c.min, c.max, ocorrencias, valor, true,
        [&](const QString& alerta) {
            wAlerta(prefixoId + c.idTexto(), c.tagTexto(), c.descricaoTexto(), alerta);
        },
        [&] {
            return PrefixoPadrao.isEmpty() ? FDocument->CreateElement(c.tag) : CreateElement(c.tagTexto());
        });
}

std::unique_ptr<TRUVeXmlNode>
TRUVeXmlWriter::campo(TRUVeTipoCampo Tipo, int min, int max, int ocorrencias, const QVariant& valor,
                      bool ParseTextoXML, const std::function<void(const QString&)>& alertar,
                      const std::function<std::unique_ptr<TRUVeXmlNode>()>& elemento) {
    TRUVeXmlWriterOptions& o = Opcoes();
    // Besides the text, formatar reports whether the value is empty or invalid. Both checks run
    // before an element is made, so validation alone collects the same alerts as writing.
    const talvex::dfe::Formatado f =
        talvex::dfe::formatar(Tipo, valor, min, max, ocorrencias, o.DecimalChar, o.SuprimirDecimais);
    if (Tipo == TRUVeTipoCampo::tcEsp && f.invalido)
        alertar(QStringLiteral("Conteúdo inválido"));
    const QString tamanho = talvex::dfe::alertaTamanho(f, valor, ocorrencias, true);
    if (!tamanho.trimmed().isEmpty())
        alertar(tamanho);

    if (o.SomenteValidar)
        return nullptr;
    // An empty value leaves an element only when ocorrencias is exactly 1; a higher count treats
    // it as optional.
    if (f.vazio)
        return ocorrencias == 1 ? elemento() : nullptr;

    auto node = elemento();
    // With ParseTextoXML off the formatted text skips the cleaning of blanks, accents and line
    // breaks.
    node->SetContent(ParseTextoXML ? TratarConteudoTexto(o.RetirarEspacos, f.conteudo, o.RetirarAcentos, true,
                                                         o.QuebraLinha)
                                   : f.conteudo);
    return node;
}

namespace {

// The marks of the alert format, in the order they are filled: each over the text the ones before left, as
// QString::replace gives it.
constexpr std::array<QLatin1String, 5> marcasAlerta = {QLatin1String("%TAGNIVEL%"), QLatin1String("%TAG%"),
                                                       QLatin1String("%ID%"), QLatin1String("%MSG%"),
                                                       QLatin1String("%DESCRICAO%")};

// A format read once into its pieces (text between marks, and marks), when filling the marks in one pass
// gives what filling them in turn gives: no two places of marks share a character. Kept for the format last
// seen.
struct FormatoAlertaLido {
    // The format the pieces were read from. Their positions point into it, so they hold only while
    // the format in use is equal to it.
    QString formato;
    // False makes wAlerta fill the marks in turn. The pieces may then be incomplete, since the
    // reading stops where the overlap is found.
    bool simples = false;
    // By the order of marcasAlerta, whether a mark was found; values of absent marks needn't be
    // built.
    std::array<bool, 5> usadas{};
    struct Peca {
        qsizetype inicio, tamanho;
        int marca; // -1: text of the format
    };
    std::vector<Peca> pecas;

    // The format %TAG% (%ID%) gives four pieces: the mark at 0, the text of two characters at 5,
    // the mark at 7 and the closing bracket at 11.
    void ler(const QString& f) {
        formato = f;
        pecas.clear();
        usadas = {};
        simples = true;
        const QStringView t(f);
        // de is the first character not yet in a piece; fimAnterior is the last character of the
        // latest mark, -1 before there is one.
        qsizetype de = 0, fimAnterior = -1;
        // Moves on by one character and not past the mark, so that a percent sign closing one mark
        // is also tried as the start of another.
        for (qsizetype i = t.indexOf(u'%'); i >= 0; i = t.indexOf(u'%', i + 1)) {
            for (int m = 0; m < int(marcasAlerta.size()); ++m) {
                const QLatin1String marca = marcasAlerta[std::size_t(m)];
                if (!t.mid(i).startsWith(marca))
                    continue;
                // A mark that starts where another ends leaves the order of filling to decide.
                if (i <= fimAnterior) {
                    // In %TAG%ID% the sign at position 4 ends one mark and starts the next. Filled
                    // in turn, the tag takes it and ID% stays as text.
                    simples = false;
                    return;
                }
                if (i > de)
                    pecas.push_back({de, i - de, -1});
                pecas.push_back({i, marca.size(), m});
                usadas[std::size_t(m)] = true;
                fimAnterior = i + marca.size() - 1;
                de = i + marca.size();
                break;
            }
        }
        if (de < t.size())
            pecas.push_back({de, t.size() - de, -1});
    }
};

// A value that can neither carry a mark nor close one with the text around it: no '%', and not only the
// capitals a mark is made of.
bool valorNeutro(QStringView v) {
    // An empty value keeps this true and so isn't neutral: it lets the texts on its two sides meet
    // and perhaps form a mark.
    bool soMaiusculas = true;
    for (QChar c : v) {
        if (c == u'%')
            return false;
        soMaiusculas = soMaiusculas && c >= u'A' && c <= u'Z';
    }
    // In the format %%TAG%% the value ID leaves %ID%, which the next filling replaces; the value
    // ide can't do that. One character other than a capital is enough to break any mark across the
    // value.
    return !soMaiusculas;
}

} // namespace

// Adds one alert, in the configured format, to FListaDeAlertas; a blank one adds nothing. The
// filling in one pass is a shortcut and has to give the very text of the five replacements at the
// end.
void TRUVeXmlWriter::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao,
                             const QString& Alerta) {
    if (Alerta.trimmed().isEmpty())
        return;
    const QString& formato = Opcoes().FormatoAlerta;
    // One reading per thread, so no lock is needed. Writers on the same thread share it, and
    // alternating between different formats makes each change read again.
    thread_local FormatoAlertaLido lido;
    // Two strings on the same buffer are known equal at once; only different buffers have their
    // text compared.
    if (!formato.isSharedWith(lido.formato) && formato != lido.formato)
        lido.ler(formato);
    // In the order of marcasAlerta, because the mark number of a piece is the index into both.
    std::array<QString, 5> valores;
    if (lido.usadas[0])
        valores[0] = TagNivel();
    valores[1] = TAG;
    valores[2] = ID;
    valores[3] = Alerta;
    if (lido.usadas[4])
        valores[4] = Descricao.trimmed();
    // One value that isn't neutral is enough to give up the single pass. tamanho must be the exact
    // sum, since the string is created uninitialised and then filled to its last character.
    bool umaVez = lido.simples;
    qsizetype tamanho = 0;
    for (const FormatoAlertaLido::Peca& p : lido.pecas) {
        if (p.marca < 0) {
            tamanho += p.tamanho;
            continue;
        }
        const QString& v = valores[std::size_t(p.marca)];
        umaVez = umaVez && valorNeutro(v);
        tamanho += v.size();
    }
    if (umaVez) {
        QString s(tamanho, Qt::Uninitialized);
        QChar* saida = s.data();
        for (const FormatoAlertaLido::Peca& p : lido.pecas) {
            const QStringView parte = p.marca < 0 ? QStringView(formato).mid(p.inicio, p.tamanho)
                                                  : QStringView(valores[std::size_t(p.marca)]);
            saida = std::copy(parte.begin(), parte.end(), saida);
        }
        FListaDeAlertas.append(s);
        return;
    }
    // The order shows in the result: each replacement also sees marks brought in by the values
    // before, so an ID containing %MSG% gets the alert's text put into it.
    QString s = formato;
    s.replace(marcasAlerta[0], TagNivel());
    s.replace(marcasAlerta[1], TAG);
    s.replace(marcasAlerta[2], ID);
    s.replace(marcasAlerta[3], Alerta);
    s.replace(marcasAlerta[4], Descricao.trimmed());
    FListaDeAlertas.append(s);
}

// Joins the names in FNivel, in their order, each in angle brackets. The two characters added per
// name are those brackets, so the text is reserved in one step.
QString TRUVeXmlWriter::TagNivel() const {
    qsizetype tamanho = 0;
    for (const QString& t : FNivel)
        tamanho += t.size() + 2;
    QString nivel;
    nivel.reserve(tamanho);
    for (const QString& t : FNivel) {
        nivel.append(QLatin1Char('<'));
        nivel.append(t);
        nivel.append(QLatin1Char('>'));
    }
    return nivel;
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::AddNodeCNPJCPF(const QString& ID1, const QString& ID2,
                                                             const QString& CNPJCPF, bool obrigatorio,
                                                             bool PreencheZeros) {
    using talvex::dfe::Campo;
    // The ids are empty because ID1 and ID2 go beside them. cnpjCpf takes only the tags from these
    // descriptions; the sizes it applies are in its own calls.
    const Campo cnpj{"", "CNPJ", TRUVeTipoCampo::tcStr, 0, 14, 1, 1, "CNPJ"};
    const Campo cpf{"", "CPF", TRUVeTipoCampo::tcStr, 0, 11, 1, 1, "CPF"};
    return cnpjCpf(ID1, cnpj, ID2, cpf, CNPJCPF, obrigatorio, PreencheZeros);
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::AddNodeCNPJCPF(const talvex::dfe::Campo& CNPJ,
                                                             const talvex::dfe::Campo& CPF,
                                                             const QString& CNPJCPF, bool obrigatorio,
                                                             bool PreencheZeros, const QString& prefixoId) {
    return cnpjCpf(prefixoId + CNPJ.idTexto(), CNPJ, prefixoId + CPF.idTexto(), CPF, CNPJCPF, obrigatorio,
                   PreencheZeros);
}

// Which of the two the value is goes by its digits; each keeps the size rule the writer always gave it (the
// zeros filled in make up the length).
std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::cnpjCpf(const QString& ID1, const talvex::dfe::Campo& CNPJ,
                                                      const QString& ID2, const talvex::dfe::Campo& CPF,
                                                      const QString& CNPJCPF, bool obrigatorio,
                                                      bool PreencheZeros) {
    // Separators go before the counting: a CPF written with two points and a dash has 14
    // characters and would otherwise pass for a CNPJ.
    QString value = onlyLettersAndDigits(CNPJCPF.trimmed());
    const int n = int(value.size());
    const QString tagCNPJ = CNPJ.tagTexto(), tagCPF = CPF.tagTexto();
    std::unique_ptr<TRUVeXmlNode> node;
    // One to 11 characters make a CPF, however short. An empty value goes the other way, so a
    // required one without content appears under the CNPJ tag.
    if (n >= 1 && n <= 11) {
        // Nine characters get two zeros in front, so the check of the digits below sees the full
        // 11.
        if (PreencheZeros && n != 11)
            value = padLeft(value, 11);
        node = AddNode(TRUVeTipoCampo::tcStr, ID2, tagCPF, 0, 11, obrigatorio ? 1 : 0, value);
        // Tests the value and not the node, which is null when only validating; the alert is
        // raised in both cases.
        if (!talvex::dfe::validarCPF(value))
            wAlerta(ID2, tagCPF, tagCPF, QStringLiteral("Conteúdo inválido"));
    } else {
        // Twelve characters get two zeros and anything over 14 is cut to its first 14. An empty
        // optional value is left alone, or it would become a number of 14 zeros.
        if (PreencheZeros && (obrigatorio || n > 0) && n != 14)
            value = n > 14 ? value.left(14) : padLeft(value, 14);
        node = AddNode(TRUVeTipoCampo::tcStr, ID1, tagCNPJ, 0, 14, obrigatorio ? 1 : 0, value);
        if (!value.isEmpty() && !talvex::dfe::validarCNPJ(value))
            wAlerta(ID1, tagCNPJ, tagCNPJ, QStringLiteral("Conteúdo inválido"));
    }
    // Concerns values that weren't filled: nine characters go out under the CPF tag and earn this
    // further alert, which names both tags.
    const qsizetype len = value.size();
    if (len != 0 && len != 11 && len != 14)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                QStringLiteral("Conteúdo inválido"));
    return node;
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::AddNodeCNPJ(const QString& ID, const QString& CNPJ, int cPais,
                                                          bool obrigatorio) {
    // cnpj takes only the tag from this description; the size of 14 and the alert's wording are
    // repeated in its own calls.
    const talvex::dfe::Campo campo{"", "CNPJ", TRUVeTipoCampo::tcEsp, 14, 14, 1, 1, "CNPJ(MF)"};
    return cnpj(ID, campo, CNPJ, cPais, obrigatorio);
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::AddNodeCNPJ(const talvex::dfe::Campo& campo,
                                                          const QString& CNPJ, int cPais, bool obrigatorio) {
    return cnpj(campo.idTexto(), campo, CNPJ, cPais, obrigatorio);
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::cnpj(const QString& ID, const talvex::dfe::Campo& campo,
                                                   const QString& CNPJ, int cPais, bool obrigatorio) {
    const QString tag = campo.tagTexto();
    // With another country code the number given is ignored and an empty element is asked for. The
    // 1 forces the element, and limits of 0 leave the empty text without a size alert.
    if (cPais != 1058)
        return AddNode(TRUVeTipoCampo::tcStr, ID, tag, 0, 0, 1, QString());
    const QString value = onlyLettersAndDigits(CNPJ.trimmed());
    auto node = AddNode(TRUVeTipoCampo::tcEsp, ID, tag, 14, 14, obrigatorio ? 1 : 0, value,
                        QStringLiteral("CNPJ(MF)"));
    if (!talvex::dfe::validarCNPJ(value))
        wAlerta(ID, tag, QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
    return node;
}

// Builds the signature element from texts already computed: nothing is hashed or signed here. The
// children follow the order the XML signature schema fixes. The result belongs to this writer's
// document but has no parent until the caller places it.
std::unique_ptr<TRUVeXmlNode> TRUVeXmlWriter::GerarSignature(const TSignature& Signature) {
    using namespace talvex::dfe::xmldsig;
    TRUVeXmlDocument& doc = *FDocument;
    auto sig = doc.CreateElement(QStringLiteral("Signature"), QLatin1String(Namespace));
    TRUVeXmlNode* si = sig->AddChild(QStringLiteral("SignedInfo"));
    si->AddChild(QStringLiteral("CanonicalizationMethod"))->SetAttribute("Algorithm", QLatin1String(C14N));
    si->AddChild(QStringLiteral("SignatureMethod"))->SetAttribute("Algorithm", QLatin1String(RsaSha1));
    TRUVeXmlNode* ref = si->AddChild(QStringLiteral("Reference"));
    ref->SetAttribute("URI", Signature.URI);
    TRUVeXmlNode* transforms = ref->AddChild(QStringLiteral("Transforms"));
    // The order of the two counts: the enveloped transform first takes the signature itself out of
    // the content, then the rest is canonicalised.
    transforms->AddChild(QStringLiteral("Transform"))->SetAttribute("Algorithm", QLatin1String(Enveloped));
    transforms->AddChild(QStringLiteral("Transform"))->SetAttribute("Algorithm", QLatin1String(C14N));
    ref->AddChild(QStringLiteral("DigestMethod"))->SetAttribute("Algorithm", QLatin1String(Sha1));
    ref->AddChild(QStringLiteral("DigestValue"))->SetContent(Signature.DigestValue);
    sig->AddChild(QStringLiteral("SignatureValue"))->SetContent(Signature.SignatureValue);
    sig->AddChild(QStringLiteral("KeyInfo"))
        ->AddChild(QStringLiteral("X509Data"))
        ->AddChild(QStringLiteral("X509Certificate"))
        ->SetContent(Signature.X509Certificate);
    return sig;
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

TRUVeXmlReader::TRUVeXmlReader() : FDocument(std::make_shared<TRUVeXmlDocument>()) {}

void TRUVeXmlReader::NovoDocumento() {
    // Someone else may still hold the document with its tree, and clearing it in place would empty
    // it under that holder. With this reader as the sole owner the object is reused.
    if (FDocument.use_count() > 1)
        FDocument = std::make_shared<TRUVeXmlDocument>();
    else
        FDocument->Clear();
}
TRUVeXmlReader::~TRUVeXmlReader() = default;

bool TRUVeXmlReader::CarregarArquivo(const QString& CaminhoArquivo) {
    QFile f(CaminhoArquivo);
    // On failure Arquivo keeps what it held before.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    // A byte-order mark names the encoding; without one the bytes go to the parser as they are, so that the
    // document's own declaration decides.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    else if (bytes.startsWith("\xFF\xFE"))
        bytes = QString(QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2))).toUtf8();
    else if (bytes.startsWith("\xFE\xFF"))
        bytes = QString(QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2))).toUtf8();
    // Each kind of line end becomes CRLF by way of a bare LF. The pairs go first, or the CR of a
    // pair would count as a second break. The last line gets an end too, while an empty file stays
    // empty.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes.append('\n');
    bytes.replace("\n", "\r\n");
    Arquivo = bytes;
    return true;
}

// Takes the bytes as they come, without the byte-order mark and line-end handling of the form
// above, and answers true even for an empty stream.
bool TRUVeXmlReader::CarregarArquivo(QIODevice& Stream) {
    Arquivo = Stream.readAll();
    return true;
}

QVariant TRUVeXmlReader::ObterConteudo(const TRUVeXmlNode* ANode, TRUVeTipoCampo Tipo) const {
    return ObterConteudoTag(ANode, Tipo);
}

QString TRUVeXmlReader::ObterCNPJCPF(const TRUVeXmlNode* ANode) const {
    return ObterCNPJCPFDoNo(ANode);
}

// Converts a node's trimmed text to the variant type of the kind asked. A missing node reads like
// an empty one, so the result of a search can be passed on without a test.
QVariant ObterConteudoTag(const TRUVeXmlNode* ANode, TRUVeTipoCampo Tipo) {
    using T = TRUVeTipoCampo;
    const QString texto = ANode ? ANode->Content().trimmed() : QString();
    // Negative for kinds that aren't decimal, which go on to the switch.
    const int casas = talvex::dfe::casasDecimais(Tipo);
    if (casas >= 0)
        return talvex::dfe::lerDecimal(texto, casas, ANode && ANode->FloatIsIntString());
    switch (Tipo) {
    case T::tcInt:
    case T::tcInt64: {
        // The variant keeps the type of the kind even when empty: int for tcInt, qint64 for
        // tcInt64.
        if (texto.isEmpty())
            return Tipo == T::tcInt ? QVariant(0) : QVariant(qint64(0));
        bool ok = false;
        // Other characters are dropped before the conversion, so 12.345 reads as 12345. A number
        // too large for its kind fails to convert and reads as 0.
        const QString digits = talvex::dfe::onlyDigits(texto);
        if (Tipo == T::tcInt) {
            const int v = digits.toInt(&ok);
            return ok ? v : 0;
        }
        const qint64 v = digits.toLongLong(&ok);
        return ok ? v : qint64(0);
    }
    case T::tcDat:
    case T::tcDatCFe:
        return talvex::dfe::lerDataHora(texto, 'Y').date();
    case T::tcDatHor:
    case T::tcDatHorCFe:
        return talvex::dfe::lerDataHora(texto, 'Y');
    case T::tcDatVcto:
        return talvex::dfe::lerDataHora(texto, 'D').date();
    case T::tcDatUSA:
        return talvex::dfe::lerDataHora(texto, 'M').date();
    case T::tcHor:
    case T::tcHorCFe: {
        if (texto.isEmpty())
            return QTime();
        const bool cfe = Tipo == T::tcHorCFe;
        // numeroEm counts characters from 1 and mid from 0: 14:30:15 has its parts at characters
        // 1, 4 and 7, the CFe form 143015 at 1, 3 and 5.
        const int h = talvex::dfe::numeroEm(texto, 1, 2);
        const int m = talvex::dfe::numeroEm(texto, cfe ? 3 : 4, 2);
        bool ok = false;
        // Seconds may be missing: with 14:30 the text taken here is empty, the conversion fails
        // and s becomes 0.
        int s = texto.mid(cfe ? 4 : 6, 2).toInt(&ok);
        if (!ok)
            s = 0;
        const QTime t(h, m, s);
        // Parts out of range, such as hour 25, raise an exception, unlike an empty text, which has
        // already given a null time.
        if (!t.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(texto));
        return t;
    }
    case T::tcDatBol: {
        if (texto.isEmpty())
            return QDate();
        // Day, month and year stand together without separators, in characters 1 to 2, 3 to 4 and
        // 5 to 8.
        const QDate d(talvex::dfe::numeroEm(texto, 5, 4), talvex::dfe::numeroEm(texto, 3, 2),
                      talvex::dfe::numeroEm(texto, 1, 2));
        if (!d.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
        return d;
    }
    case T::tcBool:
    case T::tcBoolStr:
        // Only the word true, in any mix of capitals, reads as true; 1 reads as false.
        return texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    default:
        return texto;
    }
}

QString ObterConteudoAtributo(const TRUVeXmlAttribute* AAttribute) {
    return AAttribute ? AAttribute->Content().trimmed() : QString();
}

QString ObterCNPJCPFDoNo(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return QString();
    // By namespace and local name, whatever prefix the document used.
    return talvex::dfe::cnpjCpf(ANode);
}

// The text isn't trimmed first: TRUE gives True, while the same word with a blank in front gives
// False.
QString NormalizarTextoBooleano(const QString& Texto) {
    return Texto.toLower() == QLatin1String("true") ? QStringLiteral("True") : QStringLiteral("False");
}

// Reads a signature node into the record, whatever prefix its elements carry. Without a Reference
// or X509Data the fields they fill keep their earlier values, so a record used again has to be
// cleared first.
void LerSignature(const TRUVeXmlNode* ANode, TSignature& Signature) {
    if (!ANode)
        return;
    const auto text = [](const TRUVeXmlNode* n) {
        return ObterConteudoTag(n, TRUVeTipoCampo::tcStr).toString();
    };
    const TRUVeXmlNode* si = ANode->Childrens().FindAnyNs(QStringLiteral("SignedInfo"));
    const TRUVeXmlNode* ref = si ? si->Childrens().FindAnyNs(QStringLiteral("Reference")) : nullptr;
    if (ref) {
        Signature.URI = ObterConteudoAtributo(ref->Attributes().Items(QStringLiteral("URI")));
        // Tells a reference whose URI is empty from a signature that had no reference at all; the
        // text alone can't.
        Signature.URILida = true;
        Signature.DigestValue = text(ref->Childrens().FindAnyNs(QStringLiteral("DigestValue")));
    }
    Signature.SignatureValue = text(ANode->Childrens().FindAnyNs(QStringLiteral("SignatureValue")));
    const TRUVeXmlNode* ki = ANode->Childrens().FindAnyNs(QStringLiteral("KeyInfo"));
    const TRUVeXmlNode* x509 = ki ? ki->Childrens().FindAnyNs(QStringLiteral("X509Data")) : nullptr;
    if (x509)
        Signature.X509Certificate = text(x509->Childrens().FindAnyNs(QStringLiteral("X509Certificate")));
}

// ---------------------------------------------------------------------------------------------------------------
// Signature record

TSignature::TSignature() : FGerador(std::make_unique<TGerador>()) {}
TSignature::~TSignature() = default;

void TSignature::Clear() {
    URI.clear();
    URILida = false;
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

// Field by field, because the generator belongs to one record alone and stays with it.
void TSignature::Assign(const TSignature& Source) {
    URI = Source.URI;
    URILida = Source.URILida;
    DigestValue = Source.DigestValue;
    SignatureValue = Source.SignatureValue;
    X509Certificate = Source.X509Certificate;
}

bool TSignature::DeveGerar(TRUVeTagAssinatura opcao) const {
    // Signed takes all three texts and unsigned none. With only some of them both are false, and
    // only taSempre then answers true.
    const bool assinado = !DigestValue.isEmpty() && !SignatureValue.isEmpty() && !X509Certificate.isEmpty();
    const bool naoAssinado = DigestValue.isEmpty() && SignatureValue.isEmpty() && X509Certificate.isEmpty();
    switch (opcao) {
    case TRUVeTagAssinatura::taSempre:
        return true;
    case TRUVeTagAssinatura::taNunca:
        return false;
    case TRUVeTagAssinatura::taSomenteSeAssinada:
        return assinado;
    case TRUVeTagAssinatura::taSomenteParaNaoAssinada:
        return naoAssinado;
    }
    return false;
}

// Writes as text the same structure GerarSignature builds as nodes, so a change to one belongs in
// the other. The text stays in the generator's ArquivoFormatoXML; the result speaks only of
// alerts.
bool TSignature::GerarXML() {
    using namespace talvex::dfe::xmldsig;
    TGerador& g = *FGerador;
    const QString c14n = QLatin1String(C14N);
    // The generator lives as long as the record, so the text of an earlier call has to go first.
    g.ArquivoFormatoXML.clear();
    g.Opcoes().TagVaziaNoFormatoResumido = false;
    // The Transform entry carries the canonicalisation address, which tells the second Transform
    // from the enveloped one; it must match the name given to wGrupo below.
    g.FIgnorarTagIdentacao = QStringLiteral("|Reference URI=|SignatureMethod|Transform Algorithm=\"") + c14n +
                             QStringLiteral("\"|/Transforms|/Reference|");
    // A name ending in a slash is an element without content, and one starting with a slash closes
    // its group, so the calls have to nest as the elements do.
    g.wGrupo(QStringLiteral("Signature xmlns=\"%1\"").arg(QLatin1String(Namespace)), QStringLiteral("XS01"));
    g.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    g.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"%1\"/").arg(c14n), QStringLiteral("XS03"));
    g.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"%1\"/").arg(QLatin1String(RsaSha1)),
             QStringLiteral("XS05"));
    g.wGrupo(QStringLiteral("Reference URI=\"%1\"").arg(URI), QStringLiteral("XS07"));
    g.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(QLatin1String(Enveloped)),
             QStringLiteral("SX12"));
    g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(c14n), QStringLiteral("SX12"));
    g.wGrupo(QStringLiteral("/Transforms"));
    g.wGrupo(QStringLiteral("DigestMethod Algorithm=\"%1\"/").arg(QLatin1String(Sha1)),
             QStringLiteral("XS15"));
    g.wCampo(TRUVeTipoCampo::tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1,
             DigestValue, QStringLiteral("Digest Value"), false);
    g.wGrupo(QStringLiteral("/Reference"));
    g.wGrupo(QStringLiteral("/SignedInfo"));
    g.wCampo(TRUVeTipoCampo::tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1,
             SignatureValue, QStringLiteral("Signature Value"), false);
    g.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    g.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    // A real certificate runs to two or three thousand Base64 characters: a 999 limit would flag every one.
    g.wCampo(TRUVeTipoCampo::tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 99999, 1,
             X509Certificate, QStringLiteral("X509 Certificate"), false);
    g.wGrupo(QStringLiteral("/X509Data"));
    g.wGrupo(QStringLiteral("/KeyInfo"));
    g.wGrupo(QStringLiteral("/Signature"));
    return g.ListaDeAlertas.isEmpty();
}
