/*
 * Reads the "|" lines the SAT device answers with. SetRetornoStr splits any answer into session,
 * return code and messages and keeps the raw fields; LerResposta takes the field list of an
 * operational status answer and spreads it over the status and the network settings. The fields
 * are found by position alone, so the optional ones shift what comes after them. Words and
 * ordinals are converted through the two lists below, whose order must follow the enumerations.
 */
#include "fiscal/sat/sat_resposta.h"

#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat_exceptions.h"
#include "platform/base/text_utils.h"

namespace {

// Blanks around the number are accepted; empty text, other characters or a value too large for an
// int give 0.
int inteiroOuZero(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

const QStringList& palavrasEstado() {
    // A word's position is its enumeration value, used in both directions: inserting or moving a
    // word here changes the meaning of every later ordinal.
    static const QStringList p{QStringLiteral("DESBLOQUEADO"), QStringLiteral("BLOQUEIO_SEFAZ"),
                               QStringLiteral("BLOQUEIO_CONTRIBUINTE"), QStringLiteral("BLOQUEIO_AUTONOMO"),
                               QStringLiteral("BLOQUEIO_DESATIVACAO")};
    return p;
}

const QStringList& palavrasBateria() {
    // Also in enumeration order, from batALTO at 0.
    static const QStringList p{QStringLiteral("ALTO"), QStringLiteral("MEDIO"), QStringLiteral("BAIXO")};
    return p;
}

// The word of an ordinal, empty outside the list.
QString palavra(const QStringList& lista, int ordinal) {
    return ordinal >= 0 && ordinal < lista.size() ? lista[ordinal] : QString();
}

int indiceSemCaixa(const QStringList& lista, const QString& s) {
    const QString t = s.trimmed();
    for (int i = 0; i < lista.size(); ++i)
        if (t.compare(lista[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

void TRUVeSATResposta::Clear() {
    numeroSessao = 0;
    codigoDeRetorno = 0;
    codigoDeErro = 0;
    mensagemRetorno.clear();
    codigoSEFAZ = 0;
    mensagemSEFAZ.clear();
    RetornoLst.clear();
    FRetornoStr.clear();
}

void TRUVeSATResposta::SetRetornoStr(const QString& AValue) {
    // Clear also wipes the raw text, so it has to come before the new value is stored.
    Clear();
    FRetornoStr = AValue;
    // Empty fields are kept by split, so the positions hold even when the device leaves some
    // blank.
    RetornoLst = AValue.split(QLatin1Char('|'));
    const auto n = RetornoLst.size();
    // A text without "|" gives one field, and both numbers stay 0.
    if (n > 1) {
        numeroSessao = inteiroOuZero(RetornoLst[0]);
        codigoDeRetorno = inteiroOuZero(RetornoLst[1]);
    }
    int inicio = 2;
    if (n >= 3) {
        const QString campo = RetornoLst[2].trimmed();
        // The error code is optional and known by its shape, exactly four digits.
        // "9|6000|1234|Msg|5|Txt" has it and the message starts at field 3; in "9|6000|Msg|5|Txt"
        // the message is field 2 and the error code stays 0.
        if (campo.size() == 4 && talvex::text::isAllDigits(campo)) {
            codigoDeErro = campo.toInt();
            inicio = 3;
        }
    }
    // All three message fields must be there. For "9|6000|Msg" the test is 4 < 3, so the whole
    // line becomes the message, while the two numbers already read are kept.
    if (inicio + 2 < n) {
        mensagemRetorno = RetornoLst[inicio].trimmed();
        codigoSEFAZ = inteiroOuZero(RetornoLst[inicio + 1]);
        mensagemSEFAZ = RetornoLst[inicio + 2].trimmed();
    } else {
        mensagemRetorno = AValue;
    }
}

namespace talvex::sat {

QDateTime dataHoraDoSAT(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty() || !talvex::text::isAllDigits(t))
        return QDateTime();
    auto parte = [&](int pos, int len) { return t.mid(pos, len).toInt(); };
    // The layout is year, month, day, hour, minute and second without separators. All zeros give
    // month 0 and so a null date-time. With eight digits the missing time parts read as 0, which
    // is midnight.
    const QDate d(parte(0, 4), parte(4, 2), parte(6, 2));
    const QTime h(parte(8, 2), parte(10, 2), parte(12, 2));
    if (!d.isValid() || !h.isValid())
        return QDateTime();
    return QDateTime(d, h);
}

} // namespace talvex::sat

void TRUVeSATStatus::LerResposta(const QStringList& Campos, talvex::sat::TRede& ARede) {
    // Cleared before the count is checked: after the exception the status is empty, while ARede
    // has not been touched.
    Clear();
    const auto n = Campos.size();
    if (n < 27)
        throw ERUVeSATErro(
            QStringLiteral("Resposta de ConsultarStatusOperacional com %1 campos: são esperados ao menos 27.")
                .arg(n));
    using talvex::sat::dataHoraDoSAT;
    // The status data start at field 5; the ones before it are not read here.
    NSERIE = Campos[5];
    bool ok = false;
    ARede.tipoLan = talvex::sat::StrToTipoLan(ok, Campos[6]);
    ARede.lanIP = Campos[7];
    LAN_MAC = Campos[8];
    ARede.lanMask = Campos[9];
    ARede.lanGW = Campos[10];
    ARede.lanDNS1 = Campos[11];
    ARede.lanDNS2 = Campos[12];
    STATUS_LAN = StrToStatusLan(Campos[13]);
    NIVEL_BATERIA = StrToNivelBateria(Campos[14], ok);
    MT_TOTAL = Campos[15];
    MT_USADA = Campos[16];
    DH_ATUAL = dataHoraDoSAT(Campos[17]);
    VER_SB = Campos[18];
    VER_LAYOUT = Campos[19];
    ULTIMO_CFe = Campos[20];
    LISTA_INICIAL = Campos[21];
    int i = 22;
    // The final list number is there only from 28 fields on, and moves the rest by one. With 27
    // fields the four dates are 22 to 25 and the state is 26; with 28 the list is 22, the dates 23
    // to 26 and the state 27.
    if (n >= 28)
        LISTA_FINAL = Campos[i++];
    DH_CFe = dataHoraDoSAT(Campos[i++]);
    DH_ULTIMA = dataHoraDoSAT(Campos[i++]);
    CERT_EMISSAO = dataHoraDoSAT(Campos[i++]);
    CERT_VENCIMENTO = dataHoraDoSAT(Campos[i++]);
    ESTADO_OPERACAO = StrToEstadoOperacao(Campos[i], ok);
}

QString TRUVeSATStatus::StatusLanToStr(TRUVeSATStatusLan s) {
    switch (s) {
    case TRUVeSATStatusLan::lanCONECTADO:
        return QStringLiteral("CONECTADO");
    case TRUVeSATStatusLan::lanNAO_CONECTADO:
        return QStringLiteral("NAO_CONECTADO");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

TRUVeSATStatusLan TRUVeSATStatus::StrToStatusLan(const QString& s) {
    // Any other text, an empty one included, counts as not connected; there is no flag to tell an
    // unknown word.
    return s.trimmed().compare(QLatin1String("CONECTADO"), Qt::CaseInsensitive) == 0
               ? TRUVeSATStatusLan::lanCONECTADO
               : TRUVeSATStatusLan::lanNAO_CONECTADO;
}

QString TRUVeSATStatus::NivelBateriaToStr(TRUVeSATNivelBateria n) {
    return palavra(palavrasBateria(), int(n));
}

TRUVeSATNivelBateria TRUVeSATStatus::StrToNivelBateria(const QString& s, bool& ok) {
    const int i = indiceSemCaixa(palavrasBateria(), s);
    ok = i >= 0;
    // An unknown word gives batALTO with ok false, so only ok tells it from a real "ALTO".
    return ok ? TRUVeSATNivelBateria(i) : TRUVeSATNivelBateria::batALTO;
}

QString TRUVeSATStatus::EstadoOperacaoToStr(TRUVeSATEstadoOperacao e) {
    return palavra(palavrasEstado(), int(e));
}

TRUVeSATEstadoOperacao TRUVeSATStatus::StrToEstadoOperacao(const QString& s, bool& ok) {
    const QString t = s.trimmed();
    int i = -1;
    // The state may come as an ordinal or as a word: "2" and "BLOQUEIO_CONTRIBUINTE" give the same
    // value. An empty text ends as not ok.
    if (talvex::text::isAllDigits(t)) {
        // An ordinal the enumeration does not have is no state we know: unlocked, not ok.
        bool conv = false;
        const int v = t.toInt(&conv);
        // Digits alone cannot be negative, so the upper limit is enough: with five words, "4" is
        // the last one accepted and "5" is refused.
        i = conv && v < palavrasEstado().size() ? v : -1;
    } else {
        i = indiceSemCaixa(palavrasEstado(), t);
    }
    ok = i >= 0;
    return ok ? TRUVeSATEstadoOperacao(i) : TRUVeSATEstadoOperacao::opDESBLOQUEADO;
}
