/*
 * Reads the XML of an NFS-e or an RPS into the note that NFSe points to. IniciarLeitura takes a
 * node already parsed, or cleans and parses Arquivo, decides the document type, clears the note
 * and hands back the root; the other methods then fill groups from nodes. Values that cannot be
 * converted are collected by anotar instead of stopping the reading, and VerificarErros turns the
 * collection into a single exception. LerPeloTipo ties these steps together inside LerEmRascunho,
 * which works on a draft, so a failed reading leaves the caller's note as it was. The service
 * table and the general options live with the provider or the reader and must be loaded before
 * service codes are completed.
 */
#include "fiscal/nfse/nfse_reader.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <cstring>
#include <libxml/tree.h>
#include <typeinfo>

using namespace RUVeNFSeXConversao;
using namespace talvex::dfe;
namespace f = talvex::nfse::campos;

namespace talvex::nfse {

namespace {

// The letter references of HTML that municipalities put in XML; the parser knows none of them.
const std::pair<const char*, const char*> kLetras[] = {
    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},  {"&atilde;", "ã"},
    {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"}, {"&Eacute;", "É"},
    {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"}, {"&oacute;", "ó"},
    {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},  {"&Ocirc;", "Ô"},
    {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},   {"&ccedil;", "ç"},
    {"&Ccedil;", "Ç"},
};

// A text already decoded, as the UTF-8 bytes the parser is given: a declaration naming another encoding (a
// file or an answer in ISO-8859-1) is made to name UTF-8, or each accented letter would be read as two.
QByteArray bytesUtf8(const QString& t) {
    // What semDeclaracao removes from the front is recovered by the difference in length, so the
    // word "encoding" is looked for in the declaration alone and not in the body of the note.
    const QString declaracao = t.left(t.size() - talvex::dfe::semDeclaracao(t).size());
    const bool outra =
        declaracao.contains(QLatin1String("encoding"), Qt::CaseInsensitive) && !talvex::dfe::declaraUtf8(t);
    // A declaration without an encoding, or no declaration, is left untouched, since a parser
    // takes UTF-8 by default.
    return (outra ? talvex::dfe::comDeclaracaoUtf8(t) : t).toUtf8();
}

// One level of XML escaping undone.
QString desescapar(const QString& t) {
    QString r = t;
    r.replace(QLatin1String("&lt;"), QLatin1String("<"));
    r.replace(QLatin1String("&gt;"), QLatin1String(">"));
    r.replace(QLatin1String("&quot;"), QLatin1String("\""));
    r.replace(QLatin1String("&apos;"), QLatin1String("'"));
    r.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // The ampersand has to come last: "&amp;lt;" must end as "&lt;", one level lower. Replaced
    // first, it would become "&lt;" and then "<", losing two levels in one call.
    r.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return r;
}

// Only the beginning is examined: a document starting with "&lt;" was escaped as a whole, while
// one starting with "<" may carry escaped text inside, which has to stay escaped.
bool ehEscapadoInteiro(const QString& t) {
    return t.trimmed().startsWith(QLatin1String("&lt;"));
}

} // namespace

// Accepts day/month/year with an optional time, so "5/3/2024 14:30" gives 5 March 2024 at
// 14:30:00. Missing seconds count as zero and a missing time as midnight. valor is written only on
// success.
bool lerDataBrasileira(const QString& texto, const QTimeZone& zona, QDateTime& valor) {
    static const QRegularExpression br(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = br.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime h = m.captured(4).isEmpty()
                        ? QTime(0, 0)
                        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only the shape; "31/02/2024" or "10:75" pass it and are refused here.
    if (!d.isValid() || !h.isValid())
        return false;
    // Without a valid zone the moment is taken in the local time of the machine.
    valor = zona.isValid() ? QDateTime(d, h, zona) : QDateTime(d, h);
    return true;
}

namespace {

// The digits of a number written with "." or "," (the last one separates the decimals), "-" before them.
bool digitosDecimaisNFSe(const QString& texto, bool& negativo, QString& n) {
    QString t = texto.trimmed();
    negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t.remove(0, 1);
    }
    // The position of the last separator is found first, because only that one marks the decimals
    // and earlier ones are dropped as grouping. "1.234,56" becomes "1234.56", and "1,234.56" gives
    // the same. A lone separator is also the last, so "1.234" is read as one and a fraction, not
    // as a thousand.
    int ultimo = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))
            ultimo = i;
    n.clear();
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9')
            n += c;
        else if (i == ultimo)
            n += QLatin1Char('.');
        else if (c != QLatin1Char('.') && c != QLatin1Char(','))
            return false;
    }
    // A sign or a separator with no digit beside it is not a number. Letters, currency signs and
    // inner spaces were already refused in the loop.
    return !n.isEmpty() && n != QLatin1String(".");
}

} // namespace

// Blank text is a successful zero, so a caller cannot tell it from a written "0". On failure valor
// keeps what it had, which the item readers below rely on when they start from 0.
bool lerDecimalNFSe(const QString& texto, double& valor) {
    if (texto.trimmed().isEmpty()) {
        valor = 0;
        return true;
    }
    bool negativo = false;
    QString n;
    if (!digitosDecimaisNFSe(texto, negativo, n))
        return false;
    bool ok = false;
    const double v = n.toDouble(&ok);
    if (!ok)
        return false;
    valor = negativo ? -v : v;
    return true;
}

// Same rules as the version for double, but the digits go to DecimalExato as text, so no binary
// rounding comes in: "1.234,56" is passed as the parts "1234" and "56". Without a separator the
// decimal part is empty.
bool lerDecimalNFSe(const QString& texto, DecimalExato& valor) {
    if (texto.trimmed().isEmpty()) {
        valor = DecimalExato();
        return true;
    }
    bool negativo = false;
    QString n;
    if (!digitosDecimaisNFSe(texto, negativo, n))
        return false;
    const qsizetype ponto = n.indexOf(QLatin1Char('.'));
    const std::optional<DecimalExato> d =
        DecimalExato::dePartes(negativo, ponto < 0 ? QStringView(n) : QStringView(n).left(ponto),
                               ponto < 0 ? QStringView() : QStringView(n).mid(ponto + 1));
    // dePartes may decline digits that passed the syntax check; that counts as unreadable too, and
    // valor stays unchanged.
    if (!d)
        return false;
    valor = *d;
    return true;
}

// The call made here runs this class's own DefinirConfiguracao, even for a derived reader, because
// the derived part does not exist yet during this constructor. It also writes to the provider's
// configuration, so creating a reader has an effect outside it.
TNFSeRClass::TNFSeRClass(IRUVeNFSeXProvider& AOwner) : FpAOwner(AOwner) {
    DefinirConfiguracao();
}

TNFSeRClass::~TNFSeRClass() = default;

// There is no generic layout to read: a concrete reader has to bring its own LerXml, and the
// message names the type on which the call landed.
bool TNFSeRClass::LerXml() {
    throw ERUVeNFSeException(QString::fromLatin1(typeid(*this).name()) +
                             QStringLiteral(".LerXml, não implementado"));
}

// Both paths end in the same state: errors cleared, note emptied and stamped with the type.
// Everything that can refuse the document comes before NFSe->Clear(), so a refusal does not empty
// the note. NFSe must point to a note when this is called.
const TRUVeXmlNode* TNFSeRClass::IniciarLeitura() {
    FpQuebradeLinha = FpAOwner.GetConfigGeral().QuebradeLinha;
    // Arquivo is required even when NoLido is about to be used in its place.
    if (Arquivo.isEmpty())
        throw ERUVeNFSeException(QStringLiteral("Arquivo xml não carregado."));
    // The table is needed later by CompletarItemListaServico and BuscarDescricaoServico; passing
    // true asks for loading only when that has not been done.
    CarregarIniParamsTab(true);
    // The node is used where it is, without a new parse, so none of the text repairs of the other
    // path apply to it. It belongs to a tree held elsewhere, which has to outlive the reading.
    if (NoLido && LerNoEmLugar()) {
        RecusarPrefixoSolto(NoLido);
        tpXML = IdentificarNoNFSe(NoLido);
        LimparErros();
        // The type is written after Clear, so that emptying the note cannot undo it.
        NFSe->Clear();
        NFSe->tpXML = tpXML;
        return NoLido;
    }
    // Arquivo itself is replaced by the repaired text, and the type test below runs on that text.
    // LerEmRascunho keeps a copy of the earlier bytes to put back if the reading fails.
    Arquivo = bytesUtf8(NormatizarXml(QString::fromUtf8(Arquivo)));
    tpXML = IdentificarXmlNFSe(QString::fromUtf8(Arquivo));
    NovoDocumento();
    // A note cut out of an answer without the declarations of its prefixes would read as an empty one.
    Document().SetRecusarPrefixoSolto(true);
    Document().LoadFromXml(Arquivo);
    if (!Document().Root())
        throw ERUVeNFSeException(QStringLiteral("Arquivo xml vazio."));
    LimparErros();
    NFSe->Clear();
    NFSe->tpXML = tpXML;
    return Document().Root();
}

void TNFSeRClass::DefinirConfiguracao() {
    TConfigGeral& g = FpAOwner.GetConfigGeral();
    FpQuebradeLinha = g.QuebradeLinha;
    // The parameter is a negative switch: its presence turns printing off and its absence turns it
    // on, overwriting whatever the option held.
    g.ImprimirLocalPrestServ = !g.Params().TemParametro(QStringLiteral("NaoImprimirLocalPrestServ"));
}

namespace {

// The first element at or below n (and its following siblings) that `achar` takes; null when none.
template <class F> const xmlNode* primeiroElemento(const xmlNode* n, const F& achar) {
    // Walks in document order, each element before its children and its children before the next
    // sibling. Given n->children it searches strictly below n; given n itself it would run on into
    // the siblings of n as well.
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (achar(n))
            return n;
        if (const xmlNode* f = primeiroElemento(n->children, achar))
            return f;
    }
    return nullptr;
}

// An element whose name kept an undeclared prefix, as the parser leaves it when the tree was read
// without refusing them.
bool comPrefixoSolto(const xmlNode* n) {
    // A declared prefix is kept by libxml2 in ns and not in the name, so a colon inside the name
    // together with a null ns marks an unresolved one.
    return n->type == XML_ELEMENT_NODE && !n->ns && n->name &&
           std::strchr(reinterpret_cast<const char*>(n->name), ':');
}

// The name libxml2 holds for a resolved element has no prefix, so "ns2:InfNfse" is recognised as
// well; the comparison ignores case.
bool ehNfse(const xmlNode* n) {
    const char* nome = reinterpret_cast<const char*>(n->name);
    return qstricmp(nome, "InfNfse") == 0 || qstricmp(nome, "IdentificacaoNfse") == 0;
}

} // namespace

// A note whose elements keep a prefix nobody declared reads as an empty one: refused as its text would be.
void TNFSeRClass::RecusarPrefixoSolto(const TRUVeXmlNode* ANo) {
    const xmlNode* n = ANo ? ANo->xmlNode() : nullptr;
    if (!n)
        throw ERUVeNFSeException(QStringLiteral("Arquivo xml vazio."));
    // The node is tested by itself and the search starts at its children, so that neighbours of
    // the node in a larger tree are not inspected.
    const xmlNode* solto = comPrefixoSolto(n) ? n : primeiroElemento(n->children, comPrefixoSolto);
    if (!solto)
        return;
    // For an element kept as "ns3:InfNfse" the message shows "ns3" as the prefix and the full name
    // as the place.
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(solto->name));
    throw ERUVeXmlNamespaceException(
        QStringLiteral("Documento XML com o prefixo \"%1\" (em %2) sem declaração de namespace; o "
                       "documento está incompleto ou foi recortado sem suas declarações xmlns.")
            .arg(nome.section(QLatin1Char(':'), 0, 0), nome));
}

// Decides from the tree alone, without serialising it. A null node, or one that is not an element,
// counts as an RPS, as does a tree with neither of the two names.
TtpXML TNFSeRClass::IdentificarNoPadrao(const TRUVeXmlNode* ANo) {
    const xmlNode* n = ANo ? ANo->xmlNode() : nullptr;
    return n && n->type == XML_ELEMENT_NODE && (ehNfse(n) || primeiroElemento(n->children, ehNfse))
               ? TtpXML::txmlNFSe
               : TtpXML::txmlRPS;
}

// The node is written back to text so that it goes through the same test as a document read from
// Arquivo. ANo must not be null; IniciarLeitura guarantees this by calling RecusarPrefixoSolto
// first, which throws on a null node.
TtpXML TNFSeRClass::IdentificarNoNFSe(const TRUVeXmlNode* ANo) {
    return IdentificarXmlNFSe(QString::fromUtf8(ANo->OuterXml()));
}

TtpXML TNFSeRClass::IdentificarXmlNFSe(const QString& Arquivo) {
    // Closing tags are searched because they carry no attributes, whereas an opening tag may have
    // an Id after the name. Prefixes are removed and the text lowered first, so "</ns2:InfNfse>"
    // is found as "/infnfse>". Anything without these tags is an RPS.
    const QString t = RemoverPrefixosNamespace(Arquivo).toLower();
    if (t.contains(QLatin1String("/infnfse>")) || t.contains(QLatin1String("/identificacaonfse>")))
        return TtpXML::txmlNFSe;
    return TtpXML::txmlRPS;
}

// The match is case-sensitive, which keeps "&Aacute;" and "&aacute;" apart: "S&atilde;o" becomes
// "São". References outside the table stay as they are.
QString TrocarEntidadesDeLetras(const QString& ATexto) {
    QString t = ATexto;
    for (const auto& [ref, letra] : kLetras)
        t.replace(QLatin1String(ref), QString::fromUtf8(letra));
    return t;
}

// Order matters in the last step: letters are resolved before stray ampersands are escaped,
// otherwise "&ccedil;" would become "&amp;ccedil;" and show up as literal text in the note.
QString TNFSeRClass::NormatizarXml(const QString& XML) {
    QString t = XML;
    while (ehEscapadoInteiro(t))
        t = desescapar(t.trimmed());
    return EscaparEComercialSolto(TrocarEntidadesDeLetras(t));
}

// An ampersand is left alone only when it opens one of the five XML references or a numeric one.
// "A & B" becomes "A &amp; B", "&#233;" is kept, and "&nbsp;" becomes "&amp;nbsp;", which parses
// as plain text instead of breaking the document.
QString EscaparEComercialSolto(const QString& ATexto) {
    static const QRegularExpression solto(
        QStringLiteral("&(?!(amp|lt|gt|quot|apos|#[0-9]{1,7}|#x[0-9A-Fa-f]{1,6});)"));
    QString t = ATexto;
    t.replace(solto, QStringLiteral("&amp;"));
    return t;
}

// Parses XML carried as text, escaped or not, into a document the caller owns. Null means the text
// does not begin with "<", which callers have to check before using the result. Letter references
// and stray ampersands are not repaired here, unlike in NormatizarXml.
std::unique_ptr<TRUVeXmlDocument> TNFSeRClass::DocumentoDoTexto(const QString& Texto) {
    QString t = Texto.trimmed();
    while (ehEscapadoInteiro(t))
        t = desescapar(t).trimmed();
    if (!t.startsWith(QLatin1Char('<')))
        return nullptr;
    auto doc = std::make_unique<TRUVeXmlDocument>();
    doc->LoadFromXml(bytesUtf8(t));
    return doc;
}

double TNFSeRClass::NormatizarAliquota(double Aliquota) {
    // A value below 1 is taken as a fraction and the rest as percentages already: 0.05 becomes 5,
    // while 5 stays 5. Exactly 1 means one percent, and zero stays zero.
    return Aliquota < 1 ? Aliquota * 100 : Aliquota;
}

// Keeps the first two characters and pads the number after them to five digits, so "1401" becomes
// "1400001". Codes longer than six characters are taken as complete. A remainder that is not a
// number counts as zero.
QString TNFSeRClass::CompletarCodigoServico(const QString& Codigo) {
    if (Codigo.size() > 6)
        return Codigo;
    bool ok = false;
    const int n = Codigo.mid(2, 5).toInt(&ok);
    return Codigo.left(2) + QString::number(ok ? n : 0).rightJustified(5, QLatin1Char('0'));
}

QString TNFSeRClass::CompletarItemListaServico(const QString& Codigo) {
    if (Codigo.size() > 5)
        return Codigo;
    const QString d = SomenteDigitos(Codigo);
    qint64 n = d.isEmpty() ? 0 : d.toLongLong();
    // A number below 100 names only the group, so the first subitem is added: "7" becomes 701,
    // later written "07.01". An empty code goes the same way and ends as "00.01".
    if (n < 100)
        n = n * 100 + 1;
    const QString curto4 = QString::number(n).rightJustified(4, QLatin1Char('0'));
    const QString curto = curto4.left(2) + QLatin1Char('.') + curto4.mid(2, 2);
    const QString longo6 = QString::number(n).rightJustified(6, QLatin1Char('0'));
    const QString longo =
        longo6.left(2) + QLatin1Char('.') + longo6.mid(2, 2) + QLatin1Char('.') + longo6.mid(4, 2);
    // The table chooses the form. "10701" yields the candidates "10.70" and "01.07.01", and the
    // long one wins when it has a description; "1401" falls back to "14.01" unless "00.14.01" is
    // listed. The result therefore depends on the table loaded beforehand.
    return BuscarDescricaoServico(longo).isEmpty() ? curto : longo;
}

// The path from the configuration is passed on only while FTabelaDada is false.
void TNFSeRClass::CarregarIniParamsTab(bool SomenteSeNaoCarregado) {
    FTabelaServicos.Carregar(SomenteSeNaoCarregado,
                             FTabelaDada ? QString() : FpAOwner.GetConfigGeral().IniTabServicos);
}

QString TNFSeRClass::BuscarDescricaoServico(const QString& Codigo) {
    return FTabelaServicos.Descricao(Codigo, FpAOwner.GetConfigGeral().TabServicosExt);
}

void TNFSeRClass::BuscarUFNomeMunicipio(int Codigo, QString& UF, QString& Nome) const {
    talvex::nfse::BuscarUFNomeMunicipio(IniParams, Codigo, UF, Nome);
}

void TNFSeRClass::CompletarCidade(TEndereco& e) const {
    bool numero = false;
    // Text that is not a positive number leaves the address untouched.
    const int codigo = e.CodigoMunicipio.toInt(&numero);
    if (!numero || codigo <= 0)
        return;
    QString uf;
    // The city name is handed over as the output argument, so the one looked up takes the place of
    // the one read. The state is handled the other way round: a UF from the document is kept and
    // the looked-up one only fills a gap.
    BuscarUFNomeMunicipio(codigo, uf, e.xMunicipio);
    if (e.UF.isEmpty())
        e.UF = uf;
}

// ---- items inside the description

namespace {

// From the first "[" or "{" to its matching closing character; the whole text when there is none.
QString blocoDeItens(const QString& t) {
    int i = 0;
    while (i < t.size() && t[i] != QLatin1Char('[') && t[i] != QLatin1Char('{'))
        ++i;
    if (i == t.size())
        return t;
    const QChar abre = t[i];
    const QChar fecha = abre == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('}');
    // Only the kind of bracket that opened the block is counted. In "x [a[b]c] y" the level goes
    // 1, 2, 1, 0 and the block is "[a[b]c]"; braces inside it have no influence.
    int nivel = 0;
    for (int j = i; j < t.size(); ++j) {
        if (t[j] == abre)
            ++nivel;
        else if (t[j] == fecha && --nivel == 0)
            return t.mid(i, j - i + 1);
    }
    return t;
}

} // namespace

// Looks for service items written inside the free description, as JSON or as bracketed Key=value
// pairs, and appends them to the note. DetalharServico is set false first and true only after a
// block was read, so each early return leaves the description as plain text.
void TNFSeRClass::LerItensDiscriminacao(const QString& Texto) {
    TConfigGeral& g = FpAOwner.GetConfigGeral();
    g.DetalharServico = false;
    const QString bloco = blocoDeItens(Texto);
    // Both formats use all four characters, so a description lacking one of them is ordinary text.
    for (QChar c : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('{'), QLatin1Char('}')})
        if (!bloco.contains(c))
            return;

    struct Lido {
        QString descricao, item;
        double qtde = 0, unitario = 0, total = 0, base = 0, aliquota = 0, iss = 0;
    };
    std::vector<Lido> lidos;
    // A quote followed by a colon appears after a JSON key and tells this format from the
    // bracketed one.
    if (bloco.contains(QLatin1String("\":"))) {
        QJsonParseError erro;
        const QJsonDocument doc =
            QJsonDocument::fromJson((QStringLiteral("{\"a\":") + bloco + QLatin1Char('}')).toUtf8(), &erro);
        // A block that is no valid JSON: the description stays text and names no items.
        if (erro.error != QJsonParseError::NoError || !doc.object().value(QStringLiteral("a")).isArray())
            return;
        for (const QJsonValue& v : doc.object().value(QStringLiteral("a")).toArray()) {
            const QJsonObject o = v.toObject();
            const auto numero = [&](const char* chave) {
                const QJsonValue x = o.value(QLatin1String(chave));
                // Numbers may come quoted, in Brazilian notation, or as JSON numbers. An
                // unreadable string is noted and counts as 0, because d is not changed on failure;
                // a missing key also gives 0.
                if (x.isString()) {
                    double d = 0;
                    if (!lerDecimalNFSe(x.toString(), d))
                        anotar(QStringLiteral("Discriminacao/") + QLatin1String(chave),
                               QStringLiteral("'%1' não é um número").arg(x.toString()));
                    return d;
                }
                return x.toDouble();
            };
            Lido l;
            l.descricao = o.value(QStringLiteral("Descricao")).toString();
            l.item = o.value(QStringLiteral("ItemServico")).toString();
            l.qtde = numero("Quantidade");
            l.unitario = numero("ValorUnitario");
            l.total = numero("ValorServico");
            l.base = numero("ValorBaseCalculo");
            l.aliquota = numero("Aliquota");
            l.iss = numero("ValorISS");
            lidos.push_back(l);
        }
    } else {
        QString t = bloco;
        // Collapses a doubled opening. Otherwise the first description read would begin with
        // "{[[Descricao=".
        t.replace(QLatin1String("{[[Descricao={[[Descricao="), QLatin1String("{[[Descricao="));
        const int corte = t.indexOf(QLatin1String("]]}]["));
        if (corte >= 0)
            t = t.left(corte + 3);
        int pos = 0;
        const auto ler = [&](const QString& chave) {
            // The search moves forward from the last value read, so keys are expected in the order
            // of the calls below. For "[Quantidade=2]" the value starts one character after the
            // key, past the "=", and ends at "]". A key not found gives empty text and leaves pos
            // where it was; a missing "]" extends the value to the end.
            const int i = t.indexOf(chave, pos);
            if (i < 0)
                return QString();
            const int ini = i + chave.size() + 1;
            int fim = t.indexOf(QLatin1Char(']'), ini);
            if (fim < 0)
                fim = t.size();
            pos = fim;
            return t.mid(ini, fim - ini);
        };
        const auto numero = [&](const char* chave) {
            const QString v = ler(QLatin1String(chave));
            double d = 0;
            if (!lerDecimalNFSe(v, d)) {
                anotar(QStringLiteral("Discriminacao/") + QLatin1String(chave),
                       QStringLiteral("'%1' não é um número").arg(v));
                d = 0;
            }
            return d;
        };
        for (;;) {
            Lido l;
            l.descricao = ler(QStringLiteral("Descricao"));
            // Ends the loop: no further description, or an empty one, means no further item. Each
            // description found moves pos ahead, so the loop cannot go on forever.
            if (l.descricao.isEmpty())
                break;
            l.item = ler(QStringLiteral("ItemServico"));
            l.qtde = numero("Quantidade");
            l.unitario = numero("ValorUnitario");
            l.total = numero("ValorServico");
            l.base = numero("ValorBaseCalculo");
            l.aliquota = numero("Aliquota");
            l.iss = numero("ValorISS");
            lidos.push_back(l);
        }
    }

    g.DetalharServico = true;
    for (const Lido& l : lidos) {
        TItemServicoCollectionItem* it = NFSe->Servico.ItemServico.New();
        it->Descricao = l.descricao;
        // An item without a code of its own inherits the one of the note, so the note's
        // ItemListaServico should already have been read. The description is looked up afterwards
        // because it needs the completed code.
        it->ItemListaServico =
            CompletarItemListaServico(l.item.isEmpty() ? NFSe->Servico.ItemListaServico : l.item);
        it->xItemListaServico = BuscarDescricaoServico(it->ItemListaServico);
        it->Quantidade = l.qtde;
        it->ValorUnitario = l.unitario;
        it->ValorTotal = l.total;
        it->BaseCalculo = l.base;
        it->Aliquota = l.aliquota;
        it->ValorISS = l.iss;
        // Zero stands for "not informed", and each value is derived from the one settled before
        // it, so the order has to stay. Quantity 2, unit price 50 and rate 5 give a total of 100,
        // a base of 100 and an ISS of 100 * 5 / 100 = 5.
        if (it->ValorTotal == 0)
            it->ValorTotal = it->ValorUnitario * it->Quantidade;
        if (it->BaseCalculo == 0)
            it->BaseCalculo = it->ValorTotal;
        it->ValorBCINSS = it->BaseCalculo;
        if (it->ValorISS == 0)
            it->ValorISS = it->BaseCalculo * it->Aliquota / 100;
    }
}

// Fills the link only when the reading brought none. It looks into OutrasInformacoes, so it has to
// run after that field was read.
void TNFSeRClass::LerCampoLink() {
    if (!NFSe->Link.isEmpty())
        return;
    const TConfigGeral& g = FpAOwner.GetConfigGeral();
    const TConfigWebServices& ws = FpAOwner.GetConfigWebServices();
    TLinkNFSeParam p;
    p.Ambiente = g.Ambiente == TRUVeTipoAmbiente::taProducao ? 0 : 1;
    p.ProLinkURL = ws.Producao().LinkURL;
    p.HomLinkURL = ws.Homologacao().LinkURL;
    p.xMunicipio = g.xMunicipio;
    QString link;
    // The city's own template first: free text is what the issuer typed, not what the city publishes.
    if (!(p.Ambiente == 0 ? p.ProLinkURL : p.HomLinkURL).isEmpty()) {
        link = NFSe->LinkNFSe(&p);
    } else {
        const QString& o = NFSe->OutrasInformacoes;
        // The plain scheme is searched through the whole text before the secure one, so it wins
        // even when it appears later.
        int i = o.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive);
        if (i < 0)
            i = o.indexOf(QLatin1String("https://"), 0, Qt::CaseInsensitive);
        if (i >= 0) {
            int fim = i;
            // The address runs to the first blank, control character or DEL, so punctuation stuck
            // to its end belongs to it.
            while (fim < o.size() && o[fim].unicode() > 32 && o[fim].unicode() != 127)
                ++fim;
            const QString candidato = o.mid(i, fim - i);
            const QUrl url(candidato, QUrl::StrictMode);
            const QString esquema = url.scheme().toLower();
            // Strict parsing, one of the two schemes and a host are all required; a bare scheme
            // with nothing after it leaves the link empty.
            if (url.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) &&
                !url.host().isEmpty())
                link = candidato;
        }
    }
    // Trims every character up to code 32, control characters included, which QString::trimmed
    // would not fully do.
    int a = 0, b = link.size();
    while (a < b && link[a].unicode() <= 32)
        ++a;
    while (b > a && link[b - 1].unicode() <= 32)
        --b;
    NFSe->Link = link.mid(a, b - a);
}

// ---- what could not be read

void TNFSeRClass::anotar(const QString& elemento, const QString& mensagem) {
    // An entry here makes the reading fail later, at VerificarErros. Going on meanwhile lets one
    // exception report all the bad fields together.
    FErros << elemento + QStringLiteral(": ") + mensagem;
}

void TNFSeRClass::alertar(const QString& elemento, const QString& mensagem) {
    // Alerts go to a list of their own that VerificarErros does not consult, so they never reject
    // the note.
    FAlertas << elemento + QStringLiteral(": ") + mensagem;
}

// For an RPS the result is an empty function, which must be tested before it is called. The type
// is looked at now, so tpXML has to be settled first, and the function returned must not outlive
// this reader.
std::function<void(const QString&, const QString&)> TNFSeRClass::AlertaDaNota() {
    if (tpXML != TtpXML::txmlNFSe)
        return {};
    return [this](const QString& e, const QString& m) { alertar(e, m); };
}

void TNFSeRClass::AtribuirIssRetido(const QString& ACodigo) {
    // No code leaves IssRetido as it was. An unknown code does too, but is noted as an error.
    if (ACodigo.isEmpty())
        return;
    bool ok = false;
    const TnfseSituacaoTributaria s = FpAOwner.StrToSituacaoTributaria(ok, ACodigo);
    if (ok)
        NFSe->Servico.Valores.IssRetido = s;
    else
        anotar(QStringLiteral("IssRetido"), QStringLiteral("código desconhecido '%1'").arg(ACodigo));
}

QString TNFSeRClass::SemQuebras(const QString& texto) const {
    // An empty marker has to be left out: QString::replace would insert the line break around
    // every character.
    if (FpQuebradeLinha.isEmpty())
        return texto;
    return QString(texto).replace(FpQuebradeLinha, QStringLiteral("\r\n"));
}

namespace {

// The copies the readings of this thread run on, one per level of readings inside a reading, kept from one
// note to the next: a copy assigned over one already made reuses what it holds.
class Rascunhos {
public:
    // Works as a stack: a nested reading gets the next note and devolver gives back the latest, so
    // the two calls must be paired and properly nested. Notes are held by pointer, which keeps an
    // outer reading's reference valid when the vector grows.
    TNFSe& tomar() {
        if (FEmUso == FNotas.size())
            FNotas.push_back(std::make_unique<TNFSe>());
        return *FNotas[FEmUso++];
    }
    void devolver() { --FEmUso; }

private:
    std::vector<std::unique_ptr<TNFSe>> FNotas;
    std::size_t FEmUso = 0;
};

thread_local Rascunhos rascunhos;

} // namespace

// While ler runs, NFSe points to the draft, so the callback must go through NFSe and keep no
// pointers into it afterwards. Only the note and Arquivo are put back on failure; the error lists,
// tpXML and the provider's configuration keep what the reading left in them.
void TNFSeRClass::LerEmRascunho(const std::function<void()>& ler) {
    // Read once, on a copy of the note: the copy becomes the note when the reading goes through, and the
    // note keeps what no reading touches exactly as a reading on it would have kept it.
    TNFSe* destino = NFSe;
    // IniciarLeitura overwrites Arquivo with the repaired text, so the original bytes are kept for
    // a new attempt after a failure.
    const QByteArray texto = Arquivo;
    // With no note to protect, the reading runs directly and nothing is restored.
    if (!destino) {
        ler();
        return;
    }
    TNFSe& rascunho = rascunhos.tomar();
    try {
        // The copy is made inside the try block, so that a failure while copying also gives the
        // draft back.
        rascunho = *destino;
        NFSe = &rascunho;
        ler();
    } catch (...) {
        // NFSe must leave the draft before it is returned, as a later reading on this thread will
        // use the same object.
        NFSe = destino;
        Arquivo = texto;
        rascunhos.devolver();
        throw;
    }
    // On success Arquivo is not restored and keeps the repaired text.
    NFSe = destino;
    *destino = std::move(rascunho);
    rascunhos.devolver();
}

// ATipo chooses the type and ALer fills the note, both from the same root. The result is what ALer
// returned; false by itself does not discard the draft, only an exception does.
bool TNFSeRClass::LerPeloTipo(const std::function<RUVeNFSeXConversao::TtpXML(const TRUVeXmlNode*)>& ATipo,
                              const std::function<bool(const TRUVeXmlNode*)>& ALer) {
    bool ok = false;
    LerEmRascunho([&] {
        LimparErros();
        const TRUVeXmlNode* raiz = IniciarLeitura();
        // Replaces the type IniciarLeitura worked out, and the note is stamped again so that the
        // two agree before ALer runs.
        tpXML = ATipo(raiz);
        NFSe->tpXML = tpXML;
        ok = ALer(raiz);
        // A root taken from this document is invalid from here on; the errors are plain text and
        // survive it. Checking them inside the draft is what keeps a note with unreadable values
        // from reaching the caller.
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

void TNFSeRClass::VerificarErros() const {
    if (!FErros.isEmpty())
        throw ERUVeNFSeException(FErros.join(QLatin1Char('\n')));
}

// Blank text gives zero and not atual; only unreadable text keeps the current value, and then the
// error is noted.
DecimalExato TNFSeRClass::decimalLido(const TRUVeXmlNode* no, const Campo& c, const DecimalExato& atual) {
    const QString t = texto(no, c);
    DecimalExato v;
    if (lerDecimalNFSe(t, v))
        return v;
    anotar(c.tagTexto(), QStringLiteral("'%1' não é um número").arg(t));
    return atual;
}

int TNFSeRClass::inteiroLido(const TRUVeXmlNode* no, const Campo& c, int atual) {
    const QString t = texto(no, c);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    // The digits-only comparison refuses signs and blanks that toInt could accept, and a number
    // too large for int fails in ok. All of these are noted and keep atual, while empty text gives
    // 0.
    if (ok && v >= 0 && SomenteDigitos(t) == t)
        return v;
    anotar(c.tagTexto(), QStringLiteral("'%1' não é um número inteiro").arg(t));
    return atual;
}

QDateTime TNFSeRClass::dataLida(const TRUVeXmlNode* no, const Campo& c, const QDateTime& atual) {
    QString t = texto(no, c);
    // The time and its offset are dropped: "2024-03-05T10:20:00-03:00" becomes midnight of 5 March
    // 2024 in local time, with no shift of day.
    const int corte = t.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    if (corte >= 0)
        t = t.left(corte);
    // An empty or zero-filled date means no date and gives an invalid QDateTime, without an error.
    if (t.isEmpty() || t.startsWith(QLatin1String("0000")))
        return QDateTime();
    const QStringList partes = t.split(QRegularExpression(QStringLiteral("[-/.]")));
    // Only year-first dates are taken, with "-", "/" or "." between the parts. "05/03/2024" fails
    // the four-character test and is noted, as is an impossible day.
    if (partes.size() == 3 && partes[0].size() == 4) {
        const QDate d(partes[0].toInt(), partes[1].toInt(), partes[2].toInt());
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    anotar(c.tagTexto(), QStringLiteral("'%1' não é uma data").arg(t));
    return atual;
}

template <class E, class F>
void TNFSeRClass::codigo(const TRUVeXmlNode* no, const Campo& c, E& destino, F conversor,
                         bool vazioConverte) {
    const QString t = texto(no, c);
    // vazioConverte decides what empty text means: false leaves destino alone, true gives the
    // empty text to the converter, which may have a value for it or refuse it.
    if (t.isEmpty() && !vazioConverte)
        return;
    try {
        destino = conversor(t);
    } catch (const ERUVeException& e) {
        anotar(c.tagTexto(), e.Message());
    }
}

// ---- the DPS group

void TNFSeRClass::LerIBSCBS(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS) {
    // The group readers below share this guard, so the result of filho can be passed on unchecked.
    // An absent group leaves its target as it was, while a group that is present overwrites its
    // plain text fields.
    if (!ANode)
        return;
    codigo(ANode, f::IBSCBS::finNFSe, IBSCBS.finNFSe, StrTofinNFSe, false);
    codigo(ANode, f::IBSCBS::indFinal, IBSCBS.indFinal, StrToindFinal, true);
    IBSCBS.cIndOp = texto(ANode, f::IBSCBS::cIndOp);
    codigo(ANode, f::IBSCBS::tpOper, IBSCBS.tpOper, StrTotpOperGovNFSe, true);
    LerRefNFSe(filho(ANode, "gRefNFSe"), IBSCBS);
    codigo(ANode, f::IBSCBS::tpEnteGov, IBSCBS.tpEnteGov, StrTotpEnteGov, true);
    codigo(ANode, f::IBSCBS::indDest, IBSCBS.indDest, StrToindDest, false);
    LerDest(filho(ANode, "dest"), IBSCBS.dest);
    LerImovel(filho(ANode, "imovel"), IBSCBS.imovel);
    LerValoresIBSCBS(filho(ANode, "valores"), IBSCBS.valores);
}

void TNFSeRClass::LerRefNFSe(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS) {
    if (!ANode)
        return;
    // A group present replaces the list: a second read into the same note does not add to it.
    IBSCBS.gRefNFSe.Clear();
    for (const TRUVeXmlNode* r : filhos(ANode, f::gRefNFSe::refNFSe.tag))
        IBSCBS.gRefNFSe.New()->refNFSe = textoDe(r);
}

void TNFSeRClass::LerDest(const TRUVeXmlNode* ANode, TDadosdaPessoa& Dest) {
    if (!ANode)
        return;
    Dest.CNPJCPF = cnpjCpf(ANode, f::dest::CNPJ, f::dest::CPF);
    Dest.NIF = texto(ANode, f::dest::NIF);
    bool ok = false;
    Dest.cNaoNIF = StrToNaoNIF(ok, texto(ANode, f::dest::cNaoNIF));
    Dest.xNome = texto(ANode, f::dest::xNome);
    LerEndDest(filho(ANode, "end"), Dest.ender);
    Dest.fone = texto(ANode, f::dest::fone);
    Dest.email = texto(ANode, f::dest::email);
}

namespace {
// The foreign address and the street of both addresses (the recipient's and the property's).
template <class E> void lerExteriorERua(const TRUVeXmlNode* no, E& ender) {
    // Only the parts common to both kinds of address are read here; the country is left to
    // LerEndDest. The street fields come from the address node itself, not from endExt.
    if (const TRUVeXmlNode* e = filho(no, "endExt")) {
        ender.endExt.cEndPost = texto(e, f::endExt::cEndPost);
        ender.endExt.xCidade = texto(e, f::endExt::xCidade);
        ender.endExt.xEstProvReg = texto(e, f::endExt::xEstProvReg);
    }
    ender.xLgr = texto(no, f::end::xLgr);
    ender.nro = texto(no, f::end::nro);
    ender.xCpl = texto(no, f::end::xCpl);
    ender.xBairro = texto(no, f::end::xBairro);
}
} // namespace

void TNFSeRClass::LerEndDest(const TRUVeXmlNode* ANode, Tender& Ender) {
    if (!ANode)
        return;
    if (const TRUVeXmlNode* n = filho(ANode, "endNac")) {
        // The current value is passed as the fallback, so an unreadable city code is noted without
        // losing what was there.
        Ender.endNac.cMun = inteiroLido(n, f::endNac::cMun, Ender.endNac.cMun);
        Ender.endNac.CEP = texto(n, f::endNac::CEP);
    }
    if (const TRUVeXmlNode* e = filho(ANode, "endExt"))
        Ender.endExt.cPais = SiglaISO2ToCodigoPais(texto(e, f::endExt::cPais));
    lerExteriorERua(ANode, Ender);
}

void TNFSeRClass::LerImovel(const TRUVeXmlNode* ANode, TDadosimovel& Imovel) {
    if (!ANode)
        return;
    Imovel.inscImobFisc = texto(ANode, f::imovel::inscImobFisc);
    Imovel.cCIB = texto(ANode, f::imovel::cCIB);
    LerEndImovel(filho(ANode, "end"), Imovel.ender);
}

void TNFSeRClass::LerEndImovel(const TRUVeXmlNode* ANode, TenderImovel& Ender) {
    if (!ANode)
        return;
    Ender.CEP = texto(ANode, f::end::CEP);
    lerExteriorERua(ANode, Ender);
}

void TNFSeRClass::LerValoresIBSCBS(const TRUVeXmlNode* ANode, Tvalorestrib& Valores) {
    if (!ANode)
        return;
    LerDocumentos(filho(ANode, "gReeRepRes"), Valores.gReeRepRes);
    LerTribIBSCBS(filho(ANode, "trib"), Valores.trib);
}

void TNFSeRClass::LerDocumentos(const TRUVeXmlNode* ANode, TgReeRepRes& gReeRepRes) {
    if (!ANode)
        return;
    // Emptied only when the group is present, for the same reason as the list of gRefNFSe.
    gReeRepRes.documentos.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "documentos")) {
        TdocumentosCollectionItem& d = *gReeRepRes.documentos.New();
        LerdFeNacional(filho(n, "dFeNacional"), d.dFeNacional);
        LerdocFiscalOutro(filho(n, "docFiscalOutro"), d.docFiscalOutro);
        LerdocOutro(filho(n, "docOutro"), d.docOutro);
        LerFornec(filho(n, "fornec"), d.fornec);
        d.dtEmiDoc = dataLida(n, f::documentos::dtEmiDoc, d.dtEmiDoc);
        d.dtCompDoc = dataLida(n, f::documentos::dtCompDoc, d.dtCompDoc);
        // A document without a type is given trrr01 explicitly; codigo with false would only have
        // left the value that New provided. An unknown type is still noted as an error.
        if (texto(n, f::documentos::tpReeRepRes).isEmpty())
            d.tpReeRepRes = TtpReeRepRes::trrr01;
        else
            codigo(n, f::documentos::tpReeRepRes, d.tpReeRepRes, StrTotpReeRepRes, false);
        d.xTpReeRepRes = texto(n, f::documentos::xTpReeRepRes);
        d.vlrReeRepRes = decimalLido(n, f::documentos::vlrReeRepRes, d.vlrReeRepRes);
    }
}

void TNFSeRClass::LerdFeNacional(const TRUVeXmlNode* ANode, TdFeNacional& D) {
    if (!ANode)
        return;
    // The flag is true, so a missing type is also offered to StrTotipoChaveDFe instead of being
    // skipped.
    codigo(ANode, f::dFeNacional::tipoChaveDFe, D.tipoChaveDFe, StrTotipoChaveDFe, true);
    D.xtipoChaveDFe = texto(ANode, f::dFeNacional::xTipoChaveDFe);
    D.ChaveDFe = texto(ANode, f::dFeNacional::chaveDFe);
}

void TNFSeRClass::LerdocFiscalOutro(const TRUVeXmlNode* ANode, TdocFiscalOutro& D) {
    if (!ANode)
        return;
    D.cMunDocFiscal = inteiroLido(ANode, f::docFiscalOutro::cMunDocFiscal, D.cMunDocFiscal);
    D.nDocFiscal = texto(ANode, f::docFiscalOutro::nDocFiscal);
    D.xDocFiscal = texto(ANode, f::docFiscalOutro::xDocFiscal);
}

void TNFSeRClass::LerdocOutro(const TRUVeXmlNode* ANode, TdocOutro& D) {
    if (!ANode)
        return;
    D.nDoc = texto(ANode, f::docOutro::nDoc);
    D.xDoc = texto(ANode, f::docOutro::xDoc);
}

void TNFSeRClass::LerFornec(const TRUVeXmlNode* ANode, Tfornec& F) {
    if (!ANode)
        return;
    F.CNPJCPF = cnpjCpf(ANode, f::fornec::CNPJ, f::fornec::CPF);
    F.NIF = texto(ANode, f::fornec::NIF);
    bool ok = false;
    F.cNaoNIF = StrToNaoNIF(ok, texto(ANode, f::fornec::cNaoNIF));
    F.xNome = texto(ANode, f::fornec::xNome);
}

void TNFSeRClass::LerTribIBSCBS(const TRUVeXmlNode* ANode, Ttrib& Trib) {
    if (!ANode)
        return;
    LergIBSCBS(filho(ANode, "gIBSCBS"), Trib.gIBSCBS);
}

void TNFSeRClass::LergIBSCBS(const TRUVeXmlNode* ANode, TgIBSCBS& G) {
    if (!ANode)
        return;
    // CST and cCredPres are converted even when empty, whereas the two subgroups are touched only
    // if present.
    codigo(ANode, f::gIBSCBS::CST, G.CST, StrToCSTIBSCBS, true);
    G.cClassTrib = texto(ANode, f::gIBSCBS::cClassTrib);
    codigo(ANode, f::gIBSCBS::cCredPres, G.cCredPres, StrTocCredPres, true);
    LergTribRegular(filho(ANode, "gTribRegular"), G.gTribRegular);
    LergDif(filho(ANode, "gDif"), G.gDif);
}

void TNFSeRClass::LergTribRegular(const TRUVeXmlNode* ANode, TgTribRegular& G) {
    if (!ANode)
        return;
    codigo(ANode, f::gTribRegular::CSTReg, G.CSTReg, StrToCSTIBSCBS, true);
    G.cClassTribReg = texto(ANode, f::gTribRegular::cClassTribReg);
}

void TNFSeRClass::LergDif(const TRUVeXmlNode* ANode, TgDif& G) {
    if (!ANode)
        return;
    G.pDifUF = decimalLido(ANode, f::gDif::pDifUF, G.pDifUF);
    G.pDifMun = decimalLido(ANode, f::gDif::pDifMun, G.pDifMun);
    G.pDifCBS = decimalLido(ANode, f::gDif::pDifCBS, G.pDifCBS);
}

// ---- the group of the issued NFS-e

void TNFSeRClass::LerIBSCBSNFSe(const TRUVeXmlNode* ANode, TIBSCBSNfse& N) {
    if (!ANode)
        return;
    N.cLocalidadeIncid = inteiroLido(ANode, f::IBSCBSNFSe::cLocalidadeIncid, N.cLocalidadeIncid);
    N.xLocalidadeIncid = texto(ANode, f::IBSCBSNFSe::xLocalidadeIncid);
    N.pRedutor = decimalLido(ANode, f::IBSCBSNFSe::pRedutor, N.pRedutor);
    // Reads a table of field and target pairs from one node. A null node skips the whole table, so
    // an absent group keeps its values; inside a present group a blank field becomes zero and an
    // unreadable one is noted and keeps its value.
    const auto ler = [this](const TRUVeXmlNode* no,
                            std::initializer_list<std::pair<const Campo*, DecimalExato*>> campos) {
        if (!no)
            return;
        for (const auto& [c, v] : campos)
            *v = decimalLido(no, *c, *v);
    };
    if (const TRUVeXmlNode* v = filho(ANode, "valores")) {
        TvaloresIBSCBS& x = N.valores;
        // These two values sit directly in the group, while the rates of uf, mun and fed come from
        // its child nodes.
        ler(v, {{&f::valores::vBC, &x.vBC}, {&f::valores::vCalcReeRepRes, &x.vCalcReeRepRes}});
        ler(filho(v, "uf"), {{&f::uf::pIBSUF, &x.uf.pIBSUF},
                             {&f::uf::pRedAliqUF, &x.uf.pRedAliqUF},
                             {&f::uf::pAliqEfetUF, &x.uf.pAliqEfetUF}});
        ler(filho(v, "mun"), {{&f::mun::pIBSMun, &x.mun.pIBSMun},
                              {&f::mun::pRedAliqMun, &x.mun.pRedAliqMun},
                              {&f::mun::pAliqEfetMun, &x.mun.pAliqEfetMun}});
        ler(filho(v, "fed"), {{&f::fed::pCBS, &x.fed.pCBS},
                              {&f::fed::pRedAliqCBS, &x.fed.pRedAliqCBS},
                              {&f::fed::pAliqEfetCBS, &x.fed.pAliqEfetCBS}});
    }
    if (const TRUVeXmlNode* t = filho(ANode, "totCIBS")) {
        TtotCIBS& x = N.totCIBS;
        ler(t, {{&f::totCIBS::vTotNF, &x.vTotNF}});
        namespace r = f::gTribRegularNFSe;
        // Here gTribRegular holds amounts and rates, unlike the group of the same name in the DPS,
        // which LergTribRegular reads as codes.
        ler(filho(t, "gTribRegular"), {{&r::pAliqEfeRegIBSUF, &x.gTribRegular.pAliqEfeRegIBSUF},
                                       {&r::vTribRegIBSUF, &x.gTribRegular.vTribRegIBSUF},
                                       {&r::pAliqEfeRegIBSMun, &x.gTribRegular.pAliqEfeRegIBSMun},
                                       {&r::vTribRegIBSMun, &x.gTribRegular.vTribRegIBSMun},
                                       {&r::pAliqEfeRegCBS, &x.gTribRegular.pAliqEfeRegCBS},
                                       {&r::vTribRegCBS, &x.gTribRegular.vTribRegCBS}});
        namespace g = f::gTribCompraGov;
        ler(filho(t, "gTribCompraGov"), {{&g::pIBSUF, &x.gTribCompraGov.pIBSUF},
                                         {&g::vIBSUF, &x.gTribCompraGov.vIBSUF},
                                         {&g::pIBSMun, &x.gTribCompraGov.pIBSMun},
                                         {&g::vIBSMun, &x.gTribCompraGov.vIBSMun},
                                         {&g::pCBS, &x.gTribCompraGov.pCBS},
                                         {&g::vCBS, &x.gTribCompraGov.vCBS}});
        // The child is fetched once because a total of its own and three nested groups are read
        // from it.
        if (const TRUVeXmlNode* i = filho(t, "gIBS")) {
            ler(i, {{&f::gIBS::vIBSTot, &x.gIBS.vIBSTot}});
            ler(filho(i, "gIBSCredPres"),
                {{&f::gIBSCredPres::pCredPresIBS, &x.gIBS.gIBSCredPres.pCredPresIBS},
                 {&f::gIBSCredPres::vCredPresIBS, &x.gIBS.gIBSCredPres.vCredPresIBS}});
            ler(filho(i, "gIBSUFTot"), {{&f::gIBSUFTot::vDifUF, &x.gIBS.gIBSUFTot.vDifUF},
                                        {&f::gIBSUFTot::vIBSUF, &x.gIBS.gIBSUFTot.vIBSUF}});
            ler(filho(i, "gIBSMunTot"), {{&f::gIBSMunTot::vDifMun, &x.gIBS.gIBSMunTot.vDifMun},
                                         {&f::gIBSMunTot::vIBSMun, &x.gIBS.gIBSMunTot.vIBSMun}});
        }
        if (const TRUVeXmlNode* c = filho(t, "gCBS")) {
            ler(filho(c, "gCBSCredPres"),
                {{&f::gCBSCredPres::pCredPresCBS, &x.gCBS.gCBSCredPres.pCredPresCBS},
                 {&f::gCBSCredPres::vCredPresCBS, &x.gCBS.gCBSCredPres.vCredPresCBS}});
            // These two are read from gCBS itself, while the presumed-credit values come from a
            // group inside it.
            ler(c, {{&f::gCBS::vDifCBS, &x.gCBS.vDifCBS}, {&f::gCBS::vCBS, &x.gCBS.vCBS}});
        }
    }
}

} // namespace talvex::nfse
