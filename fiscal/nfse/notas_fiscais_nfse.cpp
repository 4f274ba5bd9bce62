/*
 * Holds notes in memory and moves them between text, model and disk. A TNotaFiscal owns one model
 * with its RPS, NFS-e and espelho texts and asks the component's provider to read or generate
 * them; TNotasFiscais owns the notes, loads them from XML, INI text or a batch, and finds them by
 * key. Incoming file bytes are decoded to a QString first, a batch is cut into standalone
 * documents, and a note whose reading throws is taken out of the list again. Searches go through
 * one sorted index, built for one kind of key at a time, and changes to the list call invalidar. A
 * provider must be selected before text is read or generated.
 */
#include "fiscal/nfse/notas_fiscais_nfse.h"

#include "fiscal/nfse/nfse_arquivos.h"

#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/xml/xml_util.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace notas_fiscais_nfse_cpp {

const QString kDeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The declaration at the start of the text and the encoding it names (lower case; empty when none).
qsizetype fimDaDeclaracao(const QString& t, QString* encoding = nullptr) {
    // The result is the offset just past the declaration, or 0 when there is none or it is not
    // closed; on those returns the encoding argument is not written, so callers pass in an empty
    // string.
    if (!t.startsWith(QLatin1String("<?xml")))
        return 0;
    const qsizetype fim = t.indexOf(QLatin1String("?>"));
    if (fim < 0)
        return 0;
    if (encoding) {
        static const QRegularExpression enc(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        const auto m = enc.match(t.left(fim));
        *encoding = m.hasMatch() ? m.captured(1).toLower() : QString();
    }
    return fim + 2;
}

// The text as UTF-8 bytes under a UTF-8 declaration (a declaration of another encoding is replaced).
QByteArray comoUtf8(const QString& texto) {
    QString enc;
    const qsizetype fim = fimDaDeclaracao(texto, &enc);
    // A declaration that names no encoding gives an empty enc and is replaced too. With no
    // declaration fim is 0, so mid(0) keeps the whole text and the standard declaration is put in
    // front.
    if (fim > 0 && (enc == QLatin1String("utf-8") || enc == QLatin1String("utf8")))
        return texto.toUtf8();
    return (kDeclaracaoUtf8 + texto.mid(fim)).toUtf8();
}

// Bytes of an XML document: a byte-order mark decides, then the declaration's encoding, then UTF-8 when the
// bytes are valid UTF-8 and Windows-1252 otherwise.
QString decodificarXml(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The mark itself is cut off before decoding: FF FE means the low byte comes first, FE FF
        // the high byte.
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(d.decode(bytes.mid(2)));
    }
    QString enc;
    // Latin-1 maps each byte to one character and cannot fail, so the declaration can be read
    // before the real encoding is known. The first 200 bytes are enough for it.
    fimDaDeclaracao(QString::fromLatin1(bytes.left(200)), &enc);
    if (enc == QLatin1String("iso-8859-1") || enc == QLatin1String("windows-1252") ||
        enc == QLatin1String("latin1"))
        return dfe_util::decodeAnsi(bytes);
    return DecodeText(bytes);
}

// Removes a leading byte-order mark, either as the single character U+FEFF or as the three
// characters its UTF-8 bytes turn into when they were read as Latin-1.
QString semBom(QString t) {
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    else if (t.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
        t.remove(0, 3);
    return t;
}

// Text that is not a number gives 0, and so does one too large for the chosen width: "3000000000"
// is 0 with de32 true and 3000000000 with it false. A search for such a text therefore matches
// notes whose own number also reads as 0.
qint64 numeroOuZero(const QString& s, bool de32) {
    bool ok = false;
    const qint64 v = de32 ? qint64(s.trimmed().toInt(&ok)) : s.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Exactly largura characters: longer text keeps its first ones, shorter text is filled with zeros
// on the left. With a width of 5, "12" gives "00012" and "1234567" gives "12345".
QString ajustar(const QString& s, int largura) {
    return s.left(largura).rightJustified(largura, QLatin1Char('0'));
}

// Fixed widths of 14, 5 and 15 keep the parts from running into each other, so the 34 characters
// compare as one text. Series "1" and number "42" become "00001" and "000000000000042". The same
// function builds the key of a note and the key searched for, so both are padded alike.
QString chaveComposta(const QString& cnpj, const QString& serie, const QString& numero) {
    return ajustar(cnpj, 14) + ajustar(serie, 5) + ajustar(numero, 15);
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    // The isFile test comes first, so a folder or a missing path is refused without trying to open
    // it.
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        throw ERUVeNFSeException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString()));
    return f.readAll();
}

// Prepares a device to be written from the start. A QBuffer and a QFile lose their old content;
// other devices are just moved back to position 0.
void esvaziar(QIODevice& s) {
    if (auto* b = qobject_cast<QBuffer*>(&s)) {
        b->buffer().clear();
        b->seek(0);
    } else if (auto* f = qobject_cast<QFile*>(&s)) {
        f->resize(0);
        f->seek(0);
    } else {
        s.seek(0);
    }
}

// The documents of the NFS-e layouts, in the order a batch is searched for them; the national layout's
// "NFSe" (as its distribution returns them) comes last.
const char* const kElementosLote[] = {
    "CompNfse",     "ComplNfse",  "NFS-e", "Nfse",        "nfse",
    "Nota",         "NFe",        "nfdok", "nfs",         "nfeRpsNotaFiscal",
    "notasFiscais", "notaFiscal", "NOTA",  "NOTA_FISCAL", "tcCompNfse",
    "notafiscal",   "NFSE",       "NFSe"};

QString escaparAtributo(QString v) {
    // The ampersand goes first; replaced later, it would escape the entities the other two steps
    // insert. The value a&"b becomes a&amp;&quot;b.
    return v.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

// Where one document lies in the batch text, as character offsets: its "<", the position just
// after its start tag, and the position just after its end tag. declaracoes holds the inherited
// xmlns attributes, ready to be inserted into the start tag.
struct Peca {
    qsizetype inicio = 0, fimTagInicial = 0, fim = 0;
    QString declaracoes;
};

// The outermost elements of the first kind of the list that occurs, each with the namespace declarations in
// scope at its place that it does not make itself.
QStringList pecasDoLote(const QString& texto) {
    // Elements are gathered per kind in a single pass, since the kind to use is known only at the
    // end: a kind earlier in kElementosLote wins even when another one occurs first in the text.
    std::vector<std::vector<Peca>> porTipo(std::size(kElementosLote));
    QXmlStreamReader r(texto);
    r.setNamespaceProcessing(true);
    // One entry per open element with the namespaces it declares, so its size is also the current
    // depth.
    std::vector<QXmlStreamNamespaceDeclarations> escopo;
    // Per kind, the depth at which its current outermost element opened (-1 none).
    std::vector<int> aberto(std::size(kElementosLote), -1);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::DTD)
            throw ERUVeNFSeException(QStringLiteral("O lote de NFS-e não pode trazer uma DTD."));
        // The depth is taken before this element is pushed: the root has depth 0 and its children
        // depth 1.
        if (t == QXmlStreamReader::StartElement) {
            const QString nome = r.name().toString();
            const int profundidade = int(escopo.size());
            for (std::size_t k = 0; k < std::size(kElementosLote); ++k) {
                // While an element of this kind is open, another of the same name inside it
                // belongs to that document and does not start a new one.
                if (aberto[k] >= 0 || nome != QLatin1String(kElementosLote[k]))
                    continue;
                Peca p;
                p.fimTagInicial = r.characterOffset();
                // The reader may have taken the "<" with the text before; a start tag holds no other "<".
                p.inicio = texto.lastIndexOf(QLatin1Char('<'), p.fimTagInicial - 1);
                // Prefixes the element declares itself are left out of the inherited ones, because
                // a repeated xmlns attribute would make the cut piece invalid XML.
                QStringList proprios;
                for (const auto& d : r.namespaceDeclarations())
                    proprios << d.prefix().toString();
                QStringList vistos;
                // Walks from the innermost open element outwards and keeps the first declaration
                // found for a prefix, which is the one in force at this place.
                for (auto it = escopo.rbegin(); it != escopo.rend(); ++it)
                    for (const auto& d : *it) {
                        const QString pre = d.prefix().toString();
                        if (proprios.contains(pre) || vistos.contains(pre))
                            continue;
                        vistos << pre;
                        p.declaracoes +=
                            (pre.isEmpty() ? QStringLiteral(" xmlns") : QStringLiteral(" xmlns:") + pre) +
                            QStringLiteral("=\"") + escaparAtributo(d.namespaceUri().toString()) +
                            QLatin1Char('"');
                    }
                porTipo[k].push_back(p);
                aberto[k] = profundidade;
            }
            escopo.push_back(r.namespaceDeclarations());
        } else if (t == QXmlStreamReader::EndElement) {
            // Popping first makes the size equal to the depth noted when the element opened. A
            // document directly under the root opened at depth 1, and after its own pop the size
            // is 1 again.
            escopo.pop_back();
            const int profundidade = int(escopo.size());
            for (std::size_t k = 0; k < std::size(kElementosLote); ++k)
                if (aberto[k] == profundidade) {
                    porTipo[k].back().fim = r.characterOffset();
                    aberto[k] = -1;
                }
        }
    }
    // Checked before anything is cut: after an error the last piece could have no end offset.
    if (r.hasError())
        throw ERUVeNFSeException(
            QStringLiteral("O lote de NFS-e não é um XML válido (linha %1, coluna %2): %3")
                .arg(r.lineNumber())
                .arg(r.columnNumber())
                .arg(r.errorString()));
    for (const std::vector<Peca>& pecas : porTipo) {
        // The first kind with pieces decides the result. In a batch of CompNfse that each hold an
        // Nfse, the CompNfse elements are returned whole and the inner ones are ignored.
        if (pecas.empty())
            continue;
        QStringList r2;
        for (const Peca& p : pecas) {
            QString tagInicial = texto.mid(p.inicio, p.fimTagInicial - p.inicio);
            // The declarations go just before the closing characters of the tag: at offset 5 both
            // in "<Nfse>" (6 characters) and in "<Nfse/>" (7 characters). The rest of the document
            // is copied from the batch text unchanged.
            const qsizetype onde =
                tagInicial.endsWith(QLatin1String("/>")) ? tagInicial.size() - 2 : tagInicial.size() - 1;
            tagInicial.insert(onde, p.declaracoes);
            r2 << tagInicial + texto.mid(p.fimTagInicial, p.fim - p.fimTagInicial);
        }
        return r2;
    }
    return {};
}

} // namespace notas_fiscais_nfse_cpp

using namespace notas_fiscais_nfse_cpp;

// ---- TNotaFiscal

namespace notas_fiscais_nfse_cpp {
// Turns a missing provider into an exception. The methods of TNotaFiscal keep their own pointer in
// p and call this for its check, before p is used.
IRUVeNFSeXProvider& provedor(TRUVeNFSeX& c) {
    IRUVeNFSeXProviderPtr p = c.Provider();
    if (!p)
        throw ERUVeNFSeException(QStringLiteral("Nenhum provedor selecionado"));
    return *p;
}
} // namespace notas_fiscais_nfse_cpp

TNotaFiscal::TNotaFiscal(TRUVeNFSeX* AOwner) : FRUVeNFSe(AOwner) {
    // The owner is kept as a plain pointer and used without further checks by the other methods,
    // so the component must outlive the note.
    if (!AOwner)
        throw ERUVeNFSeException(QStringLiteral("AOwner deve ser do tipo TRUVeNFSeX"));
    FNFSe = std::make_unique<TNFSe>();
}

TNotaFiscal::~TNotaFiscal() = default;

// Replaces the stored RPS text and alerts with the new ones, and does so after the provider
// returns; if it throws, the previous texts remain.
QString TNotaFiscal::GerarXML() {
    IRUVeNFSeXProviderPtr p = FRUVeNFSe->Provider();
    provedor(*FRUVeNFSe);
    QString xml, alertas;
    p->GerarXml(*FNFSe, xml, alertas);
    XmlRps = xml;
    FAlertas = alertas;
    return XmlRps;
}

bool TNotaFiscal::LerXML(const QString& AXML) {
    IRUVeNFSeXProviderPtr p = FRUVeNFSe->Provider();
    provedor(*FRUVeNFSe);
    // Starts as RPS and is passed to the provider, whose answer decides which of the three texts
    // receives the treated XML. The other two keep what they had.
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    const bool ok = p->LerXML(AXML, *FNFSe, tipo, tratado);
    FAlertas = p->AlertasLeitura().join(QLatin1Char('\n'));
    if (tipo == TtpXML::txmlNFSe)
        FXmlNfse = tratado;
    else if (tipo == TtpXML::txmlEspelho)
        XmlEspelho = tratado;
    else
        XmlRps = tratado;
    return ok;
}

bool TNotaFiscal::LerArqIni(const QString& AIniString) {
    IRUVeNFSeXProviderPtr p = FRUVeNFSe->Provider();
    provedor(*FRUVeNFSe);
    return p->LerIni(AIniString, *FNFSe);
}

QString TNotaFiscal::GerarNFSeIni() {
    IRUVeNFSeXProviderPtr p = FRUVeNFSe->Provider();
    provedor(*FRUVeNFSe);
    return p->GerarIni(*FNFSe);
}

QString TNotaFiscal::XmlNfse() const {
    // A note without NFS-e text stays empty instead of becoming a lone declaration.
    if (FXmlNfse.isEmpty())
        return FXmlNfse;
    const QString inicio = FXmlNfse.left(50).toLower();
    const qsizetype e = inicio.indexOf(QLatin1String("encoding"));
    if (e >= 0 && inicio.indexOf(QLatin1String("utf-8"), e) > e)
        return FXmlNfse;
    return kDeclaracaoUtf8 + FXmlNfse;
}

void TNotaFiscal::SetXmlNfse(const QString& AValue) {
    // The order matters: LerXML fills the model and may store its treated text in FXmlNfse, and
    // the assignment after it puts back the text exactly as given. If reading throws, the
    // assignment does not happen.
    LerXML(AValue);
    FXmlNfse = AValue;
}

// File name made from the note's Id plus a suffix such as "-nfse.xml". The emptiness test comes
// after NomeArquivoSeguro, so an Id that this call reduces to nothing is refused as well.
QString TNotaFiscal::nomeDoId(const char* sufixo) {
    const QString id = NomeArquivoSeguro(FRUVeNFSe->GetNumID(FNFSe.get()));
    if (id.isEmpty())
        throw ERUVeNFSeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return id + QString::fromLatin1(sufixo);
}

// Empty arguments are filled in: the name from the Id, the folder from the configuration. The
// result has a "/" between folder and name whether or not the folder came with one.
QString TNotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    if (NomeArquivo.isEmpty())
        NomeArquivo = nomeDoId("-rps.xml");
    if (PathArquivo.isEmpty()) {
        TConfiguracoesNFSe& conf = FRUVeNFSe->Configuracoes();
        // The folder is chosen by the RPS issue date when EmissaoPathNFSe is set, and by the
        // current moment otherwise.
        const QDateTime data =
            conf.Arquivos().EmissaoPathNFSe ? FNFSe->DataEmissaoRps : QDateTime::currentDateTime();
        PathArquivo =
            conf.Arquivos().GetPathRPS(FNFSe->Prestador.IdentificacaoPrestador.CpfCnpj,
                                       FNFSe->Prestador.IdentificacaoPrestador.InscricaoEstadual, data);
    } else {
        PathArquivo = PathArquivo.trimmed();
    }
    if (!PathArquivo.endsWith(QLatin1Char('/')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

bool TNotaFiscal::GravarXML(const QString& NomeArquivo, const QString& PathArquivo, TtpXML aTipo) {
    // The RPS text is generated on demand even when the NFS-e is what gets saved, because the next
    // step looks at it to choose the encoding.
    if (XmlRps.isEmpty())
        GerarXML();
    // Text without both angle brackets is taken for a positional text layout: it is written in the
    // ANSI encoding and gets no XML declaration.
    const bool ehXml = XmlRps.contains(QLatin1Char('<')) && XmlRps.contains(QLatin1Char('>'));
    const auto conteudo = [ehXml](const QString& t) { return ehXml ? comoUtf8(t) : dfe_util::encodeAnsi(t); };
    if (aTipo == TtpXML::txmlNFSe) {
        if (NomeArquivo.isEmpty())
            NomeArq = nomeDoId("-nfse.xml");
        else
            NomeArq = QFileInfo(NomeArquivo).suffix().isEmpty() ? NomeArquivo + QStringLiteral(".xml")
                                                                : NomeArquivo;
        return FRUVeNFSe->Gravar(NomeArq, conteudo(FRUVeNFSe->TextoSeguro(FXmlNfse)), PathArquivo, ehXml);
    }
    NomeArqRps = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    // A record that carries a key of the issuer (a city that takes it in the RPS) is saved without it.
    return FRUVeNFSe->Gravar(NomeArqRps, conteudo(FRUVeNFSe->TextoSeguro(XmlRps)), QString(), ehXml);
}

bool TNotaFiscal::GravarStream(QIODevice& AStream) {
    // Generates the RPS when there is none yet. If the note has no NFS-e text, the RPS text is
    // copied into that field and stays there after the call, so XmlNfse then returns it too.
    if (XmlRps.isEmpty())
        GerarXML();
    if (FXmlNfse.isEmpty())
        FXmlNfse = XmlRps;
    esvaziar(AStream);
    AStream.write(comoUtf8(FXmlNfse));
    return true;
}

// ---- TNotasFiscais

TNotasFiscais::TNotasFiscais(TRUVeNFSeX* AOwner) : FRUVeNFSe(AOwner) {
    if (!AOwner)
        throw ERUVeNFSeException(QStringLiteral("AOwner deve ser do tipo TRUVeNFSeX"));
}

TNotasFiscais::~TNotasFiscais() = default;

TNotaFiscal* TNotasFiscais::Items(int Index) const {
    // Checks the range and throws outside it. SetItems and Delete call this method just for that
    // check, before they touch the vector.
    if (Index < 0 || Index >= Count())
        throw ERUVeNFSeException(QStringLiteral("Índice da lista de notas fora dos limites (%1)").arg(Index));
    return FItens[std::size_t(Index)].get();
}

void TNotasFiscais::SetItems(int Index, std::unique_ptr<TNotaFiscal> ANota) {
    Items(Index);
    FItens[std::size_t(Index)] = std::move(ANota);
    invalidar();
}

TNotaFiscal* TNotasFiscais::New() {
    // The list owns the note; the returned pointer is valid until the note is deleted, replaced or
    // cleared. Adding further notes does not move it, since the vector holds pointers.
    FItens.push_back(std::make_unique<TNotaFiscal>(FRUVeNFSe));
    invalidar();
    return FItens.back().get();
}

int TNotasFiscais::Add(std::unique_ptr<TNotaFiscal> ANota) {
    FItens.push_back(std::move(ANota));
    invalidar();
    return Count() - 1;
}

void TNotasFiscais::Insert(int Index, std::unique_ptr<TNotaFiscal> ANota) {
    // An index out of range is brought to the nearest end instead of being refused: with 3 notes,
    // 10 appends and -1 inserts at the front.
    Index = std::clamp(Index, 0, Count());
    FItens.insert(FItens.begin() + Index, std::move(ANota));
    invalidar();
}

void TNotasFiscais::Delete(int Index) {
    Items(Index);
    FItens.erase(FItens.begin() + Index);
    invalidar();
}

void TNotasFiscais::Clear() {
    FItens.clear();
    invalidar();
}

void TNotasFiscais::GerarNFSe() {
    // An exception from one note ends the loop; the notes before it keep their new texts.
    for (auto& n : FItens)
        n->GerarXML();
}

QString TNotasFiscais::GerarIni() {
    // Gives the INI text of the first note alone, and an empty text for an empty list.
    return FItens.empty() ? QString() : FItens.front()->GerarNFSeIni();
}

// Builds the index entry of a note from its current model. Number keys fill numero and the
// composite key fills texto; the field not used keeps its default in notes and in searches alike,
// so it does not affect the comparison.
TNotasFiscais::Entrada TNotasFiscais::entrada(Chave chave, TNotaFiscal* nota) const {
    Entrada e;
    e.nota = nota;
    const TNFSe& f = nota->NFSe();
    if (chave == Chave::Rps)
        e.numero = numeroOuZero(f.IdentificacaoRps.Numero, true);
    else if (chave == Chave::NFSe)
        e.numero = numeroOuZero(f.Numero, false);
    else
        e.texto = chaveComposta(f.Prestador.IdentificacaoPrestador.CpfCnpj, f.IdentificacaoRps.Serie,
                                f.IdentificacaoRps.Numero);
    return e;
}

namespace notas_fiscais_nfse_cpp {
// Orders by number and then by text, which serves both sorts of key with one comparison. It must
// agree with iguais, because procurar finds a place with the one and confirms it with the other.
template <class E> bool antes(const E& a, const E& b) {
    return a.numero != b.numero ? a.numero < b.numero : a.texto < b.texto;
}
template <class E> bool iguais(const E& a, const E& b) {
    return a.numero == b.numero && a.texto == b.texto;
}
} // namespace notas_fiscais_nfse_cpp

void TNotasFiscais::indexar(Chave chave) {
    FIndice.clear();
    FIndice.reserve(FItens.size());
    for (auto& n : FItens)
        FIndice.push_back(entrada(chave, n.get()));
    // A stable sort keeps notes with equal keys in list order, and lower_bound lands on the first
    // of them, so among duplicates a freshly made index gives the note that comes first in the
    // list.
    std::stable_sort(FIndice.begin(), FIndice.end(),
                     [](const Entrada& a, const Entrada& b) { return antes(a, b); });
    FChave = chave;
}

TNotaFiscal* TNotasFiscais::procurar(Chave chave, const Entrada& procurada) {
    if (FItens.empty())
        return nullptr;
    const auto buscar = [&]() -> TNotaFiscal* {
        // lower_bound gives the first entry not below the key, which may be a different key, so
        // equality is tested before the note is returned.
        auto it = std::lower_bound(FIndice.begin(), FIndice.end(), procurada,
                                   [](const Entrada& a, const Entrada& b) { return antes(a, b); });
        return it != FIndice.end() && iguais(*it, procurada) ? it->nota : nullptr;
    };
    // An index just made from the current models needs no second check; one kept from an earlier
    // search does. A search that finds nothing in a kept index therefore costs a full sort.
    const bool novo = FChave != chave;
    if (novo)
        indexar(chave);
    TNotaFiscal* achada = buscar();
    // A note changed after the index was made: its key is checked, and a search that misses sorts again.
    if (!novo && (!achada || !iguais(entrada(chave, achada), procurada))) {
        indexar(chave);
        achada = buscar();
    }
    return achada;
}

TNotaFiscal* TNotasFiscais::FindByRps(const QString& ANumRPS) {
    Entrada e;
    // RPS numbers are read as 32-bit here and in entrada; the two must use the same width, or a
    // large number would be 0 on one side only.
    e.numero = numeroOuZero(ANumRPS, true);
    return procurar(Chave::Rps, e);
}

TNotaFiscal* TNotasFiscais::FindByNFSe(const QString& ANumNFSe) {
    Entrada e;
    e.numero = numeroOuZero(ANumNFSe, false);
    return procurar(Chave::NFSe, e);
}

TNotaFiscal* TNotasFiscais::FindByCnpjCpfSerieRps(const QString& CnpjCpf, const QString& Serie,
                                                  const QString& ANumRPS) {
    Entrada e;
    e.texto = chaveComposta(CnpjCpf, Serie, ANumRPS);
    return procurar(Chave::CnpjCpfSerieRps, e);
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFSe) {
    const QString texto = semBom(AXMLString);
    // The note joins the list before it is read, so the handler removes the last item to leave the
    // list as it was when reading or generating throws.
    TNotaFiscal* n = New();
    try {
        n->LerXML(texto);
        if (AGerarNFSe)
            n->GerarXML();
    } catch (...) {
        Delete(Count() - 1);
        throw;
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromStream(QIODevice& AStream, bool AGerarNFSe) {
    // Reads from the beginning whatever the current position is, so the device must be able to
    // seek.
    AStream.seek(0);
    return LoadFromString(decodificarXml(AStream.readAll()), AGerarNFSe);
}

void TNotasFiscais::nomearCarregadas(int desde, const QString& caminho, bool nomeouArquivo) {
    // The name of the source tells which field gets it: a path containing "-rps.xml" names the RPS
    // file, another one the NFS-e file.
    const bool rps = caminho.contains(QLatin1String("-rps.xml"));
    for (int i = desde; i < Count(); ++i) {
        TNotaFiscal& n = *Items(i);
        if (rps)
            n.NomeArqRps = caminho;
        else if (nomeouArquivo)
            n.NomeArq = caminho;
        else
            n.NomeArq = NomeArquivoSeguro(FRUVeNFSe->GetNumID(&n.NFSe())).isEmpty() ? QString()
                                                                                    : n.nomeDoId("-nfse.xml");
    }
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFSe) {
    const QString texto = decodificarXml(lerArquivo(CaminhoArquivo));
    // The count before loading marks where the new notes begin, so the names of those already in
    // the list are not changed.
    const int antes = Count();
    const bool ok = LoadFromString(texto, AGerarNFSe);
    if (ok)
        nomearCarregadas(antes, CaminhoArquivo, true);
    return ok;
}

bool TNotasFiscais::LoadFromIni(const QString& AIniString) {
    TNotaFiscal* n = New();
    bool lida = false;
    try {
        lida = n->LerArqIni(AIniString);
    } catch (...) {
        Delete(Count() - 1);
        throw;
    }
    // A form the provider cannot read leaves no empty note behind.
    if (!lida) {
        Delete(Count() - 1);
        return false;
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromIniFile(const QString& CaminhoArquivo) {
    if (!dfe::pareceNomeArquivo(CaminhoArquivo))
        throw ERUVeNFSeException(dfe::kIniInvalida);
    return LoadFromIni(dfe::carregarTextoIni(CaminhoArquivo));
}

bool TNotasFiscais::LoadFromLoteNfse(const QString& CaminhoArquivo) {
    // The argument may be a path or the XML itself; what does not look like a file name, or names
    // no existing file, is taken as the batch text.
    const bool ehArquivo = dfe::pareceNomeArquivo(CaminhoArquivo) && QFileInfo(CaminhoArquivo).isFile();
    const QString texto = semBom(ehArquivo ? decodificarXml(lerArquivo(CaminhoArquivo)) : CaminhoArquivo);
    // The batch is parsed and cut completely before the first note is added, so malformed XML
    // throws with the list still unchanged.
    const QStringList pecas = pecasDoLote(texto);
    if (pecas.isEmpty())
        return false;
    const int antes = Count();
    bool ok = false;
    try {
        for (const QString& p : pecas)
            ok = LoadFromString(p, false);
    } catch (...) {
        // A batch loads whole or not at all.
        while (Count() > antes)
            Delete(Count() - 1);
        throw;
    }
    if (ok)
        nomearCarregadas(antes, CaminhoArquivo, ehArquivo);
    return ok;
}

bool TNotasFiscais::GravarXML(const QString& PathNomeArquivo) {
    const QFileInfo fi(PathNomeArquivo);
    // An empty argument or one ending in "/" names just a folder. With "saida/nota.xml" the folder
    // is "saida" and the name "nota.xml"; with "nota.xml" alone the folder stays empty.
    const bool soPasta = PathNomeArquivo.isEmpty() || PathNomeArquivo.endsWith(QLatin1Char('/'));
    const QString pasta =
        soPasta ? PathNomeArquivo : (PathNomeArquivo.contains(QLatin1Char('/')) ? fi.path() : QString());
    // One name for several notes would leave only the last one written.
    const QString nome = soPasta || Count() > 1 ? QString() : fi.fileName();
    // An empty name makes each note take its own from its Id. The first note that cannot be saved
    // ends the loop, and the files written before it remain.
    for (auto& n : FItens)
        if (!n->GravarXML(nome, pasta, TtpXML::txmlNFSe))
            return false;
    return true;
}

} // namespace talvex::nfse
