#pragma once

// The answers of an own NFS-e layout as data: for each operation, the names its root may have, where its
// messages stand and which of their elements give code, text and correction, the values it gives (the
// protocol, the batch, the receipt date, the situation...), the notes' list with what each note gives, and
// which of them make the answer one. A provider's .campos file describes them (`answer NAME`, written by
// scripts/gen-dfe-campos as a Resposta); one reader walks them (TRUVeNFSeProviderProprio::LerRespostaPropria)
// and a provider adds hooks only for what is odd.
//
// Paths name elements by local name in any namespace, one level per "/": "protocolo/nrProtocolo". A name
// ending in "?" is a level that may be missing ("ListaMensagemRetorno?/MensagemRetorno": the messages inside
// the list, or straight under the root without it); "." is the element itself; "a|b" the first of the
// alternatives present (for a text: the first that gives one). In a list (messages, notes) the last name is
// the element that repeats, and "." is a list of the element itself ("nota|.": the notes inside, or the
// element as the one note).
// A text read below a message (its code, text, correction, a rule's value) or a note's RPS or number may be
// an attribute: "P@NOME" the attribute NOME of the element at P, "@NOME" of the element itself ("@code|code":
// the attribute, else the element of that name).

#include <QDateTime>
#include <QString>
#include <functional>

class TRUVeXmlNode;

namespace talvex::nfse {

class TNFSeWebserviceResponse;
class TNFSeResumoCollectionItem;
class TNotaFiscal;
class TNotasFiscais;

namespace leiaute {
struct TabelaCodigos;
}

namespace respostaPropria {

using No = const TRUVeXmlNode*;

// Where a value read lands: a text or a date-time member of the answer or of a note's summary.
struct Destino {
    QString* texto = nullptr;
    QDateTime* data = nullptr;
    // A whole-number member (the last RPS number): read strictly, a text that is none refuses the answer;
    // `requires` weighs it as given when it is other than zero.
    int* inteiro = nullptr;
};
inline Destino destino(QString& v) {
    return {&v, nullptr};
}
inline Destino destino(QDateTime& v) {
    return {nullptr, &v};
}
inline Destino destino(int& v) {
    return {nullptr, nullptr, &v};
}
// ATexto as a whole number (digits alone, a sign allowed, blanks around them aside, within an int) into
// ADestino; false, ADestino untouched, for any other text, an empty one too.
bool inteiroLido(const QString& ATexto, int& ADestino);

// How an element's text is read: without the blanks around it; a date-time in the ISO forms, in the city's
// zone when it carries no offset; a date "dd/mm/yyyy" with or without its time (failing that form, an ISO
// one); a text with "&amp;" undone (a link the city escaped twice).
// `token`: the text of a credential in a token's form (TokenEmTexto, a scheme before the value allowed), read
// only while the answer has no error and then strictly: an empty or malformed one refuses the answer.
enum class Leitura { texto, instante, dataBrasileira, semAmp, token, local, dataEHora };
// `local`: a date "yyyy-mm-dd" and, one character after it, its time "hh:mm:ss" (none, or no time:
// midnight) on the workstation's clock, whatever follows them (a city that gives its own clock's time).
// `dataEHora`: a date given by two elements, the path "A+B": a date "dd/mm/yyyy" at A and its time at B
// (see dataEHora below); a missing or empty date leaves the member as it was.

struct Valor {
    // The member; the summary is null outside a note.
    Destino (*destino)(TNFSeWebserviceResponse& r, TNFSeResumoCollectionItem* s);
    const char* caminho;
    Leitura leitura;
    const char* nome; // the member, as the file names it
    // The code table whose description of the code read is the value (empty for a code it does not read);
    // null: the text itself.
    const leiaute::TabelaCodigos* descrita = nullptr;
    // A date that cannot be read refuses the answer (its error, nothing after it read) instead of being an
    // alert: a value the answer is worth nothing without (a token's expiry).
    bool recusa = false;
    // With `descrita`: a code the table does not read is described as the table's first row, with an alert
    // naming it (a city's status the rows do not know, the answer kept).
    bool alertaDesconhecido = false;
    // `| after "MARK"`: the value stands inside a free text, the word after MARK (depoisDaMarca), read only
    // while the answer has no error; null: the whole text.
    const char* depoisDe = nullptr;
    // The text a text member takes when the element is present, whatever it holds (`gives "TEXT"`): what
    // the answer says by giving the element at all.
    const char* dado = nullptr;
    // The text a text member takes when the element is missing (`else "TEXT"`), and with `descrita` for a
    // code the table does not read: what the answer says by not giving it. Null: the member as it was.
    const char* senao = nullptr;
    // The value read only while the text at `seCaminho` (below where the values stand, blanks around it off)
    // is `seTexto` (`when PATH = "TEXT"`: a date that belongs to one state of the answer); null: always.
    const char* seCaminho = nullptr;
    const char* seTexto = nullptr;
    // `asked "CODE" "TEXT"`: the value must be the one the operation asked for, the member's text as the
    // request left it (a batch's number): an answer giving another is that error before anything of it is
    // read (`%1` the text read, `%2` the one asked; see conferirPedidos); an empty one keeps the member.
    const char* pedidoCodigo = nullptr;
    const char* pedidoTexto = nullptr;
};

// The word after AMarca in ATexto: what follows the mark, blanks around it off, up to its first blank; none
// when the text lacks the mark or nothing follows that word (a city's success sentence, "Nota: 12 cod.: X").
QString depoisDaMarca(const QString& ATexto, const QString& AMarca);

// What a message is by a value of its own (its code, a status beside it) or of the answer (the status of
// the whole answer): `chaves` lists the values, "|" between them, "X*" a value starting with X, "*X" one
// ending with it, "*X*" one holding it, "" an empty (or missing) one.
enum class Classe { alerta, erro, nenhuma };
struct Regra {
    Classe classe;
    // The element whose text is the value, below the message ("a|b": the first that gives one); "/a/b"
    // below the answer's root; null: the message's code as read (after `packed`/`split`).
    const char* caminho;
    const char* chaves;
};

struct Mensagens {
    const char* caminho;
    const char* codigo;   // null: none
    const char* texto;    // null: none
    const char* correcao; // null: none
    const char* semTexto; // the text of a message that gives none; null: left empty
    bool alertas;         // they are the answer's alerts, not its errors
    const char* ok;       // the code of an element that is no message (the city's "accepted"); null: none
                          // (several, "a|b", for a city that says it in more than one word)
    bool comTexto;        // an element without a text is no message, whatever code it gives
    // The separator of a text that packs code, text and correction ("E1 - Lote inválido - Corrija"); a
    // text without it is the text alone. Null: none.
    const char* separador;
    // The texts of an element that is no message (the city's "accepted" in words), "a|b"; null: none.
    const char* okTextos = nullptr;
    // An element without a code is no message, whatever text it gives.
    bool comCodigo = false;
    // The separator of a code that packs code and text when the element gives no text ("00001 -
    // Sucesso"); a code without it is the text too. Null: none.
    const char* empacotado = nullptr;
    // The first rule whose value matches says what the message is; none matching: an alert with
    // `alertas`, an error without.
    const Regra* regras = nullptr;
    int nRegras = 0;
    // The correction made of the message's values: each "{PATH}" the text at PATH below the message; none
    // when the first PATH's element is missing. Null: `correcao`'s text.
    const char* correcaoComposta = nullptr;
    // The separator of a text or correction joined from parts ("A+B+-C": the texts at A and at B, then
    // those of every element C names, last first), its blanks at the end off; null: the paths as given.
    const char* juntar = nullptr;
    // The code's characters from the position `codigoDe` (from 1), `codigoTamanho` of them, blanks around
    // them off ("ERRO-105": 6 and 3 give "105"); 0: the code as it is.
    int codigoDe = 0;
    int codigoTamanho = 0;
    // The table of the city's numbered codes that gives the text (and the correction) of a message that
    // brings none: its row of the message's code; a code the table lacks keeps `semTexto`. Null: none.
    const leiaute::TabelaCodigos* descritas = nullptr;
};

struct Resposta;

struct Notas {
    const char* caminho;
    // The RPS number inside the note (alternatives "a|b": the first that gives one); null: the note
    // answers no RPS of the list. Blanks around it are not part of it.
    const char* rps;
    // The note's own number, for a note no RPS of the list matches (found by the number it already has);
    // null: none.
    const char* numero;
    const Valor* valores;
    int nValores;
    // Each note must answer an RPS of the list: one that does not stores nothing of the answer ("X204").
    bool doEnvio;
    // Each note read on a draft before any is stored: one that cannot be read stores none.
    bool conferidas;
    // The last note's values are the answer's too (its number, code, RPS...), those it gives.
    bool copiar;
    // The list holds the notes' summaries only (number, code, link): nothing of it is stored as a note.
    bool soResumos;
    // An element without its number (empty or zero) is a record the city made no note of: skipped.
    bool numeradas;
    // A note no RPS nor number of the list matches answers the one RPS sent, while that one has no number
    // (the city gives no RPS back).
    bool unica;
    // As `unica`, whatever number the one RPS sent already has (a system that takes one note per sending).
    bool sozinha = false;
    // A note is found by its RPS only: one no RPS of the list matches comes in as a new note, whatever
    // number it gives (the number serves `numeradas` alone).
    bool soPorRps = false;
    // A note is found by its own number before its RPS (a query answers notes issued before).
    bool porNumero = false;
    // Each element gives loose values of a note, not the note: the note of the list it answers (by its RPS
    // number and the series the summary gives, by its number, or as `unica`) takes the summary's number,
    // verification code and link; no document is stored. An element no note of the list answers is an
    // alert naming it.
    bool completar = false;
    // An element without its number is this error ("%1": the RPS it answers) and nothing of the answer is
    // stored; null: none.
    const char* semNumeroCodigo = nullptr;
    const char* semNumeroTexto = nullptr;
    // Each element must answer the RPS the operation asked for (the one RPS sent by an emission or a
    // substitution, else the response's RPS number as the request gave it; none asked, no check): one of
    // another RPS, or of none, is this error ("%1" its number, "%2" its RPS, "%3" the RPS asked) and nothing
    // of the answer is stored; null: none.
    const char* pedidoCodigo = nullptr;
    const char* pedidoTexto = nullptr;
    // An answer that brings an error has no notes read (a city whose error answers look like a note).
    bool semErros = false;
    // On a range query (the response's method, both ends of its range whole numbers) each element's number
    // must be a whole number inside the range: one outside it, or no number, is this error ("%1" its number,
    // "%2" and "%3" the range's ends) and nothing of the answer is stored; null: none.
    const char* faixaCodigo = nullptr;
    const char* faixaTexto = nullptr;
    // With `completar`, the series the summary gives matches the RPS's exactly: a summary without one
    // answers only an RPS without one.
    bool serieExata = false;
    // What each element of the list must hold (a path below it): one without it stores nothing and is this
    // error, given once, the others read all the same; null: nothing.
    const char* exigidoCaminho = nullptr;
    const char* exigidoCodigo = nullptr;
    const char* exigidoTexto = nullptr;
    // A note that gives its RPS is found by it alone (one no RPS of the list matches comes in as a new note,
    // whatever number it gives); one that gives none, by its number.
    bool rpsPrimeiro = false;
    // A note no note of the list answers, the list holding any, comes in as a new note with this alert ("%1"
    // its number, "%2" its RPS, "não informado" when it gives none); null: none.
    const char* novaCodigo = nullptr;
    const char* novaTexto = nullptr;
    // The element's verification code (a path below it): a note no number nor RPS of the list matches is
    // the note of the code the operation asked for (the response's), when the element's code is that one or
    // none (a download by the code); null: none.
    const char* codigo = nullptr;
    // The rows each note's values are read by, into the response itself (see lerNota), a city whose every
    // note gives the answer's values; null: `valores`, into each note's summary.
    const Resposta* cada = nullptr;
    // With `cada`: the element below the note its values stand in; the note itself without it.
    const char* cadaEm = nullptr;
};

// The RPS number the note at ANo gives by AD's `rps` path (blanks around it off); empty when it gives none.
QString rpsDaNota(const Notas& AD, No ANo);

// The note of ANotas a note of the answer answers, found as AD's rows say (for a provider that stores its
// notes itself; `complete`'s series aside): by its own number ANumero first with `bynumber`, by its RPS ARps,
// by its number (never with `byrps` or `bynumber`; with `rpsfirst` only when it gives no RPS), and failing
// those, while it gives no RPS, AEnviada (the note the call was about). Null: none, a new note.
TNotaFiscal* notaDaLista(TNotasFiscais& ANotas, const Notas& AD, const QString& ARps, const QString& ANumero,
                         TNotaFiscal* AEnviada = nullptr);

// AD's alert (`new`) into R for a note of the number ANumero and the RPS ARps that comes in as a new note;
// nothing when AD has none.
void alertarNova(TNFSeWebserviceResponse& R, const Notas& AD, const QString& ANumero, const QString& ARps);

// When the answer brings no error (or whatever it brings, `sempre`) and none of the values named (nor a
// note, with `notas`; nor the element at `elemento`, below where the answer stands): the error.
struct Exigencia {
    const int* valores;
    int nValores;
    bool notas;
    const char* elemento;
    bool sempre;
    const char* codigo;
    const char* texto;
    // The place of a value among the answer's values: the requirement weighs only an answer that gives it
    // (a note described by its code without its number); -1: every answer.
    int dado = -1;
    // Unmet, every value of the answer is emptied: what it gave is no value (esvaziar).
    bool esvaziar = false;
    // A message the answer's rows take as the city's accepted (a messages row's `ok` code or one of its
    // `okTextos`) makes the answer one as well (a city that confirms in words alone).
    bool aceite = false;
    // The member whose text (blanks around it off) stands for "%1" in `texto`; null: the text as it is.
    Destino (*membro)(TNFSeWebserviceResponse& r, TNFSeResumoCollectionItem* s) = nullptr;
};

// The answer's success flag: without an error, its text at `caminho` (below where the answer stands) other
// than "true" (any case; a missing flag too) is this error, and the answer's notes are not read.
struct Recusa {
    const char* caminho;
    const char* codigo;
    const char* texto;
};

// What a value the answer gives must be for the operation to have succeeded, for a city that answers its
// error in the place of the value (a token of its size, a number above zero): a value read that is not so
// is no value (its member emptied) but this error. An empty value is left to `requires`.
struct Validade {
    int valor;          // the value's place among the answer's values
    int tamanho;        // its exact number of characters; 0: any
    bool semBrancos;    // no blank inside it
    bool positivo;      // a whole number, digits alone, above zero
    const char* codigo; // the error's code; null: the value read is the code
    const char* texto;  // the error's text, "%1" the value read
    // An alert with that text instead of the error (no code; the member emptied all the same): a value the
    // operation succeeded without.
    bool alerta = false;
};

struct Resposta {
    const char* nome;
    const char* fonte; // the .campos file, for the faults it names
    const char* const* raizes;
    int nRaizes;    // 0: any root
    const char* em; // the element below the root the rest is read from; null: the root
    const Mensagens* mensagens;
    int nMensagens;
    const Valor* valores;
    int nValores;
    const Notas* notas; // null: the answer carries none
    const Exigencia* exigencias;
    int nExigencias;
    // The answer is a JSON text, read as its tree (json_proprio.h: each member an element of its name).
    bool json = false;
    // The element put around the answer before it is parsed, for a city that answers with elements side by
    // side; null: the answer as it came.
    const char* envolver = nullptr;
    const Recusa* recusa = nullptr; // null: the answer has no success flag of its own
    // The answer may be a plain text (a token): one that does not open with markup is read as a root
    // "resposta" holding one element "texto", the whole text as it came (blanks around it aside); one that
    // does is read as XML.
    bool texto = false;
    // What the values read must be for the operation to have succeeded (see Validade); null: nothing.
    const Validade* validades = nullptr;
    int nValidades = 0;
    // The element the answer stands in by its name (`list NAME "CODE" "TEXT"`): the root when so named,
    // else that element below it; neither, this error and nothing else read. Null: the root as it is.
    const char* lista = nullptr;
    const char* listaCodigo = nullptr;
    const char* listaTexto = nullptr;
};

// The element the answer A stands in below ARaiz by its `lista` (ARaiz itself without one); null, with
// A's error in R, when the answer holds no such element.
No naLista(TNFSeWebserviceResponse& R, const Resposta& A, No ARaiz);

// Each value of A's rows read into R that is not what its Validade asks: emptied, and its error in R;
// false when any was.
bool conferirValidades(TNFSeWebserviceResponse& R, const Resposta& A);

// Each value of A's rows that must be the one the operation asked for (Valor::pedidoTexto), as the answer
// standing at ABase gives it, against the member's text as R holds it before the answer is read: both given
// and different, that value's error in R (nothing of the answer to be read); false when one was.
bool conferirPedidos(TNFSeWebserviceResponse& R, const Resposta& A, No ABase);

// Every member A's values are read into emptied (texts and dates), for a response that reads several
// answers of those rows in turn, or one whose values are no value.
void esvaziar(TNFSeWebserviceResponse& R, const Resposta& A);

// A's requirements over what R holds of the answer standing at ABase (AComNotas: it gave notes), for a
// provider that reads the answer's values itself: the first unmet is its error (A's values emptied when it
// says so); false when one was.
bool exigir(TNFSeWebserviceResponse& R, const Resposta& A, No ABase, bool AComNotas = false);

// The document AXml completed with what R holds of A's values, for a city whose answer gives a note's values
// loose (the document sent becomes the note): each value written, in the order of A's rows, as an element of
// its path's name (its first alternative's last level) into the element at AEm below the root, one there
// before replaced; a date given by two elements ("A+B") as its date "dd/mm/yyyy" in A and its time
// "hh:mm:ss" in B, any other date ISO, an invalid one empty. Empty for an empty document or one without
// that element.
QString completarDocumento(TNFSeWebserviceResponse& R, const Resposta& A, const QString& AXml,
                           const char* AEm);

// A new summary in R holding what R has of A's values, each by its member's name where a summary has that
// member (the note's number, series, codes, link, protocol, situation and date, the RPS and its series), for
// a provider that reads each note's values into the answer itself; the summary.
TNFSeResumoCollectionItem& resumoDosValores(TNFSeWebserviceResponse& R, const Resposta& A);

// How a provider reads values below a node into the response itself (LerValoresResposta without a summary):
// false, its error given, when a value that refuses the answer could not be read.
using LeitorDeValores = std::function<bool(No ANo, const Valor* AValores, int N)>;

// What became of a note lerNota read: summarised; refused by a requirement (its error given, no summary:
// the note is not to be stored, the others are); or stopped by a value that refuses the answer (its error
// given: nothing more is read).
enum class NotaLida { resumida, recusada, parada };

// One note of an answer read by A's rows into the response itself, for a city whose every note gives the
// answer's values: what the note read before gave emptied (nothing of it stays to find this one a note of
// the list), A's values read at ANo by ALer, A's requirements weighed on this note alone and, met, a summary
// of what it gave (resumoDosValores).
NotaLida lerNota(TNFSeWebserviceResponse& R, const Resposta& A, No ANo, const LeitorDeValores& ALer);

// An answer that gives a note's values loose, without the note (`loose`): the document sent becomes the note,
// completed with those values.
struct Solta {
    const Notas* notas;      // how the note of the list is found: its RPS below the answer, its number
    const Resposta* valores; // what is written into the document (completarDocumento)
    const char* em;          // the element they are written into
    const char* vazio;       // the document of a note the list lacks
    // The error of a note with nothing to complete ("%1": the note's number).
    const char* codigo;
    const char* texto;
};

// The document the loose values of the answer at ANo (R's, the note's number R.NumeroNota) complete, as S
// says: the note of ANotas that S.notas finds (AEnviada, the note the call was about, failing the rest) into
// ANota, its RPS sent or else its document as it stands; none, S.vazio, ANota null and S.notas's alert of a
// new note given. Empty, with S's error and no alert, when that document has no element to complete.
QString documentoSolto(TNFSeWebserviceResponse& R, TNotasFiscais& ANotas, const Solta& S, No ANo,
                       TNotaFiscal* AEnviada, TNotaFiscal*& ANota);

// What a provider does that rows do not say. Every hook is optional.
struct Ganchos {
    // The element the answer is read from, given its document's root (a wrapper the city puts around it);
    // null when the hook finds the answer says nothing more (it gives the error): nothing else is read.
    std::function<No(No raiz)> raiz;
    // Once the answer's values are read, before its notes (a code's description, a value made of two).
    std::function<void(TNFSeWebserviceResponse& r, No base)> depois;
    // Each note's summary once its values are read.
    std::function<void(TNFSeWebserviceResponse& r, TNFSeResumoCollectionItem& s, No nota)> nota;
    // Once a note of the answer is stored (what the stored note gives beyond its summary).
    std::function<void(TNFSeWebserviceResponse& r, TNotaFiscal& nota, No no)> guardada;
    // How a note is stored when the node alone is not the note (the city sends part of it): the note kept,
    // or null when it cannot be read; a note of no RPS of the list is then not kept (an alert). Without it
    // the node becomes the note.
    std::function<TNotaFiscal*(TNotaFiscal* nota, No no)> guardar;
    // The document a note is read and stored as, given its node, when the city's reader expects it inside
    // a wrapper the answer leaves out; without it the node itself. The note is found as without it.
    std::function<QString(No no)> documento;
    // The messages read otherwise (a flag telling errors from information), after the rows' own.
    std::function<void(TNFSeWebserviceResponse& r, No raiz)> mensagens;
};

// The description ATabela gives the code ACodigo; empty for a code it does not read.
QString descricaoDoCodigo(const leiaute::TabelaCodigos& ATabela, const QString& ACodigo);

// The description ATabela gives the code ACodigo; for a code it does not read, its first row's, with an alert
// in R naming the code and AElemento.
QString descricaoOuPrimeira(TNFSeWebserviceResponse& R, const leiaute::TabelaCodigos& ATabela,
                            const QString& ACodigo, const QString& AElemento);

// ATexto read as `Leitura::local` says into ADestino; false, ADestino untouched, for a text that is no such
// date.
bool dataLocal(const QString& ATexto, QDateTime& ADestino);

// AData ("dd/mm/yyyy") and AHora ("hh:mm:ss" or "hh:mm", whatever follows a "-" after it dropped: an
// offset; an empty one: midnight) into ADestino, in AZona (an invalid one: the workstation's clock); false,
// ADestino untouched, when they are no such date and time. An empty date is no date: ADestino untouched,
// true.
bool dataEHora(const QString& AData, const QString& AHora, const QTimeZone& AZona, QDateTime& ADestino);

// Whether the answer standing at ABase is refused by its success flag AR (null: never); the error given.
bool recusada(TNFSeWebserviceResponse& R, const Recusa* AR, No ABase);

// The element at the path below ANo (the first of each name; a level "*": the first element, whatever its
// name); null when a level is missing.
No caminho(No ANo, const char* ACaminho);

// What the message AMensagem (of the answer whose root is ARaiz, its code as read ACodigo) is, by the
// rules of AM.
Classe classe(const Mensagens& AM, No AMensagem, No ARaiz, const QString& ACodigo);

// The messages of the answer A below ARaiz into R's errors and alerts, as its rows say (what
// LerRespostaPropria reads first; for a provider that reads the rest of its answers itself).
void lerMensagens(TNFSeWebserviceResponse& R, No ARaiz, const Resposta& A);

// Some messages row of A finds below ARaiz an element it takes as the city's accepted (its `ok` code, one
// of its `okTextos`): what a `requires` with `aceite` weighs.
bool comAceite(No ARaiz, const Resposta& A);

// The error text of AE for R: its "%1" the text of AE's member (a whole number as its digits).
QString textoDaExigencia(TNFSeWebserviceResponse& R, const Exigencia& AE);

} // namespace respostaPropria

} // namespace talvex::nfse
