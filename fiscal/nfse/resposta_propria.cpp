/*
 * Turns a city's answer into the response object by walking constant tables of rows that say where
 * each message, value, note and requirement stands in the document. The answer, whether XML, JSON
 * or plain text, becomes one element tree, so the same path language serves all three.
 * LerRespostaPropria drives the rest: it checks the root and the values asked for, then reads
 * messages, values and notes, and weighs the requirements last. The steps share the response R,
 * above all the count of its errors: an error left by one step silences or stops later ones, so
 * the order of the steps is part of the result. Notes are read and matched in one pass and stored
 * in a second.
 */
#include "fiscal/nfse/resposta_propria.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/json_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_codigos.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/xml/xml_document.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace talvex::nfse {

namespace respostaPropria {

namespace {

namespace la = talvex::nfse::leitura_abrasf;

// One level of a path: its name (nul-terminated for the node lookup) and whether it may be missing.
struct Nivel {
    QByteArray nome;
    // Consulted for the levels before the last one, where pai steps over a missing level. On the
    // last level the "?" is taken off the name and has no other effect.
    bool opcional = false;
};

// Cuts a path at "/": "Lista?/Nota" gives {Lista, may be missing} and {Nota}. A path without "/"
// gives one level, even when it is empty, so the result holds at least one and callers may use
// back() without a test.
std::vector<Nivel> niveis(const char* ACaminho) {
    std::vector<Nivel> r;
    for (const QByteArray& parte : QByteArray(ACaminho).split('/')) {
        Nivel n;
        n.opcional = parte.endsWith('?');
        // The mark is taken off here, so later lookups compare the bare element name.
        n.nome = n.opcional ? parte.chopped(1) : parte;
        r.push_back(n);
    }
    return r;
}

// The child of that name; "*": the first element, whatever its name.
No filhoNomeado(No ANo, const QByteArray& ANome) {
    // "*" is the one name with a meaning of its own; any other goes to the ordinary child lookup.
    if (ANome != "*")
        return la::filho(ANo, ANome.constData());
    // Children of other node types are passed over, so a text before the first element does not
    // hide it.
    for (const auto& c : ANo->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return c.get();
    return nullptr;
}

// The node reached through every level but the last of APath's (the list's parent); null when a level
// that may not be missing is.
No pai(No ANo, const std::vector<Nivel>& ANiveis) {
    // A missing level that may be missing leaves ANo where it is, and the next level is looked for
    // there: "A?/B/C" on a node without A looks for B directly below it. A missing level of the
    // other kind makes ANo null and ends the loop. A path of one level makes no turn and gives ANo
    // itself.
    for (std::size_t i = 0; ANo && i + 1 < ANiveis.size(); ++i) {
        const No f = filhoNomeado(ANo, ANiveis[i].nome);
        if (f || !ANiveis[i].opcional)
            ANo = f;
    }
    return ANo;
}

// Each element of the list at the path; the first of the alternatives ("a|b/c") that gives any. AVazia: a
// list element of its own (the path's parent, not ANo) stands there holding none.
std::vector<No> lista(No ANo, const char* ACaminho, bool* AVazia = nullptr) {
    // Alternatives are tried in order and the first with elements wins; their results are not
    // added together. "." is the node itself, as a list of one.
    for (const QByteArray& alternativa : QByteArray(ACaminho).split('|')) {
        if (alternativa == ".")
            return {ANo};
        const auto n = niveis(alternativa.constData());
        const No p = pai(ANo, n);
        if (!p)
            continue;
        std::vector<No> r = talvex::dfe::filhosQualquerNs(p, QString::fromLatin1(n.back().nome));
        if (!r.empty())
            return r;
        // The parent differs from ANo only when some level before the last was found. With a
        // one-level path, or with its optional levels all missing, the parent is ANo and nothing
        // is reported. The flag is raised here and not lowered, so the caller sets it to false
        // first.
        if (AVazia && p != ANo)
            *AVazia = true;
    }
    return {};
}

// An alternative "P@NOME": ATexto the text of the attribute NOME of the element at P ("@NOME": of the element
// itself), blanks around it off, empty when either is missing. False for an alternative naming no attribute.
bool atributoEm(No ANo, const QByteArray& AAlternativa, QString& ATexto) {
    // The last "@" splits the alternative: "Nota/Id@valor" reads the attribute valor of the
    // element Nota/Id. True tells that the alternative was an attribute, not that it was found, so
    // the caller must still look at ATexto.
    const qsizetype arroba = AAlternativa.lastIndexOf('@');
    if (arroba < 0)
        return false;
    const QByteArray elemento = AAlternativa.left(arroba);
    const No n = elemento.isEmpty() ? ANo : caminho(ANo, elemento.constData());
    const TRUVeXmlAttribute* a =
        n ? n->Attributes().Items(QString::fromUtf8(AAlternativa.mid(arroba + 1))) : nullptr;
    ATexto = a ? a->Content().trimmed() : QString();
    return true;
}

// The first of the alternatives that gives a text, without the blanks around it.
QString textoEm(No ANo, const char* ACaminho) {
    // A row leaves a column null when the city has no such element, and this makes that the same
    // as an element with no text.
    if (!ACaminho)
        return QString();
    // An alternative whose element is there but blank is passed over: for "A|B" with an empty A
    // and B holding "7" the result is "7". caminho differs, as it stops at the first element that
    // exists.
    for (const QByteArray& alternativa : QByteArray(ACaminho).split('|')) {
        if (QString atributo; atributoEm(ANo, alternativa, atributo)) {
            if (!atributo.isEmpty())
                return atributo;
            continue;
        }
        if (const No n = caminho(ANo, alternativa.constData()))
            if (const QString t = talvex::dfe::textoDe(n).trimmed(); !t.isEmpty())
                return t;
    }
    return QString();
}

// The RPS a note answers.
QString rpsDe(No ANo, const char* ACaminho) {
    return textoEm(ANo, ACaminho);
}

// The text is one the city writes for an element that is no message.
bool textoOk(const Mensagens& m, const QString& ATexto) {
    // An empty text is no match whatever the list holds; the comparison is of the whole text, case
    // included.
    return m.okTextos && !ATexto.isEmpty() &&
           QString::fromUtf8(m.okTextos).split(QLatin1Char('|')).contains(ATexto);
}

// The code is one the city writes for an element that is no message (`ok`, "a|b" for several).
bool codigoOk(const Mensagens& m, const QString& ACodigo) {
    // Here an empty code may match, when the list has an empty entry ("0|" splits into "0" and
    // nothing). That is how a row can say that no code means no message.
    return m.ok && QString::fromUtf8(m.ok).split(QLatin1Char('|')).contains(ACodigo);
}

// The value matches one of the keys ("|" between them; a "*" at either end stands for any text there).
bool casa(const QString& AValor, const char* AChaves) {
    // "E1*" accepts values that begin with E1, "*E1" those that end with it, "*E1*" those that
    // contain it, and "E1" that value alone. An empty entry matches an empty value.
    for (const QString& k : QString::fromUtf8(AChaves).split(QLatin1Char('|'))) {
        // The end star asks for more than one character, so that a lone "*" is counted once, as
        // the star at the start, and not taken off twice in the length below.
        const bool inicio = k.startsWith(QLatin1Char('*')),
                   fim = k.size() > 1 && k.endsWith(QLatin1Char('*'));
        const QString meio = k.mid(inicio ? 1 : 0, k.size() - (inicio ? 1 : 0) - (fim ? 1 : 0));
        if (k == QLatin1String("*") || (inicio && fim && AValor.contains(meio)) ||
            (inicio && !fim && AValor.endsWith(meio)) || (!inicio && fim && AValor.startsWith(meio)) ||
            (!inicio && !fim && AValor == k))
            return true;
    }
    return false;
}

// The note of the list whose RPS has this number (leading zeros aside) and, when given, this series.
TNotaFiscal* notaDoRps(TNotasFiscais& ANotas, const QString& ANumero, const QString& ASerie) {
    bool ok = false;
    // Compared as numbers, "007" and "7" are the same RPS. A number that does not parse leaves ok
    // false, so the loop does not start and no note is found.
    const qlonglong numero = ANumero.trimmed().toLongLong(&ok);
    for (int i = 0; ok && i < ANotas.Count(); ++i) {
        const TIdentificacaoRps& id = ANotas[i]->NFSe().IdentificacaoRps;
        bool dele = false;
        // The note's own number must parse too: a failed toLongLong gives 0, which would otherwise
        // match an answer for RPS 0. An empty series asked for accepts any series, and the first
        // such note in the list's order is taken.
        if (id.Numero.trimmed().toLongLong(&dele) == numero && dele &&
            (ASerie.trimmed().isEmpty() || id.Serie.trimmed() == ASerie.trimmed()))
            return ANotas[i];
    }
    return nullptr;
}

// The note of the list whose RPS has this number (leading zeros aside) and exactly this series, none
// included.
TNotaFiscal* notaDaSerieExata(TNotasFiscais& ANotas, const QString& ANumero, const QString& ASerie) {
    // Differs from notaDoRps in the series alone: an answer for RPS 5 with no series finds a note
    // of RPS 5 without a series, and not one whose series is "A".
    bool ok = false;
    const qlonglong numero = ANumero.trimmed().toLongLong(&ok);
    for (int i = 0; ok && i < ANotas.Count(); ++i) {
        const TIdentificacaoRps& id = ANotas[i]->NFSe().IdentificacaoRps;
        bool dele = false;
        if (id.Numero.trimmed().toLongLong(&dele) == numero && dele && id.Serie.trimmed() == ASerie.trimmed())
            return ANotas[i];
    }
    return nullptr;
}

// The note completed from the summary's values; the summary of a note no RPS of the list answers is an
// alert.
bool completarNota(TNFSeWebserviceResponse& R, TNotaFiscal* ANota, const TNFSeResumoCollectionItem& s) {
    if (!ANota) {
        // An alert and not an error: the city did issue the note, so the answer still counts as a
        // success. The three values go into one arg call, which replaces the places in a single
        // pass, so a "%" inside a value is not taken for a place.
        R.Alertas().New()->Descricao =
            QStringLiteral("A NFS-e %1 responde ao RPS %2 série '%3', que não está no lote enviado: "
                           "consulte-a pelo número.")
                .arg(s.NumeroNota, s.NumeroRps, s.SerieRps);
        return false;
    }
    TNFSe& x = ANota->NFSe();
    // Number and verification code are replaced even by empty values, while an empty link leaves
    // the one the note had.
    x.Numero = s.NumeroNota;
    x.CodigoVerificacao = s.CodigoVerificacao;
    if (!s.Link.isEmpty())
        x.Link = s.Link;
    return true;
}

// The RPS an operation asked for: the one RPS sent by an operation that sends RPS (an emission, a
// substitution), else the RPS number the request gave; empty when it asked for none.
QString rpsPedido(const TNFSeWebserviceResponse& R, TNotasFiscais& ANotas) {
    // The response's dynamic type tells which operation ran. With more than one RPS sent, no
    // single one can be expected, so the result is empty and the caller leaves the check out.
    if (dynamic_cast<const TNFSeEmiteResponse*>(&R) || dynamic_cast<const TNFSeSubstituiNFSeResponse*>(&R))
        return ANotas.Count() == 1 ? ANotas[0]->NFSe().IdentificacaoRps.Numero.trimmed() : QString();
    return R.NumeroRps.trimmed();
}

// The ends of the range a range query asked for, trimmed; empty when the answer is no such query's or an
// end is no whole number.
std::pair<QString, QString> faixaPedida(TNFSeWebserviceResponse& R) {
    auto* c = dynamic_cast<TNFSeConsultaNFSeResponse*>(&R);
    if (!c || c->Metodo != TMetodo::tmConsultarNFSePorFaixa)
        return {};
    const TInfConsultaNFSe& i = c->InfConsultaNFSe();
    bool okIni = false, okFim = false;
    // The calls are made for their flags; the ends are kept as trimmed text because the messages
    // quote them. One unreadable end gives up the whole range, which naFaixa then takes as no
    // limit.
    i.NumeroIniNFSe.trimmed().toLongLong(&okIni);
    i.NumeroFinNFSe.trimmed().toLongLong(&okFim);
    if (!okIni || !okFim)
        return {};
    return {i.NumeroIniNFSe.trimmed(), i.NumeroFinNFSe.trimmed()};
}

// Whether ANumero is a whole number inside the range (an empty range holds any).
bool naFaixa(const std::pair<QString, QString>& AFaixa, const QString& ANumero) {
    if (AFaixa.first.isEmpty())
        return true;
    // Both ends belong to the range: in 10 to 20 the numbers 10, 20 and "020" are inside, 21 is
    // not. With a range given, an empty or non-numeric number is outside it.
    bool ok = false;
    const qlonglong v = ANumero.toLongLong(&ok);
    return ok && v >= AFaixa.first.toLongLong() && v <= AFaixa.second.toLongLong();
}

// Whether the member a row points at holds a value. A Destino points at a number, a text or a
// date: zero, an empty text and an invalid date count as nothing given, and so does a Destino with
// no pointer set.
bool preenchido(const Destino& d) {
    if (d.inteiro)
        return *d.inteiro != 0;
    return d.texto ? !d.texto->isEmpty() : d.data && d.data->isValid();
}

} // namespace

// Reads a whole number strictly and changes ADestino only on success, so a refused text leaves the
// earlier value in place. One sign and then digits 0 to 9 are accepted: "-12" is read, "+-3",
// "1.5" and an empty text are not.
bool inteiroLido(const QString& ATexto, int& ADestino) {
    const QString t = ATexto.trimmed();
    const QStringView digitos = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))
                                    ? QStringView(t).mid(1)
                                    : QStringView(t);
    if (digitos.isEmpty() || !std::all_of(digitos.begin(), digitos.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return false;
    // Digits alone are not enough: "3000000000" passes the test above but does not fit an int, and
    // toInt reports it here.
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        ADestino = v;
    return ok;
}

// Gives no text for a code the table lacks and says nothing about it; descricaoOuPrimeira is the
// variant that tells the caller.
QString descricaoDoCodigo(const leiaute::TabelaCodigos& ATabela, const QString& ACodigo) {
    bool ok = false;
    const int v = ATabela.valor(ok, ACodigo);
    return ok ? ATabela.descricao(v) : QString();
}

// Describes an unknown code by the table's first row and leaves an alert that quotes the code and
// the element, so the substitute can be told from a real match. As an alert it does not stop the
// answer from being a success.
QString descricaoOuPrimeira(TNFSeWebserviceResponse& R, const leiaute::TabelaCodigos& ATabela,
                            const QString& ACodigo, const QString& AElemento) {
    bool ok = false;
    const int v = ATabela.valor(ok, ACodigo);
    if (ok)
        return ATabela.descricao(v);
    // A table without rows gives an empty description, and the alert is still made.
    const QString primeira = ATabela.quantidade > 0 ? ATabela.descricao(ATabela.linhas[0].valor) : QString();
    R.Alertas().New()->Descricao =
        QStringLiteral("O código '%1' de %2 não é um dos da prefeitura; descrito como '%3'.")
            .arg(ACodigo, AElemento, primeira);
    return primeira;
}

// Takes the clock time as written: "2001-02-03T04:05:06-03:00" becomes 04:05:06 of that day in the
// machine's local time, the offset left out. A text whose first ten characters are no date returns
// false with ADestino unchanged.
bool dataLocal(const QString& ATexto, QDateTime& ADestino) {
    const QDate d = QDate::fromString(ATexto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return false;
    // Position 10 is the separator, whichever character it is. A missing or unreadable time
    // becomes midnight and does not refuse the date.
    const QTime t = QTime::fromString(ATexto.mid(11, 8), QStringLiteral("HH:mm:ss"));
    ADestino = QDateTime(d, t.isValid() ? t : QTime(0, 0));
    return true;
}

// Joins a dd/MM/yyyy date and a time from two elements. An empty date is a success that leaves
// ADestino as it was; callers must not take true to mean that a value was stored.
bool dataEHora(const QString& AData, const QString& AHora, const QTimeZone& AZona, QDateTime& ADestino) {
    const QString d = AData.trimmed();
    if (d.isEmpty())
        return true;
    // What follows the first "-" is an offset and is dropped, and of the rest the first eight
    // characters count: "14:30:00.123-03:00" is read as 14:30:00. An empty time is midnight, while
    // one that is there but unreadable fails the whole reading.
    const QString h = AHora.section(QLatin1Char('-'), 0, 0).trimmed();
    const QDate dia = d.size() == 10 ? QDate::fromString(d, QStringLiteral("dd/MM/yyyy")) : QDate();
    QTime t = h.isEmpty() ? QTime(0, 0) : QTime::fromString(h.left(8), QStringLiteral("HH:mm:ss"));
    // A time without seconds, "14:30", fails the longer format first and is tried again here.
    if (!t.isValid() && h.size() == 5)
        t = QTime::fromString(h, QStringLiteral("HH:mm"));
    if (!dia.isValid() || !t.isValid())
        return false;
    // Without a valid time zone the value falls back to the machine's local time.
    ADestino = AZona.isValid() ? QDateTime(dia, t, AZona) : QDateTime(dia, t);
    return true;
}

// Adds the row's error when the answer does not say "true" (in any case) at the given path. A
// missing element reads as an empty text and so refuses as well. With an error already in R
// nothing is added, since the city's own reason is there.
bool recusada(TNFSeWebserviceResponse& R, const Recusa* AR, No ABase) {
    if (!AR || R.Erros().Count() > 0 ||
        textoEm(ABase, AR->caminho).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return false;
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QString::fromLatin1(AR->codigo);
    e->Descricao = QString::fromUtf8(AR->texto);
    return true;
}

// Finds the element the answer is read from, either the root itself or a child of it. When the row
// names one and neither fits, the row's error is added and null tells the caller to stop.
No naLista(TNFSeWebserviceResponse& R, const Resposta& A, No ARaiz) {
    if (!A.lista || ARaiz->LocalName() == QLatin1String(A.lista))
        return ARaiz;
    if (const No n = filhoNomeado(ARaiz, A.lista))
        return n;
    TNFSeEventoCollectionItem& e = *R.Erros().New();
    e.Codigo = QString::fromUtf8(A.listaCodigo);
    e.Descricao = QString::fromUtf8(A.listaTexto);
    return nullptr;
}

// Gives the first alternative whose element exists, even an empty one. Levels are searched as pai
// does it, with optional ones stepped over, and null means that no alternative leads to an
// element.
No caminho(No ANo, const char* ACaminho) {
    for (const QByteArray& alternativa : QByteArray(ACaminho).split('|')) {
        if (alternativa == ".")
            return ANo;
        const auto n = niveis(alternativa.constData());
        const No p = pai(ANo, n);
        if (const No r = p ? filhoNomeado(p, n.back().nome) : nullptr)
            return r;
    }
    return nullptr;
}

namespace {

// A code that packs code and text: the code before the first separator, the text after it; without it,
// the code is the text too.
std::pair<QString, QString> desempacotado(const QString& ACodigo, const QString& ASeparador) {
    // Cut at the first separator alone, so later ones stay in the text: with "-", "E10-Nota
    // pré-paga" gives "E10" and "Nota pré-paga". Without a separator both halves are the code as
    // it came, not trimmed.
    const qsizetype i = ACodigo.indexOf(ASeparador);
    if (i < 0)
        return {ACodigo, ACodigo};
    return {ACodigo.left(i).trimmed(), ACodigo.mid(i + ASeparador.size()).trimmed()};
}

// The text AModelo with each "{PATH}" the text at PATH below AMensagem; empty when the first PATH's element
// is missing.
QString composta(No AMensagem, const char* AModelo) {
    static const QRegularExpression lugar(QStringLiteral("\\{([^{}]*)\\}"));
    const QString modelo = QString::fromUtf8(AModelo);
    QString r;
    qsizetype depois = 0;
    bool primeiro = true;
    // With the model "{Campo}: {Valor}", Campo "cnpj" and Valor "12" the result is "cnpj: 12". The
    // text between places is copied from where the last place ended.
    for (auto it = lugar.globalMatch(modelo); it.hasNext(); primeiro = false) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray p = m.captured(1).toUtf8();
        // Only the first place decides whether there is a text at all, and it does so by its
        // element being there, not by its content. A later place with nothing to show is replaced
        // by an empty text.
        if (primeiro && !caminho(AMensagem, p.constData()))
            return QString();
        r += modelo.mid(depois, m.capturedStart() - depois) + textoEm(AMensagem, p.constData());
        depois = m.capturedEnd();
    }
    return r + modelo.mid(depois);
}

// The texts of the parts of APartes ("A+B+-C") below AMensagem joined by ASeparador, its blanks at the end
// off: a part its text (as textoEm), a part "-P" the text of every element P names, last first.
QString juntado(No AMensagem, const char* APartes, const char* ASeparador) {
    // No parts named is the same as nothing to say, which is what lets a row leave its correction
    // out.
    if (!APartes)
        return QString();
    QStringList textos;
    for (const QByteArray& parte : QByteArray(APartes).split('+')) {
        if (!parte.startsWith('-')) {
            // An empty part keeps its place in the list, so its separator is written too: "x" and
            // an empty part joined by " - " come out as "x -" once the blanks at the end are cut.
            textos << textoEm(AMensagem, parte.constData());
            continue;
        }
        const std::vector<No> nos = lista(AMensagem, parte.constData() + 1);
        // Walked backwards, so elements 1, 2, 3 of the answer give their texts in the order 3, 2,
        // 1.
        for (auto n = nos.rbegin(); n != nos.rend(); ++n)
            textos << talvex::dfe::textoDe(*n).trimmed();
    }
    static const QRegularExpression fim(QStringLiteral("\\s+$"));
    return textos.join(QString::fromUtf8(ASeparador)).remove(fim);
}

} // namespace

// Decides whether a message is an error, an alert or nothing. Rules are tried in the table's order
// and the first whose keys match wins, so narrow rules must stand before wide ones such as "*".
// With no match the group's own default, alert or error, holds.
Classe classe(const Mensagens& AM, No AMensagem, No ARaiz, const QString& ACodigo) {
    for (int i = 0; i < AM.nRegras; ++i) {
        const Regra& r = AM.regras[i];
        const bool daRaiz = r.caminho && r.caminho[0] == '/';
        // A rule without a path looks at the code itself. A path that begins with "/" is read from
        // the answer's root, for a state given once for the whole answer, and the slash is skipped
        // before the lookup.
        const QString valor =
            !r.caminho ? ACodigo : textoEm(daRaiz ? ARaiz : AMensagem, r.caminho + (daRaiz ? 1 : 0));
        if (casa(valor, r.chaves))
            return r.classe;
    }
    return AM.alertas ? Classe::alerta : Classe::erro;
}

// Adds the city's messages to the errors and alerts of R, group by group, and clears nothing. It
// must run before the steps that look at the count of errors, such as reading a token, recusada
// and the requirements.
void lerMensagens(TNFSeWebserviceResponse& R, No raiz, const Resposta& A) {
    for (int i = 0; i < A.nMensagens; ++i) {
        const Mensagens& m = A.mensagens[i];
        for (const TRUVeXmlNode* e : lista(raiz, m.caminho)) {
            QString codigo = textoEm(e, m.codigo);
            // codigoDe counts from 1: with codigoDe 2 and codigoTamanho 3, "[E10]" gives "E10". A
            // size of zero keeps the whole code.
            if (m.codigoTamanho > 0)
                codigo = codigo.mid(m.codigoDe - 1, m.codigoTamanho).trimmed();
            // With a joiner the text and the correction are built from several elements each;
            // without one each is a plain lookup.
            QString texto = m.juntar ? juntado(e, m.texto, m.juntar) : textoEm(e, m.texto);
            // An element that says nothing is no message, unless the city's silence is one.
            if (codigoOk(m, codigo) || (m.comTexto && texto.isEmpty()) || (m.comCodigo && codigo.isEmpty()) ||
                (codigo.isEmpty() && texto.isEmpty() && !m.semTexto) || textoOk(m, texto))
                continue;
            // A composed correction goes before a joined one, and a joined one before the plain
            // text at the path.
            QString correcao = m.correcaoComposta ? composta(e, m.correcaoComposta)
                               : m.juntar         ? juntado(e, m.correcao, m.juntar)
                                                  : textoEm(e, m.correcao);
            // A text that packs everything, such as "E10|Nota inválida|Corrija" with "|", replaces
            // the code, text and correction read above. The correction is taken only when there
            // are exactly three parts; otherwise it is emptied. The tests for accepted codes and
            // texts have already run, on the values as they stood before this split.
            if (const QString sep = QString::fromUtf8(m.separador); m.separador && texto.contains(sep)) {
                const QStringList partes = texto.split(sep);
                codigo = partes.value(0);
                texto = partes.value(1);
                correcao = partes.size() == 3 ? partes.value(2) : QString();
            }
            // Tried when the message has a code but no text. If the separator is not in the code,
            // the code becomes the text too, and the table of descriptions below is then not
            // consulted.
            if (m.empacotado && texto.isEmpty())
                std::tie(codigo, texto) = desempacotado(codigo, QString::fromUtf8(m.empacotado));
            if (const leiaute::Codigo* c =
                    m.descritas && texto.isEmpty() ? m.descritas->doCodigo(codigo) : nullptr) {
                texto = QString::fromUtf8(c->descricao);
                // The city's own correction is kept when it gave one; the table only fills the
                // gap.
                if (correcao.isEmpty())
                    correcao = QString::fromUtf8(c->correcao);
            }
            // Classified after the unpacking, so the rules see the final code and not the packed
            // one.
            const Classe tipo = classe(m, e, raiz, codigo);
            if (tipo == Classe::nenhuma)
                continue;
            TNFSeEventoCollectionItem* item = tipo == Classe::alerta ? R.Alertas().New() : R.Erros().New();
            item->Codigo = codigo;
            item->Descricao = texto;
            item->Correcao = correcao;
            // The group's standing text takes the place of a silent message, so that the user does
            // not get an entry with nothing in it.
            if (m.semTexto && item->Descricao.trimmed().isEmpty())
                item->Descricao = QString::fromUtf8(m.semTexto);
        }
    }
}

// Tells whether the answer holds an element with an accepted code or text. lerMensagens passes
// such elements over without leaving a trace in R, so they are looked for again here. Code and
// text are taken in the same way as there; a change to one must be made in the other, or the two
// will disagree on what was accepted.
bool comAceite(No ARaiz, const Resposta& A) {
    for (int i = 0; i < A.nMensagens; ++i) {
        const Mensagens& m = A.mensagens[i];
        for (const TRUVeXmlNode* e : lista(ARaiz, m.caminho)) {
            QString codigo = textoEm(e, m.codigo);
            if (m.codigoTamanho > 0)
                codigo = codigo.mid(m.codigoDe - 1, m.codigoTamanho).trimmed();
            const QString texto = m.juntar ? juntado(e, m.texto, m.juntar) : textoEm(e, m.texto);
            if (codigoOk(m, codigo) || textoOk(m, texto))
                return true;
        }
    }
    return false;
}

// The requirement's message, with "%1" replaced by the member it names. A row without a member
// gives its text unchanged, and a member that is a date puts an empty text in the place.
QString textoDaExigencia(TNFSeWebserviceResponse& R, const Exigencia& AE) {
    QString texto = QString::fromUtf8(AE.texto);
    if (!AE.membro)
        return texto;
    const Destino d = AE.membro(R, nullptr);
    const QString valor = d.inteiro ? QString::number(*d.inteiro) : d.texto ? d.texto->trimmed() : QString();
    return texto.replace(QLatin1String("%1"), valor);
}

namespace {

// The value is what AV asks of it.
bool valido(const Validade& AV, const QString& AValor) {
    // Each condition is weighed only if the row asks for it. The size is exact, not a limit.
    static const QRegularExpression branco(QStringLiteral("\\s")), digitos(QStringLiteral("^[0-9]+$"));
    if (AV.tamanho > 0 && AValor.size() != AV.tamanho)
        return false;
    if (AV.semBrancos && AValor.contains(branco))
        return false;
    // "0", "-5" and "12a" are refused. A run of digits too long for 64 bits is refused as well,
    // because the conversion then gives 0.
    return !AV.positivo || (digitos.match(AValor).hasMatch() && AValor.toULongLong() > 0);
}

} // namespace

// Tests the form of texts already read, and empties those that fail, so that the requirements
// later see them as not given. An empty text passes here: whether a value must exist is for the
// requirements to say. True means that no error was added; an alert does not change it.
bool conferirValidades(TNFSeWebserviceResponse& R, const Resposta& A) {
    bool todos = true;
    for (int i = 0; i < A.nValidades; ++i) {
        const Validade& v = A.validades[i];
        // The row holds the value's position in A.valores, so moving rows of that table moves what
        // is tested.
        const Destino d = A.valores[v.valor].destino(R, nullptr);
        if (!d.texto || d.texto->isEmpty() || valido(v, *d.texto))
            continue;
        // The message is made before the text is cleared, because d.texto points at the response's
        // own member.
        if (v.alerta) {
            R.Alertas().New()->Descricao = QString::fromUtf8(v.texto).replace(QLatin1String("%1"), *d.texto);
            d.texto->clear();
            continue;
        }
        TNFSeEventoCollectionItem* e = R.Erros().New();
        // A row without a code lends the refused value itself as the error's code, for cities that
        // write an error code where the value should be.
        e->Codigo = v.codigo ? QString::fromLatin1(v.codigo) : *d.texto;
        e->Descricao = QString::fromUtf8(v.texto).replace(QLatin1String("%1"), *d.texto);
        d.texto->clear();
        todos = false;
    }
    return todos;
}

// Takes the word after a mark in a sentence: with the mark "protocolo", "Lote com protocolo 123
// recebido" gives "123". The word must be followed by a blank; when the sentence ends with it, or
// the mark is missing, the result is empty.
QString depoisDaMarca(const QString& ATexto, const QString& AMarca) {
    const qsizetype i = ATexto.indexOf(AMarca);
    if (i < 0)
        return QString();
    const QString resto = ATexto.mid(i + AMarca.size()).trimmed();
    const qsizetype b = resto.indexOf(QLatin1Char(' '));
    return b < 0 ? QString() : resto.left(b);
}

// Clears the texts and dates the rows point at. A member that is a whole number keeps its value.
void esvaziar(TNFSeWebserviceResponse& R, const Resposta& A) {
    for (int i = 0; i < A.nValores; ++i) {
        const Destino d = A.valores[i].destino(R, nullptr);
        if (d.texto)
            d.texto->clear();
        if (d.data)
            *d.data = QDateTime();
    }
}

// Weighs the requirements in order and stops at the first one not met, so a call adds at most one
// error. One is passed over when R already has errors, unless its row is marked sempre; otherwise
// notes, a given element or any one of its values being filled is enough.
bool exigir(TNFSeWebserviceResponse& R, const Resposta& A, No ABase, bool AComNotas) {
    const bool semErros = R.Erros().Count() == 0;
    for (int i = 0; i < A.nExigencias; ++i) {
        const Exigencia& e = A.exigencias[i];
        // The last condition ties a requirement to another value: with e.dado set, it is demanded
        // only when that value is filled. A negative e.dado means no such tie.
        bool atendida = !(semErros || e.sempre) || (e.notas && AComNotas) ||
                        (e.elemento && caminho(ABase, e.elemento)) ||
                        (e.dado >= 0 && !preenchido(A.valores[e.dado].destino(R, nullptr)));
        for (int k = 0; k < e.nValores && !atendida; ++k)
            atendida = preenchido(A.valores[e.valores[k]].destino(R, nullptr));
        if (atendida)
            continue;
        // Done before the error is added, so that a refused answer does not leave half of its
        // values in the response.
        if (e.esvaziar)
            esvaziar(R, A);
        TNFSeEventoCollectionItem* erro = R.Erros().Add();
        erro->Codigo = QString::fromLatin1(e.codigo);
        erro->Descricao = QString::fromUtf8(e.texto);
        return false;
    }
    return true;
}

// Writes the values already in R into a document, as children of the element at AEm, and gives the
// new text. A blank document or one without that element gives an empty text, which the caller has
// to treat as a failure. The rows must bind texts or dates, as the date pointer is used without a
// test.
QString completarDocumento(TNFSeWebserviceResponse& R, const Resposta& A, const QString& AXml,
                           const char* AEm) {
    if (AXml.trimmed().isEmpty())
        return QString();
    TRUVeXmlDocument doc;
    doc.LoadFromXml(AXml);
    // The document is ours to change: the path's walk only reads it.
    auto* em = doc.Root() ? const_cast<TRUVeXmlNode*>(caminho(doc.Root(), AEm)) : nullptr;
    if (!em)
        return QString();
    const auto escrever = [em](const QByteArray& caminhoDoValor, const QString& valor) {
        // The name written is the last level of the first alternative: "Inf/Numero|Num" writes
        // Numero, directly below em and not below an Inf.
        const QByteArray primeiro = caminhoDoValor.split('|').first();
        const QString nome = QString::fromLatin1(primeiro.mid(primeiro.lastIndexOf('/') + 1));
        // A document completed before gets the new values, not a second copy.
        while (TRUVeXmlNode* velho = em->Childrens().FindAnyNs(nome))
            em->Childrens().Remove(velho);
        em->AddChild(nome)->SetContent(valor);
    };
    for (int i = 0; i < A.nValores; ++i) {
        const Valor& v = A.valores[i];
        const Destino d = v.destino(R, nullptr);
        const QByteArray c(v.caminho);
        if (d.texto) {
            escrever(c, *d.texto);
        } else if (v.leitura == Leitura::dataEHora) {
            // "Data+Hora" becomes two elements, the left side holding the day and the right side
            // the time, the reverse of how LerValoresResposta reads them. A value without a date
            // writes both elements empty, so old ones do not survive.
            const qsizetype mais = c.indexOf('+');
            const bool valida = d.data->isValid();
            escrever(c.left(mais), valida ? d.data->toString(QStringLiteral("dd/MM/yyyy")) : QString());
            escrever(c.mid(mais + 1), valida ? d.data->toString(QStringLiteral("HH:mm:ss")) : QString());
        } else {
            escrever(c, d.data->isValid() ? d.data->toString(Qt::ISODate) : QString());
        }
    }
    return xmlProprio::texto(doc);
}

QString rpsDaNota(const Notas& AD, No ANo) {
    return rpsDe(ANo, AD.rps);
}

// Finds the note of the list an answer speaks of. The number goes first when the table says
// porNumero, then the RPS, then the number as a last resort unless the table rules it out or has
// already used it.
TNotaFiscal* notaDaLista(TNotasFiscais& ANotas, const Notas& AD, const QString& ARps, const QString& ANumero,
                         TNotaFiscal* AEnviada) {
    TNotaFiscal* nota = AD.porNumero && !ANumero.isEmpty() ? ANotas.FindByNFSe(ANumero) : nullptr;
    if (!nota && !ARps.isEmpty())
        nota = ANotas.FindByRps(ARps);
    if (!nota && !ANumero.isEmpty() && !AD.soPorRps && !AD.porNumero && !(AD.rpsPrimeiro && !ARps.isEmpty()))
        nota = ANotas.FindByNFSe(ANumero);
    // The note that was sent is taken only when the answer names no RPS. An RPS that is named but
    // not in the list gives null, so that an answer about another RPS is not written over the note
    // sent.
    return nota || !ARps.isEmpty() ? nota : AEnviada;
}

// Tells that a note outside the list came in. A table without that text asks for no alert.
void alertarNova(TNFSeWebserviceResponse& R, const Notas& AD, const QString& ANumero, const QString& ARps) {
    if (!AD.novaTexto)
        return;
    TNFSeEventoCollectionItem* a = R.Alertas().New();
    a->Codigo = QString::fromLatin1(AD.novaCodigo);
    a->Descricao = QString::fromUtf8(AD.novaTexto)
                       .replace(QLatin1String("%1"), ANumero)
                       .replace(QLatin1String("%2"), ARps.isEmpty() ? QStringLiteral("não informado") : ARps);
}

// Adds a summary filled from the response, but only with the members the table has rows for.
// Values the request itself put in R, with no row to read them, therefore do not pass for
// something the city said. Rows whose name is in neither list are ignored.
TNFSeResumoCollectionItem& resumoDosValores(TNFSeWebserviceResponse& R, const Resposta& A) {
    using W = TNFSeWebserviceResponse;
    using S = TNFSeResumoCollectionItem;
    static const std::tuple<const char*, QString W::*, QString S::*> textos[] = {
        {"NumeroNota", &W::NumeroNota, &S::NumeroNota},
        {"SerieNota", &W::SerieNota, &S::SerieNota},
        {"CodigoVerificacao", &W::CodigoVerificacao, &S::CodigoVerificacao},
        {"Link", &W::Link, &S::Link},
        {"LinkVerificacao", &W::LinkVerificacao, &S::LinkVerificacao},
        {"Protocolo", &W::Protocolo, &S::Protocolo},
        {"Situacao", &W::Situacao, &S::Situacao},
        {"DescSituacao", &W::DescSituacao, &S::DescSituacao},
        {"NumeroRps", &W::NumeroRps, &S::NumeroRps},
        {"SerieRps", &W::SerieRps, &S::SerieRps},
    };
    S& s = *R.Resumos().New();
    for (int i = 0; i < A.nValores; ++i) {
        const char* nome = A.valores[i].nome;
        // The date is handled apart because the table below can only hold pointers to text
        // members.
        if (std::strcmp(nome, "Data") == 0)
            s.Data = R.Data;
        for (const auto& [membro, daResposta, doResumo] : textos)
            if (std::strcmp(membro, nome) == 0)
                s.*doResumo = R.*daResposta;
    }
    return s;
}

// Builds a note's XML for an answer that brings values instead of a document. R must already hold
// those values, since both the search by number and the completed document take them from there.
// ANota returns the note found, or null for a new one.
QString documentoSolto(TNFSeWebserviceResponse& R, TNotasFiscais& ANotas, const Solta& S, No ANo,
                       TNotaFiscal* AEnviada, TNotaFiscal*& ANota) {
    const QString rps = rpsDaNota(*S.notas, ANo);
    ANota = notaDaLista(ANotas, *S.notas, rps, R.NumeroNota, AEnviada);
    // The values are put into the note's RPS document, or into its NFS-e document when it has no
    // RPS one. Without a note the table's empty document is the base.
    const QString base = !ANota                    ? QString::fromUtf8(S.vazio)
                         : ANota->XmlRps.isEmpty() ? ANota->XmlNfse()
                                                   : ANota->XmlRps;
    const QString xml = completarDocumento(R, *S.valores, base, S.em);
    // Empty when the base was blank or lacks the element S.em; either way there is nothing to
    // store, and the error quotes the note's number.
    if (xml.isEmpty()) {
        TNFSeEventoCollectionItem* e = R.Erros().Add();
        e->Codigo = QString::fromLatin1(S.codigo);
        e->Descricao = QString::fromUtf8(S.texto).replace(QLatin1String("%1"), R.NumeroNota);
    } else if (!ANota) {
        // The note composed from the answer is a new one whatever the list holds.
        alertarNova(R, *S.notas, R.NumeroNota, rps);
    }
    return xml;
}

// Reads one note of several through the response itself. Emptying comes first, because a value
// this note lacks would otherwise be the previous note's. parada means the reading failed and the
// caller must stop, recusada that only this note is left out, and resumida that exactly one
// summary was added at the end of the list.
NotaLida lerNota(TNFSeWebserviceResponse& R, const Resposta& A, No ANo, const LeitorDeValores& ALer) {
    esvaziar(R, A);
    if (!ALer(ANo, A.valores, A.nValores))
        return NotaLida::parada;
    if (!exigir(R, A, ANo))
        return NotaLida::recusada;
    resumoDosValores(R, A);
    return NotaLida::resumida;
}

// Compares what the answer says it is about with what was asked, and must run while R still holds
// the request's values. If either side is empty there is nothing to compare and the row passes.
// The texts must be equal after trimming, so "07" and "7" differ; the first difference adds its
// error and ends the check.
bool conferirPedidos(TNFSeWebserviceResponse& R, const Resposta& A, No ABase) {
    for (int i = 0; i < A.nValores; ++i) {
        const Valor& v = A.valores[i];
        if (!v.pedidoTexto)
            continue;
        const Destino d = v.destino(R, nullptr);
        const QString pedido = d.texto ? d.texto->trimmed() : QString();
        const QString lido = ABase ? textoEm(ABase, v.caminho) : QString();
        if (lido.isEmpty() || pedido.isEmpty() || lido == pedido)
            continue;
        TNFSeEventoCollectionItem& e = *R.Erros().Add();
        e.Codigo = QString::fromLatin1(v.pedidoCodigo);
        e.Descricao = QString::fromUtf8(v.pedidoTexto).arg(lido, pedido);
        return false;
    }
    return true;
}

} // namespace respostaPropria

namespace {

namespace rs = respostaPropria;

// The values of a summary that the answer carries too.
void copiarResumo(TNFSeWebserviceResponse& R, const TNFSeResumoCollectionItem& s) {
    const std::pair<QString TNFSeWebserviceResponse::*, const QString TNFSeResumoCollectionItem::*> textos[] =
        {
            {&TNFSeWebserviceResponse::NumeroNota, &TNFSeResumoCollectionItem::NumeroNota},
            {&TNFSeWebserviceResponse::CodigoVerificacao, &TNFSeResumoCollectionItem::CodigoVerificacao},
            {&TNFSeWebserviceResponse::NumeroRps, &TNFSeResumoCollectionItem::NumeroRps},
            {&TNFSeWebserviceResponse::SerieRps, &TNFSeResumoCollectionItem::SerieRps},
            {&TNFSeWebserviceResponse::Situacao, &TNFSeResumoCollectionItem::Situacao},
            {&TNFSeWebserviceResponse::DescSituacao, &TNFSeResumoCollectionItem::DescSituacao},
            {&TNFSeWebserviceResponse::Link, &TNFSeResumoCollectionItem::Link},
            {&TNFSeWebserviceResponse::LinkVerificacao, &TNFSeResumoCollectionItem::LinkVerificacao},
            {&TNFSeWebserviceResponse::Protocolo, &TNFSeResumoCollectionItem::Protocolo},
            {&TNFSeWebserviceResponse::SerieNota, &TNFSeResumoCollectionItem::SerieNota},
        };
    // An empty value in the summary does not wipe out one the response already has.
    for (const auto& [r, v] : textos)
        if (!(s.*v).isEmpty())
            R.*r = s.*v;
    if (s.Data.isValid())
        R.Data = s.Data;
}

} // namespace

// Stores the value of each row in the member its Destino points at, in the response or in the
// summary AResumo. False comes back after an error was added for a value that could not be read;
// rows before it have already been stored. Most of the branches end in continue, so their order
// decides which rule a row follows.
bool TRUVeNFSeXProvider::LerValoresResposta(TNFSeWebserviceResponse& R, const TRUVeXmlNode* ANo,
                                            const respostaPropria::Valor* AValores, int N,
                                            TNFSeResumoCollectionItem* AResumo) {
    for (int i = 0; i < N; ++i) {
        const rs::Valor& v = AValores[i];
        // A value of one state of the answer only.
        if (v.seCaminho && rs::textoEm(ANo, v.seCaminho) != QString::fromUtf8(v.seTexto))
            continue;
        if (v.leitura == rs::Leitura::dataEHora) {
            // A date and its time in two elements, "A+B".
            const QByteArray partes(v.caminho);
            const int mais = partes.indexOf('+');
            const QByteArray a = partes.left(mais), b = partes.mid(mais + 1);
            const QString dia = talvex::dfe::textoDe(rs::caminho(ANo, a.constData()));
            const QString hora = talvex::dfe::textoDe(rs::caminho(ANo, b.constData()));
            // True for an empty date too, so missing elements raise no complaint and leave the
            // member as it was.
            if (rs::dataEHora(dia, hora, FusoDaCidade(), *v.destino(R, AResumo).data))
                continue;
            const QString lido = (dia.trimmed() + QLatin1Char(' ') + hora.trimmed()).trimmed();
            const QString nome = QString::fromLatin1(a.mid(a.lastIndexOf('/') + 1));
            // The row chooses how serious an unreadable value is: with recusa the whole answer
            // fails, without it an alert is left and the other rows are still read.
            if (v.recusa) {
                AdicionarErro(
                    R, QStringLiteral("X999"),
                    QStringLiteral("Erro de Conexão: a resposta do WebService traz um valor que não pôde "
                                   "ser lido (Conteúdo inválido em %1: '%2' não é uma data e hora).")
                        .arg(nome, lido));
                return false;
            }
            R.Alertas().New()->Descricao =
                QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data e hora; o valor não foi lido.")
                    .arg(nome, lido);
            continue;
        }
        const TRUVeXmlNode* n = rs::caminho(ANo, v.caminho);
        // What the answer says by leaving the element out.
        if (!n && v.senao && v.destino(R, AResumo).texto)
            *v.destino(R, AResumo).texto = QString::fromUtf8(v.senao);
        // A missing element leaves the member untouched, so what the request put there stays
        // unless the row gave a text for the absence.
        if (!n)
            continue;
        // The element's presence is the information: the member gets the row's own text and the
        // element's content is not looked at.
        if (v.dado) {
            const rs::Destino d = v.destino(R, AResumo);
            // A mistake in the table, not in the city's answer, so it is thrown and not put among
            // the answer's errors.
            if (!d.texto)
                throw ERUVeNFSeException(
                    QStringLiteral("A linha da resposta de %1 dá um texto a um membro que não é texto.")
                        .arg(QString::fromLatin1(v.nome)));
            *d.texto = QString::fromUtf8(v.dado);
            continue;
        }
        // A text of alternatives is the first that gives one, not an empty element before it.
        if (std::strchr(v.caminho, '|') && talvex::dfe::textoDe(n).isEmpty() && v.destino(R, AResumo).texto)
            for (const QByteArray& alternativa : QByteArray(v.caminho).split('|'))
                if (const TRUVeXmlNode* m = rs::caminho(ANo, alternativa.constData());
                    m && !talvex::dfe::textoDe(m).isEmpty()) {
                    n = m;
                    break;
                }
        const rs::Destino d = v.destino(R, AResumo);
        const QString t = talvex::dfe::textoDe(n);
        if (d.texto && v.leitura == rs::Leitura::token) {
            // A credential only from an answer that says nothing against it, and only in a token's form.
            if (R.Erros().Count() > 0)
                continue;
            *d.texto = TokenEmTexto(t, true);
            // An unusable token ends the reading; the message quotes at most 120 characters of
            // what came, as it may be a whole page.
            if (d.texto->isEmpty()) {
                AdicionarErro(R, QStringLiteral("X999"),
                              QStringLiteral("A prefeitura não devolveu um token de acesso válido: %1")
                                  .arg(t.trimmed().left(120)));
                return false;
            }
            continue;
        }
        if (d.texto && v.descrita) {
            *d.texto = v.alertaDesconhecido
                           ? rs::descricaoOuPrimeira(R, *v.descrita, t.trimmed(), n->LocalName())
                           : rs::descricaoDoCodigo(*v.descrita, t.trimmed());
            // The substitute text serves for a code the table does not describe as well as for a
            // missing element.
            if (v.senao && d.texto->isEmpty())
                *d.texto = QString::fromUtf8(v.senao);
            continue;
        }
        if (d.texto && v.depoisDe) {
            // A value inside the city's sentence, only from an answer that says nothing against it.
            if (R.Erros().Count() == 0)
                *d.texto = rs::depoisDaMarca(t, QString::fromUtf8(v.depoisDe));
            continue;
        }
        // A value that must be the one asked: none given, the member keeps the one asked.
        if (d.texto && v.pedidoTexto && t.trimmed().isEmpty())
            continue;
        if (d.texto) {
            *d.texto = v.leitura == rs::Leitura::semAmp ? leitura_abrasf::semAmp(t.trimmed()) : t.trimmed();
            continue;
        }
        // A number the operation's result is: an answer that gives none where it stands is no result.
        if (d.inteiro) {
            // inteiroLido refuses an empty text, so an element that is there but blank ends up in
            // the error below.
            if (rs::inteiroLido(t, *d.inteiro))
                continue;
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("Erro de Conexão: a resposta do WebService traz um valor que não pôde "
                               "ser lido (Conteúdo inválido em %1: '%2' não é um número inteiro).")
                    .arg(n->LocalName(), t.trimmed()));
            return false;
        }
        // A date that cannot be read is told, and what else the answer gives (an issued note) is kept.
        QDateTime data;
        bool lida = false;
        // A blank date counts as read and stores an invalid QDateTime, which clears the member.
        // For the rest the row's format comes first; a Brazilian date that does not fit goes on to
        // the ISO readings, while a local one has no second try.
        if (t.trimmed().isEmpty())
            lida = true;
        else if (v.leitura == rs::Leitura::dataBrasileira &&
                 leitura_abrasf::dataBrasileira(t.trimmed(), FusoDaCidade(), data))
            lida = true;
        else if (v.leitura == rs::Leitura::local)
            lida = rs::dataLocal(t.trimmed(), data);
        else if (!(lida = leitura_abrasf::instanteIso(n->xmlNode(), FusoDaCidade(), data))) {
            // The last reader tells a failure by throwing; it is caught here so that lida stays
            // false and the row's own rule, error or alert, is applied.
            try {
                data = talvex::dfe::instanteDe(t, n->LocalName(), FusoDaCidade());
                lida = true;
            } catch (const std::exception&) {
            }
        }
        if (lida) {
            *d.data = data;
        } else if (v.recusa) {
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("Erro de Conexão: a resposta do WebService traz um valor que não pôde "
                               "ser lido (Conteúdo inválido em %1: '%2' não é uma data).")
                    .arg(n->LocalName(), t.trimmed()));
            return false;
        } else {
            R.Alertas().New()->Descricao =
                QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data; o valor não foi lido.")
                    .arg(n->LocalName(), t);
        }
    }
    return true;
}

// Parses the raw answer as JSON into the same kind of tree an XML answer gives. Null means an
// error is already in R, with a code for each case: X201 for an empty answer, X212 for something
// that is not JSON, X999 for JSON that cannot be parsed.
std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeXProvider::DocumentoJson(TNFSeWebserviceResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return nullptr;
    }
    // Looks at the first character only, enough to tell a page of HTML from broken JSON and give
    // each its own message.
    if (!t.startsWith(QLatin1Char('{')) && !t.startsWith(QLatin1Char('['))) {
        AdicionarErro(R, QStringLiteral("X212"), QStringLiteral("Não foi retornado nenhum JSON."));
        return nullptr;
    }
    try {
        return jsonProprio::documento(t);
    } catch (const std::exception&) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: a resposta do WebService não pôde ser lida como JSON "
                                     "(está incompleta ou malformada)."));
        return nullptr;
    }
}

namespace {

// A plain-text answer as a root holding the element "texto", the text: whatever it holds stays text.
std::unique_ptr<TRUVeXmlDocument> documentoDeTexto(const QString& ATexto) {
    // Rows for such an answer use the path "texto" below the root, and the rest of the reading
    // needs no special case for plain text.
    auto d = std::make_unique<TRUVeXmlDocument>(QStringLiteral("resposta"));
    d->Root()->AddChild(QStringLiteral("texto"))->SetContent(ATexto);
    return d;
}

// The element an answer's rows put around it (`wrap`), none for an answer parsed as it came.
QString envolvimento(const respostaPropria::Resposta& A) {
    return A.envolver ? QString::fromUtf8(A.envolver) : QString();
}

} // namespace

// Reads a whole answer by its table, with the provider's hooks called between the steps. False
// stands for an answer that could not be taken as this operation's: no document or root, a root of
// another name, a value other than the one asked, or no result element. Once the values are being
// read the return is true even if reading stops halfway, and the errors in R tell the outcome.
bool TRUVeNFSeXProvider::LerRespostaPropria(TNFSeWebserviceResponse& R, const respostaPropria::Resposta& A,
                                            const respostaPropria::Ganchos& G) {
    // An operation that may answer in plain text still gets the ordinary parsing when the answer
    // begins with "<" or is blank, so an XML error page is read as XML.
    const auto doc = A.texto && !R.ArquivoRetorno.trimmed().isEmpty() &&
                             !R.ArquivoRetorno.trimmed().startsWith(QLatin1Char('<'))
                         ? documentoDeTexto(R.ArquivoRetorno.trimmed())
                     : A.json ? DocumentoJson(R)
                              : DocumentoDaResposta(R, envolvimento(A));
    if (!doc)
        return false;
    // The RPS the operation asked for, before the answer's values overwrite the response's.
    const QString rpsPedido =
        A.notas && A.notas->pedidoTexto ? rs::rpsPedido(R, Owner().NotasFiscais()) : QString();
    const std::pair<QString, QString> faixa =
        A.notas && A.notas->faixaTexto ? rs::faixaPedida(R) : std::pair<QString, QString>();
    const TRUVeXmlNode* raiz = G.raiz ? G.raiz(doc->Root()) : doc->Root();
    if (raiz)
        raiz = rs::naLista(R, A, raiz);
    if (!raiz) {
        R.Sucesso = false;
        return false;
    }
    // A table that lists no root names accepts any. The message names the first of the list as the
    // expected one.
    if (A.nRaizes > 0) {
        bool conhecida = false;
        for (int i = 0; i < A.nRaizes && !conhecida; ++i)
            conhecida = raiz->LocalName() == QLatin1String(A.raizes[i]);
        if (!conhecida) {
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("Erro de Conexão: a resposta da prefeitura não é um %1 (veio %2).")
                              .arg(QLatin1String(A.raizes[0]), raiz->LocalName()));
            return false;
        }
    }
    // An answer about something other than what was asked says nothing of it.
    if (!rs::conferirPedidos(R, A, A.em ? rs::caminho(raiz, A.em) : raiz)) {
        R.Sucesso = false;
        return false;
    }
    // Messages go before values because later rows depend on them: a token or a value inside a
    // sentence is taken only when no error stands in R.
    rs::lerMensagens(R, raiz, A);
    if (G.mensagens)
        G.mensagens(R, raiz);
    // Without the element the answer stands in, the city's messages are all it says.
    const TRUVeXmlNode* base = A.em ? rs::caminho(raiz, A.em) : raiz;
    if (!base) {
        // The city's own error explains the missing element better than a general one, so X999 is
        // added only when there is none.
        if (R.Erros().Count() == 0)
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("Erro de Conexão: a resposta da prefeitura não traz o resultado (%1).")
                    .arg(QLatin1String(A.em)));
        R.Sucesso = false;
        return false;
    }

    if (!LerValoresResposta(R, base, A.valores, A.nValores, nullptr)) {
        R.Sucesso = false;
        return true;
    }
    // After the values and before the hook, so that G.depois sees refused texts already emptied.
    // The result is not needed here, as the errors it adds are counted further on.
    rs::conferirValidades(R, A);
    if (G.depois)
        G.depois(R, base);
    if (rs::recusada(R, A.recusa, base)) {
        R.Sucesso = false;
        return true;
    }

    // Stays false when the notes are not read at all, so a requirement that asks for notes then
    // has to be met in another way.
    bool comNotas = false;
    if (A.notas && !(A.notas->semErros && R.Erros().Count() > 0)) {
        const rs::Notas& d = *A.notas;
        bool listaVazia = false;
        const std::vector<const TRUVeXmlNode*> nos = rs::lista(base, d.caminho, &listaVazia);
        comNotas = !nos.empty();
        // Some answers list places without a note; those whose number is empty or "0" do not count
        // as notes, and the loop below passes them over by the same test.
        if (d.numeradas)
            comNotas = std::any_of(nos.begin(), nos.end(), [&](const TRUVeXmlNode* n) {
                const QString numero = rs::textoEm(n, d.numero);
                return !numero.isEmpty() && numero != QLatin1String("0");
            });
        // The notes' list given with nothing in it.
        if (listaVazia && R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        TNotasFiscais& notas = Owner().NotasFiscais();
        // Every note read, and matched to its RPS, before any is stored.
        struct Lida {
            const TRUVeXmlNode* no;
            // Null for a note that matches none of the list.
            TNotaFiscal* nota;
            // Belongs to R's summaries, so what is filled in while storing reaches the caller.
            TNFSeResumoCollectionItem* resumo;
        };
        std::vector<Lida> lidas;
        // The one note of the list, kept for an element that nothing else matches. With sozinha it
        // serves whatever it holds; with unica only while it has no NFS-e number, so that a note
        // already answered is not overwritten.
        TNotaFiscal* unica =
            (d.unica || d.sozinha) && notas.Count() == 1 && (d.sozinha || notas[0]->NFSe().Numero.isEmpty())
                ? notas[0]
                : nullptr;
        // An element without what each must hold: the answer's error, that element not read.
        const auto inteira = [&d](const TRUVeXmlNode* n) {
            return !d.exigidoCaminho || rs::caminho(n, d.exigidoCaminho);
        };
        // One error for the whole list, however many elements are incomplete; the complete ones
        // are still read.
        if (!std::all_of(nos.begin(), nos.end(), inteira))
            AdicionarErro(R, QString::fromLatin1(d.exigidoCodigo), QString::fromUtf8(d.exigidoTexto));
        for (const TRUVeXmlNode* n : nos) {
            if (!inteira(n))
                continue;
            const QString numero = rs::textoEm(n, d.numero);
            if (d.numeradas && (numero.isEmpty() || numero == QLatin1String("0")))
                continue;
            const QString rps = rs::rpsDe(n, d.rps);
            if (d.semNumeroTexto && numero.isEmpty()) {
                AdicionarErro(R, QString::fromLatin1(d.semNumeroCodigo),
                              QString::fromUtf8(d.semNumeroTexto).replace(QLatin1String("%1"), rps));
                return true;
            }
            // Compared as text, so "007" does not answer "7". Nothing is stored, since storing
            // starts only after this loop has ended.
            if (d.pedidoTexto && !rpsPedido.isEmpty() && rps != rpsPedido) {
                // Each value by its own mark: a text may leave one out ("%2 ... %3").
                AdicionarErro(R, QString::fromLatin1(d.pedidoCodigo),
                              QString::fromUtf8(d.pedidoTexto)
                                  .replace(QLatin1String("%1"), numero)
                                  .replace(QLatin1String("%2"), rps)
                                  .replace(QLatin1String("%3"), rpsPedido));
                return true;
            }
            if (d.faixaTexto && !rs::naFaixa(faixa, numero)) {
                AdicionarErro(R, QString::fromLatin1(d.faixaCodigo),
                              QString::fromUtf8(d.faixaTexto)
                                  .replace(QLatin1String("%1"), numero)
                                  .replace(QLatin1String("%2"), faixa.first)
                                  .replace(QLatin1String("%3"), faixa.second));
                return true;
            }
            TNFSeResumoCollectionItem* s = nullptr;
            if (d.cada) {
                // The note's values into the response, its requirements its own.
                const TRUVeXmlNode* em = d.cadaEm ? rs::caminho(n, d.cadaEm) : nullptr;
                // The reader is passed in because it is a method of this provider, while lerNota
                // is a free function. The null summary sends the values into the response itself.
                const rs::NotaLida lida = rs::lerNota(R, *d.cada, em ? em : n,
                                                      [&](const TRUVeXmlNode* no, const rs::Valor* v, int k) {
                                                          return LerValoresResposta(R, no, v, k, nullptr);
                                                      });
                if (lida == rs::NotaLida::parada)
                    return true;
                if (lida == rs::NotaLida::recusada)
                    continue;
                // lerNota has just added its summary, so the last one is this note's.
                s = R.Resumos()[R.Resumos().Count() - 1];
            } else {
                s = R.Resumos().New();
                if (!LerValoresResposta(R, n, d.valores, d.nValores, s))
                    return true;
            }
            if (G.nota)
                G.nota(R, *s, n);
            // From here the note is looked for by one means after another, each tried only while
            // none is found: number, RPS, number again if the table allows, verification code, and
            // the single note kept aside. The order matters where an answer fits two notes.
            TNotaFiscal* nota = d.porNumero && !numero.isEmpty() ? notas.FindByNFSe(numero) : nullptr;
            // When notes are only completed, the RPS is compared as a number together with the
            // series just read into the summary, so the values must be read before this point.
            if (!nota && !rps.isEmpty())
                nota = d.completar ? (d.serieExata ? rs::notaDaSerieExata(notas, rps, s->SerieRps)
                                                   : rs::notaDoRps(notas, rps, s->SerieRps))
                                   : notas.FindByRps(rps);
            if (!nota && !numero.isEmpty() && !d.soPorRps && !d.porNumero &&
                !(d.rpsPrimeiro && !rps.isEmpty()))
                nota = notas.FindByNFSe(numero);
            if (!nota && d.codigo) {
                const QString pedido = R.CodigoVerificacao.trimmed(), codigo = rs::textoEm(n, d.codigo);
                // Notes are searched by the code that was asked for. If the element gives a
                // different code the loop does not run, while an element without one is taken to
                // speak of the code asked.
                for (int i = 0; i < notas.Count() && !nota && (codigo.isEmpty() || codigo == pedido); ++i)
                    if (notas[i]->NFSe().CodigoVerificacao == pedido)
                        nota = notas[i];
            }
            // The swap leaves unica null, so a second element without a match cannot take the same
            // note.
            if (!nota && unica)
                std::swap(nota, unica);
            if (d.doEnvio && !nota) {
                AdicionarErro(R, QStringLiteral("X204"),
                              QStringLiteral("A resposta traz a NFS-e %1 do RPS %2, que não foi enviado: "
                                             "nada foi guardado. Consulte o RPS enviado.")
                                  .arg(s->NumeroNota, rps));
                return true;
            }
            if (d.conferidas) {
                // A trial reading into a note that is thrown away: if the reader throws on one of
                // the documents, it does so before any note of the answer has been stored.
                TNFSe rascunho;
                auto leitor = InstanciarLeitorXml(rascunho);
                leitor->NFSe = &rascunho;
                leitor->Arquivo = G.documento ? G.documento(n).toUtf8() : n->OuterXmlComEscopo();
                leitor->LerXml();
            }
            // With soResumos the answer gives summaries and no document worth keeping, so the
            // second loop has nothing to do.
            if (!d.soResumos)
                lidas.push_back({n, nota, s});
        }
        for (const auto& [n, nota, resumo] : lidas) {
            // Completing only copies number, code and link into the note; no XML is assigned and
            // no file is written.
            if (d.completar) {
                if (rs::completarNota(R, nota, *resumo) && G.guardada)
                    G.guardada(R, *nota, n);
                continue;
            }
            // A note the provider composes from its RPS is kept only on the note of that RPS.
            if (G.guardar && !nota) {
                R.Alertas().New()->Descricao =
                    QStringLiteral("A NFS-e do RPS %1 não responde a uma nota da lista e não foi guardada.")
                        .arg(rs::rpsDe(n, d.rps));
                continue;
            }
            // With an empty list every note is new by nature, so the alert is given only when
            // there were notes it could have matched.
            if (!nota && notas.Count() > 0)
                rs::alertarNova(R, d, resumo->NumeroNota, rs::rpsDe(n, d.rps));
            // The provider's own way of storing goes first, then a document the provider makes
            // from the element, then the element as it came.
            TNotaFiscal* guardada = G.guardar     ? G.guardar(nota, n)
                                    : G.documento ? AtribuirXmlNFSe(nota, G.documento(n))
                                                  : AtribuirXmlNFSe(nota, n);
            // Ends the storing but not the method: notes stored before stay, and the requirements
            // and Sucesso are still settled below.
            if (!guardada) {
                AdicionarErro(
                    R, QStringLiteral("X999"),
                    QStringLiteral("A NFS-e do RPS %1 não pôde ser lida.").arg(rs::rpsDe(n, d.rps)));
                break;
            }
            GravarArquivoNFSe(*guardada);
            // What the note's summary lacks, the note as read gives.
            const TNFSe& x = guardada->NFSe();
            // Only blanks are filled: a value the answer's summary gave is not replaced by the one
            // in the note's document.
            for (auto [de, para] : {std::pair{&x.Numero, &resumo->NumeroNota},
                                    {&x.CodigoVerificacao, &resumo->CodigoVerificacao},
                                    {&x.Link, &resumo->Link}})
                if (para->isEmpty())
                    *para = *de;
            if (resumo->NumeroRps.isEmpty())
                resumo->NumeroRps = rs::rpsDe(n, d.rps);
            if (G.guardada)
                G.guardada(R, *guardada, n);
        }
        // Runs after the storing, so the response gets the values completed from the note too.
        // With several notes it is the last summary that counts.
        if (d.copiar && R.Resumos().Count() > 0)
            copiarResumo(R, *R.Resumos()[R.Resumos().Count() - 1]);
    }

    // Taken once before the loop, as in exigir, whose rules these follow; here an accepted message
    // can satisfy a requirement too, and its text can quote a member.
    const bool semErros = R.Erros().Count() == 0;
    for (int i = 0; i < A.nExigencias; ++i) {
        const rs::Exigencia& e = A.exigencias[i];
        bool atendida =
            !(semErros || e.sempre) || (e.notas && comNotas) || (e.elemento && rs::caminho(base, e.elemento));
        if (e.dado >= 0 && !rs::preenchido(A.valores[e.dado].destino(R, nullptr)))
            atendida = true;
        // Behind the other tests because comAceite goes through all the message elements again.
        atendida = atendida || (e.aceite && rs::comAceite(raiz, A));
        for (int k = 0; k < e.nValores && !atendida; ++k)
            atendida = rs::preenchido(A.valores[e.valores[k]].destino(R, nullptr));
        if (!atendida) {
            if (e.esvaziar)
                rs::esvaziar(R, A);
            AdicionarErro(R, QString::fromLatin1(e.codigo), rs::textoDaExigencia(R, e));
            // One unmet requirement is enough; those after it are not weighed.
            break;
        }
    }
    // Errors alone decide; an answer with alerts is still a success.
    R.Sucesso = R.Erros().Count() == 0;
    return true;
}

} // namespace talvex::nfse
