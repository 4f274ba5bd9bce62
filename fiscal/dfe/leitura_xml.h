#pragma once

// Reading the fields of a parsed fiscal document. Elements are found by local name in the namespace of the
// element they are read from (or unqualified), whatever prefix the document used. Numbers are strict: a text
// that is not a number of the field's kind raises EConvertError naming the field, an empty or absent field
// reads as zero.

#include "fiscal/dfe/campo_layout.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QVariant>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TRUVeXmlNode;
class TRUVeXmlDocument;
class TRUVeXmlReader;
struct _xmlNode;

namespace talvex::dfe {

// The frame of the readers of messages from outside (the authority's answers, stored documents already
// decoded), which never raise: an empty text is false; otherwise the text, its declaration dropped (it is
// already decoded: a declaration of another code page must not decode it again), is parsed within the size
// limit and its root handed to `ler`, whose result is the result; any failure is false with its message in
// `erro`, what was read before it kept.
bool lerMensagem(const QString& xml, QString& erro, const std::function<bool(const TRUVeXmlNode* raiz)>& ler);

QString namespaceDe(const TRUVeXmlNode* no);
bool ehElemento(const TRUVeXmlNode* no, QStringView local, QStringView ns);

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const char* nome);
// The start of a family's reading: the model to fill (of the class named) and the text are there, and the
// text is parsed (no entities, DTD or network; within the size limit) into the reader's own document; a tree
// parsed from outside (`lido`) is taken as it is.
std::shared_ptr<const TRUVeXmlDocument>
abrirDocumento(TRUVeXmlReader& r, bool comDestino, const char* classe, const QString& semArquivo,
               const std::shared_ptr<const TRUVeXmlDocument>& lido = {});
// The document inside a processed envelope: in the family's namespace or, as some archives write it, in none.
const TRUVeXmlNode* documentoDoEnvelope(const TRUVeXmlNode* raiz, const char* nome, QStringView ns);
// A family's messages for a document it cannot read (`incorreto`, without its ".").
struct MensagensDoDocumento {
    QString incorreto = QStringLiteral("Arquivo xml incorreto");
    QString semId = QStringLiteral("Não encontrei o atributo: Id");
    QString semVersao = QStringLiteral("Não encontrei o atributo: versao");
};
struct GrupoInfLido {
    const TRUVeXmlNode* no;
    QString id, versao;
};
// The document's inf group with the Id and versao it cannot go without; the document, when it bears one of
// `nomes` (any name when none is given), must be in the namespace `ns`.
GrupoInfLido lerGrupoInf(const TRUVeXmlNode* documento, const char* inf, const QString& ns,
                         std::initializer_list<const char*> nomes, const MensagensDoDocumento& m);
// A child in the namespace given, for the document inside an envelope of another namespace.
const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const char* nome, QStringView ns);
const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const QString& nome);
// Local name only: the replies of the authorities wrap their content in envelopes of varying namespaces.
const TRUVeXmlNode* filhoQualquerNs(const TRUVeXmlNode* no, const QString& nome);
std::vector<const TRUVeXmlNode*> filhosQualquerNs(const TRUVeXmlNode* no, const QString& nome);
std::vector<const TRUVeXmlNode*> filhos(const TRUVeXmlNode* no, const char* nome);
std::vector<const TRUVeXmlNode*> filhos(const TRUVeXmlNode* no, const QString& nome);

// The element's text as a document of its own (a protocol or an event kept out of a larger answer): its
// plain text, but with the namespaces in scope declared on it when it or its content takes a prefix declared
// on an element left behind, which would leave the text without its namespace.
QByteArray textoProprio(const TRUVeXmlNode* no);

// The text with the elements of its root's namespace under no prefix (that namespace the root's default), for
// the readers that find their tags in the text; the text as it is when its root has no prefix or it is no
// XML.
QString semPrefixoDaRaiz(const QString& xml);

// The trimmed text of an element held in one text node (or none), when it is plain ASCII, as libxml2's own
// bytes: numbers are read and compared from these. False for anything else, which goes the way of text.
bool bytesDe(const _xmlNode* n, std::string_view& t);

// Trimmed text of the element itself, and its number readings.
QString textoDe(const TRUVeXmlNode* no);
qint64 inteiroDe(const QString& texto, const QString& campo);
double decimalDe(const QString& texto, const QString& campo);
Currency valorDe(const QString& texto, const QString& campo);

QString texto(const TRUVeXmlNode* no, const char* nome);
QString texto(const TRUVeXmlNode* no, const QString& nome);
int inteiro(const TRUVeXmlNode* no, const char* nome);
int inteiro(const TRUVeXmlNode* no, const QString& nome);
qint64 inteiro64(const TRUVeXmlNode* no, const char* nome);
double decimal(const TRUVeXmlNode* no, const char* nome);
double decimal(const TRUVeXmlNode* no, const QString& nome);
Currency valor(const TRUVeXmlNode* no, const char* nome);
QDate data(const TRUVeXmlNode* no, const char* nome);
QDate data(const TRUVeXmlNode* no, const QString& nome);
// Offset or "Z" dropped, the clock time kept as written.
QDateTime dataHora(const TRUVeXmlNode* no, const char* nome);
QDateTime dataHora(const TRUVeXmlNode* no, const QString& nome);
// The instant as written: a date-time with an offset (or "Z") keeps it (Qt::OffsetFromUTC or Qt::UTC), so
// that writing it again gives the same text; one without an offset reads as a clock time, as dataHora.
QDateTime instanteDe(const QString& texto, const QString& campo);
// The same, a date-time without offset taken as the clock of the zone given (the place the document is
// from), never the machine's.
QDateTime instanteDe(const QString& texto, const QString& campo, const QTimeZone& zona);
QDateTime instante(const TRUVeXmlNode* no, const char* nome);
QDateTime instante(const TRUVeXmlNode* no, const Campo& c);
QTime hora(const TRUVeXmlNode* no, const char* nome);
QString atributo(const TRUVeXmlNode* no, const char* nome);
QString atributo(const TRUVeXmlNode* no, const QString& nome);
// CNPJ, or CPF when there is no CNPJ.
QString cnpjCpf(const TRUVeXmlNode* no);
// The same by the group's own descriptions of the two fields.
QString cnpjCpf(const TRUVeXmlNode* no, const Campo& cnpj, const Campo& cpf);

// The same readings by field description.
QString texto(const TRUVeXmlNode* no, const Campo& c);
// The field's text without the CDATA markers, which a text escaped once too often carries as characters:
// the bare content (a QR code's address) either way.
QString textoSemCData(const TRUVeXmlNode* no, const Campo& c);
int inteiro(const TRUVeXmlNode* no, const Campo& c);
qint64 inteiro64(const TRUVeXmlNode* no, const Campo& c);
double decimal(const TRUVeXmlNode* no, const Campo& c);
// The same with every digit of the text (ten places at most, the rest rounded), never through a double.
DecimalExato decimalExato(const TRUVeXmlNode* no, const Campo& c);
DecimalExato decimalExatoDe(const QString& texto, const QString& campo);
Currency valor(const TRUVeXmlNode* no, const Campo& c);
QDate data(const TRUVeXmlNode* no, const Campo& c);
QDateTime dataHora(const TRUVeXmlNode* no, const Campo& c);
QTime hora(const TRUVeXmlNode* no, const Campo& c);
// Typed by the description: QString, qint64, double, QDate, QDateTime or QTime.
QVariant ler(const TRUVeXmlNode* no, const Campo& c);

} // namespace talvex::dfe
